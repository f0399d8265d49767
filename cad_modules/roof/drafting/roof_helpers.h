// The roofing module's small helpers: formatted numbers into an existing text, entity properties
// by list and by the "change" command, text variables, truncation and integer settings.
#pragma once

#include <string>

#include "host/sds.h"

namespace zeltroof {

// The value through the host's real-to-text conversion in that mode and precision; the whole text
// is replaced (empty when the host cannot format it).
void assign_formatted_real(double value, int mode, int precision, std::string& out);
// Layer, linetype and colour where the entity's list has those groups, then the colour through the
// host's "change" command, so that an entity by layer gets it too. 5100.
int apply_entity_properties(const sds_name ent, std::string layer, std::string linetype, int colour);
// Writes a variable as text, keeping its own kind. 5100.
int set_sysvar_string(const std::string& name, const std::string& value);
// Adds the drawing's last entity to the set (nothing when there is none).
void add_last_entity_to_selection_unchecked(sds_name ss);
// Truncated toward zero.
int real_to_int(double value);
// The snap angle after c:q (radians): 30 degrees more, or 0 past 61 degrees (0, 30, 60, 0).
double next_snap_angle(double radians);
// 1 with the stored whole number; 0, value unchanged, when the setting is missing or empty, or
// when it is no number as a whole (which is told on the command line).
int read_setting_integer(const std::string& section, const std::string& name, int& value);

}  // namespace zeltroof
