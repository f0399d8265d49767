// Beam coding of picked traces and the width adjustment of a beam TRACE.
#include "beam_coding.h"

#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/views/view_helpers.h"
#include "frame_coding.h"
#include "framing/settings/record_fields.h"
#include "panel_records.h"

namespace pr = panel_records;

namespace {

// The fields an existing beam keeps when it is coded again.
constexpr int kKeptBeamFields[] = {7, 8, 12, 13, 14, 15};
const char* const kPanelRecords[] = {pr::kTrace, pr::kCode, pr::kLoad, pr::kMaterial, pr::kMaterialB};

void point_towards(const sds_point from, const sds_point towards, double distance, sds_point out) {
  double dx = towards[0] - from[0], dy = towards[1] - from[1];
  double length = std::hypot(dx, dy);
  if (length == 0) return;
  out[0] = from[0] + dx / length * distance;
  out[1] = from[1] + dy / length * distance;
  out[2] = from[2];
}

// The beam code's colour, read whole before any entity is coded, so that a damaged one codes none;
// a code cut before its colour leaves the colour by block (0).
int beam_colour(const std::string& record) {
  const std::string colour = kept_field(record, pr::beam::kColour);
  return colour.empty()
             ? 0
             : static_cast<int>(number_or_refuse(colour, "the beam code \"" + record + "\"", "colour", {0, 256}));
}

void code_one(const sds_name ent, const std::string& record, const std::string& existing, double width, int colour) {
  std::string beam = record;
  if (!existing.empty())
    for (int field : kKeptBeamFields) set_record_field(beam, kept_field(existing, field), field);
  set_xdata_text(ent, pr::kBeam, beam);
  for (const char* app : kPanelRecords) clear_xdata(ent, app);
  change_entity_colour(ent, colour);
  adjust_beam_width(ent, width);
  if (kept_field(record, pr::beam::kProfile) == "Webbed") set_panel_material(ent, pr::kDefaultLongMaterial);
  set_entity_string(ent, "Beam", 8);
}

}  // namespace

bool adjust_beam_width(const sds_name trace, double width) {
  sds_point c10, c11, c12, c13;
  if (get_entity_corners(trace, c10, c11, c12, c13) != RTNORM) return false;
  if (width <= 0 || std::fabs(std::hypot(c10[0] - c11[0], c10[1] - c11[1]) - width) < 1e-9) return false;
  point_towards(c11, c10, width, c10);
  point_towards(c13, c12, width, c12);
  set_entity_point(trace, c10, 10);
  set_entity_point(trace, c12, 12);
  mark_entity(trace, 1);
  sds_prompt("\nBeam Width Adjusted...\n");
  return true;
}

bool code_selection_as_beams(const sds_name selection, const std::string& record, const std::string& width_text) {
  // Check first: a record that is no beam must not strip the panels of their records.
  if (!panel_record_is_valid(pr::kBeam, record)) return false;
  int lunits = 2, luprec = 0;
  double factor = 1;
  get_drawing_units(factor, lunits, luprec);
  sds_real width = 0;
  if (sds_distof(width_text.c_str(), lunits, &width) != RTNORM) width = 0;
  const int colour = beam_colour(record);
  long count = 0;
  if (sds_sslength(selection, &count) != RTNORM) return false;
  // The beams' own records, whose fields they keep, are read by the one rule before any entity is
  // coded: one given twice is refused naming the beam and codes none.
  std::vector<std::string> existing(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    existing[static_cast<std::size_t>(i)] =
        read_kept_record(ent, pr::kBeam, describe_entity(ent, "the beam"), record_need::optional).text;
  }
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    if (has_xdata(ent, pr::kTrace) || has_xdata(ent, pr::kBeam))
      code_one(ent, record, existing[static_cast<std::size_t>(i)], width, colour);
  }
  return true;
}
