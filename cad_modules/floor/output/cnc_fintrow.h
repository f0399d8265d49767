// The Fintrow files: the details file "<stem>.csv" (a COMPONENT line per member with its dimples
// and notches) and the machine file cut into parts "<stem>-J<n>.mas", each led by its member
// count: every distinct member block (a header and its operation records, codes 4, 1, 6 and 5)
// once, with its quantity summed over the joists and views.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

class cnc_fintrow : public floor_writer {
 public:
  void run();
  // The machine lines cut into parts: a part is closed before a member header once it holds more
  // than 190 lines, so a member's records never leave its part. Each part: its member count and
  // its lines.
  struct part {
    int members = 0;
    std::vector<std::string> lines;
  };
  static std::vector<part> split_machine_lines(const std::vector<std::string>& lines);

 private:
  void write_chords(const char* app, const char* label, const char* block_type);
  void write_webs();
  std::vector<double> chord_dimple_positions(const sds_name chord, double inset) const;
  std::vector<double> web_dimple_positions(const sds_name web) const;
  std::vector<std::string> notch_positions(const sds_name chord) const;
  std::string component_line(const sds_name member, const std::string& label, const std::string& code) const;
  std::vector<std::string> machine_block(const sds_name member, const std::string& code,
                                         const std::vector<std::vector<std::string>>& positions,
                                         const std::string& block_type);
  void collect_block(const sds_name member, const std::vector<std::string>& block);
  std::vector<std::string> machine_lines();

  std::vector<std::string> details_;
  floor_output::summed_blocks blocks_;
};
