// The Lotus 1-2-3 worksheet (".WKS"): a file of records, each an opcode and a
// length (two little-endian bytes each) followed by its data. The header sets
// the worksheet up as 1-2-3 expects to find it; each row of the dump becomes
// cells from column 2 of rows 2, 3, ...; the file ends with the end record.
// Nothing follows it: the readers of today take any bytes after the end record
// for more records, and report padding as a corrupted file. The RANGE record
// near the start is completed last, when the extent of the cells is known.
#pragma once

#include <string>

#include "programs/dump/kedadump.h"

namespace keda::dump {

class DumpFile;

class Worksheet {
 public:
  explicit Worksheet(DumpFile& file) : file_(file) {}
  void header();
  void row(const Row& row);
  void finish();

  // Opcodes of the records written.
  enum Opcode : int {
    kBof = 0x00,
    kEof = 0x01,
    kCalcMode = 0x02,
    kCalcOrder = 0x03,
    kSplit = 0x04,
    kSync = 0x05,
    kRange = 0x06,
    kWindow1 = 0x07,
    kInteger = 0x0D,
    kNumber = 0x0E,
    kLabel = 0x0F,
    kTable = 0x18,
    kOrange = 0x19,
    kPrange = 0x1A,
    kSrange = 0x1B,
    kFrange = 0x1C,
    kKrange1 = 0x1D,
    kHrange = 0x20,
    kKrange2 = 0x23,
    kProtect = 0x24,
    kMargins = 0x28,
    kLabelPrefix = 0x29,
    kTitles = 0x2A,
    kGraph = 0x2D,
    kCalcCount = 0x2F,
    kUnformatted = 0x30,
  };

  // Cell format bytes.
  static constexpr int kLabelFormat = 245;
  static constexpr int kValueFormat = 255;
  static constexpr int kDateFormat = 243;

 private:
  void record(int opcode, const std::string& data);
  void label(const std::string& text);
  void integer(int value);
  void number(double value, int format = kValueFormat);
  void value(const Value& v);
  std::string cellAddress() const;

  DumpFile& file_;
  long rangeOffset_ = 0;  // where the RANGE record's data begins
  int column_ = 2, row_ = 2;
  int largestColumn_ = 0;
};

}  // namespace keda::dump
