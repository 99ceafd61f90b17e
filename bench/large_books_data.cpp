// The made-up accounts of the large Books.
#include "bench/large_books_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "bench/large_books.h"

namespace keda::bench {

// Makes up the customers, suppliers, products and Ledger accounts of the large Books from fixed
// word lists and one run of pseudo-random numbers. makeLargeData hands a single Sequence to the
// four makers in turn, and every draw moves its state on, so a draw added or dropped in one place
// changes what is made after it. A label's position in a section list is its section number, with
// slot 0 left empty. Suppliers are made before products, because a product names its supplier by
// index.
int Sequence::pick(int lo, int hi) {
  state = state * 1664525u + 1013904223u;
  // The low eight bits are dropped because they repeat soonest in a generator of this kind. Both
  // ends are included: pick(1, 4) takes a remainder of 0..3 and adds 1. hi must not be below lo;
  // at lo - 1 the divisor would be zero.
  return lo + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
}

// Draws a whole number of cents, both ends included, so an amount never carries a fraction of a
// cent.
double Sequence::cents(double lo, double hi) {
  // Rounded, not truncated: 0.29 * 100 comes out just under 29 in binary and would otherwise
  // become 28.
  const int from = static_cast<int>(std::lround(lo * 100)),
            to = static_cast<int>(std::lround(hi * 100));
  return pick(from, to) / 100.0;
}

namespace {

using demo::LedgerAccount;
using demo::Product;
using demo::Trader;

// A number of `digits` digits after a prefix: C00042.
std::string numbered(const std::string& prefix, int n, int digits) {
  char buf[16];
  // The width is a minimum, so a number with more digits is written in full and not cut.
  std::snprintf(buf, sizeof buf, "%0*d", digits, n);
  return prefix + buf;
}

std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }

// A name not given yet: a second business of the same name gets a number.
std::string uniqueName(std::set<std::string>& given, const std::string& name) {
  // The longest names these lists can make, such as SILVERDALE PARISH COUNCIL, have 25 characters,
  // so this cut takes nothing from them.
  std::string n = cut(name, 28);
  // insert answers false for a name already in the set, and the loop tries 2, 3 and so on until
  // one is new. Cutting to 25 leaves room for a space and two digits within the 28 characters.
  for (int k = 2; !given.insert(n).second; ++k) n = cut(name, 25) + " " + std::to_string(k);
  return n;
}

const std::vector<std::string> kNames = {
    "ABBEY",    "ALDER",    "ASHFORD",  "BEECH",    "BIRCHWOOD", "BRIDGE",    "BROOKSIDE",
    "CASTLE",   "CEDAR",    "CHAPEL",   "CLIFTON",  "CROWN",     "DALE",      "DEERFIELD",
    "EASTGATE", "ELM",      "FAIRWAY",  "FERNHILL", "FOXLEY",    "GLEN",      "GREENWAY",
    "HARTLEY",  "HAZEL",    "HIGHGATE", "HOLLY",    "IVY",       "JUNIPER",   "KINGSWAY",
    "LAKESIDE", "LARCH",    "MAPLE",    "MEADOW",   "MILLBROOK", "NORTHGATE", "OAKWOOD",
    "ORCHARD",  "PARKVIEW", "PINE",     "QUARRY",   "RIDGEWAY",  "ROWAN",     "SILVERDALE",
    "SOUTHEND", "STATION",  "THORNTON", "UPTON",    "VALE",      "WESTEND",   "WILLOW",
    "YEW TREE"};
// The first two letters of a town also start the last address line, so each entry needs at least
// two characters.
const std::vector<std::string> kTowns = {"NEWTOWN",      "OLDBRIDGE", "WESTBURY",    "DALE END",
                                         "LITTLE MARSH", "MILL HILL", "LOWER MARSH", "EASTON"};
const std::vector<std::string> kStreets = {"HIGH STREET", "STATION ROAD", "MILL LANE",
                                           "CHURCH ROAD", "PARK PARADE",  "CANAL WHARF",
                                           "THE GREEN",   "MARKET SQUARE"};

// The trade sections of the Sales Book and the trades of their customers.
struct Trade {
  const char* label;  // "" keeps the label of new Books
  std::vector<std::string> words;
};
// Entry s - 1 is section s, so the order here fixes the section numbers, and the cash counters
// take the section after the last entry. checkOptions counts on five trade sections for its limit
// on customers.
const std::vector<Trade> kCustomerTrades = {
    {"", {"HARDWARE", "& SONS", "DECORATORS", "PLUMBING", "JOINERY", "MOTORS", "HOTEL"}},
    {"BUILDERS", {"BUILDERS LTD", "CONSTRUCTION", "HOMES LTD", "PROPERTY SVCS", "DEVELOPMENTS"}},
    {"ELECTRICAL", {"ELECTRICS", "ELECTRICAL LTD", "LIGHTING", "POWER SERVICES"}},
    {"LANDSCAPE", {"LANDSCAPES", "GARDEN CENTRE", "NURSERIES", "FARM SUPPLIES", "TREE CARE"}},
    {"PUBLIC", {"PRIMARY SCHOOL", "PARISH COUNCIL", "CHURCH HALL", "HOUSING ASSOC", "LEISURE"}},
};
const char* const kCashSection = "CASH SALES";

// makeSuppliers picks sections 1, 2 and 3 by number: home goods, overseas goods, services.
// Reordering these entries would give suppliers names of the wrong trade.
const std::vector<Trade> kSupplierTrades = {
    {"", {"FIXINGS LTD", "TOOL CO", "CABLES LTD", "PAINTS LTD", "TIMBER", "GARDEN SUPPLY"}},
    {"OVERSEAS", {"IMPORTS BV", "TRADING GMBH", "EXPORT SRL", "INDUSTRIAL SA"}},
    {"SERVICES",
     {"HAULAGE", "ELECTRICITY", "TELECOM", "CLEANING", "SECURITY", "ACCOUNTANTS", "WASTE SERVICES",
      "VAN HIRE"}},
};

// The Inventory sections: label, part-number prefix, what they stock.
struct Range {
  const char* label;
  // Part numbers start again at 0001 in each section, so the prefix alone keeps them apart and
  // must differ from range to range.
  const char* prefix;
  std::vector<std::string> items;
  std::vector<std::string> sizes;
  std::vector<std::string> units;
};
// Twelve sections, the number checkOptions uses for its limit on products. labelSections also
// writes these labels as the sales categories.
const std::vector<Range> kRanges = {
    {"HARDWARE",
     "HW",
     {"HINGE", "PADLOCK", "HASP", "BOLT", "HOOK", "BRACKET", "CASTOR"},
     {"50MM", "75MM", "100MM", "BRASS", "GALV", "BLACK", "HEAVY DUTY"},
     {"EACH", "PAIR"}},
    {"ELECTRICAL",
     "EL",
     {"SOCKET", "SWITCH", "CABLE", "FUSE", "PLUG", "ADAPTOR"},
     {"1 GANG", "2 GANG", "13A", "3A", "2.5MM", "10M", "WHITE"},
     {"EACH", "BOX", "ROLL"}},
    {"GARDEN",
     "GA",
     {"HOSE", "SPADE", "RAKE", "COMPOST", "SEED", "POT", "TROWEL"},
     {"SMALL", "LARGE", "30M", "50L", "1KG", "20CM", "STAINLESS"},
     {"EACH", "BAG", "PACK"}},
    {"PAINT",
     "PT",
     {"EMULSION", "GLOSS", "PRIMER", "STAIN", "VARNISH", "MASONRY"},
     {"WHITE 5L", "WHITE 2.5L", "MAGNOLIA 5L", "OAK 750ML", "CLEAR 1L", "GREY 10L"},
     {"TIN"}},
    {"PLUMBING",
     "PL",
     {"PIPE", "ELBOW", "TAP", "VALVE", "TRAP", "COUPLER"},
     {"15MM", "22MM", "28MM", "COPPER", "PUSH FIT", "CHROME"},
     {"EACH", "LEN", "BAG"}},
    {"TIMBER",
     "TI",
     {"BATTEN", "PLANK", "PLY SHEET", "DOWEL", "MOULDING"},
     {"2.4M", "3.0M", "4.8M", "12MM", "18MM", "PAR"},
     {"LEN", "EACH"}},
    {"TOOLS",
     "TL",
     {"HAMMER", "SAW", "CHISEL", "DRILL BIT", "SPANNER", "LEVEL"},
     {"16OZ", "SET 5", "600MM", "10MM", "13MM", "PRO"},
     {"EACH", "SET"}},
    {"FIXINGS",
     "FX",
     {"SCREWS", "NAILS", "WALL PLUGS", "RIVETS", "ANCHORS"},
     {"4X30 BOX 200", "5X50 BOX 100", "40MM 1KG", "RED BAG 100", "M8 BOX 50"},
     {"BOX", "BAG"}},
    {"LIGHTING",
     "LT",
     {"LED LAMP", "BULB", "FLOODLIGHT", "DOWNLIGHT", "BATTEN LIGHT"},
     {"5W", "10W", "30W", "GU10", "B22", "E27", "IP65"},
     {"EACH", "PACK"}},
    {"SAFETY",
     "SF",
     {"GLOVES", "GOGGLES", "DUST MASK", "HARD HAT", "HI-VIS VEST"},
     {"SIZE 9", "SIZE 10", "FFP2", "YELLOW", "ORANGE", "CLEAR"},
     {"PAIR", "EACH", "BOX"}},
    {"KITCHEN",
     "KT",
     {"PEDAL BIN", "SHELF", "RAIL", "HANDLE", "WORKTOP"},
     {"30L", "600MM", "1200MM", "CHROME", "OAK", "3M"},
     {"EACH", "SET"}},
    {"AUTOMOTIVE",
     "AU",
     {"ENGINE OIL", "WIPER BLADE", "FUSE KIT", "SCREENWASH", "JUMP LEADS"},
     {"5L", "1L", "18IN", "22IN", "3M", "CONCENTRATE"},
     {"BTL", "EACH"}},
};

// The further Ledger accounts: the section, how large a share of them it
// takes, its first number and the titles it cycles through.
struct LedgerGroup {
  int section;
  int share;  // of 100
  int firstNumber;
  std::vector<std::string> titles;
  double openingLo, openingHi;  // balance-sheet accounts open with a balance
};
// The shares add up to 100, but the last group takes whatever rounding leaves over instead of its
// own share. Debit balances are positive and credit balances negative. The first numbers lie far
// enough apart that the groups do not run into each other at the 1,000 accounts checkOptions
// allows.
const std::vector<LedgerGroup> kLedgerGroups = {
    {3,
     55,
     7010,
     {"RENT & RATES", "LIGHT & HEAT", "TELEPHONE", "CLEANING", "REPAIRS", "SECURITY", "WATER RATES",
      "WASTE DISPOSAL", "SUNDRIES", "TRAINING"},
     0,
     0},
    {1,
     10,
     4300,
     {"DELIVERY CHARGES", "TOOL HIRE", "KEY CUTTING", "PAINT MIXING", "INSTALLATION",
      "REPAIRS INCOME", "COMMISSION RECEIVED"},
     0,
     0},
    {2, 6, 5500, {"CARRIAGE INWARDS", "PACKAGING", "IMPORT DUTY", "SUBCONTRACT LABOUR"}, 0, 0},
    {5,
     9,
     1500,
     {"BANK DEPOSIT ACCOUNT", "OTHER DEBTORS", "STAFF LOANS", "DEPOSITS PAID"},
     200,
     5000},
    {6,
     9,
     2500,
     {"ACCRUALS", "DEFERRED INCOME", "CUSTOMER DEPOSITS", "PENSION CONTRIBS"},
     -4000,
     -100},
    {7,
     5,
     300,
     {"PLANT & MACHINERY", "OFFICE EQUIPMENT", "SHOP FITTINGS", "COMPUTERS"},
     1000,
     20000},
    {8, 3, 600, {"INVESTMENT", "LONG TERM DEPOSIT"}, 500, 8000},
    {9, 2, 2910, {"HIRE PURCHASE", "DIRECTORS LOAN"}, -9000, -1000},
    {4, 1, 3300, {"RESERVES", "REVALUATION RESERVE"}, -3000, -500},
};

Trader trader(Sequence& r, const std::string& number, const std::string& name, bool customer) {
  Trader t;
  t.number = number;
  t.name = cut(name, 28);
  // The town and the letters of the last line are separate draws, so they need not agree.
  t.address = {std::to_string(r.pick(1, 240)) + " " + r.of(kStreets), r.of(kTowns),
               r.of(kTowns).substr(0, 2) + std::to_string(r.pick(1, 9)) + " " +
                   std::to_string(r.pick(1, 9)) + "AB"};
  t.openItem = r.pick(1, 100) <= (customer ? 55 : 70);
  t.priceScale = customer ? r.pick(1, 3) : 0;
  t.creditLimit = customer ? 1000.0 * r.pick(0, 25) : 0;
  t.settlement = r.pick(1, 100) <= 20 ? 2.5 : 0;
  // Six entries for the index 0..5 drawn below. Zero stands twice, so about one customer in three
  // has no discount in a given class.
  static const double kDiscounts[] = {0, 0, 2.5, 5, 7.5, 10};
  t.class1 = customer ? kDiscounts[r.pick(0, 5)] : 0;
  t.class2 = customer ? kDiscounts[r.pick(0, 5)] : 0;
  // Balance-forward accounts brought a balance into the year; open-item ones
  // start the year with nothing outstanding.
  t.broughtForward = t.openItem ? 0 : (customer ? 1 : -1) * r.cents(0, 1500);
  t.payLag = r.pick(1, 100) <= 3 ? 0 : r.pick(1, 2);  // 0: has stopped paying
  // The callers set this afterwards, by their own rule for customers and for suppliers.
  t.invoicesPerMonth = 0;
  return t;
}

// `invoices` is the average number a month for each trade customer, and it need not be whole.
void makeCustomers(Sequence& r, const LargeBooksOptions& o, double invoices, LargeData& d) {
  const int sections = static_cast<int>(kCustomerTrades.size());
  d.customerSections = {""};
  for (const Trade& t : kCustomerTrades) d.customerSections.push_back(t.label);
  d.customerSections.push_back(kCashSection);
  int n = 0;
  std::set<std::string> given;
  for (int s = 1; s <= sections; ++s) {
    // The remainder goes one each to the first sections: 362 customers over 5 sections give 73,
    // 73, 72, 72, 72.
    const int inSection = o.customers / sections + (s <= o.customers % sections ? 1 : 0);
    for (int i = 0; i < inSection; ++i) {
      std::string name = uniqueName(
          given, r.of(kNames) + " " + r.of(kCustomerTrades[static_cast<size_t>(s - 1)].words));
      // n runs on through all sections, unlike i, so customer numbers never repeat.
      PlacedTrader p{trader(r, numbered("C", ++n, 5), name, true), s, false};
      // The whole number below the average or the one above, as often as
      // makes the average, and one more or less now and then.
      const int whole = static_cast<int>(invoices);
      // With an average of 3.4, whole is 3 and draws 0..399 of the thousand add one, so four
      // customers in ten get 4.
      const int base = whole + (r.pick(0, 999) < (invoices - whole) * 1000 ? 1 : 0);
      // One customer in four draws -1, 0 or 1, so about one in six really changes. The floor of 1
      // keeps every trade customer sending invoices.
      p.trader.invoicesPerMonth = std::max(1, base + (r.pick(1, 4) == 1 ? r.pick(-1, 1) : 0));
      d.customers.push_back(p);
    }
  }
  for (int c = 1; c <= o.cashCounters; ++c) {
    // The values go to Trader's fields by position, so a field added or moved there shifts them.
    // Nothing is drawn for the counters.
    Trader t{numbered("CASH", c, 2),
             "COUNTER SALES BRANCH " + std::to_string(c),
             {"SALES OVER THE COUNTER"},
             false,
             1,
             0,
             0,
             0,
             0,
             0,
             1,
             4};
    d.customers.push_back(PlacedTrader{t, sections + 1, true});
  }
}

// Three suppliers in four supply goods; the rest send invoices for services.
int makeSuppliers(Sequence& r, const LargeBooksOptions& o, LargeData& d) {
  d.supplierSections = {""};
  for (const Trade& t : kSupplierTrades) d.supplierSections.push_back(t.label);
  // 120 suppliers give 90 for goods, 22 of them overseas: indexes 0..67 are section 1, 68..89
  // section 2 and 90..119 section 3. Goods suppliers must come first, since products draw their
  // supplier from 0 to goods - 1.
  const int goods = std::max(1, o.suppliers * 3 / 4);
  const int overseas = goods / 4;
  int n = 0;
  std::set<std::string> given;
  for (int i = 0; i < o.suppliers; ++i) {
    const int section = i < goods - overseas ? 1 : i < goods ? 2 : 3;
    std::string name = uniqueName(
        given, r.of(kNames) + " " + r.of(kSupplierTrades[static_cast<size_t>(section - 1)].words));
    PlacedTrader p{trader(r, numbered("S", ++n, 5), name, false), section, false};
    // Only service suppliers get a monthly count here; those for goods keep 0.
    p.trader.invoicesPerMonth = section == 3 ? r.pick(1, 3) : 0;
    d.suppliers.push_back(p);
  }
  return goods;
}

void makeProducts(Sequence& r, const LargeBooksOptions& o, int goodsSuppliers, LargeData& d) {
  const int sections = static_cast<int>(kRanges.size());
  d.productSections = {""};
  for (const Range& g : kRanges) d.productSections.push_back(g.label);
  for (int s = 1; s <= sections; ++s) {
    const Range& g = kRanges[static_cast<size_t>(s - 1)];
    const int inSection = o.products / sections + (s <= o.products % sections ? 1 : 0);
    for (int i = 1; i <= inSection; ++i) {
      Product p;
      p.number = numbered(g.prefix, i, 4);
      p.title = cut(r.of(g.items) + " " + r.of(g.sizes), 28);
      p.section = s;
      // Most lines are cheap; one in four costs more.
      p.cost = r.pick(1, 4) == 1 ? r.cents(8.00, 45.00) : r.cents(0.40, 8.00);
      // Multiplying by 145 adds the 45 per cent and turns the price into cents in one step, ready
      // for rounding. A cost of 8.33 gives 1207.85, rounded to 1208, so 12.08; trade comes to
      // 13.49 and retail to 16.66.
      p.price[2] = std::round(p.cost * 145) / 100;  // contract
      p.price[1] = std::round(p.cost * 162) / 100;  // trade
      p.price[0] = std::round(p.cost * 200) / 100;  // retail
      p.stockLevel = r.pick(12, 60);
      p.unit = r.of(g.units);
      const int tax = r.pick(1, 20);
      p.taxCode = tax == 1 ? 1 : tax == 2 ? 4 : 3;  // zero rated, reduced, standard
      p.discountClass = r.pick(0, 2);
      p.leadTime = r.pick(2, 14);
      // An index into the supplier list, not a supplier number; openAccounts uses it to group the
      // products by supplier.
      p.supplier = r.pick(0, goodsSuppliers - 1);
      d.products.push_back(p);
    }
  }
}

void makeChart(Sequence& r, const LargeBooksOptions& o, LargeData& d) {
  d.chart = demo::chartOfAccounts();
  const int extra = std::max(0, o.ledgerAccounts - static_cast<int>(d.chart.size()));
  int made = 0;
  for (size_t g = 0; g < kLedgerGroups.size(); ++g) {
    const LedgerGroup& group = kLedgerGroups[g];
    // Whole-number division loses fractions, and the last group makes up the total. 258 further
    // accounts give 141, 25, 15, 23, 23, 12, 7 and 5, which is 251, and the last group takes 7.
    const int count = g + 1 == kLedgerGroups.size() ? extra - made : extra * group.share / 100;
    for (int i = 0; i < count; ++i) {
      const std::string& head = group.titles[static_cast<size_t>(i) % group.titles.size()];
      // Counts the passes through the titles from 1, so that a repeated title can be told from its
      // first use.
      const int round = static_cast<int>(static_cast<size_t>(i) / group.titles.size()) + 1;
      LedgerAccount a;
      a.section = group.section;
      // The i % 10 below relies on this group having exactly ten titles: i = 11 is round 2 and
      // gives 7021, "BR02 LIGHT & HEAT". With another number of titles, account numbers would
      // repeat or leave gaps.
      if (group.section == 3) {
        // Branch expenses: 7 + the branch + the head, "BR03 LIGHT & HEAT".
        a.number = std::to_string(group.firstNumber + 10 * (round - 1) + i % 10);
        a.title = numbered("BR", round, 2) + " " + head;
      } else {
        a.number = numbered("", group.firstNumber + i, 4);
        a.title = round == 1 ? head : head + " " + std::to_string(round);
      }
      // Two zero bounds mean the group opens with no balance, and then nothing is drawn.
      a.opening = group.openingLo == 0 && group.openingHi == 0
                      ? 0
                      : r.cents(std::min(group.openingLo, group.openingHi),
                                std::max(group.openingLo, group.openingHi));
      d.chart.push_back(a);
      if (group.section == 3 || group.section == 2) d.expenseAccounts.push_back(a.number);
      if (group.section == 1) d.incomeAccounts.push_back(a.number);
    }
    made += count;
  }
  // Few accounts: the demo's own take the entries.
  if (d.expenseAccounts.empty()) d.expenseAccounts = {demo::gl::kRepairs, demo::gl::kStationery};
  // Tested apart from the expenses, because with 2 to 9 further accounts there are expense
  // accounts but the income group's tenth still rounds down to none.
  if (d.incomeAccounts.empty()) d.incomeAccounts = {"4200"};
}

}  // namespace

LargeData makeLargeData(const LargeBooksOptions& o, double invoicesPerMonth) {
  Sequence r;
  LargeData d;
  makeCustomers(r, o, invoicesPerMonth, d);
  // The count of goods suppliers has to reach makeProducts, so that no product is given to a
  // supplier of services.
  const int goods = makeSuppliers(r, o, d);
  makeProducts(r, o, goods, d);
  makeChart(r, o, d);
  return d;
}

}  // namespace keda::bench
