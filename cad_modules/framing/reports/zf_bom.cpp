// The bill of materials: line builders per item kind and the two modes (layout, detailed items).
#include "zf_bom.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/member_vocabulary.h"
#include "common/text/text_functions.h"
#include "framing/settings/wall_system_file.h"
#include "report_helpers.h"

namespace {

using report_helpers::cell;
using report_helpers::field;
using report_helpers::value;
using report_helpers::whole;

std::string three(double v) { return format_real(v, 2, 3); }

}  // namespace

void zf_bom::run_bom() {
  {
    zf_bom bom;
    bom.generate();
  }
  sds_redraw(nullptr, 1);
}

bool zf_bom::generate() {
  sds_prompt("Generating BOM...Please Wait...\n");
  if (has_border())
    write_border_boms();
  else
    write_layout_bom();
  if (failed_) {
    fail_command();
    return false;
  }
  sds_prompt("\nBOM Now Complete...\n");
  for (const std::string& path : written_) sds_prompt(("Bill of materials written to " + path + "\n").c_str());
  return true;
}

std::string zf_bom::truss_type_name(const std::string& code) { return ::truss_type_name(code); }

bool zf_bom::has_border() {
  // Detailed items: the title block "bor7", or the members of the module's own panel sheets.
  const auto any = [](sds_resbuf* list) {
    resbuf_owner filter(list, sds_relrb);
    sds_name ss;
    if (sds_ssget("X", nullptr, nullptr, filter.get(), ss) != RTNORM) return false;
    sds_ssfree(ss);
    return true;
  };
  return any(sds_buildlist(RTDXF0, "insert", 2, "bor7", 0)) ||
         any(sds_buildlist(RTDXF0, "trace", -3, 1001, "detail material", 0));
}

bool zf_bom::select(const char* types, const char* apps) {
  resbuf_owner filter(sds_buildlist(RTDXF0, types, -3, 1001, apps, 0), sds_relrb);
  selected_ = sds_ssget("X", nullptr, nullptr, filter.get(), selection_) == RTNORM;
  count_ = 0;
  if (selected_) sds_sslength(selection_, &count_);
  return selected_;
}

void zf_bom::free_selection() {
  if (selected_) sds_ssfree(selection_);
  selected_ = false;
  count_ = 0;
}

void zf_bom::start_file() { lines_.clear(); }

void zf_bom::write_file(const std::string& name) {
  std::string path = temp_file_path(name + ".tmp");
  if (!write_report_lines(path, lines_)) {
    prompt_write_failure(path);
    failed_ = true;
  } else if (!lines_.empty()) {
    written_.push_back(path);
  }
  lines_.clear();
}

void zf_bom::add_header_line() {
  std::string job = build_job_details();
  lines_.push_back(cell(job, 0) + "," + cell(job, 1) + "," + cell(job, 2) + ",");
}

void zf_bom::write_layout_bom() {
  if (select("trace,3dface,circle,insert,text,line",
             "vd_ceiling,panel beam,zf_member,panel post,panel code,panel brace,panel opening,panel shs,"
             "fsheet_type,toa data,job_data,zr_report_data,zt_ty")) {
    // The walls' materials come from their wall systems: a system the engineering refuses gives
    // no bill of materials either, and none of an earlier run is left to pass for this one's.
    if (const std::string refusal = wall_systems_refusal(selection_); !refusal.empty()) {
      sds_prompt(("\n" + refusal + "...\nNo Bill of Materials Written...\n").c_str());
      std::remove(temp_file_path("bom_layout.tmp").c_str());
      failed_ = true;
      free_selection();
      return;
    }
    start_file();
    add_header_line();
    add_wall_lines();
    add_beam_lines();
    add_post_lines();
    add_truss_lines();
    add_truss_part_lines();
    add_floor_lines();
    add_floor_part_lines();
    add_floor_sheet_lines();
    add_rainwater_lines();
    write_file("bom_layout");
  }
  free_selection();
}

void zf_bom::write_border_boms() {
  if (select("trace,text", "vd_me,vd_plist,detail material")) {
    // A new panel take-off empties the truss and joist files of an earlier one.
    start_file();
    write_file("bom_trusses");
    write_file("bom_joists");
    add_header_line();
    add_panel_member_lines();
    add_panel_part_lines("vd_plist", "PANEL PART", 0, 1);
    write_file("bom_panels");
  }
  free_selection();
  if (select("trace,text", "zt_ma,zt_part_list")) {
    start_file();
    add_header_line();
    add_truss_member_lines();
    add_panel_part_lines("zt_part_list", "PANEL PART", 0, 1);
    write_file("bom_trusses");
  }
  free_selection();
  if (select("trace,text", "zf_tchord,zf_bchord,zf_web,zj_part_list")) {
    start_file();
    add_header_line();
    add_joist_member_lines();
    add_panel_part_lines("zj_part_list", "JOIST PART", 2, 10);
    write_file("bom_joists");
  }
  free_selection();
}

// Walls.

std::string zf_bom::wall_material_text(const std::string& code) {
  switch (code.empty() ? ' ' : code[0]) {
    case 'C': return "Concrete";
    case 'S': return "Steel";
    case 'T': return "Timber";
    default: return code;
  }
}

void zf_bom::add_wall_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string code = report_helpers::kept_text(ent, "panel code", "the wall member"),
                load = report_helpers::kept_text(ent, "panel load", "the wall member");
    if (code.empty() || load.empty()) continue;
    std::string wall_class = field(load, 1), kind;
    if (wall_class == "L") kind = "Loadbearing Wall";
    if (wall_class == "S") kind = "Structural Wall";
    if (wall_class == "N") kind = "Non Loadbearing Wall";
    double width = get_member_length(ent);
    double height = value(code, 1);
    double high = height + width * std::tan(degrees_to_radians(value(code, 4)));
    double area = (height + high) * width * 0.0000005;
    sds_point c1, c2, c3, c4;
    get_entity_corners(ent, c1, c2, c3, c4);
    lines_.push_back("WALL," + csv_field(field(code, 5) + field(code, 6)) + "," + kind + "," + whole(width) + ",1," +
                     cell(code, 1) + "," + whole(high) + "," + three(area) + "," + cell(load, 2) + "," +
                     csv_field(wall_material_text(field(code, 8))) + "," +
                     format_integer(count_wall_braces(c1, c2, c3, c4), 2, 0) + "," +
                     format_integer(count_wall_shs(c1, c2, c3, c4), 2, 0) + "," +
                     wall_opening_totals(c1, c2, c3, c4, true) + wall_opening_totals(c1, c2, c3, c4, false));
  }
}

int zf_bom::count_wall_braces(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4) {
  int braces = 0;
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    if (!has_xdata(ent, "panel brace")) continue;
    sds_point b1, b2, b3, b4, at;
    if (get_entity_corners(ent, b1, b2, b3, b4) != RTNORM) continue;
    if (sds_inters(b1, b2, c1, c3, 1, at) == RTNORM || sds_inters(b1, b2, c2, c4, 1, at) == RTNORM) ++braces;
  }
  return braces;
}

namespace {

// The centre of a member (midpoint of its end points) lies inside the wall's outline.
bool centre_inside(const sds_name ent, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  sds_point start, end, centre;
  if (get_member_end_points(ent, start, end) != RTNORM) return false;
  mid_point(start, end, centre);
  return is_point_inside_quad(c1, c2, c4, c3, centre) == 1;
}

}  // namespace

int zf_bom::count_wall_shs(sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  int shs = 0;
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    if (has_xdata(ent, "panel shs") && centre_inside(ent, c1, c2, c3, c4)) ++shs;
  }
  return shs;
}

std::string zf_bom::wall_opening_totals(sds_point c1, sds_point c2, sds_point c3, sds_point c4, bool full_height) {
  int count = 0;
  double heights = 0, widths = 0, area = 0;
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string opening = report_helpers::kept_text(ent, "panel opening", "the wall member");
    if (opening.empty() || (field(opening, 2) == field(opening, 3)) != full_height) continue;
    if (!centre_inside(ent, c1, c2, c3, c4)) continue;
    double width = get_member_length(ent);
    ++count;
    heights += value(opening, 2);
    widths += width;
    area += width * value(opening, 2);
  }
  return format_integer(count, 2, 0) + "," + three(heights / 1000) + "," + three(widths / 1000) + "," +
         three(area / 1000000) + ",";
}

// The other layout items.

void zf_bom::add_beam_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string beam = report_helpers::kept_text(ent, "panel beam", "the wall member");
    if (beam.empty()) continue;
    double length = get_member_length(ent) - value(beam, 4) + value(beam, 12) + value(beam, 13);
    lines_.push_back("BEAM," + csv_field(field(beam, 14) + field(beam, 7)) + "," + cell(beam, 0) + "," + whole(length) +
                     ",1,");
  }
}

void zf_bom::add_post_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string post = report_helpers::kept_text(ent, "panel post", "the wall member");
    if (post.empty() || !(value(post, 9) > 0)) continue;
    lines_.push_back("POST," + cell(post, 9) + "," + cell(post, 4) + "," + cell(post, 8) + ",1,");
  }
}

void zf_bom::add_truss_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string type = report_helpers::kept_text(ent, "zt_ty", "the truss member"),
                label = report_helpers::kept_text(ent, "zt_labeled", "the truss member");
    if (type.empty() || label.empty()) continue;
    lines_.push_back("TRUSS," + csv_field(label) + "," + csv_field(truss_type_name(type)) + "," +
                     whole(get_member_length(ent)) + ",1,");
  }
}

void zf_bom::add_truss_part_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string part = report_helpers::kept_text(ent, "toa data", "the member");
    if (part.empty()) continue;
    std::string name = field(part, 0).size() > 1 ? field(part, 0) : "";
    lines_.push_back("TRUSS PART," + csv_field(name) + "," + cell(part, 1) + "," + cell(part, 3) + "," + cell(part, 4) +
                     ",");
  }
}

void zf_bom::add_floor_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string member = report_helpers::kept_text(ent, "zf_member", "the floor member"),
                label = report_helpers::kept_text(ent, "zf_label", "the floor member");
    if (member.empty() || label.empty()) continue;
    int deduction = 5;
    if (has_xdata(ent, "zf_ebearer")) deduction = 5;
    if (has_xdata(ent, "zf_sbearer")) deduction = 6;
    if (has_xdata(ent, "zf_ibearer")) deduction = 7;
    if (has_xdata(ent, "zf_joist")) deduction = 8;
    double length = get_member_length(ent) - 2 * value(member, deduction);
    lines_.push_back("FLOOR," + csv_field(label) + "," + cell(member, 1) + "," + whole(length) + ",1,");
  }
}

void zf_bom::add_floor_part_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string part = report_helpers::kept_text(ent, "job_data", "the member");
    if (!part.empty()) lines_.push_back("FLOOR PART,," + cell(part, 0) + ",1," + cell(part, 8) + ",");
  }
}

void zf_bom::add_floor_sheet_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string sheet = report_helpers::kept_text(ent, "fsheet_type", "the floor member"),
                qty = report_helpers::kept_text(ent, "fsheet_qty", "the floor member");
    if (sheet.empty() || qty.empty()) continue;
    lines_.push_back("FSHEET,," + cell(sheet, 8) + ",1," + cell(qty, 0) + ",");
    lines_.push_back("FSHEET PART,," + cell(sheet, 15) + ",1," + cell(qty, 2) + ",");
    lines_.push_back("FSHEET PART,," + cell(sheet, 18) + ",1," + cell(qty, 3) + ",");
  }
}

void zf_bom::add_rainwater_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string report = report_helpers::kept_text(ent, "zr_report_data", "the member");
    if (!report.empty())
      lines_.push_back("RAINWATER,," + cell(report, 0) + "," + cell(report, 1) + "," + cell(report, 2) + ",");
  }
}

// Detailed items.

void zf_bom::add_panel_member_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string member = report_helpers::kept_text(ent, "vd_me", "the wall member");
    if (!member.empty()) {
      lines_.push_back("PANEL MEMBER," + csv_field(report_helpers::kept_text(ent, "vd_nu", "the wall member")) + "," +
                       csv_field(member) + "," + whole(get_member_length(ent)) + ",1,");
      continue;
    }
    // A member of a panel sheet: its kind and material name from its material record.
    const std::string material = report_helpers::kept_text(ent, "detail material", "the member");
    if (material.empty()) continue;
    lines_.push_back("PANEL MEMBER," + cell(material, 0) + "," + cell(material, 7) + "," +
                     whole(get_member_length(ent)) + ",1,");
  }
}

void zf_bom::add_panel_part_lines(const char* app, const char* kind, int name_field, int qty_field) {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string part = report_helpers::kept_text(ent, app, "the member");
    if (part.size() <= 5) continue;
    lines_.push_back(std::string(kind) + ",," + cell(part, name_field) + ",1," + cell(part, qty_field) + ",");
  }
}

void zf_bom::add_truss_member_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string material = report_helpers::kept_text(ent, "zt_ma", "the truss member");
    if (material.empty()) continue;
    const double qty = report_helpers::kept_value(ent, "zt_qty", "the truss member", kNotNegative);
    lines_.push_back("TRUSS MEMBER," + csv_field(report_helpers::kept_text(ent, "zt_tl", "the truss member")) + "," +
                     csv_field(material) + "," + whole(get_member_length(ent)) + "," + whole(qty > 1 ? qty : 1) + ",");
  }
}

void zf_bom::add_joist_member_lines() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string member;
    for (const char* app : {"zf_tchord", "zf_bchord", "zf_web"})
      if (member.empty()) member = report_helpers::kept_text(ent, app, "the member");
    if (member.empty()) continue;
    std::string data = report_helpers::kept_text(ent, "zf_bdata", "the floor member");
    lines_.push_back("JOIST MEMBER," + cell(data, 4) + "," + cell(member, 1) + "," + whole(get_member_length(ent)) +
                     "," + cell(data, 20) + ",");
  }
}
