// The Wendo machine file "-W.out": one line per machine-made member, grouped by frame between a
// header and a trailer, each line the member's kind, profile, number and operations along it;
// after writing it the writer starts the customer's converter program on it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "position_helpers.h"
#include "writer_frame.h"

class zf_wendo : public output_writer {
 public:
  zf_wendo();
  void write_output();

  // The most frequent key of a list (the first of equal counts); `out` unchanged when empty.
  static void pick_most_frequent(const std::vector<std::string>& keys, const std::vector<int>& counts,
                                 std::string& out);

  std::string file_name, tdata, frame_letter = "L", frame_code, common_stud, common_stud_n;
  std::vector<std::string> lines, operations;
  int kbrace_seen = 0;

 private:
  // The member routines, in the order they are written (the vertical ones first).
  enum routine_id {
    kbraces,
    studs,
    ustuds,
    lstuds,
    jstuds,
    bottom_plates,
    top_plates,
    heads,
    sills,
    noggins,
    beams,
    blocks
  };
  struct routine;
  void find_common_studs();
  bool write_frame_header();
  void write_routine(const routine& r);
  void write_common_stud(const sds_name member, int& n);
  std::string stud_code(const sds_name member, const std::string& operation_text);
  bool box_found(const sds_point at) const;
  void read_member_geometry(const sds_name member);
  std::string join_operations();
  bool run_converter();

  // Operation groups, each appending to `operations` for the member being written.
  void collect_crossings(const sds_name member, const char* app, const char* prefix);
  void nine_crossings(const sds_name member);
  int plate_dimples(const sds_name member);
  int stud_dimples(const sds_name member);
  int service_holes_across(const sds_name member);
  void service_holes_at_heights(const sds_name member);
  void swage_overlaps(const sds_name member);
  void end_holes();
  void stud_crossings(const sds_name member, char hole_mode);
  // The service holes beside a top plate's or noggin's jambs where the roll-former's frame has
  // them, written after its stud crossings.
  void jamb_service_holes(const sds_name member);
  // A bottom plate the system notches for a doorway is refused: the file has no code for it.
  void refuse_doorway_notches(const sds_name member, int number);
  void plate_holes(const sds_name member, const char* prefix, const char* app, bool switched);
  void c_frame_holes(const char* prefix);
  void side_cuts(const sds_name member, const std::string& record, bool lip_side);
  bool same_kind_right(const std::string& record, const std::string& other, const sds_point e1,
                       const sds_point e3) const;

  sds_point member_c1 = {0, 0, 0}, member_c2 = {0, 0, 0}, member_c3 = {0, 0, 0}, member_c4 = {0, 0, 0};
  sds_point member_start_mid = {0, 0, 0}, member_end_mid = {0, 0, 0};
  // Service lines whose crossing this member's line holds already (written once).
  std::set<std::pair<long, long>> services_written_;
  // The holes beside the jambs the member's stud crossings found (hole mode 'J').
  std::vector<double> jamb_holes_;
};
