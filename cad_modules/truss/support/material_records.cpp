#include "material_records.h"

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/text/text_functions.h"

namespace {

bool is_one_of(const std::string& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (code == c) return true;
  return false;
}

std::string number(const std::string& record, int field, int decimals) {
  return format_real(text_to_real(get_record_field(record, field)), 2, decimals);
}

std::string quoted(const std::string& a, const std::string& b) { return "\"" + a + " " + b + "\""; }

}  // namespace

bool material_shape_test(const std::string& material) {
  if (get_record_field(material, 16) == "2007") {
    // The shipped records hold the section's name in field 2 ("C7510"): only a record that gives a
    // number there has a second dimension to compare.
    double second = 0;
    if (!number_refusal(get_record_field(material, 2), second).empty()) return false;
    return second > material_number(material, 1, "depth");
  }
  return is_one_of(get_record_field(material, 4), {"LE", "LF", "OE", "OF"});
}

void build_section_spec(std::string& record, const std::string& first, const std::string& second) {
  const std::string m = get_record_field(record, 13);
  const std::string shape = get_record_field(record, 4);
  auto pair = [&](int field, int decimals) {
    return quoted(number(first, field, decimals), number(second, field, decimals));
  };
  const std::string elements[] = {
      get_record_field(record, 0),
      get_record_field(record, 1),
      get_record_field(m, is_one_of(shape, {"LF", "OE", "OF", "LE"}) ? 0 : 1),
      get_record_field(record, 3),
      get_record_field(record, 5),
      "\"" + get_record_field(record, 2) + "\"",
      is_one_of(shape, {"LC", "ZD"}) ? quoted("1", "2") : quoted("2", "2"),
      pair(1, 1),
      pair(1, 1),
      "0",
      "0",
      pair(6, 0),
      quoted(number(record, 6, 1), number(record, 11, 1)),
      get_record_field(m, 5),
      get_record_field(m, 6),
      "1",
      pair(4, 1),
      "5.34",
      get_record_field(record, 1),
      quoted(get_record_field(m, 4), get_record_field(m, 4)),
      pair(13, 0),
      pair(12, 1),
      pair(8, 1),
      pair(14, 0),
      "\"" + get_record_field(record, 8) + "\"",
      get_record_field(record, 11),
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
  const int fields = record_field_count(material);
  if (fields == 0) return 0;
  const std::string where = "the material record " + get_record_field(material, 0);
  if (field >= fields)
    throw record_error(where + " is cut short: its field " + std::to_string(field) + " (" + name + ") is missing");
  return number_or_refuse(get_record_field(material, field), where,
                          "field " + std::to_string(field) + " (" + name + ")", range);
}
