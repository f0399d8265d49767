// Mirroring a truss layout.
#include "zt_mirror.h"
#include "common/module_frame.h"

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"
#include "truss/plan/plan_helpers.h"

namespace {

void replace_every(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool mirror_holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void zt_mirror::run() {
  sds_prompt("\nSelect Truss Layout to Mirror...\n");
  owned_selection layout;
  sds_point start;
  if (cancel_fails(layout.select(nullptr, "", "")) == RTNORM &&
      get_snapped_point(nullptr, "\nSelect Start Point for Mirror...", start) == RTNORM) {
    sds_prompt("\nTruss Layout Mirroring in Progress...Please Wait...\n");
    mirror_entities(layout.name(), start);
  }
  sds_redraw(nullptr, 1);
}

void zt_mirror::mirror_entities(const sds_name entities, const sds_point axis_start) {
  sds_point a = {axis_start[0], axis_start[1], 0}, b;
  sds_polar(a, std::acos(-1.0) / 2, 1000, b);
  long count = 0;
  sds_sslength(entities, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent, copy;
    if (sds_ssname(entities, i, ent) != RTNORM) continue;
    if (sds_command(RTSTR, "mirror", RTENAME, ent, RTSTR, "", RTPOINT, a, RTPOINT, b, RTSTR, "N", 0) != RTNORM ||
        !last_entity(copy) || same_entity(copy, ent))
      continue;
    fix_direction(copy);
    const kept_record type =
        read_kept_record(copy, "zt_ty", describe_entity(copy, "the mirrored truss line"), record_need::optional);
    if (type.present) set_xdata_text(copy, "zt_ty", mirrored_type(type.text));
    set_xdata_text(copy, "TMI", "1");
  }
}

std::string zt_mirror::mirrored_type(const std::string& type) {
  std::string t = type;
  if (starts_with(type, "LH") && !starts_with(type, "LHHALF"))
    replace_every(t, "LH", "RH");
  else if (starts_with(type, "RH") && !starts_with(type, "RHHALF"))
    replace_every(t, "RH", "LH");
  else if (starts_with(type, "RHHALF"))
    replace_every(t, "RHHALF", "HALF");
  else if (starts_with(type, "HALF"))
    replace_every(t, "HALF", "RHHALF");
  return t;
}

void zt_mirror::fix_direction(const sds_name copy) {
  const std::string line = describe_entity(copy, "the mirrored truss line");
  bool oriented = false;
  const double orientation = read_kept_number(copy, "zt_or", line, record_need::optional, {}, &oriented);
  const kept_record kind = read_kept_record(copy, "zt_ty", line, record_need::optional);
  const std::string& type = kind.text;
  sds_point p, q;
  if (!oriented || !kind.present || get_entity_point(copy, p, 10) != RTNORM || get_entity_point(copy, q, 11) != RTNORM)
    return;
  sds_point side;
  sds_polar(q, orientation, 100, side);
  const double cross = (q[0] - p[0]) * (side[1] - p[1]) - (q[1] - p[1]) * (side[0] - p[0]);
  if (!(cross < 0)) return;
  set_entity_point(copy, q, 10);
  set_entity_point(copy, p, 11);
  if (mirror_holds(type, "HALF") || mirror_holds(type, "JACK") || mirror_holds(type, "HIP")) return;
  sds_point span_start, span_end;
  if (get_xdata_point(copy, span_start, 1011, "zt_p1") && get_xdata_point(copy, span_end, 1011, "zt_p2")) {
    set_xdata_point(copy, "tstart", span_end);
    set_xdata_point(copy, "tend", span_start);
  }
}
