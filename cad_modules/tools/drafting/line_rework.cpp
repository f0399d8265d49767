/*
 * Reshapes existing lines and traces through their stored points or through host commands at
 * computed picks. The isometric tool explodes polylines, finds the least x of the ends and then
 * maps each end about it. The multiple fillet measures where lines cross two edges of a window and
 * joins them by rank from the shared corner. The inherit tool deletes a target and fits a copy of
 * the source to the target's points, so those points have to be read before the deletion.
 */
#include "line_rework.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "drafting_helpers.h"

namespace {

// Starting value for the search of the least x; it has to lie above the x values met.
constexpr double kTenMillion = 10000000.0;

void iso(int sign, const char* side) {
  sds_printf("\nSelect Line to Make Iso %s...\n", side);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "line,lwpolyline", 0);
  sds_name picked, lines = {0, 0};
  const int status = sds_ssget(nullptr, nullptr, nullptr, filter, picked);
  sds_relrb(filter);
  if (status != RTNORM) return;
  explode_polylines_to_lines(picked, lines);
  sds_ssfree(picked);
  const auto all = drafting::entities_of(lines);
  // The least x is settled in a pass of its own, because the second pass moves the ends and all of
  // them must turn about the same axis.
  double xmin = kTenMillion;
  for (const auto& e : all) {
    const sds_name ent = {e[0], e[1]};
    sds_point p;
    for (int code : {10, 11})
      if (get_entity_point(ent, p, code) == RTNORM) xmin = std::min(xmin, p[0]);
  }
  for (const auto& e : all) {
    const sds_name ent = {e[0], e[1]};
    sds_point p, q;
    for (int code : {10, 11})
      if (get_entity_point(ent, p, code) == RTNORM) {
        zt_iso::iso_point(p, xmin, sign, q);
        set_entity_point(ent, q, code);
      }
  }
  // The name stays {0, 0} when the explosion yields no set, and then there is nothing to free.
  if (lines[0] || lines[1]) sds_ssfree(lines);
  sds_redraw(nullptr, 1);
}

void along_edge(const sds_point c1, const sds_point e, double d, sds_point out) {
  sds_polar(c1, sds_angle(c1, e), d, out);
}

// Selects only the lines that the segment a-b touches. On true the caller owns ss; both lists are
// released either way.
bool fence(const sds_point a, const sds_point b, sds_name ss) {
  sds_resbuf* points = sds_buildlist(RTPOINT, a, RTPOINT, b, 0);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "line", 0);
  const int status = sds_ssget("F", points, nullptr, filter, ss);
  sds_relrb(points);
  sds_relrb(filter);
  return status == RTNORM;
}

void copy_entity(const sds_name source, const sds_point from, const sds_point to) {
  sds_command(RTSTR, "copy", RTENAME, source, RTSTR, "", RTPOINT, from, RTPOINT, to, 0);
}

void toward_by(const sds_point from, const sds_point to, double d, sds_point out) {
  sds_polar(from, sds_angle(from, to), d, out);
}

}  // namespace

void zt_iso::iso_point(const sds_point p, double xmin, int sign, sds_point out) {
  const double pi = 3.14159265358979323846;
  // With xmin 0 and p (100, 20), the left face gives (86.6, 70) and the right face (86.6, -30); a
  // point at xmin stays put. The arguments p and out must be different arrays, since out[0] is
  // written before p[0] is read again.
  out[0] = xmin + (p[0] - xmin) * std::cos(pi / 6);
  out[1] = p[1] + sign * (p[0] - xmin) * std::sin(pi / 6);
  out[2] = p[2];
}

void zt_iso::run_isl() { iso(1, "Left"); }
void zt_iso::run_isr() { iso(-1, "Right"); }

std::vector<double> zu_mfillet::crossing_distances(const sds_name lines, const sds_point c1, const sds_point e) {
  std::vector<double> out;
  for (const auto& l : drafting::entities_of(lines)) {
    const sds_name ent = {l[0], l[1]};
    sds_point p, q, x;
    if (get_entity_point(ent, p, 10) != RTNORM || get_entity_point(ent, q, 11) != RTNORM) continue;
    // The 0 lets the host extend both lines, so a line that stops short of the edge still gives a
    // distance. Crossings at 300 and 100 from c1 come back as {100, 300}.
    if (sds_inters(p, q, c1, e, 0, x) == RTNORM) out.push_back(sds_distance(c1, x));
  }
  std::sort(out.begin(), out.end());
  return out;
}

void zu_mfillet::run_mf() {
  int osmode = 0;
  get_sysvar_integer("osmode", osmode);
  // Object snaps would pull the computed fillet picks to nearby ends or midpoints, so they are off
  // during the command and put back on both ways out.
  set_osmode(0);
  sds_point c1, c2;
  if (sds_getpoint(nullptr, "\nFirst Corner for Multiple Fillet...", c1) != RTNORM ||
      sds_getcorner(c1, "\nSecond Corner for Multiple Fillet...", c2) != RTNORM) {
    set_osmode(osmode);
    return;
  }
  sds_resbuf* filter = sds_buildlist(RTDXF0, "line,polyline,lwpolyline", 0);
  sds_name crossing, made = {0, 0};
  if (sds_ssget("C", c1, c2, filter, crossing) == RTNORM) {
    // The fences below accept only "line" entities, so polylines in the window are broken up
    // first. The set of resulting lines isn't needed itself; the fences find them again in the
    // drawing.
    explode_polylines_to_lines(crossing, made);
    sds_ssfree(crossing);
    if (made[0] || made[1]) sds_ssfree(made);
  }
  sds_relrb(filter);
  // The two remaining corners of the window: c1 (0, 0) and c2 (10, 5) give e1 (0, 5) and e2 (10,
  // 0), so both edges start at c1.
  const sds_point e1 = {c1[0], c2[1], 0}, e2 = {c2[0], c1[1], 0};
  sds_name first, second;
  const bool have_first = fence(c1, e1, first);
  // The second fence runs only if the first found lines, and each set is freed under its own flag
  // because a failed fence leaves none.
  const bool have_second = have_first && fence(c1, e2, second);
  if (have_second) {
    const std::vector<double> d1 = crossing_distances(first, c1, e1), d2 = crossing_distances(second, c1, e2);
    int aperture = 0, pickbox = 0;
    get_sysvar_integer("aperture", aperture);
    get_sysvar_integer("pickbox", pickbox);
    // The smallest pick boxes make each fillet point take the line it lies on, not a close
    // neighbour.
    set_sysvar_integer("aperture", 1);
    set_sysvar_integer("pickbox", 1);
    // Lines are paired by rank: distances {100, 200, 300} and {150, 250} give the fillets 100-150
    // and 200-250, and the third line is left alone. The radius is the one current in the drawing,
    // as none is passed.
    for (std::size_t i = 0; i < std::min(d1.size(), d2.size()); ++i) {
      sds_point pa, pb;
      along_edge(c1, e1, d1[i], pa);
      along_edge(c1, e2, d2[i], pb);
      sds_command(RTSTR, "fillet", RTPOINT, pa, RTPOINT, pb, 0);
    }
    set_sysvar_integer("aperture", aperture);
    set_sysvar_integer("pickbox", pickbox);
    sds_ssfree(second);
  }
  if (have_first) sds_ssfree(first);
  set_osmode(osmode);
  sds_redraw(nullptr, 1);
}

void zu_inherit::run_ip() {
  // With copymode 1 the copy command ends after one copy; otherwise it would wait for further
  // points and the fixed argument list would not finish it.
  set_sysvar_integer("copymode", 1);
  sds_name source, targets;
  sds_point pick;
  if (cancel_fails(sds_entsel("\nSelect Entity to Read Properties...", source, pick)) != RTNORM) return;
  sds_redraw(source, 3);
  sds_printf("\nSelect Entity(s) to Inherit Properties...\n");
  std::string type;
  get_entity_string(source, type, 0);
  // Only entities of the source's own type can be targets, so the loop can read the same point
  // codes from both.
  sds_resbuf* filter = sds_buildlist(RTDXF0, type.c_str(), 0);
  const int status = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, targets));
  sds_relrb(filter);
  if (status != RTNORM) return;
  sds_point s[4];
  const bool trace = type == "TRACE" && get_entity_corners(source, s[0], s[1], s[2], s[3]) == RTNORM;
  sds_point s10;
  get_entity_point(source, s10, 10);
  for (const auto& t : drafting::entities_of(targets)) {
    const sds_name target = {t[0], t[1]};
    // The source may be among the targets; deleting it would leave nothing to copy for the rest.
    if (target[0] == source[0] && target[1] == source[1]) continue;
    sds_name copy;
    if (type == "LINE") {
      sds_point q1, q2;
      if (get_entity_point(target, q1, 10) != RTNORM || get_entity_point(target, q2, 11) != RTNORM) continue;
      sds_entdel(target);
      copy_entity(source, s10, q1);
      if (sds_entlast(copy) != RTNORM) continue;
      // The copy only starts at the target's first point; writing both ends gives it the target's
      // length and direction.
      set_entity_point(copy, q1, 10);
      set_entity_point(copy, q2, 11);
    } else if (trace) {
      sds_point c[4], c11, c13;
      if (get_entity_corners(target, c[0], c[1], c[2], c[3]) != RTNORM) continue;
      sds_entdel(target);
      copy_entity(source, s[0], c[0]);
      if (sds_entlast(copy) != RTNORM) continue;
      // The corners 10 and 12 come from the target, while 11 and 13 are set at the source's widths
      // along the target's own directions. A target 100 wide from (0, 0) to (0, 100) with a source
      // 200 wide gets its corner 11 at (0, 200), so it grows on one side only.
      toward_by(c[0], c[1], sds_distance(s[0], s[1]), c11);
      toward_by(c[2], c[3], sds_distance(s[2], s[3]), c13);
      set_entity_point(copy, c[0], 10);
      set_entity_point(copy, c[2], 12);
      set_entity_point(copy, c11, 11);
      set_entity_point(copy, c13, 13);
      // Given twice, the panel's record is refused naming the panel, not one copy rewritten.
      std::string record =
          read_kept_record(copy, "panel code", describe_entity(copy, "the panel"), record_need::optional).text;
      // Empty text means the copy carries no record, and none is then written to it.
      if (!record.empty()) {
        set_record_field(record, "??", 5);
        set_record_field(record, "??", 6);
        set_xdata_text(copy, "panel code", record);
      }
    }
  }
  sds_ssfree(targets);
  sds_redraw(nullptr, 1);
}
