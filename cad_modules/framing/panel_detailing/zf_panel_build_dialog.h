// The panel detailing dialog of the command c:ppd: the list of the job's panels (filtered,
// ordered, failed ones in red), stepping through them by hand or every 0.9 s, the units toggle,
// the filter dialog, and "To Cad", which closes the dialog and builds the selected panels' sheets
// in a new drawing (zf_panel_build). It opens maximised; its controls follow the window's size.
#pragma once

#include <string>

#include "common/controls/info_tip.h"
#include "common/controls/x_list_box.h"
#include "common/dialogs/zf_dialog.h"
#include "framing/panel_detailing/zf_panel_build.h"

class zf_panel_build_dialog : public zf_dialog {
 public:
  static constexpr int kListTabs = 1040, kList = 1089, kPageTabs = 1042, kPreview = 1041, kMaterials = 1090,
                       kFilters = 1003, kSelectAll = 1001, kDeselectAll = 1002, kToCad = 1, kCancel = 2,
                       kPrevious = 1031, kNext = 1032, kUnits = 1005, kCheck = 1014, kUsage = 1016, kPrint = 1010,
                       kLocate = 1015, kGroup = 1074;
  static constexpr int kTickMs = 900;

  explicit zf_panel_build_dialog(zf_panel_build& build);
  ~zf_panel_build_dialog() override;
  bool OnInitDialog() override;
  void OnOK() override { on_to_cad(); }  // "To Cad"

  // The command c:ppd: the panels of the drawing, brought up to date, in the dialog.
  static void run_ppd();

  void fill_panel_list();
  void update_button_captions();
  void update_navigation_buttons(int line);
  void layout(int cx, int cy);
  std::string filter_record;

  // The preview of the current panel (page "Full Drawing"): painted from the panel's lists on
  // every paint, fitted to the area with zoom 1 after each panel load; the wheel zooms about the
  // pointer, a double click goes back to zoom 1, a click on a member shows its figures in a tip.
  void draw_preview(gui::TCanvas& canvas);
  void zoom_preview(double z, gui::TPoint cursor);
  void on_preview_click(int x, int y);
  // The mapping of the preview area as it is now (fitted to its size and the current panel).
  zf_panel_build::preview_mapping fit_preview();
  // The panel point under a point of the preview area.
  void preview_to_panel(gui::TPoint p, double& x, double& y);
  double zoom() const { return zoom_; }
  const CXInfoTip& tip() const { return tip_; }

  // The bill of materials (page "Bill of Materials") and the usage report of the selected lines.
  void insert_material_columns();
  void size_material_columns();
  void fill_material_list();
  void run_usage_report();

 private:
  void connect_preview();
  void show_page(int page);
  void show_current_page();  // the preview painted again, or the bill of materials filled again
  void declare_controls();
  void load_current_line();
  void select_only(int line);
  void on_select_all(bool all);
  void on_step(int by);
  void on_units();
  void on_check();
  void on_tick();
  void on_filters();
  void refill_list();  // the list filled again, its first line current
  void on_locate();
  void on_to_cad();
  zf_panel_build& build_;
  CXListBox list_;
  int timer_ = 0;
  double zoom_ = 1.0;
  gui::TPoint zoom_shift_;  // of the viewport origin from the area's lower left corner
  CXInfoTip tip_;
};
