// KEDASTMT: statements for the customers (Sales Book) or the suppliers
// (Purchases Book) of the portion of the Book chosen on its reports page.
// The user chooses which accounts get one (all, the active ones, or those
// owing from a given age on) and up to ten message lines printed at the foot
// of each; every statement lists the account's transactions of the period
// from its chain, with the balance carried from page to page, an ageing
// panel on the pre-printed forms and the trading terms. A broken chain is
// rebuilt, whole or not at all, before the account's statement is printed.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDASTMT(ChainContext& ctx, Library& lib);

}  // namespace keda
