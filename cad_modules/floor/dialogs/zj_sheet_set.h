// "Floor Sheet Options" (dialog 132, c:fjset): the current floor sheet and edge former chosen from
// the FSHEET and EDGE records of a floor system, shown in the drawing's units and stored on the
// drawing and in the registry on Save. The edge former is chosen only for a formwork deck (sheet
// kind "2"); the picture shows the sheet kind.
#pragma once

#include <array>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "floor/library/sheet_records.h"

class zj_sheet_set : public module_dialog {
 public:
  static constexpr int kResource = 132;
  static constexpr int kSystem = 1045, kSheetType = 1043, kSize = 1001, kColour = 1002, kColourButton = 1006,
                       kEdgeFormer = 1044, kEdgeHeight = 1003, kMaxLength = 1010, kIncrease = 1012, kLapping = 1011,
                       kPicture = 1026;
  // The four edge boxes with the EDGE field each shows: maximum length, lapping, height, increase.
  static constexpr std::array<int, 4> kEdgeBoxes = {kMaxLength, kLapping, kEdgeHeight, kIncrease};

  zj_sheet_set();
  static void run_fjset();  // c:fjset
  bool OnInitDialog() override;
  void OnOK() override;  // "Save"

  std::string sheet_record, edge_record, system;
  std::string sheet_name, size, colour, edge_name;
  std::array<std::string, 4> edge_lengths;  // in the order of kEdgeBoxes
  int picture = 226;
  CReadOnlyEdit size_box;
  std::array<CReadOnlyEdit, 4> edge_boxes;

  // The record Save stores for the edge former: the name, field 2 of the current edge record and
  // its four lengths in whole millimetres.
  std::string saved_edge_record() const;

 private:
  void show_sheet();
  void show_edge();
  void enable_edge_controls();
  void load_lists();
  void find_records();
  std::string shown_length(const std::string& record, int field) const;
  sheet_lists lists_;
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};
