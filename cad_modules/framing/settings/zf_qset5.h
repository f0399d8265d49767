// The settings sheet's labelling and post page: the prefixes and markers of the panel labelling
// ("labelling", registry only) and the post settings the post command copies onto every post it
// places ("panel post"), whose post types come from the POST records of the wall system file.
#pragma once

#include <string>
#include <vector>

#include "qset_page.h"

class zf_qset5 : public qset_page {
 public:
  enum : int {
    kLoadBearing = 1001,
    kNonLoadBearing = 1002,
    kDisableSorting = 1003,
    kLocationMarker = 1004,
    kStructural = 1005,
    kExternal = 1006,
    kInternal = 1007,
    kPostSize = 1008,
    kPostProfile = 1009,
    kPostSpacing = 1010,
    kBeam = 1011,
    kPost = 1012,
    kCeiling = 1013,
    kPostHeight = 1014,
    kIntermediate = 1015,
    kPostBase = 1016,
    kPostTypeLabel = 1045,
    kPostType = 1051,
  };
  static constexpr const char* kLabelling = "labelling";
  static constexpr const char* kDefaultLabelling = "L N S C B P E I M 0 0 EOL";
  static constexpr const char* kPanelPost = "panel post";
  static constexpr const char* kDefaultPost = "75 3000 75 S \"75x75x2.5 SHS\" NA 5.566 0 3000 0 X X X X 0 X EOL";

  zf_qset5();
  void load_page() override;
  bool save_page() override;
  // Fills the post fields from a text laid out as "panel post" (the page's record or a library
  // record); fields that are not numbers leave their values as they are.
  void show_post_record(const std::string& record);

  // The post library's editor, which the "Post Type #" label opens; set by the module (the
  // dialogs sit above the settings).
  static inline void (*edit_post_library)() = nullptr;

  // The wall system the page offers its post types from: page 0's.
  std::string system_name;
  // Labelling prefixes and markers, in record order, and the two switches.
  std::string prefixes[9];
  bool location_marker = false, disable_sorting = false;
  // Post settings; the size shows width and depth, which are kept apart for saving.
  std::string post_type, post_size, post_profile, post_spacing, post_base, post_height;

 protected:
  void build() override;

 private:
  bool save_post_record();
  void read_post_library();
  void choose_post_type();
  std::vector<std::string> library_;  // the text after "POST " of each POST line
  std::string width_, depth_, part_number_, weight_;
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};
