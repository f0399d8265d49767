// The code frame dialog: the design data of wall frames (system, wind, vertical load, support
// and floor type, model, wall height and level, colour, truss and joist spans, roof pitch, snow
// and cladding masses). It codes picked panels and beams as wall frames, edits the drawing's and
// the user's defaults, and codes the newest traced wall without a dialog.
#pragma once

#include <string>

#include "code_dialog.h"

class zf_code_frame : public code_dialog {
 public:
  static constexpr int kResource = 131;
  static constexpr int kStructuralCode = 1010, kEarthquakeCode = 1012, kEarthquakeButton = 1032, kSystem = 1050,
                       kWind = 1051, kWindLabel = 1053, kWindCalculator = 1013, kVerticalLoad = 1052,
                       kSupportType = 1054, kFloorType = 1055, kModel = 1056, kWallHeight = 1007, kBaseLevel = 1008,
                       kColour = 1009, kColourButton = 1011, kTrussSpan = 1000, kRoofPitch = 1001, kJoistSpan = 1002,
                       kSnow = 1017, kSnowLabel = 1045, kExternalMass = 1018, kExternalMassLabel = 1046,
                       kExternalCalculator = 1015, kInternalMass = 1019, kInternalMassLabel = 1067,
                       kInternalCalculator = 1016, kRunFset = 1014;

  zf_code_frame();

  // Codes the panels and beams of a host selection set.
  static void code_picked(const sds_name selection);
  // Edits the defaults: no selection, and the OK button reads "Save".
  static void edit_defaults();
  // Gives the drawing's newest entity the default records, without a dialog.
  static void code_last_entity();

  void prepare(const sds_name selection, bool defaults);
  bool OnInitDialog() override;
  void OnOK() override;
  // After "Code Frame" or "Save": stores the defaults and codes the selection.
  void apply();
  // True when the system's file lists the wind (else "Sorry...Wind Load Incorrect...").
  bool wind_listed();

  std::string trace, code, load;  // the three records
  std::string system, wind, vertical_load, support_type, floor_type, model, wall_height, base_level, colour, truss_span,
      roof_pitch, joist_span, snow, external_mass, internal_mass, structural_code, earthquake_code;

 private:
  void declare_controls();
  void load_defaults();
  void load_picked();
  void fill_members();
  void show_in_drawing_units();
  void to_metric();
  void set_labels();
  void fill_lists();
  void take_dead_load(int id, std::string& mass);
  void run_fset();
  std::string build_load(const std::string& noggins) const;
  void store_load() const;

  bool defaults_ = false, model_changed_ = false;
  std::string source_label_;
};
