// A wall system's defaults, models, design codes and brace types.
#include "system_choices.h"

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "framing/settings/record_fields.h"
#include "wall_system_file.h"

namespace {

const record_reader kModels{"MODEL"};
const record_reader kCodes{"AVAILABLE_CODE"};
const record_reader kBraces{"BRACE_MATERIAL"};

struct brace_name {
  const char* kind;
  const char* type;
};
// The type a kind gives when a system change falls back to it.
constexpr brace_name kFallbackTypes[] = {
    {"STRAP", "Single Strap"},  {"XBRACE", "X Brace"},      {"SOLID", "K Brace"},
    {"ABRACE", "Type A Brace"}, {"BBRACE", "Type B Brace"},
};
// The entries a kind adds to the brace type list.
constexpr brace_name kListedTypes[] = {
    {"STRAP", "Single Strap"}, {"STRAP", "Double Strap"},  {"SOLID", "K Brace"},       {"KBRACE", "K Brace"},
    {"XBRACE", "X Brace"},     {"ABRACE", "Type A Brace"}, {"BBRACE", "Type B Brace"},
};

}  // namespace

std::string system_default_options(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.size() <= 8 || !starts_with(line, "DEFAULT")) continue;
    std::string options = line;
    for (std::size_t at; (at = options.find("DEFAULT ")) != std::string::npos;) options.erase(at, 8);
    return options;
  }
  return {};
}

std::vector<std::string> model_lines(const std::vector<std::string>& lines) { return matching_records(lines, kModels); }

std::vector<std::string> model_names(const std::vector<std::string>& models) {
  std::vector<std::string> names{"Default"};
  for (const std::string& model : models) names.push_back(kept_field(model, 1));
  return names;
}

std::string model_name_of_code(const std::vector<std::string>& models, const std::string& code) {
  bool listed = false;
  for (const std::string& model : models) listed = listed || model.find(code) != std::string::npos;
  if (code.empty() || code[0] != 'M' || !listed) return "Default";
  for (const std::string& model : models)
    if (kept_field(model, 0) == "MODEL-" + code) return kept_field(model, 1);
  return code;
}

std::string model_code_of_line(const std::string& model) {
  std::string field = kept_field(model, 0);
  return field.size() > 6 ? field.substr(6) : std::string();
}

std::string model_code_of_name(const std::vector<std::string>& models, const std::string& name) {
  std::string code = "X";
  for (const std::string& model : models)
    if (kept_field(model, 1) == name) code = model_code_of_line(model);
  return code;
}

std::string model_options(const std::vector<std::string>& models, const std::string& name) {
  for (const std::string& model : models) {
    if (kept_field(model, 1) != name) continue;
    std::size_t som = model.find("SOM");
    if (som == std::string::npos || som + 4 > model.size()) continue;
    std::string options = model.substr(som + 4);
    if (kept_trailing_field(options, 15) == "EOL") return options;
  }
  return {};
}

std::vector<std::string> design_code_list(const std::vector<std::string>& lines) {
  std::vector<std::string> codes{"None"};
  std::string line = first_record(lines, kCodes);
  for (int n = 1; !line.empty(); ++n) {
    std::string code = kept_trailing_field(line, n);  // the list ends where the line does
    if (code.size() <= 3) break;
    codes.push_back(code);
  }
  return codes;
}

bool design_code_available(const std::vector<std::string>& lines, const std::string& code) {
  std::string line = first_record(lines, kCodes);
  return !line.empty() && line.find(code) != std::string::npos;
}

void apply_design_code_defaults(const std::string& code, earthquake_values& values) {
  std::string prefix = code.substr(0, 2);
  if (prefix == "NZ") {
    values.structural_response = "4";
    values.ground_acceleration = "0.18";
  } else if (prefix == "AS") {
    values.structural_response = "6";
    values.ground_acceleration = "0.12";
  } else if (prefix == "IB") {
    values.structural_response = "4";
    values.ground_acceleration = "39";
    values.spectral_response_1s = "10";
  } else if (prefix == "EN") {
    values.structural_response = "5";
    values.ground_acceleration = "0.4";
  }
}

bool raise_nz_ground_acceleration(const std::string& code, std::string& acceleration) {
  // A text that is no number is no acceleration: it is raised like one below the least, never
  // read by its leading digits.
  double value = 0;
  if (code.compare(0, 2, "NZ") != 0) return false;
  if (read_number_text(acceleration, value) == number_reading::number && !(value < 0.13)) return false;
  acceleration = "0.13";
  return true;
}

std::vector<std::string> brace_type_list(const std::vector<std::string>& lines) {
  std::vector<std::string> types;
  for (const std::string& line : matching_records(lines, kBraces))
    for (const brace_name& b : kListedTypes)
      if (kept_field(line, 2) == b.kind) types.push_back(b.type);
  sort_unique_strings(types);
  return types;
}

std::string brace_kind_of_type(const std::string& type) {
  if (type == "Double Strap") return {};
  for (const brace_name& b : kFallbackTypes)
    if (type == b.type) return b.kind;
  return {};
}

bool fall_back_brace_type(const std::vector<std::string>& lines, std::string& type) {
  std::vector<std::string> braces = matching_records(lines, kBraces);
  std::string kind = brace_kind_of_type(type);
  for (const std::string& line : braces)
    if (kept_field(line, 2) == kind) return false;
  if (braces.empty()) return false;
  std::string first = kept_field(braces.front(), 2);
  for (const brace_name& b : kFallbackTypes)
    if (first == b.kind) type = b.type;
  return true;
}
