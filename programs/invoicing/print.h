// Printing an invoice or credit note on the four kinds of stationery
// (ctx.invoiceFormStyle 0..3), through the report output to ctx.outputDevice,
// and the alignment pattern for the two pre-printed kinds.
#pragma once

namespace keda {
class Library;
}

namespace keda::invoice {

// Prints the stored document held in the hand-over block (the header, the 24
// lines and their values, row 0 holding the column totals as KEDAINV2 leaves
// it): the heading, every line, the totals and the terms. The line's account
// numbers are read from the store. It stops at the first printer failure and
// closes the output channel either way, so that the printer's answer to the
// whole job is known. False when the printer failed (ctx.printFailed); the
// caller tells the user.
bool printDocument(Library& lib);

// The alignment pattern of styles 0 and 1, closed like a document. False when
// the printer failed.
bool printTestPattern(Library& lib);

}  // namespace keda::invoice
