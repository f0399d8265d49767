// The opening library browser: the openings of one kind ("AW", "AD", "TW", "TD") in a window
// supplier's library, as a tree of height series and their four-character codes (height code,
// then width code), with the nominal and the opening sizes of the selected code. The library
// windows commands start it on their current code and take the code back; the window settings
// page only browses.
#pragma once

#include <string>

#include "common/dialogs/zf_dialog.h"
#include "framing/openings/da2_library.h"

class zf_view_open : public zf_dialog {
 public:
  static constexpr int kLibraryName = 1000, kOpeningType = 1001, kNominalWidth = 1006, kHeadLocation = 1007,
                       kOpeningWidth = 1009, kNominalHeight = 1012, kOpeningHeight = 1013, kTree = 1017;

  zf_view_open();
  // Shows the browser over the host's window. Every selection of a code sets the code, so the
  // caller gets the code selected last whichever button closed the browser.
  static void run_dialog(const std::string& library, const std::string& kind, std::string& code);

  bool OnInitDialog() override;
  void OnOK() override;  // "Select": the selected code

  std::string library_name, kind_label, code;
  std::string window_settings;  // the drawing's "window settings" record
  da2_sections library;         // the entry lines of the kind's heights and widths sections
  std::string nominal_height, nominal_width, opening_type, head_location, opening_height, opening_width;

 private:
  void load_window_settings();
  void read_library();
  void fill_tree();
  void show_properties();
  void find_nominal_sizes();
  void on_tree_selchanged();
  void on_tree_dblclk();
  // The selected code item's text; empty when nothing is selected, `code` when a series is.
  std::string selected_code() const;
};
