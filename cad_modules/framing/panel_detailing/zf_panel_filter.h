// The panel filter: which kinds of panels the detailing dialog lists, whether only the current
// view's panels and in truck order, and whether the sheets are built in paper space under which
// layout name. The settings are one record, "panel filter", kept on the drawing's layer "0" record
// and in the registry (so that a new drawing starts with the user's last settings); the dialog
// edits and saves it.
//
// Record fields: 0 to 6 exclude load-bearing, structural, non-load-bearing walls, ceiling panels,
// webbed beams, support posts, and "current view only"; 7 always 0; 8 build in paper space; 9 the
// layout name in double quotes; 10 truck stacking order; 11 "EOL".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/controls/hmx_controls.h"
#include "common/dialogs/zf_dialog.h"
#include "host/sds.h"

class zf_panel_filter : public zf_dialog {
 public:
  static constexpr const char* kApp = "panel filter";
  static constexpr const char* kSection = "Zeltwall";
  static constexpr const char* kDefaultRecord = "0 0 0 0 0 0 0 0 0 Walls 0 EOL";
  static constexpr int kExcludeLoadBearing = 1003, kExcludeStructural = 1017, kExcludeNonLoadBearing = 1004,
                       kExcludeCeilings = 1005, kExcludeBeams = 1006, kExcludePosts = 1007, kCurrentView = 1008,
                       kPaperSpace = 1009, kTruckOrder = 1010, kLayoutName = 1000, kActiveModel = 1050, kSave = 1,
                       kClose = 2;

  zf_panel_filter();
  bool OnInitDialog() override;
  void OnOK() override;

  // The layer "0" record when its field 11 is "EOL", else the registry's, else the default; a
  // record not taken from the layer is attached to it (a bad one there stays until the next save).
  static std::string read_filter_record();
  // Runs the dialog modally over the panels of the selection (their models fill the model list).
  static int run_filter_dialog(const sds_name selection);

  void parse_filter_record(const std::string& record);
  // The record of the members; empty when it would not read back with "EOL" as field 11.
  std::string compose_filter_record() const;
  // The distinct models ('"<system>" <model>' of each panel's "panel trace", letter case ignored),
  // sorted.
  const std::vector<std::string>& models() const { return models_; }
  void set_selection(const sds_name selection);

  bool exclude[7] = {};  // fields 0 to 6
  bool paper_space = false, truck_order = false;
  std::string layout_name = "Walls", active_model;
  const hmx_control& colours(int id) const;

 private:
  void declare_controls();
  void on_option_changed();
  void on_build_paper_space();
  void on_name_change();
  void default_name();
  void collect_models();
  std::vector<std::string> models_;
  sds_name selection_ = {0, 0};
  bool has_selection_ = false;
  std::unique_ptr<CHMXCheckBox> paper_space_box_ = std::make_unique<CHMXCheckBox>();
  std::unique_ptr<CHMXEdit> name_edit_ = std::make_unique<CHMXEdit>();
};
