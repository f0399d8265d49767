// The material definitions editor of c:trussaddmaterial: the "MATERIAL_" lines of the newer
// formats (field 16 "2006" or "2007") of the current system's data file, one member section with
// an optional second member that boxes it. "Update" writes the shown material back over every
// line of its line ID, through a temporary file; "Properties" shows the section calculator's
// properties of the line as last written. Materials are neither added nor deleted here.
//
// The line: 0 "MATERIAL_<line ID>", 1 height, 2 name, 3 CNC code, 4 shape, 5 drafting colour, 6
// weight, 7 maximum length, 8 to 12 the second member's name, CNC code, shape, weight and maximum
// length ("None", "None", "XX", 0, 0 without one), 13 the section "height width lip radius
// thickness yield tensile", 14 "11111" with a second member else "00000", 15 "X", 16 the year.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zt_add_properties : public module_dialog {
 public:
  static constexpr int kName = 1000, kShape = 1002, kWeight = 1003, kTensile = 1007, kHeight = 1006, kWidth = 1009,
                       kMaxLength = 1010, kLips = 1012, kRadius = 1013, kThickness = 1014, kCncCode = 1015,
                       kColour = 1016, kYield = 1017, kName2 = 1018, kShape2 = 1020, kWeight2 = 1021,
                       kMaxLength2 = 1022, kLineId = 1024, kCncCode2 = 1025, kColourButton = 1033, kProperties = 1034,
                       kDoubleMember = 1035, kList = 1076, kGroup = 1100;
  static constexpr int kUpdate = kOk;  // the default button; it does not close the dialog

  zt_add_properties();
  static void run();  // c:trussaddmaterial

  bool OnInitDialog() override;
  void OnOK() override { on_update(); }

  void read_materials();
  void show_line();
  // The line from the fields; false (nothing composed) when a section number or the colour does
  // not read as a number.
  bool compose_line();
  void show_second_member_empty();
  void enable_second_member();
  void disable_second_member();

  void on_update();
  void on_properties();
  void on_double_member();
  void on_choose_colour();
  void on_select_material();

  const CReadOnlyEdit& look(int id) const { return looks_.at(id); }

  std::string system, current;
  std::vector<std::string> material_lines, line_keys;
  std::string line_id, name, cnc_code, shape, colour, weight, max_length;
  std::string name2, cnc_code2, shape2, weight2, max_length2;
  std::string height, width, lips, radius, thickness, yield, tensile;
  bool double_member = false;

 private:
  std::map<int, CReadOnlyEdit> looks_;
};

// The section calculator's properties of a shape and its section dimensions text (empty for a
// shape it does not know).
std::string section_properties_of(const std::string& shape, const std::string& dimensions);
