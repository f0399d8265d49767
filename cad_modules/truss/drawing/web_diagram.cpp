#include "web_diagram.h"

#include <vector>

namespace web_diagram {

namespace {

using pts = std::vector<gui::TPoint>;

void polyline(gui::TDeviceContext& dc, const pts& p) { dc.Polyline(p); }

void segments(gui::TDeviceContext& dc, const pts& p) {
  for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
    dc.MoveTo(p[i].X, p[i].Y);
    dc.LineTo(p[i + 1].X, p[i + 1].Y);
  }
}

}  // namespace

void prepare_area(gui::TDeviceContext& dc, const gui::TRect& frame) {
  const int w = frame.Right - frame.Left, h = frame.Bottom - frame.Top;
  dc.SetMapMode(gui::TMapMode::Text);
  dc.SelectPen(gui::clBlack, gui::TPenStyle::psSolid, 1);
  dc.SelectBrush(gui::clBlack);
  dc.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
  dc.FillRect(frame, gui::clBlack);
  dc.IntersectClipRect(frame.Left, frame.Top, frame.Right, frame.Bottom);
  dc.SetMapMode(gui::TMapMode::Isotropic);
  dc.SetWindowExt(10 * w, -10 * h);
  dc.SetViewportExt(w, h);
  dc.SetViewportOrg(frame.Left, frame.Bottom);
}

void draw(gui::TDeviceContext& dc, const gui::TRect& frame, const std::string& pattern) {
  prepare_area(dc, frame);
  const bool parallel = pattern == "Type 7" || pattern == "Type 8";
  dc.SelectPen(gui::clWhite, gui::TPenStyle::psSolid, 1);
  if (parallel)
    polyline(dc, {{120, 330}, {2120, 330}, {2120, 729}, {120, 729}, {120, 330}});
  else
    polyline(dc, {{100, 200}, {2140, 200}, {1120, 840}, {100, 200}});
  dc.SelectPen(gui::RGB(255, 255, 0), gui::TPenStyle::psSolid, 1);
  if (pattern == "Type 1")
    polyline(dc, {{439, 413},
                  {508, 200},
                  {778, 625},
                  {916, 200},
                  {1120, 840},
                  {1324, 200},
                  {1462, 625},
                  {1732, 200},
                  {1801, 413}});
  for (const char* vertical : {"Type 2", "Type 3", "Type 4", "Type 5", "Type 6"})
    if (pattern == vertical)
      segments(dc, {{370, 369},
                    {370, 200},
                    {620, 526},
                    {620, 200},
                    {870, 683},
                    {870, 200},
                    {1120, 840},
                    {1120, 200},
                    {1370, 683},
                    {1370, 200},
                    {1620, 526},
                    {1620, 200},
                    {1870, 369},
                    {1870, 200}});
  if (pattern == "Type 3")
    segments(dc, {{370, 369},
                  {620, 200},
                  {620, 526},
                  {870, 200},
                  {870, 683},
                  {1120, 200},
                  {1120, 200},
                  {1370, 683},
                  {1370, 200},
                  {1620, 526},
                  {1620, 200},
                  {1870, 369}});
  if (pattern == "Type 4")
    polyline(dc, {{370, 369},
                  {370, 200},
                  {620, 527},
                  {620, 200},
                  {870, 683},
                  {870, 200},
                  {1120, 840},
                  {1120, 200},
                  {1120, 840},
                  {1370, 200},
                  {1370, 683},
                  {1620, 200},
                  {1620, 526},
                  {1870, 200},
                  {1870, 369}});
  if (pattern == "Type 5")
    polyline(dc, {{370, 369}, {620, 200}, {870, 683}, {1120, 200}, {1370, 683}, {1620, 200}, {1870, 369}});
  if (pattern == "Type 6")
    polyline(dc, {{370, 200}, {620, 526}, {870, 200}, {1120, 840}, {1370, 200}, {1620, 526}, {1870, 200}});
  if (pattern == "Type 7")
    polyline(dc, {{120, 330}, {452, 729}, {786, 330}, {1119, 729}, {1452, 330}, {1785, 729}, {2120, 330}});
  if (pattern == "Type 8")
    polyline(dc, {{120, 729}, {452, 330}, {786, 729}, {1119, 330}, {1452, 729}, {1785, 330}, {2120, 729}});
  dc.SelectPointFont("Arial", 80);
  dc.SetTextColor(gui::RGB(255, 0, 0));
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SetTextAlign(gui::TA_LEFT | gui::TA_BOTTOM);
  dc.TextOut(30, 20, "Diagramatic Only");
}

}  // namespace web_diagram
