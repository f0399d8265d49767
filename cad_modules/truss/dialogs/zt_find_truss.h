// c:tft: finding a labelled truss in a large drawing. Every truss label of the drawing (the labels
// of the plan's truss lines and of the detail sheets' truss texts) is listed in a tree under the
// description of its type; a double click closes the dialog, marks the truss lines of that label
// and zooms to the detail sheet that shows it.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/drawing/owned_selection.h"

class zt_find_truss : public module_dialog {
 public:
  static constexpr int kTree = 1118;

  zt_find_truss();
  static void run();

  bool OnInitDialog() override;
  void on_tree_double_click();
  // Marks the truss lines of the label and zooms to its sheet; answers the count marked.
  int search(const std::string& text);

  std::vector<std::string> types, pairs;  // types met, and "type label" texts, letter case ignored

 private:
  void collect_labels();
  void build_lists();
  void add_entry(const std::string& type, const std::string& label);
  void fill_tree();
  void zoom_to_sheet(const sds_name text);

  owned_selection labelled_;
  double f_ = 1;
};
