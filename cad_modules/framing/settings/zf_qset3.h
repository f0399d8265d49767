// The robe and garage door settings page of the settings sheet: the RBDOOR record ("rbdoor
// settings") with the head heights and factors of hinged and sliding robe doors, the nibbed
// robe's head height and nib length and the auto insert offset. The garage door group is shown
// disabled and holds no setting. Its diagram shows the robe of the field in focus in plan.
#pragma once

#include <string>

#include "opening_page.h"

class zf_qset3 : public opening_page {
 public:
  static constexpr int kAutoOffset = 1025;
  static constexpr int kGarageIds[] = {1016, 1026, 1027};
  static constexpr const char* kRecordName = "rbdoor settings";
  static constexpr const char* kDefault = "RBDOOR 2100 50 60 90 2120 20 -20 -40 2100 100 100";

  zf_qset3();
  void load_page() override;
  bool save_page() override;
  std::string saved_record() const { return "RBDOOR " + saved_lengths(); }

 protected:
  void build() override;
  void draw_picture(gui::TDeviceContext& dc, int mode) override;
};
