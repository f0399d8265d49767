// The member dialog of a detailed wall frame. In member mode it shows the first picked member's
// material, usage, length and colour and the panel's label and system; "Change" rewrites every
// confirmed member of the first member's kind (its width, record and stud mark), relabels the
// panel that holds the picked members and redraws that panel's cutting list. In listing mode
// (every detailed member of the drawing) only the panel tools work.
#pragma once

#include <string>
#include <vector>

#include "zf_object_dialog.h"

class zf_list_member : public zf_object_dialog {
 public:
  static constexpr int kResource = 317;
  static constexpr int kSystem = 1050, kMemberName = 1051, kUsage = 1052, kLabel1 = 1008, kLabel2 = 1007,
                       kLength = 1009, kColour = 1010, kColourButton = 1016;
  // The tools.
  static constexpr int kCreateCnc = 10, kUsageReport = 11, kUpdatePage = 12, kUpdateAll = 14, kUpdateDwg = 15,
                       kDimension = 16, kPrint = 25, kAddLintel = 18, kAddService = 19, kAddBath = 23, kBoxStud = 21,
                       kDoubleStud = 22, kSpare1 = 17, kSpare2 = 20;
  static constexpr const char* kApp = "detail material";

  // The machine output command lives above this area; the module sets it.
  static inline void (*create_cnc)() = nullptr;

  zf_list_member();
  // mode 0: the picked members; 1: every detailed member of the drawing (only the tools work).
  static void run(const sds_name selection, int mode);
  bool OnInitDialog() override;
  void apply() override;

  static std::string usage_to_keyword(const std::string& usage);
  static std::vector<std::string> usage_names();

  int mode = 0;
  double text_height = 0, lowest_plate = 100000000.0;
  sds_name label_entity = {0, 0};
  std::string material, tdata, cdata;
  std::vector<std::string> library_lines;
  std::string system, member_name, usage, label1, label2, length, colour;
  int panel_view_number = 0;  // the numbered view that holds the picked members; 0 when none does

 private:
  void declare_tools();
  void find_panel_view();
  void scan_panel(const sds_point lower_left, const sds_point upper_right);
  void read_first_member();
  void fill_member_list();
  void choose_member_name();
  void choose_colour();
  // The member's record after "Change"; the old one when nothing of it changes.
  std::string rewritten_record(const std::string& old) const;
  void rewrite_member(const sds_name ent, const std::string& record) const;
  void erase_stud_mark(const sds_point p, const sds_point q) const;
  void draw_stud_mark(sds_point p, sds_point q, const std::string& record) const;
  void update_panel_label();
  void rebuild_cutting_list() const;
  static void run_tool(int id, const sds_name members);
  static void update_drawing_name();

  bool name_chosen_ = false, usage_chosen_ = false, colour_chosen_ = false;
  int tool_ = 0;
  int* tool_out_ = nullptr;
};
