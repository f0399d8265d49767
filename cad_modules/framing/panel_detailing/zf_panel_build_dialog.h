// The panel detailing dialog of the command c:ppd: the list of the job's panels (filtered,
// ordered, failed ones in red), stepping through them by hand or every 0.9 s, the units toggle,
// the filter dialog, and "To Cad", which closes the dialog and builds the selected panels' sheets
// in a new drawing (zf_panel_build). It opens maximised; its controls follow the window's size.
#pragma once

#include <string>

#include "framing/controls/x_list_box.h"
#include "framing/dialogs/zf_dialog.h"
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

 private:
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
};
