// c:tli on a plan: the design data of one plan truss (a LINE carrying the truss applications) in
// dialog 134, amended on "Change" on that truss and, after a confirmation for each, on the other
// trusses picked with it. Lengths are kept in millimetres and shown in the drawing's units; loads
// are kept in m/s and kPa and shown in mph and psf in a drawing of other than decimal units.
//
// Each amended value is compared with the shown truss's stored text, and written to every taken
// truss when it differs: the pitch as each truss's own pitch scaled so that the ratio of its
// tangent to the shown truss's stays, a new level on a saddle shifted by the difference, a height
// only on truncated and parallel types, the material only on jack, hip and verandah types.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "host/sds.h"

struct truss_entity {
  sds_name name = {0, 0};
};

class zt_truss_list : public module_dialog {
 public:
  static constexpr int kSystem = 1109, kType = 1125, kMark = 1005, kRoofLoad = 1110, kRoofPitch = 1019,
                       kPitchCalc = 1036, kWind = 1127, kWindLabel = 1116, kOriginalSpan = 1020, kSnow = 1027,
                       kSnowLabel = 1117, kReducedSpan = 1025, kSpacing = 1030, kLeftEave = 1021, kRightEave = 1026,
                       kLeftCut = 1022, kRightCut = 1028, kCeiling = 1049, kLevel = 1029, kToe = 1023, kToeCalc = 1034,
                       kToeDefault = 1035, kHeight = 1024, kHeightCalc = 1033, kLeftEaveTruss = 1031,
                       kRightEaveTruss = 1032, kLeftEaveTrussEdit = 1038, kRightEaveTrussEdit = 1037, kMaterial = 1111;

  zt_truss_list();
  // The plan branch of c:tli: the picked trusses (a 3D face stands for its plan line), the dialog,
  // the height picks with the dialog shown again, the confirmations and the amend.
  static void run_tli();

  bool OnInitDialog() override;
  void OnOK() override;  // "Change"
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  // The trusses to amend, the shown one first.
  std::vector<truss_entity> trusses;
  bool values_read() const;
  std::string system, type, mark, roof_load, wind, snow, roof_pitch, original_span, reduced_span, left_eave, right_eave,
      left_cut, right_cut, spacing, ceiling = "0", level, toe, height, left_eave_truss, right_eave_truss, material;
  // Set on a dialog shown again after a height pick: its height as handed in, Change enabled.
  bool reopened = false;

  // The material name of the Material text: field 0 after "MATERIAL_" of the offered line whose
  // entry it is, else the text itself.
  std::string material_name() const;
  // The height at a run x (mm) picked along the roof: toe - t / cos p + x tan p, less the saddle
  // and girder allowances of the system's layout line for such types.
  double height_at(double x) const;
  // Asks for each truss but the only one whether to amend it; the taken ones replace the list.
  void confirm_trusses();
  // Writes the changed values to each truss of the list.
  void amend();

 private:
  enum class next_step { none, change, pick_height };
  void load_truss();
  void load_eave(const sds_point at, std::string& length, std::string& drop_off);
  void fill_systems();
  void fill_types();
  void fill_from_system(int id, const char* key);
  void fill_materials();
  void edited(int id);
  void pick_height();
  std::string to_mm(const std::string& shown, int decimals) const;
  std::string shown_length(const std::string& mm, int decimals) const;
  std::string loads_text() const;
  std::string type_code(const std::string& stored_code) const;
  void amend_one(const sds_name truss, const std::map<std::string, std::string>& ref, const std::string& material_name,
                 const std::string& new_loads, const std::string& new_code);
  void set_drop_off(const sds_name truss, const sds_point at, const std::string& drop_off) const;
  void new_eave_line(const sds_name truss, const sds_point at, const sds_point other, const std::string& length) const;

  std::map<int, CReadOnlyEdit> looks_;
  std::string loaded_type_, loaded_left_eave_, loaded_right_eave_, loaded_left_truss_, loaded_right_truss_;
  std::vector<std::string> material_lines_;
  double unit_factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  next_step next_ = next_step::none;
};
