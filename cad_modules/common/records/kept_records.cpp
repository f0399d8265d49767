#include "common/records/kept_records.h"

#include <array>
#include <cmath>
#include <cstring>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/text/text_helpers.h"

namespace {

// The groups the application keeps on the entity, in order (every copy of its data).
struct kept_groups {
  std::vector<std::string> texts;
  std::vector<double> numbers;  // reals and integers
  std::vector<std::array<double, 3>> points;
  bool any = false;  // the application is on the entity, with or without data
};

kept_groups groups_of(const sds_name ent, const std::string& app) {
  kept_groups out;
  resbuf_owner names(sds_buildlist(RTSTR, app.c_str(), 0), sds_relrb);
  resbuf_owner list(sds_entgetx(ent, names.get()), sds_relrb);
  bool in_xdata = false, mine = false;
  for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext) {
    if (rb->restype == -3) {
      in_xdata = true;
      continue;
    }
    if (!in_xdata) continue;
    if (rb->restype == 1001) {
      mine = rb->resval.rstring && same_text(rb->resval.rstring, app);
      out.any = out.any || mine;
      continue;
    }
    if (!mine) continue;
    const int code = rb->restype;
    if (code == 1000)
      out.texts.push_back(rb->resval.rstring ? rb->resval.rstring : "");
    else if (code >= 1040 && code <= 1042)
      out.numbers.push_back(rb->resval.rreal);
    else if (code == 1070)
      out.numbers.push_back(rb->resval.rint);
    else if (code == 1071)
      out.numbers.push_back(static_cast<double>(rb->resval.rlong));
    else if (code >= 1010 && code <= 1013)
      out.points.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
  }
  return out;
}

kept_record named(const std::string& entity, const std::string& app) {
  kept_record r;
  r.entity = entity;
  r.app = app;
  return r;
}

}  // namespace

std::string describe_entity(const sds_name ent, const std::string& what, const std::string& label) {
  std::string handle;
  resbuf_owner list(sds_entget(ent), sds_relrb);
  for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext)
    if (rb->restype == 5 && rb->resval.rstring) handle = rb->resval.rstring;
  return what + (label.empty() ? "" : " " + label) + (handle.empty() ? "" : " (handle " + handle + ")");
}

int kept_record::field_count() const { return record_field_count(text); }

void kept_record::refuse(const std::string& why) const {
  throw record_error(entity + ": " + (part.empty() ? "the \"" + app + "\" record" : part) + " " + why);
}

void kept_record::require_fields(int count) const {
  const int have = field_count();
  if (have < count)
    refuse("is cut short: it has " + std::to_string(have) + (have == 1 ? " field" : " fields") + "; it needs " +
           std::to_string(count));
}

std::string kept_record::field(int n, const std::string& name) const {
  const std::vector<std::string> fields = record_fields(text);
  if (n < 0 || n >= static_cast<int>(fields.size()))
    refuse("is cut short: its field " + std::to_string(n) + " (" + name + ") is missing");
  return fields[static_cast<std::size_t>(n)];
}

double kept_record::number(int n, const std::string& name, number_range range) const {
  const std::string value = field(n, name);
  double read = 0;
  const std::string why = number_refusal(value, read, range);
  if (!why.empty()) refuse("has a field " + std::to_string(n) + " (" + name + ", \"" + value + "\") that" + why);
  return read;
}

std::string kept_record::trailing_field(int n) const {
  const std::vector<std::string> fields = record_fields(text);
  if (n < 0 || n >= static_cast<int>(fields.size())) return {};
  return fields[static_cast<std::size_t>(n)];
}

double kept_record::trailing_number(int n, const std::string& name, double absent, number_range range) const {
  if (n < 0 || n >= field_count()) return absent;
  return number(n, name, range);
}

kept_record kept_record::group(int n, const std::string& name) const {
  kept_record g = *this;
  g.text = field(n, name);
  g.part = "the " + name + " (field " + std::to_string(n) + ") of the \"" + app + "\" record";
  return g;
}

kept_record kept_record_of(const std::string& text, const std::string& app, const std::string& entity) {
  kept_record r = named(entity, app);
  r.text = text;
  r.present = true;
  if (trimmed(text).empty()) r.refuse("is empty");
  return r;
}

kept_record read_kept_record(const sds_name ent, const std::string& app, const std::string& entity, record_need need) {
  kept_record r = named(entity, app);
  const kept_groups g = groups_of(ent, app);
  if (g.texts.size() > 1) r.refuse("is given twice");
  if (g.texts.empty()) {
    if (!g.numbers.empty() || !g.points.empty()) r.refuse("holds no text");
    if (need == record_need::required) r.refuse("is missing");
    return r;
  }
  return kept_record_of(g.texts.front(), app, entity);
}

bool kept_text(const sds_name ent, const std::string& app, const std::string& what, std::string& out) {
  const kept_record record = read_kept_record(ent, app, describe_entity(ent, what), record_need::optional);
  out = record.present ? record.text : std::string();
  return record.present;
}

std::string kept_text(const sds_name ent, const std::string& app, const std::string& what) {
  std::string out;
  kept_text(ent, app, what, out);
  return out;
}

std::vector<kept_record> read_kept_list(const sds_name ent, const std::string& app, const std::string& entity) {
  std::vector<kept_record> out;
  for (const std::string& text : groups_of(ent, app).texts) {
    out.push_back(kept_record_of(text, app, entity));
  }
  return out;
}

double read_kept_number(const sds_name ent, const std::string& app, const std::string& entity, record_need need,
                        number_range range, bool* present, double absent) {
  kept_record r = named(entity, app);
  const kept_groups g = groups_of(ent, app);
  if (g.texts.size() + g.numbers.size() > 1) r.refuse("is given twice");
  if (present) *present = !g.texts.empty() || !g.numbers.empty();
  if (!g.texts.empty()) {
    r = kept_record_of(g.texts.front(), app, entity);
    if (r.field_count() != 1) r.refuse("(\"" + r.text + "\") is no number");
    return r.number(0, "its value", range);
  }
  if (g.numbers.empty()) {
    if (need == record_need::required) r.refuse("is missing");
    return absent;
  }
  const double v = g.numbers.front();
  if (!std::isfinite(v)) r.refuse("is no number");
  if (v < range.least) r.refuse("(" + range_end_text(v) + ") is less than " + range_end_text(range.least));
  if (v > range.most) r.refuse("(" + range_end_text(v) + ") is more than " + range_end_text(range.most));
  return v;
}

bool read_kept_point(const sds_name ent, const std::string& app, const std::string& entity, sds_point out,
                     record_need need) {
  kept_record r = named(entity, app);
  const kept_groups g = groups_of(ent, app);
  if (g.points.size() > 1) r.refuse("is given twice");
  if (g.points.empty()) {
    if (g.any && (!g.texts.empty() || !g.numbers.empty())) r.refuse("holds no point");
    if (need == record_need::required) r.refuse("is missing");
    return false;
  }
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(g.points.front()[static_cast<std::size_t>(k)])) r.refuse("holds a point that is no number");
    out[k] = g.points.front()[static_cast<std::size_t>(k)];
  }
  return true;
}

kept_record read_layer_zero_record(const std::string& app, record_need need) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) != RTNORM) {
    kept_record r = named(kLayerZeroEntity, app);
    if (need == record_need::required) r.refuse("is missing");
    return r;
  }
  return read_kept_record(layer, app, kLayerZeroEntity, need);
}
