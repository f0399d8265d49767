// Coding traces as wall frames: the three design records, the material records, the colour and
// the layer of each panel, from the records the code frame dialog built.
#pragma once

#include <string>

#include "host/sds.h"

// The service holes (field 13) and building options (field 19) of the system's last
// BUILD_SETTINGS line; "0" and "0000" for a value shorter than three characters or no line.
void read_build_settings(const std::string& system, std::string& service_holes, std::string& building_options);

// The colour a frame is drawn in: an empty or ordinary colour ("256", "20", "60", "212", "0",
// "255") gives way to the support type's ("60" non load bearing, "212" structural, else "20").
std::string frame_colour(const std::string& colour, const std::string& support_type);
// The wall layer of a support type by its first letter: "lbwall", "stwall" or "nlbwall".
std::string wall_layer(const std::string& support_type);

// "panel code" from the dialog's values; a previous record ending at field 17 with "EOL" lends
// its labels, location, reference and red line fields, with the service holes value.
std::string build_panel_code(const std::string& previous, const std::string& base_level, const std::string& height,
                             const std::string& floor_type, const std::string& colour,
                             const std::string& service_holes);

// The records written onto every picked panel.
struct frame_records {
  std::string trace, code, load;
};
// Codes every entity of the selection that carries "panel trace" or "panel beam": a panel keeps
// its own labels; the beam record comes off; colour from "panel code" field 16, layer from the
// support type. Nothing is coded, and false answered, when a record fails its test.
bool code_picked_panels(const sds_name selection, const frame_records& records);
// Codes the drawing's last entity with the default records; each record is written only when it
// passes its test (else "Error in Panel Loading Data..." and the like).
void code_last_entity(const frame_records& records);
// Gives the entity the colour through the host's "change", which adds the colour group to an
// entity drawn by layer.
void change_entity_colour(const sds_name ent, int colour);
