// The records one command keeps on the drawing for another to read (a truss line's spacing and
// reactions for the walls, a wall's loads for its studs, a step's failure for the machine gate):
// one text (or one number, or one point) per registered application on an entity, or a list of
// texts under one application. Every reader of such a record takes it through here, so one rule
// decides what a damaged record is, and the refusal names the entity, the record and the field:
// - a record given twice (two texts, numbers or points under its application) is refused, as
//   which copy a reader took would be chance;
// - a record the reader needs and the entity lacks, or holds empty, is refused; a record that may
//   be absent is read as absent only where it is not there at all, never by its damage;
// - a record cut before a field the reader takes is refused, never read as empty or 0;
// - a number field is read whole by the suite's number rule (common/text/number_text.h): "1,66",
//   "nan", "9OO" or "1.66kN" are no numbers.
// A refusal is a record_error: the module frame tells the user and the command fails (status 1).
#pragma once

#include <string>
#include <vector>

#include "common/text/number_text.h"
#include "host/sds.h"

// The entity as a refusal names it: what it is, its label when it has one, and its handle
// ("the truss line T7 (handle 2A)").
std::string describe_entity(const sds_name ent, const std::string& what, const std::string& label = {});

// A record as read, with what names it in a refusal.
struct kept_record {
  std::string entity;  // as describe_entity gives it, or "the drawing's layer \"0\""
  std::string app;     // the record's application ("zt_reactions")
  std::string text;
  bool present = false;
  // How a refusal names the record when it is part of another ("the load group of the \"panel
  // load\" record"); empty for the record itself ("the \"<app>\" record").
  std::string part;

  int field_count() const;
  // Throws record_error: "<entity>: the \"<app>\" record <why>".
  [[noreturn]] void refuse(const std::string& why) const;
  // Refused when the record holds fewer than `count` fields (a record cut short).
  void require_fields(int count) const;
  // Field n as it stands; refused when the record is cut before it. `name` is what the field holds,
  // as the refusal names it ("G", "roof dead load").
  std::string field(int n, const std::string& name) const;
  // Field n as a number by the suite's rule, within the range; refused otherwise.
  double number(int n, const std::string& name, number_range range = {}) const;
  // Field n of a record whose older versions end before it (a field added to the record later):
  // empty when the record ends before it, else as it stands. Only for such a field: a field every
  // version holds is read by field(), so a record cut before it is refused.
  std::string trailing_field(int n) const;
  // The same field as a number: `absent` when the record ends before it, refused when it is there
  // and no number of the range.
  double trailing_number(int n, const std::string& name, double absent, number_range range = {}) const;
  // Field n, a quoted group of values, as a record of its own, which refusals name as "the <name>
  // (field n) of the \"<app>\" record".
  kept_record group(int n, const std::string& name) const;
};

// Whether a record must be there. An optional record absent reads as not present; present, it is
// read by the same rule as a required one (an empty text is damage, not absence).
enum class record_need { required, optional };

// The one text record the application keeps on the entity.
kept_record read_kept_record(const sds_name ent, const std::string& app, const std::string& entity,
                             record_need need = record_need::required);
// The one text record the application keeps on the entity, or none: `out` holds it (emptied when
// the entity keeps none) and the answer says whether it is there; given twice or empty it is
// refused. `what` names the entity as describe_entity does ("the wall").
bool kept_text(const sds_name ent, const std::string& app, const std::string& what, std::string& out);
// The same as the text, empty when the entity keeps none.
std::string kept_text(const sds_name ent, const std::string& app, const std::string& what);
// A text record read under the same rule from a text a caller already holds (a registry value,
// a record copied from the drawing), named as given.
kept_record kept_record_of(const std::string& text, const std::string& app, const std::string& entity);
// Every text of a list the application keeps on the entity (several texts are its entries, none
// when it keeps none); an empty entry is refused.
std::vector<kept_record> read_kept_list(const sds_name ent, const std::string& app, const std::string& entity);
// A number the application keeps on the entity, as a real or as a number text (both are written);
// `present` (when given) says whether it was there, and an optional one absent reads as `absent`.
double read_kept_number(const sds_name ent, const std::string& app, const std::string& entity,
                        record_need need = record_need::required, number_range range = {}, bool* present = nullptr,
                        double absent = 0);
// A point the application keeps on the entity (a truss line's "tstart"); false when an optional
// one is absent.
bool read_kept_point(const sds_name ent, const std::string& app, const std::string& entity, sds_point out,
                     record_need need = record_need::required);

// The drawing's layer "0" record, on which the job keeps its settings records, as refusals name it.
inline constexpr const char* kLayerZeroEntity = "the drawing's layer \"0\"";
// A settings record the job keeps on layer "0" (a loading set, the truss and floor job records),
// read by the same rule; not present when the drawing has no layer "0".
kept_record read_layer_zero_record(const std::string& app, record_need need = record_need::optional);
