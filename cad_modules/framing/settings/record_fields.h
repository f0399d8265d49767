// A field of a record a reader of the wall module already holds whole (an entity's record read by
// the one rule, a setting, a line of a system or library file), by the one rule: a record cut
// before the field is refused, never read as an empty field.
#pragma once

#include <string>

#include "common/records/kept_records.h"

// Field n of a record `entity` holds whole ("the stud drawing", a report, a dialog's record), as
// a refusal names it: "<entity>: <part> is cut short: its field <n> (<what>) is missing", where
// <part> is the record quoted (`part` empty: "the record \"<text>\"").
inline std::string field_of_held_record(const std::string& record, int n, const std::string& entity,
                                        const std::string& what = {}, const std::string& part = {}) {
  kept_record r;
  r.entity = entity;
  r.part = part.empty() ? "the record \"" + record + "\"" : part;
  r.text = record;
  r.present = true;
  return r.field(n, what.empty() ? "field " + std::to_string(n) : what);
}

// Field n as it stands; a record cut before it throws record_error ("the record \"<text>\" is cut
// short: its field <n> (<what>) is missing"). `what` names the field. An empty text is no record
// (an entity that keeps none, an optional setting not stored): each of its fields reads as empty.
inline std::string kept_field(const std::string& record, int n, const std::string& what = {}) {
  if (record.empty()) return {};  // no record (the entity keeps none): each of its fields is none
  return field_of_held_record(record, n, "the wall module", what);
}

// Field n of a record whose shorter form is intact (a field added to the record later, a list that
// ends where it ends, a record tested for its "EOL"): empty where the record ends before it.
inline std::string kept_trailing_field(const std::string& record, int n) {
  kept_record r;
  r.text = record;
  return r.trailing_field(n);
}

// An on/off flag the settings keep as "1" or "0" (field n of the record `app`, which `where`
// holds): any other text ("9OO", "1,5", "nan", "2") is damage, refused naming the record and the
// field, never read as off. No record at all (an optional setting not stored) is off.
inline bool kept_flag(const std::string& record, int n, const std::string& app, const std::string& what,
                      const std::string& where = "the wall settings") {
  if (record.empty()) return false;
  const kept_record r = kept_record_of(record, app, where);
  const std::string flag = r.field(n, what);
  if (flag != "1" && flag != "0")
    r.refuse("has a field " + std::to_string(n) + " (" + what + ", \"" + flag + "\") that is neither 1 nor 0");
  return flag == "1";
}
