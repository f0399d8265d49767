#include "truss_details.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "truss/drawing/sheet_entities.h"
#include "truss/model/truss_file.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"

namespace {

void copy_point(const sds_point from, sds_point to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

// The border whose sheet holds the view centre (of several, the one whose lower-left corner is
// nearest it). A sheet is its border size wide and 0.707 of it high from its first vertex; a line
// run down from the view centre would also cross the sheets stacked below it.
bool find_view_border(sds_name border) {
  sds_point centre = {0, 0, 0};
  get_sysvar_point("viewctr", centre);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, "border size", 0);
  sds_name ss;
  const int found = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) return false;
  long count = 0;
  sds_sslength(ss, &count);
  double best = 1e300;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    sds_point at;
    if (sds_ssname(ss, i, ent) != RTNORM || get_entity_point(ent, at, 10) != RTNORM) continue;
    const double size = read_kept_number(ent, "border size", describe_entity(ent, "the truss sheet border"),
                                         record_need::required, {1e-6, 1e9});
    const bool holds =
        centre[0] >= at[0] && centre[0] <= at[0] + size && centre[1] >= at[1] && centre[1] <= at[1] + 0.707 * size;
    const double d = std::hypot(centre[0] - at[0], centre[1] - at[1]);
    if (holds && d < best) best = d, border[0] = ent[0], border[1] = ent[1];
  }
  sds_ssfree(ss);
  return best < 1e300;
}

}  // namespace

bool truss_details::read_border(const sds_name border) {
  const std::pair<const char*, std::string*> records[] = {{"takeoff data", &takeoff},   {"shape data", &shape},
                                                          {"geometry data", &geometry}, {"load data", &load},
                                                          {"batten data", &batten},     {"engineer data", &engineer}};
  // Read whole by the kept records' rule: a sheet without its records holds no truss, but one
  // given twice, held empty or (a size) that is no number of its range is refused naming the
  // border, never taken as its first copy or its leading digits.
  const std::string sheet = describe_entity(border, "the truss sheet border");
  sheet_name = sheet;
  for (const auto& [app, out] : records) {
    const kept_record r = read_kept_record(border, app, sheet, record_need::optional);
    if (!r.present) return false;
    *out = r.text;
  }
  if (!read_kept_point(border, "truss reference", sheet, reference, record_need::optional)) return false;
  constexpr number_range kSize{1e-6, 1e9};
  bool present = false;
  text_size = read_kept_number(border, "text size", sheet, record_need::optional, kSize, &present);
  if (!present) return false;
  const double width = read_kept_number(border, "border size", sheet, record_need::optional, kSize, &present);
  if (!present || get_entity_point(border, lower_left, 10) != RTNORM) return false;
  upper_right[0] = lower_left[0] + width;
  upper_right[1] = lower_left[1] + 0.707 * width;
  upper_right[2] = lower_left[2];
  get_drawing_units(unit_factor, lunits, luprec);
  read_fixing_definitions();
  return true;
}

void truss_details::read_fixing_definitions() {
  fixing_definitions.clear();
  std::string path, error;
  if (!truss_system_path(kept_record_of(takeoff, "takeoff data", sheet_name).field(1, "system"), path, error)) {
    sds_prompt(("\n" + error + "...\n").c_str());
    return;
  }
  // A file cut short or damaged gives no fixings (a cut fixing line would be drawn as whole).
  const record_file_text file = read_library_file(path);
  if (!file.sound()) {
    sds_prompt(("\nThe system data file " + file.refusal() + "...\n").c_str());
    return;
  }
  // A record given twice (a fixing would be drawn from whichever copy comes first) stops the
  // command, naming both lines.
  if (!zelttruss::system_records_once(file.path, file.lines, error)) throw record_error(error);
  for (const std::string& line : file.lines)
    if (line.rfind("FIXING_", 0) == 0) fixing_definitions.push_back(line);
}

int truss_details::read_selected_truss() {
  sds_name border;
  if (find_view_border(border) && read_border(border)) return RTNORM;
  sds_prompt(kNoTrussDetails);
  return RTERROR;
}

int truss_details::read_truss_records(const sds_name border) {
  if (read_border(border)) return RTNORM;
  sds_prompt(kNoTrussDetails);
  return RTERROR;
}

int truss_details::read_text_size() {
  sds_name border;
  if (find_view_border(border)) {
    bool present = false;
    const double size = read_kept_number(border, "text size", describe_entity(border, "the truss sheet border"),
                                         record_need::optional, {1e-6, 1e9}, &present);
    if (present) {
      text_size = size;
      return RTNORM;
    }
  }
  get_sysvar_real("dimtxt", text_size);
  return RTNORM;
}

int truss_details::read_truss_records() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, "takeoff data", 0);
  sds_name ss;
  const int found = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) return RTERROR;
  sds_name first;
  const bool read = sds_ssname(ss, 0, first) == RTNORM && read_border(first);
  sds_ssfree(ss);
  return read ? RTNORM : RTERROR;
}

void truss_details::append_records(truss_globals& t) const {
  t.takeoff_records.push_back(takeoff);
  t.shape_records.push_back(shape);
  t.geometry_records.push_back(geometry);
  t.load_records.push_back(load);
  t.batten_records.push_back(batten);
  t.engineer_records.push_back(engineer);
}

std::string truss_details::member_layer(const sds_name ent) {
  for (const char* app : {"truss bchord", "truss tchord", "truss hchord", "truss rchord"})
    if (has_xdata(ent, app)) return app;
  return "truss wchord";
}

bool truss_details::make_member_polyline(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4,
                                         const std::string& app, const std::string& record, int colour, sds_name made) {
  sds_point corners[4];
  copy_point(c1, corners[0]);
  copy_point(c2, corners[1]);
  copy_point(c4, corners[2]);
  copy_point(c3, corners[3]);
  return make_member_polyline_from_points(corners, app, record, colour, made);
}

bool truss_details::make_member_polyline_from_points(const sds_point (&c)[4], const std::string& app,
                                                     const std::string& record, int colour, sds_name made) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "Truss_member", 62, colour, 90, 4, 70, 1, 10, c[0], 10,
                                   c[1], 10, c[2], 10, c[3], 0);
  const int status = sds_entmake(list);
  sds_relrb(list);
  sds_name last;
  if (status != RTNORM || sds_entlast(last) != RTNORM) return false;
  set_xdata_text(last, app, record);
  if (made) made[0] = last[0], made[1] = last[1];
  return true;
}

void truss_details::hatch_boxed_member() {
  if (kept_record_of(geometry, "geometry data", sheet_name).field(14, "boxed members").rfind('1', 0) != 0) return;
  sds_name member, hatch;
  std::string handle;
  if (sds_entlast(member) != RTNORM || get_entity_string(member, handle, 5) != RTNORM) return;
  if (sds_command(RTSTR, "hatch", RTSTR, "sqdots", RTREAL, 25 * unit_factor, RTREAL, 45.0, RTSTR, "L", RTSTR, "", 0) !=
      RTNORM)
    return;
  if (sds_entlast(hatch) != RTNORM || (hatch[0] == member[0] && hatch[1] == member[1])) return;
  set_xdata_text(hatch, handle, handle);
}

void truss_details::select_fixing(int count_field, int a, int b, const std::string& name) {
  fixing.clear();
  const kept_record shape_record = kept_record_of(shape, "shape data", sheet_name);
  const std::string name1 = "FIXING_" + shape_record.field(a, "fixing"),
                    name2 = "FIXING_" + shape_record.field(b, "fixing");
  std::string first, second;
  bool found_first = false, found_second = false;
  for (const std::string& line : fixing_definitions) {
    if (record_field_count(line) == 0) continue;
    const std::string key = kept_record_of(line, "fixing", "the truss system's fixings").field(0, "key"),
                      text = line.substr(std::min<std::size_t>(7, line.size()));
    if (key == name1 && !found_first) first = text, found_first = true;
    if (key == name2 && !found_second) second = text, found_second = true;
  }
  if (!found_first || !found_second) return;
  // The numbers that size and place the fixings (and so the machine's holes) read whole: one that
  // is no number is refused naming the sheet or the system's fixing, never drawn by its leading
  // digits or as none.
  const std::string count = format_real(shape_record.number(count_field, "fixing count", kNotNegative), 2, 0);
  const std::string end = format_real(shape_record.number(23, "fixing end distance", kNotNegative), 2, 0);
  const std::string spacing = format_real(shape_record.number(24, "fixing spacing", kNotNegative), 2, 0);
  const kept_record one = kept_record_of(first, name1, "the truss system's fixings");
  const kept_record two = kept_record_of(second, name2, "the truss system's fixings");
  one.number(6, "radius", kNotNegative);
  const std::string fields[] = {name,
                                shape_record.field(a, "fixing"),
                                shape_record.field(b, "fixing"),
                                one.field(7, "screw count"),
                                two.field(7, "screw count"),
                                shape_record.field(16, "fixing code"),
                                shape_record.field(count_field, "fixing count"),
                                one.field(6, "joint count"),
                                "0",
                                count,
                                "\"" + one.field(1, "screw") + "\"",
                                one.field(2, "diameter"),
                                one.field(3, "length"),
                                "\"" + two.field(1, "screw") + "\"",
                                two.field(2, "diameter"),
                                two.field(3, "length"),
                                "0",
                                "0",
                                "0",
                                "0",
                                "0",
                                "0",
                                "0",
                                end,
                                spacing};
  for (const std::string& f : fields) fixing += (fixing.empty() ? "" : " ") + (f.empty() ? std::string("x") : f);
}

void truss_details::draw_fixing_at(const sds_point p) {
  const double radius = field_or_unset(fixing, 7, "the detail's fixing", "radius") * unit_factor;
  if (fixing.empty() || !(radius > 0)) return;
  sds_name made;
  if (truss_sheet::make_circle(p, radius, "Truss_part", made)) set_xdata_text(made, "truss fixing", fixing);
}

void truss_details::draw_fixings(const sds_point a, const sds_point b) {
  const double e = field_or_unset(fixing, 23, "the detail's fixing", "end distance") * unit_factor,
               spacing = field_or_unset(fixing, 24, "the detail's fixing", "spacing") * unit_factor,
               whole = sds_distance(a, b);
  if (fixing.empty() || !(spacing > 0) || whole < 3 * e) return;
  const double length = whole - 2 * e, angle = sds_angle(a, b);
  const int n = std::max(1, static_cast<int>(std::ceil(length / spacing - 1e-9)));
  for (int k = 0; k <= n; ++k) {
    sds_point at;
    sds_polar(a, angle, e + k * length / n, at);
    draw_fixing_at(at);
  }
}

void truss_details::draw_parts(const sds_point p, int count_field, int a, int b) {
  select_fixing(count_field, a, b, "SUB");
  if (field_or_unset(fixing, 7, "the detail's fixing", "radius") > 1) draw_fixing_at(p);
}

double truss_details::text_width(const std::string& text) { return text_width_at(text, text_size); }

double truss_details::text_width_at(const std::string& text, double height) {
  const sds_point away = {-100000, -100000, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, "Cutting_list", 10, away, 40, height, 1, text.c_str(), 0);
  sds_point low = {0, 0, 0}, high = {0, 0, 0};
  const int status = sds_textbox(list, low, high);
  sds_relrb(list);
  return status == RTNORM ? std::abs(high[0] - low[0]) : 0;
}
