// The Rabeck CSV writer.
#include "zt_rabeck.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/text/text_functions.h"
#include "member_orientation.h"

using namespace truss_output;
using machine_output::segments_cross;

namespace {

const std::vector<const char*> kRabeckOperationNames = {"DIMPLE", "LIP_CUT", "NOTCH", "SWAGE", "WEB", "SERVICE_HOLE"};

}  // namespace

void zt_rabeck::run(int run_mode) {
  mode = run_mode;
  sds_prompt("\nCNC in Progress...\n");
  lines = {"UNIT,MILLIMETRE", "PROFILE,S7510,Standard Profile", "FRAMESET,TRUSS"};
  for_each_sheet([this] {
    select_sheet_set(screws, "CIRCLE", "zt_box_screw");
    if (select_sheet_members("TRACE,LINE", "zt_cnc_mark,detail *") != RTNORM) return;
    orient_members();
    for (member_kind k : {member_kind::bottom_chord, member_kind::top_chord, member_kind::hor_chord, member_kind::rail,
                          member_kind::web})
      write_pass(k);
    const int copies = mode == 0 ? 1 : quantity;
    for (int c = 0; c < copies; ++c) lines.insert(lines.end(), pending.begin(), pending.end());
    pending.clear();
  });
  screws.release();
  sds_redraw(nullptr, 1);
  finish(output_path(drawing_base_name(), ".csv"), "\nCNC in Now Complete...\n");
}

void zt_rabeck::orient_members() {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string type;
    // Marks drawn as lines (and members drawn as lines) stay as drawn.
    if (!member_at(i, e) || get_entity_string(e, type, 0) != RTNORM || type != "TRACE") continue;
    const bool boxed = has_xdata(e, "zt_boxed");
    orient_left_to_right(e, has_xdata(e, "bottom_chord") ? !boxed : boxed);
  }
}

void zt_rabeck::write_pass(member_kind kind) {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string material, code;
    if (!member_at(i, e) || !has_xdata(e, kind_application(kind)) || (kind == member_kind::web && has_xdata(e, "rail")))
      continue;
    if (!member_text(e, "zt_ma", material) || !member_text(e, "zt_mc", code) || !member_text(e, "zt_cnc_mark", mark) ||
        code != "CNC")
      continue;
    const double member_length = get_member_length(e);
    if (member_length == 0 || member_length <= 24.0) continue;
    take_geometry(e, 20.5);
    add_crossing_dimples(true, false, ops[DIMPLE]);
    add_screw_dimples(screws, 2.0, ops[DIMPLE]);
    switch (kind) {
      case member_kind::bottom_chord:
        add_swages(true, 5, 21.5, ops[SWAGE]);
        add_crossing_notches("*", ops[NOTCH]);
        add_crossing_lips(ops[LIP_CUT]);
        add_end_notches(ops[NOTCH]);
        break;
      case member_kind::top_chord:
        add_crossing_lips(ops[LIP_CUT]);
        add_crossing_notches("*", ops[NOTCH]);
        break;
      case member_kind::hor_chord:
        add_swages(true, 5, 21.5, ops[SWAGE]);
        add_crossing_lips(ops[LIP_CUT]);
        break;
      case member_kind::rail:
        add_swages(false, 5, 21.5, ops[SWAGE]);
        add_crossing_lips(ops[LIP_CUT]);
        add_crossing_notches("web", ops[NOTCH]);
        break;
      case member_kind::web:
        add_swages(false, 5, 21.5, ops[SWAGE]);
        add_end_crossings(c2, c4, ops[LIP_CUT]);
        add_end_crossings(c1, c3, ops[NOTCH]);
        add_crossing_lips(ops[LIP_CUT]);
        add_crossing_notches("web", ops[NOTCH]);
        break;
      case member_kind::none: break;
    }
    add_detail_positions();
    for (list_index l : {DIMPLE, LIP_CUT, NOTCH, SWAGE}) sort_unique_reals(ops[l], 2.0);
    const char* side = is_trace_anticlockwise(e) == 1 ? "LABEL_INV" : "LABEL_NRM";
    pending.push_back(component_line(side, mode == 1 ? 1 : quantity, kRabeckOperationNames, ops));
    for (auto& l : ops) l.clear();
  }
}

void zt_rabeck::add_end_crossings(const sds_point start, const sds_point end, std::vector<double>& out) const {
  sds_point t1, t2;
  sds_polar(start, sds_angle(c1, c3), 50.0, t1);
  sds_polar(end, sds_angle(c3, c1), 50.0, t2);
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, at;
    if (!other_member(i, o) || !is_cnc_member(o) || get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (!not_parallel(o1, o3, c1, c3)) continue;
    if (segments_cross(start, t1, o1, o3, at)) out.push_back(0.0);
    if (segments_cross(end, t2, o1, o3, at)) out.push_back(length);
  }
}

void zt_rabeck::add_detail_positions() {
  const std::pair<const char*, list_index> kinds[] = {{"detail swage", SWAGE},  {"detail service", SERVICE_HOLE},
                                                      {"detail noggin", NOTCH}, {"detail lip", LIP_CUT},
                                                      {"detail hhole", WEB},    {"detail thole", WEB}};
  for (const auto& [app, list] : kinds) {
    for (long i = 0; i < member_count; ++i) {
      sds_name mark_entity;
      sds_point m1, m2, at;
      if (!member_at(i, mark_entity) || !has_xdata(mark_entity, app)) continue;
      if (get_member_end_points(mark_entity, m1, m2) != RTNORM) continue;
      if (segments_cross(m1, m2, c1, c3, at)) ops[list].push_back(sds_distance(c1, at));
    }
  }
}
