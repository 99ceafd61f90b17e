// The amounts the user types in an entry, and what they may be set against.
//
// An amount set against what is outstanding - an offset against an item, an
// amount into an age bucket, the discount against the entry's amount - must
// run against it and take no more than it. An offset of the wrong sign would
// add to the invoice it was meant to pay and put twice its amount on account;
// one beyond the item would leave a credit as old as the item. A refused
// answer is told on the message row and the question asked again; nothing of
// it is kept.
#include <cmath>
#include <optional>
#include <string>

#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "programs/cashjournal/cashjournal.h"

namespace keda::cashjournal {

double numberOf(const std::string& answer) {
  const std::string s = trimBoth(answer);
  return s.empty() ? 0 : std::stod(s);
}

std::string typedAmount(const Entry& e, double value) {
  return trimBoth(formatNumber(e.sign * value, 12, 2));
}

Offset judgeOffset(double outstanding, double allocation) {
  if (std::fabs(allocation) <= kCent) return Offset::Accepted;
  if (std::fabs(outstanding) > kCent && outstanding * allocation > 0) return Offset::WrongSign;
  if (std::fabs(allocation) > std::fabs(outstanding) + kCent) return Offset::TooMuch;
  return Offset::Accepted;
}

std::optional<double> askOffset(Entry& e, const OffsetQuestion& q) {
  for (;;) {
    const std::string answer = inputField(e.lib, q.prompt, q.proposal);
    if (answer == "RESTART") return std::nullopt;
    const double a = e.sign * numberOf(answer);
    const Offset verdict = judgeOffset(q.outstanding, a);
    if (verdict == Offset::Accepted) return a;
    // What the entry itself brings may go on account beyond what stands there:
    // a journal's amount either way, a receipt's or payment's its own way.
    if (q.onAccount && (e.journal() || a * e.sign > 0)) return a;
    tell(e, verdict == Offset::WrongSign ? q.wrongSign : q.tooMuch);
  }
}

}  // namespace keda::cashjournal
