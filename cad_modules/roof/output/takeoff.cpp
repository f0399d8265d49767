#include "roof/output/takeoff.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"
#include "roof/output/output_helpers.h"
#include "roof/output/report_options.h"

namespace zeltroof {

namespace {

constexpr double kBorderWidth = 40564, kBorderHeight = 28564;

// The groups of components in the order their rows are taken: the applications that carry the
// record, the switch, whether the heading row carries the colour, and the row builders in the
// order they run.
using row_builder = void (*)(const takeoff_component&, const std::string&, std::vector<std::string>&);
struct component_group {
  const char* apps;
  int position;
  bool coloured;
  std::vector<row_builder> builders;
};
const component_group kGroups[] = {
    {"zr_*sheet", kReportSheets, true, {add_sheet_fixing_rows}},
    {"zr_roof_batten", kReportBattens, false, {add_roof_batten_fixing_rows}},
    {"zr_roof_insulation", kReportInsulation, false, {}},
    {"zr_barge,zr_valley,zr_*hip,zr_*ridge,zr_*soaker,zr_*apron",
     kReportCappings,
     true,
     {add_capping_fixing_rows, add_barge_capping_ridge_end_rows}},
    {"zr_gutter",
     kReportGutters,
     true,
     {add_gutter_length_rows, add_gutter_end_rows, add_gutter_joint_rows, add_gutter_valley_rows, add_gutter_hip_rows}},
    {"zr_soffit", kReportEaveLinings, true, {add_joining_strip_rows, add_lining_fixing_rows}},
    {"zr_fascia",
     kReportFascias,
     true,
     {add_fascia_free_end_rows, add_fascia_joint_rows, add_fascia_valley_end_rows, add_fascia_hip_end_rows,
      add_fascia_per_truss_rows, add_fascia_barge_end_rows, add_fascia_ridge_end_rows}},
    {"zr_downpipe", kReportDownpipes, true, {add_downpipe_rows}},
    {"zr_cbatten", kReportCeilingBattens, false, {add_ceiling_batten_fixing_rows}},
};

// The record the entity keeps under the first application of `apps` (a comma list, "*" matching
// any characters) that it carries, by the one rule of kept records: a record given twice, or held
// empty, is refused naming the component and the record; not present when it carries none.
kept_record component_record(const sds_name ent, const std::string& apps) {
  resbuf_owner names(sds_buildlist(RTSTR, apps.c_str(), 0), sds_relrb);
  resbuf_owner list(sds_entgetx(ent, names.get()), sds_relrb);
  std::string app, first_app;
  std::vector<std::string> texts;
  bool in_xdata = false;
  for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext) {
    if (rb->restype == -3) in_xdata = true;
    if (!in_xdata) continue;
    if (rb->restype == 1001) app = rb->resval.rstring ? rb->resval.rstring : "";
    if (rb->restype != 1000 || (!first_app.empty() && app != first_app)) continue;
    first_app = app;
    texts.push_back(rb->resval.rstring ? rb->resval.rstring : "");
  }
  kept_record none;
  if (texts.empty()) return none;
  const std::string entity = describe_entity(ent, "the roof component");
  kept_record r = kept_record_of(texts.front(), first_app, entity);
  if (texts.size() > 1) r.refuse("is given twice");
  return r;
}

std::string xdata_text(const sds_name ent, const std::string& apps) { return component_record(ent, apps).text; }

void moved(const sds_point from, double angle, double by, sds_point out) { sds_polar(from, angle, by, out); }

constexpr double kRight = 0, kUp = 1.5707963267948966, kLeft = 3.141592653589793, kDown = 4.71238898038469;

}  // namespace

void zr_reports::run_ros() {
  zr_reports r;
  r.run_take_off(kItemised);
}

void zr_reports::run_rot() {
  zr_reports r;
  r.run_take_off(kTotals);
}

void zr_reports::load_report_settings() {
  get_sysvar_real("dimtxt", text_height);
  std::string stored;
  settings =
      read_setting(kRoofSection, kReportSettings, stored) && !stored.empty() ? stored : default_report_settings();
  zr_roof_settings system;
  system.read_roof_system();
  system.load_settings_file();
}

int zr_reports::select_components() {
  sds_printf("\nReturn for Global Selection or Select Items for Onpage Report...\n");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "*line,circle", 8, "roof_line,zr_*", -3, 1001, "roof_line,zr_*", 0);
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, selection_));
  if (rc != RTNORM && rc != RTCAN) rc = sds_ssget("X", nullptr, nullptr, filter, selection_);
  sds_relrb(filter);
  if (rc != RTNORM) {
    fail_selection(rc, "\nNo roofing components selected...\n");
    return rc;
  }
  return 1;
}

int zr_reports::ask_table_point() {
  if (mode_ == kReportList) return RTNORM;
  set_osmode(33);
  int rc = cancel_fails(
      sds_getpoint(nullptr, "\nReturn for Setup or Select Point for Location of Onpage Report...", table_point));
  if (rc != RTNORM && rc != RTCAN) {
    edit_report_options();
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Point for Location of Onpage Report...", table_point));
  }
  set_osmode(0);
  if (rc == RTNORM) place_in_border();
  return rc;
}

int zr_reports::edit_report_options() {
  zr_report_options options(settings, mode_);
  const int result = options.DoModal();
  // Either way the run goes on with what the registry now holds.
  load_report_settings();
  return result == zr_report_options::kOk ? 1 : 0;
}

void zr_reports::place_in_border() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "insert", -3, 1001, "vd_bsize", 0);
  sds_name ss = {0, 0};
  const int found = sds_ssget(nullptr, table_point, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) return;
  sds_name border;
  if (sds_ssname(ss, 0, border) == RTNORM) {
    sds_point insert = {0, 0, 0}, top_left, top_right;
    double xs = 1, ys = 1;
    get_entity_point(border, insert, 10);
    get_entity_real(border, xs, 41);
    get_entity_real(border, ys, 42);
    moved(insert, kUp, kBorderHeight * ys, top_left);
    moved(top_left, kRight, kBorderWidth * xs, top_right);
    if (sds_distance(table_point, top_right) > sds_distance(table_point, top_left))
      for (int k = 0; k < 3; ++k) table_point[k] = top_left[k];
    else
      moved(top_right, kLeft, 39 * text_height, table_point);
  }
  sds_ssfree(ss);
}

void zr_reports::load_colour_table() {
  colour_table_.clear();
  for (const std::string& line : collect_setting_lines(kColoursKey)) {
    const kept_record colours = kept_record_of(line, kColoursKey, "the roof settings file");
    colour_table_.push_back(colours.field(1, "colour"));
    colour_table_.push_back(colours.field(2, "colour code"));
  }
}

std::vector<zr_reports::named_line> zr_reports::lines_of(const char* apps, bool any_text) const {
  std::vector<named_line> lines;
  long count = 0;
  sds_sslength(selection_, &count);
  for (long i = 0; i < count; ++i) {
    named_line l{};
    if (sds_ssname(selection_, i, l.name) != RTNORM) continue;
    if (any_text ? !has_xdata(l.name, apps) : xdata_text(l.name, apps).empty()) continue;
    // A line without both ends (a polyline) makes no contact.
    if (get_entity_point(l.name, l.line.start, 10) == RTNORM && get_entity_point(l.name, l.line.end, 11) == RTNORM)
      lines.push_back(l);
  }
  return lines;
}

namespace {

std::vector<roof_segment> segments(const std::vector<zr_reports::named_line>& lines, const sds_name except) {
  std::vector<roof_segment> out;
  for (const auto& l : lines)
    if (!except || l.name[0] != except[0] || l.name[1] != except[1]) out.push_back(l.line);
  return out;
}

}  // namespace

takeoff_contacts zr_reports::contacts_of(const sds_name ent) const {
  takeoff_contacts c;
  sds_point start, end;
  if (get_entity_point(ent, start, 10) != RTNORM || get_entity_point(ent, end, 11) != RTNORM) return c;
  const valley_contacts hips = classify_hip_contacts(start, end, segments(hips_, nullptr));
  const valley_contacts valleys = classify_valley_contacts(start, end, segments(valleys_, nullptr));
  c.hip = static_cast<int>(hips.count);
  c.hip_class = hips.angle_class;
  c.valley = static_cast<int>(valleys.count);
  c.valley_class = valleys.angle_class;
  c.barge = count_contacts(start, end, segments(barges_, nullptr));
  c.ridge = count_contacts(start, end, segments(ridges_, nullptr));
  // Free ends against the other runs of the component's own kind.
  if (has_xdata(ent, "zr_gutter"))
    c.free_ends = count_free_ends(start, end, segments(gutters_, ent));
  else if (has_xdata(ent, "zr_fascia"))
    c.free_ends = count_free_ends(start, end, segments(fascias_, ent));
  return c;
}

namespace {

// The corners of a sheet run's outline (its polyline's first four vertices), in order.
std::vector<roof_segment> run_edges(const sds_name ent) {
  std::vector<roof_segment> edges;
  sds_resbuf* list = sds_entget(ent);
  std::vector<std::array<double, 3>> corners;
  for (const sds_resbuf* rb = list; rb && corners.size() < 4; rb = rb->rbnext)
    if (rb->restype == 10) corners.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], 0});
  if (list) sds_relrb(list);
  if (corners.size() < 4) return edges;
  for (std::size_t i = 0; i < 4; ++i) {
    roof_segment s{};
    for (int k = 0; k < 3; ++k) s.start[k] = corners[i][k], s.end[k] = corners[(i + 1) % 4][k];
    edges.push_back(s);
  }
  return edges;
}

// Whether one of `lines` runs through the run's outline: a part of it lies inside, more than the 10
// units a contact takes from every edge. A line that only touches the outline (a hip from the run's
// corner out of it, or along an edge) is cut nowhere; one from a corner to the opposite corner runs
// through it.
bool crosses_run(const std::vector<roof_segment>& edges, const std::vector<zr_reports::named_line>& lines) {
  if (edges.size() != 4) return false;
  double cx = 0, cy = 0;
  for (const roof_segment& e : edges) cx += e.start[0] / 4, cy += e.start[1] / 4;
  // The distance of a point inside the outline from the edge (negative outside it).
  auto depth = [&](const roof_segment& e, double x, double y) {
    const double dx = e.end[0] - e.start[0], dy = e.end[1] - e.start[1], length = std::hypot(dx, dy);
    const double d = (dx * (y - e.start[1]) - dy * (x - e.start[0])) / length;
    const double inner = dx * (cy - e.start[1]) - dy * (cx - e.start[0]);
    return inner >= 0 ? d : -d;
  };
  for (const roof_segment& e : edges)
    if (!(std::hypot(e.end[0] - e.start[0], e.end[1] - e.start[1]) > 0)) return false;
  for (const zr_reports::named_line& l : lines) {
    const double ax = l.line.start[0], ay = l.line.start[1], bx = l.line.end[0], by = l.line.end[1];
    // The line clipped to the outline, edge by edge.
    double t0 = 0, t1 = 1;
    for (const roof_segment& e : edges) {
      const double da = depth(e, ax, ay), db = depth(e, bx, by);
      if (da < 0 && db < 0) t0 = 1, t1 = 0;
      if (da < 0 && db >= 0) t0 = std::max(t0, da / (da - db));
      if (da >= 0 && db < 0) t1 = std::min(t1, da / (da - db));
    }
    if (!(t1 > t0)) continue;
    const double t = (t0 + t1) / 2, mx = ax + t * (bx - ax), my = ay + t * (by - ay);
    bool inside = true;
    for (const roof_segment& e : edges) inside = inside && depth(e, mx, my) > 10;
    if (inside) return true;
  }
  return false;
}

double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

}  // namespace

void zr_reports::read_planes() {
  planes_.clear();
  sds_resbuf* filter = sds_buildlist(RTDXF0, "polyline", -3, 1001, "zr_planes", 0);
  sds_name ss = {0, 0};
  const int found = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) return;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name mesh;
    roof_plane_outline p;
    if (sds_ssname(ss, i, mesh) == RTNORM && read_plane_corners(mesh, p.x, p.y, p.z)) planes_.push_back(std::move(p));
  }
  sds_ssfree(ss);
}

std::string zr_reports::run_note(const sds_name ent) const {
  const std::vector<roof_segment> edges = run_edges(ent);
  bool hip = crosses_run(edges, hips_), valley = crosses_run(edges, valleys_);
  // A run lies on the plane its sheets run up that covers the most of it (as c:rsa cut it). Where its
  // rectangle runs over one of that plane's sloping edges shared with another plane, its sheets leave
  // their plane there: a hip where the plane falls away from the edge, a valley where it rises from
  // it. This holds whether or not the roof lines were drawn.
  if (edges.size() == 4 && !planes_.empty()) {
    plan_polygon outline;
    for (const roof_segment& e : edges) outline.push_back({e.start[0], e.start[1]});
    const int own_index = plane_under_run(planes_, outline);
    if (own_index >= 0) {
      const roof_plane_outline* own = &planes_[static_cast<std::size_t>(own_index)];
      const std::size_t n = own->x.size();
      plan_polygon corners;
      for (std::size_t k = 0; k < n; ++k) corners.push_back({own->x[k], own->y[k]});
      // The plane's slope in plan (z = a x + b y + c) from its normal.
      double nx = 0, ny = 0, nz = 0;
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t j = (k + 1) % n;
        nx += (own->y[k] - own->y[j]) * (own->z[k] + own->z[j]);
        ny += (own->z[k] - own->z[j]) * (own->x[k] + own->x[j]);
        nz += (own->x[k] - own->x[j]) * (own->y[k] + own->y[j]);
      }
      const double turn = signed_plan_area(corners) > 0 ? 1 : -1;
      bool from_planes_hip = false, from_planes_valley = false;
      for (std::size_t k = 0; k < n && std::abs(nz) > 1e-9; ++k) {
        const std::size_t j = (k + 1) % n;
        if (std::abs(own->z[k] - own->z[j]) < 1) continue;  // a level edge: eave, ridge or Dutch foot
        // Shared in 3D: both ends lie on an edge of another plane at its height there. A Dutch
        // gable's barge lies over the Dutch line in plan, but above it, on no other plane.
        bool shared = false;
        for (const roof_plane_outline& other : planes_) {
          if (&other == own) continue;
          auto on = [&](double px, double py, double pz) {
            for (std::size_t q = 0, r = other.x.size() - 1; q < other.x.size(); r = q++) {
              const double dx = other.x[q] - other.x[r], dy = other.y[q] - other.y[r], l2 = dx * dx + dy * dy;
              const double t =
                  l2 > 0 ? std::clamp(((px - other.x[r]) * dx + (py - other.y[r]) * dy) / l2, 0.0, 1.0) : 0.0;
              const double height = other.z[r] + t * (other.z[q] - other.z[r]);
              if (distance_to_segment(px, py, other.x[r], other.y[r], other.x[q], other.y[q]) < 10 &&
                  std::abs(height - pz) < 10)
                return true;
            }
            return false;
          };
          if (on(own->x[k], own->y[k], own->z[k]) && on(own->x[j], own->y[j], own->z[j])) shared = true;
          // Or an edge of the other plane runs along this one for a stretch, in plan and in height
          // (a hip that stops short of the Dutch line, where a gablet's overhang begins).
          const double ex = own->x[j] - own->x[k], ey = own->y[j] - own->y[k], el = std::hypot(ex, ey);
          for (std::size_t q = 0, r = other.x.size() - 1; q < other.x.size() && !shared && el > 0; r = q++) {
            auto along = [&](std::size_t i, double& t) {
              const double px = other.x[i] - own->x[k], py = other.y[i] - own->y[k];
              t = (px * ex + py * ey) / (el * el);
              const double across = std::abs(px * ey - py * ex) / el;
              return across < 10 && std::abs(own->z[k] + t * (own->z[j] - own->z[k]) - other.z[i]) < 10;
            };
            double tq = 0, tr = 0;
            if (!along(q, tq) || !along(r, tr)) continue;
            const double common = std::min(1.0, std::max(tq, tr)) - std::max(0.0, std::min(tq, tr));
            if (common * el > 10) shared = true;
          }
        }
        if (!shared) continue;
        named_line edge{};
        edge.line.start[0] = own->x[k], edge.line.start[1] = own->y[k];
        edge.line.end[0] = own->x[j], edge.line.end[1] = own->y[j];
        if (!crosses_run(edges, {edge})) continue;
        // The rise of the plane going from the edge into it.
        const double dx = own->x[j] - own->x[k], dy = own->y[j] - own->y[k];
        const double rise = (-nx / nz) * (-dy * turn) + (-ny / nz) * (dx * turn);
        (rise < 0 ? from_planes_hip : from_planes_valley) = true;
      }
      if (from_planes_hip || from_planes_valley) {
        const plan_polygon over = clipped_to_convex(corners, outline);
        const double beyond =
            std::abs(signed_plan_area(outline)) - (over.size() < 3 ? 0 : std::abs(signed_plan_area(over)));
        sds_printf(
            "\nSheet run from %.1f,%.1f leaves its roof plane over the %s: %.2f m2 of it lies beyond the "
            "plane...\n",
            edges[0].start[0], edges[0].start[1],
            from_planes_hip && from_planes_valley ? "hip and valley"
            : from_planes_hip                     ? "hip"
                                                  : "valley",
            beyond / 1e6);
      }
      // Where the run's plane is known its edges tell where the sheets leave it, whether or not the
      // roof lines were drawn: a hip or valley line that the run's rectangle reaches over counts
      // only along an edge of that plane (one between two other planes is not one its sheets are
      // cut to; one along an edge whose other plane is not made yet is).
      const auto alongOwn = [&](const std::vector<named_line>& Lines) {
        std::vector<named_line> kept;
        for (const named_line& l : Lines) {
          const double lx = l.line.end[0] - l.line.start[0], ly = l.line.end[1] - l.line.start[1];
          const double ll = std::hypot(lx, ly);
          if (!(ll > 0)) continue;
          for (std::size_t k = 0; k < n; ++k) {
            const std::size_t j = (k + 1) % n;
            auto t_of = [&](double px, double py, double& t) {
              t = ((px - l.line.start[0]) * lx + (py - l.line.start[1]) * ly) / (ll * ll);
              return std::abs((px - l.line.start[0]) * ly - (py - l.line.start[1]) * lx) / ll < 10;
            };
            double tk = 0, tj = 0;
            if (!t_of(own->x[k], own->y[k], tk) || !t_of(own->x[j], own->y[j], tj)) continue;
            if ((std::min(1.0, std::max(tk, tj)) - std::max(0.0, std::min(tk, tj))) * ll > 10) {
              kept.push_back(l);
              break;
            }
          }
        }
        return kept;
      };
      hip = from_planes_hip || crosses_run(edges, alongOwn(hips_));
      valley = from_planes_valley || crosses_run(edges, alongOwn(valleys_));
    }
  }
  return sheet_run_note(xdata_text(ent, kCutPitchApp), hip, valley);
}

void zr_reports::add_component_rows(const sds_name ent) {
  takeoff_component c;
  c.settings = settings;
  c.entity = describe_entity(ent, "the roof component");
  c.colours = colour_columns(xdata_text(ent, kColourApp), colour_table_);
  c.basics = xdata_text(ent, kBasicsApp);
  c.runs = xdata_text(ent, kRunsApp);
  c.contacts = contacts_of(ent);
  c.problems = &problems;
  for (const component_group& g : kGroups) {
    const std::string record = xdata_text(ent, g.apps);
    if (record.empty() || !report_on(settings, g.position)) continue;
    // The quantity and size go into the order as they stand: each is a number, read whole.
    component_number(c, record, 5, "quantity");
    component_size(c, record);
    // A roof sheet run's note follows its colour columns (field 11).
    const std::string note = record.rfind("|zr_roof_sheet|", 0) == 0 ? run_note(ent) : std::string();
    rows.push_back(record + (g.coloured ? "1|" + c.colours : std::string("1||")) + (note.empty() ? "" : note + "|"));
    for (row_builder build : g.builders) build(c, record, rows);
  }
}

void zr_reports::collect_take_off_rows() {
  std::string stored;
  if (read_setting(kRoofSection, kReportSettings, stored) && !stored.empty()) settings = stored;
  rows.clear();
  merged.clear();
  problems.clear();
  hips_ = lines_of("zr_hip,hip", false);
  valleys_ = lines_of("zr_valley,valley,saddle", false);
  barges_ = lines_of("zr_barge,barge", false);
  ridges_ = lines_of("zr_ridge,ridge", false);
  gutters_ = lines_of("zr_gutter", true);
  fascias_ = lines_of("zr_fascia", true);
  read_planes();
  long count = 0;
  sds_sslength(selection_, &count);
  for (long i = 0; i < count; ++i) {
    sds_name e;
    if (sds_ssname(selection_, i, e) == RTNORM) add_component_rows(e);
  }
  for (const std::string& p : problems) sds_printf("\nNot in the take-off: %s...\n", p.c_str());
}

void zr_reports::add_drawn(sds_name ss) {
  sds_name last;
  if (sds_entlast(last) != RTNORM) return;
  set_entity_properties(last, kReportLayer, "continuous", 3);
  add_last_entity_to_selection(ss);
}

void zr_reports::draw_summary_frame() {
  const double h = text_height, w = name_width;
  sds_point p, tr, c, c1, c2, c3, d, d1, d2, d3, first, title;
  for (int k = 0; k < 3; ++k) p[k] = table_point[k];
  moved(p, kRight, (w + 11) * h, tr);
  moved(p, kDown, 2.2 * h, c);
  moved(c, kRight, w * h, c1);
  moved(c, kRight, (w + 5) * h, c2);
  moved(c, kRight, (w + 11) * h, c3);
  moved(c, kDown, 2 * h, d);
  moved(d, kRight, w * h, d1);
  moved(d, kRight, (w + 5) * h, d2);
  moved(d, kRight, (w + 11) * h, d3);
  set_sysvar_real("plinewid", 0);
  sds_resbuf* points = nullptr;
  sds_resbuf** tail = &points;
  auto add = [&tail](const sds_point pt) {
    *tail = sds_buildlist(RTPOINT, pt, 0);
    tail = &(*tail)->rbnext;
  };
  for (const double* pt : {p, tr, d3, d, p, c, c3}) add(pt);
  if (mode_ == kItemised)
    for (const double* pt : {c2, d2, d1, c1}) add(pt);
  else
    for (const double* pt : {c1, d1}) add(pt);
  *tail = sds_buildlist(RTSTR, "", 0);
  sds_resbuf* command = sds_buildlist(RTSTR, "polyline", 0);
  command->rbnext = points;
  sds_cmd(command);
  sds_relrb(command);
  add_drawn(table_);
  mid_point(p, c3, title);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, title, RTREAL, h, RTSTR, "0", RTSTR, "%%uMaterials Summary", 0);
  add_drawn(table_);
  moved(c, kDown, h, first);
  moved(first, kRight, 0.5 * h, columns_[0]);
  moved(first, kRight, w * h + 960 - 0.5 * h, columns_[1]);
  moved(first, kRight, w * h + 1960 - 0.5 * h, columns_[2]);
}

void zr_reports::draw_summary_rows() {
  for (const std::string& row : merged) {
    // A totals row holds the name and its total alone: no quantity column.
    const std::string name = shown_name(row), size = output_helpers::field(row, 1),
                      quantity = mode_ == kTotals ? std::string() : output_helpers::field(row, 2);
    sds_command(RTSTR, "text", RTSTR, "ml", RTPOINT, columns_[0], RTREAL, text_height, RTSTR, "0", RTSTR, name.c_str(),
                0);
    add_drawn(table_);
    if (mode_ == kItemised) {
      sds_name last;
      if (sds_entlast(last) == RTNORM) set_xdata_text(last, "zr_report_data", row);
    }
    if (!quantity.empty() && quantity != "0") {
      sds_command(RTSTR, "text", RTSTR, "mr", RTPOINT, columns_[1], RTREAL, text_height, RTSTR, "0", RTSTR,
                  quantity.c_str(), 0);
      add_drawn(table_);
    }
    if (mode_ == kTotals || size != "1") {
      sds_command(RTSTR, "text", RTSTR, "mr", RTPOINT, columns_[2], RTREAL, text_height, RTSTR, "0", RTSTR,
                  size.c_str(), 0);
      add_drawn(table_);
    }
    for (auto& point : columns_) moved(point, kDown, text_height, point);
  }
}

void zr_reports::run_take_off(int mode) {
  set_sysvar_integer("cmdecho", 0);
  load_report_settings();
  mode_ = mode;
  // The fixings and parts of every component come from the roof system file: without it the
  // summary would leave them out.
  if (!roof_settings_refusal().empty()) {
    sds_printf("\n%s: no roofing summary was made...\n", roof_settings_refusal().c_str());
    fail_command();
    return;
  }
  if (select_components() != 1) return;
  if (ask_table_point() == RTNORM) {
    load_colour_table();
    try {
      collect_take_off_rows();
    } catch (const record_error&) {
      sds_ssfree(selection_);  // the refusal is told by the module frame
      throw;
    }
    merged = merge_rows(rows);
    round_quantities(merged);
    if (mode_ == kTotals) merged = total_by_name(merged);
    name_width = name_column_width(merged);
    if (mode_ != kReportList) {
      draw_summary_frame();
      draw_summary_rows();
      group_selection(table_);
    }
  }
  sds_ssfree(selection_);
}

}  // namespace zeltroof
