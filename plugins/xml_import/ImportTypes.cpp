// Keyword and number readers of the XML import file.
#include "ImportTypes.h"

#include <charconv>
#include <cmath>

std::string Keyword(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

TFrameKind StrToFrameKind(std::string_view text) {
  const std::string k = Keyword(text);
  if (k == "externalwall") return fkExternalWall;
  if (k == "internalwall") return fkInternalWall;
  if (k == "truss" || k == "roof") return fkTruss;
  if (k == "subfloor") return fkSubfloor;
  if (k == "miscellaneous" || k == "webbedbeam") return fkMisc;
  return fkUnknown;
}

TStickKind StrToStickKind(std::string_view text) {
  const std::string k = Keyword(text);
  if (k == "plate") return skPlate;
  if (k == "stud") return skStud;
  return skUnknown;
}

TUnits StrToUnits(std::string_view text) { return Keyword(text) == "metric" ? unMetric : unDecimalInches; }

TEnvelopeReference StrToEnvelopeReference(std::string_view text) {
  const std::string k = Keyword(text);
  if (k == "back") return erBack;
  if (k == "centre" || k == "center") return erCentre;
  return erFront;
}

TStickReference StrToStickReference(std::string_view text) {
  const std::string k = Keyword(text);
  if (k == "left") return srFrontLeft;
  if (k == "right") return srFrontRight;
  return srCentre;
}

std::optional<double> ReadNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // "nan" and "inf" are no lengths: they would only spread into the drawing.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

int ClipRefOf(TEnvelopeReference r) {
  switch (r) {
    case erCentre: return 0;
    case erFront: return 2;
    case erBack: return 1;
  }
  return 0;
}

int ClipRefOf(TStickReference r) {
  switch (r) {
    case srCentre: return 0;
    case srFrontLeft:
    case srBackLeft: return 1;
    case srFrontRight:
    case srBackRight: return 2;
  }
  return 0;
}
