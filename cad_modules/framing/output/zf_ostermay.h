// The Ostermay machine file "<dwg>.mas": the count of member lines, then per member a member line
// "0001 <length 7> <count 5> <profile> <drawing 15><frame>-<kind><n>" and its operation lines
// "<code> <position 7>"; a mark with the kind and number on every member written and a circle
// at every crossing a tool is placed by.
#pragma once

#include <string>
#include <vector>

#include "position_helpers.h"
#include "writer_frame.h"

class zf_ostermay : public output_writer {
 public:
  zf_ostermay();
  void write_output();
  std::string codes_taken() const override;

  // The drawing name as the member labels hold it: padded with blanks or cut to 15 characters.
  static std::string label_name(const std::string& name);
  // The machine's short profile codes ("P7510" -> "P10"); any other code unchanged.
  static std::string converted_profile(const std::string& profile);
  // The "0001" positions of a stud-profile top plate L long: 25, L - 25 and at most 600 apart.
  static std::vector<double> top_plate_holes(double length);

  std::vector<std::string> lines;
  int member_line_count = 0;
  std::string profile, wind_letter = "L", file_name;

  // Position rules on the member being written (oriented already); each appends to `out`.
  void crossings_on_line(const sds_name m, double d, bool filtered, std::vector<double>& out);
  void centre_line_crossings(const sds_name m, double d, bool filtered, std::vector<double>& out);
  void edge_crossings(const sds_name m, std::vector<double>& out);
  void line_line_crossings(const sds_name m, double d1, double d2, std::vector<double>& out);
  void jamb_offset_positions(const sds_name m, std::vector<double>& out);
  void service_mark_positions(const sds_name m, std::vector<double>& out);
  void hhole_positions(const sds_name m, std::vector<double>& out);
  void kbrace_positions(const sds_name m, bool start_half, std::vector<double>& out);

  struct op_list {
    const char* code;
    std::vector<double> values;
  };

 private:
  bool read_ostermay_frame_records();
  void erase_old_circles();
  void orient_kbraces();
  void write_plate_kind(int kind);
  void write_studs();
  void write_member(const sds_name m, std::vector<op_list>& lists);
  void circle_at(const sds_point x);
  void draw_kind_mark(int mark, const sds_name m);
};
