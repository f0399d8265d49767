// The materials take-off of the roof in the drawing (c:ros itemised, c:rot totals by name, and the
// report list of the printed report): the roofing components are selected, each gives its heading
// row and the rows of its parts lists, equal rows merge and are rounded up to their ordering
// multiples, and the two commands draw the "Materials Summary" table on layer "zr_report".
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"
#include "roof/model/roof_model.h"
#include "roof/output/takeoff_rows.h"

namespace zeltroof {

class zr_reports {
 public:
  enum mode { kItemised = 1, kTotals = 2, kReportList = 3 };

  // The whole run; the merged (or, in mode 2, total) rows stay in `merged`.
  void run_take_off(int mode);
  static void run_ros();
  static void run_rot();

  std::vector<std::string> merged;
  std::vector<std::string> rows;      // the take-off rows of the last walk
  std::vector<std::string> problems;  // records whose rows could not be worked out
  std::string settings = default_report_settings();
  double text_height = 0;
  int name_width = 28;
  sds_point table_point = {0, 0, 0};

  void load_report_settings();
  int select_components();    // 1 when the selection holds entities
  int ask_table_point();      // 5100 when the run goes on
  void place_in_border();     // the table point to the nearer top corner of a picked border
  int edit_report_options();  // 1 when closed with "Do Report"; the settings are read again
  void load_colour_table();   // from the roof system's "Colours " lines
  void collect_take_off_rows();
  void draw_summary_frame();
  void draw_summary_rows();

  struct named_line {
    sds_name name;
    roof_segment line;
  };

 private:
  void add_component_rows(const sds_name ent);
  // A roof sheet run's note for the take-off (see sheet_run_note).
  std::string run_note(const sds_name ent) const;
  // The lines of the selection with a text under the applications (or any data, `any_text`).
  std::vector<named_line> lines_of(const char* apps, bool any_text) const;
  takeoff_contacts contacts_of(const sds_name ent) const;
  void add_drawn(sds_name ss);

  std::vector<named_line> hips_, valleys_, barges_, ridges_, gutters_, fascias_;
  // The roof planes c:r3d made in the drawing: plan corners with their heights, in order.
  std::vector<roof_plane_outline> planes_;
  void read_planes();

  int mode_ = kItemised;
  sds_name selection_ = {0, 0};
  sds_name table_ = {0, 0};
  std::vector<std::string> colour_table_;
  sds_point columns_[3] = {};
};

}  // namespace zeltroof
