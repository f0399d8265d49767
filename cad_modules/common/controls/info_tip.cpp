// The balloon tip: measuring, placing, showing after the delay, hiding when the mouse moves, painting.
#include "info_tip.h"

#include <utility>

#include <algorithm>
#include <array>

#include "gui/Cursors.h"

namespace {

// Splits at line feeds and drops carriage returns. There is at least one line, so an empty text
// still measures one line high, and "a\n" gives two. Measuring and painting both split here, which
// keeps the balloon's height in step with the lines drawn.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

// The tip's font: the stock dialog font.
gui::TFont tip_font() { return gui::TFont{}; }

}  // namespace

// Leaves 12 pixels left and right and 10 above and below, matching the (12, 10) where paint starts
// the text. A text of 84 by 26 gives a body of 108 by 46.
CXInfoTip::balloon CXInfoTip::balloon_for(gui::TSize text) { return {text.cx + 24, text.cy + 20}; }

CXInfoTip::CXInfoTip() : TForm("xinfo_tip") {
  SetBorderStyle(gui::TBorderStyle::bsNone);
  SetPosition(gui::TFormPosition::poDesigned);
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetFont(tip_font());
  Add(gui::TControlKind::PaintBox, "balloon").OnPaint = [this](gui::TControl&, gui::TCanvas& canvas) { paint(canvas); };
  // One timer serves both phases, so running_ must be set before it is enabled.
  timer_.OnTimer = [this](gui::TTimer&) { running_ == kShowTimer ? on_show_timer() : on_watch_timer(); };
}

CXInfoTip::~CXInfoTip() { kill_timer(); }

bool CXInfoTip::create_tip(gui::TForm* parent) {
  owner_ = parent;
  Create();
  SetFont(tip_font());
  return true;
}

void CXInfoTip::show_tip(const std::string& text, std::optional<gui::TPoint> point) {
  // The point is fixed when the tip is asked for, not when it appears. The watch compares the
  // cursor with it later, so a tip placed away from the cursor goes at the first watch tick.
  point_ = point ? *point : gui::CursorPos();
  text_ = text;
  start_timer(kShowTimer, delay_);
}

void CXInfoTip::start_timer(int id, int ms) {
  // Switching off first lets a new tip restart the delay of one still waiting.
  timer_.SetEnabled(false);
  running_ = id;
  timer_.SetInterval(ms);
  timer_.SetEnabled(true);
}

void CXInfoTip::kill_timer() {
  timer_.SetEnabled(false);
  running_ = 0;
}

gui::TSize CXInfoTip::measure_text() const {
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  const std::vector<std::string> lines = lines_of(text_);
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, m.Extent(Font(), line).cx);
  return {width, static_cast<int>(lines.size()) * m.Metrics(Font()).Height};
}

// With a body of 108 by 46 and the point (300, 400), the window is 71 high and starts at (204,
// 339). The stem point (96, 61) inside it then falls on (300, 400).
CXInfoTip::balloon CXInfoTip::layout_balloon() {
  const balloon b = balloon_for(measure_text());
  const gui::TSize size = b.window();
  // The stem's point lands on the display point.
  const int left = point_.X - b.w + 12, top = point_.Y - size.cy + 10;
  SetClientSize(size.cx, size.cy);
  SetWindowBounds({left, top, left + size.cx, top + size.cy});
  // The window is the balloon: its body and stem, nothing of the rectangle around them.
  gui::TWindowRegion region;
  region.RoundRects.push_back({{0, 0, b.w, b.h}, 12, 10});
  // The same triangle as the stem in paint; change both together, or the region cuts the outline.
  region.Polygons.push_back({{b.w - 12, b.h - 10}, {b.w - 12, b.h + 15}, {b.w - 37, b.h - 10}});
  SetWindowRegion(std::move(region));
  Find("balloon").SetBounds(0, 0, size.cx, size.cy).Invalidate();
  return b;
}

void CXInfoTip::on_show_timer() {
  // The show phase fires once; the watch started below repeats until the mouse has moved.
  kill_timer();
  layout_balloon();
  Show();
  start_timer(kHideTimer, kWatchInterval);
}

void CXInfoTip::on_watch_timer() {
  // The cursor is polled, so the tip can stay up to 500 ms after a move.
  if (gui::CursorPos() == point_) return;
  kill_timer();
  Hide();
}

void CXInfoTip::paint(gui::TCanvas& canvas) const {
  gui::TFont font = Font();
  const balloon b = balloon_for(measure_text());
  const std::array<gui::TPoint, 3> stem{{{b.w - 12, b.h - 10}, {b.w - 12, b.h + 15}, {b.w - 37, b.h - 10}}};
  const gui::TColor window = gui::ColorToRGB(gui::clWindow), text = gui::ColorToRGB(gui::clWindowText);
  const gui::TColor scroll_bar = gui::RGB(200, 200, 200);
  // The outline of body and stem, thick then thin; then the inside filled again so that only the
  // outline of their union stays.
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  canvas.Brush.Color = window;
  for (auto [colour, width] : {std::pair{scroll_bar, 3}, std::pair{text, 1}}) {
    canvas.Pen.Style = gui::TPenStyle::psSolid;
    canvas.Pen.Color = colour;
    canvas.Pen.Width = width;
    canvas.RoundRect(1, 1, b.w - 1, b.h - 1, 12, 10);
    canvas.Polygon(stem);
  }
  canvas.Pen.Style = gui::TPenStyle::psClear;
  canvas.FillRect({3, 3, b.w - 3, b.h - 3});
  // Lies inside the outer stem and reaches up into the body, so it wipes the body's bottom edge
  // where the two join.
  const std::array<gui::TPoint, 3> inner{{{b.w - 14, b.h - 10}, {b.w - 14, b.h + 9}, {b.w - 33, b.h - 10}}};
  canvas.Polygon(inner);
  canvas.Font = font;
  canvas.Brush.Style = gui::TBrushStyle::bsClear;
  const int line_height = gui::InstalledFontMeasurer().Metrics(font).Height;
  int y = 10;
  for (const std::string& line : lines_of(text_)) {
    canvas.TextOut(12, y, line);
    y += line_height;
  }
}
