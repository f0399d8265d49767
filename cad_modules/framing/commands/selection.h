// The selections of the framing edit commands: the owned selection set (common's), a pick that also
// takes typed text, and an entity's handle.
#pragma once

#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

// Asks for an entity pick that also takes typed text (host input option 128): 5100 with the
// entity and the pick point, RTKWORD (-5005) with the text in `typed`, else the host's status.
int pick_entity_or_text(const std::string& prompt, sds_name ent, sds_point pick, std::string& typed);

// The entity's group 5 (its handle), empty when it has none.
std::string entity_handle(const sds_name ent);
