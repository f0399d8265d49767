// The special noggin dialog: the minimum length, required heights and orientation of the picked
// special noggins, written to every confirmed noggin on "Change"; the maximise box opens a search
// panel whose "Find" marks and counts the noggins of the drawing that match the first one.
#pragma once

#include <string>
#include <vector>

#include "zf_object_dialog.h"

class zf_list_snx : public zf_object_dialog {
 public:
  static constexpr int kResource = 353;
  static constexpr int kDescription = 1001, kDrawing = 1002, kMinLength = 1003, kHeights = 1004, kStrong = 1018,
                       kWeak = 1017, kFind = 1031, kGroup = 1097;
  // The search check boxes: full, drawing, description, length, height, orientation, all.
  static constexpr int kFullMatch = 1005, kDrawingMatch = 1006, kDescriptionMatch = 1007, kLengthMatch = 1008,
                       kHeightMatch = 1009, kOrientationMatch = 1010, kAll = 1012;

  zf_list_snx();
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  // Shows or hides the search panel (the title bar's maximise and minimise boxes).
  void show_search(bool shown);
  bool search_shown() const { return search_shown_; }

  // The required heights of a record's field 5, each as a length of the drawing.
  static std::vector<std::string> heights_of(const std::string& record);

  std::string description, drawing_name, min_length, heights;
  bool strong = false, weak = false;
  bool full_match = false, drawing_match = false, description_match = false, length_match = false, height_match = false,
       orientation_match = false, all = false;
  std::string first_record;

 private:
  void find();
  std::string orientation_code() const;
  // The heights box as millimetres joined by blanks; nullopt (after an alert) when one is no length.
  std::optional<std::string> typed_heights() const;
  bool search_shown_ = false;
  bool orientation_clicked_ = false;
  gui::TControl* group_ = nullptr;
};
