// "Under Floor Settings" (dialog 278, c:uset): the seven dimensions of piers and posts, kept per
// user in the registry value "under_floor" of section "Zeltfloor". The pier and post commands open
// it when their first question is answered with Return. Only numbers are stored, each spacing more
// than 0: the record is read by position, so a wrong entry is named and the form stays open.
#pragma once

#include <array>
#include <string>

#include "common/dialogs/module_dialog.h"

class zj_ufloor : public module_dialog {
 public:
  static constexpr int kResource = 278;
  static constexpr int kFirstField = 1000, kDefaults = 1008, kFrame = 1009;
  static const char* const kLabels[7];

  zj_ufloor();
  static void run_uset();  // c:uset
  void OnOK() override;

  std::array<std::string, 7> fields;

  // The record of the entries joined by single blanks; empty, naming the wrong entry in
  // `refusal`, when one is not a number or a spacing is not more than 0.
  static std::string entries_record(const std::array<std::string, 7>& entries, std::string& refusal);

 private:
  void restore_defaults();
};
