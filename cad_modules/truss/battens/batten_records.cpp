#include "truss/battens/batten_records.h"

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_helpers.h"
#include "truss/model/truss_file.h"
#include "truss/model/truss_globals.h"

namespace batten_records {

kept_record batten_record_of(const library_record& record) {
  return kept_record_of(record.text, "AVAILABLE_BATTEN", record.path + ", line " + std::to_string(record.line));
}

std::string system_refusal(const std::string& system) {
  truss_file file;
  truss_globals scratch;
  file.read_system_file(scratch, system);
  return file.refusal;
}

bool find_batten(const std::string& system, const std::string& name, library_record& record, std::string& error) {
  std::string path;
  if (!truss_system_path(system, path, error)) return false;
  const record_file_text file = read_library_file(path);
  if (!file.sound()) {
    error = "The system data file " + file.refusal();
    return false;
  }
  bool found = false;
  for (const library_record& r : library_records(file, {"AVAILABLE_BATTEN", true}))
    if (batten_record_of(r).field(1, "batten name") == name) record = r, found = true;
  if (!found) {
    error = path + " has no AVAILABLE_BATTEN record of the batten \"" + name + "\"";
    return false;
  }
  const kept_record kept = batten_record_of(record);
  const int count = kept.field_count();
  const bool closed = count > 0 && kept.field(count - 1, "end") == "ENDB";
  if (count >= 12 && closed) return true;
  error = record.path + ", line " + std::to_string(record.line) + ": the AVAILABLE_BATTEN record of \"" + name +
          "\" is cut (" + std::to_string(count) + " fields" + (closed ? "" : ", no ENDB at its end") +
          "): " + (count <= 8 ? "its section and fasteners are missing" : "its fasteners are missing");
  return false;
}

bool read_section(const library_record& record, batten_section& s, std::string& error) {
  const kept_record batten = batten_record_of(record);
  const std::string values = batten.field(8, "section");
  // A section of an older record ends before its strengths: absent, a value reads 0 and is named
  // below; a value present and damaged is refused.
  const kept_record section = batten.group(8, "section");
  static const char* const names[8] = {"shape",     "height",       "top width", "centroid",
                                       "thickness", "yield stress", "Ixx",       "area"};
  double v[8] = {};
  for (int n = 1; n <= 7; ++n) v[n] = section.trailing_number(n, names[n], 0, kNotNegative);
  s.shape = section.trailing_field(0);
  s.height = v[1], s.top = v[2], s.centroid = v[3], s.thickness = v[4], s.fy = v[5], s.ixx = v[6], s.area = v[7];
  if (s.thickness > 0 && s.fy > 0) return true;
  error = record.path + ", line " + std::to_string(record.line) + ": the section of the batten \"" +
          batten.field(1, "batten name") + "\" (field 8, \"" + values + "\") gives no " +
          (s.thickness > 0 ? "yield stress" : "thickness") + " (its words 4 and 5)";
  return false;
}

}  // namespace batten_records
