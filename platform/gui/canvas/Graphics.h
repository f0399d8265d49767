#pragma once
// Basic graphics types shared by every drawing surface: integer device
// geometry, 0x00BBGGRR colours, pen, brush and font descriptions, and the
// names these carry in settings files ("clRed", "psDash", "bsClear").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gui {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and Bottom are exclusive, as on the desktop platform the system came from.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  TRect Intersect(const TRect& o) const;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// 0x00BBGGRR; values with the top byte 0xFF are system colours (clWindow...),
// resolved by the surface; clNone (0x1FFFFFFF) and clDefault draw nothing special.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInfoBk = clSystemColor | 24;

constexpr std::uint8_t GetRValue(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(TColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(TColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}
// A system colour becomes its usual light-theme value; other colours are returned unchanged.
TColor ColorToRGB(TColor c);

// "clRed" for named colours, otherwise "$" and eight hexadecimal digits.
std::string ColorToString(TColor c);
// Accepts colour names (letter case ignored), "$hex", "0x" hex and decimal; nullopt otherwise.
std::optional<TColor> StringToColor(std::string_view s);

// The numeric values are stored in files; keep them.
enum class TPenStyle : std::uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame,
  psUserStyle,
  psAlternate
};
enum class TBrushStyle : std::uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
// How the pen combines with what is already drawn (rubber bands use pmXor / pmNotXor).
enum class TPenMode : std::uint8_t {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

std::string_view PenStyleToString(TPenStyle s);
std::optional<TPenStyle> StringToPenStyle(std::string_view s);  // letter case ignored
std::string_view BrushStyleToString(TBrushStyle s);
std::optional<TBrushStyle> StringToBrushStyle(std::string_view s);

struct TPen {
  TColor Color = clBlack;
  TPenStyle Style = TPenStyle::psSolid;
  TPenMode Mode = TPenMode::pmCopy;
  int Width = 1;
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;  // a set of TFontStyle bits

inline constexpr int ScreenPixelsPerInch = 96;

// Height follows the desktop convention: negative = character (em) height in
// pixels, positive = cell height (ascent + descent), 0 = the face's default.
// Orientation is the escapement in tenths of a degree, counter-clockwise.
struct TFont {
  std::string Name = "Microsoft Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;
  TFontStyles Style = 0;
  int Orientation = 0;
  int Size() const;          // points at 96 pixels per inch
  void SetSize(int points);  // sets Height from points
  friend bool operator==(const TFont&, const TFont&) = default;
};

// The installed face that stands in for a desktop face the system names
// ("Microsoft Sans Serif" and "MS Sans Serif" become "Liberation Sans", ...);
// other names are returned unchanged.
std::string SubstituteFaceName(std::string_view name);

struct TTextMetric {
  int Height = 0;  // ascent + descent
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;  // cell height minus character height
  int ExternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
};

}  // namespace gui
