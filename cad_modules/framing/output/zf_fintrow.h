// The Fintrow files: the coded machine file "-W.mas" (a member record per member followed by its
// operation records), the same records cut into part files of at most 200 members, and the
// component file ".csv"; a mark with its number beside every member written.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "position_helpers.h"
#include "writer_frame.h"

class zf_fintrow : public output_writer {
 public:
  zf_fintrow();
  void write_output();

  // The lines after the count line cut into parts: the first ends before its 200th member record
  // (a line longer than 30 characters), every later one holds up to 200; a member's operation
  // records stay with it. At least one part, which may be empty.
  static std::vector<std::vector<std::string>> cut_into_parts(const std::vector<std::string>& lines);
  static int count_member_records(const std::vector<std::string>& lines);

  std::vector<std::string> machine_lines, component_lines;
  int member_record_count = 0;
  std::string tdata, profile_code, member_label, long_name;

  // Position rules (the member oriented already); each appends to its list(s).
  void collect_c_stud_operations(const sds_name m, std::vector<double>& dimples, std::vector<double>& mitres);
  void collect_c_plate_operations(const sds_name m, std::vector<double>& ldimples, std::vector<double>& notches,
                                  std::vector<double>& lips);
  void collect_s_stud_dimples(const sds_name m, std::vector<double>& out);
  void collect_s_plate_dimples(const sds_name m, std::vector<double>& out);
  void collect_s_notches(const sds_name m, std::vector<double>& out);
  void collect_service_crossings(const sds_name m, std::vector<double>& out);
  void collect_jamb_services(const sds_name m, std::vector<double>& out, double distance);
  void collect_truss_positions(const sds_name m, std::vector<double>& out);

  struct op_list {
    std::vector<double> values;
    std::string name, code;
  };
  enum class family { c, s_vertical, s_horizontal };
  enum class mark_kind { above, along, beside, left_of };
  struct kind {
    std::function<bool(const std::string& material)> takes;
    family members_of;
    const char* label;
    const char* long_name;
    bool up;
    mark_kind mark;
    std::function<std::vector<op_list>(zf_fintrow& w, const sds_name m)> lists;
  };

 private:
  bool read_frame_records_all();
  void write_kind(const kind& k, std::set<std::pair<long, long>>* once = nullptr);
  void write_s_members();
  void write_c_members();
  // Refuses the run when the member carries hold-down holes the system machines for the frame's
  // wall kind: the file has no code to place them.
  void refuse_bolt_holes(const sds_name m);
  std::string member_record(const sds_name m, int operation_count);
  void draw_fintrow_mark(mark_kind mark, const sds_name m);
  void make_mark_text(const sds_point at);
  bool write_files();
};
