// The window settings page of the settings sheet: the WINDOW record ("window settings") with the
// opening library, the head heights of aluminium and timber windows, the reveals and clearances
// of windows and doors, the floating stud gap and the auto insert offset; its diagram shows the
// aluminium or the timber opening in plan.
#pragma once

#include <string>

#include "opening_page.h"

class zf_qset1 : public opening_page {
 public:
  static constexpr int kAwHead = 1000, kTwHead = 1008, kFloatingGap = 1015, kAutoOffset = 1017, kLibrary = 1050,
                       kAwHeadLabel = 1098, kTwHeadLabel = 1100, kLibraryLabel = 1101;
  static constexpr const char* kRecordName = "window settings";
  static constexpr const char* kDefault = "WINDOW BORAL 2160 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66";

  zf_qset1();
  void load_page() override;
  bool save_page() override;
  // The record as Save stores it: the library name in quotes, every length followed by a blank.
  std::string saved_record() const;

  std::string library;

 protected:
  void build() override;
  void show_record() override;
  void mark_defaults() override;
  void draw_picture(gui::TDeviceContext& dc, int mode) override;

 private:
  void fill_libraries();
  void choose_library();
  void load_library_default();
  void calculate_head(int id);
};
