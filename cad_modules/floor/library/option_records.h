// The floor's option records: one blank-separated text per registry value of the section
// "Zeltfloor", read with its built-in default when the value is missing or empty and written
// whole when the user saves. The cutting list options, the member colours, the label prefixes,
// the bracket options, the under-floor settings and the rough-in options are such records.
#pragma once

#include <array>
#include <string>

struct option_record {
  const char* value_name;
  const char* default_text;
};
extern const option_record kCuttingListOptions;  // "jus_options"
extern const option_record kMemberColours;       // "Zf_colours"
extern const option_record kLabelPrefixes;       // "Zf_labels"
extern const option_record kBracketOptions;      // "bracket options"
extern const option_record kUnderFloor;          // "under_floor"
extern const option_record kRoughInOptions;      // "roughin_setting"

// The value, else the default; `is_default` tells which.
std::string read_option_record(const option_record& record, bool* is_default = nullptr);
bool write_option_record(const option_record& record, const std::string& text);

// Cutting list: the three piece prefixes and continuous numbering.
struct cutting_list_options {
  std::string top = "T", bottom = "B", web = "W";
  bool continuous = true;
};
cutting_list_options cutting_list_options_of(const std::string& text);
// The prefixes trimmed and quoted, then the flag: "\"T\" \"B\" \"W\" 1".
std::string cutting_list_text(const cutting_list_options& options);

// Member colours in the order end bearers, side bearers, internal bearers, joists; 256 leaves a
// member in its section's colour.
std::array<int, 4> member_colours_of(const std::string& text);
std::string member_colours_text(const std::array<int, 4>& colours);  // no trailing blank

// Label prefixes: the four prefixes, the six properties that tell members apart, continuous
// numbering and no common collection. Field 10 is always "180".
struct label_prefixes {
  std::array<std::string, 4> prefixes = {"E", "S", "I", "J"};
  std::array<bool, 6> distinguish = {true, true, true, true, true, true};
  bool continuous = true, no_common_collection = false;
};
label_prefixes label_prefixes_of(const std::string& text);
// Empty, naming the prefix in `refusal`, when a prefix is empty or holds a blank or a character
// that groups fields: the record's later fields would shift.
std::string label_prefixes_text(const label_prefixes& labels, std::string& refusal);

// Bracket options: which connections the bracket plan shows, the first four characters.
std::array<bool, 4> bracket_options_of(const std::string& text);
std::string bracket_options_text(const std::array<bool, 4>& shown);  // "0100 150"

// The under-floor record of the pier and post commands, read afresh by each of them: the stored
// value, else "230 3000 230 110 1800 75 3000".
std::string read_under_floor_settings();
// Why a typed under-floor or rough-in entry cannot be stored ("" when it can): the record is read
// by position, so an empty entry or one with a blank would move every later field; a text that is
// no number would count as 0. `value` gets the number of an entry that can be stored.
std::string number_entry_refusal(const std::string& typed, double* value = nullptr);
// A tick the module's setting `value_name` (of "Zeltfloor") keeps in field n ("1" ticked, any other
// number not), read whole: a field the setting does not hold at all (one written before the field
// was added) is not ticked; one that is no number ("1x", "nan") is refused with a record_error
// naming the setting and the field, never read as its leading digits.
bool kept_tick(const std::string& setting, int n, const std::string& value_name, const std::string& name);
