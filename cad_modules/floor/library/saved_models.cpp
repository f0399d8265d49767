// Saved models in the floor system file.
#include "saved_models.h"

#include <filesystem>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "host/sds.h"

namespace {

std::string settings_of_system(const std::string& system) { return "x \"" + system + "\""; }

bool is_model(const std::string& line) { return starts_with(line, "SMODEL"); }

kept_record model_record(const std::string& line, const std::string& system) {
  return floor_record(line, "the floor system \"" + system + "\"");
}

}  // namespace

std::vector<saved_model> read_saved_models(const std::string& system) {
  std::vector<saved_model> models;
  for (const std::string& line : read_floor_system_file(settings_of_system(system)).lines)
    if (is_model(line)) models.push_back({model_record(line, system).field(1, "description"), line});
  return models;
}

std::string model_line(const std::string& description, const floor_settings_values& values) {
  return "SMODEL \"" + description + "\"" + floor_settings_text(values).substr(3);
}

void restore_model_values(const std::string& line, floor_settings_values& values) {
  // The line without its description is a saved settings record.
  std::string record = "Set";
  const kept_record model = floor_record(line, "the saved model");
  for (int field = 2; field <= 24; ++field) {
    const std::string f = model.field(field, "setting");
    record += " " + (field <= 6 ? "\"" + f + "\"" : f);
  }
  const double point_load = values.point_load;
  values = settings_values(record);
  values.point_load = point_load;
}

bool save_model(const std::string& system, const std::string& description, const floor_settings_values& values) {
  if (description.size() <= 2) return false;
  const std::string settings = settings_of_system(system);
  floor_file_lines file = read_floor_system_file(settings);
  if (!file.opened && std::filesystem::exists(module_file_path(floor_system_path(settings)))) {
    sds_printf("\nSorry...the floor system file \"%s\" cannot be read; the model was not saved...\n", system.c_str());
    fail_command();
    return false;
  }
  const std::string same = upper("SMODEL \"" + description + "\"");
  std::vector<std::string> kept;
  for (const std::string& line : file.lines)
    if (!starts_with(upper(line), same)) kept.push_back(line);
  const std::string model = model_line(description, values);
  auto header = kept.begin();
  while (header != kept.end() && header->substr(0, 14) != "[SAVED MODELS]") ++header;
  if (header != kept.end()) {
    kept.insert(header + 1, model);
  } else {
    // Appended after the file's last line, not after the empty entry of its final line break.
    const bool final_break = !kept.empty() && kept.back().empty();
    if (final_break) kept.pop_back();
    kept.push_back("[SAVED MODELS]");
    kept.push_back(model);
    if (final_break) kept.push_back("");
  }
  file.lines = kept;
  if (!write_floor_system_file(settings, file, false)) return false;
  sds_prompt("\nData Saves as a Model...\n");
  return true;
}

bool delete_model(const std::string& system, const std::string& description) {
  const std::string settings = settings_of_system(system);
  floor_file_lines file = read_floor_system_file(settings);
  if (!file.opened) return false;
  std::vector<std::string> kept;
  for (const std::string& line : file.lines)
    if (!(is_model(line) && model_record(line, system).field(1, "description") == description)) kept.push_back(line);
  file.lines = kept;
  if (!write_floor_system_file(settings, file, true)) return false;
  sds_prompt("\nModel Deleted from Data File...\n");
  return true;
}
