#include "truss_find.h"

#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "host/sds.h"

// The text is compared here, not in the selection's filter, which would read a label's "#", "@"
// or "*" as a pattern.
int truss_find::locate(const std::string& label) const {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TEXT", -3, 1001, "zt_label", 0);
  sds_name ss;
  const int found = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) return 0;
  long count = 0;
  int marked = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string text;
    if (sds_ssname(ss, i, ent) != RTNORM || get_entity_string(ent, text, 1) != RTNORM || text != label) continue;
    mark_entity(ent, 2);
    ++marked;
  }
  sds_ssfree(ss);
  return marked;
}
