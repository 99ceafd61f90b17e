// The demo company's fixed data: a small UK hardware and garden wholesaler
// with trade customers, a cash-sales counter, suppliers, a product range in
// four sections and a chart of Ledger accounts, with the balances it brought
// into the year.
#pragma once

#include <string>
#include <vector>

namespace keda::demo {

struct Trader {
  std::string number, name;
  std::vector<std::string> address;  // up to four lines
  bool openItem;
  int priceScale;         // customers: 1 retail, 2 trade, 3 contract
  double creditLimit;     // 0 = none
  double settlement;      // settlement discount %, taken by prompt payers
  double class1, class2;  // discount % by product discount class
  double broughtForward;  // balance at the start of the year (balance-forward only)
  int payLag;             // pays what is this many months old; 0 = has stopped paying
  int invoicesPerMonth;
};

struct Product {
  std::string number, title;
  int section;  // 1 hardware, 2 electrical, 3 garden, 4 paint
  double price[3];
  double cost;
  int stockLevel;  // opening quantity, and what a reorder tops up to
  std::string unit;
  int taxCode;
  int discountClass;
  int leadTime;
  int supplier;  // index into suppliers()
};

struct LedgerAccount {
  std::string number, title;
  int section;     // 1..9 as labelled in the Ledger
  double opening;  // balance at the start of the year
};

// Ledger numbers with a part in the story.
namespace gl {
inline constexpr const char* kInventorySales = "4000";
inline constexpr const char* kJobSales = "4100";
inline constexpr const char* kSundryIncome = "4900";
inline constexpr const char* kDiscountReceived = "4800";
inline constexpr const char* kInventoryPurchases = "5000";
inline constexpr const char* kJobPurchases = "5100";
inline constexpr const char* kClosingStock = "5200";
inline constexpr const char* kClosingWip = "5300";
inline constexpr const char* kWages = "6000";
inline constexpr const char* kRent = "6100";
inline constexpr const char* kLightHeat = "6200";
inline constexpr const char* kTelephone = "6300";
inline constexpr const char* kMotor = "6400";
inline constexpr const char* kAdvertising = "6500";
inline constexpr const char* kStationery = "6600";
inline constexpr const char* kBankCharges = "6700";
inline constexpr const char* kInsurance = "6800";
inline constexpr const char* kRepairs = "6900";
inline constexpr const char* kDiscountsGiven = "6950";
inline constexpr const char* kDepreciation = "6960";
inline constexpr const char* kCapital = "3000";
inline constexpr const char* kProfitBroughtForward = "3100";
inline constexpr const char* kBank = "1100";
inline constexpr const char* kDebtors = "1200";
inline constexpr const char* kStock = "1300";
inline constexpr const char* kWip = "1310";
inline constexpr const char* kCreditors = "2100";
inline constexpr const char* kVat = "2200";
inline constexpr const char* kVatNotReceived = "2210";
inline constexpr const char* kPaye = "2300";
inline constexpr const char* kVehicleDepreciation = "0110";
inline constexpr const char* kFixturesDepreciation = "0210";
inline constexpr const char* kLoan = "2900";
}  // namespace gl

// Trade customers first; the last customer is the cash-sales counter.
const std::vector<Trader>& customers();
const std::vector<Trader>& suppliers();
const std::vector<Product>& products();
// The chart in page order. The openings of the control accounts (debtors,
// creditors, stock) and of the profit brought forward are filled in by the
// builder from the other figures.
const std::vector<LedgerAccount>& chartOfAccounts();

inline constexpr const char* kSectionNames[] = {"", "HARDWARE", "ELECTRICAL", "GARDEN", "PAINT"};

}  // namespace keda::demo
