// Choosing the Ledger account or the product of a form line on the Book's
// pages: the shared Book browser with invoice entry's own label bar, and the
// account card it shows for the line under its cursor.
#pragma once

#include <string_view>

#include "frame/browser/browser.h"
#include "programs/invoicing/kedainv1.h"

namespace keda::inv1 {

struct AccountBrowser : browser::Browser {
  explicit AccountBrowser(Entry& e) : Browser(e.ctx, e.lib), entry(e) {}
  Entry& entry;

  // View, Search, Proceed and Restart, with the prompt on the message row.
  void showLabelBar() override;
  std::string_view searchPrompt() const override { return "A00010Text to Search for"; }
};

// The card of the account on the browser's cursor line, until the user
// clears it; the Book is drawn again afterwards. Nothing happens on a line
// without an account.
void viewCard(AccountBrowser& b);

}  // namespace keda::inv1
