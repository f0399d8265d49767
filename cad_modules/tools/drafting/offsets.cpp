/*
 * Offsets picked entities, either repeatedly at one distance or up to three times from stored
 * settings. The single offset moves copies of lines and traces itself and leaves other types to
 * the host's "parallel" command, which the multiple offset uses throughout. The multiple offset
 * takes its settings as a text record, turns them into a plan of running distances and colours,
 * and recolours the picked entity before making the copies. Both commands take the side from a
 * picked point.
 */
#include "offsets.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "tools/calculators/tools_settings.h"
#include "tools/dialogs/zu_moffset.h"

namespace offsets {

namespace {

void copy_from_to(const sds_name item, const sds_point from, const sds_point to) {
  sds_command(RTSTR, "copy", RTENAME, item, RTSTR, "", RTPOINT, from, RTPOINT, to, 0);
}

void parallel(double distance, const sds_name item, const sds_point side) {
  sds_command(RTSTR, "parallel", RTREAL, distance, RTENAME, item, RTPOINT, side, RTSTR, "", 0);
}

// A colour is given only to an entity that carries one; a by-layer entity keeps its layer's.
void recolour(const sds_name ent, int colour) {
  int held = 0;
  if (get_entity_integer(ent, held, 62) == RTNORM) set_entity_integer(ent, colour, 62);
}

std::string read_record() {
  // An answer other than 1 means no stored setting was read, and the built-in fallback is used.
  std::string record;
  if (read_setting("zelttools", tools_settings::kMultipleOffset.name, record) != 1)
    record = tools_settings::kMultipleOffset.fallback;
  return record;
}

kept_record settings_record(const std::string& record) {
  return kept_record_of(record, tools_settings::kMultipleOffset.name, "the multiple offset settings");
}

void offset_item(const sds_name item, const sds_point side, double d) {
  std::string type;
  get_entity_string(item, type, 0);
  sds_point f, q;
  if (type == "LINE") {
    sds_point p10, p11;
    get_entity_point(item, p10, 10);
    get_entity_point(item, p11, 11);
    sds_point s = {side[0], side[1], side[2]};
    perpendicular_foot(s, p10, p11, f);
    // The copy moves square to the line, from the foot f of the side point to a point d away. For
    // a line along y = 0, side (30, 50) and d 100, f is (30, 0) and q (30, 100): the side point
    // gives the direction only, not the distance.
    sds_polar(f, sds_angle(f, side), d, q);
    copy_from_to(item, f, q);
  } else if (type == "TRACE") {
    sds_point c[4], start, end;
    get_entity_corners(item, c[0], c[1], c[2], c[3]);
    get_member_end_points(item, start, end);
    sds_point s = {side[0], side[1], side[2]};
    perpendicular_foot(s, start, end, f);
    // The trace's width is added so that d is the clear gap between the two: 90 wide with d 100
    // moves 190.
    sds_polar(f, sds_angle(f, side), sds_distance(c[0], c[1]) + d, q);
    copy_from_to(item, f, q);
  } else {
    parallel(d, item, side);
  }
}

}  // namespace

std::array<copy_plan, 3> plan_of(const std::string& record) {
  // The settings' distances and colours are read whole: a damaged one is refused naming the
  // setting and the field, never offset by its leading digits.
  const kept_record r = settings_record(record);
  std::array<copy_plan, 3> plan{};
  double total = 0;
  for (int i = 0; i < 3; ++i) {
    const std::string copy = " of copy " + std::to_string(i + 1);
    // Field 0 is the picked entity's colour; the copies follow as pairs of distance and colour in
    // fields 1-2, 3-4 and 5-6.
    const double step = r.number(1 + 2 * i, "distance" + copy);
    total += step;
    // Distances are steps from the copy before: 100, 50, 25 become 100, 150, 175. A step of 0
    // marks a copy to skip and adds nothing, so 100, 0, 25 gives 100, 0, 125.
    plan[i] = {step > 0 ? total : 0, static_cast<int>(r.number(2 + 2 * i, "colour" + copy, {-1e6, 1e6}))};
  }
  return plan;
}

void run_offset() {
  set_sysvar_integer("copymode", 1);
  double d = 0;
  get_sysvar_real("offsetdist", d);
  double factor = 1;
  int lunits = 2, luprec = 4;
  get_drawing_units(factor, lunits, luprec);
  const std::string prompt = "\nEnter Distance to Offset...< " + format_real(d, lunits, luprec) + " >...";
  double typed = 0;
  const int status = sds_getdist(nullptr, prompt.c_str(), &typed);
  if (status == RTNORM) {
    d = typed;
    set_sysvar_real("offsetdist", d);
  } else if (status != RTNONE) {
    return;
  }
  // Written as a negation so that a NaN is turned away along with zero and negative distances.
  if (!(d > 0)) return;
  for (;;) {
    sds_name item;
    sds_point pick, side;
    if (sds_entsel("\nSelect Item to Offset...", item, pick) != RTNORM) break;
    sds_redraw(item, 3);
    const int got = sds_getpoint(nullptr, "\nSelect Side to Offset...", side);
    // The highlight comes off before the answer is tested, so ending the loop here doesn't leave
    // the item lit.
    sds_redraw(item, 4);
    if (got != RTNORM) break;
    side[2] = 0;
    offset_item(item, side, d);
  }
  sds_redraw(nullptr, 1);
}

void run_mo() {
  std::string record = read_record();
  double factor = 1;
  int lunits = 2, luprec = 4;
  get_drawing_units(factor, lunits, luprec);
  sds_name item;
  sds_point pick, side;
  int status = sds_entsel("\nReturn for Setup or Select Entity to Offset...", item, pick);
  // Escape ends the command, while Return or a missed pick opens the setup and then asks once
  // more.
  if (status == RTCAN) return;
  if (status != RTNORM) {
    zu_moffset setup(record, factor, lunits, luprec);
    setup.DoModal();
    status = sds_entsel("\nSelect Entity to Offset...", item, pick);
  }
  if (status != RTNORM) return;
  int ortho = 0;
  get_sysvar_integer("orthomode", ortho);
  // The side point is asked for relative to the pick, and ortho would force it onto an axis; the
  // user's mode is restored before the status is tested.
  set_sysvar_integer("orthomode", 0);
  set_osmode(0);
  sds_redraw(item, 3);
  status = sds_getpoint(pick, "Select Side to Offset Too...", side);
  set_sysvar_integer("orthomode", ortho);
  // Read again because the setup dialog may have run since the first read; the plan has to follow
  // what is stored now.
  record = read_record();
  if (status != RTNORM) return;
  recolour(item, static_cast<int>(settings_record(record).number(0, "picked entity colour", {-1e6, 1e6})));
  for (const copy_plan& copy : plan_of(record)) {
    if (!(copy.distance > 0)) continue;
    // Each copy is made from the picked item, not from the copy before, which is why the plan
    // holds running totals. The factor converts the stored distance to drawing units.
    parallel(copy.distance * factor, item, side);
    sds_name made;
    if (sds_entlast(made) == RTNORM) recolour(made, copy.colour);
  }
  sds_redraw(nullptr, 1);
}

}  // namespace offsets
