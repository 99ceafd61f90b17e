// The next invoice number and how it moves on.
#include "frame/records/invoicenumber.h"

#include "frame/base/encodings.h"
#include "frame/records/field.h"
#include "frame/records/system.h"

namespace keda {

std::string nextInvoiceNumber(std::string_view systemRecord) {
  return unpackReference(textAt(systemRecord, sys::nextInvoiceNumber));
}

void setNextInvoiceNumber(std::string& systemRecord, std::string_view number) {
  setText(systemRecord, sys::nextInvoiceNumber, packReference(number));
}

std::string invoiceNumberAfter(std::string_view number) {
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  // The counting tail: the digits and blanks at the right end.
  size_t start = number.size();
  while (start > 0 &&
         (number[start - 1] == ' ' || (number[start - 1] >= '0' && number[start - 1] <= '9')))
    --start;
  const std::string_view prefix = number.substr(0, start);
  const std::string_view tail = number.substr(start);
  // Its value, the blanks inside it passed over.
  unsigned long long value = 0;
  for (char c : tail)
    if (c != ' ') value = value * 10 + static_cast<unsigned long long>(c - '0');
  std::string counted = std::to_string(value + 1);
  if (counted.size() < tail.size()) counted.insert(0, tail.size() - counted.size(), '0');
  return std::string(prefix) + counted;
}

void advanceInvoiceNumber(std::string& systemRecord, std::string_view documentNumber) {
  setNextInvoiceNumber(systemRecord, invoiceNumberAfter(documentNumber));
}

}  // namespace keda
