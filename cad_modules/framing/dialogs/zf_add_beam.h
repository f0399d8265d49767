// The beam library: the beams of a wall system (BEAM records below "[BEAM LIST]" or "[BEAM DATA]"),
// with lengths shown in the drawing's units and stored in millimetres. It never adds a beam header:
// a file without one takes no beam. A field the user changes turns blue, and Add/Update stays
// disabled until something has changed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/controls/hmx_controls.h"
#include "library_editor.h"

class zf_add_beam : public library_editor {
 public:
  static constexpr int kSystem = 1050, kName = 1001, kPartNumber = 1002, kHeight = 1003, kWidth = 1004,
                       kClearance = 1005, kType = 1051, kColourLabel = 1107, kColour = 1007, kNote = 1008, kList = 1033,
                       kAdd = 1, kDelete = 1031, kClose = 2;
  zf_add_beam();
  bool OnInitDialog() override;
  void OnOK() override;  // Add/Update: stores and keeps the dialog open

  // The code beam dialog's "Add Beam" and the beam list's "Add Beam": the same dialog.
  static void run_editor();
  static int show_editor();

  // The BEAM line of the typed texts, or empty when a length does not read in the drawing's units.
  std::string insert_record() const;
  const hmx_control& coloured(int id) const { return *coloured_.at(id); }

  std::string name, part_number, height, width, clearance, type, colour, note;

 private:
  void declare_controls();
  void declare_handlers();
  void load_beams();
  void fill_lists();
  void on_list_double_click();
  void on_choose_system();
  void on_colour();
  void on_add();
  void on_delete();
  void changed(int id);
  void show_colour();
  bool check_entries();
  void clear_fields();
  std::string length(const std::string& millimetres) const;
  std::vector<std::string> names_, records_;
  std::map<int, std::unique_ptr<hmx_control>> coloured_;
  std::string selected_;
};
