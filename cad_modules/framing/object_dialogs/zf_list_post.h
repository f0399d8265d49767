// The post dialog: the first picked post's type, size, shape, mass, height, base level and label,
// another post type chosen from the wall system file, and on "Change" the changed values written
// to every confirmed post. A post whose size or shape changes is re-made from its own outline,
// keeping the point its anchor code fixes.
#pragma once

#include <string>
#include <vector>

#include "zf_object_dialog.h"

class zf_list_post : public zf_object_dialog {
 public:
  static constexpr int kResource = 329;
  static constexpr int kSystem = 1050, kType = 1051, kSize = 1002, kPart = 1008, kMass = 1009, kShape = 1003,
                       kOverall = 1006, kBase = 1007, kLabel = 1011, kSuffix = 1010, kAddPost = 1001, kMassLabel = 1066;
  static constexpr const char* kApp = "panel post";
  zf_list_post();
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  // The record a confirmed post gets: its own record with the fields the designer changed.
  std::string amended_record(const std::string& own) const;
  // Makes the post's new outline (CIRCLE or TRACE) for the record from its own old outline and
  // anchor; false when either shape code is unknown or the host refuses the entity.
  bool remake_outline(const sds_name ent, const std::string& own, const std::string& updated);

  std::string record;          // the first post's record, or the chosen type's
  std::string opening_record;  // the first post's record as read at opening
  std::string system, type, size, part, mass, shape, overall, base, label, suffix;
  std::vector<std::string> post_types;

 private:
  void fill_controls();
  void load_post_types();
  std::string find_post_type() const;
  void choose_type();
  void mark_differences();
  void update_post_label(const std::string& own, const std::string& label_text) const;
  bool type_chosen_ = false;
};
