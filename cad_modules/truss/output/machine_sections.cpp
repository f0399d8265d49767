// The two-section machine file layout of the Tavish and PLW writers.
#include "machine_sections.h"

#include "common/text/text_functions.h"

void machine_sections_writer::start_sections(const std::string& name) {
  plates_out = {"TRUSS PLATE for " + name};
  studs_out = {"TRUSS STUDS for " + name};
}

void machine_sections_writer::begin_sheet() {
  sheet_plates = {" PLATES for " + label};
  sheet_studs = {" STUDS for " + label};
}

void machine_sections_writer::add_operation_lines(std::vector<double> positions, const std::string& code, double step,
                                                  double before, std::vector<std::string>& list) {
  sort_unique_reals(positions, 2.0);
  for (double p : positions) {
    if (p - before >= step) list.push_back(plain_line(p, code));
    before = p;
  }
}

std::string machine_sections_writer::padded_line(double position, const std::string& code) {
  return "   " + format_real_zero_padded(position, 5, 0) + " " + code;
}

std::string machine_sections_writer::plain_line(double position, const std::string& code) {
  return "   " + format_real(position, 2, 0) + " " + code;
}

void machine_sections_writer::add_sheet_copies() {
  for (int copy = 0; copy < quantity; ++copy) {
    plates_out.insert(plates_out.end(), sheet_plates.begin(), sheet_plates.end());
    studs_out.insert(studs_out.end(), sheet_studs.begin(), sheet_studs.end());
  }
  sheet_plates.clear();
  sheet_studs.clear();
}

std::vector<std::string> machine_sections_writer::filtered(const std::vector<std::string>& all) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    const std::string& line = all[i];
    const bool sheet_heading = line.size() >= 1 && line[0] == ' ' && (line.size() < 2 || line[1] != ' ');
    if (sheet_heading) {
      if (all[i + 1].compare(0, 2, "  ") == 0) out.push_back(line);
    } else if (line.size() > 5) {
      out.push_back(line);
    }
  }
  if (!all.empty()) out.push_back(all.back());
  return out;
}

void machine_sections_writer::write_sections(const std::string& path) {
  std::vector<std::string> all = plates_out;
  all.insert(all.end(), studs_out.begin(), studs_out.end());
  lines = filtered(all);
  plates_out.clear();
  studs_out.clear();
  finish(path, "\nCNC in Now Complete...\n");
}

namespace truss_output {

void draw_marker_line(const sds_point at) {
  sds_point origin = {0, 0, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "temp", 6, "Continuous", 62, 1, 10, at, 11, origin, 0);
  sds_entmake(list);
  sds_relrb(list);
}

}  // namespace truss_output
