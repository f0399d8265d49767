// c:tli on a truss sheet: dialog 324 on the detailed truss in the drawing border in view. The
// designer renames the truss, changes its quantity and spacing, gives the picked members another
// material of the system's list (each member redrawn to the material's depth), looks at a
// material's section properties, or leaves for the analysis commands. A change of spacing or
// material marks the truss failed, or has it analysed again when "Re Engineer on Completion" is set
// (registry "RAV Engineer"); a non-structural truss is never marked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_tet : public module_dialog {
 public:
  static constexpr int kTree = 1118, kSystem = 1003, kWind = 1004, kRoofLoad = 1005, kSpacing = 1002, kName = 1000,
                       kQuantity = 1001, kStatus = 1006, kFailure = 1008, kReEngineer = 1034, kAnalyse = 1035,
                       kRebuild = 1037, kBlank = 1038, kReport = 1036, kListJoint = 1032, kShowHide = 1033;

  // What the command runs once the dialog is closed.
  enum class follow_up { none, change, analyse, report, show_status, list_joint, analyse_after_change };

  zt_tet();
  // Picks the members, finds the label and status texts in the border in view and shows the
  // dialog; after "Change" the record, texts and members are updated. Answers what is to run next
  // (after analyse_after_change the caller analyses the truss, then says the truss is updated).
  static follow_up run();

  bool OnInitDialog() override;
  void OnOK() override;  // "Change"
  // The record, label and mark texts and the members as the dialog was left, then the on-page
  // lists or the failed mark.
  follow_up apply_change();
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  owned_selection* members = nullptr;
  long member_count = 0;
  sds_name label = {0, 0};
  sds_point border[2] = {{0, 0, 0}, {0, 0, 0}};
  std::string record, status = "Unknown";
  std::string system, wind, roof_load, name, quantity, spacing, failure = "None";
  bool re_engineer = false;
  std::vector<std::string> material_records, material_labels;
  std::string current_material;
  int change_level = 0;
  follow_up next = follow_up::none;

  // The label of a material record: its name (field 2 in the named forms, else field 5), " (",
  // its depth and "h)". `named_forms`: the forms whose name is field 2.
  static std::string material_label(const std::string& record);
  // The section texts of both members of a "2006" or "2007" record; false for other forms.
  static bool section_properties(const std::string& record, std::string& first, std::string& second);

 private:
  void load_materials();
  void show_properties();
  void leave(follow_up step);
  void apply_material(const std::string& chosen);
  std::map<int, CReadOnlyEdit> looks_;
};

namespace zelttruss {
// Redraws a detailed member to the depth: a chord keeps its edge 10-12 and moves 11 and 13 across;
// a web keeps its centre line and is made the depth wide about it.
void resize_member(const sds_name member, double depth, bool web);
}  // namespace zelttruss
