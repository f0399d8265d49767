// What a wall system offers the panel drawing options: its default options, its frame models,
// its design codes with their earthquake defaults, and its brace types. All work on the lines of
// the system's file (read_lines), so a page reads the file once per choice.
#pragma once

#include <string>
#include <vector>

// The system's default panel drawing options: the first line longer than 8 characters that
// begins with "DEFAULT", with every "DEFAULT " taken out; empty when there is none.
std::string system_default_options(const std::vector<std::string>& lines);

// Frame models: the lines that begin with "MODEL"; field 0 is "MODEL-<code>", field 1 the name.
std::vector<std::string> model_lines(const std::vector<std::string>& lines);
// "Default" and every model's name, for the model list.
std::vector<std::string> model_names(const std::vector<std::string>& models);
// The name shown for a stored model code: "Default" unless the code begins with "M" and occurs in
// a model line; the name of the first model whose field 0 is exactly "MODEL-<code>", else the code.
std::string model_name_of_code(const std::vector<std::string>& models, const std::string& code);
// The model code of a MODEL line: its field 0 without "MODEL-".
std::string model_code_of_line(const std::string& model);
// The code stored for a shown name: that of the last model of the name, else "X" ("Default").
std::string model_code_of_name(const std::vector<std::string>& models, const std::string& name);
// The panel options a model carries (the text after its first "SOM" and one more character),
// when they end at field 15 with "EOL"; empty otherwise.
std::string model_options(const std::vector<std::string>& models, const std::string& name);

// "None", then fields 1, 2, ... of the first "AVAILABLE_CODE" line up to the first of three
// characters or fewer.
std::vector<std::string> design_code_list(const std::vector<std::string>& lines);
// True when the first "AVAILABLE_CODE" line holds the code anywhere in its text.
bool design_code_available(const std::vector<std::string>& lines, const std::string& code);

// Earthquake values a design code suggests, by its first two characters; values the code does
// not suggest are left as they are.
struct earthquake_values {
  std::string structural_response, ground_acceleration, spectral_response_1s;
};
void apply_design_code_defaults(const std::string& code, earthquake_values& values);
// New Zealand codes take a ground acceleration of at least 0.13; true when the text was raised.
bool raise_nz_ground_acceleration(const std::string& code, std::string& acceleration);

// Brace types offered by the system's "BRACE_MATERIAL" lines, sorted without repeats.
std::vector<std::string> brace_type_list(const std::vector<std::string>& lines);
// The brace kind of a brace type ("Single Strap" is "STRAP"; "Double Strap" has none).
std::string brace_kind_of_type(const std::string& type);
// After a system change: when no "BRACE_MATERIAL" line has the kind of the current type, the
// type of the first line's kind (a kind without a type leaves it). True when the fallback ran,
// which also resets the stud-bay limit to 1.
bool fall_back_brace_type(const std::vector<std::string>& lines, std::string& type);
