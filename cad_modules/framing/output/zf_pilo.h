// The Pilo take-off file "<dwg>.mas": the count of member lines, then one member line per plate,
// noggin and stud ("0001 <length 7> 00000 <code> <label>"), read from the frames' marker records
// ("vd_mc" codes beginning P, N and C) rather than from panel detailing's records.
#pragma once

#include <string>
#include <vector>

#include "writer_frame.h"

class zf_pilo : public output_writer {
 public:
  zf_pilo();
  void write_output();

  int select_members() { return select_view_members("TRACE,LINE", "vd_mc,vd_hmark", "zf_cnc_mark,vd_cp"); }
  // The frame name from the view's marker entity (vd_lt, vd_nu, vd_wl and the four points).
  void read_panel_marker();
  // One routine per kind: "P" plates, "N" noggins (numbered on after the plates), "S" studs.
  void write_members(char code_letter, const char* mark);
  void append_member_line(const sds_name member);

  // "dwgname" less its extension, padded with blanks or cut to 15 characters for the labels.
  std::string label_name;
  std::string profile;
  std::vector<std::string> lines;
  int member_line_count = 0;
};
