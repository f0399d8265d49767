// Texts and polylines of the floor sheets through the host's commands.
#include "sheet_drawing.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"

namespace {

// The last entity of the drawing, {0, 0} in an empty one.
void last_entity(sds_name out) {
  out[0] = out[1] = 0;
  sds_entlast(out);
}

bool same(const sds_name a, const sds_name b) { return a[0] == b[0] && a[1] == b[1]; }

int run_text(const std::string& justification, const sds_point at, double height, const std::string& rotation,
             const std::vector<std::string>& lines) {
  // The host's "text" takes each further answer as the next line and ends at an empty one.
  sds_resbuf* args = sds_buildlist(RTSTR, "text", 0);
  sds_resbuf* tail = args;
  auto add = [&](sds_resbuf* rb) {
    tail->rbnext = rb;
    while (tail->rbnext) tail = tail->rbnext;
  };
  if (!justification.empty()) add(sds_buildlist(RTSTR, justification.c_str(), 0));
  add(sds_buildlist(RTPOINT, at, RTREAL, height, RTSTR, rotation.c_str(), 0));
  for (const std::string& line : lines) {
    if (line.empty()) break;
    add(sds_buildlist(RTSTR, line.c_str(), 0));
  }
  if (lines.size() > 1) add(sds_buildlist(RTSTR, "", 0));
  const int status = sds_cmd(args);
  sds_relrb(args);
  return status;
}

}  // namespace

bool draw_text(const std::string& justification, const sds_point at, double height, const std::string& rotation,
               const std::string& text) {
  if (text.empty()) return false;
  sds_name before, after;
  last_entity(before);
  run_text(justification, at, height, rotation, {text});
  last_entity(after);
  return !same(before, after);
}

std::vector<sheet_entity> draw_text_lines(const std::string& justification, const sds_point at, double height,
                                          const std::string& rotation, const std::vector<std::string>& lines) {
  std::vector<sheet_entity> made;
  if (lines.empty() || lines.front().empty()) return made;
  sds_name before;
  last_entity(before);
  run_text(justification, at, height, rotation, lines);
  // The new texts follow the entity that was last (and its attributes, when it is an insert).
  sds_name at_entity = {before[0], before[1]}, next;
  const bool empty_drawing = before[0] == 0 && before[1] == 0;
  for (int status = sds_entnext(empty_drawing ? nullptr : at_entity, next); status == RTNORM;
       status = sds_entnext(at_entity, next)) {
    at_entity[0] = next[0];
    at_entity[1] = next[1];
    std::string type;
    if (get_entity_string(next, type, 0) != RTNORM || type != "TEXT") continue;
    made.emplace_back();
    made.back().name[0] = next[0];
    made.back().name[1] = next[1];
  }
  return made;
}

bool draw_polyline(const std::vector<sheet_point>& points, bool closed) {
  if (points.size() < 2) return false;
  double width = 0;
  get_sysvar_real("PLINEWID", width);
  set_sysvar_real("PLINEWID", 0);
  sds_name before, after;
  last_entity(before);
  sds_resbuf* args = sds_buildlist(RTSTR, "polyline", 0);
  sds_resbuf* tail = args;
  for (const sheet_point& p : points) {
    const sds_point at = {p.x, p.y, 0};
    tail->rbnext = sds_buildlist(RTPOINT, at, 0);
    tail = tail->rbnext;
  }
  tail->rbnext = sds_buildlist(RTSTR, closed ? "c" : "", 0);
  sds_cmd(args);
  sds_relrb(args);
  set_sysvar_real("PLINEWID", width);
  last_entity(after);
  return !same(before, after);
}

std::string xdata_text(const sds_name ent, const char* app) {
  // Given twice, the record is refused naming the entity: which copy a reader took would be chance.
  const std::vector<std::string> texts = get_xdata_texts(ent, app);
  if (texts.size() > 1)
    throw record_error(describe_entity(ent, "the floor member") + ": the \"" + app + "\" record is given twice");
  return texts.empty() ? std::string() : texts.front();
}
