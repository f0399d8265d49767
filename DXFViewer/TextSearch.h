// Searching the texts of a drawing, and marking what was found.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "DXFEntities.h"

enum TSelectionMode : std::uint8_t { smNone, smRectangle, smEllipse };

struct TTextBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;  // Top is the greater Y
};

struct TTextFound {
  bool Found = false;
  TDXFPoint Position;  // of the last text found
  TTextBox Box;
  int Marked = 0;  // rectangles added to the drawing
};

// The box of a text line: from its insertion point, its height up, its width along (estimated
// from the number of characters), turned by its angle; the box holds the turned corners.
TTextBox TextBox(const TDXFPoint& At, double Height, double AngleDeg, std::string_view Text);

// Walks the drawing (insertions expanded) for texts whose upper-case form contains S upper-cased;
// the lines of multi-line texts count as texts. A text inside an insertion whose attribute has the
// text (upper-cased) as its tag is compared by that attribute's value. FindAll goes on after the
// first match. With smRectangle each match gets a red closed polyline around its box, added to
// the drawing. Found (with the last match) when anything matched. OnFound sees each match.
TTextFound FindText(std::vector<TDXFEntity>& Drawing, std::string_view S, TSelectionMode Selection, bool FindAll,
                    const std::function<void(const TTextFound&)>& OnFound = {});
