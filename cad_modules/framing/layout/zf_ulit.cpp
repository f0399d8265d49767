#include "framing/layout/zf_ulit.h"
#include "framing/settings/record_fields.h"

#include <cmath>
#include <numbers>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "framing/layout/placement_helpers.h"
#include "framing/layout/zf_add_dims.h"

namespace {

using layout_helpers::kPi;

// A stud's keyword is one letter followed by "STUD".
bool is_stud_keyword(const std::string& kind) { return kind.size() > 1 && kind.substr(1) == "STUD"; }

std::string displacement(double dy) { return "0," + format_real(dy, 2, 6); }

template <class Body>
void run_command(Body body) {
  set_sysvar_integer("COPYMODE", 1);
  set_osmode(0);
  zf_ulit command;
  body(command);
  sds_redraw(nullptr, 1);
}

}  // namespace

zf_ulit::zf_ulit() {
  int lunits = 2, luprec = 0;
  get_drawing_units(factor_, lunits, luprec);
}

void zf_ulit::run_mb() {
  run_command([](zf_ulit& c) { c.mirror_braces(); });
}
void zf_ulit::run_s40() {
  run_command([](zf_ulit& c) { c.double_heads(); });
}
void zf_ulit::run_s32() {
  run_command([](zf_ulit& c) { c.double_sills(); });
}
void zf_ulit::run_ms() {
  run_command([](zf_ulit& c) {
    c.mirror_studs();
    zf_add_dims dims;
    dims.run();
  });
}

bool zf_ulit::find_stud(const sds_point p, bool left, sds_point out) const {
  sds_point far;
  sds_polar(p, left ? kPi : 0, 600 * factor_, far);
  out[1] = p[1], out[2] = p[2];
  layout_selection set;
  if (set.select("C", "TRACE", "detail material", {p, far}) != RTNORM) return false;
  bool found = false;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i) {
    std::string record;
    layout_helpers::kept_text(ent, "detail material", "the sheet's member", record);
    sds_point start, end;
    if (!is_stud_keyword(kept_field(record, 0)) || get_member_end_points(ent, start, end) != RTNORM) continue;
    if (!found || (left ? start[0] > out[0] : start[0] < out[0])) out[0] = start[0];
    found = true;
  }
  return found;
}

bool zf_ulit::find_left_stud(const sds_point p, sds_point out) const { return find_stud(p, true, out); }
bool zf_ulit::find_right_stud(const sds_point p, sds_point out) const { return find_stud(p, false, out); }

void zf_ulit::mirror_braces() {
  sds_printf("\nSelect Brace to Mirror...\n");
  layout_selection set;
  if (set.select(nullptr, "TRACE", "detail material") != RTNORM) return;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i) {
    sds_point c[4], p, l, r;
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    mid_point(c[0], c[3], p);
    // Without a stud on both sides the bay is unknown: mirroring about a far-off line would throw
    // the brace off the panel, so the pick is refused.
    if (!find_left_stud(p, l) || !find_right_stud(p, r)) {
      sds_printf("\nNo Stud Found Beside the Brace...\n");
      continue;
    }
    sds_point m, m2;
    mid_point(l, r, m);
    sds_polar(m, kPi / 2, 100 * factor_, m2);
    sds_command(RTSTR, "mirror", RTENAME, ent, RTSTR, "", RTPOINT, m, RTPOINT, m2, RTSTR, "Y", 0);
  }
}

void zf_ulit::double_members(const char* prompt, double shift, double reach) {
  sds_printf("%s", prompt);
  layout_selection set;
  if (set.select(nullptr, "TRACE", "detail material") != RTNORM) return;
  const double down = shift > 0 ? -kPi / 2 : kPi / 2;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i) {
    sds_point c[4], w1, w2;
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    sds_polar(c[0], sds_angle(c[2], c[0]), 1, w1);
    sds_polar(w1, down, 2, w1);
    sds_polar(c[2], sds_angle(c[0], c[2]), 1, w2);
    sds_polar(w2, -down, std::abs(reach) * factor_, w2);
    const std::string there = displacement(shift * factor_), back = displacement(-shift * factor_);
    sds_command(RTSTR, "stretch", RTSTR, "c", RTPOINT, w1, RTPOINT, w2, RTSTR, "", RTSTR, "0,0", RTSTR, there.c_str(),
                0);
    sds_command(RTSTR, "copy", RTENAME, ent, RTSTR, "", RTSTR, "0,0", RTSTR, back.c_str(), 0);
  }
}

void zf_ulit::mirror_studs() {
  sds_printf("\nSelect Stud to Mirror...\n");
  layout_selection set;
  if (set.select(nullptr, "TRACE", "detail material") != RTNORM) return;
  sds_name ent;
  for (long i = 0; set.at(i, ent); ++i) {
    sds_point c[4];
    if (get_entity_corners(ent, c[0], c[1], c[2], c[3]) != RTNORM) continue;
    // Each end keeps its place; the corners of each end change over, which turns the member.
    set_entity_point(ent, c[0], 11);
    set_entity_point(ent, c[1], 10);
    set_entity_point(ent, c[2], 13);
    set_entity_point(ent, c[3], 12);
  }
}
