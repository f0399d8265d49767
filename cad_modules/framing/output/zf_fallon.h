// The component files of the Fallon roll-former family: one comma-separated file per profile
// with a COMPONENT line per roll-formed member of every detailed frame (its name, label side,
// length and the tool operations along it), and a mark text on every member written.
#pragma once

#include <string>
#include <vector>

#include "position_helpers.h"
#include "writer_frame.h"

class zf_fallon : public output_writer {
 public:
  zf_fallon();  // mark height from "dimtxt", plate offset 22.5
  void write_output();

  // The punch positions of a tool 2 * half_width wide over the span a..b (either order): the
  // tool's edges reach 2 beyond the span but never beyond the member's ends; equal steps no
  // longer than the tool, both ends included. A stretch under 5 gives its lower end alone.
  static void divide_span(double a, double b, double half_width, double member_length, std::vector<double>& out);

  // The lines built so far (each led by its profile code and a blank), the tool items of the
  // member being built, and the profiles in the order they first appear (letter case ignored).
  std::vector<std::string> component_lines, tool_items, profiles;

 private:
  // The member kinds, in the order they are written.
  enum kind_id { bottom_plates, top_plates, noggins, heads, sills, kbraces, studs };
  struct kind;
  void write_kind(const kind& k);
  void collect_spans(const sds_name member, int side, bool studs, bool braces, std::vector<double>& out);
  void add_tool_items(std::vector<double>& positions, const char* word);
  void add_component_line(const sds_name member);
  void draw_kind_mark(const kind& k, const sds_name member);
  bool write_files();
};
