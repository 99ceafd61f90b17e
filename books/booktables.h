// What a new set of Books starts with besides its SYSTEM and Book records: the
// ANALYSIS records (the country's tax codes, the sales categories, the staff
// lines and the section labels), the two help files of the main program and
// the help file of the invoice form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keda {

struct TaxCode {
  std::string label;  // at most 10 characters; blank = not set up
  double rate;        // percent
};

// The 16 tax codes of the country. Codes 1 and 2 are zero-rated everywhere
// (the invoice takes 1 for quoted and 2 for exempt sales); code 3 is the
// standard rate that invoice lines propose.
std::vector<TaxCode> taxCodesFor(std::string_view country);

// The label of Ledger section s (1..9) for the country: the groups of the
// profit and loss statement (1..3) and of the balance sheet (4..9).
std::string ledgerSectionLabel(std::string_view country, int section);

// The labels of the first section of the other Books.
inline constexpr const char* kFirstSectionLabels[] = {"", "SUPPLIERS", "CUSTOMERS",
                                                      "", "PRODUCTS",  ""};

// ANALYSIS records 1..180 of new Books (element r - 1 is record r): every
// amount zero, the tax codes and section labels filled in, sales category 1
// labelled, staff lines and the other labels blank. The Job Cards section
// labels share their records with the staff lines and stay blank.
std::vector<std::string> newAnalysisRecords(std::string_view country);

// Puts `label` into the ANALYSIS record text (cut or padded to 10).
void setAnalysisLabel(std::string& record, std::string_view label);

// The help files the main program shows: 13 lines of at most 44 characters.
std::vector<std::string> libraryHelp();
std::vector<std::string> bookHelp(std::string_view country);
// The help file of the invoice form, in the same shape.
std::vector<std::string> invoiceHelp();
// The cash journal's help on its outstanding items.
std::vector<std::string> cashJournalHelp();
// The data dump's help (KEDADUMP.SOS): choosing the items and the file.
std::vector<std::string> dumpHelp();

}  // namespace keda
