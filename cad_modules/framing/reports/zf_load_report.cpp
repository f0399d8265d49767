// The applied loads report: gathering the wall and opening rows and the three tabbed lists.
#include "zf_load_report.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/job_status.h"
#include "common/text/text_functions.h"
#include "framing/dialogs/dialog_units.h"
#include "framing/engineering_update/zf_update_eng.h"
#include "report_helpers.h"

using gui::TControlKind;

namespace {

// The columns of the plate lists: heading, row field of the value, and whether it is a pressure.
struct plate_column {
  const char* heading;
  int field;
  bool pressure;
};
constexpr plate_column kPlateColumns[] = {
    {"Dead Load", 5, false},       {"Live Load", 6, false},        {"Wind Up", 7, false},
    {"Wind Down", 8, false},       {"Snow Load", 9, false},        {"Floor Live Load", 12, false},
    {"Wind Horizontal", 13, true}, {"Upward Reaction", 15, false}, {"Downward Reaction", 14, false},
};
constexpr const char* kOpeningColumnHeadings[] = {"Dead Load",       "Live Load",        "Wind Up",
                                                  "Wind Down",       "Snow Load",        "Floor Live Load",
                                                  "Upward Reaction", "Downward Reaction"};

std::string layer_zero_record(const char* app) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) != RTNORM) return {};
  // One kept empty stands as none; one given twice is refused naming the layer, never read as its
  // first copy.
  const std::vector<std::string> texts = get_xdata_texts(layer, app);
  if (texts.size() > 1)
    throw record_error(std::string(kLayerZeroEntity) + ": the \"" + app + "\" record is given twice");
  return texts.empty() ? std::string() : texts.front();
}

}  // namespace

zf_load_report::zf_load_report() : report_list_dialog("zf_load_report", 500, 206, 164, 22) {
  place(add_control(TControlKind::Label, kDesignCodeLine, "Static"), 323, 8 + kMenuBarDlu, 168, 7)
      .SetAlignment(gui::TAlignment::taRightJustify);
  place(add_control(TControlKind::Label, kNoteLine, "Applied Loads are Not factored...Reactions are factored..."), 9,
        193 + kMenuBarDlu, 256, 8);
  // The tab strip stops short of the design code line on its right, so the two never overlap.
  place(control(kTabs), 7, 7 + kMenuBarDlu, 314, 17);
  add_tab("Top Plate Loads");
  add_tab("Bottom Plate Loads");
  add_tab("Opening Loads");
  gui::TControl& print = add_menu("Print");
  add_menu_item(print, kPrintCurrent, "Print Current", [this] { print_report(current_tab()); });
  add_menu_item(print, kPrintReactions, "Print Reactions", [this] { print_report(kReactionTable); });
  add_menu_item(print, kPrintAll, "Print All", [this] { print_report(kAllTables); });
  add_menu_item(print, kExit, "Exit", [this] { EndDialog(kOk); });
  bind_text(kDesignCodeLine, design_code_line);
  bind_text(kNoteLine, note);
}

void zf_load_report::run() {
  zf_update_eng update;
  update.update_drawing();
  if (select_panels() != RTNORM) return;
  {
    auto dialog = gui::CreateForm<zf_load_report>();
    dialog->set_selection(selection_);
    dialog->DoModal();
  }
  sds_ssfree(selection_);
  selection_[0] = selection_[1] = 0;
}

int zf_load_report::select_panels() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE", -3, 1001, "panel load,panel opening", 0), sds_relrb);
  return sds_ssget("X", nullptr, nullptr, filter.get(), selection_);
}

void zf_load_report::set_selection(const sds_name selection) {
  selection_[0] = selection[0];
  selection_[1] = selection[1];
}

bool zf_load_report::OnInitDialog() {
  zf_dialog::OnInitDialog();
  UpdateData(true);
  get_drawing_units(length_factor, lunits, luprec);
  collect_walls();
  collect_openings();
  fill_plate_list(false);
  show_values();
  return true;
}

void zf_load_report::collect_walls() {
  wall_rows.clear();
  long n = 0;
  if (sds_sslength(selection_, &n) != RTNORM) n = 0;
  std::string last_load;
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(selection_, i, ent) != RTNORM) continue;
    std::string code, load;
    if (!report_helpers::read_record(ent, "panel code", "the wall member", code)) continue;
    const bool loaded = report_helpers::read_record(ent, "panel load", "the wall member", load);
    last_load = loaded ? load : std::string();
    if (!loaded) continue;
    const std::string number = report_helpers::field(code, 6);
    wall_rows.push_back(pad_with_zeros(number, 6) + " " + report_helpers::field(code, 5) + number + " " +
                        report_helpers::field(load, 4));
  }
  sort_string_array(wall_rows);
  // No wall read: no loading set. The code is the one the walls were designed to: that of the set
  // their loads came from.
  std::string set = last_load.empty() ? std::string() : report_helpers::field(last_load, 0);
  design_code = set.empty() ? read_load_settings_field(set) : find_roof_loading_set(set, false).code;
  design_code_line = "Design Code = " + design_code;
  version = layer_zero_record("zeltwall version");
}

bool zf_load_report::find_opening_wall(const sds_name opening, std::string& prefix, std::string& number) const {
  prefix = number = "??";
  sds_point start, end;
  if (get_trace_end_midpoints(opening, start, end) != RTNORM) return false;
  long n = 0;
  if (sds_sslength(selection_, &n) != RTNORM) return false;
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    std::string code;
    if (sds_ssname(selection_, i, ent) != RTNORM ||
        !report_helpers::read_record(ent, "panel code", "the wall member", code))
      continue;
    sds_point c1, c2, c3, c4, p = {start[0], start[1], start[2]};
    if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) continue;
    if (is_point_inside_quad(c1, c2, c4, c3, p)) {
      prefix = report_helpers::field(code, 5);
      number = report_helpers::field(code, 6);
      return true;
    }
  }
  return false;
}

void zf_load_report::collect_openings() {
  opening_rows.clear();
  long n = 0;
  if (sds_sslength(selection_, &n) != RTNORM) n = 0;
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    std::string record;
    if (sds_ssname(selection_, i, ent) != RTNORM ||
        !report_helpers::read_record(ent, "panel opening", "the wall member", record))
      continue;
    std::string prefix, number;
    find_opening_wall(ent, prefix, number);
    opening_rows.push_back(pad_with_zeros(number, 6) + " " + prefix + number + " " + record);
  }
  sort_string_array(opening_rows);
}

std::string zf_load_report::format_load_value(const std::string& text, double multiplier, double addend) const {
  if (lunits == 2) multiplier = 1;
  double v = (number_or_refuse(text, "the load report", "load") + addend) * multiplier;
  if (!(v > 0)) v = 0;
  return format_real(v, 2, 3);
}

std::string zf_load_report::unit(bool pressure) const {
  if (lunits == 2) return pressure ? "kN/m2" : "kN/m";
  return pressure ? "psf" : "plf";
}

void zf_load_report::fill_tab(int index) {
  if (index == 0 || index == 1)
    fill_plate_list(index == 1);
  else if (index == 2)
    fill_opening_list();
}

// Ten columns over W: the first one unit of W / 20, the nine others 19/9 units each.
int zf_load_report::start_load_table() {
  const int w = start_table();
  return w / 20;
}

void zf_load_report::fill_plate_list(bool bottom) {
  const int unit_width = start_load_table();
  add_column("Wall", unit_width, false);
  for (const plate_column& c : kPlateColumns) add_column(c.heading, unit_width * 19 / 9, true);
  const int n = static_cast<int>(wall_rows.size());
  add_rows(n + 1);
  set_cell(0, 0, " ");
  for (int col = 1; col <= 9; ++col) set_cell(0, col, unit(kPlateColumns[col - 1].pressure));
  for (int r = 0; r < n; ++r) {
    const std::string& row = wall_rows[static_cast<std::size_t>(r)];
    set_cell(r + 1, 0, report_helpers::field(row, 1));
    for (int col = 1; col <= 9; ++col) {
      plate_column c = kPlateColumns[col - 1];
      double addend = 0;
      if (bottom && col == 1)
        addend = number_or_refuse(report_helpers::field(row, 10), "the load report", "wall weight");
      if (bottom && col == 8) c.field = 17;
      if (bottom && col == 9) c.field = 16;
      set_cell(r + 1, col,
               format_load_value(report_helpers::field(row, c.field), c.pressure ? kPressure : kLineLoad, addend));
    }
  }
}

void zf_load_report::fill_opening_list() {
  const int unit_width = start_load_table();
  add_column("Wall", unit_width, false);
  add_column("Opening", unit_width * 19 / 9, true);
  for (const char* heading : kOpeningColumnHeadings) add_column(heading, unit_width * 19 / 9, true);
  const int n = static_cast<int>(opening_rows.size());
  add_rows(n + 1);
  set_cell(0, 0, " ");
  set_cell(0, 1, " ");
  for (int col = 2; col <= 9; ++col) set_cell(0, col, unit(false));
  for (int r = 0; r < n; ++r) {
    const std::string& row = opening_rows[static_cast<std::size_t>(r)];
    const std::string loads = report_helpers::field(row, 10);
    set_cell(r + 1, 0, report_helpers::field(row, 1));
    set_cell(r + 1, 1, report_helpers::field(row, 3));
    for (int item = 0; item < 8; ++item)
      set_cell(r + 1, item + 2, format_load_value(report_helpers::field(loads, item), kLineLoad));
  }
}

void zf_load_report::place_after_resize(int cx, int cy) {
  gui::TControl& code = control(kDesignCodeLine);
  code.SetBounds(cx - 15 - code.Width(), code.Top(), code.Width(), code.Height());
  gui::TControl& tabs = control(kTabs);
  tabs.SetBounds(tabs.Left(), tabs.Top(), std::max(0, code.Left() - 4 - tabs.Left()), tabs.Height());
  control(kNoteLine).SetBounds(14, cy - 18, 360, 14);
}
