// Writes a DxfFile as ASCII DXF: CR LF line ends, group codes right-aligned in three columns,
// text in the encoding of the file's $ACADVER and $DWGCODEPAGE (see DxfText.h).
#pragma once

#include <string>

#include "DxfFile.h"

namespace cadfiles {

std::string format_dxf(const DxfFile& file);
// Writes to a temporary file in the target's folder and renames it into place; throws DxfError
// (line 0) when the file cannot be written, leaving any old file untouched.
void write_dxf(const DxfFile& file, const std::string& path);

}  // namespace cadfiles
