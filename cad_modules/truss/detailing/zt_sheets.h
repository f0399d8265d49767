// The detail sheets of a truss drawing: numbered named views "1", "2", ... each framed by a border
// (an insert of block "bor7" whose attributes are its title block). USERI2 holds the number of the
// sheet shown last, USERI1 that the title blocks were filled from the take-off.
//   c:vv, c:vr (zt_view)          the next sheet; back to view "a" and sheet 1
//   c:tntd (zt_truss_detail)      each take-off line ("zelttruss_data.txt") on its sheet: the border
//                                 scaled to the truss's width, the view saved again from it, the
//                                 on-page lists rebuilt; then the title blocks
//   ztbor7 (zt_update_bor7)       the title blocks and job record from the take-off's client file,
//                                 once per drawing
//   ztaddtoa (zt_add_toa)         the take-off's accessory lines as "toa part n" job records
// The client file is "zelttruss_client.tmp" of the take-off; c:tntd also reads a
// "zelttruss_client.txt" when one is there.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/sds.h"

class zt_view {
 public:
  static void run_vv();
  static void run_vr();
  void next_view();
  void reset_views();
  // False, with "\nSorry...View Not Found...\n", when there is no view of that number.
  bool restore_view(int number);
};

class zt_truss_detail {
 public:
  static void run_tntd();
  void run();
  bool read_truss_lines();
  bool first_view();
  void parse_truss_line();
  void fit_border_view();
  void mark_truss_width();
  void update_title_blocks();

  int view_counter = 1;
  std::string company, client, job, drawing_name;
  std::string current_line;
  std::vector<std::string> truss_lines;
  sds_name border = {0, 0};
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};
  double length = 0, overhang_1 = 0, overhang_2 = 0, drop_off_1 = 0, drop_off_2 = 0;
  double width() const { return drop_off_1 + length + drop_off_2 + 2000 - (overhang_1 - overhang_2); }
};

class zt_update_bor7 {
 public:
  static void run_ztbor7();
  void run();

  std::string company, client, job, drawing_name;
};

class zt_add_toa {
 public:
  static void run_ztaddtoa();
  void add_toa_records();
};

namespace detailing {

// The first three lines of a client file (company, client, job); false when it cannot be read.
bool read_client_file(const std::string& path, std::string& company, std::string& client, std::string& job);
// Gives each attribute of the insert, up to its own SEQEND, the value the rule sets for its tag;
// the rule answers false for a tag it leaves alone, and `last` ends the walk early.
using attribute_rule = std::function<bool(const std::string& tag, const std::string& value, std::string& out)>;
void set_border_attributes(const sds_name insert, const attribute_rule& rule, int last = 0);
// The inserts of block "bor7" (any case) in drawing order.
std::vector<std::array<long, 2>> border_inserts();

}  // namespace detailing
