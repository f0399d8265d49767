// How high the frame's top is above a position, where the nearest stud is, and whether a position
// falls into an opening or outside the panel: the questions every member step of a detailed wall
// panel asks. Positions are millimetres in the panel's own plane (x along the base from the
// lower-left corner, y up from the base); answers follow the host, 5100 found and -5002 not.
#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/text/number_text.h"
#include "common/text/text_helpers.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"

namespace {

constexpr int kFound = 5100;
constexpr int kNoCrossing = -5002;

}  // namespace

double zf_panel_create::top_edge_angle() const { return sds_angle(local_outline.p[2], local_outline.p[3]); }

double zf_panel_create::reference_height() const { return 1.25 * std::max(h1, h2); }

namespace {

// A wall system line (or a group of one) under the one rule; its refusals are worded by the callers.
kept_record system_line(const std::string& record) {
  kept_record line;
  line.text = record;
  line.present = true;
  return line;
}

// Field n of a wall system line as it stands ("" past its end, which the callers refuse as missing).
std::string system_field(const std::string& record, int n) {
  const kept_record line = system_line(record);
  return n < line.field_count() ? line.field(n, "") : std::string();
}

// The refusal's end when field n of a wall system line is no number ("" when it is one).
std::string system_field_refusal(const std::string& record, int n, double& value) {
  if (n >= record_field_count(record)) return " is missing";
  return number_refusal(system_field(record, n), value);
}

// A field of the BUILD_SETTINGS or NOGGIN_SETTING line: "X" and a field past the line's end or its
// "EOL" are not set.
double setting_number(const std::string& line, int n, const char* name, const std::string& file) {
  const kept_record setting = system_line(line);
  const int count = setting.field_count();
  for (int k = 0; k < count && k <= n; ++k)
    if (setting.field(k, name) == "EOL") return 0;
  if (n >= count) return 0;
  const std::string text = setting.field(n, name);
  if (text == "X" || text == "x") return 0;
  double value = 0;
  const std::string why = number_refusal(text, value);
  if (!why.empty())
    throw record_error(file + ": the " + setting.field(0, "record name") + " record has a field " + std::to_string(n) +
                       " (" + name + ", \"" + text + "\") that" + why);
  return value;
}

// Field n of the BUILD_SETTINGS or NOGGIN_SETTING line as it stands; empty past the line's end, as
// a setting an older system file lacks is not set.
std::string setting_text(const std::string& line, int n) {
  if (trimmed(line).empty()) return {};
  return system_line(line).trailing_field(n);
}

}  // namespace

std::string zf_panel_create::system_file_name() const {
  std::string path, error;
  return wall_system_path(cached_system, path, error) ? path : "the wall system \"" + cached_system + "\"";
}

double zf_panel_create::material_field(std::size_t slot, int field) const {
  return material_list_entry(slot, field, -1);
}

double zf_panel_create::material_list_entry(std::size_t slot, int field, int entry) const {
  if (slot >= materials.size() || materials[slot] == "NA" || materials[slot].empty()) return 0.0;
  return material_number(materials[slot], field, entry);
}

double zf_panel_create::material_number(const std::string& material, int field, int entry) const {
  const std::string group = system_field(material, field);
  double value = 0;
  const std::string why =
      entry < 0 ? system_field_refusal(material, field, value) : system_field_refusal(group, entry, value);
  if (why.empty()) return value;
  const std::string text = system_field(entry < 0 ? material : group, entry < 0 ? field : entry);
  throw record_error(system_file_name() + ": the " + system_field(material, 0) + " material \"" +
                     system_field(material, 7) + "\" has a field " + std::to_string(field) +
                     (entry < 0 ? "" : " whose value " + std::to_string(entry)) + " (\"" + text + "\") that" + why);
}

double zf_panel_create::system_line_number(const std::string& line, int n, const char* name) const {
  double value = 0;
  const std::string why = system_field_refusal(line, n, value);
  if (why.empty()) return value;
  throw record_error(system_file_name() + ": the " + system_field(line, 0) + " record \"" + system_field(line, 1) +
                     "\" has a field " + std::to_string(n) + " (" + name + ", \"" + system_field(line, n) + "\") that" +
                     why);
}

std::string zf_panel_create::build_list(int n) const {
  if (build_record.empty()) return {};  // beams and ceilings have no build record
  const kept_record build = kept(build_record, "panel build");
  for (int k = 0; k <= n && k < build.field_count(); ++k)
    if (build.field(k, "list") == "EOL") return {};
  // An empty list is kept as a blank.
  const std::string list = build.field(n, "list");
  return list == "X" || trimmed(list).empty() ? std::string() : list;
}

double zf_panel_create::build_number(int n, const char* name) const {
  return setting_number(build_setting, n, name, system_file_name());
}

double zf_panel_create::noggin_number(int n, const char* name) const {
  return setting_number(noggin_setting, n, name, system_file_name());
}

int zf_panel_create::load_kind_position() const {
  if (load_record.empty()) return -1;  // beams and ceilings carry no load record
  const std::string kind = kept(load_record, "panel load").field(panel_records::load::kSupportType, "support type");
  if (kind == "L") return 0;
  if (kind == "S") return 1;
  if (kind == "N") return 2;
  return -1;
}

bool zf_panel_create::trace_flag_asks(char last) const {
  if (trace_record.empty()) return false;  // beams carry no trace record
  const std::string flag =
      kept(trace_record, "panel trace").field(panel_records::trace::kBuildOptions, "build options");
  const int at = load_kind_position();
  if (flag.empty() || flag.back() != last || at < 0) return false;
  return static_cast<std::size_t>(at) < flag.size() && flag[static_cast<std::size_t>(at)] == '1';
}

std::string zf_panel_create::stud_code_at(std::size_t i) const {
  // The stud step keeps the whole stud record (its field 10 is the code); steps that know only the
  // code keep the code itself.
  const std::string text = studs.code_at(i);
  const std::string field = text.empty() ? text : kept(text, "panel stud").trailing_field(10);
  return field.empty() ? text : field;
}

int zf_panel_create::top_line_height_at(double& height, double x, double depth) const {
  sds_point from, to, a, b, hit;
  set_xy(from, x, reference_height());
  set_xy(to, x, 0);
  for (std::size_t i = 0; i < top_outline.count(); ++i) {
    top_outline.get_segment(i, a, b);
    if (sds_inters(from, to, a, b, 1, hit) != RTNORM) continue;
    height = hit[1] - depth / std::abs(std::cos(sds_angle(a, b)));
    return kFound;
  }
  return kNoCrossing;
}

int zf_panel_create::is_under_top_line(double x, double y) const {
  sds_point from, to, a, b, hit;
  set_xy(from, x, y);
  set_xy(to, x, reference_height());
  for (std::size_t i = 0; i < top_outline.count(); ++i) {
    top_outline.get_segment(i, a, b);
    if (sds_inters(from, to, a, b, 1, hit) == RTNORM) return kFound;
  }
  return kNoCrossing;
}

int zf_panel_create::extended_top_height_at(double& height, double a, double b, double c) const {
  const double m = (a + b) / 2;
  sds_point from, to, s, e, hit, up, down;
  set_xy(from, m, 0);
  set_xy(to, m, reference_height());
  set_xy(down, c, 0);
  set_xy(up, c, reference_height());
  for (std::size_t i = 0; i < top_outline.count(); ++i) {
    top_outline.get_segment(i, s, e);
    if (sds_inters(from, to, s, e, 1, hit) != RTNORM) continue;
    if (sds_inters(s, e, down, up, 0, hit) != RTNORM) return kNoCrossing;
    height = hit[1];
    return kFound;
  }
  return kNoCrossing;
}

int zf_panel_create::member_top_under_plate(const std::string&, double& height, double x1, double x2) const {
  const double m = (x1 + x2) / 2;
  sds_point from, to, a, b, hit;
  set_xy(from, m, 0);
  set_xy(to, m, reference_height());
  for (std::size_t i = 0; i < top_outline.count(); ++i) {
    top_outline.get_segment(i, a, b);
    if (sds_inters(from, to, a, b, 1, hit) != RTNORM) continue;
    const double angle = sds_angle(a, b);
    // The member's higher corner stays under the sloping underside of the top plate.
    height =
        hit[1] - (std::abs(material_field(kTopPlate, 3) / std::cos(angle)) + std::abs(std::tan(angle) * (x1 - x2) / 2));
    return kFound;
  }
  return kNoCrossing;
}

int zf_panel_create::find_stud_left_of(double& out_x, std::string& face, double x) const {
  out_x = 0;
  double best = length;
  bool found = false;
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double b = 0, c = 0;
    studs.edges_at(i, b, c);
    const double d = x - std::max(b, c);
    if (d < 0 || d >= best) continue;
    best = d;
    out_x = std::max(b, c);
    face = b < c && !is_end_or_boxed_code(stud_code_at(i)) ? "F" : "W";
    found = true;
  }
  return found ? kFound : kNoCrossing;
}

int zf_panel_create::find_stud_right_of(double& out_x, std::string& face, double x) const {
  // The best distance starts at the panel length, as on the left: starting it at x would miss a
  // stud farther right of x than x itself (x 100, stud at 600).
  out_x = x;
  double best = length;
  bool found = false;
  for (std::size_t i = 0; i < studs.count(); ++i) {
    double b = 0, c = 0;
    studs.edges_at(i, b, c);
    const double d = std::min(b, c) - x;
    if (d < 0 || d >= best) continue;
    best = d;
    out_x = std::min(b, c);
    face = b > c && !is_end_or_boxed_code(stud_code_at(i)) ? "F" : "W";
    found = true;
  }
  return found ? kFound : kNoCrossing;
}

void zf_panel_create::clamp_span_to_panel(double& first, double& second) const {
  const double lo = std::min(first, second), hi = std::max(first, second);
  first = std::max(lo, 0.0);
  second = std::min(hi, length);
}

int zf_panel_create::is_clear_of_gaps(double x) const {
  const std::size_t n = spans.size();
  if (n <= 3) return kFound;
  for (std::size_t i = 1; i + 2 < n; i += 2)
    if (spans[i] < x && x < spans[i + 1]) return kNoCrossing;
  return kFound;
}

int zf_panel_create::span_inside_outline(double x1, double x2, double y) const {
  four_point_outline o = local_outline;
  sds_point p;
  set_xy(p, x1, y);
  if (is_point_inside_quad(o.p[0], o.p[1], o.p[3], o.p[2], p) != 1) return kNoCrossing;
  set_xy(p, x2, y);
  if (is_point_inside_quad(o.p[0], o.p[1], o.p[3], o.p[2], p) != 1) return kNoCrossing;
  return kFound;
}

int zf_panel_create::is_middle_inside_outline(double a, double b, double y) const {
  four_point_outline o = local_outline;
  sds_point p;
  set_xy(p, (a + b) / 2, y);
  return is_point_inside_quad(o.p[0], o.p[1], o.p[3], o.p[2], p);
}

int zf_panel_create::contains_point(const sds_point point) const {
  // The frame outline holds its corners in trace order (F0, F1 across the start, F2, F3 across the
  // end); the outline runs F0, F1, F3, F2.
  four_point_outline o = frame_outline;
  sds_point p;
  set_xy(p, point[0], point[1]);
  return is_point_inside_quad(o.p[0], o.p[1], o.p[3], o.p[2], p);
}

int zf_panel_create::is_outside_openings(double x) const {
  const double w = material_field(kStud, 2);
  for (std::size_t i = 0; i < openings.count(); ++i)
    if (openings.first[i] < x && x < openings.second.at(i) && x > w / 2 && x < length - w / 2) return kNoCrossing;
  return kFound;
}

double zf_panel_create::clamp_stud_position(double x) const {
  const double w = material_field(kStud, 2);
  if (x < 0.25 * w) x = 0;
  if (left_x_offset < 0 && x < 1.5 * w) x += left_x_offset;
  if (right_x_offset < 0 && x > length - 1.5 * w) x -= left_x_offset + right_x_offset;
  return std::clamp(x, 0.0, std::max(length, 0.0));
}

std::string zf_panel_create::material_text(std::size_t slot) const {
  return slot < materials.size() ? materials[slot] : std::string();
}

// A field past the BUILD_SETTINGS line's end is not set (as its numbers read).
std::string zf_panel_create::build_field(int n) const { return setting_text(build_setting, n); }

double zf_panel_create::frame_number(const std::string& record, const char* app, int n, const char* name,
                                     int group) const {
  const kept_record kept = kept_record_of(record, app, frame_name.empty() ? "the frame" : frame_name);
  if (group < 0) return kept.number(n, name);
  // A stud data group written before the stud design holds only its first options: none beyond.
  const kept_record options = kept.group(group, "stud data");
  return options.field_count() > n ? options.number(n, name) : 0;
}

std::string zf_panel_create::red_line_stamp(bool ceiling) const {
  if (code_record.empty()) return {};
  return kept(code_record, ceiling ? "panel ceiling" : "panel code").field(ceiling ? 12 : 14, "red line");
}

kept_record zf_panel_create::kept(const std::string& record, const char* app) const {
  return kept_record_of(record, app, frame_label());
}

// A field past the NOGGIN_SETTING line's end is not set (as its numbers read).
std::string zf_panel_create::noggin_field(int n) const { return setting_text(noggin_setting, n); }
