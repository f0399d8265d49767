// The fastener library editor of c:trussaddscrew: the "SCREW" records of a system data file's
// "[FASTENER LIBRARY]", named by data ID and fastener name. The file holds millimetres and MPa;
// drawings in other units show and accept inches and ksi.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/read_only_edit.h"
#include "truss/library/id_name_editor.h"

class zt_add_screw : public id_name_editor {
 public:
  static constexpr int kSystem = 1000, kName = 1001, kPartNumber = 1002, kDataId = 1003, kQuantity = 1004,
                       kRounding = 1005, kShank = 1006, kHead = 1007, kType = 1008, kYield = 1009, kYieldLabel = 1010,
                       kList = 1011, kDelete = 1012;
  static constexpr double kKsiPerMpa = 0.1450377;

  zt_add_screw();
  static void run();  // c:trussaddscrew

  void show_record() override;
  void clear_fields() override;
  std::string compose() const override;
  int validate() override;

  std::string part_number, quantity, rounding, shank, head, type, yield;

 protected:
  void read_units() override;
  bool sorted_list() const override { return true; }

 private:
  // A diameter typed in the drawing's units, in millimetres with one decimal; "" when the host
  // cannot read it as a distance.
  std::string diameter_mm(const std::string& typed) const;
  double stress_factor() const { return lunits_ == 2 ? 1.0 : kKsiPerMpa; }
  std::map<int, CReadOnlyEdit> looks_;
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 1;
};
