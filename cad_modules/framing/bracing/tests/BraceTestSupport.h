// A storey of wall panels and braces drawn in the host in-process, inside the saved view "A"
// (0,0 to 20000,20000) whose window holds the view centre, with a temporary library folder.
#pragma once

#include <string>

#include "framing/settings/tests/SettingsTestSupport.h"
#include "host/sds.h"

// "panel load" of an external load-bearing wall with wind class W41, stud spacing 600, noggin
// rows at 800 and 1600, wall masses 0.2 (external) and 0.3 (internal) kN/m, and a load group of
// roof rise 500, pitch 20, dead load 2, uplift 0.5 and wall mass 0.5; floor live load as given.
std::string wall_load(const std::string& floor_live = "0", const std::string& wind = "W41");
// "panel code" of a wall of base level, heights at both ends, location ("E"/"I") and lining.
std::string wall_code(double base, double h1, double h2, const std::string& location = "E",
                      const std::string& lining = "C");

class BraceSession : public LibrarySession {
 protected:
  void SetUp() override;
  // The wall system "BR" holds the given lines (the drawing's panel options name it).
  void system_lines(const std::string& lines);
  // A wall TRACE 90 wide along its centre line from (x1,y1) to (x2,y2), with its records.
  void wall(double x1, double y1, double x2, double y2, const std::string& code, const std::string& load, sds_name out);
  void wall(double x1, double y1, double x2, double y2, sds_name out) {
    wall(x1, y1, x2, y2, wall_code(0, 2400, 2400), wall_load(), out);
  }
  // A brace TRACE 50 wide along its centre line, with its "panel brace" and "panel bdata" records.
  void brace(double x1, double y1, double x2, double y2, const std::string& record, const std::string& bdata,
             sds_name out);
  // An opening outline (a TRACE across the wall from x1 to x2) with its "panel opening" record of the given height.
  void opening(double x1, double y1, double x2, double y2, double height, sds_name out);
  void set_units(int lunits);
  static void view(const std::string& name, double x0, double y0, double x1, double y1);
  // What the command line showed: prompts and alerts.
  std::string said() { return h().transcript.text(); }
};

// A selection set of the given entities (caller frees).
void make_set(sds_name out, std::initializer_list<const long*> ents);
