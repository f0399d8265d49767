// The machine quantity file and the tool lines of its member records.
#include "machine_quantity_file.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/model/truss_material.h"

namespace truss_output {

std::string format_positions(std::vector<double> values, bool first_always) {
  std::sort(values.begin(), values.end());
  std::string text;
  double previous = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if ((i == 0 && first_always) || values[i] - previous > 10) text += format_real(values[i], 2, 1) + " ";
    previous = values[i];
  }
  return text;
}

std::string short_section_code(const std::string& section, bool wide) {
  const std::string key = upper(section);
  if (key.size() != 5) return {};
  const std::string family = key.substr(0, 3), gauge = key.substr(3);
  const bool in_75 = family == "P75" || family == "C75" || family == "S75";
  const bool in_wide = family == "P90" || family == "C90" || family == "S90" || family == "C87" || family == "S87";
  const bool gauge_75 = gauge == "06" || gauge == "08" || gauge == "10" || gauge == "12";
  if (!(in_75 && gauge_75) && !(wide && in_wide && (gauge_75 || gauge == "15"))) return {};
  // C and S sections of one size share a code.
  return (key[0] == 'P' ? "P" : "S") + gauge + " ";
}

bool start_side_corners(const sds_name member, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return false;
  if (is_trace_anticlockwise(member) == 1)
    for (int k = 0; k < 3; ++k) std::swap(c1[k], c3[k]), std::swap(c2[k], c4[k]);
  return true;
}

namespace {

template <class F>
void for_each_circle(const owned_selection& circles, const circle_test& take, F&& visit) {
  for (long i = 0; i < circles.count(); ++i) {
    sds_name circle;
    sds_point z;
    double radius = 0;
    if (!circles.at(i, circle) || get_entity_point(circle, z, 10) != RTNORM) continue;
    get_entity_real(circle, radius, 40);
    if (take(circle, radius)) visit(z);
  }
}

}  // namespace

namespace {

bool corners(const sds_name member, bool as_drawn, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  return as_drawn ? get_entity_corners(member, c1, c2, c3, c4) == RTNORM : start_side_corners(member, c1, c2, c3, c4);
}

}  // namespace

std::vector<double> hole_distances(const sds_name member, const owned_selection& circles, const circle_test& take,
                                   bool as_drawn) {
  sds_point c1, c2, c3, c4;
  std::vector<double> out;
  if (!corners(member, as_drawn, c1, c2, c3, c4)) return out;
  for_each_circle(circles, take, [&](sds_point z) {
    sds_point foot;
    if (is_point_inside_quad(c1, c2, c4, c3, z) != 1) return;
    perpendicular_foot(z, c1, c2, foot);
    out.push_back(sds_distance(z, foot));
  });
  return out;
}

std::vector<double> screw_distances(const sds_name member, const owned_selection& circles, const circle_test& take,
                                    bool as_drawn) {
  sds_point c1, c2, c3, c4;
  std::vector<double> out;
  if (!corners(member, as_drawn, c1, c2, c3, c4)) return out;
  for_each_circle(circles, take, [&](sds_point z) {
    sds_point a, b, at;
    sds_polar(z, sds_angle(c1, c2), 1.0, a);
    sds_polar(z, sds_angle(c2, c1), 1.0, b);
    if (sds_inters(a, b, c1, c3, 1, at) == RTNORM) out.push_back(sds_distance(c1, at));
    if (sds_inters(a, b, c2, c4, 1, at) == RTNORM) out.push_back(sds_distance(c2, at));
  });
  return out;
}

bool whole_field(double value, int width, std::string& out) {
  return pad_with_zeros_checked(format_real(value, 2, 0), width, out);
}

bool fixed_width(const std::string& text, int width, std::string& out) {
  if (static_cast<int>(text.size()) > width) return false;
  out = pad_with_zeros(text, width);
  return true;
}

bool format_tool_lines(const std::string& list, int code, int& count, std::string& out) {
  std::string lines, code_field, position;
  fixed_width(format_integer(code, 2, 0), 4, code_field);
  int added = 0;
  for (int i = 0, fields = record_field_count(list); i < fields; ++i) {
    const std::string field = kept_record_of(list, "tool positions", "the member").field(i, "position");
    if (field.empty()) break;
    // A stroke pulled back before the start side is made at the start.
    const double at = number_or_refuse(field, "the member's tool positions", "position " + std::to_string(i + 1));
    if (!fixed_width(format_real(std::max(0.0, at), 2, 1), 7, position)) return false;
    lines += code_field + " " + position + "\n";
    ++added;
  }
  out += lines;
  count += added;
  return true;
}

}  // namespace truss_output

void machine_quantity_writer::add_record(const std::string& text) {
  const std::string key = upper(text);
  for (std::size_t i = 0; i < record_texts.size(); ++i)
    if (upper(record_texts[i]) == key) {
      record_quantities[i] += quantity;
      return;
    }
  record_texts.push_back(text);
  record_quantities.push_back(quantity);
}

void machine_quantity_writer::set_drawing_names() {
  padded_drawing_name = (truss_output::drawing_base_name() + std::string(15, ' ')).substr(0, 15);
}

bool machine_quantity_writer::build_member_record(const sds_name member, const std::vector<std::string>& lists,
                                                  const int (&codes)[5], bool wide, std::string& out) const {
  std::string tools, length, count;
  const std::string entity = describe_entity(member, "the truss member");
  const std::string mark = read_kept_record(member, "zt_cnc_mark", entity, record_need::optional).text;
  const std::string material = read_kept_record(member, "zt_mt", entity, record_need::optional).text;
  const std::string code = truss_output::short_section_code(
      truss_material::display_name(material, truss_material::name_rule::layout_2007), wide);
  if (code.empty()) return false;  // no short code to write
  int n = 0;
  for (std::size_t k = 0; k < lists.size() && k < 5; ++k)
    if (!truss_output::format_tool_lines(lists[k], codes[k], n, tools)) {
      report_left_out(mark, "a tool position");
      return false;
    }
  const std::string length_text = format_real(get_member_length(member), 2, 1);
  if (!truss_output::fixed_width(length_text, 7, length)) {
    report_left_out(mark, "the length " + length_text);
    return false;
  }
  if (!truss_output::fixed_width(format_integer(n, 2, 0), 5, count)) {
    report_left_out(mark, "the tool count " + std::to_string(n));
    return false;
  }
  out = length + " " + count + " " + code + " " + padded_drawing_name + label + " " + mark + " \n" + tools;
  return true;
}

void machine_quantity_writer::report_left_out(const std::string& mark, const std::string& what) const {
  truss_output::report_member_left_out(label, mark, what);
}

void truss_output::report_member_left_out(const std::string& label, const std::string& mark, const std::string& what) {
  sds_prompt(("\nTruss " + label + " member " + mark + ": " + what +
              " does not fit its field; the member is left out..." + "\n")
                 .c_str());
}

bool machine_quantity_writer::write_quantity_file(const std::string& path, const char* done) {
  std::vector<std::string> records;
  for (std::size_t i = 0; i < record_texts.size(); ++i) {
    std::string total;
    if (!truss_output::fixed_width(format_real(static_cast<double>(record_quantities[i]), 2, 0), 4, total)) {
      const std::string first = record_texts[i].substr(0, record_texts[i].find('\n'));
      sds_prompt(("\nThe total of " + std::to_string(record_quantities[i]) + " pieces of \"" + first +
                  "\" does not fit its field; the record is left out...\n")
                     .c_str());
      continue;
    }
    records.push_back(total + " " + record_texts[i]);
  }
  lines.clear();
  lines.push_back(count_field(static_cast<int>(records.size()), "member records"));
  // Each record carries its own line ends.
  for (const std::string& record : records) {
    std::size_t start = 0;
    for (std::size_t end = record.find('\n', start); end != std::string::npos; end = record.find('\n', start)) {
      lines.push_back(record.substr(start, end - start));
      start = end + 1;
    }
  }
  return finish(path, done);
}
