// "Erase By Layer" (c:se, c:ea): the layers of the selected entities, all selected at first, and
// four check boxes that act as one choice of what to erase from; the choice is stored at once
// ("layer Method").
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"

class zu_elayer : public zf_dialog {
 public:
  static constexpr int kResource = 146;
  static constexpr int kSelection = 1025, kLayers = 1026, kVisible = 1027, kWholeDrawing = 1028, kEverything = 1029;

  // The method words of the four boxes, in the order the erasures run.
  static constexpr const char* kVisibleWord = "Visible";
  static constexpr const char* kSelectionWord = "Select";
  static constexpr const char* kWholeDrawingWord = "All";
  static constexpr const char* kEverythingWord = "Entire";

  explicit zu_elayer(std::vector<std::string> layers = {});
  bool OnInitDialog() override;
  void OnOK() override;

  std::vector<std::string> layers;  // without repeats, letter case ignored
  std::vector<std::string> chosen;  // the layers selected in the list after "Erase"
  bool selection = false, visible = false, whole_drawing = false, everything = false;

 private:
  void tick(int id);
};
