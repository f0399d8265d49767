// Small chores the regeneration steps share: reading one record of an entity, naming a panel to
// the user, telling which panels a step could not update, cutting a wall system line at one of
// its fields, and colouring an entity.
#pragma once

#include <string>
#include <vector>

#include "common/records/kept_records.h"
#include "framing/settings/panel_records.h"
#include "host/sds.h"

// The entity's record under the application; empty when it has none.
std::string xdata_text(const sds_name ent, const char* app);
// How a panel is named to the user: its label ("L12") when it has one, else its handle.
std::string panel_name(const sds_name ent);
// "\n<what> Not Updated for <n> Panels: L2, L3...\n" on the command line.
void prompt_not_updated(const std::string& what, const std::vector<std::string>& names);
// The line from the start of field n to its end (empty when the line has fewer fields); a quoted
// field counts as one.
std::string text_from_field(const std::string& line, int n);
// Gives the entity its own colour, also when it had been drawn by layer.
void set_entity_colour(const sds_name ent, int colour);
