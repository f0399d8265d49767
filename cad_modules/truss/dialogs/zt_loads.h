// The loading settings of c:tlset, c:wlset and c:flset: the design code, roof, ceiling and service
// loads, bottom chord restraints, deflection limit and factors of one roof load, shown in kPa (psf
// in a drawing that is not decimal). Save writes the record under the roof load shown; the factory
// defaults come from the system data file's AVAILABLE_LOAD lines.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zt_loads : public module_dialog {
 public:
  static constexpr int kGroup = 1134, kDesignCode = 1109, kRoofLoad = 1125, kRestraints = 1043, kDeflection = 1054,
                       kSlenderness = 1058, kRoofLive = 1045, kCeilingLive = 1046, kRoofDead = 1047,
                       kCeilingDead = 1052, kServices = 1093, kRoofDeadCalc = 1034, kCeilingDeadCalc = 1033,
                       kSuspended = 1036, kShuttered = 1035, kAmplification = 1063, kAcceleration = 1062, kSave = 4,
                       kDefaults = 5, kMore = 6;
  static constexpr int kUnitLabels[5] = {1116, 1117, 1122, 1124, 1123};

  zt_loads();
  // c:tlset, c:wlset, c:flset: the loads of the job's roof load.
  static void run_load_settings();

  bool OnInitDialog() override;
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }
  // The record of the shown values (what Save writes).
  std::string built_record();

  std::string record, source, system;
  std::string design_code, roof_load, restraints, deflection, slenderness, roof_live, ceiling_live, roof_dead,
      ceiling_dead, services, acceleration, amplification;
  bool suspended = false, shuttered = false;

 private:
  void show_record();
  void stored_look();
  void take_default(bool caption);
  void dead_load(int field);
  void check_restraints();
  void save();
  std::string load_text(const std::string& kpa) const;
  std::string kpa_of(const std::string& shown, const std::string& stored) const;
  std::string length_text(const std::string& mm) const;
  bool values_are_numbers() const;
  std::string mm_of(const std::string& shown, const std::string& stored) const;

  std::map<int, CReadOnlyEdit> looks_;
  double unit_factor_ = 1, load_factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};
