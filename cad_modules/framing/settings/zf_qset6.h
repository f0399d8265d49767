// The settings sheet's ceiling panel and stud array page: "Panel Ceiling", from which the ceiling
// panel command lays out ceiling panels, and "Panel Array", from which the stud array command
// inserts studs. The stud materials come from the wall system of the first page; the models from
// the ceiling system.
#pragma once

#include <string>
#include <vector>

#include "qset_page.h"

class zf_qset6 : public qset_page {
 public:
  enum : int {
    kLayoutColour = 1002,
    kStartingPosition = 1003,
    kStudSpacing = 1004,
    kMaximumLength = 1006,
    kMaximumDepth = 1007,
    kNogginSpacing = 1011,
    kPanelRl = 1012,
    kStudSpace = 1014,
    kSideOffset = 1015,
    kColourLabel = 1044,
    kCeilingSystem = 1050,
    kModel = 1051,
    kCeilingStudType = 1052,
    kLayoutType = 1053,
    kMaterialType = 1054,
    kArrayStudType = 1055,
    kInsertType = 1056,
  };
  static constexpr const char* kPanelCeiling = "Panel Ceiling";
  static constexpr const char* kDefaultCeiling =
      "Generic X 7500 2700 1350 2440 50 C 600 1 1 0 X ? X X X X X X X X X X \"Ceiling Panel\" EOL";
  static constexpr const char* kPanelArray = "Panel Array";
  static constexpr const char* kDefaultArray = "Auto 0 600 \"Single Stud\"  0 0 EOL";

  zf_qset6();
  void load_page() override;
  bool save_page() override;
  // After a system change on page 0: the stud array's material type becomes "Auto", in red,
  // offered from the new system's materials.
  void choose_auto_material();

  // The wall system the page offers its stud materials from: page 0's.
  std::string system_name;
  // "Panel Ceiling"
  std::string ceiling_system, model, maximum_length, maximum_depth, noggin_spacing, panel_rl, layout_colour, stud_space,
      side_offset, ceiling_stud_type, layout_type;
  // "Panel Array"
  std::string material_type, starting_position, stud_spacing, array_stud_type, insert_type;

  // The records the page's values make.
  std::string ceiling_record() const;
  std::string array_record() const;

 protected:
  void build() override;

 private:
  void show_ceiling_record(const std::string& record);
  void show_array_record(const std::string& record);
  void read_system_lists();
  void fill_type_lists();  // the stud, layout and insert types the build settings allow
  void fill_ceiling_lists();
  void enable_insert_fields();
  void choose_colour();
  std::vector<std::string> ceiling_models() const;
  std::string build_settings_;  // the wall system's last BUILD_SETTINGS line
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};
