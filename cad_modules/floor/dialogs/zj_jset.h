// The floor settings form (c:jset, dialog 129): the drawing's floor settings shown in the
// drawing's units, the members offered for each kind from the floor system's file, the system's
// defaults, a floor datum taken from a member ("G"), dead and ceiling loads taken from the tools
// module's load calculator ("C"), the layout picture following the choices, and the "More" menu
// of further options. "Save" stores the record on the drawing and in the registry.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "floor/dialogs/floor_pictures.h"
#include "floor/library/floor_settings.h"

// The values the form shows: names as texts, lengths and loads in the drawing's units.
struct jset_values {
  std::string design_code, system, end_bearer, side_bearer, internal_bearer, joist;
  std::string joist_spacing, bearer_spacing, datum, point_load, dead_load, live_load, ceiling_load, snow_load;
  int end_bearers = 1, internal_bearers = 1;
  bool inline_end = true, inline_internal = false, double_internal = true;
  // The record values shown: a length or load whose text is left as shown keeps its record
  // value, which a coarse unit precision or a unit conversion would otherwise round away.
  floor_settings_values origin;
};
// The record's values as shown, and back in record units (lengths whole millimetres, loads with
// three decimals).
jset_values shown_values(const floor_settings_values& values, const std::string& design_code);
floor_settings_values record_values(const jset_values& shown);

class zj_jset : public module_dialog {
 public:
  static constexpr int kResource = 129;
  static constexpr int kDesignCode = 1000, kSystem = 1001, kEndBearer = 1002, kSideBearer = 1003,
                       kInternalBearer = 1004, kJoist = 1005, kJoistSpacing = 1006, kBearerSpacing = 1007,
                       kDatum = 1008, kPickDatum = 1009, kPointLoad = 1010, kDeadLoad = 1011, kDeadCalc = 1012,
                       kLiveLoad = 1013, kCeilingLoad = 1014, kCeilingCalc = 1015, kSnowLoad = 1016, kInlineEnd = 1017,
                       kInlineInternal = 1018, kDoubleInternal = 1019, kPicture = 1020, kGroup = 1021, kDefaults = 1030,
                       kMore = 1031;
  // The "More" menu's items.
  static constexpr int kLabelOptions = 32772, kLayoutColours = 32773, kBracketOptions = 228, kSaveAsDefault = 32774,
                       kSaveModel = 32775, kRestoreModel = 32776, kDeleteModel = 32777, kCuttingList = 32778;

  zj_jset(jset_values values, settings_source source);
  // The form, until it is saved or cancelled ("G" closes it for a member's level and opens it
  // again); true when it was saved. The setup of other commands opens it so.
  static bool show_floor_settings();
  // The handler of c:jset: the form, and the command fails when it is cancelled.
  static void run_jset();

  bool OnInitDialog() override;
  void OnOK() override;  // "Save"
  // Why a typed length or load cannot be kept ("\"Dead Load (kpa)\" is not a number"), or empty.
  std::string typed_refusal() const;

  // "NONE" and the members of the system's file allowed for the usage letter, sorted.
  std::vector<std::string> fill_member_list(char usage) const;
  // The picture of the choices with the kind highlighted; a configuration without one keeps it.
  void show_layout_picture(framing_kind highlight);

  jset_values values;
  settings_source source;
  int picture = 501;
  bool pick_datum = false;  // closed by "G": the datum is picked and the form opens again
  std::map<int, CReadOnlyEdit> coloured;

 private:
  void declare_menu();
  void refresh_enable_states();
  void choose_member(int id);
  void choose_system();
  void load_defaults();
  void transfer_calculated_load(std::string& load, int id);
  void restore_model();
  void delete_model();
  void set_group_caption(const std::string& caption);
  std::map<int, std::string> last_shown_;
  bool shown_once_ = false;
};
