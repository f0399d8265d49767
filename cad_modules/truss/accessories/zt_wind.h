// Wind force and racking resistance of c:tcw: the wind force on the roof in X and Y from the roof
// block lines of the truss layout, the racking resistance of the top chord roof braces, and the
// shortage, shown in a dialog that can insert markers of the values into the drawing.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "host/sds.h"

// The loading set record of a wind load name ("W35N-SHEET": "SHEET"): the job record's
// "zt_load_SHEET", else the registry's value of that name; false, and empty, when neither has it.
// A damaged set (a load that is no number, a set cut short or given twice) is refused naming it
// (record_error), never read as lighter loads.
bool find_loading_set(const std::string& wind_load, std::string& record);

// The sums the command shows.
struct wind_totals {
  double force_x = 0, force_y = 0, racking_x = 0, racking_y = 0;
};

// Of one roof block line (start to end, its length record L in millimetres) with the loading
// set's wind factor c, the pitch in degrees and the wind speed: the force in X grows with the
// square of its length across Y and the force in Y with that across X.
void add_roof_block(wind_totals& t, const sds_point start, const sds_point end, double length, double c,
                    double pitch_degrees, double speed);
// Of one top chord brace of capacity (N) and pattern n (each of a double cross's two braces counts
// half) crossing a truss line: the share of the capacity across the truss.
void add_brace(wind_totals& t, const sds_point truss_start, const sds_point truss_end, const sds_point brace_start,
               const sds_point brace_end, double capacity, double pattern);

class zt_wind : public module_dialog {
 public:
  static constexpr int kForceX = 1000, kForceY = 1001, kRackingX = 1004, kRackingY = 1005, kBattenX = 1006,
                       kBattenY = 1007, kShortX = 1008, kShortY = 1009, kWindMarker = 1017, kRackingMarker = 1019,
                       kBattenMarker = 1020;

  zt_wind();
  static void run_tcw();  // c:tcw

  void OnOK() override;  // "Insert"
  // The results in texts with 2 decimals, the shortages from them.
  void show_totals(const wind_totals& t);

  std::string wind_load, force_x = "0.00", force_y = "0.00", racking_x = "0.00", racking_y = "0.00", batten_x = "0.00",
                         batten_y = "0.00", short_x = "0.00", short_y = "0.00";
  bool wind_marker = false, racking_marker = false, batten_marker = false;

 private:
  void insert_marker(int prompt_kind, const std::string& y, const std::string& x, const std::string& title1,
                     const std::string& title2);
};
