// Text search in a drawing.
#include "TextSearch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

// Works byte by byte, so under the default C locale only ASCII letters change and the length stays
// the same. The cast matters: std::toupper is undefined for the negative values a signed char can
// hold.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The lines of a text: one for a TEXT, one per paragraph of an MTEXT.
std::vector<std::string> Lines(const TDXFEntity& e) {
  if (e.EntName != "MTEXT") return {e.Text};
  std::vector<std::string> out;
  std::string_view rest = e.Text;
  for (;;) {
    const std::size_t mark = rest.find("\\P");
    // With no mark left, substr(0, npos) takes all that remains, and the test below then ends the
    // loop. So "A\PB" gives "A" and "B", and a closing mark gives an empty last line.
    out.emplace_back(rest.substr(0, mark));
    if (mark == std::string_view::npos) return out;
    rest.remove_prefix(mark + 2);
  }
}

// The text compared for a line: an attribute of its insertion tagged with the line, or the line.
std::string Compared(const std::vector<TDXFEntity>& Drawing, const TDXFEntity& e, const std::string& Line) {
  const std::string upper = Upper(Line);
  // A negative Owner means there is no insertion to look in. The tag is compared as it is stored,
  // so one that is not in upper case does not match.
  if (e.Owner >= 0 && std::size_t(e.Owner) < Drawing.size())
    for (const auto& [tag, value] : Drawing[std::size_t(e.Owner)].Attributes)
      if (tag == upper) return Upper(value);
  return upper;
}

TDXFEntity Rectangle(const TTextBox& b) {
  TDXFEntity r;
  r.EntName = "LWPOLYLINE";
  r.Points = {{b.Left, b.Top, 0}, {b.Right, b.Top, 0}, {b.Right, b.Bottom, 0}, {b.Left, b.Bottom, 0}};
  r.Closed = true;
  r.ColorIndex = 1;  // red
  r.LineWeight = 1;
  return r;
}

}  // namespace

TTextBox TextBox(const TDXFPoint& At, double Height, double AngleDeg, std::string_view Text) {
  // The width counts bytes. An empty text counts as one character, so its box still has a width.
  const double w = Height * 0.6 * double(std::max<std::size_t>(Text.size(), 1));
  const double a = AngleDeg * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  const double xs[] = {0, w, w, 0}, ys[] = {0, 0, Height, Height};
  // Starting from the insertion point, which is itself a corner, keeps the minima and maxima true.
  // With Height 10, 90 degrees and two characters, w is 12 and the corners (0,0), (0,12),
  // (-10,12), (-10,0) give Left -10, Right 0, Bottom 0, Top 12.
  TTextBox b{At.X, At.Y, At.X, At.Y};
  for (int i = 0; i < 4; ++i) {
    const double x = At.X + xs[i] * c - ys[i] * s, y = At.Y + xs[i] * s + ys[i] * c;
    b.Left = std::min(b.Left, x);
    b.Right = std::max(b.Right, x);
    b.Bottom = std::min(b.Bottom, y);
    b.Top = std::max(b.Top, y);
  }
  return b;
}

TTextFound FindText(std::vector<TDXFEntity>& Drawing, std::string_view S, TSelectionMode Selection, bool FindAll,
                    const std::function<void(const TTextFound&)>& OnFound) {
  TTextFound r;
  const std::string wanted = Upper(S);
  std::vector<TTextBox> boxes;
  const std::size_t count = Drawing.size();  // the rectangles added below are not searched
  for (std::size_t i = 0; i < count; ++i) {
    const TDXFEntity& e = Drawing[i];
    if ((e.EntName != "TEXT" && e.EntName != "MTEXT") || e.Points.empty()) continue;
    bool stop = false;
    TDXFPoint at = e.Points[0];
    for (const std::string& line : Lines(e)) {
      // An empty S is found at position 0 of any line, so it matches each text.
      if (Compared(Drawing, e, line).find(wanted) != std::string::npos) {
        r.Found = true;
        r.Position = at;
        // The box is sized by the line itself, even when an attribute's value was the text that
        // matched.
        r.Box = TextBox(at, e.Height, e.Rotation, line);
        if (OnFound) OnFound(r);
        if (Selection == smRectangle) boxes.push_back(r.Box);
        if (!FindAll) {
          stop = true;
          break;
        }
      }
      at.Y -= 1.5 * e.Height;  // the next line of a multi-line text
    }
    if (stop) break;
  }
  // Added only after the walk, because push_back may move the vector's storage and leave the
  // loop's reference e dangling.
  for (const auto& b : boxes) Drawing.push_back(Rectangle(b));
  r.Marked = int(boxes.size());
  return r;
}
