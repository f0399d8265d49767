// The floor take-off c:jto: the floor members of the drawing (or of a selection) written for the
// design of webbed joists into three exchange files of the temporary folder, each with CR LF
// line ends and through a temporary file: "zeltfloor_data.txt" (one line per distinct member:
// system, type, name, length, label, the labels at its ends, its support positions, the bearing
// conditions at its ends and how many such members there are), "zeltfloor_client.txt" (company,
// client and job) and "zeltfloor_points.txt" (each member's label and corners in the primary
// reference view with its level). All lengths are millimetres. The member labels use the
// end-condition operations on an object of their own.
#pragma once

#include <string>
#include <vector>

#include "common/views/reference_views.h"
#include "host/sds.h"

class zj_takeoff {
 public:
  zj_takeoff() = default;
  zj_takeoff(const zj_takeoff&) = delete;
  zj_takeoff& operator=(const zj_takeoff&) = delete;
  ~zj_takeoff();

  void run();
  static void run_jto();

  int select_members();
  void read_floor_layout_mode();
  void build_member_lines();
  // Counts a line under its member's label, the label leading its sort key only.
  void add_member_line(const std::string& label, const std::string& line);
  void sort_member_lines();
  // The lines of the client and points files (the data file's are `lines`).
  std::vector<std::string> client_file_lines() const;
  std::vector<std::string> points_file_lines();
  // The three exchange files written together: each is written beside its place first and all
  // three are moved in only when every one was written, so they never stand out of step.
  bool write_exchange_files();

  std::string start_neighbour_label(const sds_name member) const;
  std::string end_neighbour_label(const sds_name member) const;
  std::string support_positions(const sds_name member) const;
  std::string add_internal_bearer_positions(const sds_name member, std::string positions) const;
  // "0 0" unless the floor-layout mode is "1"; else how the member bears on the first member it
  // meets at that end: "1 0", or "2 "/"3 "/"4 " and the bearing width in millimetres.
  std::string start_end_condition(const sds_name member, const std::string& member_text, const std::string& rl) const;
  std::string end_end_condition(const sds_name member, const std::string& member_text, const std::string& rl) const;

  sds_name members = {0, 0};
  std::string floor_layout_mode = "0";
  reference_point_list reference_points;
  std::string floor_record;
  double drawing_unit_factor = 1.0;
  int linear_units = 2, linear_decimals = 4;
  sds_name support_lines = {0, 0};
  // The take-off lines as written (items 1 to 20; after sorting also the quantity), the labels
  // they sort by, and how many members gave each.
  std::vector<std::string> lines, labels;
  std::vector<double> quantities;

 private:
  std::string neighbour_label(const sds_name member, bool at_first_end) const;
  std::string end_condition(const sds_name member, std::string member_text, const std::string& rl,
                            bool at_first_end) const;
};
