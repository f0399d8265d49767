#include "zf_brace_draw.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "brace_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset.h"
#include "framing/settings/zf_qset0.h"

namespace {

using brace_helpers::copy;

// `from` moved `distance` toward `to`; a negative distance moves away.
void toward(const sds_point from, const sds_point to, double distance, sds_point out) {
  sds_point f;
  copy(from, f);
  if (sds_distance(f, to) == 0) return copy(f, out);
  sds_polar(f, sds_angle(f, to), distance, out);
}

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

// Selects the TRACEs carrying one of the applications that the crossing polygon meets.
bool select_crossing(const std::vector<const double*>& points, const char* apps, sds_name out) {
  sds_resbuf* head = nullptr;
  sds_resbuf* tail = nullptr;
  for (const double* p : points) {
    sds_resbuf* rb = sds_newrb(RTPOINT);
    copy(p, rb->resval.rpoint);
    (head ? tail->rbnext : head) = rb;
    tail = rb;
  }
  resbuf_owner polygon(head, sds_relrb);
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE", -3, 1001, apps, 0), sds_relrb);
  return sds_ssget("CP", polygon.get(), nullptr, filter.get(), out) == RTNORM;
}

// The square of four points at `reach` around a point, for a crossing selection.
std::vector<const double*> square_round(const sds_point at, double reach, sds_point corners[4]) {
  for (int i = 0; i < 4; ++i) sds_polar(at, degrees_to_radians(90.0 * (i + 1)), reach, corners[i]);
  return {corners[0], corners[1], corners[2], corners[3]};
}

long length_of(const sds_name ss) {
  long n = 0;
  return sds_sslength(ss, &n) == RTNORM ? n : 0;
}

std::string stud_text(const sds_name ent) {
  std::string text;
  if (!brace_helpers::read_record(ent, "panel stud", "the stud", text))
    brace_helpers::read_record(ent, "panel array", "the stud", text);
  return text;
}

}  // namespace

void zf_brace_draw::run_pib() {
  zf_brace_draw draw;
  draw.run();
  sds_redraw(nullptr, 1);
}

std::string zf_brace_draw::kind_of(const std::string& type_name) {
  if (type_name == "K Brace") return "SOLID";
  if (type_name == "X Brace") return "XBRACE";
  if (type_name == "Type A Brace") return "ABRACE";
  if (type_name == "Type B Brace") return "BBRACE";
  return "STRAP";
}

zf_brace_draw::~zf_brace_draw() {
  if (have_studs_) sds_ssfree(studs_);
}

void zf_brace_draw::run() {
  if (!select_studs()) {
    if (run_calculation) run_calculation();
  } else {
    load_options();
    thaw_layers();
    while (pick()) {
      if (!find_panel() || !read_panel()) break;
      sds_point a, b, middle;
      get_entity_corners(panel_, c1_, c2_, c3_, c4_);
      get_trace_centre_line(panel_, a, b, middle);
      copy(a, s_);
      copy(b, e_);
      sds_point foot;
      perpendicular_foot(p_, a, b, foot);
      copy(foot, p_);
      width_ = sds_distance(c1_, c2_);
      collect_obstacles();
      if (!read_brace_material()) break;
      set_limits();
      choose_free_segment();
      const double stretch = sds_distance(s_, e_);
      if (!fit_to_studs() || !place()) {
        // A strap shorter than the steepest slope the system allows (a short panel a break left)
        // has no stud to end at: the pick says so rather than leave the user to guess.
        if (kind_ == "STRAP" && minimum_ > stretch)
          sds_printf(
              "\nSorry...Both Studs Were Not Found: the free stretch is %s mm, a strap of this %s mm high wall "
              "needs %s mm at the steepest slope its BRACE_MATERIAL line allows...",
              format_real(stretch / u_, 2, 0).c_str(), format_real(height_, 2, 0).c_str(),
              format_real(minimum_ / u_, 2, 0).c_str());
        else
          sds_printf("\nSorry...Both Studs Were Not Found...");
      }
    }
  }
  // A new brace wants studs at its ends and hold-downs beside them: the stud positions are out of
  // date until the next engineering update places them.
  clear_job_status_flags(placed_any_ ? "3 5 6" : "5 6");
  if (have_studs_) sds_ssfree(studs_);
  have_studs_ = false;
}

bool zf_brace_draw::select_studs() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "LWPOLYLINE", -3, 1001, "panel stud,panel array", 0), sds_relrb);
  have_studs_ = sds_ssget("X", nullptr, nullptr, filter.get(), studs_) == RTNORM;
  return have_studs_;
}

void zf_brace_draw::load_options() {
  get_drawing_unit_factor(u_);
  sds_regapp(kBraceApp);
  sds_regapp(kDataApp);
  options_.clear();
  sds_name layer;
  const bool have_layer = layer_zero(layer);
  const kept_record kept =
      have_layer ? read_kept_record(layer, kOptions, kLayerZeroEntity, record_need::optional) : kept_record{};
  const bool from_drawing = kept.present;
  if (from_drawing) options_ = kept.text;
  if (!from_drawing) read_setting(panel_records::kRegistrySection, kOptions, options_);
  if (options_.empty() || brace_helpers::trailing_text(options_, 3) != "EOL") options_ = kDefaultOptions;
  if (!from_drawing && have_layer) set_xdata_text(layer, kOptions, options_);
  type_name_ = brace_helpers::text(options_, 0);
  kind_ = kind_of(type_name_);
}

void zf_brace_draw::thaw_layers() const {
  for (const char* name : {"Brace", "opening_window", "panel_stud", "panel_array"}) {
    sds_name record;
    if (sds_tblobjname("LAYER", name, record) == RTNORM) set_entity_integer(record, 0, 70);
  }
  sds_command(RTSTR, "Regen", 0);
}

bool zf_brace_draw::pick() {
  set_osmode(0);
  const std::string lead = pick_count_ == 0 ? "\nReturn for Setup or Select Location for" : "\nSelect Location for ";
  int rc = sds_getpoint(nullptr, (lead + " " + type_name_ + " Bracing....").c_str(), p_);
  if (pick_count_ == 0 && rc != RTNORM && rc != RTCAN) {
    zf_qset::show_page(0);
    load_options();
    set_osmode(0);
    rc = sds_getpoint(nullptr, ("\nSelect Location for " + type_name_ + " Bracing....").c_str(), p_);
  }
  // Escape ends the placing: after the first pick the command has done its work; before, it fails.
  if (rc == RTCAN && pick_count_ == 0) fail_command();
  ++pick_count_;
  return rc == RTNORM;
}

bool zf_brace_draw::find_panel() {
  const std::string options = zf_qset0::read_panel_drawing_options();
  const double reach =
      0.75 *
      number_or_refuse(brace_helpers::text(options, panel_records::trace::kDraftingWidth),
                       "the panel drawing options record \"" + options + "\"", "drafting width", kNotNegative) *
      u_;
  sds_point corners[4];
  sds_name found;
  if (!select_crossing(square_round(p_, reach, corners), panel_records::kCode, found)) {
    sds_alert("Sorry...No Coded Frame Found...");
    return false;
  }
  bool chosen = false;
  for (long i = 0, n = length_of(found); i < n && !chosen; ++i) {
    sds_name ent;
    sds_point c1, c2, c3, c4, p;
    if (sds_ssname(found, i, ent) != RTNORM || get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) continue;
    copy(p_, p);
    if (is_point_inside_quad(c1, c2, c4, c3, p) == 1) {
      panel_[0] = ent[0], panel_[1] = ent[1];
      chosen = true;
    }
  }
  if (!chosen) sds_ssname(found, 0, panel_);
  sds_ssfree(found);
  return true;
}

bool zf_brace_draw::read_panel() {
  if (!brace_helpers::read_record(panel_, panel_records::kCode, "the wall", code_) ||
      !brace_helpers::read_record(panel_, panel_records::kLoad, "the wall", load_) ||
      !brace_helpers::read_record(panel_, panel_records::kTrace, "the wall", trace_))
    return false;
  average_three_fields(code_, height_);
  wall_type_ = brace_helpers::text(load_, panel_records::load::kSupportType);
  return true;
}

void zf_brace_draw::collect_obstacles() {
  positions_ = {0, sds_distance(s_, e_)};
  sds_point a, b, c;
  toward(c1_, c4_, 1 * u_, a);
  toward(c2_, c3_, 1 * u_, b);
  toward(c3_, c2_, 1 * u_, c);
  // Straps may cross other braces; the other kinds stop at them.
  const char* apps = kind_ == "STRAP" ? "panel opening" : "panel opening,panel brace";
  sds_name found;
  if (!select_crossing({a, b, c}, apps, found)) return;
  for (long i = 0, n = length_of(found); i < n; ++i) {
    sds_name ent;
    sds_point from, to;
    if (sds_ssname(found, i, ent) != RTNORM) continue;
    get_member_end_points(ent, from, to);
    positions_.push_back(sds_distance(s_, from));
    positions_.push_back(sds_distance(s_, to));
  }
  sds_ssfree(found);
  std::sort(positions_.begin(), positions_.end());
}

bool zf_brace_draw::read_brace_material() {
  const std::string system = brace_helpers::text(trace_, panel_records::trace::kSystem);
  const std::vector<std::string> lines = wall_system_records(system);
  const std::string own = "BRACE_MATERIAL " + wall_type_ + " " + kind_, any = "BRACE_MATERIAL XXXX " + kind_;
  for (const std::string& line : lines)
    if (starts_with(line, own) || starts_with(line, any)) {
      material_ = line;
      return true;
    }
  // No brace can be made without its material: the user learns which file lacks which record,
  // and the command fails.
  std::string path, error;
  if (!wall_system_path(system, path, error)) path = system;
  if (read_lines(system).opened)
    sds_printf("\nSorry...%s: there is no BRACE_MATERIAL record for the wall type %s or XXXX and the brace kind %s...",
               path.c_str(), wall_type_.c_str(), kind_.c_str());
  else
    sds_printf("\nSorry...The wall system file \"%s\" is missing or cannot be read...", path.c_str());
  fail_command();
  return false;
}

void zf_brace_draw::set_limits() {
  // The BRACE_MATERIAL line's limits and the options' largest count, read whole.
  const double field5 = brace_helpers::field(material_, 5), field6 = brace_helpers::field(material_, 6);
  std::string rows = brace_helpers::text(load_, panel_records::load::kNoggins);
  int count = 0;
  while (!brace_helpers::trailing_text(rows, count).empty()) ++count;
  minimum_ = field6 * u_;
  maximum_ = std::min({field5, brace_helpers::field(options_, 2), count + 1.0});
  const std::string strap = "Strap";
  if (type_name_.size() >= strap.size() &&
      type_name_.compare(type_name_.size() - strap.size(), strap.size(), strap) == 0) {
    minimum_ = height_ / std::tan(degrees_to_radians(field6)) * u_;
    maximum_ = height_ / std::tan(degrees_to_radians(field5)) * u_;
  }
}

void zf_brace_draw::choose_free_segment() {
  const double length = sds_distance(s_, e_), x = std::max(10 * u_, sds_distance(s_, p_));
  double lo = 0, hi = length;
  for (double v : positions_)
    if (v > 0 && v < x) lo = std::max(lo, v);
  for (double v : positions_)
    if (v > x && v < length) hi = std::min(hi, v);
  const double angle = sds_angle(s_, e_);
  sds_point start;
  copy(s_, start);
  sds_polar(start, angle, hi, e_);
  sds_polar(start, angle, lo, s_);
  if (sds_distance(s_, p_) > sds_distance(e_, p_)) {
    sds_point t;
    copy(s_, t);
    copy(e_, s_);
    copy(t, e_);
  }
}

double zf_brace_draw::along(const sds_point p) const {
  const double length = sds_distance(s_, e_);
  if (length == 0) return 0;
  return ((p[0] - s_[0]) * (e_[0] - s_[0]) + (p[1] - s_[1]) * (e_[1] - s_[1])) / length;
}

void zf_brace_draw::faces(const stud& s, double& near_face, double& far_face) const {
  const double a = along(s.v[1]), b = along(s.v[2]), c = along(s.v[4]);
  near_face = std::min({a, b, c});
  far_face = std::max({a, b, c});
}

std::vector<zf_brace_draw::stud> zf_brace_draw::studs_in_panel() const {
  std::vector<stud> out;
  for (long i = 0, n = length_of(studs_); i < n; ++i) {
    stud s;
    int count = 0;
    if (sds_ssname(studs_, i, s.name) != RTNORM) continue;
    get_entity_points(s.name, s.v, 6, count);
    if (count < 6) continue;
    sds_point centre, q[4];
    mid_point(s.v[1], s.v[3], centre);
    copy(c1_, q[0]), copy(c2_, q[1]), copy(c4_, q[2]), copy(c3_, q[3]);
    if (is_point_inside_quad(q[0], q[1], q[2], q[3], centre) == 1) out.push_back(s);
  }
  return out;
}

bool zf_brace_draw::fit_to_studs() {
  const std::vector<stud> studs = studs_in_panel();
  const double to_pick = sds_distance(s_, p_);
  double start = 0;
  for (const stud& s : studs) {
    double near_face = 0, far_face = 0;
    faces(s, near_face, far_face);
    if (far_face > 0 && far_face < to_pick) start = std::max(start, far_face);
  }
  if (start > 0) toward(s_, e_, start, s_);
  const double length = sds_distance(s_, e_);
  std::vector<double> near_faces;
  for (const stud& s : studs) {
    double near_face = 0, far_face = 0;
    faces(s, near_face, far_face);
    near_faces.push_back(near_face);
  }
  if (kind_ == "STRAP") {
    double best = minimum_;
    for (double e : near_faces)
      if (best < e && e <= maximum_ && e <= length) best = e;
    toward(s_, e_, best, e_);
    return true;
  }
  std::vector<double> a;
  for (double e : near_faces)
    if (e > 0 && e <= length) a.push_back(e);
  std::sort(a.begin(), a.end());
  // No stud face beyond the start, or no bay allowed: nothing bounds the brace.
  const int last = static_cast<int>(a.size()) - 1;
  int idx = std::min(truncate_to_int(maximum_ - 1), last);
  if (idx < 0) return false;
  if (idx > 0 && a[1] - a[0] < minimum_) idx = 0;
  sds_point start_point;
  copy(s_, start_point);
  toward(start_point, e_, a[static_cast<std::size_t>(idx)], e_);
  sds_point back;
  toward(e_, s_, 2 * width_, back);
  sds_name existing;
  if (idx > 0 && brace_near(back, existing)) toward(start_point, e_, a[0], e_);
  return true;
}

bool zf_brace_draw::find_stud_at(const sds_point t, stud& found) const {
  for (long i = 0, n = length_of(studs_); i < n; ++i) {
    stud s;
    int count = 0;
    if (sds_ssname(studs_, i, s.name) != RTNORM) continue;
    get_entity_points(s.name, s.v, 6, count);
    if (count < 6) continue;
    sds_point q[4], p;
    copy(s.v[1], q[0]), copy(s.v[2], q[1]), copy(s.v[3], q[2]), copy(s.v[4], q[3]);
    copy(t, p);
    if (is_point_inside_quad(q[0], q[1], q[2], q[3], p) == 1) {
      found = s;
      return true;
    }
  }
  return false;
}

bool zf_brace_draw::prepare_end_stud(double* q, const double* r) {
  sds_point t;
  toward(q, r, -2 * u_, t);
  stud s;
  if (!find_stud_at(t, s)) return false;
  if (stud_text(s.name).empty()) return true;
  const bool boxed = brace_helpers::text(material_, 3) == "3",
             turned = brace_helpers::trailing_text(material_, 14) == "1";
  const bool facing = angles_equal(sds_angle(s.v[2], s.v[1]), sds_angle(q, r), 1) == 1;
  if (!boxed && turned && !facing)
    turn_stud(s);
  else if (boxed && facing)
    box_stud(s, q, r);
  return true;
}

void zf_brace_draw::make_stud_outline(const sds_point v[6], int colour, const std::string& text) const {
  resbuf_owner list(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, kStudLayer, 90, 6, 10, v[0], 10, v[1], 10, v[2], 10, v[3],
                                  10, v[4], 10, v[5], 62, colour, -3, 1001, "panel stud", 1000, text.c_str(), 0),
                    sds_relrb);
  sds_entmake(list.get());
}

void zf_brace_draw::turn_stud(stud& s) {
  int colour = 256;
  get_entity_integer(s.name, colour, 62);
  const std::string text = stud_text(s.name);
  sds_point centre, v[6];
  mid_point(s.v[1], s.v[3], centre);
  for (int i = 0; i < 6; ++i) {
    v[i][0] = 2 * centre[0] - s.v[i][0];
    v[i][1] = 2 * centre[1] - s.v[i][1];
    v[i][2] = s.v[i][2];
  }
  sds_ssdel(s.name, studs_);
  sds_entdel(s.name);
  make_stud_outline(v, colour, text);
  sds_name made;
  if (sds_entlast(made) == RTNORM) {
    sds_ssadd(made, studs_, studs_);
    sds_redraw(made, 1);
  }
}

void zf_brace_draw::box_stud(const stud& s, double* q, const double* r) {
  int colour = 256;
  get_entity_integer(s.name, colour, 62);
  const double d = sds_distance(s.v[1], s.v[2]), angle = sds_angle(q, r);
  sds_point moved;
  toward(q, r, d, moved);
  sds_point v[6];
  for (int i = 0; i < 6; ++i) copy(s.v[i], v[i]);
  for (int i : {0, 1, 4, 5}) sds_polar(s.v[i], angle, 2 * d, v[i]);
  make_stud_outline(v, colour, stud_text(s.name));
  copy(moved, q);
}

bool zf_brace_draw::brace_near(const sds_point at, sds_name found) const {
  sds_point corners[4];
  sds_name set;
  if (!select_crossing(square_round(at, width_ / 2, corners), kBraceApp, set)) return false;
  const bool ok = sds_ssname(set, 0, found) == RTNORM;
  sds_ssfree(set);
  return ok;
}

void zf_brace_draw::offset_from(const sds_name brace) {
  sds_point b1, b2, b3, b4, m, f;
  if (get_entity_corners(brace, b1, b2, b3, b4) != RTNORM) return;
  mid_point(b1, b2, m);
  sds_point s, e;
  copy(s_, s);
  copy(e_, e);
  perpendicular_foot(m, s, e, f);
  const double step = 10 * u_;
  double angle = sds_angle(m, f);
  if (sds_distance(m, f) < u_) {
    const double aside = sds_angle(b1, b2);
    sds_point moved[4];
    const double* corners[4] = {b1, b2, b3, b4};
    for (int i = 0; i < 4; ++i) {
      sds_polar(corners[i], aside, step, moved[i]);
      set_entity_point(brace, moved[i], 10 + i);
    }
    angle = aside + std::numbers::pi;
  }
  sds_polar(s_, angle, step, s_);
  sds_polar(e_, angle, step, e_);
}

bool zf_brace_draw::place() {
  const bool solid = kind_ == "SOLID" || kind_ == "XBRACE";
  if (!prepare_end_stud(s_, e_)) return false;
  if (!prepare_end_stud(e_, s_)) return false;
  sds_point x1, x2;
  toward(s_, e_, 2 * width_, x1);
  toward(e_, s_, 2 * width_, x2);
  sds_name existing;
  if (brace_near(x1, existing)) sds_entdel(existing);
  if (brace_near(x2, existing)) {
    if (solid)
      sds_entdel(existing);
    else
      offset_from(existing);
  }
  draw_brace();
  return true;
}

void zf_brace_draw::draw_brace() {
  if (sds_distance(s_, e_) <= minimum_) {
    sds_printf("\nSorry...Brace Under Minimum Length...");
    return;
  }
  const bool double_strap = type_name_ == "Double Strap";
  const double angle = sds_angle(s_, e_), half = 7 * u_;
  sds_point c10, c11, c12, c13;
  sds_polar(s_, angle + std::numbers::pi / 2, half, c10);
  sds_polar(s_, angle - std::numbers::pi / 2, half, c11);
  sds_polar(e_, angle + std::numbers::pi / 2, half, c12);
  sds_polar(e_, angle - std::numbers::pi / 2, half, c13);
  const std::string data = double_strap ? "2 X X X X EOL" : "1 X X X X EOL";
  resbuf_owner list(
      sds_buildlist(RTDXF0, "TRACE", 8, kBraceLayer, 10, c10, 11, c11, 12, c12, 13, c13, 62, double_strap ? 100 : 50,
                    -3, 1001, kBraceApp, 1000, material_.c_str(), 1001, kDataApp, 1000, data.c_str(), 0),
      sds_relrb);
  if (sds_entmake(list.get()) != RTNORM) return;
  placed_any_ = true;
  sds_name brace, panels = {0, 0}, braces = {0, 0};
  sds_entlast(brace);
  sds_ssadd(panel_, nullptr, panels);
  sds_ssadd(brace, nullptr, braces);
  if (update_racking) update_racking(panels, braces);
  sds_ssfree(panels);
  sds_ssfree(braces);
}
