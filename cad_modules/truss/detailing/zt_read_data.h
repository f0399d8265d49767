// The truss data of the host's LISP side read back after it drew a truss (ztreaddata): the
// profile, system detail and design records of the truss's type, detail and loading found in the
// system data file and published as LISP symbols (zt_pro, zt_sys, g_design, zt_bm ... zt_pe), and
// the sheet annotated: a warning across the sheet (data record field 24 "RED..."), the pitch
// marker, and under the truss the mark line, the code label carrying the data record
// (zt_data) and design record, the analysis status and the span line; the truss's lines of the
// take-off's points file go onto the view named vd_vn - 1 as "<label>-<n>". Nothing is drawn or
// published when a record or the border is missing.
//
// The material of a truss for the host's LISP side (ztreadmaterial): the LISP side sets zt_sy
// (the system) and zt_search (the leading text of the material line, such as "MATERIAL_C9010")
// and gets the first matching line of the system data file published, a "2006" line completed
// first: zt_mt the whole line, zt_mh (real) field 1, zt_cw field 3, zt_cg the colour (field 5 of a
// "2007" line, else 4), zt_mn the name (field 2 of a "2007" line, else 5). Without a match nothing
// is set and earlier values stay.
#pragma once

#include <string>
#include <vector>

class zt_read_data {
 public:
  static void run_ztreadmaterial();
  static void run_ztreaddata();
  void read_material();
  void read_truss_data();

  std::string system, search;
  // ztreaddata
  double toe_height = 0, span = 0, left_cut = 0, pitch = 0;
  std::string loading, quantity, type, data_record, label, view_name;
  std::string profile, system_detail, design;

  // The five keys a design line may begin with, in the order they are tried.
  static std::vector<std::string> design_keys(const std::string& detail, const std::string& loading);
  // The code label: loading, spacing, pitch (not for "GABLE_FRAME"), oncoming span; "@" as "-S".
  std::string code_label() const;

 private:
  void read_symbols();
  bool find_records();
  void publish_design();
  void attach_points() const;
};
