// The layers of a drawing, from the LAYER table of a DXF file read by platform/cadfiles.
#pragma once

#include <string>
#include <vector>

#include "gui/canvas/Graphics.h"

namespace cadfiles {
struct DxfFile;
}

struct TDXFLayer {
  std::string Name;
  gui::TColor Color = gui::clBlack;
  bool Visible = true;
  bool Frozen = false;
  bool Plot = true;
};

// The layers in the table's order; none when the drawing has no LAYER table.
std::vector<TDXFLayer> ReadDXFLayers(const cadfiles::DxfFile& File);
// The colour of a drawing colour number: the nine standard ones, grey shades 250 to 255, and the
// index table's hue rows for 10 to 249.
gui::TColor ColorOfIndex(int Index);
