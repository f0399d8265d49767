// Drawing entities from the records of a DXF file.
#include "DXFEntities.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "cadfiles/DwgReader.h"
#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfFile.h"
#include "cadfiles/DxfReader.h"
#include "gui/Translation.h"

using cadfiles::DxfRecord;

namespace {

// Turns DXF records into a flat list of entities in drawing coordinates. ReadDXFDrawingFile
// collects the records, ReadRecords makes entities of them, and Expand puts a placed copy of the
// block's contents behind each INSERT. Layouts then pick entities by space or expand a block of
// their own, and SplinePolyline turns curves into points for drawing. Owner is an index into the
// list that holds the entity, so code that filters or reorders a list has to renumber it. Values
// read here fall back to a default when the group is missing and raise DxfError when it is
// malformed.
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

// Unlike Real, this treats an unreadable value as a missing one: both give 0 and no error.
int Flags(const DxfRecord& r, int code = 70) {
  const cadfiles::DxfPair* p = r.find(code);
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
  // The pairs are walked directly because find gives a single pair, while the vertex codes repeat.
  // The Y has to be the very next pair after its X; other groups between vertices are passed over.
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
  // The group 3 chunks are joined in file order and group 1 closes the text, so the two steps
  // cannot be swapped.
  for (const auto& p : r.pairs)
    if (p.code == 3) e.Text += p.value;  // leading chunks of a long text
  e.Text += Str(r, 1);
  e.Points.push_back(Point(r, 10));
  e.Height = Real(r, 40);
  // An explicit angle wins over the direction vector in groups 11 and 21. A direction of (0, 1)
  // gives 90 degrees; with neither present the rotation stays 0.
  if (r.find(50))
    e.Rotation = Real(r, 50);
  else if (r.find(11))
    e.Rotation = std::atan2(Real(r, 21), Real(r, 11)) * 180 / std::numbers::pi;
}

double Number(const DxfRecord& r, const cadfiles::DxfPair& p) {
  // The same check as in Real, but for a pair already at hand, since a lookup by code could not
  // tell the repeated groups of a spline apart.
  const auto v = cadfiles::parse_real(p.value);
  if (!v || !std::isfinite(*v))
    throw cadfiles::DxfError(r.line, r.type() + ": group " + std::to_string(p.code) + " is not a number");
  return *v;
}

// A spline's repeated groups in file order: knots (40), weights (41), control points (10, 20, 30)
// and fit points (11, 21, 31); a point's Y and Z follow its X.
void Spline(const DxfRecord& r, TDXFEntity& e) {
  // A missing degree means cubic. An unreadable one becomes 0 here, which SplinePolyline raises to
  // 1 when it evaluates the control points.
  e.Degree = r.find(71) ? Flags(r, 71) : 3;
  for (const auto& p : r.pairs) {
    switch (p.code) {
      case 40: e.Knots.push_back(Number(r, p)); break;
      case 41: e.Weights.push_back(Number(r, p)); break;
      // An X opens a new point and the Y and Z that follow fill in the last one, so a point
      // without Z keeps 0. A Y or Z before the first X has no point to go to and is ignored.
      case 10: e.Points.push_back({Number(r, p), 0, 0}); break;
      case 20:
        if (!e.Points.empty()) e.Points.back().Y = Number(r, p);
        break;
      case 30:
        if (!e.Points.empty()) e.Points.back().Z = Number(r, p);
        break;
      case 11: e.FitPoints.push_back({Number(r, p), 0, 0}); break;
      case 21:
        if (!e.FitPoints.empty()) e.FitPoints.back().Y = Number(r, p);
        break;
      case 31:
        if (!e.FitPoints.empty()) e.FitPoints.back().Z = Number(r, p);
        break;
      default: break;
    }
  }
}

TDXFEntity Entity(const DxfRecord& r) {
  TDXFEntity e;
  e.EntName = r.type();
  e.Layer = Str(r, 8);
  e.PaperSpace = Flags(r, 67) == 1;
  // A missing or unreadable colour leaves the default 256, which takes the colour of the layer.
  if (const cadfiles::DxfPair* c = r.find(62))
    if (const auto v = cadfiles::parse_integer(c->value)) e.ColorIndex = int(*v);
  const std::string& t = e.EntName;
  if (t == "LINE") {
    e.Points = {Point(r, 10), Point(r, 11)};
  } else if (t == "3DFACE") {
    // There are always four corners, the third being repeated when group 13 is absent. Code that
    // reads Points[3] of a 3DFACE relies on this.
    e.Points = {Point(r, 10), Point(r, 11), Point(r, 12), r.find(13) ? Point(r, 13) : Point(r, 12)};
  } else if (t == "CIRCLE" || t == "ARC") {
    e.Points = {Point(r, 10)};
    e.Radius = Real(r, 40);
    if (t == "ARC") {
      e.StartAngle = Real(r, 50);
      e.EndAngle = Real(r, 51);
    }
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
    e.BlockName = Str(r, 2);
    // A missing scale factor has to be 1, as the usual default of 0 would collapse the block onto
    // its insertion point.
    e.Scale = {Real(r, 41, 1), Real(r, 42, 1), Real(r, 43, 1)};
    e.Rotation = Real(r, 50);
  } else if (t == "POLYLINE") {
    // The vertices are not in this record; ReadRecords adds them from the VERTEX records that
    // follow.
    e.Closed = Flags(r) & 1;
  } else if (t == "SPLINE") {
    Spline(r, e);
  }
  return e;
}

}  // namespace

namespace {

// The entities of a run of records; ATTRIB records go to the INSERT before them as (tag, value).
std::vector<TDXFEntity> ReadRecords(const std::vector<DxfRecord>& Records, std::size_t From, std::size_t To) {
  std::vector<TDXFEntity> out;
  TDXFEntity* owner = nullptr;  // the POLYLINE or INSERT whose VERTEX or ATTRIB records follow
  for (std::size_t i = From; i < To; ++i) {
    const DxfRecord& r = Records[i];
    const std::string& t = r.type();
    // These records never become entities themselves. One that has no fitting owner before it is
    // dropped without an error.
    if (t == "VERTEX" || t == "ATTRIB" || t == "SEQEND") {
      if (owner && t == "VERTEX" && owner->EntName == "POLYLINE") owner->Points.push_back(Point(r, 10));
      if (owner && t == "ATTRIB" && owner->EntName == "INSERT") owner->Attributes.emplace_back(Str(r, 2), Str(r, 1));
      if (t == "SEQEND") owner = nullptr;
      continue;
    }
    out.push_back(Entity(r));
    // The pointer is set again after every push_back, which may have moved the vector's storage,
    // so an old address is never used.
    owner = t == "POLYLINE" || t == "INSERT" ? &out.back() : nullptr;
  }
  return out;
}

struct TBlock {
  TDXFPoint Base;
  std::vector<TDXFEntity> Entities;
};

std::map<std::string, TBlock> ReadBlocks(const cadfiles::DxfFile& File) {
  std::map<std::string, TBlock> blocks;
  const cadfiles::DxfSection* s = File.section("BLOCKS");
  if (!s) return blocks;
  for (std::size_t i = 0; i < s->records.size(); ++i) {
    if (s->records[i].type() != "BLOCK") continue;
    // A block without ENDBLK runs to the end of the section.
    std::size_t end = i + 1;
    while (end < s->records.size() && s->records[end].type() != "ENDBLK") ++end;
    // When a block name occurs twice, the later definition replaces the base point and the
    // entities of the earlier one.
    TBlock& b = blocks[Str(s->records[i], 2)];
    b.Base = Point(s->records[i], 10);
    b.Entities = ReadRecords(s->records, i + 1, end);
    // Leaves the index on ENDBLK, and the loop's own step moves past it.
    i = end;
  }
  return blocks;
}

// Where a block's point lands in an insertion: scaled from the base point, turned, moved.
struct TInsertTransform {
  TDXFPoint Base, At;
  double SX = 1, SY = 1, SZ = 1, Angle = 0;  // degrees
  TDXFPoint Apply(const TDXFPoint& P) const {
    // Scaling comes before turning, and the turn is about Z only. With base (1, 0), scale 2, angle
    // 90 and position (10, 10), the point (3, 0) becomes (4, 0) after scaling and lands at (10,
    // 14).
    const double x = (P.X - Base.X) * SX, y = (P.Y - Base.Y) * SY, z = (P.Z - Base.Z) * SZ;
    const double a = Angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    return {At.X + x * c - y * s, At.Y + x * s + y * c, At.Z + z};
  }
};

constexpr int MaxNesting = 16;

using TPlace = std::function<TDXFEntity(TDXFEntity)>;

// Appends the entities, each placed into the drawing, and after each INSERT its block's entities,
// placed through the insertion and then as the INSERT itself is.
void Expand(const std::vector<TDXFEntity>& Source, const std::map<std::string, TBlock>& Blocks, const TPlace& Place,
            int Owner, int Depth, std::vector<TDXFEntity>& Out) {
  for (const TDXFEntity& e : Source) {
    // Only the copy is placed. The source entity keeps its block coordinates, which the insertion
    // below still needs.
    TDXFEntity placed = Place(e);
    placed.Owner = Owner;
    // A block's entities lie in the space of their insertion.
    if (Owner >= 0) placed.PaperSpace = Out[std::size_t(Owner)].PaperSpace;
    Out.push_back(std::move(placed));
    if (e.EntName != "INSERT" || e.Points.empty()) continue;
    const auto b = Blocks.find(e.BlockName);
    // A block that inserts itself, directly or through others, stops at the nesting limit.
    if (b == Blocks.end() || Depth >= MaxNesting) continue;
    // Built from the unplaced INSERT: inner applies this transform first and the surrounding Place
    // afterwards, so using the placed copy would apply the outer placement twice.
    const TInsertTransform t{b->second.Base, e.Points[0], e.Scale[0], e.Scale[1], e.Scale[2], e.Rotation};
    // Both captures are by value, so each nesting level carries its own transform and the chain of
    // placements around it.
    const TPlace inner = [t, Place](TDXFEntity x) {
      for (auto& p : x.Points) p = t.Apply(p);
      for (auto& p : x.FitPoints) p = t.Apply(p);
      // A mirroring insertion has a negative factor; the absolute value keeps radius and text
      // height positive.
      x.Radius *= std::fabs(t.SX);
      x.Height *= std::fabs(t.SY);
      x.Rotation += t.Angle;
      x.StartAngle += t.Angle;
      x.EndAngle += t.Angle;
      return Place(std::move(x));
    };
    // The INSERT is still the last element at this point, so its index is the size less one.
    // Nothing may be appended between its push_back and this call.
    Expand(b->second.Entities, Blocks, inner, int(Out.size()) - 1, Depth + 1, Out);
  }
}

}  // namespace

std::vector<TDXFEntity> ReadDXFEntities(const cadfiles::DxfFile& File) {
  const cadfiles::DxfSection* s = File.section("ENTITIES");
  return s ? ReadRecords(s->records, 0, s->records.size()) : std::vector<TDXFEntity>{};
}

std::vector<TDXFEntity> ReadDXFDrawing(const cadfiles::DxfFile& File) {
  std::vector<TDXFEntity> out;
  // The top level starts with an identity placement, no owner and depth 0.
  Expand(
      ReadDXFEntities(File), ReadBlocks(File), [](TDXFEntity e) { return e; }, -1, 0, out);
  return out;
}

namespace {

std::string Upper(std::string S) {
  // The cast matters because toupper is undefined for negative values, which a plain char above
  // 127 can have.
  for (char& c : S) c = char(std::toupper(static_cast<unsigned char>(c)));
  return S;
}

// Block record handles to their names.
std::map<std::string, std::string> BlockRecordNames(const cadfiles::DxfFile& File) {
  // Handles are stored in upper case and looked up in upper case, so the spelling of their hex
  // digits does not matter.
  std::map<std::string, std::string> names;
  if (const cadfiles::DxfSection* t = File.section("TABLES"))
    for (const DxfRecord& r : t->records)
      if (r.type() == "BLOCK_RECORD") names[Upper(Str(r, 5))] = Str(r, 2);
  return names;
}

// The entities of the drawing of one space, with their owners' places counted again.
std::vector<TDXFEntity> OfSpace(const std::vector<TDXFEntity>& Drawing, bool Paper) {
  std::vector<TDXFEntity> out;
  // Maps a place in Drawing to the place in the result, with -1 for entities left out. If entity 0
  // is in the model and paper entity 2 belongs to the paper INSERT 1, the paper list holds the two
  // at 0 and 1 and the owner changes from 1 to 0.
  std::vector<int> at(Drawing.size(), -1);
  for (std::size_t i = 0; i < Drawing.size(); ++i) {
    if (Drawing[i].PaperSpace != Paper) continue;
    at[i] = int(out.size());
    out.push_back(Drawing[i]);
    int& owner = out.back().Owner;
    // An owner comes before its entities, so its new place is already known here. An owner from
    // the other space becomes -1.
    owner = owner >= 0 && std::size_t(owner) < i ? at[std::size_t(owner)] : -1;
  }
  return out;
}

}  // namespace

std::vector<TDXFLayout> ReadDXFLayouts(const cadfiles::DxfFile& File) {
  std::vector<TDXFLayout> layouts;
  const std::map<std::string, std::string> blocks = BlockRecordNames(File);
  if (const cadfiles::DxfSection* s = File.section("OBJECTS"))
    for (const DxfRecord& r : s->records) {
      if (r.type() != "LAYOUT") continue;
      TDXFLayout l;
      // The name, tab and block record follow the layout's own subclass marker (the plot settings
      // before it have a name of their own).
      bool own = false;
      for (const cadfiles::DxfPair& p : r.pairs) {
        // Evaluated at every subclass marker, so groups after a later marker of another class are
        // ignored again.
        if (p.code == 100) own = p.value == "AcDbLayout";
        if (!own) continue;
        if (p.code == 1) l.Name = p.value;
        if (p.code == 71) l.TabOrder = int(cadfiles::parse_integer(p.value).value_or(0));
        if (p.code == 330) {
          const auto b = blocks.find(Upper(p.value));
          // An unknown handle leaves Block empty, and LayoutEntities treats an empty block as the
          // model.
          if (b != blocks.end()) l.Block = b->second;
        }
      }
      layouts.push_back(std::move(l));
    }
  // The sort is stable so that layouts with equal tab numbers stay in file order.
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const TDXFLayout& A, const TDXFLayout& B) { return A.TabOrder < B.TabOrder; });
  if (layouts.empty()) layouts.push_back({"Model", 0, "*Model_Space"});
  return layouts;
}

std::vector<TDXFEntity> LayoutEntities(const cadfiles::DxfFile& File, const std::vector<TDXFEntity>& Drawing,
                                       const TDXFLayout& Layout) {
  const std::string block = Upper(Layout.Block);
  if (block.empty() || block == "*MODEL_SPACE") return OfSpace(Drawing, false);
  if (block == "*PAPER_SPACE") return OfSpace(Drawing, true);
  // Other layouts are not part of Drawing, so their block is expanded from File, which therefore
  // still has to hold its BLOCKS section.
  const std::map<std::string, TBlock> blocks = ReadBlocks(File);
  std::vector<TDXFEntity> out;
  for (const auto& [name, b] : blocks)
    if (Upper(name) == block)
      Expand(
          b.Entities, blocks, [](TDXFEntity e) { return e; }, -1, 0, out);
  return out;
}

namespace {

// Takes the records of the entities and blocks one at a time, so that a stop request is seen
// while the bulk of the file is read.
class TStoppableReceiver : public cadfiles::DxfReceiver {
 public:
  explicit TStoppableReceiver(const std::function<bool()>& Stop) : FStop(Stop) {}
  bool by_record(std::string_view Section) override {
    // Only these two sections are taken record by record; the others are kept when they arrive
    // through section().
    if (Section != "ENTITIES" && Section != "BLOCKS") return false;
    File.sections.push_back({std::string(Section), {}, {}});
    // Points into File.sections, so it holds only until that vector grows.
    FCurrent = &File.sections.back();
    return true;
  }
  void record(DxfRecord& R, std::uint64_t) override {
    // The exception leaves through the reader and so ends the whole read, not just this record.
    if (FStop && FStop()) throw EDXFLoadBroken(gui::Translate("Loading was broken off"));
    cadfiles::DxfRecord& Kept = FCurrent->records.emplace_back();  // its pairs, not the reader's numbers
    Kept.pairs = R.pairs;
    Kept.line = R.line;
  }
  void section(cadfiles::DxfSection&& S) override {
    // This call closes a section whose records were already taken one at a time. Adding it would
    // leave a second, empty section of the same name.
    if (FCurrent && FCurrent->name == S.name && S.records.empty()) {
      FCurrent = nullptr;
      return;
    }
    File.sections.push_back(std::move(S));
  }
  cadfiles::DxfFile File;

 private:
  // A reference, not a copy: the function passed to the constructor has to outlive the receiver.
  const std::function<bool()>& FStop;
  cadfiles::DxfSection* FCurrent = nullptr;
};

}  // namespace

std::vector<TDXFEntity> ReadDXFDrawingFile(const std::string& Path, const std::function<bool()>& Stop,
                                           cadfiles::DxfFile* File) {
  TStoppableReceiver r(Stop);
  cadfiles::DwgReadOptions dwg;
  dwg.keep_going = [&] { return !Stop(); };
  try {
    cadfiles::read_drawing(Path, r, dwg);
  } catch (const cadfiles::DwgReadStopped& e) {
    // A stop during the DWG conversion is given the same exception type as a stop between records,
    // so callers need to catch only one.
    throw EDXFLoadBroken(e.what());
  }
  std::vector<TDXFEntity> drawing = ReadDXFDrawing(r.File);
  // The records are moved out only after the drawing has been built from them.
  if (File) *File = std::move(r.File);
  return drawing;
}

std::vector<TDXFPoint> SplinePolyline(const TDXFEntity& E, int Parts) {
  const std::size_t n = E.Points.size();
  // Fit points are returned as they stand, without interpolation, and Parts has no effect on them.
  if (n == 0) return E.FitPoints;
  if (n == 1) return E.Points;
  // A curve of degree p needs at least p + 1 control points, so 3 points with degree 5 are
  // evaluated with degree 2.
  const int p = std::clamp(E.Degree, 1, int(n) - 1);
  const std::size_t m = n + std::size_t(p) + 1;
  std::vector<double> u = E.Knots;
  // The curve runs from u[p] to u[n], so that range must not be empty and the knots must not fall.
  // Four points of degree 3 need 8 knots.
  bool sound = u.size() == m && u[std::size_t(p)] < u[n];
  for (std::size_t i = 1; sound && i < u.size(); ++i) sound = u[i - 1] <= u[i];
  if (!sound) {  // clamped uniform: p + 1 zeros, equal steps, p + 1 ones
    u.assign(m, 0);
    // For n = 5 and p = 3 this gives 0 0 0 0 1 2 2 2 2. The repeated end knots make the curve
    // start and end on its outer control points.
    for (std::size_t i = 0; i < m; ++i)
      u[i] = double(std::clamp<std::ptrdiff_t>(std::ptrdiff_t(i) - p, 0, std::ptrdiff_t(n) - p));
  }
  std::vector<double> w = E.Weights;
  // One bad weight discards them all. The negated test also catches NaN, so the division by the
  // weight at the end never meets zero from a bad input weight.
  if (w.size() != n || std::any_of(w.begin(), w.end(), [](double x) { return !(x > 0); })) w.assign(n, 1);
  const double lo = u[std::size_t(p)], hi = u[n];
  Parts = std::max(Parts, 1);
  std::vector<TDXFPoint> out;
  out.reserve(std::size_t(Parts) + 1);
  std::vector<std::array<double, 4>> d(std::size_t(p) + 1);
  for (int s = 0; s <= Parts; ++s) {
    // The last step takes the end itself, so rounding cannot leave the parameter short of it or
    // beyond it.
    const double t = s == Parts ? hi : lo + (hi - lo) * s / Parts;
    // The span [u[k], u[k + 1]) holding t; the last non-empty span for the end of the range.
    std::size_t k = std::size_t(p);
    while (k + 1 < n && u[k + 1] <= t && u[k + 1] < hi) ++k;
    for (int j = 0; j <= p; ++j) {  // homogeneous control points of the span
      const std::size_t i = k - std::size_t(p) + std::size_t(j);
      const TDXFPoint& c = E.Points[i];
      d[std::size_t(j)] = {c.X * w[i], c.Y * w[i], c.Z * w[i], w[i]};
    }
    // De Boor's scheme: each round blends neighbouring points. Here j runs downwards because d[j -
    // 1] must still hold the value of the previous round.
    for (int r = 1; r <= p; ++r)
      for (int j = p; j >= r; --j) {
        const std::size_t i = k - std::size_t(p) + std::size_t(j);
        const double den = u[i + std::size_t(p) + 1 - std::size_t(r)] - u[i];
        // Repeated knots make the interval empty; a factor of 0 then avoids dividing by zero.
        const double a = den > 0 ? (t - u[i]) / den : 0;
        for (int c = 0; c < 4; ++c)
          d[std::size_t(j)][std::size_t(c)] =
              (1 - a) * d[std::size_t(j) - 1][std::size_t(c)] + a * d[std::size_t(j)][std::size_t(c)];
      }
    // After p rounds the last element holds the curve point times its weight, with the weight as
    // fourth component.
    const auto& h = d[std::size_t(p)];
    out.push_back({h[0] / h[3], h[1] / h[3], h[2] / h[3]});
  }
  return out;
}
