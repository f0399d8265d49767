// The Wendo and KTL machine file "<stem>-J.out" of the webbed joists: "Filename:", "[START]", a
// block per joist view (as often as the joist is required) with a line per machine-made member
// (its tag, section, thickness and number, then its tool tokens sorted as text and its length),
// "[END]" and the floor system's layout factor; then the customer's converter is started on it.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

// The file frame the Wendo and Dolv writers share: the name, the first and last lines and the
// converter start.
class wendo_frame : public floor_writer {
 public:
  // The file's path (the last 12 characters of "dwgname", trimmed, less the extension, with
  // "-J.out") and its first two lines.
  void open_output_file();
  // "[END]" and the layout factor of `system`'s floor system file; writes the file and starts
  // "Wendo_Utility.exe" of the exe folder with the file as its one argument. Nothing is started
  // when the file could not be written; a failed start keeps the file and says so. True when
  // both went through.
  bool close_and_convert(const std::string& system);
  // Field 3 times field 4 of the system's first FLOOR_LAYOUT record with 3 decimals; "0" without
  // one (or without the file).
  static std::string read_layout_factor(const std::string& system);

  std::string output_file;
  std::vector<std::string> file_lines;
};

class cnc_wendo : public wendo_frame {
 public:
  void run();

 private:
  bool read_build_data();
  void write_members(const char* app, const char* tag, bool chord, bool bottom);
  void measure_member(const sds_name member);
  void add_web_crossing_tokens(const sds_name chord, const sds_point p, const sds_point q, const char* prefix,
                               const char* web_code, double pull_in);
  void add_end_notch_tokens(const sds_name chord, const char* prefix);
  void add_chord_overlap_tokens(const sds_name web);
  void add_hole_tokens(const char* prefix);
  void add_detail_mark_tokens(const char* app, const char* prefix);
  std::string finish_member_tokens();
  std::string width(double value);
  static std::string position(double value);

  owned_selection circles_, detail_marks_;
  std::vector<std::string> block_lines_, tokens_;
  int members_written_ = 0;  // member lines, over every block
  std::string joist_number_, system_name_;
  double quantity_ = 1, member_length_ = 0;
  sds_point c1_ = {0, 0, 0}, c2_ = {0, 0, 0}, c3_ = {0, 0, 0}, c4_ = {0, 0, 0}, m1_ = {0, 0, 0}, m2_ = {0, 0, 0};
};
