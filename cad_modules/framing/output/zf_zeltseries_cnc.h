// The default machine output of the wall-framing module: one CSV component file with a line
// per roll-formed member of every detailed frame, each with its tool operations along the
// member, and a mark text on every member written.
#pragma once

#include <string>
#include <vector>

#include "position_helpers.h"
#include "writer_frame.h"

class zf_zeltseries_cnc : public output_writer {
 public:
  zf_zeltseries_cnc();  // mark height from "dimtxt", dimple inset 20
  void write_output();

  // Position finders of a member (oriented already); each appends to the list.
  void find_dimples(const sds_name member, std::vector<double>& out);
  void find_stud_notches(const sds_name member, std::vector<double>& out) { find_crossings(member, 0, false, out); }
  void find_stud_lips(const sds_name member, std::vector<double>& out) { find_crossings(member, 1, false, out); }
  void find_brace_notches(const sds_name member, std::vector<double>& out) { find_crossings(member, 0, true, out); }
  void find_brace_lips(const sds_name member, std::vector<double>& out) { find_crossings(member, 1, true, out); }
  void find_swages(const sds_name member, std::vector<double>& out);
  void find_service_heights(const sds_name member, std::vector<double>& out);
  void find_jamb_services(const sds_name member, std::vector<double>& out);
  // The bottom plate's notches inside each side of a doorway (bdata field 18 "1").
  void find_door_notches(const sds_name member, std::vector<double>& out);
  void find_bolt_holes(const sds_name member, std::vector<double>& out);
  void find_truss_holes(const sds_name member, std::vector<double>& out);
  // A span a..b (either order) cut into n equal pieces no longer than 2 * spacing; none below 5.
  static void divide_span(double a, double b, double spacing, double& low, int& count, double& pitch);
  // Appends the midpoint of every neighbouring pair 2 * pitch < gap < 3 * pitch apart.
  static void fill_gaps(std::vector<double>& list, double pitch);
  // The head mark: c1 moved h away from c2, then h + 40 toward +x; "ML".
  void mark_member_start(const sds_name member);

  std::vector<std::string> output_lines, held_studs, operations;

 private:
  // The member groups, in the order they are written.
  enum kind { bottom_plates, top_plates, heads, sills, kbraces, webs, studs, noggins };
  struct group;
  void write_group(const group& g);
  void add_operations(std::vector<double>& positions, const char* name);
  std::string component_line(const sds_name member, const char* label);
  void add_scrap_component(const char* label, bool mitred);
  void draw_group_mark(int style, const sds_name member);
  void find_crossings(const sds_name member, int edge, bool braces, std::vector<double>& out);
  void append_divided(double a, double b, double spacing, std::vector<double>& out);
  bool write_file();
  std::string last_material_;
};
