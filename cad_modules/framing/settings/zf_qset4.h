// The brickwork and integrity settings page of the settings sheet: the BRICK record ("brick
// settings") with the brick gauge (brick length, depth and height, joint and cavity widths, bond
// type), drawn as three courses of the bond; and the integrity checks switched on or off, kept
// in the registry only ("Panel Integrity", one character a check).
#pragma once

#include <array>
#include <string>

#include "opening_page.h"

class zf_qset4 : public opening_page {
 public:
  static constexpr int kBond = 1006;
  // The check boxes in the order of the characters of "Panel Integrity".
  static constexpr std::array<int, 10> kChecks = {1009, 1011, 1007, 1008, 1010, 1012, 1013, 1014, 1015, 1016};
  static constexpr const char* kRecordName = "brick settings";
  static constexpr const char* kDefault = "BRICK 230 110 76 10 40 2";
  static constexpr const char* kIntegrityName = "Panel Integrity";
  static constexpr const char* kAllChecks = "111111111111";

  zf_qset4();
  void load_page() override;
  bool save_page() override;
  // The BRICK record: lengths each followed by a blank, then the bond type as typed.
  std::string saved_record() const { return "BRICK " + saved_lengths() + bond; }
  std::string saved_integrity() const;

  std::string bond, integrity;
  std::array<bool, 10> checks{};

 protected:
  void build() override;
  void show_record() override;
  void draw_picture(gui::TDeviceContext&, int) override {}
  void draw_diagram(gui::TDeviceContext& dc, const gui::TRect& frame) override;

 private:
  void read_integrity();
};
