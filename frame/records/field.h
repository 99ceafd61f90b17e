// Named fields of fixed-length records. A field is a 1-based position and a
// length; the helpers read and write a field through its encoding, so that no
// program indexes a record with a bare number. Writing into a record shorter
// than the field's end first pads the record with blanks.
#pragma once

#include <string>
#include <string_view>

#include "frame/base/encodings.h"

namespace keda {

struct Field {
  int pos;  // 1-based, as in the layout tables
  int len;
  constexpr int end() const { return pos + len - 1; }  // last position
};

// The raw characters of the field (blank-padded when the record is short).
inline std::string textAt(std::string_view rec, Field f) {
  std::string out(static_cast<size_t>(f.len), ' ');
  for (int i = 0; i < f.len; ++i) {
    size_t p = static_cast<size_t>(f.pos - 1 + i);
    if (p < rec.size()) out[static_cast<size_t>(i)] = rec[p];
  }
  return out;
}

// Replaces the field with `value`, cut or blank-padded to its length.
inline void setText(std::string& rec, Field f, std::string_view value) {
  if (rec.size() < static_cast<size_t>(f.end())) rec.resize(static_cast<size_t>(f.end()), ' ');
  for (int i = 0; i < f.len; ++i)
    rec[static_cast<size_t>(f.pos - 1 + i)] =
        i < static_cast<int>(value.size()) ? value[static_cast<size_t>(i)] : ' ';
}

inline int smallAt(std::string_view rec, Field f) { return decodeSmall(textAt(rec, f)); }
inline void setSmall(std::string& rec, Field f, int v) { setText(rec, f, encodeSmall(v)); }
inline int int2At(std::string_view rec, Field f) { return decodeInt2(textAt(rec, f)); }
inline void setInt2(std::string& rec, Field f, int v) { setText(rec, f, encodeInt2(v)); }
inline double uint2At(std::string_view rec, Field f) { return decodeUInt2(textAt(rec, f)); }
inline void setUInt2(std::string& rec, Field f, double v) { setText(rec, f, encodeUInt2(v)); }
inline double amountAt(std::string_view rec, Field f) { return decodeAmount(textAt(rec, f)); }
inline void setAmount(std::string& rec, Field f, double v) { setText(rec, f, encodeAmount(v)); }
inline double hundredthsAt(std::string_view rec, Field f) {
  return decodeHundredths(textAt(rec, f));
}
inline void setHundredths(std::string& rec, Field f, double v) {
  setText(rec, f, encodeHundredths(v));
}

// Flag characters inside records.
inline constexpr char kFlagOff = 27;
inline constexpr char kFlagOn = 28;
inline bool flagAt(std::string_view rec, Field f) { return textAt(rec, f)[0] == kFlagOn; }
inline void setFlag(std::string& rec, Field f, bool on) {
  setText(rec, f, std::string(1, on ? kFlagOn : kFlagOff));
}

}  // namespace keda
