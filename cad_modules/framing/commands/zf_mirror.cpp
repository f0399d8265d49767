#include "zf_mirror.h"

#include <cmath>
#include <numbers>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"

namespace pr = panel_records;

void zf_mirror::run_pmi() {
  zf_mirror mirror;
  mirror.mirror_panels();
}

void zf_mirror::mirror_panels() {
  if (select_panels() == RTNORM && pick_mirror_line() == RTNORM) {
    sds_prompt("\nMirroring Panels...Please Wait...\n");
    get_drawing_unit_factor(factor_);
    // Every panel's code is read whole before any is mirrored: a record given twice or a height or
    // rake angle that is no number is refused naming the panel, and no copy is made.
    for (long i = 0; i < selection_.count(); ++i) {
      sds_name ent;
      if (!selection_.at(i, ent)) continue;
      const kept_record code = read_kept_record(ent, pr::kCode, describe_panel(ent), record_need::optional);
      if (!code.present) continue;
      code.number(pr::code::kRakeAngle, "rake angle");
      code.number(pr::code::kStartHeight, "start height");
    }
    for (long i = 0; i < selection_.count(); ++i) {
      sds_name ent, copy;
      std::string type;
      if (!selection_.at(i, ent)) continue;
      get_entity_string(ent, type, 0);
      if (!mirror_entity(ent, copy) || type != "TRACE") continue;
      adjust_mirrored_code(copy);
      swap_mirrored_ends(copy);
    }
    sds_prompt("\nMirroring Panels Now Complete...\n");
  }
  selection_.release();
  sds_redraw(nullptr, 1);
}

int zf_mirror::select_panels() {
  sds_prompt("\nSelect Panels to Mirror...\n");
  return cancel_fails(selection_.select(nullptr, "", ""));
}

int zf_mirror::pick_mirror_line() {
  int rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Start of Mirror Line...\n", p1_));
  if (rc == RTNORM) sds_polar(p1_, std::numbers::pi / 2, 1000, p2_);
  return rc;
}

// Only a copy the host really made is adjusted: the last entity must have changed.
bool zf_mirror::mirror_entity(const sds_name ent, sds_name copy) const {
  sds_name before = {0, 0};
  sds_entlast(before);
  sds_command(RTSTR, "mirror", RTENAME, ent, RTSTR, "", RTPOINT, p1_, RTPOINT, p2_, RTSTR, "N", 0);
  return sds_entlast(copy) == RTNORM && (copy[0] != before[0] || copy[1] != before[1]);
}

// The copy's start is the original's end: its height is the start height plus the rise over the
// panel's length, and the rake runs the other way.
void zf_mirror::adjust_mirrored_code(const sds_name copy) const {
  // (Its original's code was read whole before it was mirrored.)
  const kept_record code = read_kept_record(copy, pr::kCode, describe_panel(copy), record_need::optional);
  if (!code.present) return;
  std::string record = code.text;
  double length = get_member_length(copy) / factor_;
  double angle = code.number(pr::code::kRakeAngle, "rake angle");
  double start = code.number(pr::code::kStartHeight, "start height");
  std::string old_start = kept_field(record, pr::code::kStartHeight);
  std::string field9 = kept_field(record, 9), field10 = kept_field(record, 10);
  set_record_field(record, format_real(start + length * std::tan(degrees_to_radians(angle)), 2, 0),
                   pr::code::kStartHeight);
  set_record_field(record, old_start, pr::code::kEndHeight);
  set_record_field(record, format_real(-angle, 2, 3), pr::code::kRakeAngle);
  set_record_field(record, field10, 9);
  set_record_field(record, field9, 10);
  set_xdata_text(copy, pr::kCode, record);
}

void zf_mirror::swap_mirrored_ends(const sds_name copy) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(copy, c1, c2, c3, c4) != RTNORM) return;
  set_entity_point(copy, c3, 10);
  set_entity_point(copy, c4, 11);
  set_entity_point(copy, c1, 12);
  set_entity_point(copy, c2, 13);
}
