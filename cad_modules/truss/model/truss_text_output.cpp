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

void draw_text_at(gui::TDeviceContext& dc, const std::string& text, double x, double y, const std::string& code) {
  unsigned align = gui::TA_LEFT | gui::TA_BOTTOM;
  if (code == "TL") align = gui::TA_LEFT | gui::TA_TOP;
  if (code == "TR") align = gui::TA_RIGHT | gui::TA_TOP;
  if (code == "TC") align = gui::TA_CENTER | gui::TA_TOP;
  if (code == "R" || code == "BR") align = gui::TA_RIGHT | gui::TA_BOTTOM;
  if (code == "C" || code == "BC") align = gui::TA_CENTER | gui::TA_BOTTOM;
  dc.SetTextAlign(align);
  dc.TextOut(static_cast<int>(x), static_cast<int>(y), text);
}

int preview_text_height(gui::TDeviceContext& dc, int size) {
  dc.SelectPointFont("Arial", size);
  dc.SetTextColor(gui::clWhite);
  dc.SetBkColor(gui::clBlack);
  dc.SetBkMode(gui::TBkMode::Opaque);
  const int h = dc.GetTextExtent("12g").cy;
  return h < 0 ? -h : h;
}
