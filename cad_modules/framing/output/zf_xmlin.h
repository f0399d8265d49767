// The command c:xmlin: the external and internal wall frames of an XML import file become wall
// panel traces on the plan, each with the module's default panel record. The file is read line
// by line; only frame, SECTION and VERTEX lines are looked at.
#pragma once

#include <string>
#include <vector>

class zf_xmlin {
 public:
  static void run_xmlin();
  // Reads the lines of a file; what it finds is kept below. A width or a corner that is no number
  // (or a SECTION or VERTEX line cut before it) is refused by a record_error naming the file
  // (`path`) and the line, before any trace is drawn.
  void read_lines(const std::vector<std::string>& lines, const std::string& path = "the XML import file");
  void make_wall_traces() const;

  double wall_width = 0;
  // Plan x and y of each wall's two base corners.
  struct wall {
    double x1, y1, x2, y2;
  };
  std::vector<wall> walls;
  // Names of wall frames left out for having fewer than two vertices.
  std::vector<std::string> skipped;
};
