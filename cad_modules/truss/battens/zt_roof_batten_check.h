// The roof batten check of c:tbe (dialog 236): one line of battens (one to four fixed together)
// running continuously over the trusses, with an optional overhang past the last truss, modelled
// as a continuous beam and solved by the plane-frame solver in six load combinations; the
// deflections against their span ratios and the largest moment against the bending capacity Mb.
// Nothing is written into the drawing or the settings: the results are the two status texts,
// three result fields and a text report the menu prints or exports.
//
// Units: mm, kN on the solver's node lines, N/mm line loads, Nmm, mm^4, mm^2, MPa, m/s, kPa.
// The batten's section values are the grouped field 8 of its "AVAILABLE_BATTEN" record, as the
// batten library editor writes it: shape, height, width of the top, distance to the centroid,
// thickness, yield stress fy, second moment Ixx and area A. The beam is solved with the record's
// Ixx and A; its bending capacities are the section calculator's for the top hat itself (its
// effective section, the crown compressed under a sagging moment and the brims under a hogging
// one), in the loading's design code and at the strengths that code designs the steel with. The
// record gives no brim width: the brims are those that give the top hat (inside radius one
// thickness) the record's area, and its Ixx must then be the record's.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_roof_batten_check : public module_dialog {
 public:
  static constexpr int kRoofLoad = 1001, kSpan = 1002, kSpacing = 1004, kOverhang = 1005, kMidDeflection = 1006,
                       kTipDeflection = 1007, kQuantity = 1008, kDesignCode = 1009, kMaterial = 1010, kSupports = 1011,
                       kMoment = 1012, kChooseBatten = 1033, kTrussSettings = 1034, kLoadingSettings = 1035,
                       kDoCheck = 1036, kStrength = 1092, kService = 1093, kGroup = 1100;
  static constexpr int kPrintReport = 275, kExportTxt = 276;

  zt_roof_batten_check();
  static void run_tbe();  // c:tbe

  bool OnInitDialog() override;
  void take_records();  // the entries the records give

  // The settings records of the job; 0, with the alert, when the record is missing.
  int read_batten_settings();
  int read_loading_settings();
  // The batten's "AVAILABLE_BATTEN" record of the system data file: 5100, or -5002 with the alert.
  int read_batten_record();
  // False, with the alert and the command failed, when the job's system file cannot be used.
  bool system_file_sound();
  std::vector<std::string> list_available_battens() const;

  void on_do_check();
  void on_choose_batten();
  void on_settings(bool truss_settings);
  void on_print_report();
  void on_export_txt();

  void calculate_loads();
  // False, with the alert, when the batten record lacks its values, its section is no top hat the
  // section calculator can check, or its Ixx and area are not those of one top hat.
  bool calculate_section();
  bool calculate_capacities();
  // The capacity of the sense of a moment as the solver signs it (positive hogging).
  double capacity_of(double moment) const { return moment > 0 ? mb_hogging : mb_sagging; }
  void run_combinations();
  // The beam of the current entries with a point load text on the load node and on the tip.
  void build_beam(const std::string& load_node_text, const std::string& tip_text, double line_load,
                  std::vector<std::string>& node_lines, std::vector<std::string>& member_lines) const;
  void solve_batten(std::vector<std::string>& nodes, std::vector<std::string>& members, int combination);
  // The largest moment magnitude (and the shown maximum); the largest sagging and hogging
  // moments of the members are kept in the two below.
  double max_member_moment(const std::vector<std::string>& members);
  static std::string max_node_deflection(const std::vector<std::string>& nodes);
  static std::string larger_magnitude(const std::string& a, const std::string& b);

  // The report: pad_line lays a right text so that it ends at the column.
  static std::string pad_line(const std::string& left, const std::string& right, int column);
  void add_title_section();
  void add_units_section();
  void add_design_data_section();
  void add_summary_section();
  void add_combinations_section();
  void add_nodal_results(const std::vector<std::string>& input, const std::vector<std::string>& results,
                         int combination);
  void add_member_results(const std::vector<std::string>& input, const std::vector<std::string>& results,
                          int combination);

  // Records and entries, every entry a text as its control shows it.
  std::string job_settings, loading_settings, batten_settings, batten_record;
  std::string system, roof_load, design_code, material, span, spacing, overhang = "0", quantity = "1", supports = "3";
  std::string mid_deflection = "0", tip_deflection = "0", moment = "0";
  std::string strength_status = "Strength = Failed", service_status = "Service = Failed";
  std::vector<std::string> report;

  // Derived values of the last check.
  double cpi = 0.2, wind_speed = 0, dead_load = 0, wind_load = 0;
  double fy = 0, ixx = 0, area = 0, fibre = 0, total_ixx = 0, total_area = 0, mass = 0, mb = 0;
  // The design yield stress (fy, or less where the code holds the steel short of ductility), the
  // capacities of the battens together of each sense (mb the lesser) and the largest moments.
  double design_fy = 0, mb_sagging = 0, mb_hogging = 0, max_sagging = 0, max_hogging = 0;
  std::string brim;  // the brim width the record's area gives

 private:
  void set_group_caption();
  void fail_service() { service_status = "Service = Failed"; }
  void fail_strength() { strength_status = "Strength = Failed"; }
  std::string loading_set_name() const;
  static std::string pad_value(double value, int decimals);
};
