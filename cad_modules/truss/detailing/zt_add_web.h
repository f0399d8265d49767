// Webs added to a truss drawn member by member (c:taw) and mirrored (c:tmw).
//
// c:taw starts at a picked point on a chord. Picked on a web mark, it draws one web from that mark
// to the next mark picked; otherwise it runs webs zig-zag between the start chord and the chord
// across: each web starts one offset further along than the one before (the offset is asked for
// each web and kept in the registry, "zt_web_offset"), on the chord where the one before ended, one
// web width beyond it. The system data file's detail record "SYS_DETAIL_" + the chord's zt_load
// gives the set-backs of a web end from the bottom, top and horizontal chords' edges (fields 4, 5,
// 6, measured square to the chord), the web material (7, or the job's web material), the end
// extensions (8, 9, 10) and the width factor (15).
//
// c:tmw mirrors the selected webs with their holes and hatches about a vertical line, keeping them.
#pragma once

#include <string>

#include "host/sds.h"

class zt_add_web {
 public:
  static void run_taw();
  void add_webs();

  sds_point start_point = {0, 0, 0}, guide_base = {0, 0, 0}, guide_end = {0, 0, 0};
  sds_point web_start = {0, 0, 0}, web_end = {0, 0, 0}, edge_start = {0, 0, 0}, edge_end = {0, 0, 0};
  std::string mark_flag;
  sds_name mark = {0, 0};
  std::string load_code;
  double web_width = 0, start_extension = 0, end_extension = 0, offset = 1500, minimum_screws = 1;
  std::string opposite_kinds, system, detail_code, detail_record, material_record;

 private:
  // The chord's values as a web end: set-back, extension and the direction from its edge.
  struct chord_end {
    double setback = 0, extension = 0, direction = 0;
    std::string opposite;
  };
  bool find_start_chord();
  bool read_system_details();
  void offset_run();
  void mark_run();
  bool mark_near(const sds_point at, sds_name found) const;
  bool end_values(const sds_name chord, chord_end& values) const;
  double extension_at(const sds_point at) const;
  void draw(const sds_point from, const sds_point to, double from_extension, double to_extension);

  sds_point pick_ = {0, 0, 0};
  bool start_is_bottom_ = false;
  chord_end start_chord_, end_chord_;
};

class mirror_web {
 public:
  static void run_tmw();
};
