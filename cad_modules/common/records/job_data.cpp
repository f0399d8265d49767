// Job details, release version, date, border corners and truss loading sets.
#include "job_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/HostPaths.h"

namespace {

// The job's text on layer "0" (client, job, company); given twice, it is refused naming it.
std::string layer_zero_text(const std::string& app) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) != RTNORM) return {};
  const std::vector<std::string> texts = get_xdata_texts(layer, app);
  if (texts.size() > 1)
    throw record_error(std::string(kLayerZeroEntity) + ": the \"" + app + "\" record is given twice");
  return texts.empty() ? std::string() : texts.front();
}

void replace_all(std::string& text, char from, char to) { std::replace(text.begin(), text.end(), from, to); }

// A double quote inside a value would end its field early and shift every later field.
std::string quotable(std::string value) {
  replace_all(value, '"', '\'');
  return value;
}

struct job_fields {
  std::string company = "Company Name", client = "Client Name", job = "???", drawing, address = "  ", address1 = "  ",
              drawn = "Detailer Name";
};

job_fields read_job_fields() {
  job_fields f;
  const std::pair<const char*, std::string*> apps[] = {
      {"vd_company", &f.company}, {"vd_client", &f.client},   {"vd_name", &f.client},      {"vd_drawn", &f.drawn},
      {"vd_job", &f.job},         {"vd_address", &f.address}, {"vd_address1", &f.address1}};
  for (const auto& [app, field] : apps) {
    std::string text = layer_zero_text(app);
    if (!text.empty()) *field = text;
  }
  get_sysvar_string("DWGNAME", f.drawing);
  return f;
}

std::string setting_of(const std::string& key) {
  std::string value;
  read_setting("Zelttruss", key, value);
  return value;
}

}  // namespace

std::string build_job_details() {
  job_fields f = read_job_fields();
  std::string q = "\"";
  std::string record = q + quotable(f.company) + " \" \"" + quotable(f.client) + " \" \"" + quotable(f.job) + " \" \"" +
                       quotable(f.drawing) + "\" " + format_current_date() + " \"" + quotable(f.address) + "\" \"" +
                       quotable(f.address1) + "\" \"" + quotable(f.drawn) + q;
  replace_all(record, '(', '[');
  replace_all(record, ')', ']');
  return record;
}

std::string read_release_version() {
  std::string line;
  if (!read_module_first_line(get_manual_path() + "Release.txt", line) || line.size() <= 8) return {};
  return line.substr(8);
}

void stamp_module_versions() {
  const std::string version = read_release_version();
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) != RTNORM) return;
  for (const char* app : {"zeltfloor version", "zeltroof version", "zeltwall version", "zelttruss version"})
    set_xdata_text(layer, app, version);
}

std::string format_current_date() {
  double cdate = 0;
  get_sysvar_real("CDATE", cdate);
  // Whole days only: written with no decimals, an afternoon time would round to the next day.
  std::string digits = format_real(static_cast<double>(static_cast<long long>(cdate)), 2, 0);
  if (digits.size() < 8) return {};
  return digits.substr(6, 2) + "-" + digits.substr(4, 2) + "-" + digits.substr(0, 4);
}

namespace {

// Selects by crossing window; answers the host status and leaves a found set in ss.
int select_crossing(sds_point from, sds_point to, sds_resbuf* filter, sds_name ss) {
  int status = sds_ssget("c", from, to, filter, ss);
  sds_relrb(filter);
  return status;
}

// The corners an entity of the border gives: a title block insert or a border outline.
void border_corners_of(const sds_name ent, sds_point insertion, sds_point opposite) {
  std::string type;
  get_entity_string(ent, type, 0);
  if (type == "INSERT") {
    double scale = 1;
    get_entity_point(ent, insertion, 10);
    get_entity_real(ent, scale, 42);
    sds_polar(insertion, 35.39 * std::numbers::pi / 180, 16315 * scale, opposite);
  } else if (type == "LWPOLYLINE") {
    double width = 0;
    get_entity_point(ent, insertion, 10);
    // The border's size is read whole: a damaged one is refused naming the border.
    const std::string border = describe_entity(ent, "the border");
    bool present = false;
    width = read_kept_number(ent, "bor7_size", border, record_need::optional, kNotNegative, &present);
    if (!present) width = read_kept_number(ent, "border size", border, record_need::optional, kNotNegative);
    sds_point along;
    sds_polar(insertion, 0, width, along);
    sds_polar(along, std::numbers::pi / 2, 0.707 * width, opposite);
  }
}

}  // namespace

int find_border_corners(sds_point insertion, sds_point opposite, const char* outline_apps, long* border) {
  sds_point centre = {0, 0, 0}, below;
  get_sysvar_point("viewctr", centre);
  sds_polar(centre, 3 * std::numbers::pi / 2, 24000, below);
  sds_name ss;
  int status = select_crossing(centre, below, sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, outline_apps, 0), ss);
  if (status != RTNORM) status = select_crossing(centre, below, sds_buildlist(2, "bor7", 0), ss);
  if (status != RTNORM) return status;
  long count = 0;
  sds_sslength(ss, &count);
  double best = 1e8;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    sds_point at;
    if (sds_ssname(ss, i, ent) != RTNORM || get_entity_point(ent, at, 10) != RTNORM) continue;
    double distance = sds_distance(at, centre);
    if (distance >= best) continue;
    border_corners_of(ent, insertion, opposite);
    if (border) border[0] = ent[0], border[1] = ent[1];
    best = distance;
  }
  sds_ssfree(ss);
  return 1;
}

int find_border_holding(const sds_point point, sds_point insertion, sds_point opposite, const char* outline_apps) {
  int found = 0;
  double best = 0;
  for (sds_resbuf* filter : {sds_buildlist(RTDXF0, "lwpolyline", -3, 1001, outline_apps, 0),
                             sds_buildlist(RTDXF0, "insert", 2, "bor7", 0)}) {
    sds_name ss;
    const int status = sds_ssget("X", nullptr, nullptr, filter, ss);
    sds_relrb(filter);
    if (status != RTNORM) continue;
    long count = 0;
    sds_sslength(ss, &count);
    for (long i = 0; i < count; ++i) {
      sds_name ent;
      sds_point a = {0, 0, 0}, b = {0, 0, 0};
      if (sds_ssname(ss, i, ent) != RTNORM) continue;
      border_corners_of(ent, a, b);
      const bool inside = point[0] >= std::min(a[0], b[0]) && point[0] <= std::max(a[0], b[0]) &&
                          point[1] >= std::min(a[1], b[1]) && point[1] <= std::max(a[1], b[1]);
      const double distance = std::hypot(point[0] - a[0], point[1] - a[1]);
      if (!inside || (found && distance >= best)) continue;
      for (int k = 0; k < 3; ++k) insertion[k] = a[k], opposite[k] = b[k];
      best = distance;
      found = 1;
    }
    sds_ssfree(ss);
  }
  return found;
}

std::string job_truss_settings() {
  // Both are read whole, so a damaged one is named whichever stands.
  auto checked = [](const kept_record& r) {
    r.require_fields(7);
    return r.text;
  };
  std::string record;
  if (const kept_record drawing = read_layer_zero_record("zt_main"); drawing.present) record = checked(drawing);
  if (const std::string registry = setting_of("Zt_main"); !trimmed(registry).empty())
    record = checked(kept_record_of(registry, "Zt_main", "the truss settings (registry value \"Zt_main\")"));
  return record;
}

std::string get_truss_load_set_name() {
  std::string record = job_truss_settings();
  if (record.empty()) record = "TRUSS_SET 0 0 0 0 0 W35N-SHEET";
  return text_after_dash(kept_record_of(record, "zt_main", "the truss settings").field(6, "truss load name"));
}

namespace {

// The roof type as the loading sets are keyed: upper case, without its "LOWER-" parts.
std::string loading_set_key(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  for (std::size_t at; (at = name.find("LOWER-")) != std::string::npos;) name.erase(at, 6);
  return name;
}

std::string built_in_loading_set(const std::string& key) {
  return "\"AS/NZS 4600:1996\" \"" + key +
         "\" 0.50 0.00 0.70 0.00 0.10 2000 10 20 0.9 1.0 0.0 0.2 1.0 0.9 0.2 0.3 2.0 0.0 0.0";
}

}  // namespace

namespace {

constexpr const char* kLoadingSetFields[] = {"design code",
                                             "roof load name",
                                             "roof live load",
                                             "ceiling live load",
                                             "roof dead load",
                                             "field 5",
                                             "ceiling dead load",
                                             "bottom chord restraints",
                                             "deflection limit",
                                             "field 9",
                                             "field 10",
                                             "slenderness factor",
                                             "ceiling services load",
                                             "field 13",
                                             "field 14",
                                             "shuttered conditions",
                                             "suspended ceilings",
                                             "field 17",
                                             "field 18",
                                             "earthquake acceleration",
                                             "earthquake amplification"};

}  // namespace

void check_loading_set(const kept_record& set) {
  // (Records kept with the end word the other job records carry read without it.)
  const int all = set.field_count();
  const int held = all - (all > 0 && set.field(all - 1, "end word") == "EOL" ? 1 : 0);
  if (held < 11) set.require_fields(11 + set.field_count() - held);
  const int count = std::min(held, 21);
  for (int n = 2; n < count; ++n) set.number(n, kLoadingSetFields[n]);
}

std::string own_loading_set(const std::string& app) {
  const kept_record drawing = read_layer_zero_record(app);
  if (drawing.present) {
    check_loading_set(drawing);
    return drawing.text;
  }
  const std::string value = setting_of(app);
  if (trimmed(value).empty()) return {};
  check_loading_set(kept_record_of(value, app, "the truss settings (registry value \"" + app + "\")"));
  return value;
}

std::string get_truss_loading_set(std::string name) {
  const std::string key = loading_set_key(std::move(name));
  std::string record = own_loading_set("zt_load_" + key);
  if (record.empty()) {
    record = built_in_loading_set(key);
    sds_prompt("\nDefault Loading Set...\n");
  }
  return record;
}

namespace {

constexpr const char* kShippedTrussSystem = "Generic";

// The loading set a truss system file's "AVAILABLE_LOAD <NAME> <code> <name> ..." line gives, from
// its design code on; empty when the file holds no sound line of the name. One name may stand
// under several design codes (the first is the job's default, as the truss module takes it); a
// name given twice under one code is refused naming the file and both lines, as which of the two
// a wall took would be chance.
std::string truss_system_loading_set(const record_file_text& file, const std::string& name) {
  if (!file.sound()) return {};
  std::string first;
  std::vector<library_record> sets;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::string& line = file.lines[i];
    const std::vector<std::string> fields = record_fields(line);
    if (fields.size() < 3 || fields[0] != "AVAILABLE_LOAD" || upper(fields[1]) != name) continue;
    const std::string& code = fields[2];
    const std::size_t at = line.find(code, line.find(fields[1]) + 1);
    if (at == std::string::npos || at == 0) continue;
    const std::string record = "\"" + line.substr(at);
    // Only a line that holds a whole set (to field 12, which the wall loads read) is one; the
    // system's lines that only name a loading set are not.
    if (record_field_count(record) <= 12) continue;
    sets.push_back(library_record_at(file, i));
    if (first.empty()) first = record;
  }
  require_once(sets, {1, 2});
  return first;
}

}  // namespace

roof_loading_set find_roof_loading_set(std::string type, bool tell) {
  const std::string name = loading_set_key(std::move(type));
  roof_loading_set found;
  found.name = name;
  found.record = own_loading_set("zt_load_" + name);
  found.source = "the job's own loading set " + name;
  const auto with_code = [&found]() -> roof_loading_set& {
    found.code = kept_record_of(found.record, "zt_load_" + found.name, found.source).field(0, "design code");
    return found;
  };
  if (!found.record.empty()) return with_code();
  // No set of the job's own: the truss system's line for the roof type, the job's truss system in
  // the library first, then the one the suite ships.
  const std::string settings = job_truss_settings();  // empty when the job keeps none
  std::string system = settings.empty()
                           ? std::string()
                           : kept_record_of(settings, "zt_main", "the truss settings").field(1, "truss system");
  if (system.empty() || system == "0") system = kShippedTrussSystem;
  std::vector<std::pair<std::string, std::string>> files;  // the path, and the file as the report names it
  std::string path, error;
  if (library_file_path(system, "da6", path, error)) files.push_back({path, system + ".da6 (library)"});
  files.push_back({host::folder_of(module_path()) + "zelttruss/library/" + kShippedTrussSystem + ".da6",
                   std::string(kShippedTrussSystem) + ".da6 (shipped)"});
  for (const auto& [file, shown] : files) {
    found.record = truss_system_loading_set(read_library_file(file), name);
    if (found.record.empty()) continue;
    found.source = "the " + name + " set of truss system " + shown;
    if (tell) sds_prompt(("\nLoading Set " + name + " from the Truss System " + file + "...\n").c_str());
    return with_code();
  }
  found.record = built_in_loading_set(name);
  found.source =
      "the built-in default loading set (no loading set " + name + " of the job's own nor of a truss system)";
  found.built_in = true;
  std::string current = name;
  found.code = read_load_settings_field(current);
  if (tell) sds_prompt("\nDefault Loading Set...\n");
  return found;
}
