// The BRX beam machine file "<dwg>-B.mas" (command c:bcnc): one 58-column line per beam of the
// whole drawing (beams named outside the system, roof members of the truss module along their
// slope, floor members of the floor module with a line per service hole), then the customer's
// special outputs.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "writer_frame.h"

class zf_brxbeams : public output_writer {
 public:
  static void run_bcnc();
  // The customer's special outputs (c:sprt of the reports), wired by the module.
  static void (*run_special_outputs)();

  void write_output();
  // The machine code of a section name (any letter case); only the names of the table match, never
  // its codes. False when the name is not in the table.
  static bool section_code(const std::string& section, std::string& code);

  enum class pass { beam, roof, floor };
  void write_pass(pass p);
  void write_beam_record(int holes);
  void write_hole_records(std::vector<double>& positions);
  void service_positions(const sds_name member, std::vector<double>& out) const;

  std::vector<std::string> lines;
  int record_count = 0;
  std::string client, job, beam_code, beam_label, beam_kind;
  double beam_length = 0;

 private:
  // An entity is written by the first pass that takes it (beam, then roof, then floor).
  std::set<std::pair<long, long>> written;
};
