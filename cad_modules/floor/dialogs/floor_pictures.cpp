// The floor forms' pictures: member sections and floor framing, painted from their numbers.
#include "floor_pictures.h"

#include <algorithm>
#include <vector>

#include "common/text/text_helpers.h"

using gui::TCanvas;
using gui::TPoint;
using gui::TRect;

namespace {

constexpr gui::TColor kFloorGround = gui::RGB(192, 192, 192);
constexpr gui::TColor kMember = gui::RGB(64, 64, 64);

// Section outlines in a unit square (x right, y down), each a closed or open run of points.
using outline = std::vector<std::vector<std::pair<double, double>>>;

// A closed run repeats its first point at the end, because the runs are drawn with Polyline, which
// doesn't close them. A number without an outline gives an empty list, which paint_section_picture
// takes as nothing to draw.
outline picture_outline(int picture) {
  switch (picture) {
    case 143: return {{{0.75, 0.1}, {0.75, 0.0}, {0.25, 0.0}, {0.25, 1.0}, {0.75, 1.0}, {0.75, 0.9}}};
    case 142: return {{{0.75, 0.0}, {0.25, 0.0}, {0.25, 1.0}, {0.75, 1.0}}};
    case 147:
      return {{{0.3, 0.0}, {0.7, 0.0}, {0.7, 1.0}, {0.3, 1.0}, {0.3, 0.0}},
              {{0.34, 0.04}, {0.66, 0.04}, {0.66, 0.96}, {0.34, 0.96}, {0.34, 0.04}}};
    case 148:
      return {{{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}, {0.2, 0.2}},
              {{0.24, 0.24}, {0.76, 0.24}, {0.76, 0.76}, {0.24, 0.76}, {0.24, 0.24}}};
    case 145: return {{{0.2, 0.0}, {0.8, 0.0}, {0.8, 1.0}, {0.2, 1.0}, {0.2, 0.0}}, {{0.5, 0.0}, {0.5, 1.0}}};
    case 149:
      return {{{0.2, 0.0},
               {0.8, 0.0},
               {0.8, 0.06},
               {0.53, 0.06},
               {0.53, 0.94},
               {0.8, 0.94},
               {0.8, 1.0},
               {0.2, 1.0},
               {0.2, 0.94},
               {0.47, 0.94},
               {0.47, 0.06},
               {0.2, 0.06},
               {0.2, 0.0}}};
    case 144: return {{{0.8, 0.1}, {0.8, 0.0}, {0.5, 0.0}, {0.5, 1.0}, {0.2, 1.0}, {0.2, 0.9}}};
    case 146:
      return {{{0.75, 0.0},
               {0.25, 0.0},
               {0.25, 1.0},
               {0.75, 1.0},
               {0.75, 0.92},
               {0.33, 0.92},
               {0.33, 0.08},
               {0.75, 0.08},
               {0.75, 0.0}}};
  }
  return {};
}

// The configurations of the layout pictures: what the floor has, in the order of the choices.
struct layout_config {
  // The hundreds of a layout picture's number: layout_picture multiplies it by 100 and
  // framing_art_of divides it out again, so each number may stand in the table only once.
  int number;
  bool end, internal, inline_end, inline_internal, double_internal;
};
// Rows without end or internal bearers hold false for the choices that depend on them;
// layout_picture doesn't compare those.
constexpr layout_config kConfigs[] = {
    {10, true, true, false, false, false}, {11, true, true, false, false, true},  {2, true, true, false, true, false},
    {12, true, true, true, false, false},  {13, true, true, true, false, true},   {3, true, true, true, true, false},
    {4, true, true, true, true, true},     {6, true, false, false, false, false}, {5, true, false, true, false, false},
    {8, false, true, false, false, false}, {9, false, true, false, false, true},  {1, false, true, false, true, false},
    {7, false, false, false, false, false}};

// The variant of each highlight (none, internal bearer, joist, end bearer, side bearer); 0 where
// the picture stays as it was.
std::vector<int> variants_of(const layout_config& c) {
  // The list is indexed by the value of framing_kind, so its order must follow that enumeration.
  if (c.end && c.internal) return {1, 2, 3, 4, 5};
  // Without internal bearers their highlight falls back to variant 1, the plain picture, and the
  // later kinds move down by one: the joist is 2 here, not 3.
  if (c.end) return {1, 1, 2, 3, 4};
  // Without end bearers their highlight gives the plain variant for configuration 1 and 0, no
  // picture, for 8 and 9. The side bearer is 4 in all three.
  if (c.internal) return {1, 2, 3, c.number == 1 ? 1 : 0, 4};
  return {1, 1, 2, 1, 3};
}

// The kind a variant highlights: the first highlight that gives it.
framing_kind kind_of_variant(const layout_config& c, int variant) {
  // Searching from the front makes shared variants unambiguous: variant 1 stands first in every
  // list, so it reads back as no highlight even where other kinds share it.
  const std::vector<int> v = variants_of(c);
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == variant) return static_cast<framing_kind>(i);
  return framing_kind::none;
}

// Maps floor coordinates to pixels for one frame, keeping the proportions and centring the
// drawing.
struct projector {
  TRect frame;
  // Floor units: x 0..10 across, y 0..6 back, z up; an oblique view, depth up and to the right.
  TPoint operator()(double x, double y, double z) const {
    // The smaller of the two scales is taken so the floor fits both ways. A frame of 130 by 74 at
    // the origin gives a unit of 10: the front left corner (0, 0, 0) lands on (11, 58) and the
    // back right corner (10, 6, 0) on (124, 10). Screen y grows downwards, hence the subtraction
    // from Bottom.
    const double w = frame.Right - frame.Left, h = frame.Bottom - frame.Top;
    const double unit = std::min(w / 13.0, h / 7.4);
    const double sx = frame.Left + (w - 12.0 * unit) / 2 + unit * (0.6 + 0.8 * x + 0.55 * y);
    const double sy = frame.Bottom - (h - 7.0 * unit) / 2 - unit * (1.4 + 0.8 * y + z);
    return {static_cast<int>(sx + 0.5), static_cast<int>(sy + 0.5)};
  }
};

}  // namespace

// Looks the type up by its full name, after upper; an unlisted name gives 0. Several names share a
// picture, such as "RHS" and "WEBBED JOIST" with 147.
int section_picture(const std::string& type, bool webbed) {
  static const std::pair<const char*, int> kPictures[] = {
      {"LIPPED CEE", 143}, {"OPEN CEE", 142}, {"WEBBED JOIST", 147}, {"RHS", 147}, {"SHS", 148},
      {"BOXSPAN", 145},    {"UBEAM", 149},    {"UCOLUMN", 149},      {"ZED", 144}, {"CHANNEL", 146}};
  const std::string key = upper(type);
  // This type has a picture only when the caller passes webbed; the flag makes no difference to
  // the other names.
  if (key == "WEBBED JOIST" && !webbed) return 0;
  for (const auto& [name, picture] : kPictures)
    if (key == name) return picture;
  return 0;
}

// The ground is filled before the number is looked up, so an unknown number leaves a plain grey
// frame.
void paint_section_picture(TCanvas& canvas, const TRect& frame, int picture) {
  canvas.Brush.Color = kFloorGround;
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  canvas.FillRect(frame);
  const int w = frame.Right - frame.Left, h = frame.Bottom - frame.Top;
  // The section's square takes three quarters of the shorter side: in a frame of 100 by 60 it is
  // 45 wide, 27 from the left and 7 from the top.
  const int size = std::min(w, h) * 3 / 4;
  const int left = frame.Left + (w - size) / 2, top = frame.Top + (h - size) / 2;
  auto at = [&](double x, double y) {
    return TPoint{left + static_cast<int>(x * size + 0.5), top + static_cast<int>(y * size + 0.5)};
  };
  const outline runs = picture_outline(picture);
  if (runs.empty()) return;
  // The centre lines come first so the red section is drawn over them. The vertical one runs a
  // tenth of the square past both ends, 0.9 of the shorter side in all, and so stays within the
  // frame.
  canvas.Pen = gui::TPen{gui::clBlue, gui::TPenStyle::psDashDot, gui::TPenMode::pmCopy, 1};
  canvas.MoveTo(at(0.5, -0.1).X, at(0.5, -0.1).Y);
  canvas.LineTo(at(0.5, 1.1).X, at(0.5, 1.1).Y);
  canvas.MoveTo(at(0.0, 0.5).X, at(0.0, 0.5).Y);
  canvas.LineTo(at(1.0, 0.5).X, at(1.0, 0.5).Y);
  canvas.Pen = gui::TPen{gui::clRed, gui::TPenStyle::psSolid, gui::TPenMode::pmCopy, 2};
  for (const auto& run : runs) {
    std::vector<TPoint> points;
    for (const auto& [x, y] : run) points.push_back(at(x, y));
    canvas.Polyline(points);
  }
}

// Finds the configuration that matches the choices and adds the variant of the highlight. End and
// internal bearers with nothing in line or doubled are configuration 10, so a highlighted joist,
// variant 3, gives 1003. framing_art_of turns such a number back into the art.
int layout_picture(bool end_bearers, bool internal_bearers, bool inline_end, bool inline_internal, bool double_internal,
                   bool side_bearers, framing_kind highlight) {
  // Done before the lookup, since the configurations don't record side bearers and would give a
  // highlighted variant anyway.
  if (highlight == framing_kind::side_bearer && !side_bearers) highlight = framing_kind::none;
  for (const layout_config& c : kConfigs) {
    if (c.end != end_bearers || c.internal != internal_bearers) continue;
    // Only the choices that the configuration follows count.
    if (c.end && c.internal &&
        (c.inline_end != inline_end || c.inline_internal != inline_internal || c.double_internal != double_internal))
      continue;
    if (c.end && !c.internal && c.inline_end != inline_end) continue;
    if (!c.end && c.internal && (c.inline_internal != inline_internal || c.double_internal != double_internal))
      continue;
    // The cast relies on the same order of kinds as variants_of.
    const int variant = variants_of(c)[static_cast<std::size_t>(highlight)];
    return variant == 0 ? 0 : c.number * 100 + variant;
  }
  return 0;  // internal bearers both in line and doubled: no picture of its own
}

// Reads a picture number back into what to draw; art is written only when the result is true. The
// single numbers in kKinds are tried first and take the default framing with just a highlight.
bool framing_art_of(int picture, framing_art& art) {
  static const std::pair<int, framing_kind> kKinds[] = {{165, framing_kind::none},
                                                        {166, framing_kind::internal_bearer},
                                                        {167, framing_kind::joist},
                                                        {168, framing_kind::end_bearer},
                                                        {169, framing_kind::side_bearer},
                                                        {199, framing_kind::none},
                                                        {190, framing_kind::internal_bearer},
                                                        {191, framing_kind::joist},
                                                        {192, framing_kind::end_bearer},
                                                        {188, framing_kind::side_bearer}};
  for (const auto& [number, kind] : kKinds) {
    if (number != picture) continue;
    art = framing_art{};
    art.highlight = kind;
    return true;
  }
  // The rest are configuration times 100 plus variant: 502 is configuration 5, variant 2, whose
  // list 1, 1, 2, 3, 4 makes it the joist.
  const int variant = picture % 100;
  for (const layout_config& c : kConfigs) {
    if (c.number != picture / 100) continue;
    const std::vector<int> v = variants_of(c);
    // The test for less than 1 is needed because the lists of configurations 8 and 9 contain 0:
    // without it 800 would pass as a picture.
    if (variant < 1 || std::find(v.begin(), v.end(), variant) == v.end()) return false;
    art = {c.end, c.internal, c.inline_end, c.inline_internal, c.double_internal, kind_of_variant(c, variant)};
    return true;
  }
  return false;
}

// Draws only lines; the ground has to be painted by the caller, as paint_picture does. With no
// highlight every member is dark, as none is drawn under the kind none.
void paint_framing_picture(TCanvas& canvas, const TRect& frame, const framing_art& art) {
  const projector at{frame};
  auto member = [&](framing_kind kind, double x1, double y1, double z1, double x2, double y2, double z2, int width) {
    canvas.Pen =
        gui::TPen{art.highlight == kind ? gui::clRed : kMember, gui::TPenStyle::psSolid, gui::TPenMode::pmCopy, width};
    const TPoint a = at(x1, y1, z1), b = at(x2, y2, z2);
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
  };
  // Bearers that aren't in line sit this far below the joists, which lie at z 0.
  const double under = -0.7;
  auto end_bearers = [&] {
    const double z = art.inline_end ? 0 : under;
    member(framing_kind::end_bearer, -0.3, 0, z, 10.3, 0, z, 4);
    member(framing_kind::end_bearer, -0.3, 6, z, 10.3, 6, z, 4);
  };
  auto internal_bearers = [&] {
    // In line means level with the joists. A doubled bearer becomes two lines at 2.8 and 3.2,
    // either side of the single one's place at 3.0.
    const double z = art.inline_internal ? 0 : under;
    for (double y : art.double_internal ? std::vector<double>{2.8, 3.2} : std::vector<double>{3.0})
      member(framing_kind::internal_bearer, -0.3, y, z, 10.3, y, z, 4);
  };
  // What sits under the joists first, so the joists are drawn over it.
  if (art.end_bearers && !art.inline_end) end_bearers();
  if (art.internal_bearers && !art.inline_internal) internal_bearers();
  // Eleven lines cross the floor; the first and last are the side bearers, a little thicker, and
  // take the highlight of that kind instead of the joists'.
  for (int x = 0; x <= 10; ++x) {
    const bool side = x == 0 || x == 10;
    member(side ? framing_kind::side_bearer : framing_kind::joist, x, 0, 0, x, 6, 0, side ? 3 : 2);
  }
  // Bearers level with the joists come last, so that the joist lines don't cut across them.
  if (art.end_bearers && art.inline_end) end_bearers();
  if (art.internal_bearers && art.inline_internal) internal_bearers();
}

// Returns false without touching the canvas for other numbers, which lets paint_picture try the
// next kind. The ground is left to the caller.
bool paint_sheet_picture(TCanvas& canvas, const TRect& frame, int picture) {
  if (picture < 224 || picture > 226) return false;
  const int w = frame.Right - frame.Left, h = frame.Bottom - frame.Top;
  auto x_at = [&](double f) { return frame.Left + static_cast<int>(f * w); };
  auto y_at = [&](double f) { return frame.Top + static_cast<int>(f * h); };
  auto line = [&](double x1, double y1, double x2, double y2) {
    canvas.MoveTo(x_at(x1), y_at(y1));
    canvas.LineTo(x_at(x2), y_at(y2));
  };
  canvas.Pen = gui::TPen{kMember, gui::TPenStyle::psSolid, gui::TPenMode::pmCopy, 1};
  const double left = 0.1, right = 0.9, top = 0.15, bottom = 0.85;
  if (picture == 224) {
    // Deck strips across the floor, the edge formers round it in red.
    for (int k = 1; k < 4; ++k) line(left + k * 0.2, top, left + k * 0.2, bottom);
    canvas.Pen = gui::TPen{gui::clRed, gui::TPenStyle::psSolid, gui::TPenMode::pmCopy, 3};
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
    return true;
  }
  const int rows = 4;
  // Four rows of three sheets share the area, so a sheet is about 0.267 of the frame wide and a
  // row 0.175 high.
  const double row = (bottom - top) / rows, sheet = (right - left) / 3;
  for (int r = 0; r <= rows; ++r) line(left, top + r * row, right, top + r * row);
  for (int r = 0; r < rows; ++r) {
    // Every other row of kind "1" starts half a sheet along: the joints are staggered.
    const double shift = picture == 226 && r % 2 == 1 ? sheet / 2 : 0;
    line(left, top + r * row, left, top + (r + 1) * row);
    line(right, top + r * row, right, top + (r + 1) * row);
    // Draws the joints inside the row: at about 0.367 and 0.633 unshifted, at 0.5 and 0.767
    // shifted. The small margin stops a sum that rounding left just below the right edge from
    // counting as another joint.
    for (double x = left + shift + sheet; x < right - 1e-9; x += sheet) line(x, top + r * row, x, top + (r + 1) * row);
    // The loop starts one full sheet after the shift, so the joint ending the half sheet, at about
    // 0.233, is drawn here.
    if (shift > 0) line(left + shift, top + r * row, left + shift, top + (r + 1) * row);
  }
  return true;
}

// FrameRect draws its border with the brush, not the pen, and leaves the inside as it was. The
// brush stays black afterwards.
void paint_black_frame(TCanvas& canvas, const TRect& frame) {
  canvas.Brush.Color = gui::clBlack;
  canvas.FrameRect(frame);
}

// Paints any picture number on a white ground with a grey border. The numbers of the three kinds
// don't overlap, and the section painter comes last because it also takes unknown numbers,
// covering the white with its own grey ground.
void paint_picture(TCanvas& canvas, const TRect& frame, int picture) {
  canvas.Brush.Color = gui::clWhite;
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  canvas.Pen = gui::TPen{gui::clGray};
  canvas.Rectangle(frame);
  framing_art art;
  if (paint_sheet_picture(canvas, frame, picture)) return;
  if (framing_art_of(picture, art))
    paint_framing_picture(canvas, frame, art);
  else
    paint_section_picture(canvas, frame, picture);
}
