// The bracing calculation of the current view (c:pcw) and its dialog "Wind Bracing
// Calculations": the wind forces in X and Y and the earthquake force against the racking
// resistance of the braces and the chosen wall linings (sheathing, plasterboard, external
// cladding), with the choices stored per view and the outputs started from it.
//
// Forces are worked out in kN and shown in kN, or in kip (f = 0.224809 kip per kN) when the
// drawing is not decimal; areas in square metres or square feet.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"
#include "host/sds.h"

class zf_brace_area;

class zf_brace_calc : public zf_dialog {
 public:
  static constexpr int kSaveInsert = 1, kClose = 2, kInsertBrace = 1031, kFacts = 1033, kValues = 1034, kOptions = 1035,
                       kTabs = 1040, kGroup = 1046, kCladding = 1050, kForceUnits = 1084;
  static constexpr double kKipPerKn = 0.224809, kSquareFeetPerSquareMetre = 10.7639;
  static constexpr const char* kBuiltInOptions = "00001101 None EOL";
  static constexpr int kResistanceEntries = 30;

  zf_brace_calc();
  ~zf_brace_calc() override;

  static void run_pcw();  // c:pcw
  // The command: areas and forces, the sets, the dialog. True when the dialog was shown.
  static bool calculate();
  // Says on the command line where the bracing last computed falls short and fails the command.
  // Says every shortfall and refused brace; whether there was any.
  bool report_shortfall() const;

  // ---- wind (kN; the class text in m/s or a class name)
  // The net pressure factor of the elevation facing the wind, by the building's depth along the
  // wind over its breadth across it: 0.8 (0.7 + |Cpe|), the windward wall's 0.7 and the leeward
  // wall's suction, 0.5 up to d/b 1, 0.3 at 2 and 0.2 from 4, straight between.
  static double pressure_factor(double depth_over_breadth);
  // a for the wind in Y (on the walls running in X), b for the wind in X. The plan's extents
  // along X and Y give d/b; without them (0) the elevation areas stand in for them.
  static void wind_pressure_factors(double wall_x, double wall_y, double roof_x, double roof_y, double& a, double& b,
                                    double plan_x = 0, double plan_y = 0);
  static void wind_forces(const std::string& wind_class, double wall_x, double wall_y, double roof_x, double roof_y,
                          const std::string& design_code, double& force_x, double& force_y, double plan_x = 0,
                          double plan_y = 0);

  // ---- resistance of the view (entries of the 30-entry table, kN times f)
  void read_brace_library();
  void find_board_records(std::string& sheath, std::string& plaster, std::string& cladding) const;
  void compute_resistance();
  // The lining's value per metre for the panel code's lining letter over the wall height: k, N/m
  // (0 for a letter the record has no column for). first is the record's column of "C".
  static double lining_strength(const std::string& record, int first, double reference_height, const std::string& code,
                                double h);
  // The lining contributions of one wall to the table.
  void sheath_resistance(const std::string& code, const std::string& board, double h, double nx, double ny);
  void plasterboard_resistance(const std::string& code, const std::string& board, double h, double nx, double ny);
  void cladding_resistance(const std::string& code, const std::string& cladding, double h, double nx, double ny);

  // ---- the dialog's figures
  void compute_values();
  std::string compose_options() const;
  // Checking option n unchecks these.
  static std::vector<int> options_unchecked_by(int n);

  // ---- state (copied in by the command before the dialog opens)
  std::vector<std::string> brace_library;
  sds_point view_lower_left = {0, 0, 0}, view_upper_right = {0, 0, 0};
  int units_mode = 2, units_precision = 4;
  bool options_seen = false;
  std::vector<double> resistance = std::vector<double>(kResistanceEntries, 0.0);
  sds_name wall_set = {0, 0}, brace_set = {0, 0}, opening_set = {0, 0};
  std::string wind_class;        // as read from the walls: m/s or a class name
  std::string wind_class_shown;  // in mph for a drawing that is not decimal
  std::string view_name, system_name, options_record, design_code, earthquake_record, build_settings;
  std::string density_record;
  double wall_area_x = 0, wall_area_y = 0, roof_area_x = 0, roof_area_y = 0;
  double plan_length_x = 0, plan_length_y = 0;  // the walls' extents in plan, mm
  double unit_factor = 1, force_factor = 1, density_x = 0, density_y = 0;
  std::string cladding_name = "None";
  std::array<bool, 11> options{};
  std::array<std::string, 16> values;  // Values rows as shown
  bool lists_red = false;
  bool saved = false;                       // Save/Insert ran
  std::vector<std::string> refused_braces;  // the braces the racking refused, as it named them

  bool OnInitDialog() override;
  // Save/Insert is the dialog's OK button.
  void OnOK() override {
    UpdateData(true);
    on_save_insert();
  }

 private:
  void declare_controls();
  void read_options_record();
  void run_density_check();
  void fill_options_list();
  void fill_facts_list();
  void fill_values_list();
  void show_values_list();
  void set_list_colours();
  void brace_resistance(const sds_point c[4], double& bx, double& by, std::vector<std::string>& counted);
  void opening_extent(const sds_point c[4], double h, double& ox, double& oy);
  void member_extent(const sds_name ent, double& dx, double& dy) const;
  void on_tab_changed();
  void on_cladding_dropdown();
  void on_cladding_changed();
  void on_option_changed(int item);
  void on_save_insert();
  void on_insert_brace();
  std::string force_unit() const { return units_mode == 2 ? "kN" : "kip"; }
  int list_width_ = 0;
};
