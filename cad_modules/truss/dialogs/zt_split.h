// c:tvs: selected trusses split at a required height h. The truss line keeps the lower part,
// retyped as a truncated truss of height h; a copy becomes the upper part (a saddle or gable) that
// sits a gap g above it: its datum level raised by h + g, its span shortened at each end to where
// the roof planes cross the cut, and moved 25 along its orientation. "Truss Split" keeps h and g
// (millimetres); the dialog (254) can also give the upper parts a new pitch.
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "common/drawing/owned_selection.h"

class zt_split : public module_dialog {
 public:
  static constexpr int kHeight = 1000, kGap = 1001, kPitch = 1002;
  static constexpr const char* kDefaultSplit = "1000 40";
  // Type, lower part, upper part (each part with its leading letter), 31 rows.
  static const char* const kSplitTable[93];

  zt_split();
  static void run_tvs();
  void run();
  void show_options();
  bool OnInitDialog() override;
  void OnOK() override;

  void load_settings();
  // The lower and upper types of a type (letter case ignored); false when it is not in the table.
  static bool split_types(const std::string& type, std::string& lower, std::string& upper);
  void split_truss(const sds_name truss);

  double h = 1000, g = 40;  // millimetres
  std::string new_pitch = "Same", height_text, gap_text;
  CReadOnlyEdit edits[3];

 private:
  void make_upper_part(const sds_name truss, const sds_point s, const sds_point e, double d, double theta,
                       const std::string& upper, const std::string& lower_type, double height, double pitch);
  double f_ = 1;
  int lunits_ = 2, luprec_ = 0;
};
