// KEDAREAD: the price-list import. Started from the Inventory Book's reports
// page (Supervisor only), it reads the price file PRICES.TXT from the data
// directory and brings it into the Inventory Book: the products it names are
// updated, the others made new in the section named for them. It then goes
// back to the menu.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDAREAD(ChainContext& ctx, Library& lib);

}  // namespace keda
