// The frame materials dialog ("Detailing Options"): the first picked wall panel's system, detailing
// lengths, service holes, building options and the materials of its member kinds, with the
// choices of its system file. "Change" writes what the designer changed into each confirmed
// panel's own records; its menu and buttons are the wall panel dialog's panel tools.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "zf_object_dialog.h"

class zf_list_frame1 : public zf_object_dialog {
 public:
  static constexpr int kResource = 331;
  static constexpr int kSystem = 1050, kPlasterIncrease = 1000, kTrussTolerance = 1012, kJoistTolerance = 1006,
                       kRestraint = 1007, kServiceHoles = 1031, kOptions = 1033, kHeadType = 1067, kAmended = 1044,
                       kLoadStatus = 1048, kTabs = 1040, kCodeFrame = 1018, kUpdateAll = 1016, kReverse = 1015;
  static constexpr int kLockStuds = 32813;

  zf_list_frame1();
  // Redraws, then runs the dialog on the pick (the wall panel dialog's tab opens it this way).
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  std::string system, plaster_increase, truss_tolerance, joist_tolerance, restraint, service_holes;
  // Material fields 0 to 12 (12 is the head type).
  std::array<std::string, 13> materials;
  std::string stud_lock = "0";

  // The names a material list offers: "Auto", then field 7 (from the keyword) of each MATERIAL
  // line holding the keyword after its start, each name once.
  static std::vector<std::string> material_names(const std::vector<std::string>& lines, const std::string& keyword);

 private:
  void load_system_lines();
  void fill_options();
  void fill_list(int id);
  void copy_down(int id);
  bool option_changed(int item) const;

  std::vector<std::string> lines_;
  std::string first_trace_, first_code_, first_load_, first_materials_;
  std::vector<bool> opening_ticks_;
};
