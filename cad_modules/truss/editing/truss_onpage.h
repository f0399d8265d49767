// The on-page lists of a drawn truss: inside its border, a members list (label, section, length
// and quantity of each member, with the weight) and a parts list (fixing parts and fasteners with
// their quantities). On the way every member is numbered by kind, its label written into its
// record (field 18, "00003-T3") and placed as a text beside it, and fixings whose record asks for
// it get their fastener count ("F4").
//
// The options are the registry value "on_page_options" ("T B H W R 1 1 1 2 3 4 5 0 1 ENDCL" by
// default; a value not ending "ENDCL" is not taken), read as the truss builder reads it: fields 0
// to 4 the label letters of top chords, bottom chords, horizontal chords, webs and rails; numbers
// run on across letters when field 6 is "1" and field 5 is not, else start at 1 for each letter;
// fields 7 to 11 the order of the groups; field 12 "1" orders a group by length, else by the
// leftmost end.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"
#include "truss/drawing/truss_details.h"
#include "truss/editing/edit_helpers.h"

class truss_onpage {
 public:
  static constexpr const char* kDefaultOptions = "T B H W R 1 1 1 2 3 4 5 0 1 ENDCL";

  // The truss in view.
  void draw_lists_for_selected();
  // Every drawn truss (each border carrying "border size").
  void draw_lists_for_all();
  int read_options();
  // Field n of the list options, by the strict reader.
  std::string option(int n, const char* name) const {
    return truss_edit::record_field(options, "on_page_options", "the truss settings", n, name);
  }
  int select_members();
  void draw_lists();
  void make_list_text(const sds_point at, const std::string& text, int horizontal, int vertical);
  void draw_member_label(const sds_name member, const std::string& record, const std::string& label,
                         const std::string& handle);
  void draw_fixing_quantity(const sds_name fixing, const std::string& record, double count);
  void check_listed_records();

  int member_count = 0;
  std::string options;
  std::vector<std::string> rows;
  owned_selection member_selection;
  double total_mass = 0, table_width = 0, length_column_width = 0;
  truss_details details;

 private:
  void erase_earlier_lists();
  void collect_member_rows();
  void label_members();
  void group_member_rows();
  void draw_members_list();
  void collect_part_rows();
  void draw_parts_list();
  std::string length_text(const std::string& millimetres) const;
  void make_frame(double left, double top, double right, double bottom);
};
