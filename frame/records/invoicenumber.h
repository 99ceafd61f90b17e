// The next invoice number: SYSTEM 222-225, a packed reference of up to six
// characters. The heading settings set it, invoicing prints it on a document
// and then moves it on by one: the digits (and blanks) at its right end count
// up, keeping their width with leading zeros, and whatever stands before them
// stays as it is (INV0099 is followed by INV0100, 99 by 100, A-7 by A-8).
#pragma once

#include <string>
#include <string_view>

namespace keda {

// The next invoice number held in a SYSTEM record, unpacked.
std::string nextInvoiceNumber(std::string_view systemRecord);
// Packs `number` into the SYSTEM record. A number longer than six characters
// throws EncodingError.
void setNextInvoiceNumber(std::string& systemRecord, std::string_view number);

// The number that follows `number` (leading blanks dropped).
std::string invoiceNumberAfter(std::string_view number);
// After a printed document: the number that follows `documentNumber` becomes
// the next invoice number.
void advanceInvoiceNumber(std::string& systemRecord, std::string_view documentNumber);

}  // namespace keda
