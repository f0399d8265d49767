// The Tesk CSV writer.
#include "zt_tesk.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "member_orientation.h"

using namespace truss_output;
using machine_output::polar_toward;
using machine_output::segments_cross;

namespace {

const std::vector<const char*> kTeskOperationNames = {"DIMPLE",    "LIP_CUT", "NOTCH",        "SWAGE",
                                                      "END_TRUSS", "WEB",     "SIDE_TRUSS_L", "SIDE_TRUSS_R"};

bool of_section_s(const std::string& material_record) {
  if (material_record.empty()) return false;  // a member that keeps no material
  const std::string shape = kept_record_of(material_record, "zt_mt", "the truss member").field(4, "shape");
  return shape == "LC" || shape == "LB" || shape == "BX";
}

}  // namespace

void zt_tesk::run(int run_mode) {
  mode = run_mode;
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  for_each_sheet([this] {
    select_sheet_set(screws, "CIRCLE", "zt_box_screw");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    for (member_kind k : {member_kind::bottom_chord, member_kind::top_chord, member_kind::hor_chord, member_kind::rail,
                          member_kind::web})
      write_pass(k);
    queue_sheet_copies();
  });
  const bool written = write_profile_files();
  screws.release();
  sds_redraw(nullptr, 1);
  if (written) sds_prompt("\nCNC in Now Complete...\n");
}

void zt_tesk::write_pass(member_kind kind) {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string material, code, record;
    if (!member_at(i, e) || !has_xdata(e, kind_application(kind)) || (kind == member_kind::web && has_xdata(e, "rail")))
      continue;
    if (!member_text(e, "zt_ma", material) || !member_text(e, "zt_mc", code) || !member_text(e, "zt_mt", record) ||
        !member_text(e, "zt_cnc_mark", mark) || code != "CNC")
      continue;
    type_s = of_section_s(record);
    if (kind == member_kind::top_chord)
      orient_right_to_left(e, false);
    else
      orient_left_to_right(e, !(kind == member_kind::hor_chord && !type_s));
    const std::string profile = member_field(e, "zt_ma", material, 0, "profile");
    if (std::none_of(profiles.begin(), profiles.end(), [&](const std::string& p) { return same_text(p, profile); }))
      profiles.push_back(profile);
    take_geometry(e, type_s ? 69.5 : 20.5);
    const bool chord =
        kind == member_kind::bottom_chord || kind == member_kind::top_chord || kind == member_kind::hor_chord;
    if (!type_s && chord) {
      add_crossing_dimples(false, true, ops[DIMPLE]);
      if (kind != member_kind::bottom_chord) add_swages(true, 5, 21.5, ops[SWAGE]);
      add_crossing_notches("*", ops[NOTCH]);
      add_crossing_lips(ops[LIP_CUT]);
      if (kind == member_kind::bottom_chord) add_end_notches(ops[NOTCH]);
    } else if (!type_s) {
      add_crossing_dimples(false, true, ops[DIMPLE]);
      add_crossing_notches("*", ops[NOTCH]);
      add_crossing_lips(ops[LIP_CUT]);
      add_swages(false, 0, 24.0, ops[SWAGE]);
      ops[END_TRUSS].push_back(0.0);
    } else {
      add_web_positions(chord);
      if (chord) add_side_truss_positions("Top_chord", "");
      if (kind == member_kind::rail) add_side_truss_positions("*", "Web");
    }
    if (kind == member_kind::hor_chord) ops[END_TRUSS].insert(ops[END_TRUSS].end(), {0.0, length});
    add_screw_dimples(screws, 1.0, ops[DIMPLE]);
    for (auto& l : ops) sort_unique_reals(l, 2.0);
    const char* side = is_trace_anticlockwise(e) == 1 ? "LABEL_NRM" : "LABEL_INV";
    sheet_lines.emplace_back(profile, component_line(side, mode == 1 ? 1 : quantity, kTeskOperationNames, ops));
    for (auto& l : ops) l.clear();
  }
}

void zt_tesk::add_web_positions(bool along_gauge) {
  const bool boxed = has_xdata(member, "zt_boxed"), current_web = has_xdata(member, "web"),
             current_hor = has_xdata(member, "hor_chord");
  const double* r1 = along_gauge ? q1 : e1;
  const double* r2 = along_gauge ? q2 : e2;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, a, b, at;
    if (!other_member(i, o) || has_xdata(o, "zt_boxed") != boxed || get_entity_corners(o, o1, o2, o3, o4) != RTNORM)
      continue;
    const bool other_web = has_xdata(o, "web");
    polar_toward(o1, o2, 69.5, a);
    polar_toward(o3, o4, 69.5, b);
    if (other_web) get_member_end_points(o, a, b);
    if (current_web && has_xdata(o, "hor_chord")) {
      polar_toward(o2, o1, 69.5, a);
      polar_toward(o4, o3, 69.5, b);
    }
    const bool crossed = current_hor && other_web ? segments_cross(q3, q4, a, b, at) : segments_cross(r1, r2, a, b, at);
    if (!crossed) continue;
    ops[WEB].push_back(sds_distance(r1, at));
    mark_found_point(at);
  }
}

void zt_tesk::lay_out_span(double lo, double hi, double length, std::vector<double>& out) {
  const double from = lo - 1 > 0 ? lo - 1 : 0, to = hi + 1 < length ? hi + 1 : length;
  int c = static_cast<int>(std::ceil((to - from) / 45));
  const double pitch = c > 0 ? (to - from) / c : 0;
  if (to - from < 5) c = 0;
  const double s = from + 22.5, e = to - 22.5;
  double v = s;
  for (int k = 0; k <= c; ++k) {
    if (c == 1) {
      // One pitch: the middle of the stretch (the ends' clamps would cross over it).
      out.push_back((s + e) / 2);
      continue;
    }
    double value = v;
    if (value <= s) value = s;
    if (value >= e) value = e;
    out.push_back(value);
    v = value + pitch;
  }
}

void zt_tesk::add_side_truss_positions(const char* include, const char* exclude) {
  std::vector<double>& target = ops[has_xdata(member, "zt_boxed") ? SIDE_TRUSS_R : SIDE_TRUSS_L];
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    double lo = 0, hi = 0;
    if (!other_member(i, o) || !has_xdata(o, include) || (*exclude && has_xdata(o, exclude))) continue;
    if (has_xdata(o, "zt_boxed") || get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (!segments_cross(c2, c4, o1, o3, at) && !segments_cross(c2, c4, o2, o4, at)) continue;
    if (sds_distance(c2, at) <= 2.0 || !crossing_span(c2, c4, o1, o2, o3, o4, lo, hi)) continue;
    lay_out_span(lo, hi, length, target);
  }
}

void zt_tesk::queue_sheet_copies() {
  const int copies = mode == 0 ? 1 : quantity;
  for (int c = 0; c < copies; ++c) run_lines.insert(run_lines.end(), sheet_lines.begin(), sheet_lines.end());
  sheet_lines.clear();
}

bool zt_tesk::write_profile_files() {
  const std::string base = drawing_base_name();
  if (refused_empty_run(output_path(base, ".csv"))) return false;
  bool all_written = true;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    lines = {"UNIT,MILLIMETRE", "PROFILE," + profiles[i] + ",Standard Profile", "FRAMESET,TRUSS"};
    // A line goes to the file of its profile as listed, whatever the letter case it was met in.
    for (const auto& [profile, line] : run_lines)
      if (same_text(profile, profiles[i])) lines.push_back(line);
    const std::string suffix = i == 0 ? ".csv" : "(" + format_integer(static_cast<int>(i), 2, 0) + ").csv";
    all_written = write_lines(output_path(base, suffix), lines) && all_written;
  }
  profiles.clear();
  run_lines.clear();
  return all_written;
}
