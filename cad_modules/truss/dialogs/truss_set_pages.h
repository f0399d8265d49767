// The five pages of the job settings sheet (c:xset): Layouts (the TRUSS_SET record and the design
// code), Loadings (the loading record of the roof load, the verandah settings shown only), Roof
// Battens (the roof batten, ceiling batten and valley records), Labels (the truss label
// prefixes) and Options (the preset materials and the cutting list options).
#pragma once

#include <string>
#include <vector>

#include "truss_set_page.h"

// Layouts: the TRUSS_SET record in the layout every editor writes (settings/truss_settings.h);
// the fields the page does not show (the construction, filler fields) go back as they were read.
// The layout colour is the user's "truss layout colour" setting.
class truss_set1 : public truss_set_page {
 public:
  static constexpr int kSystem = 1050, kDesignCode = 1055, kRoofLoad = 1056, kWind = 1057, kModel = 1061,
                       kRoofPitch = 1000, kSubPitch = 1002, kSnow = 1003, kRoofRl = 1001, kHipMethod = 1058,
                       kOverhang = 1060, kPitchType = 1059, kTrussSpacing = 1004, kFirstTrunc = 1005,
                       kTruncSpacing = 1006, kFirstJack = 1007, kNextJack = 1008, kJackSpacing = 1009,
                       kEaveSearch = 1010, kMinEave = 1011, kOffset = 1012, kLayoutColour = 1013, kWindCaption = 1088,
                       kSnowCaption = 1089, kRoofPitchButton = 1090, kSubPitchButton = 1091, kColourButton = 1096,
                       kTrussFlag = 1141, kFirstTruncFlag = 1142, kTruncFlag = 1143, kJackFlag = 1144;

  truss_set1() : truss_set_page("truss_set1", 0) {}
  void load_page();
  void save_page();
  // The record the page's texts make; false when a shown field is empty or does not read.
  bool built_record(std::string& record) const;

  std::string truss_record, loads_record;
  std::string system, design_code, roof_load, wind, roof_pitch, sub_pitch, snow, roof_rl, hip_method, overhang,
      pitch_type, truss_spacing, first_trunc, trunc_spacing, first_jack, next_jack, jack_spacing, eave_search, min_eave,
      truss_offset, layout_colour;

 protected:
  void build() override;

 private:
  void read_lengths_and_codes();
  void toggle_caption(int id);
  void fill_list(int id);
  void on_pitch_button(int id);
  void on_system_changed();
  void on_roof_load_changed();
  std::string find_system_truss_record(const std::string& key) const;
};

// Loadings: the loading record "zt_load_" + roof load. It is the one record of c:tlset (settings/
// job_records.h, 21 fields): the page sets the fields it shows and keeps the others as read.
class truss_set2 : public truss_set_page {
 public:
  static constexpr int kRoofLive = 1045, kCeilingLive = 1046, kRoofDead = 1047, kCeilingDead = 1052, kServices = 1093,
                       kRestraints = 1050, kSuspended = 1004, kShuttered = 1017, kUnits = 1141, kRoofDeadButton = 1092,
                       kCeilingDeadButton = 1094, kVerandahType = 1110, kVerandahMethod = 1111, kVerandahPitch = 1008,
                       kVerandahSpacing = 1043, kVerandahRl = 1044;

  truss_set2() : truss_set_page("truss_set2", 1) {}
  void load_page();
  void save_page();
  bool built_record(std::string& record) const;
  void show_loads_default();
  void refresh_from_system();

  std::string system, design_code, roof_load, loads_record, verandah_record;
  std::string roof_live, ceiling_live, roof_dead, ceiling_dead, services, restraints, verandah_type, verandah_method,
      verandah_pitch, verandah_spacing, verandah_rl;
  bool suspended = false, shuttered = false;

 protected:
  void build() override;

 private:
  void transfer_dead_load(int id);
  double load_factor() const { return lunits_ == 2 ? 1.0 : kPsfPerKpa; }
};

// Roof Battens: the roof batten and valley records of the roof load and the ceiling batten record.
class truss_set3 : public truss_set_page {
 public:
  static constexpr int kFirstType = 1051, kFirstLength = 1044, kFirstLap = 1055, kNextType = 1052, kNextLength = 1041,
                       kNextLap = 1042, kSafetyType = 1053, kSafetyLength = 1061, kSafetyLap = 1062,
                       kEndCeilingType = 1056, kEndCeilingLength = 1045, kEndCeilingLap = 1058, kIntCeilingType = 1057,
                       kIntCeilingLength = 1046, kIntCeilingLap = 1047, kFirstValleyType = 1059,
                       kFirstValleyLength = 1048, kFirstValleyLap = 1063, kNextValleyType = 1060,
                       kNextValleyLength = 1049, kNextValleyLap = 1050, kEndSpacing = 1043, kIntSpacing = 1064,
                       kCeilingSpacing = 1066;

  truss_set3() : truss_set_page("truss_set3", 2) {}
  void load_records();
  void save_roof_battens();
  void save_ceiling_battens();
  void save_valleys();
  bool roof_batten_text(std::string& record) const;
  bool ceiling_batten_text(std::string& record) const;
  bool valley_text(std::string& record) const;
  void apply_system_roof_battens();
  void apply_system_ceiling_battens();
  void apply_system_valleys();
  void show_roof_battens_default();
  void show_ceiling_battens_default();
  void show_valleys_default();
  // The list of a choice: "None" and the names of the system's lines of the kind, each once.
  std::vector<std::string> type_list(bool valleys) const;

  std::string system, roof_load, batten_record, ceiling_record, valley_record;
  // The choices and numbers by control, in the order of kTexts.
  std::string texts[24];
  static const int kTexts[24];

 protected:
  void build() override;

 private:
  std::string& text(int id);
  const std::string& text(int id) const;
};

// Labels: the user's truss label prefixes ("truss prefix", registry only).
class truss_set4 : public truss_set_page {
 public:
  static constexpr int kContinuous = 1034, kNoCommon = 1017, kValleySupport = 1030;
  static const int kPrefixIds[30];

  truss_set4() : truss_set_page("truss_set4", 3) {}
  void load_prefixes();
  void save_prefixes();
  bool built_record(std::string& record) const;

  std::string prefix_record;
  std::string prefixes[30], valley_support;
  bool continuous = false, no_common = false;

 protected:
  void build() override;

 private:
  void read_prefix_record();
};

// Options: the preset materials ("Material Selection") and the cutting list options
// ("on_page_options").
class truss_set5 : public truss_set_page {
 public:
  static constexpr int kBottom = 1109, kTop = 1110, kWeb = 1111, kPanelSpacing = 1003, kReset = 1032,
                       kContinuous = 1035, kSortLength = 1036, kSortLeftRight = 1037, kCollect = 1038;
  static const int kCuttingIds[10];

  truss_set5() : truss_set_page("truss_set5", 4) {}
  void load_page();
  void save_material_selection();
  // The cutting list options record of the page's texts; empty when it is not well formed.
  std::string on_page_options_text() const;
  void save_on_page_options();
  // "Reset" and a new system: "Auto" materials and no panel spacing; the page is marked changed.
  void reset_materials();
  void show_materials_default();
  void show_on_page_options_default();
  // The material key a combo box text names: an offered entry's key, a stored key as it stands,
  // else "Auto".
  std::string material_key_of(const std::string& text, const std::string& stored) const;
  std::string entry_of_key(const std::string& key) const;

  std::string system, material_selection, on_page_options;
  std::vector<std::string> material_records, material_entries;
  std::string bottom, top, web, panel_spacing;
  std::string cutting[10];
  bool continuous = false, sort_length = false, sort_left_right = false, collect = false;

 protected:
  void build() override;

 private:
  void fill_material_lists();
};
