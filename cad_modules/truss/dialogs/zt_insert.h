// c:tid: the standard detail drawings of the roll-forming system in use ("CON_DWG" construction
// and "FAB_DWG" fabrication records of its system data file: kind, drawing name, description),
// listed by kind; each one chosen is inserted as a block from the block folder's "zelttruss"
// folder at a point the user picks, at the typed scale in the drawing's units. "Insert Settings"
// of "Zelttruss" keeps the kind and the scale; "Add Dwg" opens the library of c:tad and comes back.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class zt_insert : public module_dialog {
 public:
  static constexpr int kScale = 1000, kConstruction = 1003, kFabrication = 1004, kList = 1015, kAddDwg = 149;
  static constexpr const char* kDefaultSettings = "1 0 1.0";

  zt_insert();
  static void run();  // c:tid

  void load_detail_records(const std::string& system);
  void read_insert_settings();
  bool OnInitDialog() override;
  void OnOK() override { on_insert(); }
  void fill_list();
  void on_construction();
  void on_fabrication();
  void on_insert();
  void on_add_dwg();
  void save_insert_settings();
  void insert_selected() const;
  void insert_detail(const std::string& name) const;

  std::vector<std::string> records;  // the detail records, in file order
  std::string settings, scale_text;
  bool construction = true, fabrication = false;

 private:
  void choose_kind(bool fabrication_details);
  std::string settings_text() const;
  std::vector<std::string> chosen_;  // drawing names of the chosen items, in list order
  bool add_dwg_ = false;
  double factor_ = 1;
};
