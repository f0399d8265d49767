// Plain LINE entities coded as members of a truss drawn member by member (dialog "Code Line as a
// Truss Member"): the material and the member location chosen in two trees, the truss's name,
// quantity and spacing in edits. "Code" asks for the lines; each becomes a TRACE of the material's
// depth on its proper side (a bottom chord above its line, a top or horizontal chord or a rail
// below it, a web centred on it) with the records of a member, and the sheet gets a truss label
// block once. The choices are kept as the "line-to-truss" record of the job and the registry:
// "<system>" "<wind>" "<roof>" spacing (3 decimals) name quantity material-index location and
// the three check boxes, each followed by a blank.
//
// The job settings open it through the three entry points: the constructor, run() and the
// destructor.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "common/drawing/owned_selection.h"

class zt_code : public module_dialog {
 public:
  static constexpr int kMaterials = 1118, kLocations = 1119, kSystem = 1000, kWindLoad = 1001, kRoofLoad = 1002,
                       kSpacing = 1003, kName = 1004, kQuantity = 1005, kSupports = 1034, kAutoCorrect = 1035,
                       kAnalysis = 1036, kSettings = 1032;
  static constexpr const char* kBuiltInRecord = "Zeltseries N2 Sheet 1200 N1 1 0 0 0 0 0";
  static constexpr const char* kLocationNames[5] = {"Bottom Chord", "Top Chord", "Horizontal Chord", "Web", "Rail"};

  explicit zt_code(void* parent = nullptr);
  ~zt_code() override = default;
  // Shows a dialog of its own over the host's main window; this object is not otherwise used.
  void run();

  bool OnInitDialog() override;
  void OnOK() override;

  void load_settings();
  void fill_fields();
  void fill_material_lists();
  // The label of a material line: its name, " (", its depth, "h)".
  static std::string material_label(const std::string& line);
  // The chosen material's index (-1 none), the coding record saved with it.
  bool choose_material();
  std::string coding_record_text() const;
  // The label's engineering record (the truss data record).
  std::string engineering_record_text() const;
  // The corners of the member coded on the line from start to end.
  void member_corners(const double* start, const double* end, double (&c)[4][3]) const;

  double text_height = 0;
  std::string settings, coding_record, material_record, engineering_record;
  int material_index = -1, location = -1;
  std::string system, wind_load, roof_load, truss_name;
  std::string spacing_text = "0", quantity_text = "0";
  double truss_spacing = 0;
  int truss_quantity = 0;
  std::vector<std::string> material_lines, material_labels;
  bool add_support_points = false, use_auto_correct = false, use_analysis = false;

 private:
  void fill_trees();
  void show_properties();
  void code_lines();
  void write_label_block(const double* at);
  void make_member(const double* start, const double* end, owned_selection& webs);
  bool read_values();

  CReadOnlyEdit system_edit_, wind_edit_, roof_edit_, spacing_edit_, name_edit_, quantity_edit_;
};
