// The files that drawing names stand for. Modules name drawings "x.dwg" and the host keeps such
// drawings as DXF files of that name; a DWG drawing that is there (another program's) is read as
// one, read only: saving it writes DXF.
#pragma once

#include <string>

namespace host {

// The file that opening a name reads (the name is mapped with map_path): the DWG itself when the
// name ends ".dwg" and that file is there, else the DXF file of the name (a name ending ".dwg" or
// without extension stands for the ".dxf" of that name).
std::string drawing_to_open(const std::string& name);

// The file that saving a drawing under its own path writes: that path, or for a drawing read
// from a DWG the ".dxf" of that name.
std::string drawing_to_save(const std::string& path);

}  // namespace host
