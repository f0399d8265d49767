// The on-page lists of a truss sheet: the cutting list ("Truss Materials Summary", one row per cut
// piece or per group of equal pieces, with the truss weight under it) in the window's top-right
// corner and the parts summary ("Truss Parts Summary") in its top-left corner. Drawing the
// cutting list marks every member with its piece mark: a label text beside it ("zt_ltext") and
// "zt_cnc_mark". Everything a run writes carries "zt_ltext", "zt_cut_list" or "zt_part_list", and
// the next run in the window erases it first, so runs can be repeated.
//
// On drawings of the current truss model (the job record's "zt_2010") both commands hand over to
// truss_onpage. The edits and the recheck call run_tus to redraw the lists after a change.
//
// The options are the registry value "on_page_options" (kDefaultOptions when missing or when its
// field 14 is not "ENDCL"): fields 0 to 4 the mark prefixes of top chords, bottom chords,
// horizontal chords, webs and rails; field 5 not "0" merges equal rows ("Collect Commons"); field 6
// "1" numbers all rows on, else each prefix from 1; fields 7 to 11 the order texts of the kinds;
// field 12 "1" sorts each kind by length, else from left to right.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zt_onpage_list {
 public:
  static constexpr const char* kDefaultOptions = "T B H W R 0 1 1 2 3 4 5 1 0 ENDCL";

  // The sheet around the current view.
  static void run_tus();
  // Every numbered view of the drawing ("1", "2", ...).
  static void run_tua();

  zt_onpage_list();
  ~zt_onpage_list();
  zt_onpage_list(const zt_onpage_list&) = delete;
  zt_onpage_list& operator=(const zt_onpage_list&) = delete;
  void read_options();
  // The lists of the window A-B.
  void build_lists();

  int truss_quantity = 1;
  double text_height = 0;
  double truss_weight = 0;
  std::string options;
  std::string truss_label = "??";
  std::vector<std::string> row_keys, row_quantities;
  sds_point corner_a = {0, 0, 0}, corner_b = {0, 0, 0};

 private:
  struct entity {
    sds_name name;
  };
  void collect();
  void member_rows();
  void number_rows();
  void label_members();
  void label_member(const sds_name member, const std::string& mark);
  void collect_parts();
  // The tables.
  void cutting_list_table();
  void parts_table();
  void table_text(const sds_point at, const char* justification, const std::string& text, const char* app);
  void frame(const std::vector<const double*>& points, const char* app);
  std::string option(int field) const;

  std::vector<entity> members_, parts_;
  std::vector<std::string> prefixes_;  // the mark prefix of each member, same order
  sds_name created_ = {0, 0};          // what the current table wrote
};
