// Invoice entry's start and its way out: the document's kind from the action
// code, the period check, the customer's or supplier's account, how the
// document is made, the tax status and price scale of a sale, the header
// fields, and at the end the hand-over block and the chain to KEDAINV2.
//
// The questions step back as the user presses Restart: the header and the tax
// and price questions of a sale go back to the choice of how the document is
// made; that choice, and the first question of a purchase, leave the program.
#include "programs/invoicing/kedainv1.h"

#include <cmath>

#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/bookmonth.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "programs/invoicing/document.h"
#include "programs/invoicing/pricing.h"
#include "programs/invoicing/print.h"

namespace keda {

namespace inv1 {

namespace {

// Where the start-up goes next.
enum class Flow { Next, Back, Leave };

// The document's kind and the working date.
void beginDocument(Entry& e) {
  ChainContext& ctx = e.ctx;
  const bool isInvoice = ctx.actionCode == 1;
  e.documentSign = isInvoice ? 1 : -1;
  e.cashWord = isInvoice ? "S A L E    " : "R E F U N D";
  e.documentWord = isInvoice ? "Invoice" : "Credit";
  e.savedBook = ctx.currentBook;
  e.savedSection = ctx.currentSection;
  e.savedPage = ctx.currentPage;
  e.savedLine = ctx.currentLine;
  e.documentBook = ctx.currentBook;
  invoice::clearDocument(ctx);
  e.cashSale = e.sales() && cashSalesSection(ctx, kSales, ctx.currentSection);

  e.today = textAt(ctx.systemRecord, sys::workingDate);
  e.todayText = typedTextOfDate(e.today);
  e.documentDate = e.today;
  e.documentDateText = formatDate(ctx, e.today);
}

// A record could not be read or written: the document is given up.
void loadingFailed(Entry& e) {
  setFlag(e.ctx.systemRecord, sys::storeFailed, true);
  showMessage(e.lib, "Error in Loading Files from Disk");
  beep(e.lib);
  waitSeconds(e.lib, 2);
}

// The month check: the document is given up when the user has not done the
// new period, or when the Book's new date cannot be stored.
Flow periodCheck(Entry& e) {
  switch (confirmBookMonth(e.lib, e.documentBook)) {
    case BookMonth::Current:
    case BookMonth::Confirmed: return Flow::Next;
    case BookMonth::Declined: return Flow::Leave;
    case BookMonth::Failed: break;
  }
  loadingFailed(e);
  return Flow::Leave;
}

// The customer or supplier of the document.
bool readCustomer(Entry& e) {
  const RecordRead rec =
      readRecord(e.lib, "ACCOUNT", static_cast<long>(e.ctx.selectedAccount), 12, 0);
  if (!rec.ok() || rec.record().size() < static_cast<size_t>(acct::kTraderLength)) return false;
  e.customerRecord = rec.record();
  e.customerNumber = e.ctx.selectedAccount;
  return true;
}

// ---- How the document is made --------------------------------------------------

// A purchase document in the UK or NZ: are its lines typed with their tax?
Flow purchaseQuestions(Entry& e) {
  const ChainContext& ctx = e.ctx;
  e.printMode = false;
  if (ctx.country != "UK" && ctx.country != "NZ") return Flow::Next;
  switch (askYesRestartNo(
      e.lib, "Are the " + e.documentWord + " lines inclusive of " + ctx.taxName + " ?")) {
    case 1: e.linesInclusive = true; return Flow::Next;
    case 2: e.linesInclusive = false; return Flow::Next;
    default: return Flow::Leave;
  }
}

// A sale: entered by hand, spooled or printed; the test print lines up
// pre-printed forms first.
Flow modeMenu(Entry& e) {
  ChainContext& ctx = e.ctx;
  const bool test = ctx.invoiceFormStyle == 0 || ctx.invoiceFormStyle == 1;
  enum class Mode { Enter, Test, Spool, Print, Restart };
  std::vector<MenuChoice<Mode>> choices = {{5, "Enter", Mode::Enter},
                                           {7, "Spool", Mode::Spool},
                                           {8, "Print", Mode::Print},
                                           {9, "Restart", Mode::Restart}};
  if (test) choices.push_back({6, "Test", Mode::Test});
  for (;;) {
    e.printMode = false;
    const Mode m = chooseFrom(e.lib, choices,
                              "Select " + e.documentWord + " Print, Spool to Disk" +
                                  (test ? ", Test Print" : "") + " or Manual Entry");
    switch (m) {
      case Mode::Enter: return Flow::Next;
      case Mode::Test:
        ctx.outputDevice = "Printer";
        if (!invoice::printTestPattern(e.lib)) return Flow::Leave;
        break;
      case Mode::Spool:
      case Mode::Print:
        e.printMode = true;
        ctx.outputDevice = m == Mode::Spool ? "Disk" : "Printer";
        return Flow::Next;
      case Mode::Restart: return Flow::Leave;
    }
  }
}

// ---- The tax status of a sale ----------------------------------------------------

void setStatus(Entry& e, const std::string& status, const std::string& label,
               const std::string& certificate) {
  e.taxStatus = status;
  e.taxStatusLabel = label;
  e.taxCertificate = certificate;
}

Flow usTaxStatus(Entry& e, bool printingCashSale) {
  const ChainContext& ctx = e.ctx;
  if (printingCashSale) {
    const std::string scale = inputField(e.lib, "I00016Tax Scale (1-16)", "3");
    if (scale == "RESTART") return Flow::Back;
    e.taxScale = std::stoi(scale);
  } else {
    e.taxScale = smallAt(e.customerRecord, trader::usTaxScale);
    if (e.taxScale < 1 || e.taxScale > 16) e.taxScale = kExemptCode;
  }
  e.taxStatusLabel = taxCodeEntry(ctx, e.taxScale).substr(0, 10);
  if (e.taxScale == kExemptCode) {
    setStatus(e, "EXEMPT", "TAX EXEMPT CUSTOMER", "");
    return Flow::Next;
  }
  enum class Tax { Resale, Taxable, Restart };
  switch (chooseFrom<Tax>(
      e.lib,
      {{7, "Resale", Tax::Resale}, {8, "Taxable", Tax::Taxable}, {9, "Restart", Tax::Restart}},
      "Select Sales Tax applicable to this Transaction")) {
    case Tax::Resale: {
      e.taxScale = 1;
      std::string certificate = unpackText40(textAt(e.customerRecord, trader::taxCertificate));
      if (e.printMode && (trimBoth(certificate).size() <= 3 || e.cashSale)) {
        certificate = inputField(e.lib, "A00015Resale Certificate Number", "");
        if (certificate == "RESTART") return Flow::Back;
      }
      setStatus(e, "QUOTED", "RESALE QUOTED", certificate);
      return Flow::Next;
    }
    case Tax::Taxable: setStatus(e, "TAXABLE", "TAXABLE CUSTOMER", "TAX TO PAY"); return Flow::Next;
    case Tax::Restart: break;
  }
  return Flow::Back;
}

Flow vatStatus(Entry& e, bool printingCashSale) {
  const std::string& taxName = e.ctx.taxName;
  bool exempt = smallAt(e.customerRecord, trader::taxStatus) != 0;
  if (printingCashSale) {
    switch (askYesRestartNo(e.lib, "Is " + taxName + " payable on this sale ?")) {
      case 1: exempt = false; break;
      case 2: exempt = true; break;
      default: return Flow::Back;
    }
  }
  if (exempt)
    setStatus(e, "EXEMPT", taxName + " EXEMPT CUSTOMER", taxName + " EXEMPT CUSTOMER");
  else
    setStatus(e, "TAXABLE", taxName + " TO PAY", "      ");
  return Flow::Next;
}

Flow australianStatus(Entry& e, bool printingCashSale) {
  enum class Tax { Quoted, Exempt, Taxable, Restart };
  const std::vector<MenuChoice<Tax>> choices = {{6, "Quoted", Tax::Quoted},
                                                {7, "Exempt", Tax::Exempt},
                                                {8, "Taxable", Tax::Taxable},
                                                {9, "Restart", Tax::Restart}};
  for (;;) {
    switch (chooseFrom(e.lib, choices, "Select Sales Tax applicable to this Transaction")) {
      case Tax::Quoted: {
        std::string certificate = textAt(e.customerRecord, trader::taxCertificate);
        if (printingCashSale) {
          certificate = inputField(e.lib, "A00010Tax Certificate Number", "");
          if (certificate == "RESTART") continue;  // the question again
        }
        setStatus(e, "QUOTED", "TAX CERT. " + certificate, certificate);
        return Flow::Next;
      }
      case Tax::Exempt: setStatus(e, "EXEMPT", "TAX EXEMPT CUSTOMER", ""); return Flow::Next;
      case Tax::Taxable:
        setStatus(e, "TAXABLE", "TAXABLE CUSTOMER", "TAX TO PAY");
        return Flow::Next;
      case Tax::Restart: return Flow::Back;
    }
  }
}

Flow taxStatusStep(Entry& e) {
  const ChainContext& ctx = e.ctx;
  setStatus(e, "", "", "");
  e.taxScale = 0;
  const bool printingCashSale = e.printMode && e.cashSale;
  if (!e.taxApplies) {
    e.taxStatus = "EXEMPT";
    return Flow::Next;
  }
  if (ctx.country == "US") return usTaxStatus(e, printingCashSale);
  if (ctx.country == "NZ" || ctx.country == "UK") return vatStatus(e, printingCashSale);
  return australianStatus(e, printingCashSale);
}

// ---- Price scale and credit ----------------------------------------------------------

std::string scaleName(const ChainContext& ctx, int scale) {
  if (ctx.country != "AUST") return "SCALE" + numberText(scale);
  switch (scale) {
    case 1: return "WHOLESALE";
    case 2: return "RETAIL";
    case 3: return "TRADE";
    default: return "NONE";
  }
}

Flow priceScaleStep(Entry& e) {
  const ChainContext& ctx = e.ctx;
  const std::string& c = e.customerRecord;
  if (e.printMode && e.cashSale) {
    // The scale each key chooses; 0 is Restart. Australia lists trade before
    // retail.
    const bool aust = ctx.country == "AUST";
    const std::vector<MenuChoice<int>> scales =
        aust ? std::vector<MenuChoice<int>>{{6, "W/Sale", 1},
                                            {7, "Trade", 3},
                                            {8, "Retail", 2},
                                            {9, "Restart", 0}}
             : std::vector<MenuChoice<int>>{
                   {6, "Scale 1", 1}, {7, "Scale 2", 2}, {8, "Scale 3", 3}, {9, "Restart", 0}};
    e.priceScale =
        chooseFrom(e.lib, scales, "Select the Price Scale applicable to this Transaction");
    if (e.priceScale == 0) return Flow::Back;
    e.creditLimit = 0;
  } else {
    e.priceScale = smallAt(c, trader::priceScale);
    e.creditLimit = amountAt(c, trader::creditLimit);
    e.creditLeft = e.creditLimit;
    for (int b = 0; b <= 3; ++b) e.creditLeft -= amountAt(c, trader::ageBucket(b));
  }
  e.priceScaleName = scaleName(ctx, e.priceScale);
  // The limit is shown, never enforced: a document may go beyond it.
  if (std::fabs(e.creditLimit) < kCent) {
    e.creditText = "NO CREDIT LIMIT";
    e.creditLeft = 1;
  } else {
    e.creditText = "CREDIT LEFT " + trimBoth(formatNumber(e.creditLeft, 11, 0));
  }
  e.statusShown = true;
  drawStatusLine(e);
  return Flow::Next;
}

// ---- The header -------------------------------------------------------------------

// What the header starts from, every time it is reached.
void resetHeader(Entry& e) {
  ChainContext& ctx = e.ctx;
  e.formTotal = e.formTax = e.formDiscount = 0;
  e.formPage = 0;
  e.formRow = 1;
  e.orderNumber = "  N/A   ";
  e.deliveryLine1 = "-";
  e.deliveryLine2 = "-";
  e.processed = false;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  ctx.currentSection = 1;
}

void showNumber(Entry& e) { printAt(e.lib, "No." + fitText(e.documentNumber, 6), 7, 68); }
void showDate(Entry& e) { printAt(e.lib, fitText(e.documentDateText, 9), 8, 68); }

// A document entered by hand: its number and date.
Flow manualHeader(Entry& e) {
  for (;;) {
    const std::string number = inputField(e.lib, "F00006" + e.documentWord + " Number",
                                          e.sales() ? e.ctx.lastReference : "");
    if (number == "RESTART") return e.sales() ? Flow::Back : Flow::Leave;
    e.documentNumber = number;
    showNumber(e);
    for (;;) {
      const std::string date = inputField(e.lib, "D00006Transaction Date", e.todayText);
      if (date == "RESTART") break;  // back to the number
      const std::string code = dateCodeOfTyped(date);
      // Date codes compare as the dates do: year, month, day.
      if (code > e.today) {
        showMessage(e.lib, "Transactions dated beyond Today's Date are not allowed.");
        beep(e.lib);
        continue;
      }
      e.documentDate = code;
      e.documentDateText = formatDate(e.ctx, code);
      showDate(e);
      return Flow::Next;
    }
  }
}

// A printed document: the next invoice number, today's date, and the
// customer's order number and delivery instructions.
Flow printedHeader(Entry& e) {
  e.documentNumber = nextInvoiceNumber(e.ctx.systemRecord);
  e.documentDate = e.today;
  e.documentDateText = formatDate(e.ctx, e.today);
  showNumber(e);
  showDate(e);
  int question = 0;
  while (question < 3) {
    if (question == 0) {
      const std::string order =
          inputField(e.lib, "A00008Customer's Order Number", trimRight(e.orderNumber));
      if (order == "RESTART") return Flow::Back;
      e.orderNumber = fitText(order, 8);
      printAt(e.lib, "Order No." + e.orderNumber, 6, 35);
    } else {
      std::string& line = question == 1 ? e.deliveryLine1 : e.deliveryLine2;
      const std::string answer =
          inputField(e.lib, "A00024Delivery Instructions Line " + std::to_string(question), line);
      if (answer == "RESTART") {
        --question;
        continue;
      }
      line = answer;
      printAt(e.lib, fitText(line, 24), 6 + question, 35);
    }
    ++question;
  }
  return Flow::Next;
}

Flow headerStep(Entry& e) {
  resetHeader(e);
  return e.printMode ? printedHeader(e) : manualHeader(e);
}

// ---- Start-up ------------------------------------------------------------------------

// From the first question to the form. False when the program is to be left.
bool startUp(Entry& e) {
  if (periodCheck(e) == Flow::Leave) return false;
  e.taxApplies = textAt(e.ctx.bookRecords[kSales], book::salesTaxApplies) == "Y";
  if (!readCustomer(e)) {
    loadingFailed(e);
    return false;
  }
  // The form takes the place of the Book on the screen.
  fillBox(e.lib, 4, 23, 1, 80);
  if (!e.sales()) {
    drawForm(e);
    if (purchaseQuestions(e) == Flow::Leave) return false;
    return headerStep(e) == Flow::Next;
  }
  for (;;) {
    e.statusShown = false;
    drawForm(e);
    if (modeMenu(e) == Flow::Leave) return false;
    if (taxStatusStep(e) != Flow::Next) continue;
    if (priceScaleStep(e) != Flow::Next) continue;
    const Flow f = headerStep(e);
    if (f == Flow::Next) return true;
    if (f == Flow::Leave) return false;
  }
}

// The way out, whatever happened: the Books' place put back, the spool file
// closed, and KEDAINV2 started (with actionCode 0 when nothing is to be
// stored).
std::string leave(Entry& e) {
  ChainContext& ctx = e.ctx;
  for (const char* section : {"ACCOUNT", "TRANS", "LEDGER"}) (void)closeSection(e.lib, section);
  ctx.currentBook = e.savedBook;
  ctx.currentSection = e.savedSection;
  ctx.currentPage = e.savedPage;
  ctx.currentLine = e.savedLine;
  if (ctx.outputChannelOpen != kFalse) closeOutputChannel(e.lib);
  if (!e.processed) ctx.actionCode = 0;
  return chainTo(e.lib, "KEDAINV2");
}

}  // namespace

std::string taxCodeEntry(const ChainContext& ctx, int code) {
  const int element = analysis::taxCodeElement(code);
  if (code < 1 || code > analysis::kTaxCodes ||
      element >= static_cast<int>(ctx.analysisTable.size()))
    return "ERROR";
  return ctx.analysisTable[static_cast<size_t>(element)];
}

void processDocument(Entry& e) {
  ChainContext& ctx = e.ctx;
  clearMessages(e.lib);
  printAt(e.lib, " Processing Transaction ", -2, 28);
  refreshScreen(e.lib);
  e.processed = true;
  std::string h;
  setText(h, invoice::header::date, e.documentDate);
  setText(h, invoice::header::dateText, e.documentDateText);
  setText(h, invoice::header::orderNumber, e.orderNumber);
  setText(h, invoice::header::documentNumber, e.documentNumber);
  setText(h, invoice::header::taxCertificate, e.taxCertificate);
  setText(h, invoice::header::deliveryLine1, e.deliveryLine1);
  setText(h, invoice::header::deliveryLine2, e.deliveryLine2);
  ctx.invoiceHeader = h + e.customerRecord;

  const int row = invoice::kDocumentRow;
  invoice::value(ctx, row, invoice::printModeColumn) = e.printMode ? kTrue : kFalse;
  invoice::value(ctx, row, 1) = 0;
  invoice::value(ctx, row, invoice::customerNumberColumn) = e.customerNumber;
  const bool vat = ctx.country == "UK" || ctx.country == "NZ";
  invoice::value(ctx, row, invoice::lastTaxRateColumn) = vat ? e.lastTaxRate : 0;
  invoice::value(ctx, row, invoice::lastTaxCodeColumn) = vat ? e.lastTaxCode : 0;
}

}  // namespace inv1

std::string KEDAINV1(ChainContext& ctx, Library& lib) {
  inv1::Entry e(ctx, lib);
  inv1::beginDocument(e);
  if (e.documentBook == kPurchases || e.documentBook == kSales) {
    if (inv1::startUp(e)) inv1::formEditor(e);
  }
  return inv1::leave(e);
}

}  // namespace keda
