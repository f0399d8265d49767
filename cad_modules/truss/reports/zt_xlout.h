// The parts usage export (c:txl): the members of the detailed trusses on the picked sheets by section
// type, truss and length with counts and total lengths, subtotals per truss and per section type,
// then the parts with their counts, written to "<drawing>-parts.csv" in the machine output folder.
// The sheets the truss builder drew are counted too, their member outlines by section, truss and
// length.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"

class zt_xlout {
 public:
  static void run();
  void export_parts_usage();
  int select_borders();
  int walk_borders();
  void tally_export_members();
  void tally_export_parts();
  // The member outlines of a sheet the truss builder drew, by section, truss and length.
  void tally_builder_members();
  void merge_and_sort_export();
  void build_member_usage_lines();
  std::vector<std::string> usage_header() const;
  // The file's lines: header, members, parts.
  std::vector<std::string> file_lines() const;
  // The machine output folder's file named after the drawing.
  static std::string usage_file_path();

  std::vector<std::string> member_usage_lines, member_counts, part_usage_lines, part_counts;
  std::string truss_label;
  int truss_quantity = 1;

 private:
  owned_selection members_, borders_;
};
