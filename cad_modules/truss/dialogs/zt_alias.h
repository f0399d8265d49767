// The job's materials (c:tsa, dialog "Truss Detailing Options"): one material each for bottom
// chords, top chords and webs, and a panel spacing, kept as the job record "Material Selection"
// ("<bottom> <top> <web> <spacing>", each material the name after "MATERIAL_", "NA" for a
// location on "Auto"), and published for the host's LISP side as zt_bm, zt_tm, zt_wm and zt_ws
// (get_tsa). The materials offered are the MATERIAL_ lines of the job's system (field 1 of the
// job truss settings) other than "SPARE" ones, each shown as its name, three blanks and its depth
// in parentheses.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_alias : public module_dialog {
 public:
  static constexpr int kBottom = 1109, kTop = 1110, kWeb = 1111, kSpacing = 1003;

  zt_alias();
  static void run_tsa();
  // Publishes the job record; a location on "NA" or "Auto" clears its symbol.
  static void publish_selection();

  bool OnInitDialog() override;
  void OnOK() override;

  // The label of a material line, and the name ("NA" for none) of the first listed line a label
  // stands for.
  static std::string label_of(const std::string& line);
  std::string name_of(const std::string& label) const;

  std::vector<std::string> material_lines;
  std::string panel_spacing = "Auto", bottom_label = "Auto", top_label = "Auto", web_label = "Auto";

 private:
  void changed() { control(kOk).SetEnabled(true); }
};
