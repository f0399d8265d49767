// The forms of the floor's option records, each read with its default and written whole on Save:
// the cutting list options (279), the member colours (288, c:jsc), the label prefixes (134) and
// the bracket plan options (227). The settings form opens them from its "More" menu.
#pragma once

#include <array>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "floor/library/option_records.h"

// "Cutting List Options": the prefixes of top chords, bottom chords and webs, and continuous
// numbering ("jus_options").
class zj_jus_options : public module_dialog {
 public:
  static constexpr int kResource = 279;
  static constexpr int kTop = 1000, kBottom = 1001, kWeb = 1002, kContinuous = 1003;
  zj_jus_options();
  static void run();
  void OnOK() override;  // "Save"

  cutting_list_options options;
};

// "Set Colour By Usage": the colours of end bearers, side bearers, internal bearers and joists
// ("Zf_colours"), each chosen in the host's colour dialog.
class zj_colour : public module_dialog {
 public:
  static constexpr int kResource = 288;
  static constexpr int kEndBearers = 1006, kSideBearers = 1007, kJoists = 1009, kInternalBearers = 1011,
                       kEndButton = 1013, kSideButton = 1008, kJoistButton = 1010, kInternalButton = 1012,
                       kPicture = 1033;
  zj_colour();
  static void run_jsc();
  bool OnInitDialog() override;
  void OnOK() override;  // "Save"

  std::array<std::string, 4> colours;  // end, side, internal, joists
  bool is_default = false;
  int picture = 165;
  std::array<CReadOnlyEdit, 4> boxes;

 private:
  void choose(std::size_t use);
};

// "Floor Labeling Options": the four label prefixes and what tells members apart ("Zf_labels").
class zf_prefix : public module_dialog {
 public:
  static constexpr int kResource = 134;
  static constexpr int kEndPrefix = 1000, kSidePrefix = 1001, kInternalPrefix = 1002, kJoistPrefix = 1003,
                       kMaterialTypes = 1012, kMaterialLengths = 1013, kReferenceLevels = 1014, kJoiningMembers = 1015,
                       kSupportPoints = 1016, kServiceHoles = 1017, kContinuous = 1018, kNoCommonCollection = 1019,
                       kPicture = 1032;
  zf_prefix();
  // The options dialog of the settings form.
  static void show_options();
  void OnOK() override;  // "Save": a prefix that would shift the record's fields keeps the form open

  label_prefixes labels;
  int picture = 199;
  std::array<CReadOnlyEdit, 4> prefix_edits;
};

// "Bracket Plan Options": which connections the bracket plan shows ("bracket options").
class zj_bpset : public module_dialog {
 public:
  static constexpr int kResource = 227;
  static constexpr int kMemberEnds = 1012;  // then 1013, 1014, 1015
  zj_bpset();
  // The options dialog of the settings form and of the bracket plan.
  static void show_options();
  void OnOK() override;  // "Save"

  std::array<bool, 4> shown{};
};
