// c:tl and c:tla: the truss labels of a plan layout. Each truss line gets a label text beside it
// and the label in its "zt_labeled": the prefix of its type (the user's "truss prefix" record), a
// number and "AS" when a saddle is attached to it. Identical trusses (equal take-off records but
// for their identity) share a label unless "No Common Collection" is on; with "Continuous
// Numbering" the numbers run on from type to type. Old labels of the selection are deleted first,
// so a second run renumbers.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_truss_label {
 public:
  static void run_tl();
  void run();

  struct type_row {
    const char* keyword;
    int prefix_field;  // 1-based field of the prefix record
  };
  static const type_row kTypes[32];

  // The label of a truss: prefix and number; empty where the prefix has three or more characters.
  static std::string label_text(const std::string& prefix, int number);

 private:
  void label_type(const type_row& row);
  void place_label(const std::string& handle, int prefix_field, int number);

  std::string prefixes_;
  double height_ = 1;
  int start_ = 1;
  std::vector<std::string> keys_, handles_, types_;
  std::vector<bool> labelled_;
};
