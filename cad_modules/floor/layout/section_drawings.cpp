// Member section drawings.
#include "section_drawings.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"
#include "floor/library/record_fields.h"
#include "floor/members/floor_member.h"
#include "layout_helpers.h"

namespace {

using floor_layout::kPi;

using floor_members::copy_point;

using floor_layout::polar;

// A member's record without its parentheses, read once: given twice it is refused naming the
// member; a member without one is drawn without its sizes, as before.
kept_record member_record(const sds_name m) {
  const std::string entity = describe_entity(m, "the floor member");
  kept_record r = read_kept_record(m, "zf_member", entity, record_need::optional);
  if (!r.present) return r;
  std::string out;
  for (char c : r.text)
    if (c != '(' && c != ')') out += c;
  return kept_record_of(out, "zf_member", entity);
}

// A text of the member's record as it stands; empty for a member without a record.
std::string section_member_text(const kept_record& r, int field, const char* name) {
  return r.present ? r.field(field, name) : std::string();
}

// A size of the member's record in millimetres, read whole; 0 for a member without a record.
double member_size(const kept_record& r, int field, const char* name) { return r.present ? r.number(field, name) : 0; }

double level_of(const sds_name m) {
  return read_kept_number(m, "zf_rl", describe_entity(m, "the floor member"), record_need::optional);
}

std::vector<zf_section::member> members_of(const sds_name ss) {
  std::vector<zf_section::member> out;
  long n = 0;
  sds_sslength(ss, &n);
  for (long i = 0; i < n; ++i) {
    zf_section::member m;
    if (sds_ssname(ss, i, m.name) == RTNORM) out.push_back(m);
  }
  return out;
}

}  // namespace

void zf_section::run_jsv() {
  zf_section().run();
  sds_redraw(nullptr, 0);
}

int zf_section::run() {
  int lunits = 2, luprec = 0;
  get_drawing_units(unit_, lunits, luprec);
  if (pick_points() != RTNORM || select_members() != RTNORM) return RTNORM;
  set_sysvar_real("PLINEWID", 0);
  classify_members();
  set_view_axes();
  reference_ = level_of(all_.front().name);
  draw_elevations();
  draw_profiles();
  return RTNORM;
}

int zf_section::pick_points() {
  int rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Location for Section...", location_));
  if (rc == RTNORM) rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Starting Point for Sectional View...", start_));
  if (rc == RTNORM) rc = cancel_fails(sds_getpoint(start_, "\nSelect Ending Point for Sectional View...", end_));
  return rc;
}

int zf_section::select_members() {
  resbuf_owner filter(member_filter(), sds_relrb);
  resbuf_owner fence(sds_buildlist(RTPOINT, start_, RTPOINT, end_, 0), sds_relrb);
  sds_name ss;
  if (sds_ssget("F", fence.get(), nullptr, filter.get(), ss) != RTNORM) return RTERROR;
  all_ = members_of(ss);
  sds_ssfree(ss);
  if (all_.empty()) return RTERROR;
  sds_prompt("\nSelect Other Members to Add...");
  if (cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), ss)) == RTNORM) {
    for (const member& m : members_of(ss)) {
      bool held = false;
      for (const member& a : all_) held = held || (a.name[0] == m.name[0] && a.name[1] == m.name[1]);
      if (!held) all_.push_back(m);
    }
    sds_ssfree(ss);
  }
  return RTNORM;
}

void zf_section::classify_members() {
  const double view = sds_angle(start_, end_);
  sds_point l1, l2;
  polar(location_, view + kPi, 100000 * unit_, l1);
  polar(location_, view, 100000 * unit_, l2);
  for (const member& m : all_) {
    sds_point a, b, s, e, x;
    get_entity_point(m.name, a, 10);
    get_entity_point(m.name, b, 11);
    polar(a, sds_angle(b, a), 50000 * unit_, s);
    polar(b, sds_angle(a, b), 50000 * unit_, e);
    (sds_inters(s, e, l1, l2, 1, x) == RTNORM ? along_ : cut_).push_back(m);
  }
}

void zf_section::set_view_axes() {
  sds_point foot, loc, a, b;
  copy_point(location_, loc);
  copy_point(start_, a);
  copy_point(end_, b);
  perpendicular_foot(loc, a, b, foot);
  double a1 = sds_angle(foot, location_), a2 = sds_angle(location_, foot);
  if (a1 > 6.283) a1 -= 2 * kPi;
  if (a2 > 6.283) a2 -= 2 * kPi;
  down_ = std::sin(a2) < std::sin(a1) ? a2 : a1;
  const double view = sds_angle(start_, end_);
  polar(location_, view, 100 * unit_, start_);
  copy_point(location_, end_);
}

// The point on the projection line, lowered by the member's level below the reference.
void zf_section::project(const sds_point p, double level, sds_point out) const {
  sds_point q, a, b;
  copy_point(p, q);
  copy_point(start_, a);
  copy_point(end_, b);
  perpendicular_foot(q, a, b, out);
  polar(out, down_, (reference_ - level) * unit_, out);
}

void zf_section::draw(const std::vector<const double*>& points, bool closed, int colour,
                      const std::string& handle) const {
  resbuf_owner args(sds_buildlist(RTSTR, "polyline", 0), sds_relrb);
  sds_resbuf* last = args.get();
  for (const double* p : points) {
    sds_resbuf* rb = sds_newrb(RTPOINT);
    copy_point(p, rb->resval.rpoint);
    rb->resval.rpoint[2] = 0;
    last = last->rbnext = rb;
  }
  last->rbnext = sds_buildlist(RTSTR, closed ? "c" : "", 0);
  if (sds_cmd(args.get()) != RTNORM) return;
  set_last_entity_properties("zf_section", "continuous", colour);
  set_xdata_on_last_entity("zf_floor", "Section");
  set_xdata_on_last_entity("zf_ent", handle);
}

double zf_section::adjacent_joist_depth(const sds_name m) const {
  sds_point c0, c1, c2, c3, f1, f2;
  if (get_entity_corners(m, c0, c1, c2, c3) != RTNORM) return 250;
  const double away = sds_angle(c0, c1);
  polar(c1, away, 300 * unit_, f1);
  polar(c2, away, 300 * unit_, f2);
  resbuf_owner filter(sds_buildlist(RTDXF0, "trace", -3, 1001, "zf_joist", 0), sds_relrb);
  resbuf_owner fence(sds_buildlist(RTPOINT, f1, RTPOINT, f2, 0), sds_relrb);
  sds_name ss, first;
  double depth = 250;
  if (sds_ssget("F", fence.get(), nullptr, filter.get(), ss) == RTNORM) {
    const bool found = sds_ssname(ss, 0, first) == RTNORM;
    sds_ssfree(ss);
    if (found) depth = member_size(member_record(first), member_field::height, "height");
  }
  return depth;
}

void zf_section::draw_elevations() {
  for (const member& m : along_) {
    std::string handle;
    get_entity_string(m.name, handle, 5);
    const kept_record record = member_record(m.name);
    const double level = level_of(m.name);
    const double depth = member_size(record, member_field::height, "height") * unit_;
    sds_point p10, p12, a, b, a2, b2;
    get_entity_point(m.name, p10, 10);
    get_entity_point(m.name, p12, 12);
    project(p10, level, a);
    project(p12, level, b);
    polar(a, down_, depth, a2);
    polar(b, down_, depth, b2);
    draw({a, b, b2, a2}, true, 30, handle);
    if (section_member_text(record, member_field::name, "name").find("Angle Double") == std::string::npos) continue;
    const double drop = adjacent_joist_depth(m.name) * unit_;
    polar(a, down_, drop, a);
    polar(b, down_, drop, b);
    polar(a, down_ + kPi, depth, a2);
    polar(b, down_ + kPi, depth, b2);
    draw({a, b, b2, a2}, true, 30, handle);
  }
}

void zf_section::draw_profiles() {
  for (const member& m : cut_) {
    std::string handle;
    get_entity_string(m.name, handle, 5);
    const kept_record record = member_record(m.name);
    const double level = level_of(m.name);
    auto mm = [&](int field, const char* name) { return member_size(record, field, name) * unit_; };
    const double d = mm(member_field::height, "height"), f = mm(member_field::actual_width, "actual width"),
                 wp = mm(member_field::drafting_width, "drafting width");
    const std::string type = upper(section_member_text(record, member_field::kind, "kind"));
    sds_point c0, c1, c2, c3, p, q;
    if (get_entity_corners(m.name, c0, c1, c2, c3) != RTNORM) continue;
    mid_point(c0, c1, p);
    perpendicular_foot(p, c1, c3, q);
    const double w = sds_angle(p, q), down = down_;
    sds_point top;
    project(p, level, top);
    sds_point a, b, c, lip1, lip2, mid, p2, a2, m2;
    if (type == "CHANNEL" || type == "OPEN CEE" || type == "PURLIN" || type == "LIPPED CEE" || type == "WBEAM" ||
        type == "WEBBED JOIST" || type == "SHS" || type == "RHS" || type == "BOXSPAN") {
      const bool channel = type == "CHANNEL" || type == "OPEN CEE";
      polar(top, w + kPi, (channel ? wp : f) / 2, top);
      polar(top, w, f, a);
      polar(top, down, d, b);
      polar(b, w, f, c);
      if (channel) {
        draw({a, top, b, c}, false, 31, handle);
      } else if (type == "PURLIN" || type == "LIPPED CEE") {
        polar(a, down, 15 * unit_, lip1);
        polar(c, down + kPi, 15 * unit_, lip2);
        draw({lip1, a, top, b, c, lip2}, false, 31, handle);
      } else {
        draw({a, top, b, c}, true, 31, handle);
      }
    } else if (type == "UBEAM" || type == "UCOLUMN") {
      polar(top, w, f, a);
      mid_point(top, a, mid);
      polar(top, down, d, p2);
      polar(a, down, d, a2);
      polar(mid, down, d, m2);
      draw({top, a, mid, m2, p2, a2}, false, 31, handle);
    } else if (type == "ANGLE") {
      polar(top, w, f, a);
      polar(top, down, d, b);
      draw({a, top, b}, false, 31, handle);
      if (section_member_text(record, member_field::name, "name").find("Angle Double") == std::string::npos) continue;
      sds_point r, ra, rb;
      polar(top, down, adjacent_joist_depth(m.name) * unit_, r);
      polar(r, w, f, ra);
      polar(r, down + kPi, d, rb);
      draw({ra, r, rb}, false, 31, handle);
    }
  }
}
