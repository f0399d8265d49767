#include "Primitives.h"

#include "Coord2D.h"
#include "imperial/Imperial.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

const RPoint2D RPoint2D::Zero{0, 0};
const RPoint2D RPoint2D::One{1, 1};
const RPoint2D RPoint2D::UnitX{1, 0};
const RPoint2D RPoint2D::UnitY{0, 1};

const RPoint3D RPoint3D::Zero{0, 0, 0};
const RPoint3D RPoint3D::One{1, 1, 1};
const RPoint3D RPoint3D::UnitX{1, 0, 0};
const RPoint3D RPoint3D::UnitY{0, 1, 0};
const RPoint3D RPoint3D::UnitZ{0, 0, 1};
const RPoint3D RPoint3D::Up{0, 1, 0};
const RPoint3D RPoint3D::Down{0, -1, 0};
const RPoint3D RPoint3D::Right{1, 0, 0};
const RPoint3D RPoint3D::Left{-1, 0, 0};
const RPoint3D RPoint3D::Forward{0, 0, 1};
const RPoint3D RPoint3D::Backward{0, 0, -1};

bool IsEqual(double A, double B) { return std::fabs(A - B) < 1e-6; }

bool IsZero(double X) { return std::fabs(X) < 0.001; }

bool IsInteger(double X) { return IsEqual(std::trunc(X), X); }

double DecimalRounder(std::uint8_t Decimals, double Value) {
  const double p = std::pow(10.0, Decimals);
  if (Value > 0) return std::trunc(Value * p + 0.5) / p;
  return std::trunc(Value * p - 0.5) / p;
}

double IncrementAngle(double Angle, double Degrees) {
  const double twoPi = 2 * std::numbers::pi;
  double r = Angle + Degrees * std::numbers::pi / 180;
  if (r >= 0 && r <= twoPi) return r;
  return r < 0 ? r + twoPi : r - twoPi;
}

double AngleToQuadrant1(double Angle) {
  const double pi = std::numbers::pi;
  if (!std::isfinite(Angle)) return Angle;
  if (Angle > pi) Angle = std::fmod(Angle, pi);  // same as subtracting pi repeatedly
  return Angle <= pi / 2 ? Angle : pi - Angle;
}

double ConfineAngle(double Angle, bool& Flipped) {
  double d = Angle * 180 / std::numbers::pi;
  Flipped = false;
  if (d > 90.1 && d < 180) {
    d += 180;
    Flipped = true;
  } else if (d >= 180 && d < 269.9) {
    d -= 180;
    Flipped = true;
  }
  return d * std::numbers::pi / 180;
}

int StringToCaseSelect(std::string_view Selector, const std::vector<std::string>& Options, int Default) {
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < Options.size(); ++i) {
    const std::string& o = Options[i];
    if (o.size() == Selector.size() &&
        std::equal(o.begin(), o.end(), Selector.begin(), [&](char a, char b) { return lower(a) == lower(b); }))
      return int(i);
  }
  return Default;
}

// Rounds the decimal digit string (no sign, no point) half up at position keep;
// returns the new string, possibly one digit longer.
static std::string RoundDigits(const std::string& digits, size_t keep) {
  std::string d = digits.substr(0, keep);
  if (keep < digits.size() && digits[keep] >= '5') {
    size_t i = d.size();
    while (i > 0) {
      --i;
      if (d[i] == '9') {
        d[i] = '0';
      } else {
        ++d[i];
        return d;
      }
    }
    d.insert(d.begin(), '1');
  }
  return d;
}

std::string FormatFixed(double Value, int Decimals) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  // 17 significant digits, then decimal rounding half away from zero on them.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(Value), std::chars_format::scientific, 16);
  std::string s(buf, res.ptr);
  const size_t ePos = s.find('e');
  int exp = 0;
  const char* e = s.data() + ePos + 1;
  if (*e == '+') ++e;
  std::from_chars(e, s.data() + s.size(), exp);
  std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);  // 17 digits, value = 0.d * 10^(exp+1)
  const int intDigits = exp + 1;                                // digits before the point
  std::string out;
  if (intDigits + Decimals < 0) {
    out = "0";
    if (Decimals > 0) out += "." + std::string(Decimals, '0');
  } else {
    // Pad so that the digit string covers the integer part and the decimals.
    std::string padded = digits;
    int lead = 0;
    if (intDigits <= 0) {
      lead = 1 - intDigits;
      padded.insert(0, size_t(lead), '0');
    }
    const size_t needed = size_t(std::max(intDigits, 1) + Decimals);
    if (padded.size() < needed) padded.append(needed - padded.size(), '0');
    std::string r = RoundDigits(padded, needed);
    const size_t intLen = r.size() - size_t(Decimals);
    out = r.substr(0, intLen);
    out.erase(0, std::min(out.find_first_not_of('0'), out.size() - 1));
    if (Decimals > 0) out += "." + r.substr(intLen);
  }
  if (Value < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(0, "-");
  return out;
}

TImperialText& ImperialText() {
  static TImperialText hooks;
  return hooks;
}

std::string FloatToStr(double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  // Exponents as the property texts show them: "E", a sign only when negative, no padding.
  const size_t e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e), ex = s.substr(e + 1);
    const bool neg = !ex.empty() && ex[0] == '-';
    if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ex.erase(0, 1);
    while (ex.size() > 1 && ex[0] == '0') ex.erase(0, 1);
    s = mant + "E" + (neg ? "-" : "") + ex;
  }
  return s;
}

bool TextToFloat(std::string_view Text, double& Value) {
  double v = 0;
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  if (Text.empty()) return false;
  auto res = std::from_chars(Text.data(), Text.data() + Text.size(), v);
  if (res.ec != std::errc() || res.ptr != Text.data() + Text.size()) return false;
  Value = v;
  return true;
}

RPoint2D RPoint2D::Create(std::string_view Text) {
  RPoint2D p{0, 0};
  const size_t comma = Text.find(',');
  if (comma == std::string_view::npos) return p;
  double v;
  if (!TextToFloat(Text.substr(0, comma), v)) return p;
  p.X = v;
  if (TextToFloat(Text.substr(comma + 1), v)) p.Y = v;
  return p;
}

double RPoint2D::DistanceTo(const RPoint2D& Q) const { return std::hypot(X - Q.X, Y - Q.Y); }

double RPoint2D::Magnitude() const { return std::sqrt(X * X + Y * Y); }

void RPoint2D::Normalize() {
  const double m = Magnitude();
  if (m > 0) {
    X /= m;
    Y /= m;
  }
}

void RPoint2D::RotateAbout(const RPoint2D& Centre, double Angle) {
  const double dx = X - Centre.X, dy = Y - Centre.Y;
  const double c = std::cos(Angle), s = std::sin(Angle);
  X = Centre.X + dx * c - dy * s;
  Y = Centre.Y + dx * s + dy * c;
}

void RPoint2D::VectorShift(double Distance, double Angle) {
  X += std::cos(Angle) * Distance;
  Y += std::sin(Angle) * Distance;
}

std::string RPoint2D::AsMetricText() const { return FormatFixed(X, 2) + ", " + FormatFixed(Y, 2); }

std::string RPoint2D::AsText() const {
  const TImperialText& h = ImperialText();
  if (h.Active() && std::isfinite(X) && std::isfinite(Y)) return MMToImpStr(X) + ", " + MMToImpStr(Y);
  return AsMetricText();
}

// ---- TBox -------------------------------------------------------------------

TBox TBox::Empty() {
  const double n = std::numeric_limits<double>::quiet_NaN();
  return {n, n, n, n};
}

bool TBox::Valid() const { return !std::isnan(Left) && !std::isnan(Top) && !std::isnan(Right) && !std::isnan(Bottom); }

double TBox::Width() const { return Valid() ? Right - Left : 0; }

double TBox::Height() const { return Valid() ? Top - Bottom : 0; }

double TBox::Area() const { return Valid() ? std::fabs(Top - Bottom) * std::fabs(Left - Right) : 0; }

bool TBox::InBox(double X, double Y) const { return Valid() && Left <= X && X <= Right && Bottom <= Y && Y <= Top; }

TOutCode TBox::PositionCode(const RPoint2D& P) const {
  if (!Valid()) return 0;
  TOutCode c = 0;
  if (P.X < Left) c |= opLeft;
  if (P.X > Right) c |= opRight;
  if (P.Y < Bottom) c |= opBottom;
  if (P.Y > Top) c |= opTop;
  return c;
}

bool TBox::Overlaps(const TBox& O) const {
  return Valid() && O.Valid() && std::min(Right, O.Right) - std::max(Left, O.Left) >= 0 &&
         std::min(Top, O.Top) - std::max(Bottom, O.Bottom) >= 0;
}

bool TBox::IsOutsideOf(const TBox& O) const {
  return Right < O.Left || Top < O.Bottom || Left > O.Right || Bottom > O.Top;
}

void TBox::Combine(const TBox& O) {
  if (!Valid() || !O.Valid()) {
    *this = Empty();
    return;
  }
  Left = std::min(Left, O.Left);
  Top = std::max(Top, O.Top);
  Right = std::max(Right, O.Right);
  Bottom = std::min(Bottom, O.Bottom);
}

bool TBox::UnionBox(TBox& Target, const TBox& Other) const {
  if (!Target.Valid() && !Valid()) {
    Target = Empty();
    return false;
  }
  if (!Overlaps(Other)) return false;
  Target = {std::max(Left, Other.Left), std::min(Top, Other.Top), std::min(Right, Other.Right),
            std::max(Bottom, Other.Bottom)};
  return Target.Area() > 0;
}

void TBox::Grow(double D) {
  if (!Valid()) return;
  Left -= D;
  Right += D;
  Bottom -= D;
  Top += D;
}

void TBox::GrowPercent(TPercentage P) {
  if (!Valid()) return;
  const double e = (Right - Left) * P / 200, f = (Top - Bottom) * P / 200;
  Left -= e;
  Right += e;
  Bottom -= f;
  Top += f;
}

void TBox::ReOrder() {
  if (!Valid()) return;
  if (Bottom > Top) std::swap(Top, Bottom);
  if (Left > Right) std::swap(Left, Right);
}

// ---- segments and lines -------------------------------------------------------

RPoint2D RLineSegment2D::GetMiddle() const {
  return {(StartPoint.X + EndPoint.X) / 2, (StartPoint.Y + EndPoint.Y) / 2};
}

void RLineSegment2D::VectorShift(double Distance, double Angle) {
  StartPoint.VectorShift(Distance, Angle);
  EndPoint.VectorShift(Distance, Angle);
}

bool ClipSegmentSide(const RPoint2D& P0, const RPoint2D& P1, TOutCode Sides, const TBox& Box, RPoint2D& P) {
  if (Sides & (opLeft | opRight)) {
    P.X = (Sides & opLeft) ? Box.Left : Box.Right;
    P.Y = P0.Y + (P.X - P0.X) * (P1.Y - P0.Y) / (P1.X - P0.X);
    return true;
  }
  if (Sides & (opBottom | opTop)) {
    P.Y = (Sides & opBottom) ? Box.Bottom : Box.Top;
    P.X = P1.X + (P.Y - P1.Y) * (P1.X - P0.X) / (P1.Y - P0.Y);
    return true;
  }
  return false;
}

bool RLineSegment2D::ClipLine(TOutCode Sides, const TBox& Box, RPoint2D& P) const {
  return ClipSegmentSide(StartPoint, EndPoint, Sides, Box, P);
}

bool RLineSegment2D::Clip(const TBox& Box) {
  TOutCode c1 = Box.PositionCode(StartPoint), c2 = Box.PositionCode(EndPoint);
  while (c1 != 0 || c2 != 0) {
    if (c1 & c2) return false;
    const bool first = c1 != 0;
    const TOutCode c = first ? c1 : c2;
    RPoint2D p;
    if (!ClipLine(c & (opLeft | opRight), Box, p)) ClipLine(c & (opTop | opBottom), Box, p);
    if (first) {
      StartPoint = p;
      c1 = Box.PositionCode(StartPoint);
    } else {
      EndPoint = p;
      c2 = Box.PositionCode(EndPoint);
    }
  }
  return true;
}

RLine2D RLine2D::Create(const RPoint2D& P, double AngleInDegrees) {
  const double a = AngleInDegrees * std::numbers::pi / 180;
  return {P, {P.X + 100 * std::cos(a), P.Y + 100 * std::sin(a)}};
}

bool RLine2D::TryGetIntersection(const RLine2D& Other, RPoint2D& P) const {
  const RPoint2D d1 = P2 - P1, d2 = Other.P2 - Other.P1, w = P1 - Other.P1;
  const double num = d2.X * w.Y - d2.Y * w.X;
  const double den = d2.Y * d1.X - d2.X * d1.Y;
  if (IsZero(den) || std::isnan(den)) return false;
  const double t = num / den;
  P = P1 + d1 * t;
  return true;
}

std::unique_ptr<TCoord2D> RLine2D::Intersection(const RLine2D& Other) const {
  RPoint2D p;
  if (!TryGetIntersection(Other, p)) return nullptr;
  return std::make_unique<TCoord2D>(p);
}
