#include "truss_text_output.h"

namespace {

void select_font(gui::TCanvas& canvas, int size) {
  canvas.Font.Name = "Arial";
  canvas.Font.SetSize(size / 10);
}

}  // namespace

void draw_text_at(gui::TCanvas& canvas, const std::string& text, double x, double y, const std::string& code) {
  const gui::TSize size = canvas.TextExtent(text);
  int left = static_cast<int>(x), top = static_cast<int>(y);
  const bool right = code == "R" || code == "BR" || code == "TR";
  const bool centre = code == "TC" || code == "C" || code == "BC";
  const bool top_aligned = code == "TR" || code == "TL" || code == "TC";
  if (right) left -= size.cx;
  if (centre) left -= size.cx / 2;
  if (!top_aligned) top -= size.cy;
  canvas.TextOut(left, top, text);
}

int text_line_height(gui::TCanvas& canvas, int size) {
  select_font(canvas, size);
  canvas.Font.Color = gui::clWhite;
  canvas.Brush.Color = gui::clBlack;
  return canvas.TextHeight("12g");
}

int text_line_height_opaque(gui::TCanvas& canvas, int size) {
  select_font(canvas, size);
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  return canvas.TextHeight("12g");
}
