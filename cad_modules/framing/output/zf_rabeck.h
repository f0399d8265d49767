// The component file of the Rabeck roll-former family: one comma-separated file per run with a
// COMPONENT line per roll-formed member of every detailed frame (name, label side, length and the
// tool operations along it), whatever the members' profiles, and a mark text on most members.
#pragma once

#include <string>
#include <vector>

#include "position_helpers.h"
#include "writer_frame.h"

class zf_rabeck : public output_writer {
 public:
  zf_rabeck();  // mark height from "dimtxt", plate offset 22.5
  void write_output();

  // Punches of a tool 2 * half_width wide over the span a..b (either order), edges 2 beyond the
  // span and within the member; equal steps no longer than the tool, both ends included, each
  // held within the stretch. A stretch under 5 gives one punch at its start.
  static void divide_span(double a, double b, double half_width, double member_length, std::vector<double>& out);

  std::vector<std::string> component_lines, tool_items;

 private:
  // The member kinds, in the order they are written.
  enum kind_id { bottom_plates, top_plates, noggins, heads, sills, kbraces, studs };
  struct kind;
  void write_kind(const kind& k);
  void add_tool_items(std::vector<double>& positions, const char* word);
  void add_component_line(const sds_name member);
  // Where the line of every entity carrying the application (the member itself too) crosses the
  // member's first long side; distance from c1.
  void marker_positions(const sds_name member, const char* app, std::vector<double>& out) const;
  // Studs' centre lines crossing the member's first long side moved plate_offset inward.
  void plate_dimples(const sds_name member, std::vector<double>& out) const;
  void side_punches(const sds_name member, int side, std::vector<double>& out) const;
  // Plates crossing the stud's centre line, held 24 from its ends.
  void stud_swages(const sds_name member, std::vector<double>& out) const;
  void draw_kind_mark(const kind& k, const sds_name member);
  bool write_file();
};
