// The KMsh machine file "<DRAWING>T.cnc": a plate section (machine codes "P", "RP") and a stud
// section ("S", "RS"), each per truss sheet and copy a heading and member blocks: a header
// ("  <label>-<mark> <material>"), tool lines "   <position> <code>" (small holes 2, member
// crossings 3 or 4, fastener zones where chords and, when asked, webs cross it 6) and the length
// (1). The member outlines of every sheet are rewritten before they are read.
#pragma once

#include <string>
#include <vector>

#include "detailed_sheets.h"

class cnc_kmsh : public truss_output::truss_output_writer {
 public:
  void run(double parameter);

  // Written when at least 45 past the one before (written or not; the first compared with -40).
  bool add_spaced_lines(std::vector<double> positions, const char* code, std::vector<std::string>& out) const;
  // Code 6, written when more than 4 past the one before (the first compared with -1000).
  bool add_fastener_lines(std::vector<double> positions, std::vector<std::string>& out) const;
  // The file's lines: a member header followed by no tool or length line goes, so does any line of
  // five characters or fewer; the last line stays.
  static std::vector<std::string> filtered(const std::vector<std::string>& all);

  bool web_notches = false;
  owned_selection circles;

 private:
  enum class zone { top_start, top_end, opposite_start, opposite_end, hor_start, hor_end };
  void orient_members(double parameter);
  void write_member_blocks(truss_output::member_kind kind, bool plate, std::vector<std::string>& out);
  bool small_holes(const sds_name member, std::vector<std::string>& out) const;
  bool member_crossings(const sds_name member, std::vector<std::string>& out) const;
  bool zone_lines(const sds_name member, zone which, std::vector<std::string>& out) const;
  bool web_notch_zones(const sds_name member, std::vector<std::string>& out) const;
  bool five(double value, std::string& field) const;

  std::vector<std::string> sheet_plates, sheet_studs, plates, studs;
};
