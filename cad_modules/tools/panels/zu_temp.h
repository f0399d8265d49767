// c:tq draws what a roll-former's control module keeps in its fixed folder as two strips: what
// was rolled ("rolled.txt") along y 0 to 190 and the job data sent to it ("Data.txt") 390 above,
// each member a closed polyline on "member", each shear cut a 10 wide one on "shear" after it, and
// each tool action an insert of the block named after the tool on the strip's middle line.
#pragma once

#include <string>

#include "host/sds.h"

class zu_temp {
 public:
  static void run_tq();

  static constexpr const char* kRolled = "C:/Program Files/Pellion/Control Module/rolled.txt";
  static constexpr const char* kData = "C:/Program Files/Pellion/Control Module/Data.txt";

  // A "Data.txt" line as a record of fields: its commas become field breaks.
  static std::string data_record(const std::string& line);
  // The block and the offset added to the position of a "rolled.txt" operation; false for "T0"
  // and unknown codes.
  static bool rolled_tool(const std::string& code, std::string& block, double& offset);
  static std::string data_tool_block(const std::string& name);  // empty when the name is not a tool

  void read_rolled(const std::string& path);
  void read_data(const std::string& path);

 private:
  void start_strip(double y);
  void draw_piece(double shear);
  void insert_tool(const std::string& block, double position);
  sds_point p0_ = {0, 0, 0}, p1_ = {0, 190, 0}, mid_ = {0, 95, 0}, s0_ = {0, 0, 0}, s1_ = {0, 190, 0};
  double x_ = 0;
};
