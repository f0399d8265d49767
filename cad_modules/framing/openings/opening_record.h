// The "panel opening" record: the blank-separated text record that every opening trace carries
// under the application "panel opening", read by everything that frames, designs or reports an
// opening. Lengths are millimetres.
//   0 kind: the window library name, or "Passage Settings", "Robe Settings", "Nibbed Robe", "User"
//   1 label (quoted)          2 head height       3 overall height (sill = head - overall)
//   4 clearance at each side  5 brick-fit flag ("1" once fitted to brick gauge)
//   6 handle of the opening text   7 reference view id ("X" until one is assigned)
//   8..13 reserved "X"        14 "EOL" (13 when the handle is empty)
// The opening trace is a TRACE on layer "Opening_Window" whose corners 1-2 are the opening's end
// at its start and corners 3-4 its end at its finish; the text is a TEXT on "opening_text".
#pragma once

#include <string>

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "framing/settings/record_fields.h"

namespace opening_record {

constexpr const char* kApp = "panel opening";
constexpr const char* kTextApp = "panel text";
constexpr const char* kTraceLayer = "Opening_Window";
constexpr const char* kTextLayer = "opening_text";
constexpr int kColour = 70;

enum field : int {
  kKind = 0,
  kLabel = 1,
  kHead = 2,
  kHeight = 3,
  kClearance = 4,
  kBrickFit = 5,
  kTextHandle = 6,
  kViewId = 7,
  kEnd = 14,
};

// The numbers of a record as its readers use them (a missing field reads as 0).
struct values {
  std::string kind, label;
  double head = 0, height = 0, clearance = 0;
  bool brick_fitted = false;
  double sill() const { return head - height; }
};

// A number of the record read whole (0 where the record ends before it): "21OO" is refused
// naming the record and the field, never read as its leading digits.
inline double number_of(const std::string& record, int n, const char* what) {
  if (n >= record_field_count(record)) return 0;
  return number_or_refuse(kept_trailing_field(record, n), "the \"panel opening\" record", what);
}

inline values read(const std::string& record) {
  values v;
  v.kind = kept_field(record, kKind, "kind");
  v.label = kept_field(record, kLabel, "label");
  v.head = number_of(record, kHead, "the head height");
  v.height = number_of(record, kHeight, "the height");
  v.clearance = number_of(record, kClearance, "the clearance");
  v.brick_fitted = kept_field(record, kBrickFit, "brick fit") == "1";
  return v;
}

}  // namespace opening_record
