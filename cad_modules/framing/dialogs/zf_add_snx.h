// The special noggin library: noggins made from a drawing of the block folder's "zeltwall" folder,
// each with the orientations it may take, a minimum length and the heights that need it (SNX
// records below "[SPECIAL DWG]", keyed by description). Lengths are shown in the drawing's units
// and stored in millimetres. Add closes the dialog and cuts the drawing out at the command line.
#pragma once

#include <string>
#include <vector>

#include "library_editor.h"

class zf_add_snx : public library_editor {
 public:
  static constexpr int kSystem = 1050, kList = 1015, kName = 1002, kDescription = 1001, kMinimumLength = 1003,
                       kHeights = 1004, kStrong = 1018, kWeak = 1017, kAdd = 1, kDelete = 3, kClose = 2;
  zf_add_snx();
  bool OnInitDialog() override;

  // The command "c:paneladdsnx" and the special noggin dialog's "Add/Edit Data".
  static void run_paneladdsnx();
  static int show_editor();

  // The SNX line of the typed texts, or empty when the minimum length or a height does not read
  // as a length in the drawing's units.
  std::string insert_record() const;

  std::string name, description, minimum_length, heights;
  bool strong = false, weak = false;

 private:
  void declare_handlers();
  void load_library();
  void fill_lists();
  void on_list_select();
  void show_heights(const std::string& millimetres);
  void on_delete();
  // After the dialog closed with Add: the picks, the drawing and the record.
  void add_at_command_line();
  bool check_entries() const;
  // The heights as typed, one text per height: in imperial drawings the pieces before each inch
  // mark, in decimal drawings the blank-separated values.
  std::vector<std::string> height_texts() const;
  std::string heights_to_metric() const;
  std::vector<std::string> lines_;
  std::string selected_;
};
