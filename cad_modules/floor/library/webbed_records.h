// The webbed joist records: WBEAM_TYPE (a webbed beam type) and WBEAM_DATA (the webbed data of a
// member section) of the floor system file, and the webbed beam record, the one-line description
// of one joist to build that the beam type command keeps in the registry and a built joist carries
// as "zf_bdata".
#pragma once

#include "floor/library/record_fields.h"

#include <string>
#include <vector>

// The record used when the registry holds none ("Last Wbeam").
extern const char* const kDefaultWebbedBeam;

// The WBEAM_TYPE records of the file's lines (field 0 the keyword), in file order.
std::vector<std::string> webbed_beam_types(const std::vector<std::string>& lines);
// The first WBEAM_TYPE record named `name`; empty when none is.
std::string find_webbed_beam_type(const std::vector<std::string>& lines, const std::string& name);
// Every line whose first ten characters are "WBEAM_DATA", in file order, carried whole.
std::vector<std::string> webbed_data_lines(const std::vector<std::string>& lines);
// Of those, the first whose field 1 is the section's name; empty when none is.
std::string webbed_data_for(const std::vector<std::string>& data_lines, const std::string& section);

// The last webbed beam record of the registry, else the default.
std::string last_webbed_beam();
