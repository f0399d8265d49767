// The steel section placement: its settings record, the origin, the outline commands and the
// rotation.
#include "steel_insertion.h"

#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "floor/library/option_records.h"
#include "floor/steel/steel_outlines.h"

const char* const kDefaultSteelSettings = "\"Univeral Beam\" \"200UB25\" 1.00 0 1 0 0 0 0 0 0 0 0";

namespace {

constexpr const char* kSteelSection = "Zeltfloor";
constexpr const char* kSteelValue = "Zelt Steel";

// A point moved by the distance along a host angle of 90 or 180 degrees.
void move(sds_point p, double degrees, double distance) {
  sds_point out;
  sds_polar(p, degrees_to_radians(degrees), distance, out);
  p[0] = out[0];
  p[1] = out[1];
}

void last_entity(sds_name out) {
  out[0] = out[1] = 0;
  sds_entlast(out);
}

// Runs one outline command from the origin; true when the host made an entity, which is then `made`.
bool run_outline_command(const outline_command& command, const sds_point origin, sds_name made) {
  sds_resbuf* head = nullptr;
  sds_resbuf* tail = nullptr;
  for (const outline_argument& a : command) {
    sds_resbuf* rb = nullptr;
    if (a.kind == outline_argument::word) {
      rb = sds_buildlist(RTSTR, a.text.c_str(), 0);
    } else if (a.kind == outline_argument::point) {
      const sds_point p = {origin[0] + a.x, origin[1] + a.y, origin[2]};
      rb = sds_buildlist(RT3DPOINT, p, 0);
    } else {
      rb = sds_buildlist(RTREAL, a.x, 0);
    }
    (head ? tail->rbnext : head) = rb;
    tail = rb;
  }
  sds_name before;
  last_entity(before);
  sds_cmd(head);
  sds_relrb(head);
  last_entity(made);
  return !same_entity(before, made);
}

}  // namespace

std::string load_steel_settings() {
  std::string record;
  if (!read_setting(kSteelSection, kSteelValue, record)) record = kDefaultSteelSettings;
  return record;
}

steel_choice parse_steel_settings(const std::string& record) {
  steel_choice c;
  const kept_record r = kept_record_of(record, kSteelValue, "the registry's \"Zeltfloor\" settings");
  auto text = [&](int n) { return r.field(n, n == 0 ? "type" : n == 1 ? "designation" : "scale"); };
  c.type = text(0);
  c.designation = text(1);
  c.scale = text(2);
  c.rotate = kept_tick(record, 3, kSteelValue, "rotate") ? 1 : 0;
  for (int i = 0; i < 9; ++i)
    c.positions[static_cast<std::size_t>(i)] =
        kept_tick(record, 4 + i, kSteelValue, "position " + std::to_string(i + 1)) ? 1 : 0;
  return c;
}

std::string steel_settings_text(const steel_choice& c) {
  std::string record = "\"" + c.type + "\" \"" + c.designation + "\" " + c.scale + " " + flag_to_text(c.rotate) + " ";
  for (int flag : c.positions) record += flag_to_text(flag) + " ";
  return record;
}

void save_steel_settings(const steel_choice& choice) {
  write_setting(kSteelSection, kSteelValue, steel_settings_text(choice));
}

void move_origin_for_position(const steel_choice& c, double depth, double width, sds_point origin) {
  auto set = [&](steel_position p) { return c.positions[p] == 1; };
  if (set(top_middle)) move(origin, 180, width / 2);
  if (set(top_right)) move(origin, 180, width);
  if (set(centre_left)) move(origin, 90, depth / 2);
  if (set(centre)) {
    move(origin, 180, width / 2);
    move(origin, 90, depth / 2);
  }
  if (set(centre_right)) {
    move(origin, 180, width);
    move(origin, 90, depth / 2);
  }
  if (set(bottom_left)) move(origin, 90, depth);
  if (set(bottom_middle)) {
    move(origin, 180, width / 2);
    move(origin, 90, depth);
  }
  if (set(bottom_right)) {
    move(origin, 180, width);
    move(origin, 90, depth);
  }
}

int insert_steel_section(const steel_choice& choice, const steel_section_table& table) {
  const std::string twice = section_table_refusal(table);
  if (!twice.empty()) {
    sds_printf("\n%s: nothing was drawn...\n", twice.c_str());
    fail_command();
    return RTERROR;
  }
  std::string record;
  if (!find_section_record(table, choice.type, choice.designation, record)) {
    sds_printf("\nThe section %s is not in the table's \"%s\" sections: nothing was drawn...\n",
               choice.designation.c_str(), choice.type.c_str());
    return RTERROR;
  }
  // The scale is read whole before a point is asked: "1,5" or "2x" is refused, never drawn at 1 or 2.
  const double scale = number_or_refuse(choice.scale, "the steel section insertion", "scale", kNotNegative);
  sds_point picked = {0, 0, 0};
  const int status = cancel_fails(sds_getpoint(nullptr, "\nSelect Location for Section...", picked));
  if (status != RTNORM) return status;
  sds_point origin = {picked[0], picked[1], picked[2]};
  move_origin_for_position(choice, section_depth(choice.type, record, scale), section_width(choice.type, record, scale),
                           origin);
  owned_selection drawn;
  for (const outline_command& command : section_outline(choice.type, record, scale)) {
    sds_name made;
    if (run_outline_command(command, origin, made)) drawn.add(made);
  }
  if (family_is_grouped(family_of(choice.type)) && drawn.count() >= 2) {
    // The group takes the set's entities; the rotation selects them again by name.
    sds_name copy = {0, 0};
    for (long i = 0; i < drawn.count(); ++i) {
      sds_name ent;
      drawn.at(i, ent);
      sds_ssadd(ent, copy[0] == 0 && copy[1] == 0 ? nullptr : copy, copy);
    }
    group_selection(copy);
  }
  if (choice.rotate == 1 && !drawn.empty()) {
    sds_printf("\nEnter Angle for Rotation...\n");
    sds_command(RTSTR, "rotate", RTPICKS, drawn.name(), RTSTR, "", RT3DPOINT, picked, RTSTR, "\\", 0);
  }
  return RTNORM;
}
