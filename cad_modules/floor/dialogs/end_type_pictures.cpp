// The end-type pictures of the webbed beam form.
#include "end_type_pictures.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::array<int, 5> kLeft = {259, 261, 262, 263, 264}, kRight = {265, 267, 269, 271, 273};
constexpr gui::TColor kChord = gui::RGB(64, 64, 64), kWeb = gui::RGB(0, 0, 160);

// What a chord does past the end: nothing, the standard extension with its notch, or the typed one.
enum class past { none, notched, typed };

struct end_art {
  past top = past::none, bottom = past::none;
};

end_art art_of(int type) {
  switch (type) {
    case 1: return {past::notched, past::notched};
    case 2: return {past::notched, past::typed};
    case 3: return {past::typed, past::notched};
    case 4: return {past::typed, past::typed};
  }
  return {};
}

}  // namespace

int end_type_picture(const std::string& type, bool left) {
  if (type.size() != 1 || type[0] < '0' || type[0] > '4') return 0;
  return (left ? kLeft : kRight)[static_cast<std::size_t>(type[0] - '0')];
}

void paint_end_type_picture(gui::TCanvas& canvas, const gui::TRect& frame, int picture) {
  canvas.Brush.Color = gui::clWhite;
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  canvas.Pen = gui::TPen{gui::clGray};
  canvas.Rectangle(frame);
  int type = -1;
  bool left = true;
  for (int i = 0; i < 5; ++i) {
    if (kLeft[static_cast<std::size_t>(i)] == picture) type = i;
    if (kRight[static_cast<std::size_t>(i)] == picture) type = i, left = false;
  }
  if (type < 0) return;
  const end_art art = art_of(type);
  // In units of a tenth of the frame: the joist's end at x 5, the joist to its right (mirrored
  // for the right end), the chords 1 deep at the top and bottom of a joist 6 deep.
  const double w = frame.Right - frame.Left, h = frame.Bottom - frame.Top;
  auto x_of = [&](double u) { return frame.Left + static_cast<int>((left ? u : 10 - u) * w / 10); };
  auto y_of = [&](double v) { return frame.Top + static_cast<int>(v * h / 10); };
  auto band = [&](double from, double to, double top, double bottom, gui::TColor colour) {
    canvas.Brush.Color = colour;
    canvas.Pen = gui::TPen{colour};
    const int x1 = x_of(from), x2 = x_of(to);
    canvas.Rectangle(std::min(x1, x2), y_of(top), std::max(x1, x2) + 1, y_of(bottom) + 1);
  };
  auto start_of = [](past p) { return p == past::typed ? 1.0 : p == past::notched ? 3.0 : 5.0; };
  band(start_of(art.top), 9.6, 2, 3, kChord);     // top chord
  band(start_of(art.bottom), 9.6, 7, 8, kChord);  // bottom chord
  band(5, 5.5, 3, 7, kWeb);                       // end web
  // An inclined web towards the middle.
  canvas.Pen = gui::TPen{kWeb, gui::TPenStyle::psSolid, gui::TPenMode::pmCopy, 3};
  canvas.MoveTo(x_of(6), y_of(7));
  canvas.LineTo(x_of(8.5), y_of(3));
  // A notch: the chord's inner edge cut back at the end.
  canvas.Brush.Color = gui::clWhite;
  canvas.Pen = gui::TPen{gui::clWhite};
  auto notch = [&](double top, double bottom) {
    const int x1 = x_of(3), x2 = x_of(5);
    canvas.Rectangle(std::min(x1, x2), y_of(top), std::max(x1, x2), y_of(bottom));
  };
  if (art.top == past::notched) notch(2.6, 3.1);
  if (art.bottom == past::notched) notch(6.9, 7.4);
  // The end of the joist.
  canvas.Pen = gui::TPen{gui::clRed, gui::TPenStyle::psDash, gui::TPenMode::pmCopy, 1};
  canvas.MoveTo(x_of(5), y_of(1));
  canvas.LineTo(x_of(5), y_of(9));
}
