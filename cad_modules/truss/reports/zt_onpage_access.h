// c:toa: the "Truss Accessories" table of a roof layout drawn onto the plan (rafters, ties,
// trimmers, packers, valley supports, bracing, pitching plates, battens, brackets and fasteners
// with their quantities), counted from the plan lines and the accessory records of the system's
// data file. The same collection, without drawing, serves the layout report. The class is also
// the dialog "Accessories Report Options" (188), whose choices are kept as one "1"/"0" character
// per option in the registry value "zt_aoptions".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_onpage_access : public module_dialog {
 public:
  static constexpr int kOptions = 33;
  static constexpr int kSelectAll = 1033, kDeselectAll = 1059, kDefault = 1032;
  // The check box of each option position (0 where the position has none).
  static const std::array<int, kOptions> kOptionBoxes;
  // The truss types the rules classify by and count the connections of (upper-case type codes).
  static const std::vector<std::string> kClassifyingTypes, kCountingTypes;

  zt_onpage_access();
  static void run_toa();
  void run();
  int collect_for_layout(std::vector<std::string>& rows_out, std::vector<std::string>& parts_out,
                         std::vector<std::string>& fasteners_out);
  void release();
  int options_dialog();
  void read_options();
  // The dialog for the caller's option text; the caller reads the registry again afterwards.
  static int show_options(const std::string& system, const std::string& options);

  // The collection.
  void add_row(const std::string& record, double quantity);
  void add_part(const std::string& name, double quantity);
  void add_fastener(const std::string& name, double quantity);
  // After the selection: the options, the job and its system lines, the marker selections, the roof
  // measures and the rules.
  void gather();
  void collect();
  void expand_into_rows();
  // The roof battens' allowance for the batten spacing, less where trusses stand close.
  static double batten_factor(double batten_spacing, double truss_spacing);
  int select_trusses();
  bool option(int position) const;

  // The records of the system lines.
  std::string plate_record(const char* kind) const;  // "PLATE" or "CTIES"
  std::string accessory_record(const std::string& kind) const;
  std::string library_record(const char* section, const std::string& name) const;
  std::string library_part_number(const std::string& name) const;
  std::string batten_setting(const std::string& key) const;

  // The dialog.
  bool OnInitDialog() override;
  void OnOK() override;
  void set_flags(const std::string& options);

  double factor = 1;
  int lunits = 2, luprec = 4;
  double roof_area = 0, ceiling_area = 0, perimeter = 0, mean_span = 0, summed_length = 0, mean_spacing = 0;
  double t = 2.5;
  std::vector<std::string> roof_groups;
  std::string alignment = "L", options, system, job_settings, ceiling_batten;
  std::vector<std::string> part_names, fastener_names, rows;
  std::vector<double> part_quantities, fastener_quantities, row_quantities;
  std::vector<std::string> system_lines, layout_parts, layout_fasteners;
  std::array<bool, kOptions> flags{};

  owned_selection trusses, hips, eaves, jacks, braces, trimmers, packers, supports, valleys, girders, saddles,
      truncated, typed;

 private:
  int pick_location();
  void read_job();
  void classify();
  void take_roof_measures();
  void draw_table();
  void place_text(const sds_point at, const char* justification, const std::string& text);
  // A division by a record's field: false, said on the command line, when the divisor is 0.
  bool divisor(double value, const std::string& record) const;
  std::vector<const std::string*> expansion_lines(const char* section, const std::string& name) const;

  void pitching_plates();
  void jack_rafter_rows(owned_selection& members, const char* description, int gate);
  void jack_rafter_connections();
  void saddle_components();
  void hip_rafter_connections();
  void truss_connections();
  void valley_supports();
  void roof_bracing();
  void trimmers_and_ties();
  void packer_rows();
  void ceiling_battens();
  void roof_battens();

  sds_point base_ = {0, 0, 0};
  sds_name drawn_ = {0, 0};
};
