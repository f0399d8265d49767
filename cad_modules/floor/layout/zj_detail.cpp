// The floor layout generator: the pipeline, the framing lines and the members placed on them.
#include "zj_detail.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <tuple>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/dialogs/zj_jset.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/webbed_records.h"
#include "floor/members/floor_member.h"
#include "floor/members/floor_outline.h"
#include "floor/underfloor/zj_piers.h"
#include "layout_helpers.h"

namespace {

// What is wrong with a MEMBER record the layout draws from, or empty. Its numbers go into the
// members' outlines, lengths and weights, so a field that is missing or no number (which would
// read as 0) or a size of 0 is refused, naming the file, line and field.
std::string member_record_refusal(const library_record& record) {
  std::string error;
  if (!has_fields(record, member_field::end_word + 1, error)) return error;
  // Sizes in millimetres: less than 1 is no section; more than 100 m is no floor member.
  const number_range positive{1, 1e5}, clearance{0, 1e5}, weight{0, 1e4};
  const std::pair<int, number_range> numbers[] = {{member_field::drafting_width, positive},
                                                  {member_field::max_length, positive},
                                                  {5, clearance},
                                                  {6, clearance},
                                                  {7, clearance},
                                                  {8, clearance},
                                                  {member_field::height, positive},
                                                  {member_field::weight, weight},
                                                  {member_field::actual_width, positive}};
  for (const auto& [n, range] : numbers) {
    double value = 0;
    if (!record_number(record, n, value, error, range)) return error;
  }
  return {};
}

using floor_layout::kPi;
constexpr double kQuarter = kPi / 2;
using floor_members::kSnapEndIntersection;
using floor_members::kSnapNearest;

using floor_members::copy_point;

using floor_layout::polar;

double angle_of(const sds_point p, const sds_point q) { return sds_angle(p, q); }

double distance(const sds_point p, const sds_point q) { return std::hypot(q[0] - p[0], q[1] - p[1]); }

// Moves p by d toward q.
void move_toward(sds_point p, const sds_point q, double d) { polar(p, angle_of(p, q), d, p); }

// Segments crossing (each limited to its ends) or unbounded lines meeting.
bool crosses(const sds_point a, const sds_point b, const sds_point c, const sds_point d, sds_point x) {
  return sds_inters(a, b, c, d, 1, x) == RTNORM;
}
bool meets(const sds_point a, const sds_point b, const sds_point c, const sds_point d, sds_point x) {
  return sds_inters(a, b, c, d, 0, x) == RTNORM;
}

bool line_ends(const sds_name l, sds_point s, sds_point e) {
  return get_entity_point(l, s, 10) == RTNORM && get_entity_point(l, e, 11) == RTNORM;
}

// Both ends moved outward (d > 0) or inward (d < 0) along the line.
void extended(const sds_point s, const sds_point e, double d, sds_point s2, sds_point e2) {
  polar(s, angle_of(e, s), d, s2);
  polar(e, angle_of(s, e), d, e2);
}

bool line_extended(const sds_name l, double d, sds_point s, sds_point e) {
  sds_point a, b;
  if (!line_ends(l, a, b)) return false;
  extended(a, b, d, s, e);
  return true;
}

// A probe across the line a-b at p, `left` to its left and `right` to its right.
void probe_across(const sds_point a, const sds_point b, const sds_point p, double left, double right, sds_point from,
                  sds_point to) {
  const double ang = angle_of(a, b);
  polar(p, ang + kQuarter, left, from);
  polar(p, ang - kQuarter, right, to);
}

double interior_of(const sds_name l) {
  return read_kept_number(l, "zf_interior", describe_entity(l, "the floor boundary line"), record_need::optional);
}

void make_selection(const std::vector<zj_detail::line>& lines, sds_name ss) {
  ss[0] = ss[1] = 0;
  for (const zj_detail::line& l : lines) {
    sds_name result = {0, 0};
    if (sds_ssadd(l.name, ss, result) == RTNORM) ss[0] = result[0], ss[1] = result[1];
  }
}

std::vector<zj_detail::line> lines_of(const sds_name ss) {
  std::vector<zj_detail::line> out;
  long n = 0;
  if (sds_sslength(ss, &n) != RTNORM) return out;
  for (long i = 0; i < n; ++i) {
    zj_detail::line l;
    if (sds_ssname(ss, i, l.name) == RTNORM) out.push_back(l);
  }
  return out;
}

bool last_entity(sds_name out) { return sds_entlast(out) == RTNORM; }

// A field of a member record the layout took (its numbers were checked when it was read): read
// whole all the same, never as its leading digits, and refused naming the record when it is cut
// before it.
std::string member_text(const std::string& record, int n, const char* name) {
  return floor_record(record, "the floor layout's member record").field(n, name);
}

double member_number(const std::string& record, int n, const char* name) {
  return floor_record(record, "the floor layout's member record").number(n, name);
}

bool same_line(const zj_detail::line& a, const zj_detail::line& b) {
  return a.name[0] == b.name[0] && a.name[1] == b.name[1];
}

// Deletes, from the drawing and from `lines`, each line whose two probes, built by `probe` at
// the points `inset` in from its ends, both cross one line of `others` (the line itself aside);
// the line that takes a deleted line's place in the set is examined next. `probe` takes the
// line's ends, the point, the probe's two ends to set and the line's interior angle.
void prune_lines(
    std::vector<zj_detail::line>& lines, const std::vector<zj_detail::line>& others, double inset,
    const std::function<void(const sds_point, const sds_point, const sds_point, sds_point, sds_point, double)>& probe) {
  for (std::size_t i = 0; i < lines.size();) {
    sds_point s, e, si, ei, a1, a2, b1, b2, x;
    bool remove = false;
    if (line_ends(lines[i].name, s, e)) {
      const double theta = interior_of(lines[i].name);
      polar(s, angle_of(s, e), inset, si);
      polar(e, angle_of(e, s), inset, ei);
      probe(s, e, si, a1, a2, theta);
      probe(s, e, ei, b1, b2, theta);
      for (const zj_detail::line& other : others) {
        sds_point os, oe;
        if (same_line(other, lines[i]) || !line_ends(other.name, os, oe)) continue;
        if (crosses(a1, a2, os, oe, x) && crosses(b1, b2, os, oe, x)) {
          remove = true;
          break;
        }
      }
    }
    if (remove) {
      sds_entdel(lines[i].name);
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// The end line other than `self` with an end point within `reach` of p; false when none.
bool end_line_at(const std::vector<zj_detail::line>& lines, const sds_name self, const sds_point p, double reach,
                 zj_detail::line& out) {
  for (const zj_detail::line& l : lines) {
    if (self && l.name[0] == self[0] && l.name[1] == self[1]) continue;
    sds_point s, e;
    if (!line_ends(l.name, s, e)) continue;
    if (distance(s, p) < reach || distance(e, p) < reach) {
      out = l;
      return true;
    }
  }
  return false;
}

}  // namespace

void zj_detail::run_jd() {
  set_sysvar_integer("COPYMODE", 1);
  auto detail = std::make_unique<zj_detail>();
  if (detail->run() != RTNORM) fail_command();
  sds_redraw(nullptr, 0);
}

std::string zj_detail::field(int n) const { return floor_setting(settings_, n, "floor setting"); }

bool zj_detail::none(int settings_field) const { return upper(field(settings_field)) == "NONE"; }

double zj_detail::width_of(const std::string& record) const {
  return member_number(record, member_field::drafting_width, "drafting width") * unit_;
}

std::string zj_detail::find_webbed_data(const std::vector<std::string>& webbed_lines,
                                        const std::string& member_record) {
  if (member_record.empty()) return {};
  return webbed_data_for(webbed_lines, member_text(member_record, member_field::name, "name"));
}

int zj_detail::run() {
  // No outline, no set-out point or no direction ends the command (a cancel fails it).
  const int selected = select_boundaries();
  if (selected == RTCAN) return RTNORM;
  if (selected != RTNORM) {
    sds_printf("\nNo boundaries were selected: no floor was laid out...\n");
    return RTERROR;
  }
  struct free_picked {
    sds_name& ss;
    ~free_picked() {
      if (ss[0] || ss[1]) sds_ssfree(ss);
    }
  } picked{picked_};
  // One outline is one floor: a void drawn inside it would be framed over.
  const std::string inner = floor_members::outline_inside_another(floor_members::closed_outlines(picked_));
  if (!inner.empty()) {
    sds_printf(
        "\nThe floor outline picked holds another closed outline, %s: a floor is laid out on one outline, "
        "without voids. No floor was laid out...\n",
        inner.c_str());
    return RTERROR;
  }
  const int setout = pick_setout();
  if (setout == RTCAN) return RTNORM;
  if (setout != RTNORM) {
    sds_printf("\nNo set-out point and joist direction: no floor was laid out...\n");
    return RTERROR;
  }
  load_settings();
  // Nothing is drawn for a floor whose members cannot be made, and the outline is left as drawn.
  if (!read_floor_system() || !spacings_given()) return RTERROR;
  stamp_version();
  if (!take_boundaries()) return RTERROR;
  for (const line& l : boundary_) {
    sds_point a, b;
    if (!line_ends(l.name, a, b)) continue;
    outline_.push_back({a[0], a[1], b[0], b[1]});
    std::string layer;
    get_entity_string(l.name, layer, 8);
    outline_layers_.push_back(layer.empty() ? "0" : layer);
  }
  if (!mark_interior_sides()) return RTERROR;
  draw_setout_circle();
  even_bearer_spacing();
  const bool families =
      (none(floor_field::internal_bearer) ||
       make_family(radians_to_degrees(joist_direction_) + 90, bearer_spacing_, bearer_origin_, bearers_)) &&
      make_family(radians_to_degrees(joist_direction_), joist_spacing_, setout_, joists_);
  if (!families) {
    // Neither the lines of a family already made nor the set-out circle of a floor not laid out
    // stay behind.
    finish();
    if (circle_[0] || circle_[1]) sds_entdel(circle_);
    return RTERROR;
  }
  remove_edge_joist_lines();
  move_joist_lines_off_leaning_corners();
  cut_joist_lines_at_bearers();
  classify_boundaries();
  split_joist_lines_at_end_lines();
  split_side_lines_at_bearers();
  remove_doubled_end_lines();
  remove_covered_side_lines();
  place_joists();
  if (!none(floor_field::side_bearer)) place_side_bearers();
  if (!none(floor_field::end_bearer)) place_end_bearers();
  place_internal_bearers();
  place_double_internal_bearers();
  if (!framing_holds()) {
    remove_made();
    finish();
    draw_outline_again();
    return RTERROR;
  }
  const bool split = split_long_members();
  finish();
  return split ? RTNORM : RTERROR;
}

int zj_detail::select_boundaries() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "line,lwpolyline", 0), sds_relrb);
  sds_name picked = {0, 0};
  sds_prompt("\nSelect Boundaries for Floor or Return for Setup...\n");
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), picked));
  if (rc != RTNORM && rc != RTCAN) {
    zj_jset::show_floor_settings();
    sds_prompt("\nSelect Boundaries for Floor...\n");
    rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), picked));
  }
  if (rc == RTNORM) {
    picked_[0] = picked[0];
    picked_[1] = picked[1];
  }
  return rc;
}

bool zj_detail::take_boundaries() {
  sds_name out = {0, 0};
  long count = 0;
  if (sds_sslength(picked_, &count) == RTNORM)
    for (long i = 0; i < count; ++i) {
      sds_name ent;
      std::string type;
      if (sds_ssname(picked_, i, ent) == RTNORM && get_entity_string(ent, type, 0) == RTNORM && type == "LWPOLYLINE")
        picked_polylines_.push_back({ent[0], ent[1]});
    }
  explode_polylines_to_lines(picked_, out);
  boundary_ = lines_of(out);
  if (out[0] || out[1]) sds_ssfree(out);
  sds_ssfree(picked_);
  picked_[0] = picked_[1] = 0;
  sds_redraw(nullptr, 0);
  if (boundary_.empty()) sds_printf("\nThe boundaries selected hold no lines: no floor was laid out...\n");
  return !boundary_.empty();
}

int zj_detail::pick_setout() {
  set_osmode(kSnapEndIntersection);
  const int point = cancel_fails(sds_getpoint(nullptr, "\nSelect Setout Point for This Floor...", setout_));
  int rc = point;
  if (point == RTNORM) {
    set_osmode(kSnapNearest);
    rc = cancel_fails(sds_getangle(setout_, "\nSelect Direction for Joists...", &joist_direction_));
  }
  set_osmode(0);
  return rc;
}

void zj_detail::stamp_version() {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, "zeltfloor version", read_release_version());
}

void zj_detail::load_settings() {
  get_drawing_units(unit_, lunits_, luprec_);
  settings_ = get_floor_settings();
  joist_spacing_ = settings_number(settings_, floor_field::joist_spacing) * unit_;
  bearer_spacing_ = settings_number(settings_, floor_field::bearer_spacing) * unit_;
  std::string colours;
  if (read_setting("Zeltfloor", "Zf_colours", colours) == 1 && !trimmed(colours).empty()) colours_ = colours;
}

bool zj_detail::read_floor_system() {
  const floor_file_lines file = read_floor_system_file(settings_);
  if (!file.opened) {
    sds_printf("\nCannot read the floor system file %s: no floor was laid out...\n",
               floor_system_path(settings_).c_str());
    return false;
  }
  if (!file.refusal.empty()) {
    sds_printf("\n%s: no floor was laid out...\n", file.refusal.c_str());
    return false;
  }
  const std::string end = field(floor_field::end_bearer), side = field(floor_field::side_bearer),
                    internal = field(floor_field::internal_bearer), joist = field(floor_field::joist);
  std::string refusal;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::string& l = file.lines[i];
    if (l.compare(0, 6, "MEMBER") != 0) continue;
    const std::string name = member_text(l, member_field::name, "name");
    const bool used = name == end || name == side || name == internal || name == joist;
    if (used && refusal.empty()) refusal = member_record_refusal({file.path, i + 1, l});
    if (name == end) end_record_ = l;
    if (name == side) side_record_ = l;
    if (name == internal) internal_record_ = l;
    if (name == joist) joist_record_ = l;
  }
  webbed_lines_ = webbed_data_lines(file.lines);
  // The FLOOR_LAYOUT record names the shortest piece a cut keeps, as for the cut commands.
  minimum_piece_ = std::max(1.0, floor_layout_number(file, 1, 200, kNotNegative)) * unit_;
  if (!refusal.empty()) {
    sds_printf("\n%s: no floor was laid out...\n", refusal.c_str());
    return false;
  }
  // Every member kind the floor draws needs its section; members 0 wide would pass unnoticed.
  const std::string bearers = field(floor_field::double_internal_bearers);
  const bool internal_used = !none(floor_field::internal_bearer) && (bearers == "0" || bearers == "1");
  std::string missing;
  auto need = [&](bool used, const std::string& record, const std::string& name) {
    if (used && record.empty() && missing.find("\"" + name + "\"") == std::string::npos)
      missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
  };
  need(!none(floor_field::end_bearer), end_record_, end);
  need(!none(floor_field::side_bearer), side_record_, side);
  need(internal_used, internal_record_, internal);
  need(true, joist_record_, joist);
  if (!missing.empty()) {
    sds_printf("\n%s: there is no MEMBER record %s of floor system %s: no floor was laid out...\n", file.path.c_str(),
               missing.c_str(), field(floor_field::system).c_str());
    return false;
  }
  return true;
}

bool zj_detail::spacings_given() const {
  // A spacing of 0 (what the settings keep of a text that is no number) lays out no lines.
  std::string wrong = joist_spacing_ > 0 ? "" : "joist spacing";
  if (!none(floor_field::internal_bearer) && !(bearer_spacing_ > 0))
    wrong += (wrong.empty() ? "" : " and the ") + std::string("internal bearer spacing");
  if (wrong.empty()) return true;
  sds_printf("\nThe %s of the floor settings must be more than 0: no floor was laid out...\n", wrong.c_str());
  return false;
}

void zj_detail::draw_setout_circle() {
  if (sds_command(RTSTR, "circle", RTPOINT, setout_, RTREAL, 100 * unit_, 0) == RTNORM &&
      sds_entlast(circle_) == RTNORM)
    set_xdata_on_last_entity("zf_floor", settings_);
}

void zj_detail::even_bearer_spacing() {
  const sds_point origin = {-1000000, -1000000, 0};
  sds_point along;
  polar(origin, joist_direction_, 100, along);
  double least = 1e12, most = -1e12;
  for (const line& l : boundary_) {
    sds_point s, e;
    if (!line_ends(l.name, s, e)) continue;
    for (double* p : {s, e}) {
      sds_point q, x;
      polar(p, joist_direction_ + kQuarter, 100, q);
      if (!meets(origin, along, p, q, x)) continue;
      const double d = distance(origin, x);
      least = std::min(least, d);
      most = std::max(most, d);
    }
  }
  const double extent = std::abs(most - least);
  // The bays are equal only when their lines are counted from the outline's first end along the
  // joists: from a set-out point off that grid a line would fall a little way inside an end of
  // the floor, its bearer half outside the outline. The set-out point moved along the joists to
  // that end is where the bearer lines start; across the joists it stays.
  const double ux = std::cos(joist_direction_), uy = std::sin(joist_direction_);
  double first = 1e300;
  for (const line& l : boundary_) {
    sds_point s, e;
    if (line_ends(l.name, s, e)) first = std::min({first, s[0] * ux + s[1] * uy, e[0] * ux + e[1] * uy});
  }
  copy_point(setout_, bearer_origin_);
  if (first < 1e300) polar(setout_, joist_direction_, first - (setout_[0] * ux + setout_[1] * uy), bearer_origin_);
  // An outline with no extent along the joists keeps the widest bay allowed.
  if (!(bearer_spacing_ > 0) || !(extent > 0) || least > most) return;
  const double bays = std::ceil(extent / bearer_spacing_ - 1e-9);
  bearer_spacing_ = extent / std::max(1.0, bays);
}

bool zj_detail::mark_interior_sides() {
  sds_name outline;
  make_selection(boundary_, outline);
  std::vector<line> hatches;
  for (const char* angle : {"0", "90"}) {
    const int rc = sds_command(RTSTR, "hatch", RTSTR, "lines", RTSTR, angle, RTREAL, 100 * unit_, RTSTR, "NO", RTPICKS,
                               outline, RTSTR, "", 0);
    line made;
    if (rc == RTNORM && last_entity(made.name)) hatches.push_back(made);
  }
  sds_ssfree(outline);
  if (hatches.size() != 2) {
    for (line& made : hatches) sds_entdel(made.name);
    sds_printf(
        "\nThe host cannot hatch the floor outline of %zu line(s): it must be one closed outline. "
        "No floor was laid out...\n",
        boundary_.size());
    return false;
  }
  resbuf_owner filter(sds_buildlist(RTDXF0, kHatchEntityTypes, 0), sds_relrb);
  for (const line& l : boundary_) {
    sds_point s, e, middle;
    if (!line_ends(l.name, s, e)) continue;
    mid_point(s, e, middle);
    const double ang = angle_of(s, e);
    polar(middle, ang - kQuarter, 2 * unit_, middle);
    sds_point back, forward;
    polar(middle, ang + kPi, 200 * unit_, back);
    polar(middle, ang, 200 * unit_, forward);
    resbuf_owner fence(sds_buildlist(RTPOINT, back, RTPOINT, forward, 0), sds_relrb);
    double interior = ang + kQuarter;
    sds_name found = {0, 0};
    if (sds_ssget("F", fence.get(), nullptr, filter.get(), found) == RTNORM) {
      long n = 0;
      if (sds_sslength(found, &n) == RTNORM && n > 0) interior += kPi;
      sds_ssfree(found);
    }
    set_xdata_real(l.name, "zf_interior", interior);
  }
  for (line& made : hatches) sds_entdel(made.name);
  return true;
}

bool zj_detail::make_family(double degrees, double spacing, const sds_point from, line_set& out) {
  sds_point origin;
  copy_point(from, origin);
  sds_command(RTSTR, "ucs", RTSTR, "o", RTPOINT, origin, 0);
  sds_name outline;
  make_selection(boundary_, outline);
  int rc = sds_command(RTSTR, "hatch", RTSTR, "lines", RTREAL, degrees, RTREAL, spacing, RTSTR, "no", RTPICKS, outline,
                       RTSTR, "", 0);
  sds_ssfree(outline);
  if (rc == RTNORM) rc = sds_command(RTSTR, "explode", RTSTR, "L", RTSTR, "", 0);
  if (rc == RTNORM) {
    sds_name parts = {0, 0};
    if (sds_ssget("P", nullptr, nullptr, nullptr, parts) == RTNORM) {
      out = lines_of(parts);
      sds_ssfree(parts);
    }
  }
  sds_command(RTSTR, "ucs", RTSTR, "w", 0);
  if (rc != RTNORM)
    sds_printf("\nThe host could not hatch the floor outline at %.0f degrees: no floor was laid out...\n", degrees);
  return rc == RTNORM;
}

void zj_detail::remove_edge_joist_lines() {
  const double w = std::trunc(member_number(joist_record_, member_field::drafting_width, "drafting width")) * unit_;
  prune_lines(joists_, boundary_, 100 * unit_,
              [w](const sds_point s, const sds_point e, const sds_point at, sds_point a, sds_point b, double) {
                probe_across(s, e, at, 1.75 * w, 1.75 * w, a, b);
              });
  // A joist line can lie along an outline line for part of its length only: at an inside corner
  // the stem of a T or an L starts where the joist line runs on through the floor. That part is the
  // side bearer's; the joist keeps the rest.
  for (std::size_t i = 0; i < joists_.size(); ++i) {
    sds_point s, e;
    if (!line_ends(joists_[i].name, s, e)) continue;
    const double length = distance(s, e);
    if (!(length > 0)) continue;
    const double ux = (e[0] - s[0]) / length, uy = (e[1] - s[1]) / length;
    for (const line& b : boundary_) {
      sds_point bs, be;
      if (!line_ends(b.name, bs, be)) continue;
      const double along_s = (bs[0] - s[0]) * ux + (bs[1] - s[1]) * uy,
                   along_e = (be[0] - s[0]) * ux + (be[1] - s[1]) * uy;
      const double off_s = (bs[1] - s[1]) * ux - (bs[0] - s[0]) * uy, off_e = (be[1] - s[1]) * ux - (be[0] - s[0]) * uy;
      if (std::abs(off_s) >= 1.75 * w || std::abs(off_e) >= 1.75 * w || std::abs(off_s - off_e) > unit_) continue;
      const double from = std::max(0.0, std::min(along_s, along_e)), to = std::min(length, std::max(along_s, along_e));
      if (to - from <= unit_) continue;
      sds_point cut_from, cut_to;
      polar(s, angle_of(s, e), from, cut_from);
      polar(s, angle_of(s, e), to, cut_to);
      const bool before = from > unit_, after = length - to > unit_;
      if (!before && !after) {
        sds_entdel(joists_[i].name);
        joists_.erase(joists_.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
        break;
      }
      // What the joist keeps runs on from the corner where the outline line leaves it, on that
      // line's line: a joist line off it (the grid set out from elsewhere) would end by the corner
      // half over the end bearer running on past it, or beside it on nothing. Its far end goes
      // back onto the outline it ended on.
      const double off = (off_s + off_e) / 2, shift_x = -uy * off, shift_y = ux * off;
      auto on_line = [&](sds_point corner_end, sds_point far_end) {
        if (!(std::abs(off) > 1e-9 * unit_)) return;
        const sds_point old_far = {far_end[0], far_end[1], 0};
        corner_end[0] += shift_x, corner_end[1] += shift_y;
        far_end[0] += shift_x, far_end[1] += shift_y;
        double best = 1e300;
        sds_point found;
        for (const line& o : boundary_) {
          sds_point os, oe, x;
          if (!line_ends(o.name, os, oe) || !meets(corner_end, far_end, os, oe, x)) continue;
          // On the outline line (its ends included) and on the joist's side of the corner.
          if (std::abs(distance(os, x) + distance(x, oe) - distance(os, oe)) > 0.01 * unit_) continue;
          if ((x[0] - corner_end[0]) * (old_far[0] - corner_end[0]) +
                  (x[1] - corner_end[1]) * (old_far[1] - corner_end[1]) <=
              0)
            continue;
          if (distance(x, old_far) < best) best = distance(x, old_far), copy_point(x, found);
        }
        if (best < 1e300) copy_point(found, far_end);
      };
      if (before && after &&
          sds_command(RTSTR, "copy", RTENAME, joists_[i].name, RTSTR, "", RTPOINT, s, RTPOINT, s, 0) == RTNORM) {
        line rest;
        if (last_entity(rest.name)) {
          sds_point rs, re;
          copy_point(cut_to, rs);
          copy_point(e, re);
          on_line(rs, re);
          set_entity_point(rest.name, rs, 10);
          set_entity_point(rest.name, re, 11);
          joists_.push_back(rest);
        }
      }
      if (before) {
        on_line(cut_from, s);
        set_entity_point(joists_[i].name, s, 10);
        set_entity_point(joists_[i].name, cut_from, 11);
      } else {
        on_line(cut_to, e);
        set_entity_point(joists_[i].name, cut_to, 10);
        set_entity_point(joists_[i].name, e, 11);
      }
      --i;  // the shortened line is looked at again against every outline line
      break;
    }
  }
}

void zj_detail::cut_lines(const sds_name cutter, double extend, double gap, line_set& lines) {
  sds_point cs, ce;
  if (line_extended(cutter, extend, cs, ce)) cut_lines_by(cs, ce, gap, lines);
}

void zj_detail::cut_lines_by(const sds_point cs, const sds_point ce, double gap, line_set& lines) {
  const std::size_t present = lines.size();
  for (std::size_t j = 0; j < present; ++j) {
    sds_point s, e, ts, te, x;
    if (!line_ends(lines[j].name, s, e)) continue;
    extended(s, e, -10 * unit_, ts, te);
    if (!crosses(cs, ce, ts, te, x)) continue;
    sds_point new_end, copy_start;
    polar(x, angle_of(x, s), gap, new_end);
    polar(x, angle_of(x, e), gap, copy_start);
    set_entity_point(lines[j].name, new_end, 11);
    if (sds_command(RTSTR, "copy", RTENAME, lines[j].name, RTSTR, "", RTPOINT, s, RTPOINT, copy_start, 0) != RTNORM)
      continue;
    line piece;
    if (!last_entity(piece.name)) continue;
    set_entity_point(piece.name, e, 11);
    lines.push_back(piece);
  }
}

// The gap half-width where an inline internal bearer crosses a line: half a single bearer's
// width, the whole width of a doubled one.
double zj_detail::bearer_gap() const {
  const double w = width_of(internal_record_);
  return field(floor_field::double_internal_bearers) == "0" ? w / 2 : w;
}

void zj_detail::cut_joist_lines_at_bearers() {
  if (none(floor_field::internal_bearer) || field(floor_field::inline_internal_bearers) != "1") return;
  for (const line& b : bearers_) cut_lines(b.name, 10 * unit_, bearer_gap(), joists_);
}

void zj_detail::classify_boundaries() {
  for (const line& b : boundary_) {
    sds_point bs, be;
    bool end = false;
    if (line_ends(b.name, bs, be))
      for (const line& j : joists_) {
        sds_point s, e, x;
        if (line_extended(j.name, 2 * unit_, s, e) && crosses(s, e, bs, be, x)) {
          end = true;
          break;
        }
      }
    (end ? ends_ : sides_).push_back(b);
  }
}

void zj_detail::split_joist_lines_at_end_lines() {
  if (none(floor_field::end_bearer) || field(floor_field::inline_end_bearers) != "1") return;
  // Each end line lengthened by 75 at both ends, but not past an inside corner where another end
  // line leaves it: there it would cut the joists beside the corner that bear on the other.
  for (const line& end : ends_) {
    sds_point s, e, cs, ce;
    if (!line_ends(end.name, s, e)) continue;
    line other{{0, 0}};
    const double at_s = end_line_at(ends_, end.name, s, 2 * unit_, other) && inside_corner(end, other, s) ? 0 : 75,
                 at_e = end_line_at(ends_, end.name, e, 2 * unit_, other) && inside_corner(end, other, e) ? 0 : 75;
    polar(s, angle_of(e, s), at_s * unit_, cs);
    polar(e, angle_of(s, e), at_e * unit_, ce);
    cut_lines_by(cs, ce, 0, joists_);
  }
}

void zj_detail::split_side_lines_at_bearers() {
  if (none(floor_field::side_bearer) || none(floor_field::internal_bearer) ||
      field(floor_field::inline_internal_bearers) != "1")
    return;
  for (const line& b : bearers_) cut_lines(b.name, 10 * unit_, bearer_gap(), sides_);
}

void zj_detail::remove_doubled_end_lines() {
  const double reach = 100 * unit_;
  prune_lines(ends_, ends_, reach,
              [reach](const sds_point s, const sds_point e, const sds_point at, sds_point a, sds_point b, double) {
                probe_across(s, e, at, reach, reach, a, b);
              });
}

void zj_detail::remove_covered_side_lines() {
  const double w = std::trunc(member_number(joist_record_, member_field::drafting_width, "drafting width")) * unit_;
  const double unit = unit_;
  prune_lines(sides_, joists_, 100 * unit_,
              [w, unit](const sds_point, const sds_point, const sds_point at, sds_point a, sds_point b, double theta) {
                polar(at, theta + kPi, 10 * unit, a);
                polar(at, theta, 20 * unit + w, b);
              });
}

namespace {

// Lines run left to right, and downward when upright: corner 10 then falls on the same side of
// every member of a family. A difference below the tolerance is the host's arithmetic, not a
// direction.
void normalise_line(const sds_name l, sds_point s, sds_point e) {
  get_member_end_points(l, s, e);
  constexpr double kTolerance = 1e-6;
  if (e[0] < s[0] - kTolerance || e[1] > s[1] + kTolerance) {
    set_entity_point(l, e, 10);
    set_entity_point(l, s, 11);
    sds_point t;
    copy_point(s, t);
    copy_point(e, s);
    copy_point(t, e);
  }
}

}  // namespace

bool zj_detail::make_centred_trace(const char* layer, int colour, const sds_point s, const sds_point e,
                                   double width) const {
  const double a = angle_of(s, e);
  sds_point s1, e1, s2, e2;
  polar(s, a - kQuarter, width / 2, s1);
  polar(e, a - kQuarter, width / 2, e1);
  polar(s1, a + kQuarter, width, s2);
  polar(e1, a + kQuarter, width, e2);
  return make_trace(layer, colour, s1, e1, s2, e2);
}

bool zj_detail::make_trace(const char* layer, int colour, const sds_point c10, const sds_point c12, const sds_point c11,
                           const sds_point c13) const {
  sds_point p10, p11, p12, p13;
  copy_point(c10, p10), copy_point(c11, p11), copy_point(c12, p12), copy_point(c13, p13);
  resbuf_owner list(sds_buildlist(RTDXF0, "TRACE", 8, layer, 62, colour, 10, p10, 12, p12, 11, p11, 13, p13, 0),
                    sds_relrb);
  return sds_entmake(list.get()) == RTNORM;
}

void zj_detail::write_member_data(const char* layer, const std::string& record, double level) const {
  made_member made{{0, 0}, layer, record};
  if (last_entity(made.name)) made_.push_back(made);
  set_xdata_on_last_entity("zeltfloor", settings_);
  set_xdata_on_last_entity(layer, "1");
  set_xdata_on_last_entity("zf_member", record + " " + layer);
  set_xdata_on_last_entity("zf_rl", format_real(level, 2, 0));
}

namespace {

// A skewed joint: the end of a member whose long edges end at p (the edge from q) and at p2 (the
// edge from q2) is cut along the line a-b, each edge ending where it meets that line. A member
// square to the line (or along it) keeps its end.
void cut_along(sds_point p, const sds_point q, sds_point p2, const sds_point q2, const sds_point a, const sds_point b) {
  const double mx = p[0] - q[0], my = p[1] - q[1], lx = b[0] - a[0], ly = b[1] - a[1];
  const double m = std::hypot(mx, my), l = std::hypot(lx, ly);
  if (!(m > 0) || !(l > 0)) return;
  const double cosine = std::abs(mx * lx + my * ly) / (m * l);
  if (cosine < 1e-9 || cosine > 1 - 1e-9) return;
  sds_point x, x2;
  if (!meets(q, p, a, b, x) || !meets(q2, p2, a, b, x2)) return;
  copy_point(x, p);
  copy_point(x2, p2);
}

}  // namespace

bool zj_detail::mitre_of_end_bearers(const line& a, const line& b, sds_point corner, sds_point inner) const {
  sds_point as, ae, bs, be, ai, aj, bi, bj;
  if (!line_ends(a.name, as, ae) || !line_ends(b.name, bs, be) || !end_bearer_face(a, ai, aj) ||
      !end_bearer_face(b, bi, bj))
    return false;
  const double ax = ae[0] - as[0], ay = ae[1] - as[1], bx = be[0] - bs[0], by = be[1] - bs[1];
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (!(la > 0) || !(lb > 0) || std::abs(ax * bx + ay * by) / (la * lb) < 1e-9) return false;
  return meets(as, ae, bs, be, corner) && meets(ai, aj, bi, bj, inner);
}

bool zj_detail::inline_end_bearers() const {
  return field(floor_field::inline_end_bearers) == "1" && !none(floor_field::end_bearer);
}

bool zj_detail::end_bearer_face(const line& end, sds_point a, sds_point b) const {
  sds_point s, e;
  if (!line_ends(end.name, s, e)) return false;
  const double theta = interior_of(end.name), ebw = width_of(end_record_);
  polar(s, theta, ebw, a);
  polar(e, theta, ebw, b);
  return true;
}

bool zj_detail::trim_joist_end(sds_point p, const sds_point q, line* fitted) const {
  const double jw = width_of(joist_record_), ebw = width_of(end_record_);
  sds_point inner, outer;
  polar(p, angle_of(p, q), unit_ + ebw, inner);
  polar(p, angle_of(q, p), unit_ + ebw, outer);
  // The end line the joist's end lies on: of those the probe crosses (each lengthened by the
  // joist's width, so that a joist by a corner finds its line), the one crossed nearest the end.
  // Near a corner that is not square the lengthened line of the other edge crosses the probe too,
  // a little way off: fitted to it, the joist would end short of its bearer.
  const line* nearest = nullptr;
  double skew = 0, best = 0;
  for (const line& end : ends_) {
    sds_point s, e, x;
    if (!line_extended(end.name, jw, s, e) || !crosses(inner, outer, s, e, x)) continue;
    if (nearest && !(distance(p, x) < best - 1e-9 * unit_)) continue;
    nearest = &end;
    best = distance(p, x);
    skew = angle_of(s, e) - angle_of(inner, outer);
  }
  if (!nearest) return false;
  double d = std::abs((jw / 2) / std::tan(skew));
  if (field(floor_field::inline_end_bearers) == "1" && !none(floor_field::end_bearer))
    d += std::abs(ebw / std::sin(skew));
  move_toward(p, q, d);
  if (fitted) *fitted = *nearest;
  return true;
}

void zj_detail::place_joists() {
  const int colour = member_colour(joist_record_, member_usage::joist);
  const double jw = width_of(joist_record_), level = settings_number(settings_, floor_field::datum);
  const std::string webbed = find_webbed_data(webbed_lines_, joist_record_);
  for (const line& j : joists_) {
    sds_point s, e;
    normalise_line(j.name, s, e);
    if (!(distance(s, e) > unit_)) continue;
    line at_s, at_e;
    const bool fitted_s = trim_joist_end(s, e, &at_s), fitted_e = trim_joist_end(e, s, &at_e);
    // A joist meeting an end bearer in line with it at a skew is cut along the bearer's face, so
    // that it bears against the face over its whole width: its outer corner stays where the fit
    // put it, and the other corner runs on to the face.
    const double a = angle_of(s, e);
    sds_point s1, e1, s2, e2, fa, fb;
    polar(s, a - kQuarter, jw / 2, s1);
    polar(e, a - kQuarter, jw / 2, e1);
    polar(s1, a + kQuarter, jw, s2);
    polar(e1, a + kQuarter, jw, e2);
    if (inline_end_bearers()) {
      if (fitted_s && end_bearer_face(at_s, fa, fb)) cut_along(s1, e1, s2, e2, fa, fb);
      if (fitted_e && end_bearer_face(at_e, fa, fb)) cut_along(e1, s1, e2, s2, fa, fb);
    }
    if (!make_trace("zf_joist", colour, s1, e1, s2, e2)) continue;
    // A stub in an acute corner shorter than the least piece the floor system keeps is no member to
    // roll, as a cut leaves no such piece: it is left out and named.
    sds_name made;
    if (last_entity(made) && get_member_length(made) < minimum_piece_ - 0.49 * unit_) {
      sds_point middle;
      mid_point(s, e, middle);
      sds_printf(
          "\nA joist of %s at %s,%s is shorter than the least piece of the floor system (FLOOR_LAYOUT field 1, %s) "
          "and is left out...",
          format_real(get_member_length(made) / unit_, 2, 0).c_str(), format_real(middle[0] / unit_, 2, 0).c_str(),
          format_real(middle[1] / unit_, 2, 0).c_str(), format_real(minimum_piece_ / unit_, 2, 0).c_str());
      sds_entdel(made);
      continue;
    }
    write_member_data("zf_joist", joist_record_, level);
    set_xdata_on_last_entity("zj_wdata", webbed);
  }
}

bool zj_detail::lies_on_end_line(const sds_point s, const sds_point e) const {
  sds_point middle, a, b, x;
  mid_point(s, e, middle);
  probe_across(s, e, middle, 50 * unit_, 50 * unit_, a, b);
  for (const line& end : ends_) {
    sds_point es, ee;
    if (line_ends(end.name, es, ee) && crosses(a, b, es, ee, x)) return true;
  }
  return false;
}

// The bearer line, normalised, less what of it runs along an end line (within a unit of it): at an
// L's inside corner the end line of one wing can lie on the bearer line of the other for part of
// its length (the hatch may leave the line a hair inside the outline, so that it runs on past the
// corner), and the rest of the line still carries that wing's joists. A piece that an end line
// passes at its middle is left out, so is a line that lies on an end line all its length.
std::vector<zj_detail::piece> zj_detail::bearer_pieces(const sds_name l) const {
  std::vector<piece> pieces;
  sds_point s, e;
  if (!line_ends(l, s, e)) return pieces;
  normalise_line(l, s, e);
  const double length = distance(s, e);
  if (!(length > 0)) return pieces;
  const double ux = (e[0] - s[0]) / length, uy = (e[1] - s[1]) / length;
  const auto along = [&](const sds_point p) { return (p[0] - s[0]) * ux + (p[1] - s[1]) * uy; };
  const auto off = [&](const sds_point p) { return std::abs((p[1] - s[1]) * ux - (p[0] - s[0]) * uy); };
  std::vector<std::pair<double, double>> covered;
  for (const line& end : ends_) {
    sds_point es, ee;
    if (line_ends(end.name, es, ee) && off(es) < unit_ && off(ee) < unit_)
      covered.push_back({std::min(along(es), along(ee)), std::max(along(es), along(ee))});
  }
  std::sort(covered.begin(), covered.end());
  covered.push_back({length, length});
  double from = 0;
  for (const auto& [first, last] : covered) {
    if (std::min(first, length) - from > unit_) {
      piece p;
      polar(s, angle_of(s, e), from, p.s);
      polar(s, angle_of(s, e), std::min(first, length), p.e);
      if (!lies_on_end_line(p.s, p.e)) pieces.push_back(p);
    }
    from = std::max(from, last);
  }
  return pieces;
}

// An internal bearer's end on the first of `lines` that a probe 350 units either way along it
// crosses: at the crossing, drawn back so that its corner stays on the line, and by the
// crossing member's width where that member lies under it.
bool zj_detail::fit_bearer_end(const line_set& lines, double extra_width, sds_point p, const sds_point q,
                               line* fitted) const {
  const double ibw = width_of(internal_record_);
  sds_point inner, outer;
  polar(p, angle_of(p, q), 350 * unit_, inner);
  polar(p, angle_of(q, p), 350 * unit_, outer);
  for (const line& l : lines) {
    sds_point s, e, x;
    if (!line_ends(l.name, s, e) || !crosses(inner, outer, s, e, x)) continue;
    const double skew = angle_of(s, e) - angle_of(inner, outer);
    double d = std::abs((ibw / 2) / std::tan(skew));
    if (extra_width > 0) d += std::abs(extra_width / std::sin(skew));
    copy_point(x, p);
    move_toward(p, q, d);
    if (fitted) *fitted = l;
    return true;
  }
  return false;
}

void zj_detail::fit_bearer_ends(sds_point s, sds_point e, line* end_at_s, line* end_at_e) const {
  // An internal bearer stops at the inner face of an end bearer at its own level: under the
  // joists, or, at a skewed end (the only place an end line crosses a bearer line), both in line.
  const bool level_with_end = field(floor_field::inline_end_bearers) == "0" ||
                              (inline_end_bearers() && field(floor_field::inline_internal_bearers) == "1");
  const double ebw = level_with_end ? width_of(end_record_) : 0;
  const bool end_s = fit_bearer_end(ends_, ebw, s, e, end_at_s), end_e = fit_bearer_end(ends_, ebw, e, s, end_at_e);
  const bool deeper_side = member_number(side_record_, member_field::height, "height") >
                           member_number(internal_record_, member_field::height, "height");
  const double sbw = deeper_side && field(floor_field::inline_internal_bearers) == "0" ? width_of(side_record_) : 0;
  // Of an end line and a side line both within reach of an end (at a corner of an edge at an
  // angle), the end stops at the one it meets first from inside: a side line beyond the end line
  // would run the bearer out of the floor.
  for (auto [p, q, fitted_to_end] : {std::tuple<double*, double*, bool>{s, e, end_s}, {e, s, end_e}}) {
    sds_point fitted;
    copy_point(p, fitted);
    if (!fit_bearer_end(sides_, sbw, fitted, q)) continue;
    if (!fitted_to_end || distance(fitted, q) <= distance(p, q)) copy_point(fitted, p);
  }
}

void zj_detail::place_internal_bearers() {
  if (none(floor_field::internal_bearer) || field(floor_field::double_internal_bearers) != "0") return;
  const int colour = member_colour(internal_record_, member_usage::internal_bearer);
  const double ibw = width_of(internal_record_);
  const std::string webbed = find_webbed_data(webbed_lines_, internal_record_);
  for (const line& b : bearers_)
    for (piece& p : bearer_pieces(b.name)) {
      double level = settings_number(settings_, floor_field::datum);
      if (field(floor_field::inline_internal_bearers) == "0")
        level -= member_number(internal_record_, member_field::height, "height");
      double* s = p.s;
      double* e = p.e;
      line at_s{{0, 0}}, at_e{{0, 0}};
      fit_bearer_ends(s, e, &at_s, &at_e);
      // At a skewed end bearer in line with it, cut along the bearer's face.
      const double a = angle_of(s, e);
      sds_point s1, e1, s2, e2, fa, fb;
      polar(s, a - kQuarter, ibw / 2, s1);
      polar(e, a - kQuarter, ibw / 2, e1);
      polar(s1, a + kQuarter, ibw, s2);
      polar(e1, a + kQuarter, ibw, e2);
      if (inline_end_bearers() && field(floor_field::inline_internal_bearers) == "1") {
        if ((at_s.name[0] || at_s.name[1]) && end_bearer_face(at_s, fa, fb)) cut_along(s1, e1, s2, e2, fa, fb);
        if ((at_e.name[0] || at_e.name[1]) && end_bearer_face(at_e, fa, fb)) cut_along(e1, s1, e2, s2, fa, fb);
      }
      if (!make_trace("zf_ibearer", colour, s1, e1, s2, e2)) continue;
      write_member_data("zf_ibearer", internal_record_, level);
      set_xdata_on_last_entity("zj_wdata", webbed);
    }
}

void zj_detail::place_double_internal_bearers() {
  if (none(floor_field::internal_bearer) || field(floor_field::double_internal_bearers) != "1") return;
  const int colour = member_colour(internal_record_, member_usage::internal_bearer);
  const double ibw = width_of(internal_record_);
  const std::string webbed = find_webbed_data(webbed_lines_, internal_record_);
  for (const line& b : bearers_)
    for (const piece& p : bearer_pieces(b.name)) {
      double level = settings_number(settings_, floor_field::datum);
      if (field(floor_field::inline_internal_bearers) == "0")
        level -= member_number(internal_record_, member_field::height, "height");
      const double* s0 = p.s;
      const double* e0 = p.e;
      // One bearer on each side of the line: +90 degrees first, then -90.
      for (double side : {kQuarter, -kQuarter}) {
        sds_point s, e;
        const double a = angle_of(s0, e0);
        polar(s0, a + side, ibw / 2, s);
        polar(e0, a + side, ibw / 2, e);
        fit_bearer_ends(s, e);
        const double a2 = angle_of(s, e);
        polar(s, a2 - side, ibw / 2, s);
        polar(e, a2 - side, ibw / 2, e);
        sds_point s2, e2;
        polar(s, a2 + side, ibw, s2);
        polar(e, a2 + side, ibw, e2);
        if (!make_trace("zf_ibearer", colour, s, e, s2, e2)) continue;
        write_member_data("zf_ibearer", internal_record_, level);
        set_xdata_on_last_entity("zj_wdata", webbed);
      }
    }
}

namespace {

// Fits the end p of a bearer (edge p-q on the outline, inner edge `width` inward by theta) to
// the crossing line `other`, whose inner edge lies `other_width` inward: at the foot of where
// the inner edges meet, never beyond the outline corner.
void fit_to_crossing_line(const sds_name other, double other_width, double theta, double width, sds_point p,
                          const sds_point q) {
  sds_point p2, q2, os, oe, is, ie, x1, x2;
  polar(p, theta, width, p2);
  polar(q, theta, width, q2);
  if (!line_ends(other, os, oe)) return;
  const double theta_other = interior_of(other);
  polar(os, theta_other, other_width, is);
  polar(oe, theta_other, other_width, ie);
  sds_point a, b;
  copy_point(p, a);
  copy_point(q, b);
  if (!meets(a, b, os, oe, x1) || !meets(p2, q2, is, ie, x2)) return;
  sds_point foot;
  perpendicular_foot(x2, a, b, foot);
  if (distance(foot, q) > distance(x1, q))
    copy_point(x1, p);
  else
    copy_point(foot, p);
}

}  // namespace

bool zj_detail::fit_side_bearer_end(const sds_name l, sds_point p, const sds_point q, line* fitted) const {
  if (none(floor_field::end_bearer)) return false;
  line end;
  if (!end_line_at(ends_, nullptr, p, 2 * unit_, end)) return false;
  const double w = field(floor_field::inline_end_bearers) == "1" ? width_of(end_record_) : 0;
  fit_to_crossing_line(end.name, w, interior_of(l), width_of(side_record_), p, q);
  if (fitted) *fitted = end;
  return true;
}

void zj_detail::place_side_bearers() {
  const int colour = member_colour(side_record_, member_usage::side_bearer);
  const double sbw = width_of(side_record_), level = settings_number(settings_, floor_field::datum);
  const std::string webbed = find_webbed_data(webbed_lines_, side_record_);
  const std::string flags = member_text(side_record_, 13, "orientations");
  const bool inner_first = flags.size() > 1 && flags[1] == '0';
  for (const line& l : sides_) {
    sds_point s, e, s2, e2;
    normalise_line(l.name, s, e);
    const double theta = interior_of(l.name);
    line at_s, at_e;
    const bool fitted_s = fit_side_bearer_end(l.name, s, e, &at_s), fitted_e = fit_side_bearer_end(l.name, e, s, &at_e);
    polar(s, theta, sbw, s2);
    polar(e, theta, sbw, e2);
    // At a skewed corner the side bearer ends along the face of the end bearer in line with it.
    sds_point fa, fb;
    if (inline_end_bearers()) {
      if (fitted_s && end_bearer_face(at_s, fa, fb)) cut_along(s, e, s2, e2, fa, fb);
      if (fitted_e && end_bearer_face(at_e, fa, fb)) cut_along(e, s, e2, s2, fa, fb);
    }
    keep_inner_corner_inside(s2, e2);
    keep_inner_corner_inside(e2, s2);
    const bool made =
        inner_first ? make_trace("zf_sbearer", colour, s2, e2, s, e) : make_trace("zf_sbearer", colour, s, e, s2, e2);
    if (!made) continue;
    write_member_data("zf_sbearer", side_record_, level);
    set_xdata_on_last_entity("zj_wdata", webbed);
  }
}

// True when an internal bearer carries the line on from p: it lies within a unit of p.
bool zj_detail::bearer_continues_at(const sds_point p) const {
  if (none(floor_field::internal_bearer)) return false;
  for (const line& b : bearers_)
    for (const piece& k : bearer_pieces(b.name)) {
      const double dx = k.e[0] - k.s[0], dy = k.e[1] - k.s[1], length2 = dx * dx + dy * dy;
      if (!(length2 > 0)) continue;
      const double t = std::clamp(((p[0] - k.s[0]) * dx + (p[1] - k.s[1]) * dy) / length2, 0.0, 1.0);
      const sds_point foot = {k.s[0] + t * dx, k.s[1] + t * dy, 0};
      if (distance(p, foot) < unit_) return true;
    }
  return false;
}

// Past an inside corner where an internal bearer carries the end line on, the end bearer does not
// run on along that bearer to the next joist; it runs on only as far as the corner needs: over the
// whole width of a joist whose line passes the corner, which ends on this bearer and would bear
// on it with half its width, and to the inner face of the side bearer that meets the corner, so
// that the corner is framed. Never into the next joist past the corner, and not at all where the
// two bearers share a level (both under the joists): there the run-on would lie inside the other.
double zj_detail::run_on_past_corner(const sds_point a, const sds_point b) const {
  const double datum = settings_number(settings_, floor_field::datum);
  const double end_depth = member_number(end_record_, member_field::height, "height"),
               internal_depth = member_number(internal_record_, member_field::height, "height");
  const double end_top = datum - (field(floor_field::inline_end_bearers) == "0" ? end_depth : 0),
               internal_top = datum - (field(floor_field::inline_internal_bearers) == "0" ? internal_depth : 0);
  if (std::min(end_top, internal_top) - std::max(end_top - end_depth, internal_top - internal_depth) > 0) return 0;
  const double jw = width_of(joist_record_), sbw = width_of(side_record_);
  const double dir = angle_of(b, a);
  sds_point far;
  polar(a, dir, 1.2 * joist_spacing_ + jw, far);
  // Along the end line beyond a: where each joist's centre line crosses it.
  double run_on = 0, next_joist = 1e300;
  for (const line& j : joists_) {
    sds_point h, g, x;
    if (!line_ends(j.name, h, g) || !meets(a, far, h, g, x)) continue;
    // Only a joist that reaches the end line (within its width) is met there.
    sds_point hx, gx;
    extended(h, g, jw, hx, gx);
    if (!crosses(hx, gx, a, far, x) && !crosses(hx, gx, b, a, x)) continue;
    const double along = distance(a, x) * ((x[0] - a[0]) * std::cos(dir) + (x[1] - a[1]) * std::sin(dir) < 0 ? -1 : 1);
    if (std::abs(along) < jw / 2 - 1e-6 * unit_)
      run_on = std::max(run_on, along + jw / 2);  // it passes the corner: carry it whole
    else if (along > 0)
      next_joist = std::min(next_joist, along - jw / 2);
  }
  if (!none(floor_field::side_bearer)) {
    for (const line& side : sides_) {
      sds_point s, e;
      if (!line_ends(side.name, s, e) || (distance(s, a) >= 2 * unit_ && distance(e, a) >= 2 * unit_)) continue;
      // The side bearer's inner face where it crosses the end line's run beyond the corner.
      sds_point is, ie, x;
      const double theta_side = interior_of(side.name);
      polar(s, theta_side, sbw, is);
      polar(e, theta_side, sbw, ie);
      if (!meets(a, far, is, ie, x)) continue;
      const double along = (x[0] - a[0]) * std::cos(dir) + (x[1] - a[1]) * std::sin(dir);
      if (along > 0 && along <= sbw + unit_) run_on = std::max(run_on, along);
    }
  }
  return std::max(0.0, std::min(run_on, next_joist));
}

void zj_detail::extend_end_bearer_to_joist(const sds_name l, sds_point a, const sds_point b) const {
  const double jw = width_of(joist_record_);
  const double dir = angle_of(b, a), theta = interior_of(l);
  sds_point from, to;
  polar(a, dir, jw / 2, from);
  polar(a, dir, 1.2 * joist_spacing_, to);
  if (bearer_continues_at(from)) {
    polar(a, dir, run_on_past_corner(a, b), a);
    return;
  }
  for (const line& j : joists_) {
    sds_point h, g, x;
    if (!line_ends(j.name, h, g) || !crosses(from, to, h, g, x)) continue;
    const double w = std::trunc(member_number(end_record_, member_field::drafting_width, "drafting width")) * unit_;
    sds_point a2, b2, l1, l2, r1, r2, o, p, q, r;
    polar(a, theta, w, a2);
    polar(b, theta, w, b2);
    const double hg = angle_of(h, g);
    polar(h, hg + kQuarter, jw / 2, l1);
    polar(g, hg + kQuarter, jw / 2, l2);
    polar(h, hg - kQuarter, jw / 2, r1);
    polar(g, hg - kQuarter, jw / 2, r2);
    sds_point bb, aa;
    copy_point(b, bb);
    copy_point(a, aa);
    if (!meets(bb, aa, l1, l2, o) || !meets(bb, aa, r1, r2, p) || !meets(a2, b2, l1, l2, q) ||
        !meets(a2, b2, r1, r2, r))
      continue;
    const double m = std::min({distance(bb, o), distance(bb, p), distance(b2, q), distance(b2, r)});
    polar(bb, angle_of(bb, aa), m, a);
    return;
  }
}

void zj_detail::fit_end_bearer_to_end_line(const sds_name l, sds_point p, const sds_point q) const {
  line other;
  if (!end_line_at(ends_, l, p, 2 * unit_, other)) return;
  const double ebw = width_of(end_record_);
  fit_to_crossing_line(other.name, ebw, interior_of(l), ebw, p, q);
}

bool zj_detail::fit_end_bearer_to_side_line(const sds_name l, sds_point a, const sds_point b, line* fitted) const {
  const double ebw = width_of(end_record_), sbw = width_of(side_record_), theta = interior_of(l);
  sds_point t, from, to;
  polar(a, angle_of(b, a), 3 * unit_, t);
  probe_across(a, b, t, 5 * unit_, 5 * unit_, from, to);
  sds_point a2, b2;
  polar(a, theta, ebw, a2);
  polar(b, theta, ebw, b2);
  for (const line& side : sides_) {
    sds_point s, e, x;
    if (!line_ends(side.name, s, e) || !crosses(from, to, s, e, x)) continue;
    const double theta_side = interior_of(side.name);
    sds_point is, ie, g, i, foot, aa, bb;
    polar(s, theta_side, sbw, is);
    polar(e, theta_side, sbw, ie);
    copy_point(a, aa);
    copy_point(b, bb);
    if (!meets(aa, bb, s, e, g) || !meets(a2, b2, is, ie, i)) return false;
    perpendicular_foot(i, aa, bb, foot);
    move_toward(a, b, std::max(distance(aa, g), distance(aa, foot)));
    if (fitted) *fitted = side;
    return true;
  }
  // At an inside corner the side line leaves the end line's end away from the floor's inside, so
  // the probe beyond the end finds it not: the end keeps the corner, to be cut along the side line.
  const line self{{l[0], l[1]}};
  for (const line& side : sides_) {
    sds_point s, e;
    if (!line_ends(side.name, s, e) || (distance(s, a) >= 2 * unit_ && distance(e, a) >= 2 * unit_) ||
        !inside_corner(self, side, a))
      continue;
    if (fitted) *fitted = side;
    return true;
  }
  return false;
}

bool zj_detail::inside_corner(const line& l, const line& other, const sds_point corner) const {
  sds_point s, e;
  if (!line_ends(other.name, s, e)) return false;
  const double* far = distance(s, corner) > distance(e, corner) ? s : e;
  const double theta = interior_of(l.name), length = distance(corner, far);
  if (!(length > 0)) return false;
  // Beyond the line's inner side by more than the host's arithmetic: a straight run is no corner.
  return ((far[0] - corner[0]) * std::cos(theta) + (far[1] - corner[1]) * std::sin(theta)) / length < -1e-9;
}

void zj_detail::place_end_bearers() {
  const int colour = member_colour(end_record_, member_usage::end_bearer);
  const double ebw = width_of(end_record_);
  const std::string webbed = find_webbed_data(webbed_lines_, end_record_);
  const std::string flags = member_text(end_record_, 13, "orientations");
  const bool inner_first = !flags.empty() && flags[0] == '0';
  double level = settings_number(settings_, floor_field::datum);
  if (field(floor_field::inline_end_bearers) == "0")
    level -= member_number(end_record_, member_field::height, "height");
  for (const line& l : ends_) {
    sds_point s, e, s2, e2;
    normalise_line(l.name, s, e);
    const double theta = interior_of(l.name);
    // Where another end line leaves the corner into the floor (an inside corner), both end bearers
    // end square at the corner, or short of it where a joist passes by: run on past it or mitred,
    // one would lie in the other.
    line other_s{{0, 0}}, other_e{{0, 0}};
    const bool inside_s = end_line_at(ends_, l.name, s, 2 * unit_, other_s) && inside_corner(l, other_s, s),
               inside_e = end_line_at(ends_, l.name, e, 2 * unit_, other_e) && inside_corner(l, other_e, e);
    // Likewise at an inside corner with a side line at a skew: its side bearer runs on to this
    // bearer's face.
    auto skewed_side_at = [&](const sds_point p, const sds_point q) {
      for (const line& side : sides_) {
        sds_point a, b;
        if (!line_ends(side.name, a, b) || (distance(a, p) >= 2 * unit_ && distance(b, p) >= 2 * unit_) ||
            !inside_corner(l, side, p))
          continue;
        const double cosine = std::abs(std::cos(angle_of(a, b) - angle_of(p, q)));
        if (cosine > 1e-9) return true;
      }
      return false;
    };
    const bool skewed_s = skewed_side_at(s, e), skewed_e = skewed_side_at(e, s);
    for (auto [p, q, inside] :
         {std::tuple<double*, double*, bool>{s, e, inside_s || skewed_s}, {e, s, inside_e || skewed_e}}) {
      sds_point fitted;
      copy_point(p, fitted);
      extend_end_bearer_to_joist(l.name, fitted, q);
      if (!inside || distance(fitted, q) < distance(p, q)) copy_point(fitted, p);
    }
    const bool end_at_s = !inside_s && end_line_at(ends_, l.name, s, 2 * unit_, other_s),
               end_at_e = !inside_e && end_line_at(ends_, l.name, e, 2 * unit_, other_e);
    fit_end_bearer_to_end_line(l.name, s, e);
    fit_end_bearer_to_end_line(l.name, e, s);
    line side_s, side_e;
    const bool side_at_s = fit_end_bearer_to_side_line(l.name, s, e, &side_s),
               side_at_e = fit_end_bearer_to_side_line(l.name, e, s, &side_e);
    polar(s, theta, ebw, s2);
    polar(e, theta, ebw, e2);
    // In line with the joists, an end bearer runs into the corner: at a skewed corner it ends along
    // the outline's side line, where the side bearer meets its face.
    sds_point fa, fb;
    if (inline_end_bearers()) {
      if (side_at_s && line_ends(side_s.name, fa, fb)) cut_along(s, e, s2, e2, fa, fb);
      if (side_at_e && line_ends(side_e.name, fa, fb)) cut_along(e, s, e2, s2, fa, fb);
    }
    // Two end bearers meeting at a corner that is not square are mitred: both end on the line from
    // the outline's corner to the crossing of their inner faces.
    if (end_at_s && mitre_of_end_bearers(l, other_s, fa, fb)) cut_along(s, e, s2, e2, fa, fb);
    if (end_at_e && mitre_of_end_bearers(l, other_e, fa, fb)) cut_along(e, s, e2, s2, fa, fb);
    keep_inner_corner_inside(s2, e2);
    keep_inner_corner_inside(e2, s2);
    const bool made =
        inner_first ? make_trace("zf_ebearer", colour, s2, e2, s, e) : make_trace("zf_ebearer", colour, s, e, s2, e2);
    if (!made) continue;
    write_member_data("zf_ebearer", end_record_, level);
    set_xdata_on_last_entity("zj_wdata", webbed);
  }
}

namespace {

// A member's outline in its own frame: the axis from the middle of its start end (corners 10, 11)
// to the middle of its far end (12, 13), and the corners.
struct member_frame {
  sds_point c[4];  // 10, 11, 12, 13
  sds_point s;
  double ux = 1, uy = 0, width = 0;
  double along(const sds_point p) const { return (p[0] - s[0]) * ux + (p[1] - s[1]) * uy; }
  double off(const sds_point p) const { return (p[1] - s[1]) * ux - (p[0] - s[0]) * uy; }
  double least() const { return std::min({along(c[0]), along(c[1]), along(c[2]), along(c[3])}); }
  double most() const { return std::max({along(c[0]), along(c[1]), along(c[2]), along(c[3])}); }
};

bool frame_of(const sds_name m, member_frame& f) {
  const int codes[] = {10, 11, 12, 13};
  for (int k = 0; k < 4; ++k)
    if (get_entity_point(m, f.c[k], codes[k]) != RTNORM) return false;
  sds_point e;
  mid_point(f.c[0], f.c[1], f.s);
  mid_point(f.c[2], f.c[3], e);
  const double length = distance(f.s, e);
  if (!(length > 0)) return false;
  f.ux = (e[0] - f.s[0]) / length, f.uy = (e[1] - f.s[1]) / length;
  // Its width square across its long sides: an end cut at an angle is longer than the member is wide
  // (106 for a 75 member cut at 45 degrees), and would take a bearer under it for one that stops short
  // of its far side.
  f.width = std::abs(f.off(f.c[0]) - f.off(f.c[1]));
  return true;
}

// Where `other` lies across the member of frame `f`, as the stretch of the member's axis it
// covers; false when it lies along it or clear of it. With `whole`, only where it passes under the
// member's whole width (a bearer that carries it there); else touching it counts.
bool stretch_across(const member_frame& f, const member_frame& other, double tolerance, bool whole, double& from,
                    double& to) {
  const double sine = other.ux * f.uy - other.uy * f.ux;
  if (std::abs(sine) < 0.1) return false;  // along the member: it crosses nothing
  sds_point os, oe;
  mid_point(other.c[0], other.c[1], os);
  mid_point(other.c[2], other.c[3], oe);
  const double reach = f.width / 2 + tolerance;
  const double a = f.off(os), b = f.off(oe);
  if ((a > reach && b > reach) || (a < -reach && b < -reach)) return false;
  if (whole && (std::min(a, b) > -f.width / 2 + tolerance || std::max(a, b) < f.width / 2 - tolerance)) return false;
  // The other's centre line where it crosses the member's axis, and its width along the axis.
  const double t = a / (a - b);
  const sds_point x = {os[0] + t * (oe[0] - os[0]), os[1] + t * (oe[1] - os[1]), 0};
  const double centre = f.along(x), half = other.width / 2 / std::abs(sine);
  if (centre < f.least() - tolerance || centre > f.most() + tolerance) return false;
  from = centre - half, to = centre + half;
  return true;
}

// The piece ends where the member's two long edges meet the line across its axis at `at`.
void edges_at(const member_frame& f, double at, sds_point p1, sds_point p2) {
  const sds_point a = {f.s[0] + at * f.ux, f.s[1] + at * f.uy, 0};
  const sds_point b = {a[0] - f.uy, a[1] + f.ux, 0};
  sds_point c0, c1, c2, c3;
  copy_point(f.c[0], c0), copy_point(f.c[1], c1), copy_point(f.c[2], c2), copy_point(f.c[3], c3);
  if (!meets(a, b, c0, c2, p1)) copy_point(a, p1);
  if (!meets(a, b, c1, c3, p2)) copy_point(a, p2);
}

}  // namespace

bool zj_detail::split_long_members() {
  const double tolerance = unit_;
  std::string refused;
  int refused_count = 0;
  const std::vector<made_member> made = made_;
  for (const made_member& m : made) {
    std::string record = m.record;
    std::erase_if(record, [](char c) { return c == '(' || c == ')'; });
    const double most = member_number(record, member_field::max_length, "maximum length") * unit_;
    member_frame f;
    if (!(most > 0) || !frame_of(m.name, f) || get_member_length(m.name) <= most + 0.49 * unit_) continue;
    // A joist or a side bearer is split over a bearer, where both pieces bear; a bearer that joists
    // run into or across is split between two joists, so that every joist bears on one piece.
    const bool carried = m.layer == "zf_joist" || m.layer == "zf_sbearer";
    std::vector<std::pair<double, double>> stretches;
    for (const made_member& o : made_) {  // pieces of members split already included
      if (o.name[0] == m.name[0] && o.name[1] == m.name[1]) continue;
      if (carried ? o.layer == "zf_joist" : o.layer != "zf_joist") continue;
      member_frame g;
      double from = 0, to = 0;
      if (frame_of(o.name, g) && stretch_across(f, g, tolerance, carried, from, to)) stretches.push_back({from, to});
    }
    std::sort(stretches.begin(), stretches.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& st : stretches) {
      if (!merged.empty() && st.first <= merged.back().second + tolerance)
        merged.back().second = std::max(merged.back().second, st.second);
      else
        merged.push_back(st);
    }
    const double first = f.least(), last = f.most();
    std::vector<double> at = {first};
    if (carried) {
      for (const auto& st : merged) at.push_back((st.first + st.second) / 2);
    } else {
      // A bearer's joint stands on a pier of its own between two joists; the plies of a doubled
      // bearer are jointed on different piers, so a gap where the ply beside it is jointed is passed.
      for (std::size_t k = 1; k < merged.size(); ++k) {
        const double cut = (merged[k - 1].second + merged[k].first) / 2;
        const sds_point p = {f.s[0] + cut * f.ux, f.s[1] + cut * f.uy, 0};
        const bool beside = std::any_of(bearer_joints_.begin(), bearer_joints_.end(), [&](const bearer_joint& j) {
          return std::hypot(j.at[0] - p[0], j.at[1] - p[1]) <= 1.5 * f.width + tolerance;
        });
        if (!beside) at.push_back(cut);
      }
    }
    at.push_back(last);
    std::sort(at.begin() + 1, at.end() - 1);
    // The fewest pieces, each within the maximum and no shorter than the shortest piece kept; of
    // as many, the one whose shortest piece is longest.
    const std::size_t n = at.size();
    std::vector<int> pieces(n, -1), before(n, -1);
    std::vector<double> shortest(n, 0);
    pieces[0] = 0, shortest[0] = 1e300;
    for (std::size_t i = 1; i < n; ++i)
      for (std::size_t j = 0; j < i; ++j) {
        const double length = at[i] - at[j];
        if (pieces[j] < 0 || length > most + 0.49 * unit_ || (length < minimum_piece_ && (j > 0 || i + 1 < n)))
          continue;
        const double least = std::min(shortest[j], length);
        if (pieces[i] < 0 || pieces[j] + 1 < pieces[i] || (pieces[j] + 1 == pieces[i] && least > shortest[i] + 1e-9)) {
          pieces[i] = pieces[j] + 1, shortest[i] = least, before[i] = static_cast<int>(j);
        }
      }
    if (pieces[n - 1] < 0) {
      sds_point s, e;
      get_member_end_points(m.name, s, e);
      refused += "\n  " +
                 std::string(m.layer == "zf_joist"     ? "a joist"
                             : m.layer == "zf_sbearer" ? "a side bearer"
                             : m.layer == "zf_ebearer" ? "an end bearer"
                                                       : "an internal bearer") +
                 " " + member_text(record, member_field::name, "name") + " from " + format_real(s[0] / unit_, 2, 0) +
                 "," + format_real(s[1] / unit_, 2, 0) + " to " + format_real(e[0] / unit_, 2, 0) + "," +
                 format_real(e[1] / unit_, 2, 0) + ", " + format_real(get_member_length(m.name) / unit_, 2, 0) +
                 " long, " + format_real(most / unit_, 2, 0) + " at most";
      ++refused_count;
      continue;
    }
    std::vector<double> cuts;
    for (int i = before[n - 1]; i > 0; i = before[static_cast<std::size_t>(i)])
      cuts.push_back(at[static_cast<std::size_t>(i)]);
    std::reverse(cuts.begin(), cuts.end());
    // The pieces after the first are copies of the member, data and all; the member keeps the first.
    for (std::size_t k = 0; k < cuts.size(); ++k) {
      sds_point p10, p11, p12, p13;
      edges_at(f, cuts[k], p10, p11);
      if (k + 1 < cuts.size()) {
        edges_at(f, cuts[k + 1], p12, p13);
      } else {
        copy_point(f.c[2], p12), copy_point(f.c[3], p13);
      }
      sds_point base = {0, 0, 0};
      sds_name piece;
      if (sds_command(RTSTR, "copy", RTENAME, m.name, RTSTR, "", RTPOINT, base, RTPOINT, base, 0) != RTNORM ||
          !last_entity(piece))
        continue;
      set_entity_point(piece, p10, 10);
      set_entity_point(piece, p11, 11);
      set_entity_point(piece, p12, 12);
      set_entity_point(piece, p13, 13);
      made_member copied{{piece[0], piece[1]}, m.layer, m.record};
      made_.push_back(copied);
    }
    sds_point p12, p13;
    edges_at(f, cuts.front(), p12, p13);
    set_entity_point(m.name, p12, 12);
    set_entity_point(m.name, p13, 13);
    if (!carried)
      for (double cut : cuts)
        bearer_joints_.push_back({{f.s[0] + cut * f.ux, f.s[1] + cut * f.uy, 0},
                                  std::atan2(f.uy, f.ux),
                                  m.layer == "zf_ebearer",
                                  member_text(record, member_field::name, "name")});
  }
  place_joint_piers();
  if (refused_count == 0) return true;
  sds_printf(
      "\nThe floor is laid out, but %d member(s) are longer than the maximum length of their MEMBER record and "
      "no bearer they cross (or gap between the joists they carry) splits into pieces within it:%s\nThe machine output "
      "refuses them: cut each at a "
      "support (jjc) or choose a longer section...\n",
      refused_count, refused.c_str());
  return false;
}

// Each bearer joint gets the pier it stands on (an engaged pier in the perimeter under an end
// bearer, an isolated pier under an internal one), centred on the joint across the bearer, and is
// named with it on the command line.
void zj_detail::place_joint_piers() const {
  for (const bearer_joint& j : bearer_joints_) {
    const bool placed = j.end ? zj_epeir().place_single(j.at, j.angle) : zj_ipeir().place_single(j.at, j.angle);
    sds_printf("\n%s %s jointed at %s,%s over %s%s", j.end ? "End bearer" : "Internal bearer", j.section.c_str(),
               format_real(j.at[0] / unit_, 2, 0).c_str(), format_real(j.at[1] / unit_, 2, 0).c_str(),
               j.end ? "an engaged pier" : "an isolated pier", placed ? " placed there" : ", which could not be drawn");
  }
  if (!bearer_joints_.empty()) sds_printf("\n");
}

namespace {

struct xy {
  double x, y;
};
using polygon = std::vector<xy>;

double cross(const xy& o, const xy& a, const xy& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double area_of(const polygon& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const xy& u = p[i];
    const xy& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// The member's outline in outline order (10, 11, 13, 12), anticlockwise.
bool outline_of(const sds_name m, polygon& out) {
  sds_point c[4];
  const int codes[] = {10, 11, 13, 12};
  for (int k = 0; k < 4; ++k)
    if (get_entity_point(m, c[k], codes[k]) != RTNORM) return false;
  out.clear();
  for (const auto& p : c) out.push_back({p[0], p[1]});
  if (area_of(out) < 0) std::reverse(out.begin(), out.end());
  return true;
}

// The part of convex `subject` inside convex anticlockwise `clip`.
polygon clipped(polygon subject, const polygon& clip) {
  for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
    const xy& a = clip[i];
    const xy& b = clip[(i + 1) % clip.size()];
    polygon kept;
    for (std::size_t j = 0; j < subject.size(); ++j) {
      const xy& p = subject[j];
      const xy& q = subject[(j + 1) % subject.size()];
      const double cp = cross(a, b, p), cq = cross(a, b, q);
      if (cp >= 0) kept.push_back(p);
      if ((cp >= 0) != (cq >= 0)) {
        const double t = cp / (cp - cq);
        kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    subject = kept;
  }
  return subject;
}

double segment_distance(const xy& p, const xy& a, const xy& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Inside or within `tolerance` of the outline of `edges` (one closed outline, in any order).
bool within(const xy& p, const std::vector<std::pair<xy, xy>>& edges, double tolerance) {
  bool inside = false;
  for (const auto& [a, b] : edges) {
    if (segment_distance(p, a, b) <= tolerance) return true;
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// The piece of the segment a-b (from and to, 0 to 1 along it) inside the convex anticlockwise
// outline `m` shrunk by `tolerance` on every side (grown, for a tolerance below 0); false where
// none is.
bool piece_inside(const xy& a, const xy& b, const polygon& m, double tolerance, double& from, double& to) {
  from = 0, to = 1;
  for (std::size_t i = 0; i < m.size() && from < to; ++i) {
    const xy& p = m[i];
    const xy& q = m[(i + 1) % m.size()];
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    if (!(length > 0)) continue;
    // Signed distances inside the side, less the tolerance, at the segment's two ends.
    const double da = cross(p, q, a) / length - tolerance, db = cross(p, q, b) / length - tolerance;
    if (da < 0 && db < 0) return false;
    if (da < 0)
      from = std::max(from, da / (da - db));
    else if (db < 0)
      to = std::min(to, da / (da - db));
  }
  return to - from > 1e-9;
}

// Whether the segment a-b passes through the outline `m` shrunk by `tolerance`; `at` is the
// middle of the piece inside.
bool passes_through(const xy& a, const xy& b, const polygon& m, double tolerance, xy& at) {
  double from, to;
  if (!piece_inside(a, b, m, tolerance, from, to)) return false;
  const double t = (from + to) / 2;
  at = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  return true;
}

// The width of a member: the farthest of its corners from the line of its longest side (a
// member cut at an angle at its ends keeps its long sides parallel).
double member_width(const polygon& m) {
  std::size_t longest = 0;
  auto side = [&m](std::size_t k) {
    const xy& p = m[k];
    const xy& q = m[(k + 1) % m.size()];
    return std::hypot(q.x - p.x, q.y - p.y);
  };
  for (std::size_t k = 1; k < m.size(); ++k)
    if (side(k) > side(longest)) longest = k;
  const double length = side(longest);
  double width = 0;
  if (!(length > 0)) return 0;
  for (const xy& c : m) width = std::max(width, std::abs(cross(m[longest], m[(longest + 1) % m.size()], c)) / length);
  return width;
}

}  // namespace

void zj_detail::keep_inner_corner_inside(sds_point inner, const sds_point other) const {
  std::vector<std::pair<xy, xy>> edges;
  for (const auto& l : outline_) edges.push_back({{l[0], l[1]}, {l[2], l[3]}});
  if (edges.empty() || within({inner[0], inner[1]}, edges, 0.01 * unit_)) return;
  // The crossing of the inner edge with the outline nearest the corner.
  double nearest = 1e300;
  sds_point best;
  for (const auto& l : outline_) {
    const sds_point a = {l[0], l[1], 0}, b = {l[2], l[3], 0};
    sds_point x, i, o;
    copy_point(inner, i);
    copy_point(other, o);
    if (!crosses(i, o, a, b, x) || !(distance(inner, x) < nearest)) continue;
    nearest = distance(inner, x);
    copy_point(x, best);
  }
  if (nearest < 1e300) copy_point(best, inner);
}

namespace {

// Inside the outline of `edges` by the even-odd rule; a point on an edge counts either way.
bool inside_outline(const xy& p, const std::vector<std::pair<xy, xy>>& edges) {
  bool inside = false;
  for (const auto& [a, b] : edges)
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  return inside;
}

// The stretches of the line through `at` in direction (ux, uy) that lie inside the outline, as
// distances along it from `at`.
std::vector<std::pair<double, double>> stretches_inside(const xy& at, double ux, double uy,
                                                        const std::vector<std::pair<xy, xy>>& edges) {
  std::vector<double> t;
  for (const auto& [a, b] : edges) {
    const double ex = b.x - a.x, ey = b.y - a.y, den = ux * ey - uy * ex;
    if (std::abs(den) < 1e-12) continue;  // along the line: its ends are crossings of the edges beside it
    const double wx = a.x - at.x, wy = a.y - at.y;
    const double s = (wx * uy - wy * ux) / den;  // along the edge, 0 to 1
    if (s < -1e-9 || s > 1 + 1e-9) continue;
    t.push_back((wx * ey - wy * ex) / den);
  }
  std::sort(t.begin(), t.end());
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (!(t[i + 1] - t[i] > 1e-9)) continue;
    const double m = (t[i] + t[i + 1]) / 2;
    if (!inside_outline({at.x + m * ux, at.y + m * uy}, edges)) continue;
    if (!out.empty() && std::abs(out.back().second - t[i]) < 1e-9)
      out.back().second = t[i + 1];
    else
      out.push_back({t[i], t[i + 1]});
  }
  return out;
}

}  // namespace

// A joist whose width holds a corner of the outline where an edge runs at an angle to the joists
// would end on two edges there: its end cut by two faces (which a member's four corners cannot
// give), or half of it over nothing, or in the other edge's bearer. The framer moves that joist
// across until it is clear of the corner. At an inside corner its face passes the corner (and the
// inner ends of two end bearers ending square there), on the side of the edge square to the joists,
// where its end bears square against that bearer and the rest of its grid line starts past the
// corner on the edge at the angle; beside an edge along the joists, on the side of the edge at the
// angle, so that the joist ends on it; between two edges at an angle, on the side both go to, else
// the nearer way. At an outside corner it moves the nearer way clear of the corner and, with end
// bearers in line with the joists, of the crossing of the two bearers' inner faces, so that it ends
// against one bearer's face. The gap beside the joist grows by what it moves.
void zj_detail::move_joist_lines_off_leaning_corners() {
  const double jw = width_of(joist_record_);
  if (!(jw > 0) || outline_.empty()) return;
  std::vector<std::pair<xy, xy>> edges;
  for (const auto& l : outline_) edges.push_back({{l[0], l[1]}, {l[2], l[3]}});
  const double ux = std::cos(joist_direction_), uy = std::sin(joist_direction_), nx = -uy, ny = ux;
  const double touch = 0.01 * unit_, ebw = inline_end_bearers() ? width_of(end_record_) : 0;
  // The corners: two edges sharing an end, each by its direction away from the corner.
  struct corner {
    xy at;
    double lo = 0, hi = 0;  // across the joists: what the joist must clear
    int side = 0;           // +1 toward (nx, ny), -1 away from it, 0 the nearer way
  };
  std::vector<corner> corners;
  for (std::size_t i = 0; i < edges.size(); ++i)
    for (std::size_t j = i + 1; j < edges.size(); ++j)
      for (const xy& at : {edges[i].first, edges[i].second}) {
        const auto other_end = [&](const std::pair<xy, xy>& e, xy& far) {
          if (std::hypot(e.first.x - at.x, e.first.y - at.y) <= touch) return far = e.second, true;
          if (std::hypot(e.second.x - at.x, e.second.y - at.y) <= touch) return far = e.first, true;
          return false;
        };
        xy far[2];
        if (!other_end(edges[i], far[0]) || !other_end(edges[j], far[1])) continue;
        xy d[2];
        bool degenerate = false;
        for (int k = 0; k < 2; ++k) {
          const double length = std::hypot(far[k].x - at.x, far[k].y - at.y);
          if (!(length > 0)) degenerate = true;
          d[k] = {(far[k].x - at.x) / std::max(length, 1e-300), (far[k].y - at.y) / std::max(length, 1e-300)};
        }
        const double bx = d[0].x + d[1].x, by = d[0].y + d[1].y, bisector = std::hypot(bx, by);
        if (degenerate || bisector < 1e-6) continue;  // an edge drawn in two pieces is no corner
        // Each edge square to the joists, along them or at an angle: at an angle where a joist end
        // cut along it would be more than a unit longer at one corner than at the other.
        int square = 0, leaning = 0, leaning_sides[2] = {0, 0}, count = 0;
        bool along[2] = {false, false};
        for (int k = 0; k < 2; ++k) {
          const double a = d[k].x * ux + d[k].y * uy, c = d[k].x * nx + d[k].y * ny;
          const int sign = c > 0 ? 1 : -1;
          if (std::abs(a) * jw <= unit_) {
            square = sign;
          } else if (std::abs(c) * jw > unit_) {
            leaning_sides[count++] = sign;
            leaning = sign;
          } else {
            along[k] = true;
          }
        }
        if (count == 0) continue;
        const xy step{at.x + unit_ * bx / bisector, at.y + unit_ * by / bisector};
        const bool outside_corner = inside_outline(step, edges);
        corner c{at, 0, 0, 0};
        c.lo = c.hi = at.x * nx + at.y * ny;
        if (outside_corner) {
          // The crossing of the inner faces of the bearers on the two edges, where neither lies
          // along the joists (their bearers are side bearers, which no joist meets at a corner).
          if (ebw > 0 && !along[0] && !along[1]) {
            xy n[2];
            for (int k = 0; k < 2; ++k) {
              n[k] = {-d[k].y, d[k].x};
              if (n[k].x * d[1 - k].x + n[k].y * d[1 - k].y < 0) n[k] = {-n[k].x, -n[k].y};
            }
            // at + ebw n0 + t d0 = at + ebw n1 + u d1
            const double rx = ebw * (n[1].x - n[0].x), ry = ebw * (n[1].y - n[0].y);
            const double den = d[0].x * -d[1].y - d[0].y * -d[1].x;
            if (std::abs(den) > 1e-12) {
              const double t = (rx * -d[1].y - ry * -d[1].x) / den;
              const xy inner{at.x + ebw * n[0].x + t * d[0].x, at.y + ebw * n[0].y + t * d[0].y};
              const double across = inner.x * nx + inner.y * ny;
              c.lo = std::min(c.lo, across), c.hi = std::max(c.hi, across);
            }
          }
        } else {
          // Two end bearers end square at an inside corner: the joist clears the inner ends of
          // those ends too, so that it bears on a face. (An end bearer meeting a side line there is
          // cut along it, its face running on to the side line.)
          if (ebw > 0 && !along[0] && !along[1])
            for (int k = 0; k < 2; ++k) {
              xy n{-d[k].y, d[k].x};
              if (n.x * d[1 - k].x + n.y * d[1 - k].y > 0) n = {-n.x, -n.y};
              const double across = (at.x + ebw * n.x) * nx + (at.y + ebw * n.y) * ny;
              c.lo = std::min(c.lo, across), c.hi = std::max(c.hi, across);
            }
          if (square)
            c.side = square;
          else if (count == 1 || leaning_sides[0] == leaning_sides[1])
            c.side = leaning;
        }
        corners.push_back(c);
      }
  for (const corner& c : corners) {
    const double corner_along = c.at.x * ux + c.at.y * uy, reach = jw + (c.hi - c.lo);
    // The pieces of the joist line whose width reaches over what it must clear, near the corner
    // along the line.
    std::vector<std::size_t> group;
    double across = 0, least = 1e300, most = -1e300;
    for (std::size_t k = 0; k < joists_.size(); ++k) {
      sds_point s, e;
      if (!line_ends(joists_[k].name, s, e)) continue;
      const double length = distance(s, e);
      if (!(length > 0) || std::abs(((e[0] - s[0]) * nx + (e[1] - s[1]) * ny) / length) > 1e-6) continue;
      const double offset = s[0] * nx + s[1] * ny;
      if (offset <= c.lo - jw / 2 + 1e-6 * unit_ || offset >= c.hi + jw / 2 - 1e-6 * unit_) continue;
      const double a = s[0] * ux + s[1] * uy, b = e[0] * ux + e[1] * uy;
      if (corner_along < std::min(a, b) - reach || corner_along > std::max(a, b) + reach) continue;
      if (!group.empty() && std::abs(offset - across) > touch) continue;
      across = offset;
      group.push_back(k);
      least = std::min({least, a, b});
      most = std::max({most, a, b});
    }
    if (group.empty()) continue;
    // Its middle half a width past what it clears, on the side, else the nearer way.
    const double up = c.hi + jw / 2, down = c.lo - jw / 2;
    const double line_across = c.side > 0 ? up : c.side < 0 ? down : (up - across <= across - down ? up : down);
    const xy origin{line_across * nx, line_across * ny};
    std::vector<std::pair<double, double>> kept;
    for (const auto& [from, to] : stretches_inside(origin, ux, uy, edges))
      if (std::min(to, most) - std::max(from, least) > unit_) kept.push_back({from, to});
    // The group's lines take the stretches in turn; a stretch more is a copy, a line less goes.
    sds_name model = {joists_[group.front()].name[0], joists_[group.front()].name[1]};
    std::vector<line> added;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      sds_point p = {origin.x + kept[k].first * ux, origin.y + kept[k].first * uy, 0},
                q = {origin.x + kept[k].second * ux, origin.y + kept[k].second * uy, 0};
      line target;
      if (k < group.size()) {
        target = joists_[group[k]];
      } else {
        if (sds_command(RTSTR, "copy", RTENAME, model, RTSTR, "", RTPOINT, p, RTPOINT, p, 0) != RTNORM ||
            !last_entity(target.name))
          continue;
        added.push_back(target);
      }
      set_entity_point(target.name, p, 10);
      set_entity_point(target.name, q, 11);
    }
    for (std::size_t k = group.size(); k-- > kept.size();) {
      sds_entdel(joists_[group[k]].name);
      joists_.erase(joists_.begin() + static_cast<std::ptrdiff_t>(group[k]));
    }
    joists_.insert(joists_.end(), added.begin(), added.end());
  }
}

bool zj_detail::framing_holds() const {
  const double tolerance = 0.5 * unit_, area_tolerance = 1 * unit_ * unit_;
  std::vector<std::pair<xy, xy>> edges;
  for (const auto& l : outline_) edges.push_back({{l[0], l[1]}, {l[2], l[3]}});
  if (edges.empty()) return true;
  struct placed {
    polygon outline;
    double top = 0;
    bool joist = false;
  };
  std::vector<placed> members;
  for (const made_member& m : made_) {
    placed p;
    if (!outline_of(m.name, p.outline)) continue;
    p.top = read_kept_number(m.name, "zf_rl", describe_entity(m.name, "the floor member"), record_need::optional);
    p.joist = m.layer == "zf_joist";
    members.push_back(p);
  }
  // Where the framing fails, and how: each place is told by the outline edge nearest to it.
  std::vector<std::pair<xy, std::string>> faults;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const placed& m = members[i];
    // Inside by its whole area: every corner inside, and no outline edge passing through the
    // member (a corner of the outline cutting into it leaves the corners inside and a part out).
    bool inside = true;
    for (const xy& c : m.outline)
      if (inside && !within(c, edges, tolerance)) {
        faults.push_back({c, "a member lies outside the outline"});
        inside = false;
      }
    for (const auto& [a, b] : edges) {
      if (!inside) break;
      xy at;
      if (!passes_through(a, b, m.outline, tolerance, at)) continue;
      faults.push_back({at, "a member lies outside the outline"});
      inside = false;
    }
    for (std::size_t j = i + 1; j < members.size(); ++j) {
      const placed& o = members[j];
      // At one level (RL): a member set under the joists lies below them whatever its depth.
      if (std::abs(m.top - o.top) > 0.5) continue;
      const polygon both = clipped(m.outline, o.outline);
      if (both.size() < 3 || std::abs(area_of(both)) <= area_tolerance) continue;
      xy middle{0, 0};
      for (const xy& p : both)
        middle.x += p.x / static_cast<double>(both.size()), middle.y += p.y / static_cast<double>(both.size());
      faults.push_back({middle, "two members lie in one place"});
    }
    if (!m.joist) continue;
    // Each end (corners 10 and 11, then 13 and 12) bears over its whole width: against the face
    // of one bearer level with it, the end cut to that face from side to side, or on bearers
    // under it, each point of the end on one of them (two side by side where a bearer carries an
    // end line on past an inside corner) and the joist over at least half of each one's width on
    // average, as two joists split over a bearer bear (a skewed end keeps only its outer corner at
    // the edge). An end touching a bearer level with it at a corner, or partly on two such
    // bearers, or running past an end of the bearers under it, bears on nothing.
    for (const auto& [a, b] : {std::pair<xy, xy>{m.outline[0], m.outline[1]}, {m.outline[2], m.outline[3]}}) {
      const double face = 0.01 * unit_, width_of_end = std::hypot(b.x - a.x, b.y - a.y);
      bool borne = false;
      std::vector<std::pair<double, double>> under;
      for (const placed& o : members) {
        if (o.joist || borne) continue;
        const polygon& q = o.outline;
        if (o.top > m.top - 0.5) {
          for (std::size_t k = 0; k < q.size(); ++k)
            borne = borne || (segment_distance(a, q[k], q[(k + 1) % q.size()]) <= face &&
                              segment_distance(b, q[k], q[(k + 1) % q.size()]) <= face);
          continue;
        }
        double from, to;
        if (!piece_inside(a, b, q, -face, from, to)) continue;
        const polygon over = clipped(m.outline, q);
        if (over.size() < 3 || std::abs(area_of(over)) < (to - from) * width_of_end * (member_width(q) / 2 - face))
          continue;
        under.push_back({from, to});
      }
      if (!borne && !under.empty()) {
        std::sort(under.begin(), under.end());
        double reached = 0;
        for (const auto& [from, to] : under)
          if (from * width_of_end <= reached * width_of_end + face) reached = std::max(reached, to);
        borne = reached * width_of_end >= width_of_end - face;
      }
      if (!borne) faults.push_back({{(a.x + b.x) / 2, (a.y + b.y) / 2}, "a joist end bears on no member"});
    }
  }
  if (faults.empty()) return true;
  // Each edge and fault once, at the first place found.
  std::vector<std::pair<std::size_t, std::string>> named;
  std::string told;
  for (const auto& [at, what] : faults) {
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < edges.size(); ++k)
      if (segment_distance(at, edges[k].first, edges[k].second) <
          segment_distance(at, edges[nearest].first, edges[nearest].second))
        nearest = k;
    if (std::find(named.begin(), named.end(), std::pair{nearest, what}) != named.end()) continue;
    named.push_back({nearest, what});
    auto point = [this](const xy& p) { return format_real(p.x / unit_, 2, 0) + "," + format_real(p.y / unit_, 2, 0); };
    told += "\n  the edge from " + point(edges[nearest].first) + " to " + point(edges[nearest].second) + ": " + what +
            " (at " + point(at) + ")";
  }
  sds_printf(
      "\nThe floor cannot be framed on this outline at this joist direction:%s\nFrame those edges by hand or lay the "
      "floor out in parts. No floor was laid out; the outline is left as it was picked...\n",
      told.c_str());
  return false;
}

void zj_detail::remove_made() {
  for (made_member& m : made_) sds_entdel(m.name);
  made_.clear();
  if (circle_[0] || circle_[1]) sds_entdel(circle_);
  circle_[0] = circle_[1] = 0;
}

void zj_detail::draw_outline_again() const {
  // The polylines come back whole (erasing an erased entity brings it back); the lines that were
  // their edges are not drawn again.
  std::vector<std::array<double, 4>> edges;
  for (const auto& [a, b] : picked_polylines_) {
    const sds_name ent = {a, b};
    if (sds_entdel(ent) != RTNORM) continue;
    std::vector<std::array<double, 2>> vertices;
    if (sds_resbuf* list = sds_entget(ent)) {
      for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 10) vertices.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]});
      sds_relrb(list);
    }
    for (std::size_t k = 0; k < vertices.size(); ++k) {
      const auto& p = vertices[k];
      const auto& q = vertices[(k + 1) % vertices.size()];
      edges.push_back({p[0], p[1], q[0], q[1]});
    }
  }
  auto on_a_polyline = [&](const std::array<double, 4>& l) {
    const double tolerance = 1e-6 * unit_;
    auto same = [&](double x1, double y1, double x2, double y2) {
      return std::abs(x1 - x2) <= tolerance && std::abs(y1 - y2) <= tolerance;
    };
    return std::any_of(edges.begin(), edges.end(), [&](const std::array<double, 4>& e) {
      return (same(l[0], l[1], e[0], e[1]) && same(l[2], l[3], e[2], e[3])) ||
             (same(l[0], l[1], e[2], e[3]) && same(l[2], l[3], e[0], e[1]));
    });
  };
  for (std::size_t i = 0; i < outline_.size(); ++i) {
    if (on_a_polyline(outline_[i])) continue;
    const sds_point a = {outline_[i][0], outline_[i][1], 0}, b = {outline_[i][2], outline_[i][3], 0};
    resbuf_owner list(sds_buildlist(RTDXF0, "LINE", 8, outline_layers_[i].c_str(), 10, a, 11, b, 0), sds_relrb);
    sds_entmake(list.get());
  }
}

void zj_detail::finish() {
  for (line_set* set : {&bearers_, &sides_, &ends_, &joists_}) {
    for (line& l : *set) sds_entdel(l.name);
    set->clear();
  }
  boundary_.clear();
}
