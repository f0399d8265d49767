// Hold-downs and brace studs: positions beside braces, girders and openings, at the panel ends and
// evenly between them by the HDOWN line of the system file, kept apart by its minimum spacing and
// written on the panel as "panel hdown".
#include <cmath>
#include <cstring>

#include <algorithm>

#include "brace_hold_downs.h"
#include "common/data_records.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "draw_stud_helpers.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "wall_uplift.h"
#include "zf_draw_stud.h"

// A wall system without an HDOWN line for the wall's wind lays no tie-downs (0); the line's numbers
// are read by the one rule, refused naming the file and line.
double zf_draw_stud::hold_down_field(int n) const {
  return hold_down_line_.empty() ? 0 : require_number(hold_down_record_, n);
}

void zf_draw_stud::read_hold_down_line(const std::string& line) {
  if (hold_down_line_.size() > 1 || line.compare(0, 6, "HDOWN ") != 0) return;
  const std::string wind = draw_stud_helpers::field(line, 1);
  if (wind == "XXXX" || wind == draw_stud_helpers::field(load_record_, 2)) {
    hold_down_line_ = line;
    hold_down_record_ = system_line_;
  }
}

// A hold-down asked for closer to the frame's end than X (beside a jamb near the end, where the
// frame was broken in a pier) is not dropped, nor left to keep the frame's own end hold-down away
// while it is never written: it stands at X from the end, where it serves both.
int zf_draw_stud::add_hold_down(double x) {
  const double edge = mm(hold_down_field(8)), lo = frame_start() + edge, hi = frame_end() - edge;
  if (lo <= hi) x = std::clamp(x, lo, hi);
  const double minimum = mm(hold_down_field(10));
  for (double p : hold_downs_)
    if (std::fabs(p - x) < minimum) return -5002;
  hold_downs_.push_back(x);
  return RTNORM;
}

void zf_draw_stud::hold_down_spacing(double& spacing) const {
  const std::string floor = draw_stud_helpers::field(code_record_, 8);
  const bool non_load_bearing = load_type_ == "N";
  const int column = floor == "T"   ? (non_load_bearing ? 7 : 6)
                     : floor == "S" ? (non_load_bearing ? 6 : 5)
                                    : (non_load_bearing ? 4 : 3);
  const double g = hold_down_field(column);
  spacing = g < 10 ? g * stud_spacing_ : mm(g);
}

double zf_draw_stud::tie_down_uplift() const {
  const double height = wall_height();
  return -net_hold_down_load(code_record_, load_record_, height, design_code_, wall_);
}

// A spacing that is not positive cannot be divided into: the infill is refused and the user told
// once per run. Under a net uplift the tie-downs stand no wider apart than their capacity carries.
double zf_draw_stud::assumed_tie_down_spacing() const {
  return mm(tie_down_spacing(hold_down_line_, code_record_, load_record_, tie_down_uplift(), wall_));
}

void zf_draw_stud::fill_hold_downs(double a, double b, double c) {
  const double spacing = assumed_tie_down_spacing();
  if (!(spacing > 0)) {
    if (!spacing_alerted_)
      sds_alert(("Hold Down Spacing Missing or Zero in System " + system_name_ +
                 "...\nNo Hold Downs Placed Between the Ends...")
                    .c_str());
    spacing_alerted_ = true;
    return;
  }
  const double n = std::ceil((b - a) / spacing), step = (b - a) / n;
  for (int k = 1; k < n; ++k) add_hold_down(a + k * step + c);
}

// A hold-down the panel cannot have (closer than X to its frame's end, where none is written) would
// still keep the panel's own end hold-down away: a brace near an end takes its hold-down on the
// inside.
void zf_draw_stud::add_brace_hold_downs(double d1, double d2) {
  const double x = mm(hold_down_field(8)), lo = frame_start() + x, hi = frame_end() - x, tolerance = 1e-6;
  auto add_either = [&](double first, double second) {
    const bool first_fits = first >= lo - tolerance && first <= hi + tolerance;
    if (first_fits && add_hold_down(first) == RTNORM) return;
    if (second >= lo - tolerance && second <= hi + tolerance) add_hold_down(second);
  };
  // A brace end beyond the frame (a strap across a frame joint) is no end this frame can hold: the
  // racking refuses such a brace, naming it and the joint.
  const auto in_frame = [&](double d) { return d >= frame_start() - tolerance && d <= frame_end() + tolerance; };
  if (in_frame(d1)) add_either(d1 - x, d1 + x);
  if (in_frame(d2)) add_either(d2 + x, d2 - x);
}

void zf_draw_stud::place_brace_studs() {
  for (int i = 0; i < count_; ++i) {
    sds_name ent;
    sds_point c[4], m1, m2;
    if (!entity_at(i, ent) || !has_xdata(ent, "panel brace")) continue;
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM || !inside_panel(c[0])) continue;
    get_trace_end_midpoints(ent, m1, m2);
    // Signed along the panel: an end before its start stays before it rather than mirrored into it.
    double d1 = position_along(corner1_, corner3_, m1), d2 = position_along(corner1_, corner3_, m2);
    if (d1 > d2) std::swap(d1, d2);
    const double tolerance = 1e-6;
    if (d1 >= frame_start() - tolerance) try_place_stud(stud_text_, "B", d1 - stud_width_);
    if (d2 <= frame_end() + tolerance) try_place_stud(stud_text_, "B", d2);
    add_brace_hold_downs(d1, d2);
    const std::string brace = describe_entity(ent, "the brace");
    const double value = brace_hold_down_value(read_kept_record(ent, "panel brace", brace).text, code_record_, brace);
    brace_ends_.push_back({d1 / units_per_mm_, value});
    brace_ends_.push_back({d2 / units_per_mm_, value});
  }
}

void zf_draw_stud::place_hold_downs() {
  if (hold_down_line_.size() < 6) {
    tell_without_hold_downs();
    return;
  }
  // The end hold-downs stand X in from the frame's ends (where the end studs stand), not from the
  // wall's traced ends: the frame may stop short of them at a wall or run past them at a corner.
  const double x = mm(hold_down_field(8));
  add_hold_down(frame_start() + x);
  add_hold_down(frame_end() - x);
  sort_real_array(hold_downs_);
  // Positions the infill adds join the end of the list and pair up as they stand.
  for (std::size_t i = 0; i + 1 < hold_downs_.size(); ++i) {
    const double a = hold_downs_[i], b = hold_downs_[i + 1], middle = (a + b) / 2;
    if (!opening_covers(middle, middle)) fill_hold_downs(a, b, 0);
  }
  write_hold_downs();
}

// A system without an HDOWN record for the panel's wind class builds its panels without
// hold-downs, as it may; the user learns which file lacks which record, once per run.
void zf_draw_stud::tell_without_hold_downs() {
  const std::string wind = draw_stud_helpers::field(load_record_, 2);
  if (!told_without_hold_downs_.insert(system_name_ + "\n" + wind).second) return;
  std::string path, error;
  if (!wall_system_path(system_name_, path, error)) path = system_name_;
  const std::string why = read_lines(system_name_).opened
                              ? path + ": there is no HDOWN record for the wind class " + wind + " or XXXX"
                              : "The wall system file \"" + path + "\" is missing or cannot be read";
  sds_prompt(("\n" + why + "; its panels get no hold-downs...\n").c_str());
}

// Every position that passes (X or more in from the frame's ends) is written, a lone one near the
// end of a short panel included, as mm from the wall's start. Each tie-down carries the frame's net
// uplift from halfway to its neighbours, the end ones to the frame's ends: each one that carries
// more than its capacity (the HDOWN line's field 2, N; at a brace's end the lesser of that and the
// brace's hold-down value, the one device there), or any at all where it has none, is named.
void zf_draw_stud::write_hold_downs() {
  if (hold_down_line_.empty()) return;
  const double x = mm(hold_down_field(8)), tolerance = 1e-6;
  std::string text;
  std::vector<double> written;
  for (double g : hold_downs_)
    if (g >= frame_start() + x - tolerance && g <= frame_end() - x + tolerance) {
      text += " " + format_real(g / units_per_mm_, 2, 0);
      written.push_back(g / units_per_mm_);
    }
  if (!text.empty()) set_xdata_text(panel_, "panel hdown", text);
  const double uplift = tie_down_uplift();
  const std::string label = draw_stud_helpers::field(code_record_, 5) + draw_stud_helpers::field(code_record_, 6);
  name_unheld_places(written, uplift, label);
  // The trusses pull the wall up where they stand, more than their share of the line load at a
  // corner, a door's side or under a girder.
  const std::vector<truss_uplift> trusses =
      truss_uplifts(read_panel_uplift_points(panel_, describe_panel(panel_)), design_code_);
  if ((!(uplift > 0) && trusses.empty()) || written.empty()) return;
  const std::vector<double> forces = frame_tie_down_forces(
      written, frame_start() / units_per_mm_, (frame_end() - frame_start()) / units_per_mm_, uplift, trusses);
  const double reach = hold_down_field(8) + 1;
  for (std::size_t k = 0; k < written.size(); ++k) {
    const double capacity = tie_down_capacity_at(written[k], hold_down_field(2), brace_ends_, reach);
    if (forces[k] <= capacity) continue;
    tie_down_failures_.push_back("Panel " + label + ": the tie-down at " + format_real(written[k], 2, 0) +
                                 " mm carries " + format_real(forces[k] / 1000, 2, 2) + " kN of uplift (" +
                                 format_real(std::max(uplift, 0.0), 2, 2) + " kN/m" +
                                 (trusses.empty() ? "" : " and the trusses standing over it") + "), " +
                                 (capacity > 0 ? "beyond its capacity of " + format_real(capacity / 1000, 2, 2) + " kN"
                                               : "and the system's HDOWN line gives the tie-downs no capacity"));
  }
}

// The tie-down check takes each tie-down to carry the wall from halfway to its neighbours, which
// holds only where the plate between them is held within the spacing the tie-downs are set at:
// each end of the frame, and each jamb that brings a head's uplift down, must have a tie-down no
// farther off, and no two beside each other stand wider apart outside an opening. One that has
// none is named (with the nearest there is), as a short tie-down is.
void zf_draw_stud::name_unheld_places(const std::vector<double>& written, double uplift, const std::string& label) {
  const double spacing = assumed_tie_down_spacing() / units_per_mm_;
  if (!(spacing > 0)) return;
  std::vector<std::pair<double, std::string>> places = {{frame_start() / units_per_mm_, "the frame's start"},
                                                        {frame_end() / units_per_mm_, "the frame's end"}};
  if (uplift > 0)
    for (std::size_t i = 0; i < opening_zones_.count(); ++i)
      for (double side : {opening_zones_.first[i], opening_zones_.second[i]})
        places.push_back({std::fabs(side) / units_per_mm_, "the jamb"});
  for (const auto& [at, what] : places) {
    const std::optional<double> nearest = nearest_tie_down(written, at);
    if (nearest && std::fabs(*nearest - at) <= spacing + 0.5) continue;
    tie_down_failures_.push_back("Panel " + label + ": " + what + " at " + format_real(at, 2, 0) +
                                 " mm has no tie-down within " + format_real(spacing, 2, 0) +
                                 " mm, the spacing the tie-downs are checked at" +
                                 (nearest ? " (the nearest stands at " + format_real(*nearest, 2, 0) + " mm)" : ""));
  }
  // Between two tie-downs the plate carries the wall only as far as that spacing; across an
  // opening the jambs bring its load down to the tie-downs beside them instead.
  std::vector<double> sorted = written;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t k = 0; k + 1 < sorted.size(); ++k) {
    const double a = sorted[k], b = sorted[k + 1], middle = mm((a + b) / 2);
    if (b - a <= spacing + 0.5 || opening_covers(middle, middle)) continue;
    tie_down_failures_.push_back("Panel " + label + ": the tie-downs at " + format_real(a, 2, 0) + " and " +
                                 format_real(b, 2, 0) + " mm stand " + format_real(b - a, 2, 0) +
                                 " mm apart, wider than the " + format_real(spacing, 2, 0) +
                                 " mm the tie-downs are checked at");
  }
}
