// The detail drawing insertion the modules share: the construction ("CON_DWG") and fabrication
// ("FAB_DWG") records of a system file (kind, drawing name, description) are listed by kind; each
// item chosen is inserted as a block from the module's folder below the block folder, at a point
// the user picks and at the typed scale in the drawing's units. "Insert Settings" of the module's
// registry section keeps the kind and the scale ("1 0 1.0" at first). "Add Dwg" (menu command
// 149) closes the dialog so that its command can run the detail library and open it again.
// Each module lays out the controls and reads its own system file.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

class detail_insert_dialog : public module_dialog {
 public:
  static constexpr int kScale = 1000, kConstruction = 1003, kFabrication = 1004, kList = 1015, kAddDwg = 149;
  static constexpr const char* kDefaultSettings = "1 0 1.0";

  struct module_places {
    const char* section;  // the registry section of "Insert Settings"
    const char* folder;   // the module's folder below the block folder
    const char* prompt;   // asked before each insertion point
  };
  detail_insert_dialog(std::string name, module_places places);

  // Keeps the lines that hold a detail kind, each cut at 1510 characters.
  void load_detail_records(const std::vector<std::string>& lines);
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
  bool add_dwg_chosen() const { return add_dwg_; }

  std::vector<std::string> records;  // the detail records, in file order
  std::string settings, scale_text;
  bool construction = true, fabrication = false;

 protected:
  // The bindings and handlers of the controls, once the module has declared them.
  void bind_controls();

 private:
  void choose_kind(bool fabrication_details);
  std::string settings_text() const;
  module_places places_;
  std::vector<std::size_t> listed_;  // the record of each list item
  std::vector<std::string> chosen_;  // drawing names of the chosen items, in list order
  bool add_dwg_ = false;
  double factor_ = 1;
};
