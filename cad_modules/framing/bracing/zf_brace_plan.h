// The bracing plan: the wall panels, braces and openings of the calculated view copied into a
// target view, each brace labelled with its racking resistance, the hold-downs of each panel
// marked by circles, and the tables "Bracing Summary", "Bracing Makeup" and, when an earthquake
// design was made, "Earthquake Summary", under the title "Bracing Plan".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "brace_plan_sheet.h"

class zf_brace_plan : public brace_plan_sheet {
 public:
  static constexpr const char* kLayer = "Bracing_Plan";
  static constexpr const char* kTableLayer = "Brace_Plan";
  static constexpr const char* kTitle = "Bracing Plan";
  // Forces in newtons to kip.
  static constexpr double kKipPerKilonewton = 0.22482014;

  zf_brace_plan();

  // Set by the calculation before the run: its result list's values (rows 0 to 14, 3 decimals),
  // the units text ("kN" or "kip"), the earthquake result record, the densities and its sets.
  std::array<std::string, 15> results;
  std::string units, earthquake;
  double density_x = 0, density_y = 0;
  sds_name panels = {0, 0}, braces = {0, 0}, openings = {0, 0};

  // The whole plan; nothing is drawn when the plan start fails. Answers 5100 when drawn.
  int run();

  double hold_down_count() const { return hold_downs_; }

 private:
  void draw_braces_of(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4);
  void draw_hold_downs_of(const sds_name panel);
  void draw_openings();
  struct table {
    const char* name;
    double left, top, width;
    std::vector<std::pair<std::string, std::string>> rows;
    bool hold_down_line;
  };
  void draw_table(const table& t);
  void add_table_text(const sds_point at, const std::string& text, int h, int v, sds_name set) const;
  std::vector<table> tables() const;

  double hold_downs_ = 0;
  std::vector<std::array<long, 2>> labelled_;
};
