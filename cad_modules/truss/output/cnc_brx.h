// The BRX machine quantity file "<drawing>-T.mas": per member a block, merged over identical ones
// with their pieces: a header (length, line count, identification) and one tool line per
// retained hole or screw position under the codes 4, 6, 3, 7 and 14, each line carrying the
// identification "9999 <code> <job> TRUSS <label> <mark> <truss number>".
#pragma once

#include <string>
#include <vector>

#include "machine_quantity_file.h"

class cnc_brx : public machine_quantity_writer {
 public:
  void run();

  // The first four characters of the client (blank-padded), a blank and the last four of the job
  // number (blank-padded in front): "Exam 0234".
  static std::string job_text(const std::string& client, const std::string& job);

  std::string large_hole_positions(const sds_name member) const;
  std::string small_hole_positions(const sds_name member) const;
  std::string box_screw_positions(const sds_name member) const;
  // The member's block with its lists under the codes 4, 6, 3, 7 and 14; false, with the member
  // reported, when a number does not fit its field.
  bool member_record(const sds_name member, const std::vector<std::string>& lists, std::string& out) const;

  int truss_counter = 1;
  std::string job;
  owned_selection circles;

 private:
  void write_pass(int pass);
};
