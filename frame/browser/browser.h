// The Book browser: a Book lying open on the screen, with its eighteen tabs
// (seventeen sections and the reports page), the page of the current section
// read through the page directory, the cursor over its 36 lines, the eight
// movement keys over lines, pages and sections, the search of the Book's page
// lines, and the account card of the cursor line with its transaction history.
//
// The main program lives in it; invoicing browses it to pick the account of a
// form line. What differs between them comes from the program around the
// browser: its label bar for the page, and whether the reports page after
// section 17 is offered (the main program draws it; a program that has none
// keeps the user in the sections). Where the user is stands in the chain
// context (currentBook, currentSection, currentPage, currentLine).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/base/context.h"
#include "frame/library/library.h"

namespace keda::browser {

// The eight movement keys, in the order of keyCodes 17..24: one line up or
// down, the next or previous section, the first or last section, and 18 lines
// right or left (the other column, or the neighbouring page).
namespace move {
inline constexpr int up = 1, down = 2, nextSection = 3, previousSection = 4, firstSection = 5,
                     lastSection = 6, right = 7, left = 8;
}  // namespace move

struct Browser {
  Browser(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  virtual ~Browser() = default;
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  ChainContext& ctx;
  Library& lib;

  // The key being handled. A page is not drawn while the same section key is
  // already waiting again (the user holds it down).
  int key = 0;

  // The page on the screen: 36 page-line texts ("" = no line) and the record
  // of each in the page-line file (0 = none).
  std::array<std::string, 36> lines{};
  std::array<long, 36> lineRecords{};
  bool lastPage = false;  // the empty page after the section's last page

  // Search.
  std::string searchText;
  long searchRecord = 0;       // where the text was last found; 0 = none
  bool searchPlacing = false;  // a search is stepping to the found line
  bool searchTyped = false;    // the text was started by a typed character

  // What the program around the browser adds.
  // Its label bar and prompt for the page the browser stands on.
  virtual void showLabelBar() = 0;
  // The next key the user presses (the card's keys come through it).
  virtual int nextKey() { return readKey(lib, -1); }
  // The question the search asks for its text.
  virtual std::string_view searchPrompt() const { return "A00010Text to search for"; }
  // The reports page may be turned to now (after section 17).
  virtual bool reportsPageInReach() const { return false; }
  // Draws the reports page (section 18), with its own label bar.
  virtual void showReportsPage() {}
  // False for a page-line record the page is not to show: a line the program
  // has taken off the page (a move) but not yet written elsewhere.
  virtual bool showsRecord(long /*recno*/) const { return true; }
};

// What the user is told when a line without an account is chosen.
inline constexpr std::string_view kNothingOnLine = "There is nothing on this Line";

// The screen place of line i (0..35) of a page: the left column holds lines
// 0..17 from row 5, the right column 18..35.
inline int lineRow(int i) { return i <= 17 ? 5 + i : i - 13; }
inline int lineColumn(int i) { return i <= 17 ? 12 : 41; }

// ---- The Book and its pages (pages.cpp) --------------------------------------
// The open Book: edges, spine, the Book's name with the page number over the
// spine, the tabs, both page areas and the message rows cleared, and the label
// bar.
void drawBookFrame(Browser& b);
// The tab of a section at its edge (left before the current section, right
// from it on), highlighted when current.
void drawTab(Browser& b, int section);
// Reads and draws the current page of the current section, with the cursor on
// the current line.
void drawPage(Browser& b);
// The whole Book again after a box stood over it: the frame, then the page
// with its label bar, or the reports page.
void redrawBook(Browser& b);
// Which movement key (1..8) a key code is; 0 for any other key.
int movementOf(const Browser& b, int keyCode);
// Moves as movement key `which` (1..8) asks.
void movementKey(Browser& b, int which);
// The page line under the cursor ("" on a line without one, or off the pages).
std::string currentLine(const Browser& b);
// The record number of the account on the cursor line; 0 when it holds none.
double currentAccount(const Browser& b);

// ---- Search (search.cpp) -----------------------------------------------------
// Asks the text to search for (typed: the character that started the search,
// 0 for the Search key) and takes the cursor to the next page line of the Book
// that holds it, turning the tabs on the way; " was not found" otherwise.
void search(Browser& b, int typed);

// ---- The account card (card.cpp) ---------------------------------------------
// The card of the account on the cursor line, with its keys, until the user
// clears it; the Book is then drawn again. Nothing happens on a line without
// an account. The key being handled is the same afterwards.
void viewAccount(Browser& b);

}  // namespace keda::browser
