// The verandah rafters and their end constructions.
#include "zt_ver_detail.h"
#include "common/module_frame.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "truss/plan/plan_helpers.h"
#include "truss/plan/zt_outriggers.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/plan/zt_truss_colour.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"

namespace {

constexpr const char* kNotFound = "Sorry..Verandah Rafter Details Not Found...";

void copy(const sds_point from, double* to) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }

void foot(const sds_point m, const sds_point a, const sds_point b, sds_point out) {
  sds_point mm = {m[0], m[1], m[2]}, aa = {a[0], a[1], a[2]}, bb = {b[0], b[1], b[2]};
  perpendicular_foot(mm, aa, bb, out);
}

}  // namespace

void zt_ver_detail::run() {
  std::string first, second;
  if (!pick_outline() || !read_settings() || !ask_end_types(first, second)) return;
  clear_job_status_flags("1 2 3 4");
  const end_frame ends[2] = {near_end(), far_end()};
  const std::string* keys[2] = {&first, &second};
  for (int k = 0; k < 2; ++k) {
    if (*keys[k] == "G") gable_end(ends[k]);
    if (*keys[k] == "H") hip_end(ends[k]);
    if (*keys[k] == "V") valley_end(ends[k]);
    if (*keys[k] == "RA") rafter_end(ends[k]);
  }
  common_rafters();
  add_outriggers();
}

// A cancel at either first-point prompt ends the command.
bool zt_ver_detail::pick_outline() {
  set_osmode(33);
  set_sysvar_integer("orthomode", 0);
  int status = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Starting Point for Rafters...", p[0]));
  if (status != RTNORM && status != RTCAN) {
    if (open_truss_settings) open_truss_settings();
    status = sds_getpoint(nullptr, "\nSelect Starting Point for Rafters...", p[0]);
  }
  for (int k = 1; k < 4 && status == RTNORM; ++k)
    status = sds_getpoint(p[k - 1], "\nSelect Next Point for Rafters...", p[k]);
  set_osmode(0);
  if (status != RTNORM) return false;
  for (int k = 0; k < 4; ++k) copy(p[k], w[k]);
  return true;
}

bool zt_ver_detail::read_settings() {
  settings = zelttruss::read_job_verandah_settings();
  colour = zelttruss::read_layout_colour();
  get_drawing_units(u, lunits, luprec);
  pitch = zelttruss::job_setting_number(settings, zelttruss::kVerandahSetApp, 5, "verandah pitch", {0, 90000}) / 1000;
  s0 = zelttruss::job_setting_number(settings, zelttruss::kVerandahSetApp, 4, "verandah spacing", {1, 1e5}) * u;
  spacing = s0;
  toe = zelttruss::toe_height_text(pitch, 1, "");
  std::vector<std::string> lines;
  const std::string
      system = kept_record_of(settings, zelttruss::kVerandahSetApp, "the verandah settings").field(1, "system"),
      type = kept_record_of(settings, zelttruss::kVerandahSetApp, "the verandah settings").field(2, "verandah type");
  const bool read = zelttruss::read_system_lines(system, lines);
  const std::string own =
      "SYS_VER_" +
      kept_record_of(settings, zelttruss::kVerandahSetApp, "the verandah settings").field(3, "loading set");
  geometry.clear(), verandah_system.clear();
  for (const std::string& line : lines) {
    if (record_field_count(line) == 0) continue;  // a blank line of the system file
    const kept_record system_line = kept_record_of(line, "system file line", "the truss system " + system);
    const std::string head = system_line.field(0, "keyword");
    if (geometry.empty() && (head == own || head == "SYS_VER_DEFAULT")) geometry = line;
    if (verandah_system.empty() && head == "VER_SYSTEM" && system_line.field(1, "type") == type) verandah_system = line;
  }
  if (!geometry.empty() && !verandah_system.empty()) return true;
  sds_alert(kNotFound);
  // What is missing, and that nothing was drawn: the command fails.
  std::string why;
  if (!read)
    why = "the truss system file of \"" + system + "\" cannot be read";
  else if (geometry.empty())
    why = "the truss system \"" + system + "\" has no " + own +
          " or SYS_VER_DEFAULT line (the rafters' offsets and "
          "overhangs)";
  else
    why = "the truss system \"" + system + "\" has no VER_SYSTEM line for the verandah type \"" + type +
          "\" (the rafters' member sections)";
  sds_printf("\nSorry..Verandah Rafter Details Not Found: %s; no verandah rafters were drawn...\n", why.c_str());
  fail_command();
  return false;
}

bool zt_ver_detail::ask_end_types(std::string& first, std::string& second) {
  sds_point f1, f4;
  foot(p[0], p[1], p[2], f1);
  foot(p[3], p[1], p[2], f4);
  const double difference = sds_distance(p[0], f1) - sds_distance(p[3], f4);
  if (std::abs(difference) > u)
    sds_alert(("Warning...Verandah Not Parrallel By " + format_real(difference, lunits, luprec) +
               (lunits == 2 ? "mm..." : "in..."))
                  .c_str());
  sds_point middle;
  std::string* answers[2] = {&first, &second};
  for (int k = 0; k < 2; ++k) {
    sds_redraw(nullptr, 1);
    mid_point(k == 0 ? p[0] : p[2], k == 0 ? p[1] : p[3], middle);
    mark_point(middle, k == 0 ? 2 : 3);
    sds_initget(0, "H G V RA");
    char answer[512] = "";
    const int status = sds_getkword("\nSelect Roof Type.. Hip, Gable, Valley, RAfter Only...", answer);
    if (status == RTCAN) return false;
    *answers[k] = status == RTNORM ? answer : "";
  }
  sds_redraw(nullptr, 1);
  return true;
}

double zt_ver_detail::geometry_mm(int field) const {
  return field_or_unset(geometry, field, "the verandah's geometry record", "a length") * u;
}

double zt_ver_detail::overhang(int field) const {
  return kept_record_of(settings, zelttruss::kVerandahSetApp, "the verandah settings").field(6, "overhangs") == "1"
             ? geometry_mm(field)
             : 0;
}

void zt_ver_detail::make_rafter(kind k) {
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, "Truss_verandah", 62, colour, 10, r1, 11, r2, 0);
  const int made = sds_entmake(line);
  sds_relrb(line);
  if (made != RTNORM) return;
  set_xdata_on_last_entity("zt_truss", "1");
  set_xdata_on_last_entity(
      "zt_sy", kept_record_of(settings, zelttruss::kVerandahSetApp, "the verandah settings").field(1, "system"));
  set_xdata_on_last_entity("zt_ty", "VER");
  set_xdata_on_last_entity("zt_ver", "1");
  set_xdata_on_last_entity("zt_or", format_real(orientation, 2, 3));
  set_xdata_on_last_entity("zt_pi", format_real(pitch, 2, 3));
  set_xdata_on_last_entity(
      "zt_rl", kept_record_of(settings, zelttruss::kVerandahSetApp, "the verandah settings").field(8, "roof line"));
  set_xdata_on_last_entity("zt_toe", toe);
  set_xdata_on_last_entity("zt_sp", format_real(spacing / u, 2, 0));
  set_xdata_on_last_entity(
      "zt_wl", kept_record_of(settings, zelttruss::kVerandahSetApp, "the verandah settings").field(3, "loading set"));
  sds_name last;
  if (sds_entlast(last) != RTNORM) return;
  set_xdata_point(last, "tstart", r1);
  set_xdata_point(last, "tend", r2);
  const int field = k == kind::hip ? 2 : k == kind::valley ? 4 : k == kind::gable_end ? 6 : 8;
  const kept_record spec = kept_record_of(verandah_system, "VER_SYSTEM", "the verandah system");
  set_xdata_text(last, "ZT_SPEC1", spec.field(field, "first section code"));
  set_xdata_text(last, "ZT_SPEC2", spec.field(field + 1, "second section code"));
  if (k == kind::gable_end) gable_rafters.add(last);
}

zt_ver_detail::end_frame zt_ver_detail::near_end() {
  return {p[0], p[1], w[0], w[1], sds_angle(p[0], p[3]), sds_angle(p[1], p[2]), sds_angle(p[0], p[3])};
}

zt_ver_detail::end_frame zt_ver_detail::far_end() {
  return {p[3], p[2], w[3], w[2], sds_angle(p[3], p[0]), sds_angle(p[2], p[1]), sds_angle(p[3], p[0])};
}

void zt_ver_detail::gable_end(const end_frame& e) {
  const double g = geometry_mm(5), x = overhang(6);
  sds_polar(e.outer, e.along_outer, g, r2);
  sds_polar(e.inner, e.along_inner, g, r1);
  copy(r2, e.work_outer), copy(r1, e.work_inner);
  sds_polar(r2, sds_angle(r1, r2), x, r2);
  orientation = e.orientation;
  spacing = s0;
  make_rafter(kind::gable_end);
}

void zt_ver_detail::rafter_end(const end_frame& e) {
  copy(e.outer, r2), copy(e.inner, r1);
  copy(e.outer, e.work_outer), copy(e.inner, e.work_inner);
  sds_polar(r2, sds_angle(r1, r2), overhang(7), r2);
  orientation = sds_angle(p[0], p[3]);
  spacing = s0;
  make_rafter(kind::other);
}

void zt_ver_detail::hip_end(const end_frame& e) {
  const double a = geometry_mm(1), b = geometry_mm(10), x = overhang(2);
  sds_point q1, q2, q4, q5;
  sds_polar(e.outer, e.along_outer, a, q1);
  sds_polar(e.inner, e.along_inner, a, q2);
  orientation = e.orientation;
  spacing = s0;
  copy(q2, r1);
  sds_polar(q1, sds_angle(q2, q1), x, r2);
  make_rafter(kind::hip);
  sds_polar(q1, e.along_outer, b, q4);
  foot(q4, p[1], p[2], q5);
  copy(q4, e.work_outer), copy(q5, e.work_inner);
  copy(q5, r1);
  sds_polar(q4, sds_angle(q5, q4), x, r2);
  make_rafter(kind::other);
  jacks(q2, e.along_inner, p[0], p[3], q1, q2, sds_distance(q2, q5), true);
}

void zt_ver_detail::valley_end(const end_frame& e) {
  const double a = geometry_mm(1), b = geometry_mm(10), x = overhang(2);
  sds_point v1, v2, q4, q5;
  sds_polar(e.outer, e.along_outer, b, v1);
  sds_polar(e.inner, e.along_inner, b, v2);
  orientation = e.orientation;
  spacing = s0;
  copy(v2, r1);
  sds_polar(v1, sds_angle(v2, v1), x, r2);
  make_rafter(kind::valley);
  sds_polar(v2, e.along_inner, a, q5);
  foot(q5, p[0], p[3], q4);
  copy(q4, e.work_outer), copy(q5, e.work_inner);
  copy(q5, r1);
  sds_polar(q4, sds_angle(q5, q4), x, r2);
  make_rafter(kind::other);
  jacks(v1, e.along_outer, p[1], p[2], v1, v2, sds_distance(v1, q4), false);
}

// Jack rafters every L / ceil(L / s0) from `from` along the line: each from its point M to where
// the square to the other line meets the hip or valley line (h1-h2), or to the square's foot
// when they do not meet. From the inner line they run M to J, from the outer line J to M.
void zt_ver_detail::jacks(const sds_point from, double along, const double* cross_a, const double* cross_b,
                          const sds_point h1, const sds_point h2, double length, bool from_inner) {
  if (s0 <= 0) return;
  const int n = static_cast<int>(std::ceil(length / s0));
  for (int k = 1; k < n; ++k) {
    sds_point m, f, j;
    sds_polar(from, along, k * length / n, m);
    foot(m, cross_a, cross_b, f);
    if (sds_inters(f, m, h1, h2, 0, j) != RTNORM) copy(f, j);
    copy(from_inner ? m : j, r1);
    copy(from_inner ? j : m, r2);
    make_rafter(kind::other);
  }
}

void zt_ver_detail::common_rafters() {
  const double inner = sds_distance(w[1], w[2]);
  if (!(sds_distance(w[0], w[3]) > s0) || !(inner > s0) || s0 <= 0) return;
  const double x = overhang(7);
  const int n = static_cast<int>(std::ceil(inner / s0));
  orientation = sds_angle(p[1], p[2]);
  spacing = inner / n;
  for (int k = 1; k < n; ++k) {
    sds_polar(w[0], orientation, spacing, r2);
    sds_polar(w[1], orientation, spacing, r1);
    const double out = sds_angle(r1, r2);
    sds_polar(r2, out, x, r2);
    make_rafter(kind::other);
    sds_polar(r2, out, -x, w[0]);
    copy(r1, w[1]);
  }
}

void zt_ver_detail::add_outriggers() {
  settings = zelttruss::read_job_truss_settings();
  const std::string method =
      kept_record_of(settings, zelttruss::kTrussSetApp, "the job's settings").field(10, "outrigger method");
  if (method == "0" || method == "1") zt_outriggers().place_outriggers(gable_rafters.name(), settings, "");
}
