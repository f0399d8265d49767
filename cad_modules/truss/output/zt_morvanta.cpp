// The XML import file writer of the truss module.
#include "zt_morvanta.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/output/rolled_section.h"
#include "common/output/xml_text.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "member_orientation.h"
#include "truss/output/detailed_sheets.h"
#include "truss/output/output_helpers.h"

using namespace truss_output;

namespace {

constexpr double kQuarter = std::numbers::pi / 2;

using truss_output::one_decimal;

// By value: std::quoted would be the better match for a text that is not const.
std::string quoted(std::string text) { return "\"" + escape_xml_text(text) + "\""; }

// The detail marks in the order their tool actions are written.
const std::pair<const char*, const char*> kMarks[] = {
    {"detail service", "Service"}, {"detail hhole", "Bolt"},        {"detail thole", "Web"},
    {"detail noggin", "Notch"},    {"detail swage", "Swage"},       {"detail lip", "Lip"},
    {"detail mitre", "Chamfer"},   {"detail lnotch", "LeftFlange"}, {"detail rnotch", "RightFlange"},
};

// A member's section from its material record: the section description (field 13) begins with the
// web and the flange. The member is named by its material and mark.
bool add_member_section(rolled_section& section, const std::string& record, const std::string& material,
                        const std::string& mark) {
  // A member without a record, or a description without them, has no section, which the section
  // says; a web or flange that is no number is refused.
  if (record.empty()) return section.add(0, 0, material, mark);
  const kept_record r = kept_record_of(record, "material", "member " + mark);
  // A record that ends before its description has none.
  const std::string dims = r.trailing_field(13);
  if (record_field_count(dims) < 2) return section.add(0, 0, material, mark);
  const kept_record words = r.group(13, "section description");
  const std::string where = "the material record " + r.field(0, "key") + " of member " + mark;
  return section.add(number_or_refuse(words.field(0, "web"), where, "the web (word 0 of field 13)", kNotNegative),
                     number_or_refuse(words.field(1, "flange"), where, "the flange (word 1 of field 13)", kNotNegative),
                     material, mark);
}

}  // namespace

void zt_morvanta::run() {
  sds_prompt("\nMorvanta CNC in Progress...Please Wait...\n");
  const std::string base = drawing_base_name();
  write_header(base);
  frames_written = 0;
  for_each_sheet([this] {
    // The sheet window is the selection's; the placement line takes p1 and p2 over afterwards.
    if (select_sheet_members("trace,line", "ZT_CNC_MARK,detail *") != RTNORM || !read_truss_type()) {
      write_builder_sheet();
      return;
    }
    if (!read_sheet_section()) return;
    for (int copy = 1; copy <= quantity; ++copy) {
      const std::string frame_name = label + "-" + std::to_string(copy);
      place_copy(frame_name);
      find_lowest_chord_point();
      find_member_extent();
      write_frame_start(frame_name);
      for (int pass = 1; pass <= 4; ++pass) write_members(pass);
      close_frame();
    }
  });
  if (!refusal_.empty()) {
    // A frame is rolled from one section: a truss of two would reach the machine as another.
    sds_prompt(("\nSorry..." + refusal_ + ": no XML import file was written...\n").c_str());
    fail_command();
    return;
  }
  if (frames_written == 0) {
    // As every writer: no sheet holds a member, so there is nothing to import and no file.
    sds_prompt("\nSorry...No truss sheet holds a member: no XML import file was written...\n");
    fail_command();
    return;
  }
  lines.push_back("</PLAN>");
  lines.push_back("</MORVANTA_IMPORT>");
  if (finish(output_path(base, "-T.xml"), "\nCNC in Now Complete...\n")) sds_prompt("\nMorvanta CNC Now Complete...\n");
  sds_redraw(nullptr, 1);
}

bool zt_morvanta::read_sheet_section() {
  rolled_section section("Truss " + label);
  // Every member is read, so that a refusal names every section the truss is of.
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string code, mark, record;
    if (!member_at(i, e) || !member_text(e, "zt_mc", code) || !member_text(e, "zt_cnc_mark", mark) ||
        !in_section_family(code))
      continue;
    member_text(e, "zt_mt", record);
    add_member_section(section, record, code, mark);
  }
  return take_section(section);
}

bool zt_morvanta::take_section(const rolled_section& section) {
  section_ = section.text();
  if (refusal_.empty()) refusal_ = section.refusal();
  return section.refusal().empty();
}

void zt_morvanta::write_header(const std::string& base) { lines = xml_import_header(base, "Roof", "Truss Layout"); }

bool zt_morvanta::read_truss_type() {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    if (!member_at(i, e) || !has_xdata(e, "zt_mc")) continue;
    member_text(e, "zt_type", truss_type);
    stick_lines.clear();
    return true;
  }
  return false;
}

void zt_morvanta::place_copy(const std::string& frame_name) {
  p1[0] = p1[1] = p1[2] = 0;
  p2[0] = 2000, p2[1] = p2[2] = 0;
  sds_name view;
  std::string record;
  if (sds_tblobjname("VIEW", std::to_string(sheet).c_str(), view) != RTNORM ||
      !member_text(view, frame_name.c_str(), record, "the sheet's view") || record.empty())
    return;
  const bool right_hand = starts_with(truss_type, "RH");
  const int base = right_hand ? 1 : 4;
  // The frame's place on the sheet, read whole.
  const kept_record place = kept_record_of(record, frame_name, "the sheet view " + std::to_string(sheet));
  for (int k = 0; k < 3; ++k) {
    p1[k] = place.number(base + k, "start");
    p2[k] = place.number(base + 6 + k, "end");
  }
  if (!right_hand) return;
  // A right-hand truss is drawn mirrored: its line runs the other way, moved across by 90.
  const double across = sds_angle(p1, p2) + kQuarter;
  sds_point a, b;
  sds_polar(p2, across, 90, a);
  sds_polar(p1, across, 90, b);
  for (int k = 0; k < 3; ++k) p1[k] = a[k], p2[k] = b[k];
}

void zt_morvanta::write_frame_start(const std::string& frame_name) {
  ++frames_written;
  lines.push_back("<FRAME Name=" + quoted(frame_name) + " Type=\"Roof\">");
  if (!section_.empty()) lines.push_back("<SECTION> " + section_ + " </SECTION>");
  lines.push_back("");
  lines.push_back(" <ENVELOPE>");
  const auto vertex = [this](const sds_point p, const std::string& height) {
    lines.push_back("   <VERTEX>" + one_decimal(p[0]) + "," + height + "," + one_decimal(p[1]) + " </VERTEX>");
  };
  // The envelope is the strip from P1 to P2, 3000 high, grown where the truss reaches beyond it
  // (an 8000 span on the default 2000 line, a truss higher than 3000), so that it holds the frame.
  sds_point a = {p1[0], p1[1], p1[2]}, b = {p2[0], p2[1], p2[2]};
  const double angle = sds_angle(p1, p2), length = sds_distance(p1, p2);
  if (along_min < 0) sds_polar(p1, angle, along_min, a);
  if (along_max > length) sds_polar(p1, angle, along_max, b);
  const double low = p1[2] + rise_min, high = p1[2] + rise_max;
  const std::string bottom = low < 0 ? one_decimal(low) : "0", top = high > 3000 ? one_decimal(high) : "3000";
  vertex(a, bottom);
  vertex(b, bottom);
  vertex(b, top);
  vertex(a, top);
  lines.push_back(" </ENVELOPE>");
  lines.push_back("");
}

void zt_morvanta::find_lowest_chord_point() {
  lowest_x = lowest_y = 100000000;
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    sds_point a, b;
    if (!member_at(i, e)) continue;
    if (!has_xdata(e, "bottom_chord") && !has_xdata(e, "top_chord") && !has_xdata(e, "hor_chord")) continue;
    if (get_trace_end_midpoints(e, a, b) != RTNORM) continue;
    lowest_x = std::min({lowest_x, a[0], b[0]});
    lowest_y = std::min({lowest_y, a[1], b[1]});
  }
}

void zt_morvanta::find_member_extent() {
  along_min = along_max = rise_min = rise_max = 0;
  if (lowest_x >= 100000000) return;  // no chord to measure from
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    sds_point a, b;
    if (!member_at(i, e) || !(has_xdata(e, "bottom_chord") || has_xdata(e, "top_chord") || has_xdata(e, "hor_chord") ||
                              has_xdata(e, "web") || has_xdata(e, "rail")))
      continue;
    if (get_trace_end_midpoints(e, a, b) == RTNORM) extend_by(a, b);
  }
}

// By the members' centre lines, as the sticks are written.
void zt_morvanta::extend_by(const sds_point a, const sds_point b) {
  for (const double* p : {a, b}) {
    along_min = std::min(along_min, p[0] - lowest_x), along_max = std::max(along_max, p[0] - lowest_x);
    rise_min = std::min(rise_min, p[1] - lowest_y), rise_max = std::max(rise_max, p[1] - lowest_y);
  }
}

double zt_morvanta::to_roof(const sds_point p, sds_point q) const {
  sds_polar(p1, sds_angle(p1, p2), p[0] - lowest_x, q);
  return p1[2] + (p[1] - lowest_y);
}

std::string zt_morvanta::roof_point(const sds_point p) const {
  sds_point q;
  const double height = to_roof(p, q);
  return one_decimal(q[0]) + "," + one_decimal(height) + "," + one_decimal(q[1]);
}

void zt_morvanta::write_members(int pass) {
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    if (!member_at(i, e)) continue;
    const bool of_pass = pass == 1   ? has_xdata(e, "bottom_chord")
                         : pass == 2 ? has_xdata(e, "TOP_CHORD")
                         : pass == 3 ? has_xdata(e, "hor_chord")
                                     : has_xdata(e, "web") || has_xdata(e, "rail");
    if (of_pass) write_member(e, pass);
  }
}

void zt_morvanta::write_member(const sds_name member, int pass) {
  std::string code, mark;
  if (!member_text(member, "zt_mc", code) || !member_text(member, "zt_cnc_mark", mark) || !in_section_family(code))
    return;
  if (pass == 2 || pass == 3)
    orient_member_outline_2(member);
  else
    orient_member_outline(member);
  sds_point c1, c2, c3, c4, a, b;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM || get_trace_end_midpoints(member, a, b) != RTNORM) return;
  sds_point sa = {a[0], a[1], a[2]}, sb = {b[0], b[1], b[2]};
  const bool boxed = has_xdata(member, "zt_boxed");
  if (boxed) {
    // A boxed member's line is its outer section's: half a unit towards its first side.
    const double towards_first = sds_angle(c2, c1);
    sds_polar(a, towards_first, 0.5, sa);
    sds_polar(b, towards_first, 0.5, sb);
  }
  add_stick(mark, pass, sa, sb, is_flipped(c1, c2, c4));
  if (pass == 1) {
    const double length = sds_distance(a, b);
    // The notches' widths, read whole: a width that is no number is refused naming the member.
    const std::string where = describe_entity(member, "the truss member");
    bool present = false;
    double notch = read_kept_number(member, "zt_lhnotch", where, record_need::optional, kNotNegative, &present);
    if (present) {
      add_across("Notch", a, b, notch / 2);
      add_across("Lip", a, b, notch / 2);
      tool_lines.push_back("");
    }
    notch = read_kept_number(member, "zt_rhnotch", where, record_need::optional, kNotNegative, &present);
    if (present) {
      add_across("Notch", a, b, length - notch / 2);
      add_across("Lip", a, b, length - notch / 2);
      tool_lines.push_back("");
    }
    add_web_lines(a, b);
  }
  add_dimples(member);
  add_marks(member);
}

void zt_morvanta::add_stick(const std::string& mark, int pass, const sds_point a, const sds_point b, bool flipped) {
  stick_lines.push_back(" <STICK Name=" + quoted(mark) + (pass == 4 ? " Type=\"Stud\">" : " Type=\"Plate\">"));
  stick_lines.push_back("   <START>" + roof_point(a) + " </START>");
  stick_lines.push_back("   <END>" + roof_point(b) + " </END>");
  stick_lines.push_back(std::string("   <FLIPPED> ") + (flipped ? "TRUE" : "FALSE") + " </FLIPPED>");
  stick_lines.push_back(" </STICK>");
  stick_lines.push_back("");
}

void zt_morvanta::add_web_lines(const sds_point a, const sds_point b) {
  // Web lines at equal divisions of at most 2000.
  const double length = sds_distance(a, b);
  const int k = static_cast<int>(std::ceil(length / 2000));
  for (int j = 1; j < k; ++j) add_across("Web", a, b, j * length / k);
  tool_lines.push_back("");
}

void zt_morvanta::write_builder_sheet() {
  owned_selection outlines;
  if (select_builder_outlines(outlines) != RTNORM) return;
  sort_selection_by_position(outlines.name());
  // The builder draws every truss as it stands on the roof, so none is taken as mirrored; the
  // sheet's outlines carry no notch, box-screw or detail-mark data.
  truss_type.clear();
  struct piece {
    sds_name outline;
    member_kind kind;
    std::string mark;
  };
  std::vector<piece> pieces;
  for (long i = 0; i < outlines.count(); ++i) {
    sds_name e;
    if (!outlines.at(i, e)) continue;
    for (const builder_kind& k : kBuilderKinds) {
      std::string record;
      if (!member_text(e, k.app, record) || !in_section_family(member_field(e, k.app, record, 2, "material"))) continue;
      const std::string mark = builder_member_mark(record);
      if (!mark.empty()) pieces.push_back({{e[0], e[1]}, k.kind, mark});
      break;
    }
  }
  if (pieces.empty()) return;
  rolled_section section("Truss " + label);
  for (const piece& p : pieces) {
    std::string record;
    for (const builder_kind& k : kBuilderKinds)
      if (member_text(p.outline, k.app, record)) break;
    add_member_section(
        section, record,
        record.empty() ? std::string() : kept_record_of(record, "material", "member " + p.mark).field(2, "material"),
        p.mark);
  }
  if (!take_section(section)) return;
  const auto pass_of = [](member_kind kind) {
    return kind == member_kind::bottom_chord ? 1
           : kind == member_kind::top_chord  ? 2
           : kind == member_kind::hor_chord  ? 3
                                             : 4;
  };
  for (int copy = 1; copy <= quantity; ++copy) {
    const std::string frame_name = label + "-" + std::to_string(copy);
    place_copy(frame_name);
    lowest_x = lowest_y = 100000000;
    for (const piece& p : pieces) {
      sds_point a, b;
      if (pass_of(p.kind) == 4 || get_trace_end_midpoints(p.outline, a, b) != RTNORM) continue;
      lowest_x = std::min({lowest_x, a[0], b[0]});
      lowest_y = std::min({lowest_y, a[1], b[1]});
    }
    along_min = along_max = rise_min = rise_max = 0;
    for (const piece& p : pieces) {
      sds_point a, b;
      if (lowest_x < 100000000 && get_trace_end_midpoints(p.outline, a, b) == RTNORM) extend_by(a, b);
    }
    write_frame_start(frame_name);
    for (int pass = 1; pass <= 4; ++pass) {
      for (const piece& p : pieces) {
        sds_point c1, c2, c3, c4, a, b;
        if (pass_of(p.kind) != pass || get_entity_corners(p.outline, c1, c2, c3, c4) != RTNORM ||
            get_trace_end_midpoints(p.outline, a, b) != RTNORM)
          continue;
        add_stick(p.mark, pass, a, b, is_flipped(c1, c2, c4));
        if (pass == 1) add_web_lines(a, b);
        if (copy == 1) ++members_found;
      }
    }
    close_frame();
  }
}

void zt_morvanta::add_tool(const std::string& name, const sds_point s, const sds_point e) {
  tool_lines.push_back("<TOOL_ACTION Name=" + quoted(name) + ">");
  tool_lines.push_back("   <START>" + roof_point(s) + " </START>");
  tool_lines.push_back("   <END>" + roof_point(e) + " </END>");
  tool_lines.push_back("</TOOL_ACTION>");
}

void zt_morvanta::add_across(const std::string& name, const sds_point a, const sds_point b, double along) {
  // A line 100 across the member's centre line at `along` from a, 50 to either side.
  const double angle = sds_angle(a, b);
  sds_point m, s, e;
  sds_polar(a, angle, along, m);
  sds_polar(m, angle + kQuarter, 50, s);
  sds_polar(m, angle + 3 * kQuarter, 50, e);
  add_tool(name, s, e);
}

void zt_morvanta::add_dimples(const sds_name member) {
  if (!has_xdata(member, "zt_boxed")) return;
  sds_point c1, c2, c3, c4, e1, e2;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM || get_member_end_points(member, e1, e2) != RTNORM) return;
  sds_resbuf* polygon = sds_buildlist(RTPOINT, c1, RTPOINT, c2, RTPOINT, c4, RTPOINT, c3, 0);
  owned_selection screws;
  const int status = screws.select("CP", "CIRCLE", "zt_box_screw", polygon);
  sds_relrb(polygon);
  if (status != RTNORM) return;
  for (long i = 0; i < screws.count(); ++i) {
    sds_name screw;
    sds_point centre, foot;
    if (!screws.at(i, screw) || get_entity_point(screw, centre, 10) != RTNORM) continue;
    perpendicular_foot(centre, e1, e2, foot);
    sds_point q;
    const double height = to_roof(foot, q);
    const std::string x = one_decimal(q[0]), y = one_decimal(q[1]);
    tool_lines.push_back("<TOOL_ACTION Name=\"Dimple1\">");
    tool_lines.push_back("   <START>" + x + "," + one_decimal(height - 50) + "," + y + " </START>");
    tool_lines.push_back("   <END>" + x + "," + one_decimal(height + 50) + "," + y + " </END>");
    tool_lines.push_back("</TOOL_ACTION>");
    tool_lines.push_back("");
  }
}

void zt_morvanta::add_marks(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  for (const auto& [app, name] : kMarks) {
    for (long i = 0; i < member_count; ++i) {
      sds_name mark;
      sds_point at, foot, s, e;
      if (!member_at(i, mark) || !has_xdata(mark, app) || !mark_crosses_member(mark, member, at)) continue;
      perpendicular_foot(at, c2, c4, foot);
      // The mark spans the member's width with 10 beyond each long edge.
      sds_polar(at, sds_angle(c2, c1), 10, s);
      sds_polar(foot, sds_angle(c1, c2), 10, e);
      add_tool(name, s, e);
    }
  }
}

void zt_morvanta::close_frame() {
  lines.insert(lines.end(), stick_lines.begin(), stick_lines.end());
  lines.insert(lines.end(), tool_lines.begin(), tool_lines.end());
  lines.push_back("</FRAME>");
  lines.push_back("");
  stick_lines.clear();
  tool_lines.clear();
}
