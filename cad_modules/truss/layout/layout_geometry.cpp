// The small routines the layouts' handlers and generators share: the settings fields, the spacing
// rules, the heights of truncated and saddle trusses, a saddle's datum level, the pitch along a
// tapered or radial roof, the searches for trusses, support lines and roof lines, and the clean-up
// of jacks a new truss crosses. Every millimetre of a setting or a fixed distance is scaled by
// units_per_mm, so that an inch drawing gets the same layout as a millimetre one.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/layout/zt_full_detail.h"
#include "truss/plan/plan_helpers.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using namespace zelttruss;

namespace {

using std::numbers::pi;

}  // namespace

namespace zelttruss {
void copy_point(const sds_point from, sds_point to) { std::memmove(to, from, sizeof(sds_point)); }

int bays_in(double length, double step) { return static_cast<int>(std::ceil(length / step - 1e-9)); }

bool short_of(double d, double limit) { return d < limit - 1e-6; }

double tan_deg(double degrees) { return std::tan(degrees_to_radians(degrees)); }

double cos_deg(double degrees) { return std::cos(degrees_to_radians(degrees)); }

double atan_deg(double x) { return radians_to_degrees(std::atan(x)); }

bool one_of(const std::string& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (code == c) return true;
  return false;
}
}  // namespace zelttruss

// ---- settings

std::string zt_layout_state::job_field(int n) const {
  return kept_record_of(job_settings, zelttruss::kTrussSetApp, "the job's settings")
      .field(n, "field " + std::to_string(n));
}

// The job's settings and the system's layout record read whole: a field that is no number is
// refused naming the record and the field (a spacing "9OO" once laid trusses 9 mm apart). The
// settings are completed to their every field when read; a system's layout may stop short, and
// a field or item it does not hold is none.
double zt_layout_state::job_number(int n) const {
  return zelttruss::job_setting_number(job_settings, zelttruss::kTrussSetApp, n,
                                       ("field " + std::to_string(n)).c_str());
}

char zt_layout_state::spacing_flag(std::size_t i) const {
  const std::string flags = job_field(8);
  return i < flags.size() ? flags[i] : '\0';
}

// A system's layout may stop short (its later fields were added to the record after the older
// systems were written): a field it does not hold is none.
std::string zt_layout_state::system_field(int n) const {
  if (trimmed(system_layout_record).empty()) return {};  // the system gives no layout
  return kept_record_of(system_layout_record, "zt_prop", "the system's truss layout").trailing_field(n);
}

double zt_layout_state::system_number(int n) const {
  if (trimmed(system_layout_record).empty()) return 0;  // the system gives no layout
  const kept_record layout = kept_record_of(system_layout_record, "zt_prop", "the system's truss layout");
  return layout.field_count() > n ? layout.number(n, "field " + std::to_string(n)) : 0;
}

double zt_layout_state::system_item_number(int field, int item) const {
  if (trimmed(system_layout_record).empty()) return 0;
  const kept_record layout = kept_record_of(system_layout_record, "zt_prop", "the system's truss layout");
  if (layout.field_count() <= field) return 0;
  const kept_record group = layout.group(field, "field " + std::to_string(field));
  return group.field_count() > item ? group.number(item, "item " + std::to_string(item)) : 0;
}

std::string zt_layout_state::system_item(int field, int item) const {
  const std::string group = system_field(field);
  if (trimmed(group).empty()) return {};
  return kept_record_of(group, "zt_prop", "the system's truss layout field " + std::to_string(field))
      .trailing_field(item);
}

void zt_layout_state::set_toe_text(double pitch, int method) {
  toe_text = toe_height_text(pitch, method, system_field(34));
}

// The toe height is a number text the toe table formats; read back whole like any other.
double zt_layout_state::toe_height() const { return number_or_refuse(toe_text, "the truss layout", "toe height"); }

bool zt_layout_state::spacing_set(double spacing, int field, const char* caption) {
  if (spacing > 0) return true;
  if (zero_spacings_said_.insert(field).second)
    sds_printf("\nThe \"%s\" of the job truss settings (field %d) is %s: the trusses that need it are not laid...\n",
               caption, field, job_field(field).empty() ? "0" : job_field(field).c_str());
  return false;
}

void zt_layout_state::set_truss_from(const double* end_from, const double* start_from, const double* from,
                                     const double* to, double distance) {
  move_along(end_from, from, to, distance, truss_end);
  move_along(start_from, from, to, distance, truss_start);
}

void zt_layout_state::keep_truss_ends(double* at_end, double* at_start) const {
  copy_point(truss_end, at_end);
  copy_point(truss_start, at_start);
}

// ---- searches and clean-up

void zt_layout_state::erase_eave_at(const sds_point p) {
  owned_selection found;
  sds_name line;
  if (select_touching(found, p, "LINE", "zt_eave") == RTNORM && found.at(0, line)) sds_entdel(line);
}

void zt_layout_state::erase_vertical_support_at(const sds_point p) {
  owned_selection found;
  sds_name line;
  if (select_touching(found, p, "LINE", "zt_vsupport") == RTNORM && found.at(0, line)) sds_entdel(line);
}

int zt_layout_state::select_hip_or_half_at(const sds_point p, const sds_point q, owned_selection& found) const {
  sds_point at;
  move_along(p, p, q, 0.1 * sds_distance(p, q), at);
  return select_touching(found, at, "LINE", "zt_hip,zt_half");
}

int zt_layout_state::crown_crossing(const sds_point p, const sds_point q, owned_selection& found) const {
  sds_point m, f1, f2;
  mid_point(p, q, m);
  const double across = sds_angle(p, q) + pi / 2;
  sds_polar(m, across, 50 * units_per_mm, f1);
  sds_polar(m, across + pi, 50 * units_per_mm, f2);
  resbuf_owner fence(sds_buildlist(RTPOINT, f1, RTPOINT, f2, 0), sds_relrb);
  return found.select("F", "LINE", "zt_crown", fence.get());
}

void zt_layout_state::cut_jacks_at_truss() {
  resbuf_owner fence(sds_buildlist(RTPOINT, truss_start, RTPOINT, truss_end, 0), sds_relrb);
  owned_selection jacks;
  if (jacks.select("F", "LINE", "zt_jack", fence.get()) != RTNORM) return;
  for (long i = 0; i < jacks.count(); ++i) {
    sds_name jack;
    sds_point s, e, at;
    if (!jacks.at(i, jack) || !line_ends(jack, s, e)) continue;
    if (!machine_output::segments_cross(s, e, truss_start, truss_end, at)) continue;
    set_entity_point(jack, at, 10);
    if (sds_distance(at, e) < 300 * units_per_mm) sds_entdel(jack);
  }
}

void zt_layout_state::check_end_support(int end) {
  bool& flag = end == 1 ? left_end_supported : right_end_supported;
  flag = false;
  const double* p = end == 1 ? roof_corner_a : roof_corner_c;
  const double* q = end == 1 ? roof_corner_b : roof_corner_d;
  const double* far = end == 1 ? roof_corner_d : roof_corner_b;  // across the length from p
  const double e = std::min(job_number(2) * units_per_mm, 0.1 * sds_distance(p, q));
  sds_point places[3];
  move_along(p, p, q, e, places[0]);
  mid_point(p, q, places[1]);
  move_along(q, q, p, e, places[2]);
  for (const sds_point& at : places) {
    sds_point out, in;
    move_along(at, far, p, e, out);
    move_along(at, p, far, 25 * units_per_mm, in);
    owned_selection found;
    if (found.select("C", "LINE", "support_line", out, in) != RTNORM) return;
  }
  flag = true;
}

void zt_layout_state::find_roof_line_crossing(sds_point p, const sds_point q) const {
  sds_point p1, p2;
  move_along(p, q, p, static_cast<int>(job_number(9)) * units_per_mm, p1);
  move_along(p, q, p, static_cast<int>(job_number(5)) * units_per_mm, p2);
  resbuf_owner fence(sds_buildlist(RTPOINT, p1, RTPOINT, p2, 0), sds_relrb);
  owned_selection found;
  sds_name roof;
  sds_point r1, r2, at;
  if (found.select("F", "LINE", "roof_line,roof_lines", fence.get()) != RTNORM || !found.at(0, roof)) return;
  if (get_member_end_points(roof, r1, r2) == RTNORM && machine_output::segments_cross(p1, p2, r1, r2, at))
    copy_point(at, p);
}

// ---- heights and datum

void zt_layout_state::set_truss_datum(const sds_point p, double level) {
  sds_point m;
  mid_point(truss_start, truss_end, m);
  datum_level = level + tan_deg(face_pitch()) * sds_distance(p, m) / units_per_mm;
}

double zt_layout_state::saddle_full_height(const sds_point p, const sds_point q) const {
  const double t = toe_height() * units_per_mm / std::sin(degrees_to_radians(end_pitch));
  return (sds_distance(p, q) - 2 * t) / 2 * tan_deg(end_pitch);
}

void zt_layout_state::set_dutch_rise() {
  const double u = units_per_mm;
  dutch_rise =
      tan_deg(end_pitch) * (dutch_setback - system_number(26) * u) + system_number(31) * u + system_number(3) * u;
}

void zt_layout_state::set_saddle_truss_height(const sds_point p, const sds_point q) {
  const double pitch = face_pitch();
  truss_height = tan_deg(pitch) * sds_distance(p, q) -
                 toe_height() * units_per_mm / std::cos(degrees_to_radians(pitch)) + saddle_start_offset() +
                 system_number(3) * units_per_mm;
}

double zt_layout_state::saddle_start_offset() const {
  const std::string second = system_item(0, 1);
  if (job_field(13) == "0" && !second.empty()) return system_item_number(0, 1) * units_per_mm;
  return system_item_number(0, 0) * units_per_mm;
}

kept_record zt_layout_state::read_loading_record() const {
  const load_spec spec = split_load_spec(job_field(6));
  const loads_lookup found = read_loads_record(job_field(1), spec.roof_load);
  // Where the loading came from, as a refusal names it.
  std::string source = "the built-in loading";
  if (found.source.find("Drawing") != std::string::npos)
    source = kLayerZeroEntity;
  else if (found.source.find("Registers") != std::string::npos)
    source = "the truss settings (registry value \"zt_load_" + spec.roof_load + "\")";
  else if (!found.source.empty())
    source = "the system file " + job_field(1);
  return kept_record_of(found.record, "zt_load_" + spec.roof_load, source);
}

void zt_layout_state::mark_first_station(int counter) {
  if (counter != 0) return;
  set_xdata_text(last_truss, "stn_one", job_field(4));
  set_xdata_text(last_truss, "zt_sp", format_real((job_number(3) + job_number(4)) / 2, 2, 0));
}

void zt_layout_state::set_saddle_offset() {
  saddle_offset = system_item_number(20, 0) * units_per_mm;
  if (system_item(20, 1) != "1")
    saddle_offset += system_item_number(0, 0) * units_per_mm / std::sin(degrees_to_radians(end_pitch));
}

// ---- the full roof

double zt_full_detail::apex_distance() const { return half_span * tan_deg(end_pitch) / tan_deg(entered_pitch); }

void zt_full_detail::left_apex(sds_point out) const {
  sds_point along_side;
  move_along(roof_corner_a, roof_corner_a, roof_corner_d, apex_distance(), along_side);
  move_along(along_side, roof_corner_a, roof_corner_b, half_span, out);
}

void zt_full_detail::right_apex(sds_point out) const {
  sds_point along_side;
  move_along(roof_corner_c, roof_corner_c, roof_corner_b, apex_distance(), along_side);
  move_along(along_side, roof_corner_c, roof_corner_d, half_span, out);
}

double zt_full_detail::pitch_along_roof(double p1, double p2, const sds_point x) const {
  return p1 - (p1 - p2) * sds_distance(x, roof_corner_a) / sds_distance(roof_corner_a, roof_corner_d);
}

double zt_full_detail::radial_line_pitch(const sds_point p, const sds_point q) const {
  return radians_to_degrees(
      std::atan(sds_distance(roof_corner_a, roof_corner_b) / 2 * tan_deg(job_number(7) / 1000) / sds_distance(p, q)));
}

void zt_full_detail::set_truncated_height() {
  const double u = units_per_mm;
  truss_height = sds_distance(roof_corner_b, roof_corner_c) - tan_deg(entered_pitch) * system_number(1) * u -
                 system_item_number(0, 0) * u / std::cos(degrees_to_radians(entered_pitch));
}

bool zt_full_detail::truncated_spacing(double length, int& counter) {
  if (counter++ != 0) return true;
  truss_spacing = job_number(4) * units_per_mm;
  if (!spacing_set(truss_spacing, 4, "Trunc Truss")) return false;
  if (spacing_flag(1) == '0') {
    const double d = length - job_number(3) * units_per_mm;
    const int bays = bays_in(d, truss_spacing);
    if (bays > 0) truss_spacing = d / bays;
  }
  return true;
}

namespace {

// The spacing of a jack run, s = field 14 (field 2 below 10), evened over `length` in the averaged
// mode; false, with the spacing as it was, when there is no run to even.
bool even_jack_spacing(zt_full_detail& layout, double length) {
  const bool own = layout.job_number(14) >= 10;
  const double s = (own ? layout.job_number(14) : layout.job_number(2)) * layout.units_per_mm;
  if (!layout.spacing_set(s, own ? 14 : 2, own ? "Jack Rafter Spacing" : "Truss Spacing")) return false;
  if (layout.spacing_flag(2) != '0') {
    layout.truss_spacing = s;
    return true;
  }
  if (!(length > 0)) return false;
  layout.truss_spacing = length / bays_in(length, s);
  return true;
}

}  // namespace

bool zt_full_detail::jack_spacing() {
  return even_jack_spacing(*this, (job_number(3) - job_number(12)) * units_per_mm);
}

bool zt_full_detail::jack_spacing_half_span() {
  return even_jack_spacing(*this, half_span - job_number(12) * units_per_mm);
}

bool zt_full_detail::collect_saddle_distances(const sds_point m, const sds_point r, std::string& end_code) {
  saddle_distances.clear();
  sds_point f1, f2;
  move_along(m, r, m, 300 * units_per_mm, f1);
  move_along(r, m, r, 300 * units_per_mm, f2);
  resbuf_owner fence(sds_buildlist(RTPOINT, f1, RTPOINT, f2, 0), sds_relrb);
  owned_selection found;
  if (found.select("F", "LINE", "zt_trunc", fence.get()) == RTNORM)
    for (long i = 0; i < found.count(); ++i) {
      sds_name line;
      sds_point s, e, foot, from = {m[0], m[1], 0};
      if (!found.at(i, line) || !line_ends(line, s, e)) continue;
      perpendicular_foot(from, s, e, foot);
      saddle_distances.push_back(sds_distance(from, foot) - 2 * units_per_mm);
    }
  if (!saddle_distances.empty()) return true;
  end_code = "S";
  return false;
}
