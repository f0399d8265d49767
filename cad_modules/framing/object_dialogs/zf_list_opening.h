// The opening dialog: the first picked opening's library, code, head, heights, width and clearance,
// flagged pink-red where the picked openings differ. "Change" writes the changed values to each
// confirmed opening (stretching its trace about its middle to a new width and updating its code
// text); expanded (the title bar's maximise box), "Find" marks and counts every opening of the
// drawing that matches the ticked values.
#pragma once

#include <string>

#include "zf_object_dialog.h"

class zf_list_opening : public zf_object_dialog {
 public:
  static constexpr int kResource = 200;
  static constexpr int kLibrary = 1000, kHead = 1001, kHeight = 1002, kWidth = 1003, kCode = 1004, kClearance = 1005,
                       kSill = 1006, kHeadCalculator = 1023, kFitted = 1044, kGroup = 1097, kMatchLibrary = 1017,
                       kMatchHead = 1018, kMatchHeight = 1019, kMatchSill = 1020, kMatchWidth = 1021, kMatchCode = 1022,
                       kMatchClearance = 1024, kMatchFitted = 1025, kViewLoads = 1031, kFind = 1032;
  static constexpr int kCollapsedWidth = 380, kExpandedWidth = 520, kHeightPixels = 300;

  zf_list_opening();
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  void expand();
  void collapse();
  bool expanded() const { return expanded_; }
  // After "Find": how many matches were marked.
  int match_count() const { return match_count_; }

  std::string library, code, head, height, clearance, width, sill;
  bool match_library = false, match_head = false, match_height = false, match_sill = false, match_width = false,
       match_code = false, match_clearance = false, match_fitted = false;

 private:
  void read_first_opening();
  void flag_differing_openings();
  void show_in_drawing_units();
  void show_find_controls(bool show);
  void calculate_head();
  void on_head_or_height(int edited);
  void on_sill();
  void show_loads();
  void find_matches();
  int count_matches(const sds_name ent, const std::string& record);
  void apply_width(const sds_name ent, double new_width);
  static void update_code_text(const std::string& record, const std::string& code);
  // A length box as drawing units, or nullopt when the text is no length.
  std::optional<double> drawing_length(const std::string& text) const;
  std::string unit_text(double value) const;

  std::string first_record_;
  double first_length_ = 0;
  bool expanded_ = false, finding_ = false;
  int match_count_ = 0;
};
