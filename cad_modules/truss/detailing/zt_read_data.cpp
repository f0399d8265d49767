#include "zt_read_data.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "truss/detailing/detailing_helpers.h"
#include "truss/detailing/zt_pitch_marker.h"
#include "truss/support/support_routines.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/settings/module_settings.h"
#include "truss/detailing/detailed_members.h"
#include "truss/model/truss_material.h"

void zt_read_data::run_ztreadmaterial() {
  zt_read_data reader;
  reader.read_material();
}

void zt_read_data::read_material() {
  read_lisp_symbol("zt_sy", system);
  read_lisp_symbol("zt_search", search);
  for (std::string line : detailing::system_lines(system, 1509)) {
    if (!detailing::begins(line, search)) continue;
    truss_material::complete_2006_material_record(line);
    set_lisp_string("zt_mt", line);
    // The line found may be any record the search names: only a material record has a depth.
    set_lisp_real("zt_mh", detailing::begins(line, "MATERIAL_")
                               ? field_or_unset(line, 1, "the material record " + detailing::keyword(line), "depth")
                               : 0);
    set_lisp_string("zt_cw", truss_material::code(line));
    set_lisp_string("zt_cg", truss_material::colour_code(line));
    set_lisp_string("zt_mn", truss_material::display_name(line, truss_material::name_rule::layout_2007));
    return;
  }
}

// ---- ztreaddata

namespace {

using truss_detailing::strip_parentheses;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string whole(double v) { return format_real(v, 2, 0); }

// The next text line under the one before it, then its layer and colour.
void next_line(const std::string& text, int colour) {
  if (sds_command(RTSTR, "text", RTSTR, "", RTSTR, text.c_str(), 0) == RTNORM)
    set_last_entity_properties("Truss_Label", "continuous", colour);
}

}  // namespace

void zt_read_data::run_ztreaddata() {
  zt_read_data reader;
  reader.read_truss_data();
}

void zt_read_data::read_symbols() {
  get_lisp_real("zt_th", toe_height);
  read_lisp_symbol("zt_wl", loading);
  read_lisp_symbol("zt_qty", quantity);
  read_lisp_symbol("zt_ty", type);
  if (type.rfind("RH", 0) == 0) type.erase(0, 2);
  get_lisp_real("zt_sp", span);
  get_lisp_real("zt_lc", left_cut);
  get_lisp_real("zt_tp", pitch);
  read_lisp_symbol("zt_sy", system);
  read_lisp_symbol("zt_data", data_record);
  data_record = data_record.size() >= 2 ? data_record.substr(1, data_record.size() - 2) : std::string();
  // No truss data (the function run on no truss): no label, and nothing is found to detail.
  label = data_record.empty() ? "" : detailing::detail_part(data_record, "zt_data").field(7, "label");
  double view = 0;
  get_lisp_real("vd_vn", view);
  view_name = whole(view - 1);
}

std::vector<std::string> zt_read_data::design_keys(const std::string& detail, const std::string& loading) {
  return {detail + "-" + loading + " 1000 UR", detail + "-DEFAULT", detail + "-" + loading + "-35 UR",
          detail + "-" + loading + "-DEFAULT", detail + "-" + text_after_dash(loading) + "-DEFAULT"};
}

bool zt_read_data::find_records() {
  const std::vector<std::string> lines = detailing::system_lines(system, 1509);
  const std::string profile_key = "PROFILE_" + type;
  for (const std::string& line : lines)
    if (detailing::keyword(line) == profile_key) {
      profile = line.size() > profile_key.size() ? line.substr(profile_key.size() + 1) : std::string();
      strip_parentheses(profile);
      profile = trimmed(profile);
      break;
    }
  if (profile.empty()) return false;
  const std::string detail = detailing::detail_part(profile, profile_key).field(2, "detail code"),
                    detail_key = "SYS_DETAIL_" + detail;
  bool found = false;
  for (const std::string& line : lines)
    if (detailing::begins(line, detail_key)) {
      system_detail = line.size() > detail_key.size() ? line.substr(detail_key.size() + 1) : std::string();
      found = true;
      break;
    }
  if (!found) return false;
  const std::vector<std::string> keys = design_keys(detail, loading);
  for (const std::string& line : lines)
    for (const std::string& key : keys)
      if (detailing::begins(line, key)) {
        design = line;
        return true;
      }
  return false;
}

void zt_read_data::publish_design() {
  const kept_record record = detailing::detail_part(design, "design");
  set_lisp_string("zt_pro", "(" + profile + ")");
  set_lisp_string("zt_sys", "(" + system_detail + ")");
  set_lisp_string("g_design", "(" + design + ")");
  set_lisp_string("zt_bm", record.field(5, "bottom chord material"));
  set_lisp_string("zt_tm", record.field(6, "top chord material"));
  set_lisp_string("zt_wm", record.field(7, "web material"));
  set_lisp_real("zt_bq", field_or_unset(design, 8, "the design record", "bottom chord quantity"));
  set_lisp_real("zt_tq", field_or_unset(design, 9, "the design record", "top chord quantity"));
  // The data record's own spacing (field 28) came after its older versions, which end before it;
  // without one the design's is taken.
  std::string spacing = detailing::detail_part(data_record, "zt_data").trailing_field(28);
  if (spacing.size() < 2) spacing = record.field(10, "spacing");
  set_lisp_real("zt_ws", field_or_unset(spacing, 0, "the truss data record", "the truss spacing"));
  const char* names[] = {"zt_ma", "zt_mb", "zt_qb", "zt_qt", "zt_qc", "zt_qd"};
  for (int i = 0; i < 6; ++i) set_lisp_real(names[i], field_or_unset(design, 11 + i, "the design record", names[i]));
  // A design of no analysis ends before its results (fields 11 to 17), which read as not set.
  set_lisp_string("zt_pe", record.trailing_field(17));
  // The spacing stays one field of the data record.
  data_record = trimmed(data_record) + " " +
                (spacing.find(' ') != std::string::npos || spacing.empty() ? "\"" + spacing + "\"" : spacing);
}

std::string zt_read_data::code_label() const {
  const kept_record data = detailing::detail_part(data_record, "zt_data");
  std::string code = loading + "-" + data.field(2, "truss type");
  if (type != "GABLE_FRAME") code += "-" + format_real(pitch, 2, 3) + "%%d";
  // The oncoming and warning fields (23, 24) came after the record's older versions.
  const std::string oncoming = data.trailing_field(23);
  if (oncoming.size() > 1) code += "-" + oncoming;
  for (std::size_t at; (at = code.find('@')) != std::string::npos;) code.replace(at, 1, "-S");
  return code;
}

void zt_read_data::read_truss_data() {
  read_symbols();
  if (!find_records()) return;
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};
  if (find_border_corners(lower_left, upper_right) != 1) return;
  double h = 0;
  get_sysvar_real("dimtxt", h);
  const double k = sds_distance(lower_left, upper_right) / 16315;
  const sds_point title = {(lower_left[0] + upper_right[0]) / 2, lower_left[1] + 360 * k + 11 * h, lower_left[2]};
  publish_design();

  const std::string warning = detailing::detail_part(data_record, "zt_data").trailing_field(24);
  if (warning.size() >= 5 && warning.rfind("RED", 0) == 0) {
    const sds_point middle = {(lower_left[0] + upper_right[0]) / 2, (lower_left[1] + upper_right[1]) / 2,
                              (lower_left[2] + upper_right[2]) / 2};
    detailing::middle_text(middle, 5 * h, radians_to_degrees(sds_angle(lower_left, upper_right)), warning.substr(3),
                           "Warning_Marker", 1);
  }
  zt_pitch_marker().draw_pitch_marker(pitch);

  detailing::middle_text(
      title, 1.666 * h, 0,
      "Mark As " + label + " Qty = " + whole(field_or_unset(quantity, 0, "the truss data record", "the quantity")),
      "Truss_Label", 3);
  next_line(code_label(), 3);
  set_xdata_on_last_entity("zt_wl", loading);
  set_xdata_on_last_entity("zt_data", "(" + data_record + ")");
  set_xdata_on_last_entity("zt_design", design);
  const std::string mark = detailing::detail_part(design, "design").trailing_field(17);
  const std::string status = mark == "F" ? "Failed" : mark == "P" ? "Passed" : mark == "N" ? "Non Structural" : "";
  const std::string status_line = "Analysis Status = " + status;
  next_line(status_line, status == "Passed" || status == "Non Structural" ? 2 : 1);
  set_xdata_on_last_entity("zt_status", status_line);
  const std::string code = detailing::detail_part(profile, "profile").field(0, "shape code");
  if (code == "1" || code == "2" || code == "3" || code == "4") {
    const double part = code == "1" || code == "3" ? 0.5 : 1;
    const double rise = std::tan(pitch * std::numbers::pi / 180) * span * part + toe_height;
    next_line("FS=" + whole(span) + " AP=" + whole(span * part - left_cut) + " AH=" + whole(rise), 3);
  }
  attach_points();
}

void zt_read_data::attach_points() const {
  sds_name view;
  if (sds_tblobjname("VIEW", view_name.c_str(), view) != RTNORM) return;
  std::ifstream in(temp_file_path("zelttruss_points.txt"), std::ios::binary);
  int n = 1;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1509) break;
    if (trimmed(line).empty() ||
        kept_record_of(line, "truss point", "the truss points file").field(0, "label") != label)
      continue;
    set_xdata_text(view, label + "-" + format_integer(n++, 2, 0), line);
  }
}
