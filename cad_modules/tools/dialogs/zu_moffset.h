// "Multiple Offset Options" (c:mo's setup): the colour given to the picked entity and, for lines
// two to four, the spacing (in drawing units on the form, whole millimetres in the record) and
// colour. "Save" rebuilds the record "multiple offset" of seven fields and stores it.
#pragma once

#include <array>
#include <string>

#include "common/dialogs/read_only_edit.h"
#include "common/dialogs/zf_dialog.h"

class zu_moffset : public zf_dialog {
 public:
  static constexpr int kResource = 148;
  static constexpr int kPickedColour = 1006, kPickedColourButton = 1020;
  static constexpr int kDistances[3] = {1000, 1001, 1002};
  static constexpr int kColours[3] = {1003, 1004, 1005};
  static constexpr int kColourButtons[3] = {1017, 1018, 1019};

  // factor: drawing units per millimetre; lunits and luprec show the spacings.
  zu_moffset(std::string record, double factor, int lunits, int luprec);
  bool OnInitDialog() override;
  void OnOK() override;

  // The record's seven fields (a missing field is empty).
  static std::array<std::string, 7> fields_of(const std::string& record);

  std::string record;

 private:
  std::array<std::string, 7> fields_;
  double factor_;
  int lunits_, luprec_;
  std::array<CReadOnlyEdit, 3> distance_edits_;
};
