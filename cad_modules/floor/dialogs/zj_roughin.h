// "Under Floor Rough-in Options" (dialog 281): what the rough-in plan lays (piers or posts round
// the perimeter, piers or posts along the internal bearers, the internal bearers themselves) and
// how far the perimeter is set in, kept as "roughin_setting" of section "Zeltfloor". "Setup"
// opens the under-floor settings over it.
#pragma once

#include <array>
#include <string>

#include "common/dialogs/module_dialog.h"

class zj_roughin : public module_dialog {
 public:
  static constexpr int kResource = 281;
  static constexpr int kOffset = 1000, kSetup = 1005, kFrame = 1018;
  // The check box of each field 0 to 5 of the record.
  static constexpr std::array<int, 6> kBoxes = {1013, 1017, 1014, 1015, 1016, 1012};

  zj_roughin();
  // The options dialog of c:uru.
  static void show_options();
  void OnOK() override;  // "Save"

  std::array<bool, 6> ticked{};
  std::string offset;

  // The options of a record: fields 0 to 5 ticked when they read as 1, field 6 as a whole number.
  void load(const std::string& record);
  // The seven values as whole numbers in field order; empty when the offset is not a whole number.
  std::string record() const;

 private:
  void exclusive(std::size_t field);
};
