// The wall layout import (c:qi): a layout program's text file ("FORMAT=ZS11550") drawn into the
// drawing at a picked point. Walls become wall panels carrying their five panel records,
// openings become opening traces with their size texts, roof blocks become support and roof
// outlines; then the walls are broken at their maximum length, every panel is numbered and the
// regeneration steps are marked outstanding.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_import {
 public:
  // The wall breaker and the panel labeller live above this area; the module sets these.
  static inline void (*break_walls)() = nullptr;
  static inline void (*label_panels)() = nullptr;

  static void run_qi();  // c:qi

  zf_import();
  ~zf_import();
  zf_import(const zf_import&) = delete;
  zf_import& operator=(const zf_import&) = delete;

  // The whole import once the file is chosen (the path set).
  void import_file(const std::string& path);

  bool choose_import_file();
  bool check_format_line() const;
  bool read_units_line();
  void require_whole_numbers() const;
  bool read_load_line();
  bool read_build_settings();
  int pick_insertion_point();
  // One pass each over the file, drawing its records in file order; false when a record line
  // with too few fields stopped the pass (the user has been told which).
  bool read_lb_walls();
  bool read_nlb_walls();
  bool read_openings();
  bool read_roof_blocks();

  double units_factor() const { return units_; }
  const std::string& load_a() const { return load_a_; }
  const std::string& load_b() const { return load_b_; }

 private:
  enum class pass_end { finished, short_record };
  // Runs one pass over the file: every line beginning with one of the tags whose field count
  // reaches `fields` is handed to `draw`; a shorter one ends the pass.
  template <class Draw>
  pass_end for_each_record(std::initializer_list<const char*> tags, std::size_t fields, Draw draw);
  std::vector<std::string> file_lines() const;
  void to_drawing(double x, double y, sds_point out) const;
  void draw_wall(bool load_bearing);
  void make_wall_trace(const std::string& layer, int colour);
  void draw_opening();
  void draw_roof_block();
  bool find_wall_under(sds_point p, double& width, double& direction) const;
  void draw_line(const sds_point a, const sds_point b, bool roof) const;
  double field_real(std::size_t n) const;
  void report_short_record(const std::string& line, std::size_t line_number) const;

  std::string path_;
  double units_ = 1000.0;
  std::string load_a_, load_b_;
  std::string build_settings_;
  std::string options_;
  double text_height_ = 0;
  sds_point insertion_ = {0, 0, 0};
  std::vector<std::string> fields_;
  sds_point c10_ = {0, 0, 0}, c11_ = {0, 0, 0}, c12_ = {0, 0, 0}, c13_ = {0, 0, 0};
  std::string code_, load_;
  sds_name walls_ = {0, 0};
  bool have_walls_ = false;
};
