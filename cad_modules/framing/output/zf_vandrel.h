// The Vandrel wall files: the project file "<dwg>w.x1p" naming the job, and the job file
// "<client>w.x1j" with its J and F header lines, a WALL block per detailed wall (plates, studs,
// noggins, wall elements, beams and the outline, closed by EWALL) and the EJ fabrication totals
// by wall kind; a numbered mark beside every plate, stud and noggin written.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "writer_frame.h"

class zf_vandrel : public output_writer {
 public:
  zf_vandrel();
  void write_output();

  // The region code named by a whole word of the address lines ("NT", "WA", "NSW", "VIC",
  // "QLD", "NZ"; the later of that order wins), "SA" when none is.
  static std::string state_code_of(const std::string& address, const std::string& address1);
  // The client as the job file's base name: characters a file name cannot hold (folder
  // separators among them) become "_".
  static std::string file_safe(const std::string& client);

  std::vector<std::string> job_lines;
  std::string state_code = "SA", company, client, job_name, date;
  std::string wall_label_prefix, wall_label_number;
  double external_total = 0, shear_total = 0, internal_total = 0;

 private:
  void read_job();
  void write_wall();
  void write_wall_line();
  void write_members(const char* record, const char* letter, const char* end, const char* word, bool contains,
                     bool stud_mark);
  void write_wall_elements(const char* word);
  void write_beams();
  void write_wall_outline();
  void add_to_wall_totals(const sds_name member);
  std::string corners_of(const sds_name member) const;
  void make_mark(const sds_name member, bool stud);
  std::set<std::pair<long, long>> studs_written;
};
