// The under-floor rough-in plan.
#include "rough_in_plan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "floor/dialogs/zj_roughin.h"
#include "floor/library/floor_settings.h"
#include "floor/library/option_records.h"
#include "floor/library/record_fields.h"
#include "floor/underfloor/zj_piers.h"

namespace {

constexpr double kQuarter = std::numbers::pi / 2;

void polar(const sds_point from, double angle, double distance, sds_point out) {
  sds_point p = {from[0], from[1], from[2]};
  sds_polar(p, angle, distance, out);
}

bool line_ends(const sds_name line, sds_point a, sds_point b) {
  return get_entity_point(line, a, 10) == RTNORM && get_entity_point(line, b, 11) == RTNORM;
}

bool previous_selection(sds_name out) { return sds_ssget("P", nullptr, nullptr, nullptr, out) == RTNORM; }

// Calls `lay` with each line of the set and its ends.
template <class F>
void each_line(const sds_name ss, F lay) {
  for (long i = 0; i < selection_count(ss); ++i) {
    sds_name line;
    sds_point a, b;
    if (sds_ssname(ss, i, line) == RTNORM && line_ends(line, a, b)) lay(a, b);
  }
}

}  // namespace

rough_in_plan::~rough_in_plan() {
  free_selection(perimeter_);
  free_selection(guides_);
}

void rough_in_plan::run_uru() {
  rough_in_plan plan;
  plan.load_records();
  sds_point inside = {0, 0, 0};
  int rc =
      cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select a Point Within Under Floor Area...", inside));
  if (rc != RTNORM) {
    zj_roughin::show_options();
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect a Point Within Under Floor Area...", inside));
    plan.load_records();
  }
  double angle = 0;
  if (rc == RTNORM) {
    const int turned =
        cancel_fails(sds_getorient(inside, "\nSelect Orientation or Enter Angle for Internal Bearers...", &angle));
    if (turned == RTCAN) rc = RTCAN;
    if (turned != RTNORM) angle = 0;
  }
  if (rc == RTNORM) plan.lay(inside, angle);
  sds_redraw(nullptr, 1);
}

void rough_in_plan::load_records() {
  options = read_option_record(kRoughInOptions);
  under_floor = read_under_floor_settings();
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);
  // The floor's spacing is millimetres; the guide lines are laid in drawing units.
  bearer_spacing = settings_number(get_floor_settings(), floor_field::bearer_spacing) * factor;
}

// Read whole, as the options form reads it: a tick that is no number is refused, not taken as clear.
bool rough_in_plan::option(int field) const {
  return kept_tick(options, field, kRoughInOptions.value_name, "tick " + std::to_string(field + 1));
}

std::string rough_in_plan::refusal() const {
  if (option(rough_in_field::internal_bearers) && !(bearer_spacing > 0))
    return "\nThe internal bearer spacing of the floor settings must be more than 0: no rough-in plan was laid...\n";
  const zj_epeir engaged;
  const zj_ipeir isolated;
  const zj_upost posts;
  const bool interior = option(rough_in_field::internal_bearers);
  const struct {
    const zj_pier& kind;
    bool used;
  } kinds[] = {
      {engaged, option(rough_in_field::engaged_perimeter)},
      {isolated, option(rough_in_field::isolated_perimeter) || (interior && option(rough_in_field::isolated_interior))},
      {posts, option(rough_in_field::post_perimeter) || (interior && option(rough_in_field::post_interior))}};
  for (const auto& k : kinds)
    if (std::string why = k.kind.gap_refusal(under_floor); k.used && !why.empty()) return why;
  return {};
}

void rough_in_plan::lay(const sds_point inside, double angle) {
  if (const std::string why = refusal(); !why.empty()) {
    sds_prompt(why.c_str());
    return;
  }
  if (!make_perimeter(inside)) return;
  if (option(rough_in_field::internal_bearers)) {
    make_guide_lines(angle);
    clean_guide_lines();
  }
  lay_perimeter_runs();
  if (option(rough_in_field::internal_bearers)) lay_interior_runs();
  erase_selection(perimeter_);
  free_selection(perimeter_);
  free_selection(guides_);
  sds_redraw(nullptr, 1);
}

bool rough_in_plan::make_perimeter(const sds_point inside) {
  sds_point at = {inside[0], inside[1], inside[2]};
  if (sds_command(RTSTR, "-boundary", RTPOINT, at, RTSTR, "", 0) != RTNORM) {
    sds_prompt("\nNo closed boundary was found round the point: no rough-in plan was laid...\n");
    return false;
  }
  sds_name outline = {0, 0};
  sds_entlast(outline);
  const double offset =
      kept_record_of(options, "roughin_setting", "the rough-in options").number(rough_in_field::offset, "offset");
  int rc = RTNORM;
  if (offset > 0) {
    // Two outlines set in: one stays in the drawing, its twin becomes the perimeter lines.
    for (int copy = 0; copy < 2 && rc == RTNORM; ++copy)
      rc = sds_command(RTSTR, "offset", RTREAL, offset, RTENAME, outline, RTPOINT, at, RTSTR, "", 0);
    sds_entdel(outline);
  }
  if (rc == RTNORM) rc = sds_command(RTSTR, "explode", RTSTR, "L", RTSTR, "", 0);
  if (rc != RTNORM || !previous_selection(perimeter_)) {
    sds_prompt("\nThe boundary could not be set in and broken into lines: no rough-in plan was laid...\n");
    return false;
  }
  return true;
}

double rough_in_plan::even_spacing(const sds_name lines, double angle, double spacing, sds_point origin) {
  // Each end point's place across the bearers: its distance along the direction at the bearer
  // angle plus 90 degrees from a point far below and left of any drawing, taken with its sign.
  const sds_point far = {-1000000, -1000000, 0};
  const double ux = std::cos(angle + kQuarter), uy = std::sin(angle + kQuarter);
  double least = 1e300, most = -1e300;
  origin[0] = origin[1] = 1e300;
  origin[2] = 0;
  each_line(lines, [&](const sds_point a, const sds_point b) {
    for (const double* p : {a, b}) {
      const double across = (p[0] - far[0]) * ux + (p[1] - far[1]) * uy;
      least = std::min(least, across);
      most = std::max(most, across);
      origin[0] = std::min(origin[0], p[0]);
      origin[1] = std::min(origin[1], p[1]);
    }
  });
  const double extent = most - least;
  if (!(extent > 0)) return spacing;
  return extent / std::ceil(extent / spacing - 1e-9);
}

void rough_in_plan::make_guide_lines(double angle) {
  sds_point origin;
  const double spacing = even_spacing(perimeter_, angle, bearer_spacing, origin);
  sds_command(RTSTR, "ucs", RTSTR, "o", RTPOINT, origin, 0);
  int rc = sds_command(RTSTR, "hatch", RTSTR, "lines", RTREAL, radians_to_degrees(angle), RTREAL, spacing, RTSTR, "no",
                       RTPICKS, perimeter_, RTSTR, "", 0);
  if (rc == RTNORM) rc = sds_command(RTSTR, "explode", RTSTR, "L", RTSTR, "", 0);
  if (rc == RTNORM && !previous_selection(guides_)) guides_[0] = guides_[1] = 0;
  sds_command(RTSTR, "ucs", RTSTR, "w", 0);
}

void rough_in_plan::clean_guide_lines() {
  for (long i = 0; i < selection_count(guides_);) {
    sds_name line;
    sds_point a, b, middle, left, right, x;
    if (sds_ssname(guides_, i, line) != RTNORM || !line_ends(line, a, b)) {
      ++i;
      continue;
    }
    // A drawing without "dashdot" keeps the layer's linetype.
    set_entity_properties(line, "zf_ufloor", "dashdot", 3);
    change_to_loaded_linetype(line, "dashdot");
    set_xdata_text(line, "zf_ibearer", "1");
    // A guide line along the perimeter, or whose middle is within 100 of it, goes.
    mid_point(a, b, middle);
    const double run = sds_angle(a, b);
    polar(middle, run + kQuarter, 100, left);
    polar(middle, run - kQuarter, 100, right);
    bool meets = false;
    each_line(perimeter_, [&](const sds_point p, const sds_point q) {
      if (!meets && sds_inters(left, right, p, q, 1, x) == RTNORM) meets = true;
    });
    if (meets) {
      sds_entdel(line);
      sds_ssdel(line, guides_);
    } else {
      ++i;
    }
  }
}

void rough_in_plan::lay_perimeter_runs() {
  // The items stand to the left of each perimeter line, seen from its first end.
  zj_epeir engaged;
  zj_ipeir isolated;
  zj_upost posts;
  const struct {
    zj_pier& kind;
    int field;
    bool on_the_line;
  } kinds[] = {{engaged, rough_in_field::engaged_perimeter, true},
               {isolated, rough_in_field::isolated_perimeter, false},
               {posts, rough_in_field::post_perimeter, false}};
  for (const auto& k : kinds) {
    if (!option(k.field)) continue;
    each_line(perimeter_, [&](const sds_point a, const sds_point b) {
      sds_point middle, side, foot;
      mid_point(a, b, middle);
      const double run = sds_angle(a, b);
      if (k.on_the_line) {
        polar(middle, 0, 0, side);
        polar(middle, run - kQuarter, 100, foot);
      } else {
        polar(middle, run + kQuarter, 100, side);
        polar(middle, 0, 0, foot);
      }
      k.kind.place_run(a, b, side, foot);
    });
  }
}

void rough_in_plan::lay_interior_runs() {
  zj_ipeir isolated;
  zj_upost posts;
  const struct {
    zj_pier& kind;
    int field, size;
  } kinds[] = {{isolated, rough_in_field::isolated_interior, under_floor_field::isolated_size},
               {posts, rough_in_field::post_interior, under_floor_field::post_size}};
  for (const auto& k : kinds) {
    if (!option(k.field)) continue;
    const double half =
        kept_record_of(under_floor, "under_floor", "the under-floor settings").number(k.size, "size") / 2;
    each_line(guides_, [&](const sds_point a, const sds_point b) {
      // Moved half the size to the left, the items reach back across the line and centre on it.
      const double run = sds_angle(a, b);
      sds_point start, end, middle, side;
      polar(a, run + kQuarter, half, start);
      polar(b, run + kQuarter, half, end);
      mid_point(start, end, middle);
      polar(middle, run - kQuarter, 100, side);
      k.kind.place_run(start, end, side, middle);
    });
  }
}
