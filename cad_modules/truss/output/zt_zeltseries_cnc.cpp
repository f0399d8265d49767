// The generic machine CSV writer: the run, the options, the member passes and the lines.
#include "zt_zeltseries_cnc.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "member_orientation.h"
#include "truss/model/truss_file.h"
#include "truss/output/detailed_sheets.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"

using namespace truss_output;

const std::array<const char*, zt_zeltseries_cnc::kLists> zt_zeltseries_cnc::kListNames = {
    "DIMPLE", "LIP", "NOTCH", "SWAGE", "MITRE", "TRUSS", "LNOTCH", "RNOTCH", "CHAMFER"};

namespace {

std::string real1(double v) { return format_real(v, 2, 1); }

double segment_distance(const sds_point p, const sds_point a, const sds_point b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
  const double u = l2 > 0 ? std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p[0] - (a[0] + u * dx), p[1] - (a[1] + u * dy));
}

// Where a fixing lies along the member a -> b (its centre line), when the fixing's circle (centre
// p, radius r) goes through the member: reaches into its outline (the corners in their order round
// it). A screw beside the member, however near, makes no dimple in it.
bool fixing_in_outline(const sds_point (&ring)[4], const sds_point a, const sds_point b, const sds_point p, double r,
                       double& along) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], length = std::hypot(dx, dy);
  if (!(length > 0)) return false;
  along = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length;
  int left = 0, right = 0;
  double least = std::numeric_limits<double>::infinity();
  for (int k = 0; k < 4; ++k) {
    const double* u = ring[k];
    const double* v = ring[(k + 1) % 4];
    const double side = (v[0] - u[0]) * (p[1] - u[1]) - (v[1] - u[1]) * (p[0] - u[0]);
    (side >= 0 ? left : right)++;
    least = std::min(least, segment_distance(p, u, v));
  }
  return left == 4 || right == 4 || least < r;
}

// Half-pitches of the lists whose gaps are filled (0: not filled).
constexpr double kHalfPitch[zt_zeltseries_cnc::kLists] = {0, 22.5, 22.5, 25.0, 0, 0, 37.5, 37.5, 0};

}  // namespace

void zt_zeltseries_cnc::run(std::string system_name) {
  sds_prompt("\nGeneric CNC in Progress...\n");
  read_cnc_options(system_name);
  const std::string details = build_job_details();
  lines = {"VERSION 16.0.0", "DETAILS," + job_detail(details, 1) + "," + job_detail(details, 2)};
  for_each_sheet([this] {
    select_sheet_set(screws, "CIRCLE", "zt_box_screw");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) {
      write_builder_sheet();
      return;
    }
    orient_members();
    for (member_kind k : {member_kind::bottom_chord, member_kind::top_chord, member_kind::hor_chord, member_kind::rail,
                          member_kind::web})
      write_pass(k);
    write_sheet_lines();
  });
  screws.release();
  finish(output_path(drawing_base_name(), ".csv"), "\nCNC in Now Complete...\n");
  sds_redraw(nullptr, 1);
}

void zt_zeltseries_cnc::read_cnc_options(const std::string& system_name) {
  option1 = option2 = option3 = 1;
  option5 = 0;
  s_gauge = 57.5;
  std::string path, error;
  if (!truss_system_path(system_name, path, error)) return;  // a name that cannot name a library file
  // A file cut short or damaged, or options short of their fields or holding a text for a number,
  // stop the output before anything is written (the module frame names the file, the line and
  // the record): a cut option would be read as 0 and change every member's tooling. An over-long
  // line ends the file, as it always has.
  const record_file_text file = read_library_file(path);
  if (!file.opened) return;
  if (!file.over_long) require_sound(file);
  // Options given twice would leave the last copy to decide without a word: the output stops,
  // naming both lines.
  const std::vector<std::string> held(file.lines.begin(), file.lines.end() - (file.over_long ? 1 : 0));
  std::string twice;
  if (!zelttruss::system_records_once(file.path, held, twice)) throw record_error(twice);
  for (const library_record& record : library_records(file, {"CNC_OPTIONS"})) {
    if (file.over_long && record.line == file.lines.size()) break;
    const auto option = [&](int n) { return static_cast<int>(require_number(record, n, {-1e6, 1e6})); };
    option1 = option(1);
    option2 = option(2);
    option3 = option(3);
    option5 = option(5);
  }
}

void zt_zeltseries_cnc::orient_members() {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    if (!member_at(i, e)) continue;
    const member_kind k = kind_of(e);
    if (k == member_kind::none) continue;
    if (k == member_kind::top_chord) {
      orient_right_to_left(e, false);
      continue;
    }
    orient_left_to_right(e, true);
    if (k == member_kind::web && is_trace_anticlockwise(e) == 0) swap_member_sides(e);
  }
}

bool zt_zeltseries_cnc::take_member(const sds_name ent, member_kind kind) {
  if (!has_xdata(ent, kind_application(kind))) return false;
  if (kind == member_kind::web && has_xdata(ent, "rail")) return false;
  std::string code, record;
  if (!member_text(ent, "zt_ma", material) || !member_text(ent, "zt_mc", code) || !member_text(ent, "zt_mt", record) ||
      !member_text(ent, "zt_cnc_mark", mark) || code != "CNC")
    return false;
  member[0] = ent[0], member[1] = ent[1];
  return true;
}

void zt_zeltseries_cnc::take_member_geometry() {
  std::string record;
  member_text(member, "zt_mt", record);
  const std::string shape = member_field(member, "zt_mt", record, 4, "shape");
  type_s = shape == "LC" || shape == "LB" || shape == "BX";
  const double g = type_s ? s_gauge : 20.0;
  get_entity_corners(member, c1, c2, c3, c4);
  machine_output::polar_toward(c1, c2, g, p1);
  machine_output::polar_toward(c3, c4, g, p2);
  machine_output::polar_toward(c2, c1, g, p3);
  machine_output::polar_toward(c4, c3, g, p4);
  get_member_end_points(member, e1, e2);
  length = get_member_length(member);
}

void zt_zeltseries_cnc::write_pass(member_kind kind) {
  static const char* const kNames[] = {"", "Top Chord", "Bottom Chord", "Horizontal Chord", "Rail", "Web"};
  const bool chord =
      kind == member_kind::bottom_chord || kind == member_kind::top_chord || kind == member_kind::hor_chord;
  s_scrap_written = false;
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    if (!member_at(i, e) || !take_member(e, kind)) continue;
    std::string record;
    member_text(member, "zt_mt", record);
    if (chord) {
      const std::string depth = member_field(member, "zt_mt", record, 1, "depth");
      if (depth == "75") s_gauge = 57.5;
      if (depth == "90") s_gauge = 70.0;
    }
    kind_name = kNames[static_cast<int>(kind)];
    if (kind == member_kind::hor_chord) {
      const std::string shape = member_field(member, "zt_mt", record, 4, "shape");
      if (shape != "LC" && shape != "LB" && shape != "BX") {
        // W horizontal chords take the sides opposite to the pre-pass.
        orient_left_to_right(member, false);
      }
    }
    take_member_geometry();
    const auto w_scrap_start = [this] {
      if (w_scrap_written) return;
      pending.push_back(scrap_line());
      w_scrap_written = true;
    };
    if (!type_s) {
      switch (kind) {
        case member_kind::bottom_chord:
          add_gauge_dimples(), add_crossing_notches("*"), add_crossing_lips("*"), add_end_notches();
          break;
        case member_kind::top_chord:
          add_gauge_dimples(), add_top_chord_swages(), add_crossing_notches("*"), add_crossing_lips("*");
          break;
        case member_kind::hor_chord:
          add_gauge_dimples(), add_top_chord_swages(), add_crossing_notches("*"), add_crossing_lips("*");
          w_scrap_start();
          ops[MITRE].push_back(-5.0);
          break;
        case member_kind::rail:
          w_scrap_start();
          add_gauge_dimples(), add_web_swages(), add_crossing_notches("web");
          break;
        case member_kind::web:
          add_gauge_dimples(), add_web_swages();
          if (c3[1] == c1[1]) add_crossing_lips("web"), add_crossing_notches("web");
          ops[MITRE].push_back(-5.0);
          w_scrap_start();
          break;
        case member_kind::none: break;
      }
    } else {
      add_connection_points();
      if (chord) {
        add_side_notches("Top_chord", "", 5.0);
        if (kind == member_kind::bottom_chord) add_end_lips();
      } else if (kind == member_kind::rail) {
        add_side_notches(option2 == 1 ? "*CHORD,WEB" : "*CHORD", "RAIL", 5.0);
      } else if (option3 == 1) {
        if (!s_scrap_written) pending.push_back(scrap_line()), s_scrap_written = true;
        for (list_index l : {CHAMFER, LNOTCH, RNOTCH}) ops[l].push_back(-5.0);
        if (option2 == 1) add_side_notches("*CHORD,WEB", "RAIL", 35.0);
      }
    }
    add_screw_dimples();
    build_component_line();
  }
  if (kind != member_kind::web) return;
  if (s_scrap_written) pending.push_back(scrap_line() + ",CHAMFER,-5,LNOTCH,-5,RNOTCH,-5");
  if (w_scrap_written) pending.push_back(scrap_line() + ",MITRE,-5");
}

bool zt_zeltseries_cnc::write_builder_sheet() {
  owned_selection outlines, fixings;
  if (select_builder_outlines(outlines) != RTNORM) return false;
  select_sheet_set(fixings, "CIRCLE", "truss fixing");
  for (const auto& kind : kBuilderKinds) {
    for (long i = 0; i < outlines.count(); ++i) {
      sds_name e;
      std::string record;
      if (!outlines.at(i, e) || !member_text(e, kind.app, record)) continue;
      member[0] = e[0], member[1] = e[1];
      material = member_field(e, kind.app, record, 2, "material");
      mark = builder_member_mark(record);
      kind_name = kind.name;
      get_entity_corners(member, c1, c2, c3, c4);
      get_trace_end_midpoints(member, e1, e2);
      length = get_member_length(member);
      const sds_point ring[4] = {{c1[0], c1[1], 0}, {c2[0], c2[1], 0}, {c4[0], c4[1], 0}, {c3[0], c3[1], 0}};
      for (long f = 0; f < fixings.count(); ++f) {
        sds_name circle;
        sds_point centre;
        double radius = 0, along = 0;
        if (fixings.at(f, circle) && get_entity_point(circle, centre, 10) == RTNORM &&
            get_entity_real(circle, radius, 40) == RTNORM && fixing_in_outline(ring, e1, e2, centre, radius, along))
          ops[DIMPLE].push_back(along);
      }
      build_component_line();
      ++members_found;
    }
  }
  write_sheet_lines();
  return true;
}

std::string zt_zeltseries_cnc::scrap_line() const {
  return "COMPONENT,Scrap," + material + ",Web,RIGHT,1,0" + ",75,0,0,75,0,1";
}

void zt_zeltseries_cnc::tidy_lists(std::array<std::vector<double>, kLists>& lists) {
  for (int l = 0; l < kLists; ++l) {
    std::vector<double>& v = lists[l];
    sort_unique_reals(v, 2.0);
    const double h = kHalfPitch[l];
    if (h == 0) continue;
    const std::size_t n = v.size();
    for (std::size_t i = 1; i < n; ++i) {
      const double gap = v[i] - v[i - 1];
      if (gap > 2 * h && gap < 2 * h + 20) v.push_back((v[i] + v[i - 1]) / 2);
    }
    std::sort(v.begin(), v.end());
  }
}

void zt_zeltseries_cnc::build_component_line() {
  tidy_lists(ops);
  sds_point a, b, c, d, m1, m2;
  get_entity_corners(member, a, b, c, d);
  get_trace_end_midpoints(member, m1, m2);
  std::string line = "COMPONENT," + label + "-" + mark + "," + material + "," + kind_name + "," +
                     (is_trace_anticlockwise(member) == 1 ? "LEFT" : "RIGHT") + "," +
                     format_integer(option1 == 1 ? 1 : quantity, 2, 0) + ",0," + real1(length) + "," + real1(m1[0]) +
                     "," + real1(m1[1]) + "," + real1(m2[0]) + "," + real1(m2[1]) + "," + real1(sds_distance(a, b));
  for (int l = 0; l < kLists; ++l)
    for (double v : ops[l]) line += std::string(",") + kListNames[l] + "," + real1(v);
  pending.push_back(line);
  for (auto& l : ops) l.clear();
}

std::string zt_zeltseries_cnc::with_copy_number(const std::string& line, int copy) {
  const std::size_t name_start = line.find(',') + 1, name_end = line.find(',', name_start);
  const std::size_t dash = line.find('-', name_start);
  if (name_start == 0 || dash == std::string::npos || dash == name_start || dash >= name_end) return line;
  return line.substr(0, dash) + "[" + std::to_string(copy) + "]" + line.substr(dash);
}

void zt_zeltseries_cnc::write_sheet_lines() {
  const int copies = option1 == 0 ? 1 : quantity;
  for (int copy = 1; copy <= copies; ++copy)
    for (const std::string& line : pending) lines.push_back(with_copy_number(line, copy));
  pending.clear();
}
