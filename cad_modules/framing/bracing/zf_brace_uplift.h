// The uplift reaction plan: the wall panels, braces and openings of the calculated view copied
// into a target view, with the uplift force at each end of each brace (what its hold-down carries
// when the brace takes its rated racking force, less the net load on the braced bay) and beside
// each opening (the larger force of the tie-downs at its two sides as the tie-down check works
// them, the trusses pulling on the wall where they stand included) written beside its wall, a
// brace without a hold-down at both its ends labelled "No Hold-Down" instead, a four-line legend
// and the title "Uplift Reaction Plan".
#pragma once

#include <string>
#include <vector>

#include "brace_plan_sheet.h"
#include "framing/engineering/wall_uplift.h"

class zf_brace_uplift : public brace_plan_sheet {
 public:
  static constexpr const char* kLayer = "Uplift_Plan";
  static constexpr const char* kTitle = "Uplift Reaction Plan";
  static constexpr double kKipPerKilonewton = 0.22482014;
  static constexpr const char* kNoHoldDown = "No Hold-Down";

  zf_brace_uplift();

  // Set by the calculation before the run.
  std::string units, design_code;
  sds_name panels = {0, 0}, openings = {0, 0}, braces = {0, 0};

  // The whole plan; nothing is drawn when the plan start fails. Answers 5100 when drawn.
  int run();

  // The uplift (kN) at an opening of the given width (mm) under its load group: the wind uplift
  // less the dead load the opening's wall carries (0.9 of it, or 1.4 times the uplift less the
  // whole dead load under the codes beginning "BS", "AN" or "CA"). Members 0 (dead) and 2 (wind
  // up) of the load group are line loads in kN/m; wall_mass in kPa and height in mm.
  static double opening_uplift(const std::string& load_group, double width, double wall_mass, double height,
                               const std::string& design_code);
  // The uplift at the hold-down of a brace's end, kN: its racking resistance (N, quantity
  // included) over its length l turned by the panel height h, less what the net load n (N/mm)
  // puts on that end, and the uplift `lifted` (N) it carries for the wall as a tie-down
  // (zf_brace_rack::holding_force).
  static double brace_end_uplift(double resistance, double h, double l, double net_load, double lifted);

 private:
  // One wall's tie-downs as the stud update checks them: their places (mm from the wall's start),
  // the frame's start and length along the wall, the wall's net load (N/mm) and the trusses
  // pulling on it where they stand.
  struct wall_tie_downs {
    std::vector<double> places;
    std::string text;
    double frame_start = 0, frame_length = 0, net_load = 0;
    std::vector<truss_uplift> trusses;
  };
  void draw_braces_of(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4, double height,
                      const wall_tie_downs& wall, double reach);
  void draw_openings_of(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4,
                        const std::string& code, const std::string& load, double height, const wall_tie_downs& wall);
  void draw_legend() const;
};
