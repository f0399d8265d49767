// The uplift plan.
#include "truss/accessories/zt_uplift.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "common/views/view_helpers.h"
#include "truss/accessories/zt_wind.h"
#include "truss/support/support_routines.h"

namespace {

using point = zt_uplift::point;
using line = zt_uplift::line;

constexpr const char* kLineLayer = "Uplift_plan";
constexpr const char* kTextLayer = "Uplift_Plan";
constexpr double kPi = 3.14159265358979323846;

double distance(const point& a, const point& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double direction(const point& from, const point& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// The point moved the length along the direction from `from` to `to` (away when negative).
point toward(const point& p, const point& from, const point& to, double length) {
  const double l = distance(from, to);
  if (l <= 0) return p;
  return {p.x + (to.x - from.x) / l * length, p.y + (to.y - from.y) / l * length};
}

// Where the two segments cross, ends included.
bool segments_cross(const point& a1, const point& a2, const point& b1, const point& b2, point* at = nullptr) {
  sds_point p = {a1.x, a1.y, 0}, q = {a2.x, a2.y, 0}, r = {b1.x, b1.y, 0}, s = {b2.x, b2.y, 0}, out;
  if (sds_inters(p, q, r, s, 1, out) != RTNORM) return false;
  if (at) *at = {out[0], out[1]};
  return true;
}

bool is_same(const line& a, const line& b) { return a.name[0] == b.name[0] && a.name[1] == b.name[1]; }

// A plan line's record by the kept records' rule: empty when the line does not carry it; one given
// twice or held empty is refused naming the line.
std::string xdata(const line& l, const char* app) {
  return read_kept_record(l.name, app, describe_entity(l.name, "the plan line"), record_need::optional).text;
}

// A truss line's spacing or pitch, read whole: refused naming the line when it is missing or no
// number of its range (a spacing "9OO" once lightened the uplift to a hundredth).
double xnumber(const line& l, const char* app, number_range range) {
  return read_kept_number(l.name, app, describe_entity(l.name, "the truss line"), record_need::required, range);
}

// The LINEs wholly inside the window carrying the application's extended data, with their ends.
std::vector<line> lines_in_window(const point& a, const point& b, const char* app) {
  std::vector<line> found;
  sds_point p = {a.x, a.y, 0}, q = {b.x, b.y, 0};
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", -3, 1001, app, 0);
  sds_name ss;
  if (sds_ssget("W", p, q, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      line l;
      sds_point s, e;
      if (sds_ssname(ss, i, l.name) != RTNORM || get_member_end_points(l.name, s, e) != RTNORM) continue;
      l.start = {s[0], s[1]};
      l.end = {e[0], e[1]};
      found.push_back(l);
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return found;
}

bool make_line(const point& a, const point& b, const sds_name like = nullptr) {
  sds_point p = {a.x, a.y, 0}, q = {b.x, b.y, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, kLineLayer, 10, p, 11, q, 0);
  if (like) {
    // The source line's linetype and colour where it has them.
    sds_resbuf* source = sds_entget(like);
    sds_resbuf* tail = list;
    while (tail->rbnext) tail = tail->rbnext;
    for (sds_resbuf* r = source; r; r = r->rbnext) {
      if (r->restype == 6)
        tail = tail->rbnext = sds_buildlist(6, r->resval.rstring, 0);
      else if (r->restype == 62)
        tail = tail->rbnext = sds_buildlist(62, static_cast<int>(r->resval.rint), 0);
    }
    sds_relrb(source);
  }
  const bool made = sds_entmake(list) == RTNORM;
  sds_relrb(list);
  return made;
}

}  // namespace

zt_uplift::zt_uplift() {
  double dimtxt = 0;
  get_sysvar_real("dimtxt", dimtxt);
  text_height = 0.8333 * dimtxt;
}

void zt_uplift::run_tup() {
  zt_uplift plan;
  plan.run();
}

void zt_uplift::run() {
  if (pick_borders() != 5100) return;
  if (select_layout() != RTNORM) return;
  const sds_point a = {location_corner.x, location_corner.y, 0}, b = {location_far.x, location_far.y, 0};
  erase_window_except_sheet(a, b);
  fill_type_classes();
  copy_lines(roof_lines);
  copy_lines(support_lines);
  draw_hips_and_jacks();
  draw_saddles_and_gables();
  process_standard();
  process_girders();
}

int zt_uplift::pick_borders() {
  sds_command(RTSTR, "zoom", RTSTR, "e", 0);
  sds_name source, location;
  sds_point picked;
  int result = cancel_fails(sds_entsel("\nSelect Source Border Containing Truss Layout...", source, picked));
  if (result == RTNORM) result = sds_entsel("\nSelect Location Border for New Uplift Plan...", location, picked);
  if (result == RTNORM) {
    sds_point s = {0, 0, 0}, l = {0, 0, 0};
    get_entity_point(source, s, 10);
    get_entity_point(location, l, 10);
    double scale = 1;
    get_entity_real(location, scale, 41);
    // Both windows run along the border's diagonal at the location border's scale.
    const double reach = 49700 * scale, angle = degrees_to_radians(35.1621);
    source_corner = {s[0], s[1]};
    location_corner = {l[0], l[1]};
    source_far = {s[0] + reach * std::cos(angle), s[1] + reach * std::sin(angle)};
    location_far = {l[0] + reach * std::cos(angle), l[1] + reach * std::sin(angle)};
  }
  sds_command(RTSTR, "zoom", RTSTR, "p", 0);
  // Without both borders there is no plan to draw: Return there ends the command as Escape does.
  if (result != RTNORM) {
    if (result != RTCAN) sds_prompt("\nNo border was picked: no uplift plan was drawn...\n");
    fail_command();
  }
  return result == RTNORM ? 5100 : -5002;
}

int zt_uplift::select_layout() {
  support_lines = lines_in_window(source_corner, source_far, "support_line");
  roof_lines = lines_in_window(source_corner, source_far, "roof_line");
  eaves = lines_in_window(source_corner, source_far, "zt_eave");
  girders = lines_in_window(source_corner, source_far, "zt_girder");
  trusses = lines_in_window(source_corner, source_far, "zt_labeled");
  if (!trusses.empty()) return RTNORM;
  sds_prompt("\nSorry...No Labelled Trusses Found in the Source Border: no uplift plan was drawn...\n");
  fail_command();
  return RTERROR;
}

void zt_uplift::fill_type_classes() {
  saddles_and_gables = {"SADDLE",          "TRUNCSADDLE",  "HALFSADDLE",        "HALFTRUNCSADDLE",
                        "GABLE",           "HALFGABLE",    "TRUNCGABLE",        "HALFTRUNCGABLE",
                        "CEILING",         "RHHALFSADDLE", "RHHALFTRUNCSADDLE", "RHHALFGABLE",
                        "RHHALFTRUNCGABLE"};
  hips_and_jacks = {"RH-HIP", "LH-HIP", "HIP-RH", "HIP-LH", "HIP", "JACK", "JACK-LH", "JACK-RH", "LH-JACK", "RH-JACK"};
  standards = {"STD",      "RHHALFDUTCH", "TRUNC",     "HALF",      "DUTCH",      "RHHALF",
               "PARRALEL", "VER",         "HALFTRUNC", "HALFDUTCH", "RHHALFTRUNC"};
  girder_types = {"TRUNCGIRDER",       "RADIAL",       "HALFTRUNCGIRDER", "HALFGIRDER",
                  "RHHALFTRUNCGIRDER", "RHHALFGIRDER", "GIRDER"};
}

point zt_uplift::moved(const point& p) const {
  return {p.x + location_corner.x - source_corner.x, p.y + location_corner.y - source_corner.y};
}

void zt_uplift::copy_lines(const std::vector<line>& lines) {
  for (const line& l : lines) make_line(moved(l.start), moved(l.end), l.name);
}

std::vector<const line*> zt_uplift::of_class(const std::vector<std::string>& types) const {
  std::vector<const line*> out;
  for (const line& t : trusses)
    if (find_string_in_array(types, xdata(t, "zt_ty")) != 9999) out.push_back(&t);
  return out;
}

double zt_uplift::eave_overhang(const point& e, const point& o) {
  const double along = direction(e, o);
  for (auto it = eaves.begin(); it != eaves.end(); ++it) {
    const point& a = it->start;
    const point& b = it->end;
    const bool parallel = angles_equal(direction(a, b), along, 1) || angles_equal(direction(b, a), along, 1);
    if (distance(a, e) < 5 || (parallel && distance(b, e) < 5)) {
      const double overhang = distance(a, b);
      eaves.erase(it);
      return overhang;
    }
  }
  return 0;
}

void zt_uplift::overhangs(const line& truss) {
  start_overhang = eave_overhang(truss.start, truss.end);
  end_overhang = eave_overhang(truss.end, truss.start);
}

void zt_uplift::draw_truss(const point& f1, const point& f2, point& d1, point& d2) {
  const point m1 = moved(f1), m2 = moved(f2);
  d1 = toward(m1, m2, m1, start_overhang);
  d2 = toward(m2, m1, m2, end_overhang);
  make_line(d1, d2);
}

void zt_uplift::draw_hips_and_jacks() {
  for (const line* t : of_class(hips_and_jacks)) {
    point d1, d2;
    overhangs(*t);
    draw_truss(t->start, t->end, d1, d2);
  }
}

void zt_uplift::draw_saddles_and_gables() {
  for (const line* t : of_class(saddles_and_gables)) {
    point d1, d2;
    overhangs(*t);
    draw_truss(t->start, t->end, d1, d2);
  }
}

void zt_uplift::process_standard() {
  for (const line* t : of_class(standards)) {
    point d1, d2;
    net_line_load(*t, 0);
    overhangs(*t);
    support_positions(*t);
    draw_truss(t->start, t->end, d1, d2);
    reactions(d1, d2);
    label_reactions(d1, d2);
  }
}

void zt_uplift::process_girders() {
  for (const line* t : of_class(girder_types)) {
    point d1, d2;
    overhangs(*t);
    support_positions(*t);
    net_line_load(*t, crossing_half_span(*t));
    draw_truss(t->start, t->end, d1, d2);
    reactions(d1, d2);
    label_reactions(d1, d2);
  }
}

void zt_uplift::support_positions(const line& truss) {
  positions.clear();
  reaction_loads.clear();
  const point& f1 = truss.start;
  const point& f2 = truss.end;
  const double span = distance(f1, f2);
  if (has_xdata(truss.name, "zt_rhsup")) {
    positions.push_back(start_overhang);
    positions.push_back(start_overhang + span);
  }
  if (girder_at_end(truss, f1, f2)) positions.push_back(start_overhang);
  if (girder_at_end(truss, f2, f1)) positions.push_back(start_overhang + span);
  const point g = toward(f1, f2, f1, start_overhang + 2), h = toward(f2, f1, f2, end_overhang + 2);
  for (const line& s : support_lines) {
    point at;
    if (distance(s.start, s.end) > 2 && segments_cross(s.start, s.end, g, h, &at))
      positions.push_back(distance(g, at) - 2);
  }
  std::sort(positions.begin(), positions.end());
}

bool zt_uplift::girder_at_end(const line& truss, const point& e, const point& o) const {
  const point inside = toward(e, e, o, 75), outside = toward(e, o, e, 75);
  for (const line& g : girders)
    if (!is_same(g, truss) && segments_cross(inside, outside, g.start, g.end)) return true;
  return false;
}

double zt_uplift::crossing_half_span(const line& girder) const {
  double widest = 0;
  for (const line& t : trusses) {
    if (is_same(t, girder)) continue;
    const point a = toward(t.start, t.end, t.start, 75), b = toward(t.end, t.start, t.end, 75);
    if (segments_cross(a, b, girder.start, girder.end)) widest = std::max(widest, distance(t.start, t.end) / 2);
  }
  return widest;
}

void zt_uplift::net_line_load(const line& truss, double extra_width) {
  const std::string wind = xdata(truss, "zt_wl");
  const double spacing = xnumber(truss, "zt_sp", {1, 1e5}), pitch = xnumber(truss, "zt_pi", {0, 89.9});
  const double width = extra_width > spacing / 2 ? spacing / 2 + extra_width : spacing;
  std::string found;
  find_loading_set(wind, found);
  const kept_record set = kept_record_of(found, "loading set", "the loading set " + wind);
  const double c = is_cyclonic_wind(wind) ? 0.7 : 0.2;
  const double speed = wind_speed_of_class(wind), q = 0.6 * speed * speed;
  const double external = set.number(10, "external pressure coefficient") * q * 0.001 / std::cos(pitch * kPi / 180);
  const double internal = q * c * 0.001;
  const double dead =
      set.number(4, "top chord dead load", kNotNegative) + set.number(6, "bottom chord dead load", kNotNegative) + 0.06;
  const std::string code = set.field(0, "design code");
  double net = 0;
  if (code.compare(0, 6, "AS/NZS") == 0) {
    net = 0.9 * dead - (internal + external);
  } else if (code.compare(0, 6, "BS5950") == 0) {
    net = dead - 1.4 * (internal + external);
  } else {
    // No rule combines the loads of another code: its trusses get no reactions.
    sds_printf("\nSorry...No Uplift Rule for the Design Code \"%s\" of %s...\n", code.c_str(), wind.c_str());
  }
  load = width * net * 0.001;
}

void zt_uplift::reactions(const point& d1, const point& d2) {
  reaction_loads.clear();
  if (positions.empty()) return;
  std::vector<double> x = {0};
  x.insert(x.end(), positions.begin(), positions.end());
  x.push_back(distance(d1, d2));
  const std::size_t n = x.size();
  // An end support takes its whole overhang.
  for (std::size_t j = 1; j + 1 < n; ++j) {
    double a = (x[j] - x[j - 1]) / 2, b = (x[j + 1] - x[j]) / 2;
    if (j == 1) a *= 2;
    if (j == n - 2) b *= 2;
    reaction_loads.push_back((a + b) * load * 0.001);
  }
}

void zt_uplift::label_reactions(const point& d1, const point& d2) {
  const double h = text_height, along = direction(d1, d2);
  const point middle = {(d1.x + d2.x) / 2, (d1.y + d2.y) / 2};
  sds_point a = {d1.x, d1.y, 0}, b = {d2.x, d2.y, 0};
  const double rotation = readable_angle_between(a, b);
  for (std::size_t i = 0; i < reaction_loads.size(); ++i) {
    if (!(reaction_loads[i] < -0.2)) continue;
    point p = toward(d1, d1, d2, positions[i]);
    p = {p.x + h * std::cos(along + kPi / 2), p.y + h * std::sin(along + kPi / 2)};
    p = distance(d1, middle) > positions[i] ? toward(p, d1, d2, 1.5 * h) : toward(p, d2, d1, 1.5 * h);
    const std::string text = format_real(std::fabs(reaction_loads[i]), 2, 1);
    sds_point at = {p.x, p.y, 0};
    find_free_label_position(at, along, text, h);
    sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, h, RTREAL, rotation, RTSTR, text.c_str(), 0);
    set_last_entity_properties(kTextLayer, "continuous", 3);
  }
}
