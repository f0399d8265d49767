#include "connection_capacity.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace connection_capacity {

namespace {

constexpr const char* kRegistry = "the registry's tools settings";

// A typed value read whole: an empty field is one not typed yet (0); a text that is no number
// ("4,8", "1OO", "nan") is no value, which the results show as "invalid", never its leading digits.
double number(const std::string& text) {
  const std::string t = trimmed(text);
  double value = 0;
  if (t.empty()) return 0;
  return read_number_text(t, value) == number_reading::number ? value : std::numeric_limits<double>::quiet_NaN();
}

// The fields' numbers as a record of the section calculator, each exact.
std::string calculator_record(std::initializer_list<const std::string*> fields, double last) {
  std::string record;
  char word[40];
  for (const std::string* f : fields) {
    std::snprintf(word, sizeof word, "%.17g ", number(*f));
    record += word;
  }
  std::snprintf(word, sizeof word, "%.17g", last);
  return record + word;
}

// The words of a result text; a word that is no number is kept as it stands.
struct result_words {
  std::string text;
  std::string shown(std::size_t i, int decimals) const {
    // A result the calculator cut short (it stopped at an invalid joint) shows nothing there.
    const int n = static_cast<int>(i);
    if (n >= record_field_count(text)) return {};
    const std::string w = kept_record_of(text, "result", "the section calculator's result").field(n, "result");
    double value = 0;
    return read_number_text(w, value) == number_reading::number ? format_real(value, 2, decimals) : w;
  }
};

result_words words_of(const VdText& result) { return {std::string(result.text ? result.text : "", result.length)}; }

struct bolt_result {
  int status;
  result_words words;  // edge tear_out bearing bolt_shear joint
};

bolt_result bolt_joint(const bolt_fields& f) {
  VdText out = VD_TEXT_INIT;
  bolt_result r;
  // The calculator's rules are those of its one design code, whatever the record names.
  r.status =
      VdBoltJoint(kAsNzs4600, calculator_record({&f.d, &f.e, &f.t1, &f.t2, &f.fy, &f.fu}, kBoltTensile).c_str(), &out);
  r.words = words_of(out);
  VdTextFree(&out);
  return r;
}

}  // namespace

bolt_fields bolt_from_record(const std::string& record) {
  bolt_fields f;
  const kept_record r = kept_record_of(record, "Last Bolt", kRegistry);
  f.code = r.field(0, "design code");
  f.d = r.field(1, "diameter");
  f.e = r.field(3, "edge distance");
  f.t1 = r.field(4, "thickness 1");
  f.fy = r.field(5, "yield stress");
  f.t2 = r.field(6, "thickness 2");
  f.fu = r.field(7, "tensile strength");
  f.capacity = r.field(8, "capacity");
  f.minimum_edge = r.field(9, "least edge distance");
  return f;
}

void bolt_minimum_edge(bolt_fields& f) {
  // The edge distance follows the diameter alone: the rest of a joint of 1 mm sheets of 1 MPa.
  bolt_fields d_only;
  d_only.d = f.d;
  d_only.e = d_only.t1 = d_only.t2 = d_only.fy = d_only.fu = "1";
  f.minimum_edge = bolt_joint(d_only).words.shown(0, 0);
}

void bolt_capacity(bolt_fields& f) {
  if (f.code != kAsNzs4600) return;
  if (number(f.t1) > 3.0) f.t1 = "3.0";
  if (number(f.t2) > 3.0) f.t2 = "3.0";
  const bolt_result r = bolt_joint(f);
  f.note = kBoltNote;
  if (r.status == VD_NO_MEMBER_CHECK) {
    // No such bolt: the joint is known only where the sheets carry nothing.
    f.bolt_shear.clear();
    f.capacity = r.words.shown(4, 0);
    if (f.capacity == "invalid") {
      f.capacity.clear();
      f.note = "No metric coarse bolt of " + f.d +
               " mm (M5 to M36): neither the bolt's shear nor the joint's capacity is worked out.";
    }
    return;
  }
  f.bolt_shear = r.words.shown(3, 0);
  f.capacity = r.words.shown(4, 0);
}

screw_fields screw_from_record(const std::string& record) {
  screw_fields f;
  std::string* fields[] = {&f.code,  &f.d,   &f.t1,       &f.t2,        &f.fu1, &f.minimum_edge, &f.spacing,
                           &f.shear, &f.fu2, &f.pull_out, &f.pull_over, &f.n,   &f.fy1,          &f.fy2};
  static const char* const kNames[] = {"design code",        "diameter",      "thickness 1", "thickness 2",
                                       "tensile strength 1", "least edge",    "spacing",     "shear",
                                       "tensile strength 2", "pull-out",      "pull-over",   "count",
                                       "yield stress 1",     "yield stress 2"};
  const kept_record r = kept_record_of(record, "Last screw", kRegistry);
  for (int i = 0; i < 12; ++i) *fields[i] = r.field(i, kNames[i]);
  // The yield stresses were added to the record later: an older one ends before them.
  for (int i = 12; i < 14; ++i) *fields[i] = r.trailing_field(i);
  return f;
}

std::string screw_record(const screw_fields& f) {
  std::string r = "\"" + f.code + "\" ";
  for (const std::string* s : {&f.d, &f.t1, &f.t2, &f.fu1, &f.minimum_edge, &f.spacing, &f.shear, &f.fu2, &f.pull_out,
                               &f.pull_over, &f.n, &f.fy1, &f.fy2})
    r += " " + *s;
  return r;
}

bool screw_capacity(screw_fields& f) {
  if (f.code != kAsNzs4600 && f.code != kBs5950) return false;
  VdText out = VD_TEXT_INIT;
  // No count yet (an empty field): the edge distance and spacing of one screw, and no screws
  // carry nothing.
  const bool none = number(f.n) == 0;
  std::string joint = calculator_record({&f.d, &f.t1, &f.t2, &f.fu1, &f.fu2}, none ? 1 : number(f.n));
  if (number(f.fy1) > 0 && number(f.fy2) > 0) joint += " " + calculator_record({&f.fy1}, number(f.fy2));
  VdScrewJoint(f.code.c_str(), joint.c_str(), &out);
  const result_words r = words_of(out);
  VdTextFree(&out);
  f.minimum_edge = r.shown(0, 2);
  f.spacing = r.shown(1, 2);
  f.shear = none ? "0" : r.shown(2, 0);
  f.pull_out = none ? "0" : r.shown(3, 0);
  f.pull_over = none ? "0" : r.shown(4, 0);
  return true;
}

}  // namespace connection_capacity
