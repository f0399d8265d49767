// Support line coding.
#include "zt_code_support.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "truss/plan/plan_helpers.h"
#include "truss/settings/job_records.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Radians, an angle above a whole turn counting as 0.
double arc_angle(double radians) { return radians > kTurn ? 0.0 : radians; }

}  // namespace

zt_code_support::~zt_code_support() { sds_redraw(nullptr, 1); }

int zt_code_support::chord_count(double sweep, double radius, double text_height) {
  if (!(sweep > 0)) return 0;
  // A drawing without a dimension text height gets the chords of a height of 1.
  const double chord = 2 * (text_height > 0 ? text_height : 1.0);
  return static_cast<int>(std::ceil(sweep * radius / chord));
}

void zt_code_support::arc_to_lines(const sds_name arc, owned_selection& lines) {
  sds_point centre;
  double a0 = 0, a1 = 0, radius = 0;
  get_entity_point(arc, centre, 10);
  get_entity_real(arc, a0, 50);
  get_entity_real(arc, a1, 51);
  get_entity_real(arc, radius, 40);
  a0 = arc_angle(a0);
  a1 = arc_angle(a1);
  double sweep = std::fmod(a1 - a0, kTurn);
  if (sweep < 0) sweep += kTurn;
  const int n = chord_count(sweep, radius, text_height);
  for (int i = 0; i < n; ++i) {
    sds_point from, to;
    sds_polar(centre, a0 + i * sweep / n, radius, from);
    sds_polar(centre, a0 + (i + 1) * sweep / n, radius, to);
    sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, from, 11, to, 0);
    const int made = sds_entmake(line);
    sds_relrb(line);
    sds_name chord;
    if (made == RTNORM && last_entity(chord)) lines.add(chord);
  }
  sds_entdel(arc);
}

namespace {

// A wall the wall module traced: its centre line and its width (the trace's corners either side).
struct traced_wall {
  sds_point a = {0, 0, 0}, b = {0, 0, 0};
  double width = 0;
  std::string label;
};

bool read_wall(const sds_name trace, traced_wall& w) {
  if (!has_xdata(trace, "panel code") || get_member_end_points(trace, w.a, w.b) != RTNORM) return false;
  sds_point corner = {0, 0, 0};
  get_entity_point(trace, corner, 10);
  const double length = sds_distance(w.a, w.b);
  if (!(length > 0)) return false;
  const double across = std::fabs((corner[0] - w.a[0]) * (w.b[1] - w.a[1]) - (corner[1] - w.a[1]) * (w.b[0] - w.a[0]));
  w.width = 2 * across / length;
  const std::string code =
      read_kept_record(trace, "panel code", describe_entity(trace, "the wall trace"), record_need::optional).text;
  // A wall trace coded without a panel code has no label.
  if (!code.empty()) {
    const kept_record panel = kept_record_of(code, "panel code", describe_entity(trace, "the wall trace"));
    w.label = panel.field(5, "wall label") + panel.field(6, "wall number");
  }
  return true;
}

std::vector<traced_wall> traced_walls() {
  std::vector<traced_wall> walls;
  owned_selection all;
  if (all.select("X", "TRACE", "panel code") != RTNORM) return walls;
  sds_name ent;
  for (long i = 0; all.at(i, ent); ++i) {
    traced_wall w;
    if (read_wall(ent, w)) walls.push_back(w);
  }
  return walls;
}

// Along W's centre line (from its start, along it) and off it, of P.
double along_of(const traced_wall& w, const sds_point p) {
  const double length = sds_distance(w.a, w.b);
  return ((p[0] - w.a[0]) * (w.b[0] - w.a[0]) + (p[1] - w.a[1]) * (w.b[1] - w.a[1])) / length;
}
double off_of(const traced_wall& w, const sds_point p) {
  const double length = sds_distance(w.a, w.b);
  return std::fabs((p[0] - w.a[0]) * (w.b[1] - w.a[1]) - (p[1] - w.a[1]) * (w.b[0] - w.a[0])) / length;
}

// The whole wall W is a frame of: every traced frame on its centre line (within a millimetre)
// that meets it end to end, as the wall was broken into frames, from the first end to the last.
void whole_wall(const traced_wall& w, const std::vector<traced_wall>& walls, double& lo, double& hi) {
  lo = 0;
  hi = sds_distance(w.a, w.b);
  for (bool grown = true; grown;) {
    grown = false;
    for (const traced_wall& o : walls) {
      if (off_of(w, o.a) > 1 || off_of(w, o.b) > 1) continue;
      const double a = std::min(along_of(w, o.a), along_of(w, o.b)), b = std::max(along_of(w, o.a), along_of(w, o.b));
      if (a > hi + 1 || b < lo - 1 || (a >= lo - 1e-6 && b <= hi + 1e-6)) continue;
      lo = std::min(lo, a);
      hi = std::max(hi, b);
      grown = true;
    }
  }
}

// The truss layout's own lines (its eaves, hips, roof lines, trusses and marks) are no supports.
std::string layout_mark(const sds_name ent) {
  if (has_xdata(ent, "support_line")) return {};
  sds_resbuf* names = sds_buildlist(RTSTR, "*", 0);
  sds_resbuf* list = sds_entgetx(ent, names);
  sds_relrb(names);
  std::string found;
  for (sds_resbuf* rb = list; rb && found.empty(); rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring) {
      const std::string app = rb->resval.rstring;
      if (app.rfind("zt_", 0) == 0 || app == "roof_line") found = app;
    }
  sds_relrb(list);
  return found;
}

std::string point_text(const sds_point p) { return format_real(p[0], 2, 1) + "," + format_real(p[1], 2, 1); }

}  // namespace

// The line of a wall the wall module traced: its centre line, where the wall bears the trusses,
// over the whole wall, every frame it was broken into.
void zt_code_support::wall_line(const sds_name trace, owned_selection& lines) {
  traced_wall w;
  if (!read_wall(trace, w)) return;
  double lo = 0, hi = 0;
  whole_wall(w, traced_walls(), lo, hi);
  sds_point a = {0, 0, 0}, b = {0, 0, 0};
  const double length = sds_distance(w.a, w.b);
  for (int k = 0; k < 2; ++k) {
    a[k] = w.a[k] + (w.b[k] - w.a[k]) * lo / length;
    b[k] = w.a[k] + (w.b[k] - w.a[k]) * hi / length;
  }
  // A wall picked twice, or two frames of one wall picked, is one support line.
  sds_name ent;
  for (long i = 0; lines.at(i, ent); ++i) {
    sds_point p, q;
    if (line_ends(ent, p, q) &&
        ((sds_distance(p, a) < 1 && sds_distance(q, b) < 1) || (sds_distance(p, b) < 1 && sds_distance(q, a) < 1)))
      return;
  }
  sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 0);
  const int made = sds_entmake(line);
  sds_relrb(line);
  sds_name made_line;
  if (made == RTNORM && last_entity(made_line)) lines.add(made_line);
}

std::string zt_code_support::refusal(const sds_name line) {
  sds_point a, b;
  if (!line_ends(line, a, b)) return {};
  std::string layer;
  get_entity_string(line, layer, 8);
  const std::string what = "a line " + format_real(sds_distance(a, b), 2, 1) + " long from " + point_text(a) + " to " +
                           point_text(b) + " on layer " + layer;
  if (const std::string mark = layout_mark(line); !mark.empty())
    return what + ", a mark of the truss layout (\"" + mark + "\")";
  // A line along a traced wall that lies within one of its frames and is shorter than that frame
  // is a piece of something else: the wall it means would be left without its support over the
  // rest of its length. (An outline side over several frames, or a whole wall, is coded.)
  for (const traced_wall& w : traced_walls()) {
    if (off_of(w, a) > w.width / 2 + 5 || off_of(w, b) > w.width / 2 + 5) continue;
    const double length = sds_distance(w.a, w.b);
    const double p = std::min(along_of(w, a), along_of(w, b)), q = std::max(along_of(w, a), along_of(w, b));
    if (p < -w.width || q > length + w.width || q - p >= length - 2 * w.width) continue;
    return what + ", shorter than the wall " + w.label + " it lies along (" + format_real(length, 2, 0) + " long)";
  }
  return {};
}

void zt_code_support::run(int kind) {
  sheet_options = zelttruss::read_sheet_settings();
  get_sysvar_real("dimtxt", text_height);
  sds_prompt("\nSelect lines to code as support lines...\n");
  owned_selection picked;
  // Escape ends the command, and a selection with no line in it codes nothing: both fail it. A
  // pick on a wall the wall module traced lands on its trace, which stands for the wall's line.
  if (const int status = picked.select(nullptr, "*line*,arc,trace", ""); status != RTNORM) {
    fail_selection(status, "\nNo line was selected to code as a support line...\n");
    return;
  }
  // A pick that lands on a mark of the layout or on a piece of line beside the wall it means codes
  // nothing: the user is told what was picked.
  for (long i = 0; i < picked.count(); ++i) {
    sds_name ent;
    std::string type;
    if (!picked.at(i, ent) || get_entity_string(ent, type, 0) != RTNORM || type != "LINE") continue;
    if (const std::string why = refusal(ent); !why.empty()) {
      sds_prompt(("\nThe pick landed on " + why +
                  ": it is not coded as a support line, nor is anything else picked. Pick the wall itself, or the "
                  "whole line it stands on...\n")
                     .c_str());
      fail_command();
      return;
    }
  }
  std::vector<std::array<long, 2>> traces;
  for (long i = 0; i < picked.count(); ++i) {
    sds_name ent;
    std::string type;
    if (!picked.at(i, ent) || get_entity_string(ent, type, 0) != RTNORM) continue;
    if (type == "ARC") arc_to_lines(ent, picked);
    if (type == "TRACE") traces.push_back({ent[0], ent[1]});
  }
  for (const std::array<long, 2>& t : traces) {
    const sds_name trace = {t[0], t[1]};
    sds_ssdel(trace, picked.name());
    if (has_xdata(trace, "panel code")) wall_line(trace, picked);
  }
  if (picked.empty()) {
    fail_selection(RTNONE, "\nNo line was selected to code as a support line...\n");
    return;
  }
  sds_name lines = {0, 0};
  explode_polylines_to_lines(picked.name(), lines);
  const int colour = kind == 1 ? 30
                               : static_cast<int>(kept_record_of(sheet_options, "sheet options", "the truss settings")
                                                      .number(10, "support line colour", {0, 256}));
  sds_name line;
  for (long i = 0; (lines[0] || lines[1]) && sds_ssname(lines, i, line) == RTNORM; ++i) {
    sds_point a, b;
    if (!line_ends(line, a, b)) continue;
    if (!(sds_distance(a, b) > 2)) {
      sds_entdel(line);
      continue;
    }
    set_line_style(line, "Support_line", kind == 1 ? "dashdot" : "Continuous", colour);
    if (kind == 1) set_xdata_text(line, "zt_hang_beam", "1");
    set_xdata_text(line, "support_line", "1");
    set_xdata_text(line, "zt_truss", "Support_Line");
  }
  if (lines[0] || lines[1]) sds_ssfree(lines);
}
