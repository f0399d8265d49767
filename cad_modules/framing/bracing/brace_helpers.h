// Small pieces the bracing units share: a host list freed with its owner, a record value as a
// number, a selection set's length and a point copied.
#pragma once

#include <memory>
#include <string>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "host/sds.h"

namespace brace_helpers {

// Field n of a record (a wall's, a floor member's or the earthquake settings' record, a line of the
// wall system) as a number read whole: one that is no number ("1,5", "9OO", "nan"), or a record cut
// before it, is refused by a record_error naming the record and the field, never read as its
// leading digits or as 0.
inline kept_record held(const std::string& record) {
  kept_record r;
  r.entity = "the bracing";
  r.part = "the record \"" + record + "\"";
  r.text = record;
  r.present = !record.empty();
  return r;
}
inline double field(const std::string& record, int n) {
  return number_or_refuse(held(record).field(n, "field " + std::to_string(n)),
                          "the bracing's record \"" + record + "\"", "field " + std::to_string(n));
}
// Field n of such a record as it stands, refused in the same words where the record ends before it.
inline std::string text(const std::string& record, int n) {
  return held(record).field(n, "field " + std::to_string(n));
}
// Field n of a record whose older or unset form ends before it (a result the bracing appends, an
// option added later): empty there.
inline std::string trailing_text(const std::string& record, int n) { return held(record).trailing_field(n); }

// The entity's record of the application by the one rule (kept_records.h): false when it has none;
// one given twice or empty is refused naming the entity (`what`, "the wall") and the record.
inline bool read_record(const sds_name ent, const char* app, const char* what, std::string& text) {
  const kept_record kept = read_kept_record(ent, app, describe_entity(ent, what), record_need::optional);
  if (kept.present) text = kept.text;
  return kept.present;
}

// The text of the first application a wildcard name ("vd_ref_*") finds on the entity, read by the
// one rule (given twice or empty refused naming the entity, `what`); false when none holds one.
inline bool read_wildcard_record(const sds_name ent, const char* apps, const char* what, std::string& text) {
  resbuf_owner names(sds_buildlist(RTSTR, apps, 0), sds_relrb);
  resbuf_owner list(sds_entgetx(ent, names.get()), sds_relrb);
  for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && kept_text(ent, rb->resval.rstring, what, text)) return true;
  return false;
}

// The number of entities of a selection set; 0 for an empty or freed one.
inline long set_length(const sds_name ss) {
  long n = 0;
  if (ss[0] == 0 && ss[1] == 0) return 0;
  if (sds_sslength(ss, &n) != RTNORM) return 0;
  return n;
}

inline void copy(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace brace_helpers
