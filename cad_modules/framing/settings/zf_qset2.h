// The door settings page of the settings sheet: the PADOOR record ("padoor settings") with the
// head heights and width factors of external and internal hung doors, cavity and face-of-wall
// sliding doors, the archway head height and the auto insert offset; its diagram shows the
// doorway of the field in focus in plan.
#pragma once

#include <string>

#include "opening_page.h"

class zf_qset2 : public opening_page {
 public:
  static constexpr int kAutoOffset = 1025;
  static constexpr const char* kRecordName = "padoor settings";
  static constexpr const char* kDefault = "PADOOR 2135 70 60 435 2100 50 60 2150 10 -30 2100 2080 0 0 100";

  zf_qset2();
  void load_page() override;
  bool save_page() override;
  std::string saved_record() const { return "PADOOR " + saved_lengths(); }

 protected:
  void build() override;
  void draw_picture(gui::TDeviceContext& dc, int mode) override;
};
