// The Tavish plates-and-studs file "<dwg>.out": a section of plate-like members, then one of
// stud-like members, each member a block of a header line, its operation lines (crossings,
// service holes, hole markers, stud positions) and its length lines. It shares the .cnc file's
// run and several of its scans; the crossing, stud, jamb and marker scans are its own.
#pragma once

#include <string>
#include <vector>

#include "cnc_kmsh.h"

class zf_tavish : public cnc_kmsh {
 public:
  zf_tavish() = default;
  void write_output();

  // Appends the blocks of the current frame's members of one kind.
  void write_bottom_plates() { write_kind(member_kind::bottom_plate); }
  void write_top_plates() { write_kind(member_kind::top_plate); }
  void write_heads() { write_kind(member_kind::head); }
  void write_sills() { write_kind(member_kind::sill); }
  void write_noggins() { write_kind(member_kind::noggin); }
  void write_blocks() { write_kind(member_kind::block); }
  void write_studs() { write_kind(member_kind::stud); }
  void write_webs() { write_kind(member_kind::web); }
  void write_kbraces() { write_kind(member_kind::kbrace); }

  // Scans of a member oriented already. Crossings of the other machine members' reference lines
  // (code 2, to `list`); studs standing on it (code 5); the jamb studs' service holes (code 3);
  // "detail thole" and "detail jhole" markers (code 4). Positions are written in selection
  // order; one within 2 of the position written just before is dropped.
  void crossing_positions(const sds_name member, std::vector<std::string>& list);
  void stud_positions(const sds_name member);
  void jamb_positions(const sds_name member);
  void thole_positions(const sds_name member);

 private:
  void write_kind(member_kind kind);
};
