#include "revisions.h"

#include <sstream>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "roof/drafting/borders.h"

namespace zeltroof {

namespace {

std::vector<std::vector<long>> select(sds_resbuf* filter) {
  std::vector<std::vector<long>> out;
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      if (sds_ssname(ss, i, e) == RTNORM) out.push_back({e[0], e[1]});
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return out;
}

void set_revision_attributes(const sds_name insert, const std::string& revision) {
  sds_name ent = {insert[0], insert[1]};
  for (;;) {
    sds_name next;
    if (sds_entnext(ent, next) != RTNORM) break;
    ent[0] = next[0];
    ent[1] = next[1];
    std::string type, tag;
    get_entity_string(ent, type, 0);
    if (type != "ATTRIB") break;
    get_entity_string(ent, tag, 2);
    if (tag.compare(0, 3, "REV") == 0) set_entity_text(ent, revision);
  }
}

}  // namespace

std::string add_revision(const std::string& note, double h) {
  sds_point start = {-3 * h, 0, 0};
  sds_point ll, ur;
  if (get_view_extents("A", ll, ur) == RTNORM) {
    start[0] = ll[0] - 3 * h;
    start[1] = ur[1];
  }
  for (const auto& t : select(sds_buildlist(RTDXF0, "TEXT", -3, 1001, "vd_rev_loc", 0))) {
    sds_name e = {t[0], t[1]};
    sds_point at;
    if (get_entity_point(e, at, 10) == RTNORM && at[1] - 3 * h < start[1]) start[1] = at[1] - 3 * h;
  }
  const auto borders = select(sds_buildlist(RTDXF0, "INSERT", -3, 1001, "vd_bsize", 0));
  double previous = 0;
  if (!borders.empty()) {
    sds_name first = {borders[0][0], borders[0][1]};
    // The last revision number is read whole: a damaged one is refused naming the border.
    previous = read_kept_number(first, "vd_revision", describe_entity(first, "the border"), record_need::optional,
                                kNotNegative);
  }
  const std::string revision = format_real(previous + 1, 2, 0);
  const std::string heading = "Rev." + revision + " " + format_current_date();
  // One text command: each further answer is the next line below, as the heading's column goes on.
  std::vector<std::string> texts{heading};
  std::istringstream lines(note);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() > 512) line.resize(512);
    line = trimmed(line);
    if (!line.empty()) texts.push_back(line);  // an empty answer would end the text command
  }
  sds_name before = {0, 0};
  const bool had_last = sds_entlast(before) == RTNORM;
  sds_resbuf* args = sds_buildlist(RTSTR, "text", RTSTR, "r", RTPOINT, start, RTREAL, h, RTSTR, "0", 0);
  sds_resbuf* tail = args;
  while (tail->rbnext) tail = tail->rbnext;
  for (const std::string& t : texts) {
    tail->rbnext = sds_buildlist(RTSTR, t.c_str(), 0);
    tail = tail->rbnext;
  }
  tail->rbnext = sds_buildlist(RTSTR, "", 0);
  sds_cmd(args);
  sds_relrb(args);
  // Every text of the entry carries its start point.
  sds_name ent = {0, 0};
  bool more = sds_entnext(had_last ? before : nullptr, ent) == RTNORM;
  while (more) {
    std::string type;
    get_entity_string(ent, type, 0);
    if (type == "TEXT") set_xdata_point(ent, "vd_rev_loc", start);
    sds_name next;
    more = sds_entnext(ent, next) == RTNORM;
    ent[0] = next[0];
    ent[1] = next[1];
  }
  for (const auto& b : borders) {
    sds_name e = {b[0], b[1]};
    set_xdata_text(e, "vd_revision", revision);
    set_revision_attributes(e, revision);
  }
  // The job record too: the next border Insert fills its revision attributes from there.
  sds_name layer;
  if (job_record(layer)) set_xdata_text(layer, "vd_revision", revision);
  sds_command(RTSTR, "regen", 0);
  return revision;
}

}  // namespace zeltroof
