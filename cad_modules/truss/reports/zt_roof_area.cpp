// The roof area estimate of a plan layout.
#include "truss/reports/zt_roof_area.h"

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "truss/reports/report_helpers.h"

namespace {

constexpr double kNoDistanceFound = 10000000;

double cosine_of_pitch(const sds_name line) {
  double pitch = truss_reports::number_of(line, "zt_pi");
  return std::cos(pitch * std::numbers::pi / 180);
}

double plan_length(const sds_name line) {
  sds_point a, b;
  get_member_end_points(line, a, b);
  return sds_distance(a, b);
}

}  // namespace

long zt_roof_area::count() const {
  long n = 0;
  if (sds_sslength(ss_, &n) != RTNORM) return 0;
  return n;
}

bool zt_roof_area::entity(long i, sds_name out) const { return sds_ssname(ss_, i, out) == RTNORM; }

void zt_roof_area::compute(const sds_name selection) {
  ss_[0] = selection[0];
  ss_[1] = selection[1];
  add_standard_trusses();
  add_jack_rafters();
  add_hip_rafters();
  if (mean_width != 0) {
    perimeter_with_eaves = 2 * (mean_width + plan_area_with_eaves / mean_width);
    plan_perimeter = 2 * (mean_width + plan_area / mean_width);
  }
}

double zt_roof_area::half_spacing(const sds_name line, double angle, double fraction) const {
  double s = truss_reports::number_of(line, "zt_sp");
  sds_point start, end, p, q;
  get_member_end_points(line, start, end);
  const double direction = sds_angle(start, end);
  sds_polar(start, direction, fraction * sds_distance(start, end), p);
  sds_polar(p, direction + angle * std::numbers::pi / 180, 2 * s, q);
  double best = kNoDistanceFound;
  for (long i = 0, n = count(); i < n; ++i) {
    sds_name other;
    if (!entity(i, other) || same_entity(other, line)) continue;
    sds_point a, b, x;
    if (get_member_end_points(other, a, b) != RTNORM) continue;
    if (sds_inters(p, q, a, b, 1, x) != RTNORM) continue;
    if (!angles_parallel_whole(direction, sds_angle(a, b))) continue;
    const double d = sds_distance(p, x);
    if (d > 10) best = std::min(best, d / 2);
  }
  return best == kNoDistanceFound ? 0 : best;
}

double zt_roof_area::eave_length_at(const sds_point at) const {
  for (long i = 0, n = count(); i < n; ++i) {
    sds_name e;
    if (!entity(i, e) || !has_xdata(e, "zt_eave") || has_xdata(e, "zt_heave")) continue;
    sds_point a, b;
    get_member_end_points(e, a, b);
    if (sds_distance(a, at) < 2 || sds_distance(b, at) < 2) return sds_distance(a, b);
  }
  return 0;
}

double zt_roof_area::length_to_truncation(const sds_name line) const {
  sds_point start, end;
  get_member_end_points(line, start, end);
  double best = sds_distance(start, end);
  for (long i = 0, n = count(); i < n; ++i) {
    sds_name e;
    if (!entity(i, e) || !has_xdata(e, "zt_trunc")) continue;
    sds_point a, b, x;
    get_member_end_points(e, a, b);
    if (sds_inters(start, end, a, b, 1, x) != RTNORM) continue;
    const double d = sds_distance(start, x);
    if (d > 10) best = std::min(best, d / 2);
  }
  return best;
}

void zt_roof_area::add_loading_set_area(const sds_name line, double area, double end_length) {
  std::string loads;
  loads = truss_reports::text_of(line, "zt_wl");
  const std::string name = text_after_dash(loads);
  // Only the name entries are searched: a set named like one of the number texts is still its own.
  for (std::size_t k = 0; k + 3 < loading_set_areas.size(); k += 4) {
    if (strcasecmp(loading_set_areas[k].c_str(), name.c_str()) != 0) continue;
    loading_set_areas[k + 1] = format_real(
        number_or_refuse(loading_set_areas[k + 1], "the roof area of loading set " + name, "its area") + area, 2, 2);
    loading_set_areas[k + 2] = "0";
    loading_set_areas[k + 3] = format_real(
        number_or_refuse(loading_set_areas[k + 3], "the roof area of loading set " + name, "its end length") +
            end_length,
        2, 2);
    return;
  }
  loading_set_areas.insert(loading_set_areas.end(),
                           {name, format_real(area, 2, 2), "0", format_real(end_length, 2, 2)});
}

void zt_roof_area::add_standard_trusses() {
  static const char* const kKinds[] = {"zt_std", "zt_girder", "zt_trunc", "zt_half", "zt_gable", "zt_ver"};
  double widths = 0, lengths = 0;
  int k = 0;
  for (long i = 0, n = count(); i < n; ++i) {
    sds_name e;
    if (!entity(i, e)) continue;
    if (std::none_of(std::begin(kKinds), std::end(kKinds), [&](const char* app) { return has_xdata(e, app); }))
      continue;
    ++k;
    const double l = plan_length(e), c = cosine_of_pitch(e);
    const double w = half_spacing(e, 90, 0.45) + half_spacing(e, 270, 0.45);
    widths += w;
    lengths += l + w;
    sds_point start, end;
    get_member_end_points(e, start, end);
    const double m = eave_length_at(start) + eave_length_at(end);
    plan_area += l * w;
    plan_area_with_eaves += (l + m) * w;
    roof_area += (l + m) * w / c;
    const bool first = has_xdata(e, "stn_one");
    if (first || has_xdata(e, "zt_girder") || has_xdata(e, "zt_gable")) end_truss_length += l;
    add_loading_set_area(e, (l + m) * w / c, first ? (l + m) / 0.707 : 0);
  }
  no_standard_trusses = k == 0;
  if (k > 0) {
    mean_spacing = widths / k;
    mean_width = lengths / k;
  }
}

void zt_roof_area::add_jack_rafters() {
  for (long i = 0, n = count(); i < n; ++i) {
    sds_name e;
    if (!entity(i, e) || !has_xdata(e, "zt_jack")) continue;
    const double c = cosine_of_pitch(e);
    const double w = half_spacing(e, 90, 0.1) + half_spacing(e, 270, 0.1);
    const double t = length_to_truncation(e);
    sds_point start, end;
    get_member_end_points(e, start, end);
    const double a = eave_length_at(start);
    plan_area += w * t;
    plan_area_with_eaves += w * (a + t);
    roof_area += w * (a + t) / c;
    add_loading_set_area(e, w * (a + t) / c, 0);
  }
}

void zt_roof_area::add_hip_rafters() {
  for (long i = 0, n = count(); i < n; ++i) {
    sds_name e;
    if (!entity(i, e) || !has_xdata(e, "zt_hip")) continue;
    double s = truss_reports::number_of(e, "zt_sp");
    const double c = cosine_of_pitch(e);
    const double t = length_to_truncation(e);
    sds_point start, end;
    get_member_end_points(e, start, end);
    const double a = eave_length_at(start);
    const double q = (a + t) * 0.1 * s;
    plan_area_with_eaves += q + a * a;
    roof_area += (q + a * a) / c;
    add_loading_set_area(e, (a * a + q) / c, 0);
  }
}
