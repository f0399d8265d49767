// The steel detail forms' pictures.
#include "steel_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "floor/steel/purlin_holes.h"
#include "floor/steel/steel_outlines.h"

using gui::TCanvas;
using gui::TPoint;
using gui::TRect;

namespace {

constexpr gui::TColor kSteel = gui::RGB(64, 64, 64);
constexpr gui::TColor kGround = gui::clWhite;
constexpr double kPi = 3.14159265358979323846;

struct sample_section {
  const char* type;
  const char* record;  // sizes chosen to read well at the picture's size
};

const std::map<int, sample_section>& samples() {
  static const std::map<int, sample_section> kSamples = {
      {288, {"Univeral Beam", "x 200 100 12 8 10"}},
      {289, {"PF Channel", "x 200 75 12 8 12"}},
      {290, {"Equal Angle", "x 100 100 12 10 5"}},
      {291, {"Lipped Channel", "x 200 75 20 8 12"}},
      {292, {"Z Section", "x 200 79 74 20 8 12"}},
      {293, {"Duragal Angle", "x 50 50 5 8"}},
      {294, {"Duragal Pipe", "x 100 10"}},
      {296, {"Plain Channel", "x 100 50 5 8"}},
      {297, {"Downturn Purlin", "x 200 75 20 8 12"}},
      {298, {"Duragal RHS", "x 100 50 6 10"}},
      {299, {"Duragal SHS", "x 100 100 6 10"}},
      {300, {"Welded Beam", "x 300 250 24 14"}},
      {301, {"Unequal Angle", "x 100 75 10 8 5"}},
  };
  return kSamples;
}

struct fit {
  double scale = 1, left = 0, top = 0;  // drawing (x right, y up from the top-left corner) to pixels
  TPoint operator()(double x, double y) const {
    return {static_cast<int>(std::lround(left + x * scale)), static_cast<int>(std::lround(top - y * scale))};
  }
};

fit fit_box(const TRect& frame, double width, double depth) {
  fit f;
  const double margin = 0.12;
  f.scale = std::min(frame.Width() * (1 - 2 * margin) / width, frame.Height() * (1 - 2 * margin) / depth);
  f.left = frame.Left + (frame.Width() - width * f.scale) / 2;
  f.top = frame.Top + (frame.Height() - depth * f.scale) / 2;
  return f;
}

// The vertices of a polyline command, its centre-and-end arcs followed in small steps.
std::vector<std::pair<double, double>> outline_points(const outline_command& command) {
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const outline_argument& a = command[i];
    if (a.kind == outline_argument::word && a.text == "CE" && i + 2 < command.size() && !out.empty()) {
      const outline_argument &c = command[i + 1], &e = command[i + 2];
      const double r = std::hypot(out.back().first - c.x, out.back().second - c.y);
      const double from = std::atan2(out.back().second - c.y, out.back().first - c.x);
      double sweep = std::atan2(e.y - c.y, e.x - c.x) - from;
      while (sweep <= 0) sweep += 2 * kPi;
      for (int k = 1; k < 8; ++k)
        out.emplace_back(c.x + r * std::cos(from + sweep * k / 8), c.y + r * std::sin(from + sweep * k / 8));
      out.emplace_back(e.x, e.y);
      i += 2;
    } else if (a.kind == outline_argument::point) {
      out.emplace_back(a.x, a.y);
    }
  }
  return out;
}

void paint_section(TCanvas& canvas, const TRect& frame, const sample_section& s) {
  const double width = section_width(s.type, s.record, 1), depth = section_depth(s.type, s.record, 1);
  const fit at = fit_box(frame, width, depth);
  canvas.Pen = gui::TPen{gui::clBlack};
  bool first = true;
  for (const outline_command& command : section_outline(s.type, s.record, 1)) {
    // The first entity is the section, a second one the hole of a hollow section.
    canvas.Brush.Color = first ? kSteel : kGround;
    first = false;
    if (command.front().text == "circle") {
      const TPoint c = at(command[1].x, command[1].y);
      const int r = static_cast<int>(std::lround(command[2].x * at.scale));
      canvas.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
      continue;
    }
    std::vector<TPoint> points;
    for (const auto& [x, y] : outline_points(command)) points.push_back(at(x, y));
    canvas.Polygon(points);
  }
}

// The purlin shapes as the detail's cross-section draws them, a unit of 1 h.
void paint_purlin_shape(TCanvas& canvas, const TRect& frame, int picture) {
  const bool zed = picture == 144 || picture == 257, returned = picture == 256 || picture == 257;
  const fit at = fit_box(frame, zed ? 2.5 : 1.6, 4);
  const double x0 = zed ? 1.25 : 0.2;
  std::vector<std::pair<double, double>> p = {{x0 + 1.25, -0.45},
                                              {x0 + 1.25, 0},
                                              {x0, 0},
                                              {x0, -4},
                                              {x0 + (zed ? -1.25 : 1.25), -4},
                                              {x0 + (zed ? -1.25 : 1.25), -3.55}};
  if (returned) {
    p.insert(p.begin(), {x0 + 0.8, -0.45});
    p.emplace_back(p.back().first + (zed ? 0.45 : -0.45), -3.55);
  }
  std::vector<TPoint> points;
  for (const auto& [x, y] : p) points.push_back(at(x, y));
  canvas.Pen = gui::TPen{gui::clRed, gui::TPenStyle::psSolid, gui::TPenMode::pmCopy, 3};
  canvas.Polyline(points);
}

// A length of purlin, 4 h high, with one mark of each kind shown.
void paint_holes(TCanvas& canvas, const TRect& frame, bool web, bool flange, bool centre) {
  const fit at = fit_box(frame, 10, 6);
  canvas.Pen = gui::TPen{gui::clBlack, gui::TPenStyle::psSolid, gui::TPenMode::pmCopy, 2};
  canvas.Brush.Color = kGround;
  const TPoint a = at(0, -1), b = at(10, -5);
  canvas.Rectangle(a.X, a.Y, b.X, b.Y);
  const double h = 1;
  auto hole = [&](double x, double y) {
    const TPoint c = at(x, y);
    const int r = static_cast<int>(std::lround(0.5 * h * at.scale));
    canvas.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
  };
  canvas.Brush.Color = gui::clRed;
  for (double x : {2.5, 7.5}) {
    if (centre) hole(x, -3);
    if (flange) {
      hole(x, -3 + 2 * h);
      hole(x, -3 - 2 * h);
    }
    if (web) {
      hole(x, -3 + h);
      hole(x, -3 - h);
    }
  }
}

}  // namespace

int steel_type_picture(const std::string& type) {
  static const std::map<std::string, int> kPictures = {
      {"Univeral Beam", 288}, {"Univeral Column", 288}, {"PF Channel", 289},    {"TF Channel", 289},
      {"Equal Angle", 290},   {"Lipped Channel", 291},  {"Purlin", 291},        {"Z Section", 292},
      {"Duragal Angle", 293}, {"Tubeline Pipe", 294},   {"Duragal Pipe", 294},  {"Galtube Pipe", 294},
      {"Plain Channel", 296}, {"Downturn Purlin", 297}, {"Duragal RHS", 298},   {"Duragal SHS", 299},
      {"Welded Beam", 300},   {"Welded Column", 300},   {"Unequal Angle", 301},
  };
  const auto found = kPictures.find(type);
  return found == kPictures.end() ? 0 : found->second;
}

bool paint_steel_detail_picture(TCanvas& canvas, const TRect& frame, int picture) {
  canvas.Brush.Color = kGround;
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  canvas.FillRect(frame);
  const auto sample = samples().find(picture);
  if (sample != samples().end()) {
    paint_section(canvas, frame, sample->second);
    return true;
  }
  if (picture == 143 || picture == 144 || picture == 256 || picture == 257) {
    paint_purlin_shape(canvas, frame, picture);
    return true;
  }
  for (int bits = 1; bits < 8; ++bits) {
    const bool web = bits & 4, flange = bits & 2, centre = bits & 1;
    if (hole_picture(web, flange, centre) != picture) continue;
    paint_holes(canvas, frame, web, flange, centre);
    return true;
  }
  return false;
}
