// Floor members: usages, colours, selection and the written entity.
#include "floor_member.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"

const std::array<usage_row, 4> kUsages = {{
    {member_usage::end_bearer, "End Bearer", "zf_ebearer", 0, 5},
    {member_usage::side_bearer, "Side Bearer", "zf_sbearer", 1, 6},
    {member_usage::internal_bearer, "Internal Bearer", "zf_ibearer", 2, 7},
    {member_usage::joist, "Joist", "zf_joist", 3, 8},
}};

const char* const kDefaultMember =
    "MEMBER \"C20015\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV";

const usage_row& usage_of(member_usage usage) { return kUsages[static_cast<std::size_t>(usage)]; }

int member_colour(const std::string& member_record, member_usage usage) {
  std::string colours = "256 256 256 256";
  read_setting("Zeltfloor", "Zf_colours", colours);
  const int field = usage_of(usage).colour_field;
  const int chosen = static_cast<int>(
      kept_record_of(colours, "Zf_colours", "the registry's \"Zeltfloor\" settings").number(field, "colour", {0, 256}));
  if (chosen != 256) return chosen;
  return static_cast<int>(
      kept_record_of(member_record, "MEMBER", "the floor member").number(member_field::colour, "colour", {0, 256}));
}

member_usage member_usage_of(const sds_name member) {
  member_usage found = member_usage::joist;
  for (member_usage u : {member_usage::end_bearer, member_usage::side_bearer, member_usage::internal_bearer}) {
    // A usage marker is there or not; given twice it is refused.
    std::string marker;
    if (kept_text(member, usage_of(u).layer, "the floor member", marker)) found = u;
  }
  return found;
}

sds_resbuf* member_filter() {
  sds_resbuf* f = sds_buildlist(RTDXF0, "trace", 0);
  sds_resbuf* apps = sds_buildlist(-3, 1001, "zf_member", 0);
  f->rbnext = apps;
  return f;
}

namespace {

bool non_empty(sds_name ss) {
  long n = 0;
  if (sds_sslength(ss, &n) == RTNORM && n > 0) return true;
  sds_ssfree(ss);
  return false;
}

}  // namespace

bool all_members(sds_name out) {
  sds_resbuf* f = member_filter();
  const int rc = sds_ssget("X", nullptr, nullptr, f, out);
  sds_relrb(f);
  return rc == RTNORM && non_empty(out);
}

bool select_members(const char* prompt, sds_name out) {
  sds_prompt(prompt);
  sds_resbuf* f = member_filter();
  const int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, f, out));
  sds_relrb(f);
  if (rc == RTCAN) return false;
  if (rc == RTNORM ? non_empty(out) : all_members(out)) return true;
  fail_selection(rc == RTNORM ? RTERROR : rc, "\nNo floor members were found: nothing was done...\n");
  return false;
}

std::string member_record_of(const sds_name member) {
  // Given twice, or held empty, the record is refused naming the member: which copy a command took
  // would be chance.
  return read_kept_record(member, "zf_member", describe_entity(member, "the floor member"), record_need::optional).text;
}

bool make_member(const sds_point start, const sds_point end, double width, member_usage usage,
                 const std::string& member_record, const std::string& settings, double level, const char* linetype) {
  const double dx = end[0] - start[0], dy = end[1] - start[1], run = std::hypot(dx, dy);
  if (run <= 0) return false;
  // Half the width to the left of the run (10-12) and to the right (11-13).
  const double nx = -dy / run * width / 2, ny = dx / run * width / 2;
  sds_point c10 = {start[0] + nx, start[1] + ny, 0}, c11 = {start[0] - nx, start[1] - ny, 0},
            c12 = {end[0] + nx, end[1] + ny, 0}, c13 = {end[0] - nx, end[1] - ny, 0};
  const usage_row& row = usage_of(usage);
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, row.layer, 6, linetype, 62, member_colour(member_record, usage),
                                   10, c10, 11, c11, 12, c12, 13, c13, 0);
  const int rc = sds_entmake(list);
  sds_relrb(list);
  if (rc != RTNORM) return false;
  set_xdata_on_last_entity("zeltfloor", settings);
  set_xdata_on_last_entity(row.layer, "1");
  set_xdata_on_last_entity("zf_member", member_record + " " + row.layer);
  set_xdata_on_last_entity("zf_rl", format_real(level, 2, 0));
  return true;
}
