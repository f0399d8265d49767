// "Floor Model Creation" (dialog 274): the description under which the settings form's values
// are saved as a model of the floor system, with the system's models listed; a double click
// takes a listed description over, so that Save replaces that model.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "floor/library/floor_settings.h"

class zj_model : public module_dialog {
 public:
  static constexpr int kResource = 274;
  static constexpr int kDescription = 1000, kList = 1001;
  zj_model(floor_settings_values values, std::vector<std::string> descriptions);
  // The model dialog of the settings form's "Save As A Model".
  static void save_as_model(const floor_settings_values& values);
  bool OnInitDialog() override;
  void OnOK() override;  // "Save"

  std::string description, selected;

 private:
  floor_settings_values values_;
  std::vector<std::string> descriptions_;
};
