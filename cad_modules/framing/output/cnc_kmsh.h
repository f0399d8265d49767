// The .cnc machine file: a section of plate-like members, then one of studs, each member an
// entry of a header line, its operation lines (joints, stud positions, holes) and its length
// lines. The -W.job writer (cnc_gorsen) runs the same scan with a few steps of its own, which are
// the virtual operations here.
#pragma once

#include <string>
#include <vector>

#include "writer_frame.h"

class cnc_kmsh : public output_writer {
 public:
  cnc_kmsh() = default;
  void write_output();

  // Panel steps.
  int select_panel_members() { return select_view_members("trace,line,text", selection_apps()); }
  int read_panel_heading();

  // Scans of a member (oriented already); each appends operation lines to a list.
  void member_reference_line(const sds_name member, sds_point start, sds_point end) const;
  void collect_crossing_joints(const sds_name member, std::vector<std::string>& list);
  void collect_stud_positions(const sds_name member);
  void collect_service_holes(const sds_name member, std::vector<std::string>& list);
  void collect_member_crossings(const sds_name member);
  void collect_hhole_positions(const sds_name member);
  // Refuses the run when the system asks for doorway notches in the bottom plate: the file has no
  // code for them.
  void refuse_doorway_notches(const sds_name member);
  // The service holes beside the jambs of a top plate or noggin (`add_jamb_services_left_out`): its
  // jamb holes, the plate section's lines from `from` to `to`, completed with those of the
  // roll-former's frame and written back in their place with code 3.
  void add_jamb_services(const sds_name member, std::size_t from, std::size_t to);

  enum class member_kind { bottom_plate, top_plate, head, sill, noggin, block, stud, web, kbrace };
  void write_members(member_kind kind);

 protected:
  virtual const char* start_prompt() const { return "\nCNC in Progress...\n"; }
  virtual std::string file_name() const { return drawing_name; }
  virtual const char* file_suffix() const { return ".cnc"; }
  virtual std::string selection_apps() const { return "detail *"; }
  virtual std::string heading_suffix() const { return ""; }
  virtual bool takes_stud(const std::string& kind_word) const;
  virtual void orient_vertical(const sds_name member) const;
  virtual void collect_stud_extras(const sds_name) {}
  std::string codes_taken() const override;
};
