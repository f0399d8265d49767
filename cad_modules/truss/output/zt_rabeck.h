// The Rabeck CSV file "<drawing>.csv": its three header lines always (the profile line is fixed),
// then per truss sheet one COMPONENT line per member with its dimples, lip cuts, notches, swages,
// and the web and service holes of the detail marks drawn across it. Mode 0 writes each line once
// with the sheet's quantity, mode 1 once per truss copy with quantity 1.
#pragma once

#include <string>
#include <vector>

#include "component_lines.h"

class zt_rabeck : public component_line_writer {
 public:
  enum list_index { DIMPLE, LIP_CUT, NOTCH, SWAGE, WEB, SERVICE_HOLE, kLists };

  void run(int mode);

  int mode = 0;
  owned_selection screws;
  std::vector<std::string> pending;
  std::vector<std::vector<double>> ops = std::vector<std::vector<double>>(kLists);

 private:
  void orient_members();
  void write_pass(truss_output::member_kind kind);
  // Other "CNC" members whose side o1-o3 crosses the first or last 50 of the edge from `start`
  // to `end`: 0 or L.
  void add_end_crossings(const sds_point start, const sds_point end, std::vector<double>& out) const;
  void add_detail_positions();
};
