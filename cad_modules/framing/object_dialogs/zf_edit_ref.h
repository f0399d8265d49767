// The reference mark editor: the type ("Primary" or "Secondary") and index of the picked reference
// marks. "Change" replaces each picked mark by a new one of the chosen type and index at the tip
// of its leader: a text, the leader polyline carrying the reference records and a ring, grouped.
#pragma once

#include <string>

#include "zf_object_dialog.h"

class zf_edit_ref : public zf_object_dialog {
 public:
  static constexpr int kResource = 216, kType = 1050, kIndex = 1000;

  zf_edit_ref();
  // Opens on the pick; the caller keeps and frees the set.
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  std::string type = "Primary", index;

  // Deletes one picked mark: its leader and the text and ring grouped with it.
  static void erase_picked_mark(const sds_name leader);
  // Draws the mark at the point with the type and the whole-number index.
  static void draw_reference_mark(const sds_point point, const std::string& type, const std::string& index,
                                  double text_height);

 private:
  void read_first_mark();
  void fill_types();
};
