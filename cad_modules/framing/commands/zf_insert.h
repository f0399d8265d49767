// Detail drawing insertion: the construction or fabrication drawings that the roll-former
// system's wall system file declares ("CON_DWG"/"FAB_DWG" lines: kind, file name, description)
// are listed; each chosen one is inserted as a block at a point the user picks, at the typed scale
// in the drawing's units. "Insert Settings" of "Zeltwall" keeps the kind and the scale.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"

class zf_insert : public zf_dialog {
 public:
  static constexpr int kScale = 1000, kConstruction = 1003, kFabrication = 1004, kList = 1015, kAddDwg = 149;
  static constexpr const char* kDefaultSettings = "1 0 1.0";

  zf_insert();
  static void run_pid();  // c:pid

  void load_detail_drawings(const std::string& system);
  void read_insert_settings();
  bool OnInitDialog() override;
  void OnOK() override { on_insert(); }
  void fill_drawing_list();
  void on_construction();
  void on_fabrication();
  void on_insert();
  void on_add_dwg();
  void save_insert_settings();
  void insert_selected();
  void insert_drawing(const std::string& file_name);

  std::vector<std::string> lines;  // the detail drawing lines, in file order
  std::string settings, scale_text;
  bool construction = true, fabrication = false;

 private:
  void choose_kind(bool fabrication_drawings);
  std::vector<std::size_t> listed_;  // the line of each list item
  std::vector<std::string> chosen_;  // file names of the chosen items, in list order
  bool add_dwg_ = false;
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 4;
};
