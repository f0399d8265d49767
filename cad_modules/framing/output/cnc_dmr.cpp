// The DMR -W.job file: the member sections by code and the tool rules of each kind.
#include "cnc_dmr.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

void cnc_dmr::write_view() {
  select_members("TRACE", "vd_mc");
  if (view_members.empty()) return;
  read_wall_label();
  // Plate-coded braces are turned before any member is measured against them.
  for (const entity& e : view_members)
    if (marked(e.name, "vd_brace") && plate_code(marker_text(e.name, "vd_mc"))) orient_brace(e.name);
  for (kind k :
       {kind::bottom, kind::top, kind::head, kind::sill, kind::noggin, kind::plate_brace, kind::stud, kind::stud_brace})
    write_members(k);
}

cnc_lanthorne::entity_list cnc_dmr::fence_hole_marks(const sds_name plate) const {
  entity_list marks;
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(plate, c1, c2, c3, c4) != RTNORM) return marks;
  sds_resbuf* fence = sds_buildlist(RTPOINT, c1, RTPOINT, c3, 0);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", -3, 1001, "vd_hmark", 0);
  sds_name ss;
  if (sds_ssget("F", fence, nullptr, filter, ss) == RTNORM) {
    entity e;
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i)
      if (sds_ssname(ss, i, e.name) == RTNORM) marks.push_back(e);
    sds_ssfree(ss);
  }
  sds_relrb(fence);
  sds_relrb(filter);
  return marks;
}

void cnc_dmr::write_members(kind k) {
  static const char* const kWords[] = {" BOTTOM ", " TOP ",   " HEAD ", " SILL ",
                                       " NOGGIN ", " BRACE ", " STUD ", " BRACE "};
  const bool stud_side = k == kind::stud || k == kind::stud_brace;
  std::vector<std::string>& out = stud_side ? stud_lines : plate_lines;
  entity_list crossing, centres;
  for (const entity& e : view_members) {
    if (!marked(e.name, "vd_lintel")) crossing.push_back(e);
    if (marked(e.name, "*stud*") || marked(e.name, "*brace*")) centres.push_back(e);
  }
  int n = 1;
  for (const entity& e : view_members) {
    bool takes = false;
    switch (k) {
      case kind::bottom: takes = marked(e.name, "vd_bplate"); break;
      case kind::top: takes = marked(e.name, "vd_tplate"); break;
      case kind::head: takes = marked(e.name, "vd_head"); break;
      case kind::sill: takes = marked(e.name, "vd_sill"); break;
      case kind::noggin: takes = marked(e.name, "vd_nogg") || marked(e.name, "vd_snogg"); break;
      case kind::plate_brace:
      case kind::stud_brace: takes = marked(e.name, "vd_brace"); break;
      case kind::stud: takes = marked(e.name, "*stud*"); break;
    }
    const std::string code = marker_text(e.name, "vd_mc");
    const double length = get_member_length(e.name);
    if (!takes || code.empty() || !(stud_side ? stud_code(code) : plate_code(code)) || !long_enough(length)) continue;
    if (k == kind::bottom) read_floor_points(e.name);
    member_number = n;
    out.push_back("  " + label + "-" + format_integer(n, 2, 0) + kWords[static_cast<int>(k)] + code);
    ++members_written;
    switch (k) {
      case kind::bottom:
        add_hole_marks(e.name, fence_hole_marks(e.name), out);
        add_crossings(e.name, crossing, 0, out), add_centres(e.name, centres, 0, out);
        break;
      case kind::top:
        add_crossings(e.name, crossing, 0, out), add_centres(e.name, centres, 0, out);
        add_jack_stud_tools(e.name, view_members, out);
        break;
      case kind::head:
      case kind::sill:
      case kind::noggin: add_crossings(e.name, crossing, 0, out), add_centres(e.name, centres, 0, out); break;
      case kind::plate_brace: {
        add_brace_start_holes(e.name, view_members, out);
        sds_point c1, c2, c3, c4;
        const double far_limit = get_entity_corners(e.name, c1, c2, c3, c4) == RTNORM ? sds_distance(c1, c3) - 20 : 0;
        add_brace_end_holes(e.name, view_members, 0, far_limit, out);
        add_crossings(e.name, crossing, 0, out), add_floor_line_tool(e.name, 0, out);
        draw_web_number(e.name, n);
        break;
      }
      case kind::stud:
        add_crossings(e.name, crossing, 0, out), add_floor_line_tool(e.name, 0, out);
        if (marked(e.name, "vd_web"))
          draw_web_number(e.name, n);
        else
          draw_stud_number(e.name, n);
        break;
      case kind::stud_brace:
        add_crossings(e.name, crossing, 0, out), add_floor_line_tool(e.name, 0, out);
        draw_web_number(e.name, n);
        break;
    }
    out.push_back(tool_line(length, '1', n));
    ++n;
  }
}
