// The Vorex stud take-off "<dwg>-<n>P.csv": one line per plate of the whole drawing (top and
// bottom plates, heads, sills by their marker records), its label and the spacing of the studs
// crossing it, 90 lines in the first file and 89 in each further one.
#pragma once

#include <string>
#include <vector>

#include "writer_frame.h"

class zf_vorex : public output_writer {
 public:
  zf_vorex() = default;
  ~zf_vorex() override;
  void write_output();

  int select_plates_and_studs();
  void build_lines();
  // "<number, three digits>-<kind>"; a number longer than three digits refuses the run.
  std::string plate_label(const sds_name plate);
  std::vector<double> collect_stud_positions(const sds_name plate, double length) const;
  static std::string format_spacing(const std::vector<double>& positions, double length);
  void write_files();

  sds_name studs = {0, 0}, plates = {0, 0};
  std::vector<std::string> lines;
};
