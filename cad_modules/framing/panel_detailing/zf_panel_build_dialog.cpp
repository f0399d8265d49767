// The panel detailing dialog: controls, list, stepping, units and the "To Cad" build.
#include "zf_panel_build_dialog.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/views/reference_views.h"
#include "framing/engineering_update/zf_update_eng.h"
#include "framing/panel_detailing/detail_helpers.h"
#include "framing/panel_detailing/zf_panel_filter.h"
#include "framing/panel_detailing/zf_panel_print.h"
#include "framing/settings/wall_system_file.h"
#include "gui/Backend.h"

using gui::TControlKind;

namespace {

constexpr int kFailedColour = 10, kBlack = 0;
// The bottom row, left to right, and the buttons stepping disables.
constexpr int kBottomRow[] = {
    zf_panel_build_dialog::kToCad, zf_panel_build_dialog::kCancel, zf_panel_build_dialog::kPrevious,
    zf_panel_build_dialog::kUnits, zf_panel_build_dialog::kNext,   zf_panel_build_dialog::kCheck,
    zf_panel_build_dialog::kUsage, zf_panel_build_dialog::kPrint,  zf_panel_build_dialog::kLocate};
constexpr int kBusy[] = {
    zf_panel_build_dialog::kNext,      zf_panel_build_dialog::kToCad,       zf_panel_build_dialog::kCancel,
    zf_panel_build_dialog::kSelectAll, zf_panel_build_dialog::kDeselectAll, zf_panel_build_dialog::kFilters,
    zf_panel_build_dialog::kUnits,     zf_panel_build_dialog::kPrevious,    zf_panel_build_dialog::kUsage,
    zf_panel_build_dialog::kPrint,     zf_panel_build_dialog::kLocate};
constexpr int kListLeft = 15, kRightLeft = 325, kTop = 46;

}  // namespace

zf_panel_build_dialog::zf_panel_build_dialog(zf_panel_build& build) : zf_dialog("zf_panel_build"), build_(build) {
  declare_controls();
  on_user(kSelectAll, notification::clicked, [this] { on_select_all(true); });
  on_user(kDeselectAll, notification::clicked, [this] { on_select_all(false); });
  on_user(kNext, notification::clicked, [this] { on_step(1); });
  on_user(kPrevious, notification::clicked, [this] { on_step(-1); });
  on_user(kUnits, notification::clicked, [this] { on_units(); });
  on_user(kCheck, notification::clicked, [this] { on_check(); });
  on_user(kFilters, notification::clicked, [this] { on_filters(); });
  on_user(kLocate, notification::clicked, [this] { on_locate(); });
  // "Print": a page per selected line; the buttons rest while the document is printed.
  on_user(kPrint, notification::clicked, [this] {
    gui::TControl& list = control(kList);
    build_.lines.clear();
    build_.selected.clear();
    for (int i = 0; i < list.ItemCount(); ++i) {
      build_.lines.push_back(list_.get_line_text(i));
      build_.selected.push_back(list.ItemSelected(i));
    }
    zf_panel_print().print_panels(build_, [this](bool on) {
      for (int id : kBusy) control(id).SetEnabled(on);
      control(kCheck).SetEnabled(on);
    });
  });
  on_user(kListTabs, notification::selection_changed, [this] { refill_list(); });
  on_user(kList, notification::double_clicked, [this] {
    load_current_line();
    update_navigation_buttons(control(kList).ItemIndex());
  });
  connect_preview();
  OnResize = [this](gui::TControl&) { layout(ClientWidth(), ClientHeight()); };
}

zf_panel_build_dialog::~zf_panel_build_dialog() {
  if (timer_) gui::Backend().StopTimer(timer_);
}

void zf_panel_build_dialog::declare_controls() {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  add_control(TControlKind::GroupBox, kGroup, "The Panel Builder");
  add_control(TControlKind::TabControl, kListTabs);
  gui::TControl& list = add_control(TControlKind::ListBox, kList);
  list.SetMultiSelect(true).SetOwnerDraw(true);
  list_.attach(list);
  add_control(TControlKind::TabControl, kPageTabs);
  add_control(TControlKind::PaintBox, kPreview);
  add_control(TControlKind::ListView, kMaterials).SetVisible(false);
  insert_material_columns();
  add_control(TControlKind::Button, kFilters, "Set Filters");
  add_control(TControlKind::Button, kSelectAll, "Select All");
  add_control(TControlKind::Button, kDeselectAll, "Deselect All");
  const char* captions[] = {"To Cad", "Cancel",       "<< Previous", "To Imperial", "Next >>",
                            "Check",  "Usage Report", "Print",       "Locate"};
  for (int i = 0; i < 9; ++i) add_control(TControlKind::Button, kBottomRow[i], captions[i]);
  control(kPrevious).SetEnabled(false);
  SetClientSize(1000, 700);
  layout(1000, 700);
}

// Every control keeps its left edge; sizes and bottom rows follow the client size.
void zf_panel_build_dialog::layout(int cx, int cy) {
  control(kGroup).SetBounds(7, 7, cx - 15, cy - 20);
  control(kListTabs).SetBounds(kListLeft, 20, 300, 24);
  control(kList).SetBounds(kListLeft, kTop, 300, cy - 154);
  control(kPageTabs).SetBounds(kRightLeft, 20, cx - kRightLeft - 21, 24);
  control(kPreview).SetBounds(kRightLeft, kTop, cx - kRightLeft - 21, cy - 100);
  control(kMaterials).SetBounds(kRightLeft, kTop, cx - kRightLeft - 21, cy - 100);
  control(kFilters).SetBounds(kListLeft, cy - 96, 158, 23);
  control(kSelectAll).SetBounds(kListLeft, cy - 70, 75, 23);
  control(kDeselectAll).SetBounds(kListLeft + 83, cy - 70, 75, 23);
  // 85 wide rather than 75: "Usage Report" does not fit 75 pixels in the dialog font.
  for (int i = 0; i < 9; ++i) control(kBottomRow[i]).SetBounds(kListLeft + 90 * i, cy - 44, 85, 23);
  size_material_columns();
}

bool zf_panel_build_dialog::OnInitDialog() {
  double factor = 1;
  get_drawing_units(factor, build_.units_mode, build_.precision);
  build_.unit_factor = build_.source_factor = factor;
  filter_record = zf_panel_filter::read_filter_record();
  control(kPageTabs).SetItems({"Full Drawing", "Bill of Materials"});
  control(kListTabs).SetItems({"Walls"});
  control(kPageTabs).SetItemIndex(0);
  control(kListTabs).SetItemIndex(0);
  zf_dialog::OnInitDialog();
  tip_.create_tip(this);
  fill_panel_list();
  if (control(kList).ItemCount() > 0) {
    select_only(0);
    load_current_line();
  }
  if (factor != 1.0) control(kUnits).SetCaption("To Metric");
  update_button_captions();
  SetWindowState(gui::TWindowState::wsMaximized);
  return true;
}

void zf_panel_build_dialog::fill_panel_list() {
  list_.clear();
  for (const auto& line : build_.collect_panel_lines(filter_record))
    list_.add_line(line.text, line.failed ? kFailedColour : kBlack);
}

void zf_panel_build_dialog::update_button_captions() {
  const std::string suffix =
      built_record(filter_record, "panel filter").field(8, "paper space") == "1" ? " (PS)" : " (MS)";
  control(kFilters).SetCaption(filter_record.find('1') != std::string::npos ? "Filters On" : "Filters Off");
  control(kToCad).SetCaption("To Cad" + suffix);
}

void zf_panel_build_dialog::update_navigation_buttons(int line) {
  control(kPrevious).SetEnabled(line > 0);
  control(kNext).SetEnabled(line + 1 != control(kList).ItemCount());
}

void zf_panel_build_dialog::load_current_line() {
  const int line = control(kList).ItemIndex();
  if (line < 0) return;
  zoom_ = 1.0;
  zoom_shift_ = {};
  build_.load_panel(list_.get_line_text(line));
  show_current_page();
}

void zf_panel_build_dialog::select_only(int line) {
  gui::TControl& list = control(kList);
  for (int i = 0; i < list.ItemCount(); ++i) list.SetItemSelected(i, i == line);
  list.SetItemIndex(line);
}

void zf_panel_build_dialog::on_select_all(bool all) {
  gui::TControl& list = control(kList);
  if (list.ItemCount() == 0) return;
  select_only(0);
  for (int i = 1; all && i < list.ItemCount(); ++i) list.SetItemSelected(i, true);
  show_page(0);
  load_current_line();
}

void zf_panel_build_dialog::on_step(int by) {
  const int line = control(kList).ItemIndex(), next = line + by;
  if (line < 0 || next < 0 || next >= control(kList).ItemCount()) return;
  select_only(next);
  update_navigation_buttons(next);
  load_current_line();
}

void zf_panel_build_dialog::on_units() {
  if (build_.unit_factor == 1.0) {
    control(kUnits).SetCaption("To Metric");
    build_.units_mode = 4;
    build_.precision = 6;
    build_.unit_factor = 1 / 25.4;
  } else {
    control(kUnits).SetCaption("To Imperial");
    build_.units_mode = 2;
    build_.precision = 0;
    build_.unit_factor = 1.0;
  }
  show_current_page();
}

void zf_panel_build_dialog::on_check() {
  const bool start = control(kCheck).Caption() == "Check";
  if (start) {
    timer_ = gui::Backend().StartTimer(kTickMs, [this] { on_tick(); });
    on_select_all(false);
    control(kCheck).SetCaption("Stop");
  } else {
    gui::Backend().StopTimer(timer_);
    timer_ = 0;
    control(kCheck).SetCaption("Check");
  }
  for (int id : kBusy) control(id).SetEnabled(!start);
  update_navigation_buttons(0);
  if (start) {
    control(kPrevious).SetEnabled(false);
    control(kNext).SetEnabled(false);
  }
}

void zf_panel_build_dialog::on_tick() {
  const int count = control(kList).ItemCount();
  if (count == 0) return;
  const int line = control(kList).ItemIndex();
  select_only(line + 1 < count ? line + 1 : 0);
  load_current_line();
}

void zf_panel_build_dialog::on_filters() {
  zf_panel_filter::run_filter_dialog(build_.selection);
  filter_record = zf_panel_filter::read_filter_record();
  refill_list();
}

// Shows the current panel in the drawing: the dialog steps aside for two seconds.
void zf_panel_build_dialog::on_locate() {
  sds_redraw(nullptr, 1);
  SetWindowState(gui::TWindowState::wsMinimized);
  mark_entity(build_.panel.panel_entity, 2);
  gui::Backend().WaitForEvents(2000);
  SetWindowState(gui::TWindowState::wsMaximized);
}

void zf_panel_build_dialog::refill_list() {
  fill_panel_list();
  if (control(kList).ItemCount() > 0) {
    select_only(0);
    load_current_line();
  }
  update_button_captions();
}

void zf_panel_build_dialog::on_to_cad() {
  gui::TControl& list = control(kList);
  build_.lines.clear();
  build_.selected.clear();
  int chosen = 0;
  for (int i = 0; i < list.ItemCount(); ++i) {
    build_.lines.push_back(list_.get_line_text(i));
    build_.selected.push_back(list.ItemSelected(i));
    chosen += list.ItemSelected(i) ? 1 : 0;
  }
  if (chosen < 1) return;
  if (timer_) gui::Backend().StopTimer(timer_);
  timer_ = 0;
  EndDialog(kOk);
  build_.set_working_layers();
  build_.build_panels();
}

void zf_panel_build_dialog::run_ppd() {
  zf_panel_build build;
  if (build.select_panels() != RTNORM) return;
  // The selection is freed however the command ends, a refusal of a damaged record included.
  struct selection_release {
    sds_name& selection;
    ~selection_release() {
      if (selection[0] || selection[1]) sds_ssfree(selection);
    }
  } release{build.selection};
  // A wall system that may not be used stops the command at once, said once: neither the
  // engineering update nor the build would run on it.
  if (const std::string refusal = wall_systems_refusal(build.selection); !refusal.empty()) {
    sds_prompt(("\n" + refusal + "...\nNothing was built...\n").c_str());
    fail_command();
    return;
  }
  zf_update_eng().update_panels(build.selection);
  sds_sslength(build.selection, &build.selection_length);
  reference_point_list points;
  zt_ref().assign_reference_views(build.selection, points);
  for (std::size_t i = 0; i < points.size(); ++i) {
    sds_point p, mapped;
    points.get(i, p, mapped);
    build.start_x.push_back(p[0]);
    build.start_y.push_back(p[1]);
    build.end_x.push_back(mapped[0]);
    build.end_y.push_back(mapped[1]);
  }
  zf_panel_build::stamp_release_versions();
  {
    auto dialog = gui::CreateForm<zf_panel_build_dialog>(build);
    dialog->DoModal();
  }
}
