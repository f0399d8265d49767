// The webbed joist records of the floor system file and the webbed beam record.
#include "webbed_records.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"

const char* const kDefaultWebbedBeam =
    "Pelmorn_CJoist \"Webbed Joist\" RA2515 4000 J1 ??? ??? (0 4000) () 0.0 0 0 0 0 x x x x x x 1";

std::vector<std::string> webbed_beam_types(const std::vector<std::string>& lines) {
  std::vector<std::string> types;
  for (const std::string& line : lines)
    if (record_keyword(line) == "WBEAM_TYPE") types.push_back(line);
  return types;
}

std::string find_webbed_beam_type(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : webbed_beam_types(lines))
    if (floor_record(line, "the floor system file").field(wbeam_type_field::name, "name") == name) return line;
  return {};
}

std::vector<std::string> webbed_data_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> data;
  for (const std::string& line : lines)
    if (starts_with(line, "WBEAM_DATA")) data.push_back(line);
  return data;
}

std::string webbed_data_for(const std::vector<std::string>& data_lines, const std::string& section) {
  for (const std::string& line : data_lines)
    if (floor_record(line, "the floor system file").field(1, "section") == section) return line;
  return {};
}

std::string last_webbed_beam() {
  std::string record = kDefaultWebbedBeam;
  read_setting("Zeltfloor", "Last Wbeam", record);
  return record;
}
