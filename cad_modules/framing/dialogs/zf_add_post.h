// The post library: the posts of a wall system (POST records below "[POST DATA]"), with sizes and
// weights shown in the drawing's units and stored in millimetres and kilograms. A file without
// the post header is seeded with three default posts when the library opens.
#pragma once

#include <string>
#include <vector>

#include "library_editor.h"

class zf_add_post : public library_editor {
 public:
  static constexpr int kSystem = 1014, kSystemButton = 1015, kName = 1000, kPartNumber = 1001, kShape = 1012,
                       kShapeButton = 1011, kWidth = 1003, kDepth = 1006, kWeight = 1007, kList = 1033, kAdd = 6,
                       kDelete = 7, kClose = 2;
  zf_add_post();
  bool OnInitDialog() override;

  // The command "c:paneladdpost" and the other callers.
  static void run_paneladdpost();
  static int show_editor();

  // The POST line of the typed texts, or empty when a size or the weight is no number.
  std::string insert_record() const;

  std::string name, part_number, shape, width, depth, weight;

 private:
  void load_posts();
  void fill_list();
  void on_list_select();
  void on_add();
  void on_delete();
  void clear_fields();
  bool check_entries() const;
  double weight_factor() const { return lunits_ == 2 ? 1.0 : 2.2046; }
  std::vector<std::string> names_, records_;
  std::string selected_;
};
