// The stud dialog: the section of the first picked stud, another section chosen from the wall
// system's stud materials, and the fixed location (a locked stud carries "panel array" on layer
// "panel_array", a free one "panel stud" on "panel_stud"). "Change" re-makes every confirmed stud
// whose record or location changes; the maximise box opens a search panel whose "Show" marks the
// studs of the drawing by usage.
#pragma once

#include <string>
#include <vector>

#include "zf_object_dialog.h"

class zf_list_stud : public zf_object_dialog {
 public:
  static constexpr int kResource = 352;
  static constexpr int kLibrary = 1000, kName = 1050, kUsage = 1008, kHeight = 1002, kWidth = 1006, kLip = 1003,
                       kThickness = 1004, kYield = 1005, kTensile = 1007, kFixed = 1017, kShow = 1001,
                       kYieldLabel = 1044, kTensileLabel = 1066;
  static constexpr int kLocked = 1018, kCommon = 1019, kGirder = 1020, kJamb = 1021, kBrace = 1022, kTruss = 1023,
                       kJoist = 1024, kPlaster = 1025, kBeamLap = 1026, kShs = 1027, kCurrentName = 1028;
  static constexpr const char* kApps = "panel stud,panel array";

  zf_list_stud();
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  void show_search(bool shown);
  bool search_shown() const { return search_shown_; }

  // The record of a stud re-made from the dialog's record: fields 0 to 12 of the section, then
  // the stud's own usage letter and value.
  static std::string stud_record(const std::string& section, const std::string& own);

  std::string record;  // the first stud's record, or the library line of a chosen name
  std::string library, name, usage, height, width, lip, thickness, yield, tensile;
  bool fixed = false;
  bool search[11] = {};

 private:
  void fill_controls();
  void read_library();
  std::vector<std::string> stud_lines() const;
  void load_stud_names();
  void choose_name();
  void show();
  // Re-makes one stud; false (the stud left as it was) when it cannot be re-made.
  bool rebuild_stud(const sds_name ent, const std::string& own);
  bool search_shown_ = false;
  bool name_changed_ = false;
  gui::TControl* group_ = nullptr;
};
