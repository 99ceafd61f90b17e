// The values a row is built from: an account's number, title and schema
// fields, converted by the field's type, and the fields of a transaction by
// its kind - the type word, the amounts and the description other software
// expects, with movements into stock given as positive quantities.
#include <cmath>
#include <cstdlib>

#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/schemafile.h"
#include "frame/records/trans.h"
#include "programs/dump/kedadump.h"

namespace keda::dump {

namespace {

Value text(std::string t) { return Value{ValueType::Text, std::move(t), 0, ""}; }
Value number(double v) { return Value{ValueType::Number, "", v, ""}; }
Value integer(double v) { return Value{ValueType::Integer, "", v, ""}; }

// The number a text begins with (0 when it begins with none), as VAL reads it.
double valueOfText(const std::string& s) {
  const std::string t = trimLeft(s);
  return std::strtod(t.c_str(), nullptr);
}

Value schemaValue(const std::string& line, const std::string& account) {
  const char type = line.size() > 2 ? line[2] : ' ';
  const int largest = schemaNumberAt(line, 3, 5);
  const int first = schemaNumberAt(line, 34, 3);
  const int last = schemaNumberAt(line, 37, 3);
  if (first < 1 || last < first) return text("");
  const std::string raw = textAt(account, Field{first, last - first + 1});
  try {
    switch (type) {
      case 'A':
        // A yes/no field holds a flag character: written as Y or N.
        if (line.find("Y/N") != std::string::npos)
          return text(raw[0] == kFlagOn ? "Y" : raw[0] == kFlagOff ? "N" : "");
        return text(raw);
      case '&': return text(unpackText40(raw));
      case 'D': return Value{ValueType::Date, "", 0, fitText(raw, 3)};
      case 'I':
        // One character while the largest value fits one, else two.
        return integer(largest < 229 ? decodeSmall(raw.substr(0, 1)) : decodeInt2(fitText(raw, 2)));
      case 'R':
        if (raw.size() == 3) return number(decodeHundredths(raw));
        if (raw.size() == 5) return number(decodeAmount(raw));
        return text(raw);
      default: return text(raw);
    }
  } catch (const EncodingError&) {
    // A field whose characters are no valid number is written as it stands.
    return text(raw);
  }
}

std::string analysisName(const ChainContext& ctx, int code) {
  const size_t element = static_cast<size_t>(analysis::salesCategoryElement(code));
  if (code < 1 || code > analysis::kSalesCategories || element >= ctx.analysisTable.size())
    return std::string(10, '?');
  return fitText(ctx.analysisTable[element], 10);
}

std::string customerTitle(Library& lib, double recno) {
  if (recno < 1) return std::string(28, '?');
  const RecordRead read = readRecord(lib, "ACCOUNT", static_cast<long>(recno));
  if (acct::isMissing(read)) return std::string(28, '?');
  return textAt(read.record(), acct::title);
}

}  // namespace

Value accountValue(const ChainContext& ctx, const Item& item, int itemNumber,
                   const std::string& account) {
  if (itemNumber == kNumberItem) {
    const std::string n = textAt(account, acct::number);
    const bool alphabetic = textAt(ctx.bookRecords[static_cast<size_t>(ctx.currentBook)],
                                   book::alphanumericNumbers) == "A";
    return alphabetic ? text(n) : number(valueOfText(n));
  }
  if (itemNumber == kTitleItem) return text(textAt(account, acct::title));
  return schemaValue(item.schema, account);
}

TransactionFields transactionFields(ChainContext& ctx, Library& lib, const std::string& r) {
  TransactionFields t;
  int kind = trans::typeNumber(r);
  if (kind > 100) kind -= 100;
  t.date = textAt(r, trans::date);
  t.reference = unpackReference(textAt(r, trans::reference));
  const double amount = amountAt(r, trans::amount);
  double* a = t.amounts;
  a[0] = amount;
  const int bookNo = ctx.currentBook;
  const std::string dots(10, '.');
  auto packed = [&](int from, int to) {
    return unpackText40(textAt(r, Field{from, to - from + 1}));
  };

  switch (kind) {
    case trans::kCashEntry:
    case trans::kSettlement:
    case trans::kJournal:
      t.typeWord = kind == trans::kJournal ? "JOURNAL" : amount > -0.009 ? "PAYMENT" : "RECEIPT";
      if (kind == trans::kSettlement) a[1] = amountAt(r, trans::settlement::secondAmount);
      t.description = bookNo == kLedger ? textAt(r, trans::cash::description) : dots;
      break;
    case trans::kOpenItem:
      t.typeWord = amount * (2 * bookNo - 3) > 0.009 ? "INVOICE" : "CREDIT";
      a[1] = amountAt(r, trans::openItem::tax);
      if (bookNo == kSales)
        t.description = analysisName(ctx, smallAt(r, trans::openItem::salesCategory));
      else
        t.description = bookNo == kLedger ? textAt(r, trans::cash::description) : dots;
      break;
    case trans::kJobPurchase:
    case trans::kJobFromStock:
      t.typeWord = kind == trans::kJobPurchase ? "PURCHASE" : "FROM STOCK";
      a[1] = amountAt(r, trans::jobCost::amount2);
      a[2] = hundredthsAt(r, trans::jobCost::quantity);
      t.description = kind == trans::kJobFromStock && ctx.country == "AUST" ? packed(29, 36) + "   "
                                                                            : packed(29, 38);
      break;
    case trans::kJobInvoice:
      t.typeWord = "INVOICE";
      a[1] = amountAt(r, trans::jobInvoice::amount2);
      a[2] = amountAt(r, trans::jobInvoice::amount3);
      t.description = packed(29, 38);
      break;
    case trans::kGoodsIn:
      // Stored negative into stock: shown as the quantity that came in.
      t.typeWord = "GOODS IN";
      a[0] = -amount;
      a[1] = -amountAt(r, trans::goodsIn::quantity);
      t.description = textAt(r, trans::goodsIn::text) + std::string(13, ' ');
      break;
    case trans::kGoodsOut:
      t.typeWord = "GOODS OUT";
      a[0] = -amount;
      a[1] = -amountAt(r, trans::goodsOut::quantity);
      a[2] = -amountAt(r, trans::goodsOut::cost);
      a[3] = -amountAt(r, trans::goodsOut::tax);
      t.description = customerTitle(lib, uint2At(r, trans::goodsOut::customer));
      break;
    default:
      if (kind > 20) {
        t.typeWord = ctx.country == "US" ? "LABOR " : "LABOUR";
        a[1] = amountAt(r, trans::jobCost::amount2);
        a[2] = hundredthsAt(r, trans::jobCost::quantity);
        t.description = packed(29, 38);
      }
      break;
  }
  // No "-0.00" from a minus taken of nothing.
  for (double& v : t.amounts)
    if (v == 0) v = 0;
  return t;
}

}  // namespace keda::dump
