// The batten hold-down design of c:tbh: the net wind uplift at an intermediate and at an end
// batten crossing from the job's loading and batten settings and the largest truss spacing of the
// roof layout, the first allowed fastener and quantity of the batten's record that resists it and
// fits on the truss material, and a titled table drawn where the user picks (its top left corner,
// or with "R" its top right one). Spacings in mm, areas m^2, pressures kPa, forces kN.
//
// Uplift by the design code's family: AS/NZS codes Ui = 0.9 G Ai - (pe + pi) Ai and Ue = 0.9 G Ae
// - (pi + pl) (Ai - Ae / 2), or 0.9 G Ae - (pi + pl) Ae from an end spacing of 1200; BS codes
// Ui = G Ai - 1.4 (pe + pi) Ai and Ue = 0.9 G Ae - 1.5 (pi + pl) (Ai - Ae / 2), or G Ae - 1.4
// (pi + pl) Ae. n fasteners resist the section calculator's design pull-out of the truss chord
// and pull-over of the batten under their heads, the lesser (VdScrewJoint, kN: AS/NZS 4600 phi 0.5,
// 0.85 t2 d fu2 and 1.5 t1 dw fu1, the batten's thin G550 at 0.75 fu; BS 5950 0.65 t2 d fu2 and
// 1.1 t1 dw fu1). The batten settings and the system file are read by the batten check's rules:
// a spacing that is no number, a cut batten record, a damaged file refused, naming it.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"
#include "truss/battens/batten_records.h"

class zt_batten_holddown {
 public:
  static void run_tbh();  // c:tbh
  zt_batten_holddown();
  void run();

  int read_loading_data();  // 1, or 0 with the alert
  int read_system_file();   // 5100, or -5002 with the refusal in `missing`
  int read_batten_data();   // 1, or 0 with the refusal (and the alert when none is set)
  int read_truss_spacing();
  int calculate_uplift();  // 5100, or -5002 with the alert for a design code of no known family
  int read_load_key_record();
  int read_material_record();
  int read_battens_and_screws();
  int design_intermediate_fixing() { return design_fixing(next_batten, next_place, ui, intermediate_fixing, true); }
  int design_end_fixing() { return design_fixing(first_batten, first_place, ue, end_fixing, false); }
  int pick_location();
  void draw_table();

  std::string job_settings, roof_load, loading_settings, batten_settings, load_key, material, next_batten, first_batten,
      next_place, first_place, intermediate_fixing, end_fixing, alignment = "L";
  std::vector<std::string> screws;
  // The top chord the battens are fixed to, its flange width, thickness and tensile strength, and
  // what a step that stops the design without an alert of its own found missing.
  std::string top_chord, missing;
  double flange_width = 0, thickness = 0, yield_stress = 0, tensile_strength = 0;
  // The sections of the next (intermediate crossings) and first (end crossings) battens.
  batten_records::batten_section next_section, first_section;
  double wind_speed = 50, cpe = 0.9, cpi = 0.2, cpl = 0, truss_spacing = 0, si = 1500, se = 0, ui = 0, ue = 0,
         text_height = 0;
  sds_point position = {0, 0, 0};

 private:
  // `place` names the batten's record in a refusal (its file and line).
  int design_fixing(const std::string& batten, const std::string& place, double uplift, std::string& fixing,
                    bool intermediate);
  bool try_screw(const std::string& code, int quantity, double uplift, std::string& fixing, bool intermediate);
  // The design uplift resistance (kN) of `quantity` of the screws through the batten into the chord.
  double screw_resistance(const std::string& screw, int quantity, const batten_records::batten_section& batten) const;
  std::string find_screw(const std::string& code) const;
  int screw_fits(const std::string& screw, int quantity) const;
  std::string loading_set_name() const;
  std::vector<std::string> lines_;  // the system data file
  sds_point left_ = {0, 0, 0}, right_ = {0, 0, 0};
};
