// The default CSV component file: the run over the frames, the member groups in the order the
// machine takes them, the component and scrap lines, the marks and the file.
#include "zf_zeltseries_cnc.h"

#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"

using namespace machine_output;

namespace {

enum mark_style { plate_mark, head_mark, kbrace_mark, stud_mark, noggin_mark };

}  // namespace

struct zf_zeltseries_cnc::group {
  kind which;
  const char* prefix;
  const char* label;
  double minimum;
  member_axis axis;
  int mark;
  // M.0 and M.5 of a member of the group.
  bool takes(const std::string& kind_word, const std::string& tool) const {
    switch (which) {
      case bottom_plates: return kind_word == "B_PLATE" && tool == "CNCP";
      case top_plates: return kind_word == "T_PLATE" && tool == "CNCP";
      case heads: return kind_word == "HEAD" && tool == "CNCP";
      case sills: return kind_word == "SILL" && tool == "CNCP";
      case kbraces: return kind_word == "KBRACE" && tool == "CNCP";
      case webs: return kind_word == "WEB" && tool == "CNCS";
      case studs: return kind_word != "WEB" && tool == "CNCS";
      case noggins: return (kind_word == "N_NOGGIN" || kind_word == "S_NOGGIN") && tool == "CNCP";
    }
    return false;
  }
};

zf_zeltseries_cnc::zf_zeltseries_cnc() {
  get_sysvar_real("dimtxt", text_height);
  plate_offset = 20.0;
}

void zf_zeltseries_cnc::write_output() {
  sds_prompt("\nGeneric CNC in Progress...\n");
  read_drawing_name();
  static const group kGroups[] = {
      {bottom_plates, "Bp", "Bottom Plate", 25, member_axis::x, plate_mark},
      {top_plates, "Tp", "Top Plate", 25, member_axis::x, plate_mark},
      {heads, "Hd", "Head", 25, member_axis::x, head_mark},
      {sills, "Sl", "Sill", 25, member_axis::x, head_mark},
      {kbraces, "Kb", "K Brace", 25, member_axis::x, kbrace_mark},
      {webs, "St", "Stud", 50, member_axis::y, stud_mark},
      {studs, "St", "Stud", 50, member_axis::y, stud_mark},
      {noggins, "Ng", "Noggin", 25, member_axis::x, noggin_mark},
  };
  for_each_frame(
      "trace,line,text", "detail *", "zf_cnc_mark", [this] { return read_frame_records() == RTNORM; },
      [this] {
        // The frame's top plates take the studs' ends, as the roll-former's sticks do.
        const frame_top_plates laid(*this);
        member_number = 1;
        for (const group& g : kGroups) write_group(g);
      },
      false);
  // A file of its two header lines would go to the machine as if it were the job: a drawing whose
  // frames hold no member the machine makes (no "CNCP" or "CNCS" tool in their materials) gets none.
  const bool members = !output_lines.empty();
  if (!members) {
    sds_prompt("\nSorry...No Frame Member Carries A Machine Tool (CNCP or CNCS)...No File Written...\n");
    fail_command();
  }
  const bool written = members && write_file();
  release_members();
  sds_redraw(nullptr, 1);
  sds_prompt(written ? "\nGeneric CNC in Now Complete...\n" : "\nGeneric CNC NOT Complete...\n");
}

void zf_zeltseries_cnc::write_group(const group& g) {
  mark_code = g.prefix;
  if (g.which == studs) held_studs.clear();
  const char* scrap = g.which == webs ? "Web" : g.which == kbraces ? "K Brace" : nullptr;
  bool any = false;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    if (!read_material(member, material) || !g.takes(field_of(material, 0), field_of(material, 5))) continue;
    const double length = get_member_length(member);
    if (!(length > g.minimum)) continue;
    if (scrap && !any) {
      last_material_ = field_of(material, 7);
      add_scrap_component(scrap, false);
    }
    any = true;
    member_length = length;
    orient_member(member, g.axis);
    if (g.which == kbraces) orient_member_top_side(member);

    std::vector<double> dimple, notch, lip, swage, service, bolt, truss;
    find_dimples(member, dimple);
    sort_drop_close(dimple, 3);
    const bool plate_like = g.which != webs && g.which != studs;
    if (plate_like) {
      find_stud_notches(member, notch);
      if (g.which == noggins) find_brace_notches(member, notch);
      if (g.which == bottom_plates) find_door_notches(member, notch);
      sort_drop_close(notch, g.which == bottom_plates ? 3 : 1);
      fill_gaps(notch, 21);
      find_stud_lips(member, lip);
      if (g.which == bottom_plates || g.which == top_plates || g.which == noggins) find_brace_lips(member, lip);
      if (g.which != kbraces) sort_drop_close(lip, 3);
      fill_gaps(lip, 21);
    }
    if (g.which == kbraces || g.which == webs || g.which == studs) {
      find_swages(member, swage);
      sort_drop_close(swage, 3);
      find_service_heights(member, service);
    }
    if (g.which == top_plates || g.which == noggins) find_jamb_services(member, service);
    sort_drop_close(service, 3);
    if (g.which == bottom_plates || g.which == top_plates || g.which == noggins) {
      find_bolt_holes(member, bolt);
      sort_drop_close(bolt, 3);
    }
    if (g.which == top_plates) {
      find_truss_holes(member, truss);
      sort_drop_close(truss, 3);
    }

    switch (g.which) {
      case bottom_plates:
        add_operations(bolt, "BOLT"), add_operations(dimple, "DIMPLE"), add_operations(notch, "NOTCH");
        add_operations(lip, "LIP");
        break;
      case top_plates:
        add_operations(truss, "TRUSS"), add_operations(service, "SERVICE"), add_operations(dimple, "DIMPLE");
        add_operations(notch, "NOTCH"), add_operations(lip, "LIP"), add_operations(bolt, "BOLT");
        break;
      case heads:
      case sills: add_operations(dimple, "DIMPLE"), add_operations(notch, "NOTCH"), add_operations(lip, "LIP"); break;
      case kbraces:
        add_operations(service, "SERVICE"), add_operations(dimple, "DIMPLE"), add_operations(notch, "NOTCH");
        add_operations(lip, "LIP"), add_operations(swage, "SWAGE");
        operations.push_back("MITRE,-4.5");
        operations.push_back("MITRE," + one_decimal(member_length - 4.5));
        break;
      case webs:
      case studs:
        add_operations(dimple, "DIMPLE"), add_operations(service, "SERVICE"), add_operations(swage, "SWAGE");
        if (g.which == webs) operations.push_back("MITRE,-4.5");
        break;
      case noggins:
        add_operations(service, "SERVICE"), add_operations(dimple, "DIMPLE"), add_operations(notch, "NOTCH");
        add_operations(lip, "LIP"), add_operations(bolt, "BOLT");
        break;
    }
    (g.which == studs ? held_studs : output_lines).push_back(component_line(member, g.label));
    operations.clear();
    last_material_ = field_of(material, 7);
    draw_group_mark(g.mark, member);
    ++member_number;
    // A short noggin is followed by the next stud held back, so they come off the machine together.
    if (g.which == noggins && member_length < 2000 && !held_studs.empty()) {
      output_lines.push_back(held_studs.front());
      held_studs.erase(held_studs.begin());
    }
  }
  if (scrap && any) add_scrap_component(scrap, g.which == webs);
  if (g.which == noggins) {
    output_lines.insert(output_lines.end(), held_studs.begin(), held_studs.end());
    held_studs.clear();
  }
}

void zf_zeltseries_cnc::add_operations(std::vector<double>& positions, const char* name) {
  for (double p : positions) operations.push_back(std::string(name) + "," + one_decimal(p));
  positions.clear();
}

std::string zf_zeltseries_cnc::component_line(const sds_name member, const char* label) {
  sds_point m1, m2;
  get_trace_end_midpoints(member, m1, m2);
  // The member's width goes to the machine as its record gives it, once it is a number.
  const kept_record m = kept_record_of(material, "detail material", describe_entity(member, "the detailed member"));
  m.number(2, "width", kNotNegative);
  std::string line = "COMPONENT," + frame_name + "-" + mark_code + format_integer(member_number, 2, 0) + "," +
                     field_of(material, 7) + "," + label + "," +
                     (is_trace_anticlockwise(member) == 1 ? "LEFT" : "RIGHT") + ",1,0," + one_decimal(member_length) +
                     "," + one_decimal(m1[0]) + "," + one_decimal(m1[1]) + "," + one_decimal(m2[0]) + "," +
                     one_decimal(m2[1]) + "," + m.field(2, "width");
  for (const std::string& op : operations) line += "," + op;
  return line;
}

void zf_zeltseries_cnc::add_scrap_component(const char* label, bool mitred) {
  output_lines.push_back("COMPONENT,Scrap," + last_material_ + "," + label + " ,RIGHT,1,0,75,0,0,75,0,1" +
                         (mitred ? ",MITRE,-4.5" : ""));
}

void zf_zeltseries_cnc::mark_member_start(const sds_name member) { machine_output::mark_member_start(*this, member); }

void zf_zeltseries_cnc::draw_group_mark(int style, const sds_name member) {
  switch (style) {
    case plate_mark: mark_plate(*this, member); break;
    case head_mark: mark_member_start(member); break;
    case kbrace_mark: {
      sds_point c1, c2, c3, c4, middle, at;
      if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
      mid_point(c1, c4, middle);
      sds_polar(middle, sds_angle(c3, c1), sds_distance(c1, c3) / 4, at);
      draw_mark("MR", at, readable_angle_between(c1, c3), mark_code + format_integer(member_number, 2, 0));
      break;
    }
    case stud_mark: mark_vertical(*this, member); break;
    case noggin_mark: mark_noggin(*this, member); break;
  }
}

bool zf_zeltseries_cnc::write_file() {
  const std::string details = build_job_details();
  std::vector<std::string> lines = {"VERSION 16.0.0", "DETAILS," + field_of(details, 1) + "," + field_of(details, 2)};
  lines.insert(lines.end(), output_lines.begin(), output_lines.end());
  output_lines.clear();
  return write_lines(output_path(drawing_name, ".csv"), lines);
}
