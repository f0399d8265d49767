// The portal-frame building's settings dialog of c:lch (dialog 333): the system, cladding, wind
// speed and the nine sizes of the building, the client information, and the buttons that build
// the drawing, its blocks and sheets, show the saved views, the material report, the engineering
// step, the border update and save the drawing.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zt_lcset : public module_dialog {
 public:
  static constexpr int kSystem = 1109, kCladding = 1111, kWind = 1110, kCompany = 1112, kDrawn = 1113, kClient = 1010,
                       kAddress = 1008, kAddress1 = 1011, kJob = 1012, kSaveDwg = 3, kUpdateClient = 1032, kIsoView = 5,
                       kViewDetails = 6, kViewDesign = 1035, kReport = 1034, kEngineering = 1033;
  // The edit box of each numeric field 4..12 of the settings record.
  static constexpr int kNumberBoxes[9] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1009};

  zt_lcset();
  // c:lch: the dialog shown modally, then the action of the button that closed it.
  static void run();

  bool OnInitDialog() override;
  void OnOK() override { close_with(action::build); }

  void load_settings();
  void load_job();
  void show_settings();
  void load_limits();
  void load_system_defaults();
  void on_system_chosen();
  // A system name typed into the list's box, when the box is left: once it names a system file of
  // the library, that system's defaults and limits are taken as when it is chosen from the list.
  void on_system_typed();
  void take_system(const std::string& name);
  // Brings the record inside the limits and says on the command line which settings moved; true
  // when one did.
  bool clamp_and_say();
  // The record's wind speed brought to one the system offers, said; true when it moved.
  bool offered_wind_and_say();
  void clamp_to_limits(int field);
  void store_settings();
  void store_job();
  const CReadOnlyEdit& look(int id) const { return looks_.at(id); }

  std::string record, limits;
  std::string fields[13];
  std::string company, drawn, client, address, address1, job;

  enum class action { none, build, save, iso, details, design, report, engineering };
  action chosen = action::none;
  bool borders_updated = false;  // work done without leaving the dialog

 private:
  void close_with(action a);
  void on_update_client();
  // What a box's kill_focus would do when a button is pressed while it has the focus.
  void leave_focused_box();
  std::map<int, CReadOnlyEdit> looks_;
  bool copied_to_drawing_ = false;  // the record was not in the drawing: opening put it there
  std::string taken_system_;        // the system whose defaults and limits were taken last
};
