#include "truss/battens/batten_records.h"

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/text_helpers.h"
#include "truss/model/truss_file.h"
#include "truss/model/truss_globals.h"

namespace batten_records {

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
    if (get_record_field(r.text, 1) == name) record = r, found = true;
  if (!found) {
    error = path + " has no AVAILABLE_BATTEN record of the batten \"" + name + "\"";
    return false;
  }
  const int count = record_field_count(record.text);
  const bool closed = get_record_field(record.text, count - 1) == "ENDB";
  if (count >= 12 && closed) return true;
  error = record.path + ", line " + std::to_string(record.line) + ": the AVAILABLE_BATTEN record of \"" + name +
          "\" is cut (" + std::to_string(count) + " fields" + (closed ? "" : ", no ENDB at its end") +
          "): " + (count <= 8 ? "its section and fasteners are missing" : "its fasteners are missing");
  return false;
}

bool read_section(const library_record& record, batten_section& s, std::string& error) {
  const std::string values = get_record_field(record.text, 8);
  const auto word = [&](int n) { return get_record_field(values, n); };
  double v[8] = {};
  for (int n = 1; n <= 7; ++n)
    if (read_number_text(word(n), v[n]) != number_reading::number) v[n] = 0;
  s.shape = word(0);
  s.height = v[1], s.top = v[2], s.centroid = v[3], s.thickness = v[4], s.fy = v[5], s.ixx = v[6], s.area = v[7];
  if (s.thickness > 0 && s.fy > 0) return true;
  error = record.path + ", line " + std::to_string(record.line) + ": the section of the batten \"" +
          get_record_field(record.text, 1) + "\" (field 8, \"" + values + "\") gives no " +
          (s.thickness > 0 ? "yield stress" : "thickness") + " (its words 4 and 5)";
  return false;
}

}  // namespace batten_records
