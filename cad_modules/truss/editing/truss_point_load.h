// Point loads on a drawn truss (c:tpl): an arrow pointing at a chord and the text "PL", both
// carrying the loads record (dead, live, wind and snow load in kilonewtons, three decimals),
// which the analysis reads as a point load. The record is the registry value "zt_last_pload",
// which the "Add Point Load" form sets.
// (The class is named apart from truss_point, the plane point of the truss model.)
#pragma once

#include <functional>
#include <string>

#include "host/sds.h"
#include "truss/drawing/truss_details.h"

class truss_point_load {
 public:
  static constexpr const char* kSetting = "zt_last_pload";
  static constexpr const char* kDefaultLoads = "0.000 0.000 0.000 0.000";

  // The command; `show_setup` shows the "Add Point Load" form modally and answers true for Continue.
  void run_tpl(const std::function<bool()>& show_setup);

  static std::string read_load_record();
  // The record is four numbers (dead, live, wind and snow in kN), as the analyses read it: a load
  // of any other record would be drawn on the truss and carried by none of them.
  static bool loads_are_numbers(const std::string& record);
  // The chord member whose outline holds the pick, else the nearest within 30 millimetres of it;
  // when there is none, false after "Sorry...No chord members found..." and the place, and the
  // command fails.
  bool find_member();
  // The pick moved onto the member's edge c1-c3, the load pointing at it from outside.
  void project();
  void draw_load();

  sds_name member = {0, 0};
  int lunits = 2, luprec = 0;
  sds_point pick = {0, 0, 0}, far_point = {0, 0, 0};
  double drawing_factor = 1, load_angle = 0;
  std::string load_record;
  truss_details details;
};
