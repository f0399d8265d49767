// The text dump of a member creation object: every list, record and value, one item a line, with
// numbers to three decimals at most, so that two runs can be compared as text.
#include <sstream>

#include "common/text/text_functions.h"
#include "framing/panel_detailing/zf_panel_create.h"

namespace {

std::string num(double v) {
  std::string t = format_real(v, 2, 3);
  if (t.find('.') != std::string::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
  }
  return t == "-0" ? "0" : t;
}

std::string point(const sds_point p) { return "(" + num(p[0]) + ", " + num(p[1]) + ")"; }

std::string outline(const four_point_outline& o) {
  std::string s;
  for (int k = 0; k < 4; ++k) s += (k ? " " : "") + point(o.p[k]);
  return s;
}

void segments(std::ostream& out, const char* title, const member_segment_list& list) {
  out << title << " " << list.count() << "\n";
  for (std::size_t i = 0; i < list.count(); ++i) {
    sds_point a, b;
    std::string ta, tb;
    list.get_member_texts(i, a, b, ta, tb);
    out << "  " << point(a) << " " << point(b) << " | " << ta << " | " << tb << "\n";
  }
}

void segments(std::ostream& out, const char* title, const segment_list& list) {
  out << title << " " << list.count() << "\n";
  for (std::size_t i = 0; i < list.count(); ++i) {
    sds_point a, b;
    list.get_segment(i, a, b);
    out << "  " << point(a) << " " << point(b) << "\n";
  }
}

void pairs(std::ostream& out, const char* title, const labelled_pair_list& list) {
  out << title << " " << list.count() << "\n";
  for (std::size_t i = 0; i < list.count(); ++i)
    out << "  " << num(list.first.at(i)) << " " << num(list.second.at(i)) << " | " << list.labels.at(i) << "\n";
}

void reals(std::ostream& out, const char* title, const std::vector<double>& list) {
  out << title << " " << list.size() << "\n";
  if (list.empty()) return;
  out << " ";
  for (double v : list) out << " " << num(v);
  out << "\n";
}

void texts(std::ostream& out, const char* title, const std::vector<std::string>& list) {
  out << title << " " << list.size() << "\n";
  for (const std::string& t : list) out << "  " << t << "\n";
}

}  // namespace

std::string zf_panel_create::dump() const {
  std::ostringstream out;
  out << "request: " << request << "\n"
      << "result: " << result_index << "\n"
      << "not built: " << not_built << "\n"
      << "units: " << units_mode << " " << precision << " " << num(u) << "\n"
      << "quantity: " << panel_quantity << "\n"
      << "code: " << code_record << "\n"
      << "trace: " << trace_record << "\n"
      << "load: " << load_record << "\n"
      << "material: " << material_record << "\n"
      << "build: " << build_record << "\n"
      << "joins: [" << left_join << "] [" << right_join << "]\n"
      << "offsets: " << num(b0) << " " << num(b1) << "\n"
      << "heights: " << num(h1) << " " << num(h2) << "\n"
      << "length: " << num(length) << "\n"
      << "frame outline: " << outline(frame_outline) << "\n"
      << "local outline: " << outline(local_outline) << "\n";
  pairs(out, "openings", openings);
  segments(out, "members", members);
  out << "parts " << parts.count() << "\n";
  for (std::size_t i = 0; i < parts.count(); ++i) {
    sds_point p;
    std::string t;
    parts.get_point_text(i, p, t);
    out << "  " << point(p) << " | " << t << "\n";
  }
  segments(out, "dimension texts", dimension_texts);
  segments(out, "failures", failures);
  texts(out, "notes", notes);
  pairs(out, "stud positions", stud_positions);
  segments(out, "noggin lines", noggin_lines);
  out << "studs " << studs.count() << "\n";
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double a, b;
    studs.edges_at(i, a, b);
    out << "  " << num(a) << " " << num(b) << " | " << studs.code_at(i) << "\n";
  }
  reals(out, "x positions", x_positions);
  out << "part record: " << part_record << "\n";
  segments(out, "top outline", top_outline);
  reals(out, "spans", spans);
  out << "system: " << cached_system << "\n";
  texts(out, "held lines", system_lines);
  texts(out, "component lines", component_lines);
  texts(out, "materials", materials);
  out << "noggin setting: " << noggin_setting << "\n"
      << "build setting: " << build_setting << "\n"
      << "component: " << component_cache << "\n";
  return out.str();
}
