// The BRX delivery files (c:sprt, also run after the BRX beam machine file): six fixed-column
// text files in the user's temporary folder telling what is delivered for a job: client, walls by
// side and floor, beams with rafters, floor members and lintels, posts, roof blocks and trusses by
// type. The user picks the items or presses Return for the whole drawing.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_brxrpt {
 public:
  static void run_sprt();  // the handler of c:sprt

  // The whole run; false when a file could not be written (said on the command line, and the
  // completion prompt is left out).
  bool run();

  // Adds 1 to the count of the text (letter case ignored) or appends it with the count 1.
  static void add_counted(const std::string& text, std::vector<std::string>& list, std::vector<double>& counts);

 private:
  bool pick_entities();
  void clear_files();
  // The side ("EXT" or "INT") and floor letter of a wall; false for an entity that is no wall here.
  bool wall_kind(const sds_name wall, std::string& side, std::string& floor);
  void collect_walls();
  void collect_beams();
  void collect_rafters();
  void collect_posts();
  void collect_counted(std::vector<std::string>& items, std::vector<double>& counts);
  void collect_floor_members(std::vector<std::string>& items, std::vector<double>& counts);
  void collect_lintels(std::vector<std::string>& items, std::vector<double>& counts);
  void compute_overhang();
  void collect_roof_blocks();
  void collect_trusses();
  void write_client();
  void write_walls();
  void write_file(const char* name, const char* header, const std::vector<std::string>& lines);
  void entity(long i, sds_name ent) const { sds_ssname(picked_, i, ent); }

  double overhang_ = 0;
  long pick_count_ = 0;
  sds_name picked_ = {0, 0};
  std::vector<std::string> wall_group_keys_;
  std::vector<double> wall_counts_, wall_openings_, wall_braces_;
  std::vector<std::string> beam_lines_, roof_lines_, post_lines_;
  std::vector<std::string> truss_keys_;
  std::vector<std::vector<double>> truss_counts_;  // girder A, girder B, support A, support B, internal, quantity
  bool failed_ = false;
  bool cancelled_ = false;
};
