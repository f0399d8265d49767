// Roof bracing on the plan, c:trb in the plane of the top chords ("TC") and c:tbb in the plane of
// the bottom chords ("BC"): a bay picked by two corners (and the far side for cross bracing), one
// brace along the bay or two along its diagonals on the roof brace layer, each carrying the job's
// truss data and the roof bracing record of its wind and roof load, labelled, and grouped.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zt_bracing {
 public:
  static void run_trb();  // c:trb
  static void run_tbb();  // c:tbb

  zt_bracing();
  void run(const std::string& chord_tag);
  // 1 when the job's record (else the system's default record) was found, else 0 after the message.
  int read_bracing_data();
  int pick_corners();
  int offset_other_side();
  void draw_brace(const sds_point from, const sds_point to, const std::string& chord_tag);
  void label_brace(const sds_point from, const sds_point to, const std::string& chord_tag);
  // The record of a wind load among the lines: the line whose field 0 is "ROOF_BRACING_<wind>"
  // exactly, else the "ROOF_BRACING_DEFAULT" line; without the key, trimmed; "" when neither.
  static std::string find_bracing_record(const std::vector<std::string>& lines, const std::string& wind_load);

  std::string settings, record;
  double text_height_base = 1;
  sds_point a = {0, 0, 0}, b = {0, 0, 0}, c = {0, 0, 0}, d = {0, 0, 0};
  sds_name drawn = {0, 0};

 private:
  bool single() const;
  std::string setting(int n, const char* name) const;  // a field of the job's truss settings
};
