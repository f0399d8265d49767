// ztsversion: the suite's release version written onto the job record for each of the four
// modules, so that a drawing tells which release made it.
#pragma once

namespace zelttruss {

// Writes the first line of "Release.txt" in the manual folder, from its ninth character on,
// under "zeltfloor version", "zeltroof version", "zeltwall version" and "zelttruss version" on
// the record of layer "0", each replacing its earlier text.
void stamp_module_versions();

}  // namespace zelttruss
