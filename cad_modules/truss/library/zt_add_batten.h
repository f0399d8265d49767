// The roof batten library editor of c:trussaddbatten: the "AVAILABLE_BATTEN" records of a system
// data file's "[BATTEN LIBRARY]", with their section values and the fasteners allowed at a
// crossing of a batten over a truss. The section values are one grouped field: shape, width,
// height, distance to the centroid, thickness, then the yield stress, Ixx and area the roof batten
// check designs on (those three given together or not at all). A record is named by its batten name (exactly); the
// record ends with "ENDB", and one without is an older form of which only the name, part number and first fastener are
// shown.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_add_batten : public module_dialog {
 public:
  static constexpr int kName = 1000, kPartNumber = 1001, kMinimum = 1002, kMaximum = 1003, kShape = 1004, kWidth = 1005,
                       kHeight = 1006, kCentroid = 1007, kThickness = 1008, kTopWidth = 1009, kSpare = 1010,
                       kBattens = 1011, kAllowed = 1012, kUp = 1013, kDown = 1014, kAddFastener = 1015, kDelete = 1016,
                       kYieldStress = 1017, kIxx = 1018, kArea = 1019;
  static constexpr int kAdd = kOk;
  static constexpr int kWritable = 5100, kIncomplete = -5002;

  zt_add_batten();
  static void run();  // c:trussaddbatten

  bool OnInitDialog() override;
  void OnOK() override { on_add(); }

  void list_records();
  void find_record();
  void show_record();
  void fill_fastener_list();
  // "<data ID>  <fastener name>" from the fastener records of the file.
  std::string describe_fastener(const std::string& id) const;
  std::string compose_record() const;
  int validate();

  void on_add();
  void on_delete();
  void on_pick();
  void on_add_fastener();
  void on_remove_fastener();
  void on_move(int step);

  std::string system, current, name, part_number, minimum, maximum, shape, width, height, centroid, thickness,
      yield_stress, ixx, area, top_width, spare;
  std::vector<std::string> fastener_records, fastener_names;

 private:
  bool is_edited(const std::string& line) const;
  std::vector<std::string> allowed() const;
};
