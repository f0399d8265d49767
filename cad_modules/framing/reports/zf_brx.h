// The BRX machine take-off "<dwg>-W.mas": the count of member header lines, then per member of
// every detailed frame (plates, noggins, heads, sills, braces and studs, from the frames' marker
// records) a 58-column header line with its length and operation count, followed by its
// operation lines (code and position), each line carrying the job's client, job, wall side,
// panel and member number. Every member written gets its number text ("zf_cnc_mark").
#pragma once

#include <string>
#include <vector>

#include "framing/output/writer_frame.h"

class zf_brx : public output_writer {
 public:
  zf_brx();
  void write_output(const std::string& system_key);

  void read_service_holes(const std::string& system_key);
  void read_panel();
  enum class kind { bottom_plate, top_plate, noggin, head, sill, brace, stud };
  void write_members(kind k);

  // One 58-column record: columns 1-4 the record code, 6-12 the length or position, 14-18 the
  // count (blanks on an operation line), 57-58 the operation's index ("00" on a header line).
  std::string record_line(const std::string& code, double value, const std::string& count, int index);
  void add_header_line(double length, int operations);
  void add_operation_lines(std::vector<double>& positions, const char* code);

  // The position rules, each appending distances along the member.
  void add_hole_marks(const sds_name member, std::vector<double>& out) const;
  void add_stud_crossings(const sds_name member, std::vector<double>& out);
  void add_member_crossings(const sds_name member, std::vector<double>& out) const;
  void add_stud_centres(const sds_name member, std::vector<double>& out) const;
  void add_gap_middles(std::vector<double>& out);
  void add_crossing_members(const sds_name stud, std::vector<double>& out) const;
  void add_service_holes(const sds_name member, std::vector<double>& out) const;
  void add_brace_start_zone(const sds_name brace, std::vector<double>& out) const;
  void add_brace_end_zone(const sds_name brace, std::vector<double>& out) const;

  static bool stud_code(const std::string& code);
  static bool plate_code(const std::string& code);

  std::vector<double> position_list;
  int header_count = 0;
  sds_point panel_points[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  std::vector<std::string> record_lines;
  std::string client, job, wall_side = "EXT", panel_number, member_code;
  std::string service_holes = "600 -600";

 private:
  void mark(kind k, const sds_name member);
};
