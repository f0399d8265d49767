// The webbed joist records: WBEAM_TYPE (a webbed beam type) and WBEAM_DATA (the webbed data of a
// member section) of the floor system file, and the webbed beam record, the one-line description
// of one joist to build that the beam type command keeps in the registry and a built joist carries
// as "zf_bdata".
#pragma once

#include <string>
#include <vector>

// Fields of the webbed beam record.
namespace wbeam_field {
enum : int {
  system = 0,
  kind = 1,
  beam_type = 2,
  length = 3,
  mark = 4,
  left_join = 5,
  right_join = 6,
  supports = 7,
  empty_group = 8,
  rake = 9,
  left_end_type = 10,
  right_end_type = 11,
  left_extension = 12,
  right_extension = 13,
  status = 14,
  dead_load = 15,
  live_load = 16,
  ceiling_load = 17,
  snow_load = 18,
  fixed_600 = 19,
  quantity = 20,
  count = 21,
};
}  // namespace wbeam_field

// Fields of a WBEAM_TYPE record.
namespace wbeam_type_field {
enum : int {
  name = 1,
  bottom_chord = 2,
  top_chord = 3,
  web = 4,
  web_pattern = 5,
  depth = 6,
  max_panel = 7,
  bottom_set_out = 8,
  top_set_out = 9,
  vertical_web_extension = 10,
  inclined_web_extension = 11,
  web_spacing_factor = 12,
  fixing = 13,
  min_fasteners = 14,
  chord_extension = 15,
  end_web = 16,
};
}  // namespace wbeam_type_field

// The record used when the registry holds none ("Last Wbeam").
extern const char* const kDefaultWebbedBeam;

// The WBEAM_TYPE records of the file's lines (field 0 the keyword), in file order.
std::vector<std::string> webbed_beam_types(const std::vector<std::string>& lines);
// The first WBEAM_TYPE record named `name`; empty when none is.
std::string find_webbed_beam_type(const std::vector<std::string>& lines, const std::string& name);
// Every line whose first ten characters are "WBEAM_DATA", in file order, carried whole.
std::vector<std::string> webbed_data_lines(const std::vector<std::string>& lines);
// Of those, the last whose field 1 is the section's name (later records win); empty when none is.
std::string webbed_data_for(const std::vector<std::string>& data_lines, const std::string& section);

// The last webbed beam record of the registry, else the default.
std::string last_webbed_beam();
