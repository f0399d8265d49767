#include "TextMetrics.h"

#include <cmath>

#include "EntityTypes.h"

namespace host {
namespace {

double advance_of(unsigned char c) {
  switch (c) {
    case ' ': return 0.6;
    case '.':
    case ',':
    case ':':
    case ';':
    case '\'':
    case '!':
    case '|':
    case '`':
    case 'i':
    case 'l': return 0.35;
    case 'I':
    case 'j':
    case 'f':
    case 'r':
    case 't':
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
    case '1': return 0.5;
    case 'M':
    case 'W':
    case 'm':
    case 'w':
    case '@': return 1.0;
    default: return 0.8;
  }
}

struct Frame {
  double left = 0, baseline = 0;  // offsets of the box from the insertion point along the text
  double width = 0, height = 0;
};

// Text-local box: x along the baseline, y up.
Frame frame(const DbObject& t) {
  Frame f;
  f.height = t.real(40, 1);
  double wf = t.real(41, 1);
  if (wf <= 0) wf = 1;
  std::string s = t.str(1);
  // Control sequences like %%d count as one character.
  std::string shown;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && s[i + 1] == '%') {
      shown += 'o';
      i += 2;
      continue;
    }
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // UTF-8 continuation
    shown += s[i];
  }
  f.width = text_advance(shown, f.height, wf);
  return f;
}

}  // namespace

double text_advance(std::string_view text, double height, double width_factor) {
  double w = 0;
  for (char c : text) w += advance_of(static_cast<unsigned char>(c));
  return w * height * width_factor;
}

std::array<Point3, 4> text_box(const DbObject& t) {
  Frame f = frame(t);
  int h = static_cast<int>(t.integer(72));
  const int valign = text_valign_group(t.type);
  int v = static_cast<int>(t.integer(valign ? valign : 74));
  Point3 p10 = t.point(10);
  Point3 p11 = t.get(11) ? t.point(11) : p10;
  double rot = t.real(50) * M_PI / 180.0;
  Point3 origin = p10;
  double width = f.width, height = f.height;
  if (h == 3 || h == 5) {  // aligned or fit: between the two points
    origin = p10;
    width = std::hypot(p11.x - p10.x, p11.y - p10.y);
    rot = std::atan2(p11.y - p10.y, p11.x - p10.x);
    if (h == 3 && f.width > 0) height = f.height * width / f.width;
  }
  double x0 = 0, y0 = 0;
  if (h == 1 || h == 2 || h == 4) {
    origin = p11;
    x0 = h == 2 ? -width : -width / 2;
    y0 = h == 4 ? -height / 2 : 0;
  }
  if (h != 4 && (h == 0 || h == 1 || h == 2) && v != 0) {
    origin = p11;
    y0 = v == 1 ? 0.3 * height : v == 2 ? -height / 2 : -height;
  }
  double c = std::cos(rot), s = std::sin(rot);
  auto at = [&](double x, double y) {
    return Point3{origin.x + (x0 + x) * c - (y0 + y) * s, origin.y + (x0 + x) * s + (y0 + y) * c, origin.z};
  };
  return {at(0, 0), at(width, 0), at(width, height), at(0, height)};
}

Point3 text_start_from_alignment(const DbObject& t) { return text_box(t)[0]; }

}  // namespace host
