// Adding floor members by hand: the remembered choices ("Zf_add_in" in the registry, "zf_last_add"
// on the drawing's layer "0" record), the sections of the floor system for a usage, and the
// placing of a single or doubled member between two picked points, drawn by the host's trace,
// shown as a line or cut into the members it crosses. The form of c:jim is dialogs/zf_add.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

struct add_choices {
  std::string usage = "Joist";
  bool show_as_line = false, cut_in = false, double_member = false;
  std::string rl = "2400";  // millimetres, as typed
  std::string type = "Select Type Here", category = "None", size = "None";
};

// The stored choices over their defaults.
add_choices load_add_choices();
// The registry's add-in record as written: the usage quoted, the three options and the spare
// "1", the RL as a whole number.
std::string add_in_record(const add_choices& c);
std::string last_add_record(const add_choices& c);
// Writes both records; answers the RL as saved.
std::string save_add_choices(const add_choices& c);
// The RL the form shows: the stored one when longer than two characters, else the floor level.
std::string shown_rl(const std::string& add_in, const std::string& settings);

// "J", "E", "S" or "I" for a usage name; `fallback` for any other.
std::string usage_letter(const std::string& usage, const std::string& fallback);
const char* usage_layer(const std::string& letter);
// The MEMBER lines of the floor system whose usages (field 12) hold the letter, in file order.
std::vector<std::string> usable_members(const std::string& settings, const std::string& letter);
// The last of the lines named `type`; `current` when none is.
std::string find_member(const std::vector<std::string>& lines, const std::string& type, const std::string& current);
// "200h x 75w": the depth and the section width of a MEMBER record.
std::string member_size(const std::string& record);

// Asks the two points and the side, then draws the member (two side by side when doubled) with
// the settings and the saved RL. Nothing is drawn for a record of fewer than three characters.
void place_added_member(const add_choices& c, const std::string& record, const std::string& settings,
                        const std::string& rl);
