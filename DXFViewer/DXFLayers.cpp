// Drawing layers from the LAYER table.
#include "DXFLayers.h"

#include <cmath>
#include <cstdlib>

#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfFile.h"

namespace {

// Turns each LAYER record of the TABLES section into a layer with its colour and state flags. The
// colour comes from the record's true colour when it has one, otherwise from ColorOfIndex, and is
// packed with red in the lowest byte. A missing or unreadable integer takes the caller's default,
// so an incomplete record still gives a layer.
gui::TColor Rgb(int r, int g, int b) { return gui::TColor(r | (g << 8) | (b << 16)); }

int Integer(const cadfiles::DxfRecord& r, int code, int deflt) {
  const cadfiles::DxfPair* p = r.find(code);
  const auto v = p ? cadfiles::parse_integer(p->value) : std::nullopt;
  return v ? int(*v) : deflt;
}

}  // namespace

gui::TColor ColorOfIndex(int Index) {
  static const gui::TColor standard[] = {Rgb(0, 0, 0),       Rgb(255, 0, 0),    Rgb(255, 255, 0), Rgb(0, 255, 0),
                                         Rgb(0, 255, 255),   Rgb(0, 0, 255),    Rgb(255, 0, 255), Rgb(0, 0, 0),
                                         Rgb(128, 128, 128), Rgb(192, 192, 192)};
  if (Index >= 0 && Index <= 9) return standard[Index];
  if (Index >= 250 && Index <= 255) {
    static const int grey[] = {51, 91, 132, 173, 214, 255};
    return Rgb(grey[Index - 250], grey[Index - 250], grey[Index - 250]);
  }
  if (Index < 10 || Index > 249) return gui::clBlack;
  // Rows of ten: 24 hues in steps of 15 degrees; within a row, bright and dim shades, full and
  // half saturation.
  const double hue = ((Index - 10) / 10) * 15.0;
  const int shade = (Index - 10) % 10;
  static const double value[] = {1.0, 1.0, 0.8, 0.8, 0.6, 0.6, 0.5, 0.5, 0.3, 0.3};
  const double v = value[shade], s = shade % 2 == 0 ? 1.0 : 0.5;
  const double c = v * s, h = hue / 60.0, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  switch (int(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return Rgb(int(std::lround((r + m) * 255)), int(std::lround((g + m) * 255)), int(std::lround((b + m) * 255)));
}

std::vector<TDXFLayer> ReadDXFLayers(const cadfiles::DxfFile& File) {
  std::vector<TDXFLayer> out;
  const cadfiles::DxfSection* s = File.section("TABLES");
  if (!s) return out;
  for (const cadfiles::DxfRecord& r : s->records) {
    if (r.type() != "LAYER") continue;
    TDXFLayer l;
    const cadfiles::DxfPair* name = r.find(2);
    l.Name = name ? name->value : std::string();
    const int color = Integer(r, 62, 7);
    l.Visible = color >= 0;  // a layer that is off keeps its colour negated
    // The default -1 stands for no true colour, since 0 is a valid one (black).
    const int trueColor = Integer(r, 420, -1);
    // The file holds red in the highest byte, the reverse of Rgb's packing, so the parts are taken
    // out and packed again.
    l.Color = trueColor >= 0 ? Rgb((trueColor >> 16) & 255, (trueColor >> 8) & 255, trueColor & 255)
                             : ColorOfIndex(std::abs(color));
    // Only the lowest bit of the flags counts as frozen.
    l.Frozen = Integer(r, 70, 0) & 1;
    l.Plot = Integer(r, 290, 1) != 0;
    out.push_back(l);
  }
  return out;
}
