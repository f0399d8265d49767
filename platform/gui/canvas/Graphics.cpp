/*
 * Converts colours, pen and brush styles and font sizes between their numeric values and the forms
 * used in settings files and by fonts. Constant tables drive the work: colours are searched by
 * value or by name, while system colours and styles use the number itself as the table index.
 * Reading ignores ASCII letter case and answers nullopt for text it does not recognise; writing a
 * colour without a name falls back to hexadecimal that the reader accepts. The functions share no
 * mutable state, so they can be called in any order.
 */
#include "Graphics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace gui {
namespace {

struct NamedColor {
  TColor Color;
  std::string_view Name;
};

// The first name of a colour is the one written.
constexpr std::array<NamedColor, 54> kColorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clSystemColor | 0, "clScrollBar"},
    {clSystemColor | 1, "clBackground"},
    {clSystemColor | 2, "clActiveCaption"},
    {clSystemColor | 3, "clInactiveCaption"},
    {clSystemColor | 4, "clMenu"},
    {clSystemColor | 5, "clWindow"},
    {clSystemColor | 6, "clWindowFrame"},
    {clSystemColor | 7, "clMenuText"},
    {clSystemColor | 8, "clWindowText"},
    {clSystemColor | 9, "clCaptionText"},
    {clSystemColor | 10, "clActiveBorder"},
    {clSystemColor | 11, "clInactiveBorder"},
    {clSystemColor | 12, "clAppWorkSpace"},
    {clSystemColor | 13, "clHighlight"},
    {clSystemColor | 14, "clHighlightText"},
    {clSystemColor | 15, "clBtnFace"},
    {clSystemColor | 16, "clBtnShadow"},
    {clSystemColor | 17, "clGrayText"},
    {clSystemColor | 18, "clBtnText"},
    {clSystemColor | 19, "clInactiveCaptionText"},
    {clSystemColor | 20, "clBtnHighlight"},
    {clSystemColor | 21, "cl3DDkShadow"},
    {clSystemColor | 22, "cl3DLight"},
    {clSystemColor | 23, "clInfoText"},
    {clSystemColor | 24, "clInfoBk"},
    {clSystemColor | 26, "clHotLight"},
    {clSystemColor | 27, "clGradientActiveCaption"},
    {clSystemColor | 28, "clGradientInactiveCaption"},
    {clSystemColor | 29, "clMenuHighlight"},
    {clSystemColor | 30, "clMenuBar"},
    {clGray, "clDkGray"},
    {clSilver, "clLtGray"},
}};

// Usual light-theme values of the system colours, by index.
constexpr std::array<TColor, 31> kSystemColors{{
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240),
}};

// Position equals the numeric value of TPenStyle, and both conversions depend on it. A new style
// needs its name at the same position.
constexpr std::array<std::string_view, 9> kPenStyleNames{"psSolid",       "psDash",       "psDot",
                                                         "psDashDot",     "psDashDotDot", "psClear",
                                                         "psInsideFrame", "psUserStyle",  "psAlternate"};
// Indexed by the numeric value of TBrushStyle in the same way.
constexpr std::array<std::string_view, 8> kBrushStyleNames{"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                                           "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};

// Folds A to Z and compares other bytes exactly, independent of the locale. The size test comes
// first because std::equal takes its length from a alone and would otherwise read past a shorter
// b.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lo = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lo(x) == lo(y);
         });
}

// The position found is cast straight to an enumerator by the callers.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view s) {
  for (std::size_t i = 0; i < N; ++i)
    if (SameText(names[i], s)) return i;
  return std::nullopt;
}

}  // namespace

TRect TRect::Intersect(const TRect& o) const {
  TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
  // Rectangles that are apart or just touch give the zero rectangle instead of an inverted one:
  // 0..10 and 10..20 across meet at Left = Right = 10, which is empty.
  if (r.IsEmpty()) return {};
  return r;
}

TColor ColorToRGB(TColor c) {
  // All eight top bits must be set, so clNone and clDefault pass through unchanged. 0xFF00000F has
  // index 15 and becomes RGB(240, 240, 240); an index past the table gives black.
  if ((c & clSystemColor) == clSystemColor) {
    const auto index = static_cast<std::size_t>(c & 0xFF);
    return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
  }
  return c;
}

std::string ColorToString(TColor c) {
  for (const auto& n : kColorNames)
    if (n.Color == c) return std::string(n.Name);
  char buf[16] = "$";
  // Unsigned, so that a colour with the top bit set is written as plain hexadecimal digits and not
  // with a minus sign.
  const auto u = static_cast<std::uint32_t>(c);
  auto [end, ec] = std::to_chars(buf + 1, buf + sizeof buf, u, 16);
  std::string hex(buf + 1, end);
  for (auto& ch : hex)
    if (ch >= 'a' && ch <= 'f') ch = char(ch - 'a' + 'A');
  // Pads to eight digits: 0x123456 becomes "$00123456".
  return "$" + std::string(8 - std::min<std::size_t>(8, hex.size()), '0') + hex;
}

// Names are tried before numbers. A minus sign is taken off first and the hexadecimal prefix after
// it, so "-$10" reads as -16.
std::optional<TColor> StringToColor(std::string_view s) {
  for (const auto& n : kColorNames)
    if (SameText(n.Name, s)) return n.Color;
  int base = 10;
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  // Catches empty input as well as a lone "-" or "$".
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  // The whole rest of the text must be digits of the base, and the value must fit in 32 bits.
  if (ec != std::errc() || p != s.data() + s.size() || v > 0xFFFFFFFFull) return std::nullopt;
  // Hexadecimal may use all 32 bits, as system colours do, but unsigned decimal must fit a signed
  // colour: "$FF00000F" is accepted and "4278190095" is not.
  if (base == 10 && !negative && v > 0x7FFFFFFFull) return std::nullopt;
  auto u = static_cast<std::uint32_t>(v);
  // Unsigned negation wraps without overflow: "-16777201" gives 0xFF00000F, the same value as
  // clBtnFace.
  if (negative) u = 0u - u;
  return static_cast<TColor>(u);
}

std::string_view PenStyleToString(TPenStyle s) {
  const auto i = static_cast<std::size_t>(s);
  // A value outside the table gives an empty view; otherwise the view refers to static text and
  // stays valid.
  return i < kPenStyleNames.size() ? kPenStyleNames[i] : std::string_view{};
}

// Matches names alone; a number in text form gives nullopt.
std::optional<TPenStyle> StringToPenStyle(std::string_view s) {
  if (auto i = IndexOf(kPenStyleNames, s)) return static_cast<TPenStyle>(*i);
  return std::nullopt;
}

std::string_view BrushStyleToString(TBrushStyle s) {
  const auto i = static_cast<std::size_t>(s);
  return i < kBrushStyleNames.size() ? kBrushStyleNames[i] : std::string_view{};
}

std::optional<TBrushStyle> StringToBrushStyle(std::string_view s) {
  if (auto i = IndexOf(kBrushStyleNames, s)) return static_cast<TBrushStyle>(*i);
  return std::nullopt;
}

namespace {
// Multiply then divide, rounding half away from zero.
int MulDiv(int a, int b, int c) {
  // The product is formed in 64 bits so that it cannot overflow before the division.
  const long long p = static_cast<long long>(a) * b;
  // Division truncates towards zero, so half the divisor is added with the sign of the product.
  // This relies on a positive c, which both callers pass.
  const long long q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
  return static_cast<int>(q);
}
}  // namespace

std::string SubstituteFaceName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> subs{
      {{"Microsoft Sans Serif", "Liberation Sans"},
       {"MS Sans Serif", "Liberation Sans"},
       {"MS Shell Dlg", "Liberation Sans"},
       {"MS Shell Dlg 2", "Liberation Sans"},
       {"Arial", "Liberation Sans"},
       {"Tahoma", "Liberation Sans"},
       {"Segoe UI", "Liberation Sans"},
       {"Helvetica", "Liberation Sans"},
       {"Times New Roman", "Liberation Serif"},
       {"Courier New", "Liberation Mono"},
       {"Arial Narrow", "Liberation Sans Narrow"}}};
  // Whole names are compared, so "Arial" does not catch "Arial Narrow" and the order of the table
  // does not matter.
  for (const auto& [from, to] : subs)
    if (SameText(from, name)) return std::string(to);
  return std::string(name);
}

// The sign flips because a character height is negative: -11 gives -8.25, rounded to -8, so 8
// points. A positive cell height therefore gives a negative size.
int TFont::Size() const { return -MulDiv(Height, 72, ScreenPixelsPerInch); }

// Stores a character height, negative for positive points: 8 points are 10.67 pixels, so Height
// becomes -11. A pixel is finer than a point here, so Size() gives back the whole number of points
// set.
void TFont::SetSize(int points) { Height = -MulDiv(points, ScreenPixelsPerInch, 72); }

}  // namespace gui
