#include "material_records.h"

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace {

bool is_one_of(const std::string& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (code == c) return true;
  return false;
}

// A number of the section calculator's answer or of the material record, read whole; a section
// the record does not have (no second piece) gets no answer, and its numbers are 0, as is a
// property the answer or record gives as not set ("x").
std::string number(const std::string& answer, int field, int decimals) {
  if (trimmed(answer).empty()) return format_real(0, 2, decimals);
  const kept_record r = kept_record_of(answer, "section properties", "the section calculator's answer");
  const std::string text = r.field(field, "property " + std::to_string(field));
  if (text == "x" || text == "X" || text == "-") return format_real(0, 2, decimals);
  return format_real(r.number(field, "property " + std::to_string(field)), 2, decimals);
}

// The material record as a kept record, named by its key.
kept_record material_of(const std::string& record) {
  kept_record r = kept_record_of(record, "material", "the material record");
  r.app = r.field(0, "key");
  return r;
}

std::string quoted(const std::string& a, const std::string& b) { return "\"" + a + " " + b + "\""; }

}  // namespace

bool material_shape_test(const std::string& material) {
  const kept_record r = material_of(material);
  // The oldest records end before the layout tag.
  if (r.trailing_field(16) == "2007") {
    // The shipped records hold the section's name in field 2 ("C7510"): only a record that gives a
    // number there has a second dimension to compare.
    double second = 0;
    if (!number_refusal(r.field(2, "section name"), second).empty()) return false;
    return second > material_number(material, 1, "depth");
  }
  return is_one_of(r.field(4, "shape"), {"LE", "LF", "OE", "OF"});
}

void build_section_spec(std::string& record, const std::string& first, const std::string& second) {
  const kept_record r = material_of(record);
  const kept_record m = r.group(13, "section dimensions");
  const std::string shape = r.field(4, "shape");
  auto pair = [&](int field, int decimals) {
    return quoted(number(first, field, decimals), number(second, field, decimals));
  };
  const std::string elements[] = {
      r.field(0, "key"),
      r.field(1, "depth"),
      m.field(is_one_of(shape, {"LF", "OE", "OF", "LE"}) ? 0 : 1, "thickness"),
      r.field(3, "code"),
      r.field(5, "material"),
      "\"" + r.field(2, "section name") + "\"",
      is_one_of(shape, {"LC", "ZD"}) ? quoted("1", "2") : quoted("2", "2"),
      pair(1, 1),
      pair(1, 1),
      "0",
      "0",
      pair(6, 0),
      quoted(number(record, 6, 1), number(record, 11, 1)),
      m.field(5, "yield strength"),
      m.field(6, "tensile strength"),
      "1",
      pair(4, 1),
      "5.34",
      r.field(1, "depth"),
      quoted(m.field(4, "inside radius"), m.field(4, "inside radius")),
      pair(13, 0),
      pair(12, 1),
      pair(8, 1),
      pair(14, 0),
      "\"" + r.field(8, "second material") + "\"",
      r.field(11, "second mass"),
      pair(9, 1),
      second.size() > 5 ? "2" : "1",
  };
  std::string spec;
  for (const std::string& e : elements) spec += e + " ";
  record = spec + "XXX 12 XXX";
}

std::string in_plane_shape(const std::string& shape) {
  static const struct {
    const char *turned, *upright;
  } kTurned[] = {{"LE", "LC"}, {"OE", "OC"}, {"LF", "LB"}, {"OF", "OB"}};
  for (const auto& t : kTurned)
    if (shape == t.turned) return t.upright;
  return shape;
}

int in_plane_inertia_word(const std::string& shape) { return is_one_of(shape, {"LH", "OH"}) ? 6 : 5; }

double material_number(const std::string& material, int field, const std::string& name, number_range range) {
  if (record_field_count(material) == 0) return 0;  // a member without a material record
  const kept_record r = material_of(material);
  const std::string where = "the material record " + r.app;
  if (field >= r.field_count())
    throw record_error(where + " is cut short: its field " + std::to_string(field) + " (" + name + ") is missing");
  return number_or_refuse(r.field(field, name), where, "field " + std::to_string(field) + " (" + name + ")", range);
}
