// What the bracing calculation hands to the bracing outputs it starts from its dialog: the
// markers, the bracing plan, the uplift plan and the brace placing. The dialog fills a request
// and calls the handler installed here; a handler left empty is skipped, so the calculation
// builds and runs without the drawing units and tests can record what the dialog asked for.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "host/sds.h"

// Wind and resistance markers of the current view.
struct brace_marker_request {
  int mode = 1;              // 1 applied wind force, 2 racking resistance
  std::string wind_force_x;  // Values rows 0, 1, 5 and 6 as shown
  std::string wind_force_y;
  std::string resistance_x;
  std::string resistance_y;
  std::string force_unit;  // "kN" or "kip"
};

// The selection sets stay owned by the calculation command: a handler uses them while it runs
// and frees none of them.
struct brace_plan_request {
  std::string force_unit;
  std::array<std::string, 15> values;  // Values rows 0 to 14, each in decimal with 3 decimals
  std::string view_name;
  std::string earthquake_record;        // "panel earthquake" with its worked fields 7 to 10
  double density_x = 0, density_y = 0;  // drawing units
  const long* wall_set = nullptr;       // sds_name
  const long* opening_set = nullptr;
  const long* brace_set = nullptr;
};

struct brace_uplift_request {
  std::string force_unit;
  std::string view_name;
  std::string design_code;
  const long* wall_set = nullptr;
  const long* opening_set = nullptr;
  const long* brace_set = nullptr;
};

struct brace_output_handlers {
  std::function<void(const brace_marker_request&)> insert_markers;
  std::function<void(const brace_plan_request&)> bracing_plan;
  std::function<void(const brace_uplift_request&)> uplift_plan;
  std::function<void()> place_braces;  // asks for brace locations until the user cancels
};

// The process-wide handlers; reset_brace_outputs() empties them (tests start from it).
brace_output_handlers& brace_outputs();
void reset_brace_outputs();
