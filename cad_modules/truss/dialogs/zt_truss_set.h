// The job truss settings dialog of c:tset: the truss system, spacings, pitch, wind class, roof and
// snow load, overhang method, construction, hip type and the verandah settings of the job. Save
// writes the TRUSS_SET and VERANDAH_SET records onto the job record and into the registry; the
// "More Options" menu reaches the loading, batten, label, cutting list, sheet and colour settings,
// and takes a system's defaults from its data file or makes the settings that file's defaults.
// Stored and computed values show red, typed ones blue.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "truss/settings/truss_settings.h"

class zt_truss_set : public module_dialog {
 public:
  static constexpr int kSystem = 1109, kTrussSpacing = 1031, kTrussFlag = 1044, kFirstTrunc = 1004,
                       kFirstTruncFlag = 1050, kTruncSpacing = 1006, kTruncFlag = 1048, kRoofPitch = 1007,
                       kRoofPitchCalc = 1022, kFirstJack = 1010, kNextJack = 1011, kJackSpacing = 1002,
                       kJackFlag = 1049, kEaveSearch = 1020, kWind = 1125, kWindLabel = 1132, kRoofLoad = 1127,
                       kSnow = 1035, kSnowLabel = 1133, kMinEave = 1003, kOffset = 1005, kOffsetCalc = 1023,
                       kRoofRl = 1019, kOverhang = 1112, kConstruction = 1113, kHipType = 1114, kVerandahType = 1110,
                       kVerandahTypeLabel = 1116, kVerandahPitch = 1008, kVerandahPitchLabel = 1117,
                       kVerandahPitchCalc = 1040, kVerandahMethod = 1111, kVerandahMethodLabel = 1122,
                       kVerandahSpacing = 1043, kVerandahSpacingLabel = 1123, kDualPitch = 1045, kMultiplePitch = 1047,
                       kShowLess = 1059, kMore = 1032, kGroup = 1134;
  // Menu 154, "More Options".
  static constexpr int kLayoutColour = 32774, kLabelPrefix = 32775, kCuttingList = 32779, kTrussLoadings = 32776,
                       kSheetOptions = 32808, kBattenSettings = 32777, kRestoreDefault = 298, kMakeDefault = 296,
                       kExit = 32778;

  zt_truss_set();

  // c:tset: the job's records looked up, then the dialog over the host's window.
  // The settings form; true when the user saved. run_tset_command is c:tset, which Cancel fails.
  static bool run_tset();
  static void run_tset_command();

  bool OnInitDialog() override;
  void DoDataExchange(bool save) override;
  void OnOK() override;

  // The records from the bound texts (what Save writes); false when a pitch is not above 1 degree.
  std::string built_truss_record();
  std::string built_verandah_record();
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }
  bool long_form() const { return long_form_; }

  zelttruss::truss_settings settings;
  int loadings_confirmed = 1;

  // The bound texts, as shown.
  std::string system, truss_spacing, first_trunc, trunc_spacing, roof_pitch, first_jack, next_jack, jack_spacing,
      eave_search, wind, roof_load, snow, min_eave, truss_offset, roof_rl, overhang, construction, hip_type,
      verandah_type, verandah_pitch, verandah_method, verandah_spacing;
  bool dual_pitch = false, multiple_pitch = false;
  std::string flags[4];  // the spacing flag characters, "0" or "1"

 private:
  void build();
  void show_controls(int mode);
  void show_flag_captions();
  void label_captions();
  void set_form(bool long_form);
  void red(std::initializer_list<int> ids);
  void blue(int id);
  void all_red(bool with_snow);
  void on_truss_spacing();
  void on_first_jack();
  void toggle_flag(int flag, int button, int edit);
  void fill_list(int id);
  void choose(int id);
  void on_menu(int command);
  void save_job_settings();
  void make_system_default();
  bool values_read() const;
  std::string distance_text(const std::string& millimetres) const;
  std::string millimetres(const std::string& shown, const std::string& stored) const;

  std::map<int, CReadOnlyEdit> looks_;
  gui::TControl* menu_ = nullptr;
  bool long_form_ = false;
  double unit_factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};

// What the settings dialog reaches of other commands: each runs the command's work when it is
// built and says so when it is not.
namespace zelttruss {
void run_layout_colour();
void run_update_parts();
void run_restore();
void run_load_settings();
void run_batten_settings();
void run_sheet_settings();
void run_prefix_labels();
// The rise and run calculator (zt_calculators): the pitch text it is given, as the designer leaves
// it.
std::string run_rise_run(const std::string& pitch);
// The truss offset calculator (zt_calculators): the offset in millimetres, or "xxx" when it is
// cancelled.
std::string run_offset_calculator(const std::string& pitch, const std::string& toe_height);
}  // namespace zelttruss
