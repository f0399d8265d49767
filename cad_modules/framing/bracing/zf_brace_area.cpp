// The bracing area chain: selection, current view, engineering update, spans and areas, the
// earthquake force and the building height check.
#include "zf_brace_area.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/views/view_helpers.h"
#include "framing/engineering_update/zf_update_eng.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "gui/Dialogs.h"

namespace {

using brace_helpers::field;

constexpr const char* kApps =
    "panel code,panel beam,zt_ty,zeltfloor,zt_eave,vd_ref_*,panel brace,panel opening,panel hdown,panel stud,"
    "panel ceiling";

bool read_app_record(const sds_name ent, const char* app, std::string& text) {
  return brace_helpers::read_record(ent, app, std::string(app).rfind("zt_", 0) == 0 ? "the truss line" : "the wall",
                                    text);
}

}  // namespace

zf_brace_area::~zf_brace_area() {
  if (have_selection_) sds_ssfree(selection_);
}

bool zf_brace_area::take_selection(sds_name out) {
  if (!have_selection_) return false;
  out[0] = selection_[0];
  out[1] = selection_[1];
  have_selection_ = false;
  return true;
}

// ---- the chain

void zf_brace_area::run() {
  wall_area_x = wall_area_y = roof_area_x = roof_area_y = 0;
  roof_rise = 500;
  roof_pitch = 20;
  reference_mark = "1";
  get_drawing_units(unit_factor, units_mode, units_precision);
  if (!select_entities()) return;
  if (find_named_view_name_at_centre(view_lower_left, view_upper_right, view_name) != RTNORM) {
    // A plan without saved views (a first plan traced straight into the drawing) is one storey:
    // its view is the whole drawing. Stopping here would show forces of 0 for a loaded building.
    view_name.clear();
    whole_drawing_view();
  }
  // A wall system that may not be used stops the bracing before anything is drawn from it.
  if (const std::string refusal = wall_systems_refusal(selection_); !refusal.empty()) throw record_error(refusal);
  {
    zf_update_eng engineering;
    engineering.update_panels(selection_);
  }
  find_reference_mark();
  collect_spans();
  int ends_x = 2, ends_y = 2;
  hipped_ends(trusses_, ends_x, ends_y);
  trusses_.clear();
  roof_area_x = roof_elevation_area(tops_x_, roof_rise, roof_pitch, ends_x);
  roof_area_y = roof_elevation_area(tops_y_, roof_rise, roof_pitch, ends_y);
  plan_length_x = plan_extent(tops_x_);
  plan_length_y = plan_extent(tops_y_);
  split_spans(tops_x_, bases_x_);
  split_spans(tops_y_, bases_y_);
  prune_base_spans(bases_x_);
  prune_base_spans(bases_y_);
  wall_area_x = wall_area(bases_x_, tops_x_);
  wall_area_y = wall_area(bases_y_, tops_y_);
  tops_x_.clear();
  tops_y_.clear();
  bases_x_.clear();
  bases_y_.clear();
  compute_forces();
  check_building_height();
}

bool zf_brace_area::select_entities() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline,trace,line,circle", -3, 1001, kApps, 0);
  const bool found = sds_ssget("X", nullptr, nullptr, filter, selection_) == RTNORM;
  sds_relrb(filter);
  if (!found) return false;
  have_selection_ = true;
  sort_selection_by_position(selection_);
  sds_sslength(selection_, &selection_length);
  return true;
}

void zf_brace_area::whole_drawing_view() {
  constexpr double kFar = 1e12;
  view_lower_left[0] = view_lower_left[1] = -kFar;
  view_upper_right[0] = view_upper_right[1] = kFar;
  view_lower_left[2] = view_upper_right[2] = 0;
}

bool zf_brace_area::in_window(const sds_point p) const {
  return p[0] > view_lower_left[0] && p[0] < view_upper_right[0] && p[1] > view_lower_left[1] &&
         p[1] < view_upper_right[1];
}

bool zf_brace_area::on_reference(const std::string& code) const {
  const std::string mark = brace_helpers::text(code, 13);
  return mark == reference_mark || mark == "X";
}

void zf_brace_area::find_reference_mark() {
  zt_ref references;
  references.assign_reference_views(selection_, reference_map_);
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string text;
    sds_point p = {0, 0, 0};
    if (sds_ssname(selection_, i, ent) != RTNORM ||
        !brace_helpers::read_wildcard_record(ent, "vd_ref_*", "the reference view", text))
      continue;
    get_entity_point(ent, p, 10);
    if (in_window(p)) {
      reference_mark = text;
      return;
    }
  }
}

bool zf_brace_area::qualify_wall(const sds_name ent, std::string& code, std::string& load, std::string& trace) {
  if (!read_app_record(ent, "panel load", load) || !read_app_record(ent, "panel code", code) ||
      !read_app_record(ent, "panel trace", trace))
    return false;
  if (!on_reference(code) || brace_helpers::text(load, 1) == "N" || brace_helpers::text(code, 7) != "E") return false;
  system_name = brace_helpers::text(trace, 0);
  wind_class = brace_helpers::text(load, 2);
  const std::string group = brace_helpers::text(load, 4);
  roof_rise = std::max(roof_rise, field(group, 1));
  roof_pitch = std::max(roof_pitch, field(group, 2));
  return true;
}

void zf_brace_area::collect_spans() {
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    std::string code, load, trace, type;
    if (sds_ssname(selection_, i, ent) != RTNORM) continue;
    // The roof plan's trusses say how the roof's ends are laid.
    if (read_app_record(ent, "zt_ty", type)) {
      sds_point a, b;
      if (get_member_end_points(ent, a, b) == RTNORM) trusses_.push_back({type, b[0] - a[0], b[1] - a[1]});
      continue;
    }
    if (!qualify_wall(ent, code, load, trace)) continue;
    double h = 0;
    average_three_fields(code, h);
    double z0 = field(code, 0);
    sds_point p1, p2, from, to;
    get_member_end_points(ent, p1, p2);
    const bool current = in_window(p1);
    if (current) {
      h /= 2;
      z0 += h;
    }
    if (reference_map_.get(static_cast<std::size_t>(i), from, to) == RTNORM) {
      for (double* p : {p1, p2}) {
        p[0] += to[0] - from[0];
        p[1] += to[1] - from[1];
      }
    }
    divide_point(p1, unit_factor);
    divide_point(p2, unit_factor);
    const bool x = runs_in_x(p1, p2);
    const int axis = x ? 0 : 1;
    const brace_span top{std::min(p1[axis], p2[axis]), std::max(p1[axis], p2[axis]), z0 + h};
    merge_span(x ? tops_x_ : tops_y_, top);
    if (current) merge_span(x ? bases_x_ : bases_y_, {top.a, top.b, z0});
  }
}

void zf_brace_area::check_building_height() {
  maximum_height = 11000;
  for (const std::string& line : wall_system_records(system_name)) {
    if (line.compare(0, 14, "BUILD_SETTINGS") != 0) continue;
    build_settings = line;
    maximum_height = field(line, 23);
    break;
  }
  maximum_height = std::min(maximum_height, 30000.0);
  if (maximum_height > 0 && z_max - z_min > maximum_height) {
    height_warning_shown = true;
    gui::MessageBox(std::string("The building height exceeds your systems\n") +
                        "capacity...Please obtain professional " + "advise...",
                    get_dialog_title(), gui::MB_OK | gui::MB_ICONERROR);
  }
}

// ---- span arithmetic

bool zf_brace_area::runs_in_x(const sds_point p1, const sds_point p2) {
  return std::fabs(std::cos(std::atan2(p2[1] - p1[1], p2[0] - p1[0]))) >= 0.707;
}

void zf_brace_area::merge_span(brace_span_list& list, const brace_span& span) {
  bool widened = false;
  for (brace_span& s : list) {
    if (s.level != span.level || s.b < span.a || span.b < s.a) continue;
    s.a = std::min(s.a, span.a);
    s.b = std::max(s.b, span.b);
    widened = true;
  }
  if (!widened) list.push_back(span);
}

double zf_brace_area::plan_extent(const brace_span_list& tops) {
  double low = 0, high = 0;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    low = i == 0 ? tops[i].a : std::min(low, tops[i].a);
    high = i == 0 ? tops[i].b : std::max(high, tops[i].b);
  }
  return high - low;
}

double zf_brace_area::roof_elevation_area(const brace_span_list& tops, double rise, double pitch_degrees,
                                          int hipped_ends) {
  double low = 1000000, high = -1000000;
  for (const brace_span& s : tops) {
    low = std::min(low, s.a);
    high = std::max(high, s.b);
  }
  const double l = high - low;
  const double a = l * rise - hipped_ends * rise * rise / (2 * std::tan(pitch_degrees * M_PI / 180));
  return std::max(0.0, a * 0.000001);
}

void zf_brace_area::hipped_ends(const std::vector<roof_truss>& trusses, int& ends_x, int& ends_y) {
  ends_x = ends_y = 2;
  double along_x = 0, along_y = 0;
  int hips = 0;
  bool hip_end = false;
  for (const roof_truss& t : trusses) {
    const std::string type = upper(t.type);
    // Ceiling joists, outriggers, verandah rafters and trimmers carry no roof profile of their own.
    if (type.find("CEIL") != std::string::npos || type.find("OUT") != std::string::npos ||
        type.find("VER") != std::string::npos || type.find("TRIMMER") != std::string::npos)
      continue;
    if (type.find("HIP") != std::string::npos) {
      ++hips;
      continue;
    }
    for (const char* end : {"JACK", "TRUNC", "DUTCH"})
      if (type.find(end) != std::string::npos) hip_end = true;
    if (type.find("JACK") != std::string::npos) continue;
    const double length = std::hypot(t.dx, t.dy);
    if (std::fabs(t.dx) >= std::fabs(t.dy)) {
      along_x += length;
    } else {
      along_y += length;
    }
  }
  const int side = hips > 0 ? std::min(2, hips / 2 + hips % 2) : hip_end ? 2 : 0;
  // The commons run across the ridge: the walls square to them see the roof's side.
  if (along_y > along_x) ends_x = side;
  if (along_x > along_y) ends_y = side;
}

namespace {

// Cuts every span of the list that p crosses (away from its ends by more than 1 mm) in two.
void split_at(brace_span_list& list, double p) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    brace_span& s = list[i];
    if (p < s.a + 1 || p > s.b - 1) continue;
    brace_span second{p, s.b, s.level};
    s.b = p;
    list.push_back(second);
  }
}

}  // namespace

void zf_brace_area::split_spans(brace_span_list& tops, brace_span_list& bases) {
  for (std::size_t j = 0; j < tops.size(); ++j) {
    const double start = tops[j].a, end = tops[j].b;
    for (double p : {start, end}) {
      split_at(tops, p);
      split_at(bases, p);
    }
  }
}

void zf_brace_area::prune_base_spans(brace_span_list& bases) {
  for (std::size_t i = 0; i < bases.size(); ++i) {
    for (std::size_t k = 0; k < bases.size();) {
      const double m = bases[i].middle();
      if (k != i && m > bases[k].a && m < bases[k].b && bases[i].level <= bases[k].level) {
        bases.erase(bases.begin() + static_cast<std::ptrdiff_t>(k));
        if (k < i) --i;
        continue;
      }
      ++k;
    }
  }
}

double zf_brace_area::wall_area(const brace_span_list& bases, const brace_span_list& tops) {
  double area = 0;
  for (const brace_span& k : bases) {
    const double m = k.middle();
    double t = 0;
    bool found = false;
    for (const brace_span& top : tops) {
      if (top.level > k.level && m >= top.a && m <= top.b && (!found || top.level > t)) {
        t = top.level;
        found = true;
      }
    }
    area += k.length() * (t - k.level) * 0.000001;
  }
  return area;
}
