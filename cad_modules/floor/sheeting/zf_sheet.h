// The floor sheeting layout c:jdf: over the picked floor boundaries, the area measured, the sheets
// hatched with the current sheet record's pattern (or parallel lines for "LINE") from a set-out
// point at right angles to the joists, the sheets, screws and adhesive tubes counted into the
// hatch's extended data, and the set-out point marked. A formwork deck (sheet kind "2") then gets
// its edge formers and is cut into single deck sheets.
#pragma once

#include <string>

#include "host/sds.h"

// What the sheets of an area take: sheets, screws and adhesive tubes.
struct sheet_quantities {
  double sheets = 0, screws = 0, tubes = 0;
};

class zf_sheet {
 public:
  static void run_jdf();

  zf_sheet() = default;
  zf_sheet(const zf_sheet&) = delete;
  zf_sheet& operator=(const zf_sheet&) = delete;
  ~zf_sheet();

  int run();
  // The quantities of `area` square millimetres of the sheet record, the joists `joist_spacing`
  // millimetres apart.
  static sheet_quantities count(const std::string& record, double area, double joist_spacing);

  std::string record;
  double area = 0, joist_spacing = 0, joist_direction = 0, unit = 1;
  int lunits = 2, luprec = 0;
  sds_point setout = {0, 0, 0};

 private:
  int select_boundaries();
  int pick_setout();
  bool spacings_given() const;
  int draw_hatch();
  void measure_area();
  void write_quantities();
  void lay_deck();
  void draw_marker();
  sds_name boundaries_ = {0, 0}, hatch_ = {0, 0};
};
