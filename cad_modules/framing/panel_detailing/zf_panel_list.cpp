#include "framing/panel_detailing/zf_panel_list.h"
#include "detail_helpers.h"

#include <algorithm>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"

// A list line is a record of blank-separated fields:
//   material line: "XX", "name", length in millimetres, mass per metre (kg/m), count
//   part line:     "XX", "name", total quantity, "X", "X"
// The name is field 7 of the member's "detail material" record or field 3 of its "detail part"
// record; the count of a material line is the number of members of that name and length.

namespace {

constexpr double kMarginMillimetres = 25;
constexpr int kColour = 61;
constexpr double kPoundsPerKilogram = 0.4535924;

// The sheet's text height is stored as a real; a text holding it is read too, whole. A view without
// one is no sheet's; one given twice or holding no number is refused naming the view.
bool view_text_height(const sds_name view, double& height) {
  bool present = false;
  const double h = read_kept_number(view, "detail text", describe_entity(view, "the sheet's view"),
                                    record_need::optional, kNotNegative, &present);
  if (present) height = h;
  return present;
}

// A number of a list line as the list wrote it ("X" for a material without a mass is none).
double line_number(const std::string& line, int n) { return listed_number(line, n, "the cutting list line"); }

// A field of a line the list made itself.
std::string line_field(const std::string& line, int n, const char* name) {
  return built_record(line, "cutting list line").field(n, name);
}

bool is_part_line(const std::string& line) { return line_field(line, 3, "mass") == "X"; }

}  // namespace

zf_panel_list::~zf_panel_list() { free_selection(); }

void zf_panel_list::free_selection() {
  if (held_) sds_ssfree(selection);
  held_ = false;
  selection[0] = selection[1] = 0;
}

int zf_panel_list::build_lists() {
  std::vector<std::string> lines;
  std::vector<double> counts;
  collect_materials(lines, counts);
  collect_parts(lines);
  // Every number the list weighs is read before anything is drawn: a damaged one leaves no half
  // list behind.
  for (const std::string& line : lines)
    for (int n : {2, 3, 4}) line_number(line, n);
  erase_old_list();
  draw_list(lines, measure_columns(lines));
  return RTNORM;
}

int zf_panel_list::build_parts_list() {
  get_drawing_units(units_factor, lunits, luprec);
  if (find_centre_view() == RTNORM && select_view_members() == RTNORM) build_lists();
  free_selection();
  return RTNORM;
}

int zf_panel_list::update_all_lists() {
  get_drawing_units(units_factor, lunits, luprec);
  sds_prompt("\nUpdating All Lists...Please Wait...\n");
  // A sheet whose members were all erased keeps no list, and the sheets after it still get
  // theirs: only a missing view number ends the walk.
  for (int n = 1; load_view(n) == RTNORM; ++n) {
    if (select_view_members() == RTNORM) {
      sds_prompt(("\nUpdating View " + format_integer(n, 2, 0) + "...\n").c_str());
      build_lists();
    }
    free_selection();
  }
  sds_prompt("\nUpdating Lists Now Complete...\n");
  free_selection();
  return RTNORM;
}

int zf_panel_list::load_view(int number) {
  sds_point ll, ur;
  sds_name view;
  if (get_view_record_extents(number, ll, ur, view) != RTNORM) return RTCAN;
  double height = 0;
  if (!view_text_height(view, height)) return RTCAN;
  const double margin = kMarginMillimetres * units_factor;
  window_lower_left[0] = ll[0] + margin;
  window_lower_left[1] = ll[1] + margin;
  window_upper_right[0] = ur[0] - margin;
  window_upper_right[1] = ur[1] - margin;
  window_lower_left[2] = window_upper_right[2] = 0;
  text_height = height;
  return RTNORM;
}

int zf_panel_list::find_centre_view() {
  sds_point centre = {0, 0, 0};
  get_sysvar_point("VIEWCTR", centre);
  for (int n = 1;; ++n) {
    sds_point ll, ur;
    sds_name view;
    if (get_view_record_extents(n, ll, ur, view) != RTNORM) return RTCAN;
    double height = 0;
    if (ll[0] < centre[0] && centre[0] < ur[0] && ll[1] < centre[1] && centre[1] < ur[1] &&
        view_text_height(view, height))
      return load_view(n);
  }
}

void zf_panel_list::erase_old_list() const {
  resbuf_owner filter(sds_buildlist(RTDXF0, "text,lwpolyline", -3, 1001, kApp, 0), sds_relrb);
  sds_name old = {0, 0};
  if (sds_ssget("C", window_lower_left, window_upper_right, filter.get(), old) == RTNORM) {
    erase_selection(old);
    sds_ssfree(old);
  }
}

int zf_panel_list::select_view_members() {
  free_selection();
  resbuf_owner filter(sds_buildlist(RTDXF0, "trace,lwpolyline,circle", -3, 1001, "detail material,detail part", 0),
                      sds_relrb);
  const int status = sds_ssget("C", window_lower_left, window_upper_right, filter.get(), selection);
  held_ = status == RTNORM;
  if (!held_) selection[0] = selection[1] = 0;
  // A view without members keeps no old list; one with members loses it only when the new one is
  // drawn.
  if (!held_) erase_old_list();
  return status;
}

void zf_panel_list::collect_materials(std::vector<std::string>& lines, std::vector<double>& counts) const {
  long n = 0;
  if (sds_sslength(selection, &n) != RTNORM) n = 0;
  std::vector<std::string> keys;
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    const kept_record kept =
        read_kept_record(ent, "detail material", describe_entity(ent, "the sheet's member"), record_need::optional);
    if (!kept.present) continue;
    // A member's record lists its material name and mass as the library line gave them: a short
    // record (a member the sheet's edits drew, "HEAD 0 EOL") lists under neither.
    const std::string& record = kept.text;
    const std::string key = "XX " + quoted(kept.trailing_field(7)) + " " +
                            format_real(get_member_length(ent) / units_factor, 2, 0) + " " + member_mass_text(record) +
                            " ";
    const int at = find_string_in_array(keys, key);
    if (at == 9999) {
      keys.push_back(key);
      counts.push_back(1);
    } else {
      counts[static_cast<std::size_t>(at)] += 1;
    }
  }
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] += format_real(counts[i], 2, 0);
  sort_string_array(keys);
  lines.insert(lines.end(), keys.begin(), keys.end());
}

void zf_panel_list::collect_parts(std::vector<std::string>& lines) const {
  long n = 0;
  if (sds_sslength(selection, &n) != RTNORM) n = 0;
  std::vector<std::string> keys;
  std::vector<double> quantities;
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    const kept_record kept =
        read_kept_record(ent, "detail part", describe_entity(ent, "the sheet's part"), record_need::optional);
    if (!kept.present) continue;
    const std::string key = "XX " + quoted(kept.field(3, "part name")) + " ";
    const double quantity = truncate_to_int(kept.number(5, "quantity"));
    const int at = find_string_in_array(keys, key);
    if (at == 9999) {
      keys.push_back(key);
      quantities.push_back(quantity);
    } else {
      quantities[static_cast<std::size_t>(at)] += quantity;
    }
  }
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] += format_real(quantities[i], 2, 0) + " X X";
  sort_string_array(keys);
  lines.insert(lines.end(), keys.begin(), keys.end());
}

std::string zf_panel_list::length_column_text(const std::string& line) const {
  const std::string value = line_field(line, 2, "length");
  // A quantity is a count, not a length: in an inch drawing it must not be converted.
  if (is_part_line(line)) return value;
  return format_length_text(value, lunits, luprec);
}

std::vector<double> zf_panel_list::measure_columns(const std::vector<std::string>& lines) const {
  const double character = 0.9 * text_height;
  std::size_t name = 0, length = 0, count = 0;
  for (const std::string& line : lines) {
    name = std::max(name, line_field(line, 1, "name").size());
    length = std::max(length, length_column_text(line).size());
    count = std::max(count, line_field(line, 4, "count").size());
  }
  const double name_width = static_cast<double>(name) * character;
  const double length_width = static_cast<double>(length) * character;
  const double count_width = static_cast<double>(count) * character;
  return {1.0, name_width, length_width, count_width, name_width + length_width + count_width + 6 * character};
}

void zf_panel_list::draw_list(const std::vector<std::string>& lines, const std::vector<double>& widths) const {
  const double t = text_height, total = widths.at(4);
  const double r = window_upper_right[0], y = window_upper_right[1];
  const double h = (static_cast<double>(lines.size()) + 0.25) * t * 1.5;
  const double box[7][2] = {{r, y}, {r - total, y}, {r - total, y - 2 * t - h}, {r, y - 2 * t - h},
                            {r, y}, {r, y - 2 * t}, {r - total, y - 2 * t}};
  sds_resbuf* head = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, kLayer, 62, kColour, 90, 7, 70, 0, 0);
  sds_resbuf* tail = head;
  while (tail->rbnext) tail = tail->rbnext;
  for (const auto& v : box) {
    const sds_point p = {v[0], v[1], 0};
    tail->rbnext = sds_buildlist(10, p, 0);
    tail = tail->rbnext;
  }
  resbuf_owner polyline(head, sds_relrb);
  if (sds_entmake(polyline.get()) == RTNORM) set_xdata_on_last_entity(kApp, "1");

  const sds_point heading = {r - total / 2, y - t, 0};
  put_text(heading, kHeading, 1, 2);
  const sds_point left = {r - total + t, y - 3 * t, 0};
  const sds_point right = {r - t, y - 3 * t, 0};
  const sds_point length = {r - t - (widths.at(2) + widths.at(3)), y - 3 * t, 0};
  draw_rows(lines, left, right, length);
}

void zf_panel_list::draw_rows(const std::vector<std::string>& lines, const sds_point left, const sds_point right,
                              const sds_point length) const {
  const double step = 1.5 * text_height;
  double weight = 0;
  double y = left[1];
  for (const std::string& line : lines) {
    const sds_point a = {left[0], y, 0}, b = {length[0], y, 0}, c = {right[0], y, 0};
    put_text(a, line_field(line, 1, "name"), 0, 2);
    put_text(b, length_column_text(line), 2, 2);
    put_text(c, line_field(line, 4, "count"), 2, 2);
    weight += line_number(line, 4) * line_number(line, 2) * line_number(line, 3) * 0.001;
    y -= step;
  }
  const sds_point at = {left[0], y, 0};
  if (units_factor == 1.0)
    put_text(at, "Panel Weight " + format_real(weight, 2, 0) + "kg", 0, 2);
  else
    put_text(at, "Panel Weight " + format_real(weight / kPoundsPerKilogram, 2, 0) + "lbs", 0, 2);
}

void zf_panel_list::put_text(const sds_point at, const std::string& text, int horizontal, int vertical) const {
  if (text == "X") return;
  resbuf_owner list(sds_buildlist(RTDXF0, "TEXT", 8, kLayer, 62, kColour, 10, at, 11, at, 40, text_height, 1,
                                  text.c_str(), 72, horizontal, 73, vertical, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) == RTNORM) set_xdata_on_last_entity(kApp, "1");
}
