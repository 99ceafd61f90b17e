// KEDAETAX: the sales-tax, sales analysis and staff tables. With actionCode 0
// or 1 (the Sales utility of the title screen) it is the table editor; with 2
// (the Sales Book's reports page) it prints the tax report, where the tax
// table is in use, and the sales analysis; with a higher code (the job cards)
// the staff analysis, and it returns to KEDAJOBS.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDAETAX(ChainContext& ctx, Library& lib);

}  // namespace keda
