// Saved models: named copies of the floor settings kept as SMODEL lines of a floor system's file,
// below "[SAVED MODELS]". An SMODEL line is the saved settings record with "SMODEL" and the
// quoted description in the place of its keyword, so every settings field moves up by one.
#pragma once

#include <string>
#include <vector>

#include "floor/library/floor_settings.h"

struct saved_model {
  std::string description, line;
};
// The models of the system's file in file order (every line beginning "SMODEL"); none when the
// file cannot be read.
std::vector<saved_model> read_saved_models(const std::string& system);
// "SMODEL \"<description>\"" and the saved record's fields after its keyword.
std::string model_line(const std::string& description, const floor_settings_values& values);
// The model's settings over `values`: the floor system, member types, spacings, flags, datum and
// the four loads; the point load stays.
void restore_model_values(const std::string& line, floor_settings_values& values);
// Replaces the system's models of the description (letter case ignored) by the new one, directly
// below the first "[SAVED MODELS]" line, else with that header at the end. Nothing is saved for a
// description of two characters or fewer, nor into a file that exists but cannot be read whole.
// A file that does not exist is made. Says "Data Saves as a Model..." when written.
bool save_model(const std::string& system, const std::string& description, const floor_settings_values& values);
// Writes the file anew without the models of that description and without lines of fewer than
// two characters; says "Model Deleted from Data File..." when written.
bool delete_model(const std::string& system, const std::string& description);
