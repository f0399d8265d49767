// Copying entities between drawings: a drawing file inserted as a block, and selected entities
// written out as a drawing of their own. The layers, linetypes, text styles, registered
// applications and nested blocks the entities use are copied along when the target lacks them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Database.h"

namespace host {

// Defines a block named `name` in dst holding src's model-space entities, with src's insertion
// base ($INSBASE) as its base point. Answers the block's index.
std::int32_t import_as_block(Drawing& dst, const Drawing& src, const std::string& name);

// A new drawing holding copies of the entities given, with the insertion base given.
std::unique_ptr<Drawing> extract_drawing(const Drawing& src, const std::vector<std::uint32_t>& ids, const Point3& base,
                                         std::uint32_t serial);

// Copies one entity (with its sub-entities) of src into dst, into the block given (-1: the
// ENTITIES section). Answers the new id.
std::uint32_t clone_entity(Drawing& dst, const Drawing& src, std::uint32_t id, std::int32_t block);

}  // namespace host
