// Drawing entities from the records of a DXF file.
#include "DXFEntities.h"

#include <cmath>
#include <numbers>

#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfFile.h"

using cadfiles::DxfRecord;

namespace {

double Real(const DxfRecord& r, int code, double deflt = 0) {
  const cadfiles::DxfPair* p = r.find(code);
  if (!p) return deflt;
  const auto v = cadfiles::parse_real(p->value);
  if (!v || !std::isfinite(*v))
    throw cadfiles::DxfError(r.line, r.type() + ": group " + std::to_string(code) + " is not a number");
  return *v;
}

// The point of X code `base` (10, 11, ...); Z is 0 when the file leaves it out.
TDXFPoint Point(const DxfRecord& r, int base) { return {Real(r, base), Real(r, base + 10), Real(r, base + 20)}; }

int Flags(const DxfRecord& r) {
  const cadfiles::DxfPair* p = r.find(70);
  const auto v = p ? cadfiles::parse_integer(p->value) : std::nullopt;
  return v ? int(*v) : 0;
}

std::string Str(const DxfRecord& r, int code) {
  const cadfiles::DxfPair* p = r.find(code);
  return p ? p->value : std::string();
}

// Every (10, 20) pair of a light polyline, at its elevation.
void LwPoints(const DxfRecord& r, TDXFEntity& e) {
  const double z = Real(r, 38);
  for (std::size_t i = 0; i < r.pairs.size(); ++i) {
    if (r.pairs[i].code != 10) continue;
    const auto x = cadfiles::parse_real(r.pairs[i].value);
    const auto y =
        i + 1 < r.pairs.size() && r.pairs[i + 1].code == 20 ? cadfiles::parse_real(r.pairs[i + 1].value) : std::nullopt;
    if (!x || !y) throw cadfiles::DxfError(r.line, "LWPOLYLINE: a vertex is not a pair of numbers");
    e.Points.push_back({*x, *y, z});
  }
}

void MText(const DxfRecord& r, TDXFEntity& e) {
  for (const auto& p : r.pairs)
    if (p.code == 3) e.Text += p.value;  // leading chunks of a long text
  e.Text += Str(r, 1);
  e.Points.push_back(Point(r, 10));
  e.Height = Real(r, 40);
  if (r.find(50))
    e.Rotation = Real(r, 50);
  else if (r.find(11))
    e.Rotation = std::atan2(Real(r, 21), Real(r, 11)) * 180 / std::numbers::pi;
}

TDXFEntity Entity(const DxfRecord& r) {
  TDXFEntity e;
  e.EntName = r.type();
  e.Layer = Str(r, 8);
  const std::string& t = e.EntName;
  if (t == "LINE") {
    e.Points = {Point(r, 10), Point(r, 11)};
  } else if (t == "3DFACE") {
    e.Points = {Point(r, 10), Point(r, 11), Point(r, 12), r.find(13) ? Point(r, 13) : Point(r, 12)};
  } else if (t == "CIRCLE" || t == "ARC") {
    e.Points = {Point(r, 10)};
    e.Radius = Real(r, 40);
  } else if (t == "TEXT") {
    e.Points = {Point(r, 10)};
    e.Height = Real(r, 40);
    e.Rotation = Real(r, 50);
    e.Text = Str(r, 1);
  } else if (t == "MTEXT") {
    MText(r, e);
  } else if (t == "LWPOLYLINE") {
    e.Closed = Flags(r) & 1;
    LwPoints(r, e);
  } else if (t == "INSERT") {
    e.Points = {Point(r, 10)};
  } else if (t == "POLYLINE") {
    e.Closed = Flags(r) & 1;
  }
  return e;
}

}  // namespace

std::vector<TDXFEntity> ReadDXFEntities(const cadfiles::DxfFile& File) {
  std::vector<TDXFEntity> out;
  const cadfiles::DxfSection* s = File.section("ENTITIES");
  if (!s) return out;
  TDXFEntity* polyline = nullptr;  // the POLYLINE whose VERTEX records follow
  for (const DxfRecord& r : s->records) {
    const std::string& t = r.type();
    if (t == "VERTEX" || t == "SEQEND") {
      if (polyline && t == "VERTEX") polyline->Points.push_back(Point(r, 10));
      if (t == "SEQEND") polyline = nullptr;
      continue;
    }
    out.push_back(Entity(r));
    polyline = t == "POLYLINE" ? &out.back() : nullptr;
  }
  return out;
}
