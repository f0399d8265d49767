// Reading a drawing from DXF and writing it back. Known entity types are kept in the host's
// form and written in the standard arrangement of their version; everything else (unknown
// entities, objects, classes, other sections) passes through unchanged.
//
// Extended-data texts longer than a DXF line may hold (255 bytes) are written as a control
// list that carries a marker, names their length and carries the text in pieces:
//     1002 "{"   1000 "MORVANTA_LONG_TEXT"   1071 <length of the whole text in UTF-8 bytes>
//     1000 <piece> ...   1002 "}"
// and read back whole when a list of exactly that shape is found whose pieces add up to the
// length. Other programs see the pieces in order; lists without the marker (another
// program's own data) are kept as they are.
#pragma once

#include <memory>
#include <string>

#include "Database.h"
#include "cadfiles/DxfFile.h"

namespace host {

// Throws cadfiles::DxfError for files that cannot be read or are malformed.
std::unique_ptr<Drawing> load_drawing(const std::string& path, std::uint32_t serial);
// Takes the file apart as it goes.
void load_into(Drawing& d, cadfiles::DxfFile&& file);
// A new drawing with the standard tables and objects.
std::unique_ptr<Drawing> new_drawing(std::uint32_t serial);

cadfiles::DxfFile to_dxf(const Drawing& d, cadfiles::DxfVersion version);
// Writes through a temporary file; throws cadfiles::DxfError when it cannot. Answers true when
// the drawing went out as R2007 (UTF-8) in place of R2000 (see saved_as_r2007()). The drawing
// then counts as saved (its saved_state is taken), unless as_saved is false: for a copy of it,
// such as the automatic save, or a last save of the session that nothing asks about again.
bool save_drawing(const Drawing& d, const std::string& path, cadfiles::DxfVersion version = cadfiles::DxfVersion::R2000,
                  bool as_saved = true);

// The entities that R12 has no type for (and viewports without the view list R12 readers need)
// and that an R12 save therefore leaves out (besides those of the layouts below), counted by
// type ("1 ELLIPSE, 2 HATCH"); "" when the drawing has none.
std::string left_out_of_r12(const Drawing& d);
// The paper-space layouts after the first, which R12 (one paper space) cannot hold and an R12
// save therefore leaves out with their entities, named with their counts
// ("\"Second\" (2 entities), \"Third\" (1 entity)"); "" when the drawing has none.
std::string layouts_left_out_of_r12(const Drawing& d);

// True when an R2000 save writes the drawing as R2007 (UTF-8) instead: a text holds what no code
// page file keeps (a character beyond U+FFFF, a literal "\U+XXXX").
bool saved_as_r2007(const Drawing& d);

// Bytes of a 1000 text beyond which it is written in pieces.
constexpr std::size_t kMaxXdataText = 255;
constexpr const char* kLongTextMarker = "MORVANTA_LONG_TEXT";

}  // namespace host
