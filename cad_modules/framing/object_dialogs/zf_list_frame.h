// The wall panel dialog ("Layout Options"): the trace, code and load records of the first picked
// wall panel in the drawing's units, boxes pink-red where other picked panels differ. "Change"
// writes what the designer changed into each confirmed panel's own records, field by field, and
// collects the panels whose noggin heights became "Auto" for one noggin update afterwards. Its
// menu and buttons run the panel commands on the pick, offering to save pending edits first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zf_object_dialog.h"

class zf_list_frame : public zf_object_dialog {
 public:
  static constexpr int kResource = 133, kMenuResource = 220;
  // Boxes and lists.
  static constexpr int kSystem = 1050, kWind = 1051, kLabel = 1013, kWallNumber = 1012, kDraftingWidth = 1003,
                       kActualWidth = 1004, kStartHeight = 1005, kFinishHeight = 1006, kRakingAngle = 1011,
                       kActualSpacing = 1021, kNominalSpacing = 1022, kSnow = 1032, kFloorType = 1052,
                       kSpacingKind = 1053, kNoggins = 1031, kVerticalLoad = 1054, kUsage = 1055, kLocation = 1057,
                       kPanelLength = 1007, kMaximumLength = 1008, kFloorLevel = 1009, kTrussSpan = 1017,
                       kJoistSpan = 1029, kWallMass = 1010, kRedLine = 1038;
  // Labels, buttons, tabs.
  static constexpr int kLoadStatus = 1048, kWindLabel = 1059, kSnowLabel = 1047, kWallMassLabel = 1066,
                       kTrussSpanLabel = 1044, kJoistSpanLabel = 1072, kIgnoreNoggins = 1001, kCalculate = 1014,
                       kReverse = 1015, kUpdateAll = 1016, kCodeFrame = 1018, kTabs = 1040;
  // Menu commands.
  static constexpr int kShowRedline = 32782, kMenuCodeFrame = 32783, kLabelPanels = 32784, kReverseFrame = 32785,
                       kStudArray = 32786, kSpecialNoggin = 32787, kIntegrityCheck = 32788, kLockJob = 32790,
                       kViewLoads = 32808, kLockStuds = 32813;
  static constexpr double kKpaToPsf = 20.8854, kFeetPerMetre = 3.28084;

  zf_list_frame();
  // Redraws, runs the dialog on the pick and then what the designer chose: the amendment after
  // "Change", and the command that ended the dialog.
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  // The 25 texts of the boxes and lists.
  std::string system, wind, label, wall_number, drafting_width, actual_width, start_height, finish_height, raking_angle,
      actual_spacing, nominal_spacing, snow, floor_type, spacing_kind, noggins, vertical_load, usage, location,
      panel_length, maximum_length, floor_level, truss_span, joist_span, wall_mass, red_line;
  std::string load_status;
  std::string stud_lock = "0";
  bool noggins_ignored() const { return noggins_ignored_; }

  // The stud spacing kinds as stored in load field 7 and as shown.
  static std::string spacing_kind_name(const std::string& code);
  static std::string spacing_kind_code(const std::string& name);
  // The first line "<keyword> a b c ..." of a wall system file: its entries up to the first one
  // shorter than two characters.
  static std::vector<std::string> read_available(const std::string& system, const std::string& keyword);

  // Menu commands that keep the dialog open.
  void toggle_stud_lock();
  void view_loads();
  // Marks and counts the redlined panels and red line entities; the count is reported at the
  // command line, the line ended when asked.
  static int show_redline(bool end_line = true);

 private:
  void read_first_panel();
  void flag_differing_panels();
  void enable_load_boxes();
  void values_to_display_units();
  void show_load_status();
  void set_wind_label();
  void set_unit_labels();
  void add_tooltips();
  void show_stud_lock();
  void add_menu();
  void wire_editing();

  void fill_list(int id);
  void on_spacing_edit(int edited, int other);
  void on_height_edit(int edited);
  void calculate_cladding_load();
  void toggle_noggin_ignore();
  void set_noggins_auto();

  // A command that ends the dialog: the save question first, then the command after the dialog.

  // The values the designer changed, as they go into the records (millimetres, kPa, m/s).
  struct amendment;
  bool read_amendment(amendment& a) const;
  bool amend_panel(const sds_name ent, const amendment& a, sds_name& noggin_set);

  std::string first_trace_, first_code_, first_load_;
  bool noggins_ignored_ = false;
  int written_ = 0;
};
