#include "output/DXFOut.h"

#include "Plotwell/Coord2D.h"
#include "system/AtomicFile.h"

#include <charconv>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

struct TDXFState {
  std::string FileName;
  std::vector<std::string> Lines;
  int Layer = 0;
  double Elevation = 0.0;
};

std::optional<TDXFState>& State() {
  static std::optional<TDXFState> state;
  return state;
}

TDXFState& OpenState() {
  if (!State()) throw std::logic_error("No DXF file is open.");
  return *State();
}

// One '?' per character outside printable 7-bit ASCII: a UTF-8 sequence counts as one character.
std::string ToAscii(std::string_view Line) {
  std::string out;
  out.reserve(Line.size());
  for (std::size_t i = 0; i < Line.size(); ++i) {
    const auto c = static_cast<unsigned char>(Line[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
      continue;
    }
    out += '?';
    if (c >= 0xC0)
      while (i + 1 < Line.size() && (static_cast<unsigned char>(Line[i + 1]) & 0xC0) == 0x80) ++i;
  }
  return out;
}

}  // namespace

void CreateDXF(std::string_view FileName) {
  TDXFState s;
  s.FileName = std::string(FileName) + ".DXF";
  s.Lines = {"   0", "SECTION", "   2", "HEADER", "   0", "ENDSEC", "   0", "SECTION", "   2", "ENTITIES"};
  State() = std::move(s);
}

void WriteDXFData(std::string_view Data) { OpenState().Lines.emplace_back(Data); }

std::string Layer2Str() { return std::to_string(OpenState().Layer); }

std::string DXFNumber(double Value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::fixed, 4);
  std::string s(buf, r.ec == std::errc() ? r.ptr : buf);
  if (s == "-0.0000") s = "0.0000";
  return s;
}

void WriteDXFCoord(const TCoord2D& P, TDXFCoordKind Kind) {
  TDXFState& s = OpenState();
  const char* codes[3] = {"  10", "  20", "  30"};
  if (Kind == TDXFCoordKind::SECOND) codes[0] = "  11", codes[1] = "  21";
  if (Kind == TDXFCoordKind::ANGLES) codes[0] = "  50", codes[1] = "  51";
  s.Lines.emplace_back(codes[0]);
  s.Lines.push_back(DXFNumber(P.X));
  s.Lines.emplace_back(codes[1]);
  s.Lines.push_back(DXFNumber(P.Y));
  if (Kind == TDXFCoordKind::FIRST) {
    s.Lines.emplace_back(codes[2]);
    s.Lines.push_back(DXFNumber(s.Elevation));
  }
}

void Line2DXF(const TCoord2D& P1, const TCoord2D& P2) {
  for (const char* l : {"   0", "LINE", "   8"}) WriteDXFData(l);
  WriteDXFData(Layer2Str());
  WriteDXFCoord(P1, TDXFCoordKind::FIRST);
  WriteDXFCoord(P2, TDXFCoordKind::SECOND);
}

void Text2DXF(const TCoord2D& P, std::string_view Text, double Angle, double Height) {
  for (const char* l : {"   0", "TEXT", "   8"}) WriteDXFData(l);
  WriteDXFData(Layer2Str());
  WriteDXFCoord(P, TDXFCoordKind::FIRST);
  WriteDXFData("  40");
  WriteDXFData(DXFNumber(Height));
  WriteDXFData("  50");
  WriteDXFData(DXFNumber(Angle * 180 / std::numbers::pi));
  WriteDXFData("   1");
  WriteDXFData(Text);
}

void CloseDXF() {
  for (const char* l : {"   0", "ENDSEC", "   0", "EOF"}) WriteDXFData(l);
  const TDXFState s = std::move(*State());
  State().reset();
  std::string text;
  for (const std::string& line : s.Lines) text += ToAscii(line) + "\r\n";
  sys::WriteFileOrThrow(s.FileName, text.data(), text.size());
}
