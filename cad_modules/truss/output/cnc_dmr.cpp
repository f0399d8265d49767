// The DMR job file writer.
#include "cnc_dmr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/output/output_helpers.h"
#include "truss/support/material_records.h"

using namespace truss_output;

namespace {

struct pass_row {
  member_kind kind;
  bool shaped;
  const char* prefix;
  bool text_required;
  const char* tools;  // L4 large holes, S3/S2 small holes, B2 box screws, notches: h heel, a apex, c chord, w webs
};

const pass_row kPasses[] = {
    {member_kind::bottom_chord, false, "PCNC", true, "L4 S3 B2 h w H"},
    {member_kind::top_chord, false, "PCNC", true, "S3 B2 L4 a c w A C"},
    {member_kind::hor_chord, false, "PCNC", true, "L4 S3 B2 w"},
    {member_kind::bottom_chord, true, "PCNC", false, "S2 B2"},
    {member_kind::top_chord, true, "PCNC", false, "S2 B2"},
    {member_kind::hor_chord, true, "PCNC", false, "S2 B2"},
    {member_kind::web, false, "SCNC", true, "L4 S3 B2"},
    {member_kind::web, false, "PCNC", true, "L4 S3 B2"},
    {member_kind::rail, false, "SCNC", true, "L4 S3 B2"},
    {member_kind::rail, false, "PCNC", true, "L4 S3 B2"},
    {member_kind::web, true, "SCNC", true, "S2 B2"},
    {member_kind::web, true, "PCNC", false, "S2 B2"},
    {member_kind::none, true, "SCNC", false, "S2 B2"},  // a top chord or rail, by its "zt_ma"
    {member_kind::rail, true, "PCNC", false, "S2 B2"},
};

using truss_output::crosses;

}  // namespace

void cnc_dmr::spread(const sds_name member, double s, double length, std::vector<double>& out) const {
  const double l = std::max(length, 75.0);
  const int n = std::max(1, static_cast<int>(std::ceil(l / 75)));
  const double step = l / n, member_length = get_member_length(member);
  for (int i = 0; i < n; ++i) {
    double p = std::max({s + 37.5, s + step / 2 + i * step, 37.5});
    if (p > member_length - 75) p = member_length - 75;
    if (p > s + l - 37.5) p = s + l - 37.5;
    out.push_back(p);
  }
}

bool cnc_dmr::write_dmr_positions(std::vector<double> positions, const char* code, std::vector<std::string>& out) {
  std::sort(positions.begin(), positions.end());
  double previous = 0;
  for (double p : positions) {
    std::string field;
    if (p - previous > 5) {
      if (!position_field(p, field)) return false;
      out.push_back("   " + field + " " + code);
    }
    previous = p;
  }
  return true;
}

void cnc_dmr::run() {
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  char answer[512] = "";
  sds_initget(128, "N");
  web_notches = !(sds_getkword("\nIs Web Notch Required...Y for Yes, N for No...< Y >...", answer) == RTNORM &&
                  std::strcmp(answer, "N") == 0);
  const std::string name = upper(drawing_base_name());
  lines = {name + " ROOF"};
  for_each_sheet([this] {
    select_sheet_set(circles, "CIRCLE", "");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    lines.push_back(" TRUSS " + label);
    written.clear();
    for (int pass = 0; pass < 14; ++pass) write_pass(pass);
  });
  circles.release();
  finish(output_path(name, "-T.job"), "\nCNC in Now Complete...\n");
}

void cnc_dmr::write_pass(int pass) {
  const pass_row& row = kPasses[pass];
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string role, code, mt;
    if (!member_at(i, e)) continue;
    if (row.kind == member_kind::none) {
      const bool top = has_xdata(e, "top_chord");
      if (top ? !member_text(e, "top_chord", role) : !has_xdata(e, "rail")) continue;
    } else if (row.text_required ? !member_text(e, kind_application(row.kind), role)
                                 : !has_xdata(e, kind_application(row.kind))) {
      continue;
    }
    // A rail carries "web" too; a rail pass writes it.
    if (row.kind == member_kind::web && has_xdata(e, "rail")) continue;
    if (!member_text(e, row.kind == member_kind::none ? "zt_ma" : "zt_mc", code) || code.compare(0, 4, row.prefix) != 0)
      continue;
    if (!member_text(e, "zt_mt", mt) || !has_xdata(e, "zt_cnc_mark") || material_shape_test(mt) != row.shaped) continue;
    // Each member once, though it may match two passes.
    if (std::find(written.begin(), written.end(), i) != written.end()) continue;
    written.push_back(i);
    std::vector<std::string> body;
    bool ok = true;
    for (const char* t = row.tools; *t && ok; ++t) {
      switch (*t) {
        case 'L':
          ok = write_dmr_positions(holes_inside(e, 3, [](const sds_name, double r) { return r > 4; }), "4", body);
          break;
        case 'S': {
          const char code_text[2] = {t[1], 0};
          ok = write_dmr_positions(
              holes_inside(e, 3, [](const sds_name c, double r) { return r <= 4 && !has_xdata(c, "zt_box_screw"); }),
              code_text, body);
          break;
        }
        case 'B': ok = write_dmr_positions(box_screw_positions(e), "2", body); break;
        case 'h': ok = dmr_notch(e, notch::heel_start, body); break;
        case 'H': ok = dmr_notch(e, notch::heel_end, body); break;
        case 'a': ok = dmr_notch(e, notch::top_start, body); break;
        case 'A': ok = dmr_notch(e, notch::top_end, body); break;
        case 'c': ok = dmr_notch(e, notch::hor_start, body); break;
        case 'C': ok = dmr_notch(e, notch::hor_end, body); break;
        case 'w': ok = write_notch_positions(web_notch_positions(e), body); break;
        default: break;
      }
    }
    add_block(e, body, ok);
  }
}

bool cnc_dmr::dmr_notch(const sds_name member, notch which, std::vector<std::string>& out) {
  if (which == notch::heel_start || which == notch::heel_end) return end_notch(member, which, out);
  sds_point a, b, c, d, m;
  if (!oriented_corners(member, a, b, c, d)) return true;
  mid_point(b, d, m);
  const bool at_start = which == notch::top_start || which == notch::hor_start;
  const bool apex = which == notch::top_start || which == notch::top_end;
  for (long i = 0; i < member_count; ++i) {
    sds_name o;
    sds_point o1, o2, o3, o4, x, om;
    if (!member_at(i, o) || same_entity(o, member) || !has_xdata(o, apex ? "top_chord" : "hor_chord")) continue;
    if (get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
    if (!apex) {
      // The other chord's edge lengthened by 10 at both ends.
      const double along = sds_angle(o2, o4);
      sds_polar(o2, along + 3.14159265358979323846, 10, o2);
      sds_polar(o4, along, 10, o4);
    }
    if (!crosses(at_start ? b : m, at_start ? m : d, o2, o4, x)) continue;
    if (apex) {
      mid_point(o1, o3, om);
      if (om[0] <= m[0] || angles_parallel_whole(sds_angle(a, c), sds_angle(o1, o3)) == 1) continue;
    }
    std::vector<double> positions;
    if (at_start)
      spread(member, 0, sds_distance(b, x) + 5, positions);
    else
      spread(member, sds_distance(b, x) - 5, apex ? sds_distance(b, d) + 5 : sds_distance(a, c), positions);
    return write_notch_positions(positions, out);
  }
  return true;
}
