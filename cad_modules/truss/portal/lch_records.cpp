// The portal-frame building's settings and limits records and its system and names files.
#include "lch_records.h"

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"

namespace lch {

namespace {

int places_of(int field) { return field == 9 ? 3 : 0; }

// The limits record's field of a numeric settings field: 1/2 for field 4, 3/4 for 5, and so on.
int min_field(int field) { return 2 * (field - kFirstNumber) + 1; }

}  // namespace

std::vector<std::string> record_fields(const std::string& record) {
  std::vector<std::string> out;
  // The fields a record ends before are empty, which the settings' readers tell as missing.
  const kept_record r = record_field_count(record) == 0
                            ? kept_record{}
                            : kept_record_of(record, "LCH_SET", "the portal building settings");
  for (int k = 0; k < kFieldCount; ++k) out.push_back(r.trailing_field(k));
  return out;
}

std::string written_record(const std::vector<std::string>& fields) {
  auto at = [&](int k) { return k < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(k)] : ""; };
  std::string record = "LCH_SET \"" + at(1) + "\" \"" + at(2) + "\" " + at(3) + " ";
  // A value that is no number (told to the user where it is read) is kept as it stands, never
  // written as its leading digits or as 0; a field left empty is written as 0, so that the fields
  // after it keep their places.
  for (int k = kFirstNumber; k <= kLastNumber; ++k) {
    double v = 0;
    const std::string text = trimmed(at(k));
    if (text.empty())
      record += format_real(0, 2, places_of(k)) + " ";
    else
      record += (number_refusal(text, v).empty() ? format_real(v, 2, places_of(k)) : text) + " ";
  }
  return record;
}

namespace {

kept_record limits_record(const std::string& limits) {
  return kept_record_of(limits, "LCH_MIN_MAX", "the portal building system's limits");
}

}  // namespace

std::string limit_min_text(const std::string& limits, int field) {
  return limits_record(limits).field(min_field(field), "least of field " + std::to_string(field));
}
std::string limit_max_text(const std::string& limits, int field) {
  return limits_record(limits).field(min_field(field) + 1, "most of field " + std::to_string(field));
}
double limit_min(const std::string& limits, int field) {
  return limits_record(limits).number(min_field(field), "least of field " + std::to_string(field));
}
double limit_max(const std::string& limits, int field) {
  return limits_record(limits).number(min_field(field) + 1, "most of field " + std::to_string(field));
}

bool clamp_record(std::string& record, const std::string& limits) {
  std::vector<std::string> f = record_fields(record);
  bool changed = false;
  for (int k = kFirstNumber; k <= kLastNumber; ++k) {
    // A value that is no number is not clamped: its reader tells it as it stands.
    double v = 0;
    if (!number_refusal(f[static_cast<std::size_t>(k)], v).empty()) continue;
    if (v < limit_min(limits, k)) {
      f[static_cast<std::size_t>(k)] = limit_min_text(limits, k);
      changed = true;
    } else if (v > limit_max(limits, k)) {
      f[static_cast<std::size_t>(k)] = limit_max_text(limits, k);
      changed = true;
    }
  }
  if (changed) record = written_record(f);
  return changed;
}

std::string system_file_path(const std::string& system) { return get_library_path() + system + ".lch"; }

record_file_text system_file(const std::string& system) {
  // A name that could lead out of the library folder names no system.
  if (!file_name_refusal(system).empty()) return {};
  return read_library_file(system_file_path(system));
}

std::vector<std::string> system_file_lines(const std::string& system) {
  record_file_text file = system_file(system);
  return file.sound() ? std::move(file.lines) : std::vector<std::string>();
}

std::string first_line_of(const std::vector<std::string>& lines, const std::string& tag) {
  for (const std::string& l : lines)
    if (l.compare(0, tag.size(), tag) == 0) return l;
  return {};
}

std::vector<std::string> names_of(const std::vector<std::string>& lines, const std::string& tag) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.compare(0, tag.size(), tag) == 0)
      out.push_back(kept_record_of(l, tag, "the portal building system").field(1, "name"));
  return out;
}

std::vector<std::string> list_systems() {
  std::vector<std::string> out;
  for (const std::string& name : list_module_files(get_library_path(), "*.lch"))
    out.push_back(name.substr(0, name.size() - 4));
  return out;
}

std::vector<std::string> names_file_entries(const std::string& kind) {
  std::vector<std::string> lines, out;
  if (!read_module_lines(get_data_path() + "vd_0002.da1", lines)) return out;
  for (const std::string& l : lines)
    if (l.compare(0, 12, kind) == 0 && kind.size() == 12) out.push_back(l.size() > 13 ? l.substr(13) : std::string());
  return out;
}

bool layer_zero_text(const std::string& app, std::string& out) {
  // By the kept records' rule: a record given twice or held empty is refused naming it.
  const kept_record kept = read_layer_zero_record(app);
  if (!kept.present) return false;
  out = kept.text;
  return true;
}

void set_layer_zero_text(const std::string& app, const std::string& text) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, app, text);
}

std::string drawing_record() {
  std::string text;
  layer_zero_text(kSettingsApp, text);
  return text;
}

std::string border_drawing_name() {
  std::string name;
  get_sysvar_string("dwgname", name);
  const std::size_t at = name.find(".dwg");
  return at == std::string::npos ? name : name.substr(0, at);
}

}  // namespace lch
