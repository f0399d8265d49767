// Frame coding of picked panels and of the last traced wall.
#include "frame_coding.h"

#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/views/view_helpers.h"
#include "framing/settings/record_fields.h"
#include "panel_records.h"
#include "wall_system_file.h"

namespace pr = panel_records;

namespace {

constexpr const char* kAllRegenerationSteps = "0 1 2 3 4 5 6";
// Fields of a previous "panel code" that a recoded panel keeps.
constexpr int kKeptCodeFields[] = {5, 6, 7, 9, 10, 13, 14, 15};

// The colour of the panel code, read whole before any panel is coded, so that a damaged one codes
// none. A code record cut before its colour (one the coding refuses) leaves the colour by block (0).
int panel_colour(const frame_records& records) {
  // A code that ends before its colour (one not complete, which coding does not take) has none.
  const std::string colour = kept_trailing_field(records.code, pr::code::kColour);
  return colour.empty() ? 0
                        : static_cast<int>(
                              number_or_refuse(colour, "the panel code \"" + records.code + "\"", "colour", {0, 256}));
}

void finish_panel(const sds_name ent, const frame_records& records, int colour) {
  clear_xdata(ent, pr::kBeam);
  change_entity_colour(ent, colour);
  set_entity_string(ent, wall_layer(kept_field(records.load, pr::load::kSupportType)), 8);
}

}  // namespace

void read_build_settings(const std::string& system, std::string& service_holes, std::string& building_options) {
  std::string line = last_record(system, {"BUILD_SETTINGS"});
  service_holes = kept_field(line, 13);
  building_options = kept_field(line, 19);
  if (service_holes.size() < 3) service_holes = "0";
  if (building_options.size() < 3) building_options = "0000";
}

std::string frame_colour(const std::string& colour, const std::string& support_type) {
  for (const char* ordinary : {"", "256", "20", "60", "212", "0", "255"})
    if (colour == ordinary) {
      char kind = support_type.empty() ? ' ' : support_type[0];
      return kind == 'N' ? "60" : kind == 'S' ? "212" : "20";
    }
  return colour;
}

std::string wall_layer(const std::string& support_type) {
  char kind = support_type.empty() ? ' ' : support_type[0];
  return kind == 'S' ? "stwall" : kind == 'N' ? "nlbwall" : "lbwall";
}

std::string build_panel_code(const std::string& previous, const std::string& base_level, const std::string& height,
                             const std::string& floor_type, const std::string& colour,
                             const std::string& service_holes) {
  std::string code = base_level + " " + height + " " + height + " " + height + " 0 ?? ?? I " + floor_type.substr(0, 1) +
                     " X X X X 1 X X " + colour + " EOL";
  if (kept_trailing_field(previous, pr::code::kEol) != "EOL") return code;
  for (int field : kKeptCodeFields) set_record_field(code, kept_field(previous, field), field);
  set_record_field(code, service_holes, pr::code::kServiceHoles);
  return code;
}

bool code_picked_panels(const sds_name selection, const frame_records& records) {
  // Check first: a damaged record must not be copied onto every picked panel.
  if (!panel_record_is_valid(pr::kTrace, records.trace) || !panel_record_is_valid(pr::kCode, records.code) ||
      !panel_record_is_valid(pr::kLoad, records.load))
    return false;
  const int colour = panel_colour(records);
  long count = 0;
  if (sds_sslength(selection, &count) != RTNORM) return false;
  // The panels' own codes, whose labels they keep, are read by the one rule before any panel is
  // coded: one given twice is refused naming the panel and codes none.
  std::vector<std::string> own_codes(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    own_codes[static_cast<std::size_t>(i)] =
        read_kept_record(ent, pr::kCode, describe_entity(ent, "the wall panel"), record_need::optional).text;
  }
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    if (!has_xdata(ent, pr::kTrace) && !has_xdata(ent, pr::kBeam)) continue;
    std::string code = records.code;
    if (const std::string& own = own_codes[static_cast<std::size_t>(i)]; !own.empty())
      for (int field : {pr::code::kLabel, pr::code::kLabelNumber})
        set_record_field(code, kept_field(own, field), field);
    set_xdata_text(ent, pr::kTrace, records.trace);
    set_xdata_text(ent, pr::kCode, code);
    set_xdata_text(ent, pr::kLoad, records.load);
    set_panel_material(ent, pr::kDefaultLongMaterial);
    finish_panel(ent, records, colour);
  }
  clear_job_status_flags(kAllRegenerationSteps);
  return true;
}

void code_last_entity(const frame_records& records) {
  sds_name ent;
  if (sds_entlast(ent) != RTNORM) return;
  const int colour = panel_colour(records);
  const struct {
    const char* name;
    const std::string& text;
    const char* alert;
  } writes[] = {
      {pr::kLoad, records.load, "Error in Panel Loading Data..."},
      {pr::kTrace, records.trace, "Error in Panel Tracing Data..."},
      {pr::kCode, records.code, "Error in Panel Coding Data..."},
  };
  for (const auto& w : writes) {
    if (panel_record_is_valid(w.name, w.text))
      set_xdata_text(ent, w.name, w.text);
    else
      sds_alert(w.alert);
  }
  set_panel_material(ent, pr::kDefaultShortMaterial);
  finish_panel(ent, records, colour);
  clear_job_status_flags(kAllRegenerationSteps);
}

void change_entity_colour(const sds_name ent, int colour) {
  sds_name e = {ent[0], ent[1]};
  sds_command(RTSTR, "change", RTENAME, e, RTSTR, "", RTSTR, "P", RTSTR, "c", RTSHORT, colour, RTSTR, "", 0);
}
