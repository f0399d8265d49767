// Routes: old tool names, the mapped name, what plug-ins read, and the stored records.
#include "FramingFixture.h"

#include "system/ByteStream.h"
#include "version/Version.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// The result is a copy of the bytes, which is needed because the memory stream belongs to S and is
// gone when the function returns.
TBytes Stored(const TObject* O) {
  TDStream S(std::make_unique<TMemoryStream>(), false);
  S.Put(O);
  return static_cast<TMemoryStream&>(S.Stream()).Bytes();
}

// Nothing may remain in the stream after the object is read. A reader that stops short of the
// record's end fails here, even if the object it made looks right.
template <class T>
std::unique_ptr<T> Loaded(const TBytes& Bytes) {
  TDStream S(std::make_unique<TMemoryStream>(Bytes), false);
  auto o = S.GetOwnedAs<T>();
  EXPECT_EQ(S.Remaining(), 0);
  return o;
}

class RoutesTest : public FramingTest {};

TEST_F(RoutesTest, OldToolNamesAreMapped) {
  // The old names match in any case but only as a whole: "lIp" becomes "LipNotch", while "Lipped"
  // stays as it is. New names, unknown names and the empty one pass through unchanged, and the
  // constructor applies the same mapping.
  const std::pair<const char*, const char*> cases[] = {
      {"Bolt", "BoltHole"},     {"web", "WebHole"}, {"NOTCH", "WebNotch"},  {"lIp", "LipNotch"}, {"Lipped", "Lipped"},
      {"LipNotch", "LipNotch"}, {"", ""},           {"Dimple1", "Dimple1"},
  };
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(TExplicitRoute::UpdateToolName(given), expected) << given;
    EXPECT_EQ(TExplicitRoute(given, {0, 0}, {1, 1}).ToolName(), expected) << given;
  }
}

TEST_F(RoutesTest, MappedNameUntilANewNameIsSet) {
  TExplicitRoute r("Lip", {0, 0}, {10, 0});
  // "Unmapped" stands for no mapping. ToolName() answers the mapped name once there is one, while
  // OriginalToolName() keeps the name entered, already converted from "Lip" to "LipNotch".
  // SetToolName drops the mapping, as otherwise "Notcher" would go on hiding the new name.
  EXPECT_EQ(r.MappedToolName, "Unmapped");
  r.MappedToolName = "Notcher";
  EXPECT_EQ(r.ToolName(), "Notcher");
  EXPECT_EQ(r.OriginalToolName(), "LipNotch");
  r.SetToolName("Service");
  EXPECT_EQ(r.ToolName(), "Service");
  EXPECT_EQ(r.MappedToolName, "Unmapped");
  auto c = r.Clone();
  EXPECT_EQ(static_cast<TExplicitRoute&>(*c).ToolName(), "Service");
  EXPECT_EQ(r.LayerName(), "Explicit");
}

TEST_F(RoutesTest, PlugInDataAndLayers) {
  const TServiceRoute s({1.125, -2}, {3, 4.5});
  EXPECT_EQ(s.Name(), "Service");
  EXPECT_EQ(s.LayerName(), "Service");
  const RExplicitData d = s.ExplicitData();
  EXPECT_EQ(d.Name, "Service");
  // Two decimals with halves rounded away from zero: 1.125 is exact in binary and must give 1.13,
  // where rounding half to even would give 1.12. The third figure is 0.00, as the points have no
  // Z.
  EXPECT_EQ(d.Start, " 1.13 , -2.00 , 0.00 ");
  EXPECT_EQ(d.Finish, " 3.00 , 4.50 , 0.00 ");
  const TBoltHoleRoute b({0, 0}, {1, 1});
  EXPECT_EQ(b.ExplicitData().Name, "BoltHole");
  EXPECT_EQ(b.LayerName(), "BoltHole");
  EXPECT_EQ(TExplicitRoute("Bolt", {0, 0}, {1, 1}).ExplicitData().Name, "BoltHole");
  // New entities on the current layer when the layers ask for it.
  Layers().UseCurrentLayer = true;
  EXPECT_EQ(TBoltHoleRoute({0, 0}, {1, 1}).LayerName(), "0");
  EXPECT_EQ(TExplicitRoute("Tab", {0, 0}, {1, 1}).LayerName(), "0");
}

// The body of a plain line with the same points and layer: what every route record starts with.
TBytes LineBody(const TLine2D& Route) {
  // Layer and name are copied along with the points, so that the line's bytes differ from the
  // route's only in the type id and in what the route adds at the end.
  TLine2D line(Route.StartPoint()->CoordToPoint(), Route.EndPoint()->CoordToPoint());
  line.SetLayer(Route.Layer());
  line.SetName(Route.Name());
  TBytes b = Stored(&line);
  b.erase(b.begin(), b.begin() + 2);  // the type id
  return b;
}

// Puts the id at the front of the bytes, low byte first: 5012 is 0x1394 and becomes 0x94, 0x13.
// LineBody has removed the line's own id, so this one takes its place.
void Append(TBytes& B, std::uint16_t Id) { B.insert(B.begin(), {std::uint8_t(Id & 0xFF), std::uint8_t(Id >> 8)}); }

// A text is stored as a four-byte length, low byte first, then its characters with no terminator:
// "Hole" gives 4, 0, 0, 0, 'H', 'o', 'l', 'e'.
void AppendAnsi(TBytes& B, const std::string& Text) {
  const std::uint32_t n = std::uint32_t(Text.size());
  for (int i = 0; i < 4; ++i) B.push_back(std::uint8_t(n >> (8 * i)));
  B.insert(B.end(), Text.begin(), Text.end());
}

TEST_F(RoutesTest, StoredRecords) {
  const TServiceRoute service({0, 0}, {100, 50});
  TBytes expected = LineBody(service);
  Append(expected, 5012);
  EXPECT_EQ(Stored(&service), expected);
  EXPECT_EQ(Stored(Loaded<TServiceRoute>(expected).get()), expected);

  const TBoltHoleRoute bolt({5, 5}, {-5, 5});
  expected = LineBody(bolt);
  Append(expected, 5014);
  EXPECT_EQ(Stored(&bolt), expected);

  TExplicitRoute r("Web", {0, 0}, {100, 50});
  r.MappedToolName = "Hole";
  expected = LineBody(r);
  Append(expected, 5015);
  // Copied after the id is in place but before the names are added, so the older record below can
  // get its own ending.
  TBytes old = expected;
  // The converted original name comes first, then the mapped one; swapping them would still give a
  // readable record, but with the two names exchanged.
  AppendAnsi(expected, "WebHole");
  AppendAnsi(expected, "Hole");
  EXPECT_EQ(Stored(&r), expected);
  auto back = Loaded<TExplicitRoute>(expected);
  EXPECT_EQ(back->ToolName(), "Hole");
  EXPECT_EQ(Stored(back.get()), expected);

  // Before 4.8.2.0 only the name entered is stored, in its old short form.
  AppendAnsi(old, "Web");
  {
    const TFileVersionGuard v(TVersionEx(4, 8, 1, 9));
    auto o = Loaded<TExplicitRoute>(old);
    EXPECT_EQ(o->OriginalToolName(), "WebHole");
    EXPECT_EQ(o->MappedToolName, "Unmapped");
  }
  // A record cut short is refused.
  old.resize(old.size() - 2);
  // The text was 4 length bytes and "Web". With two bytes gone, the length still says 3 but one
  // character is left, so the reader runs out of data.
  EXPECT_THROW(Loaded<TExplicitRoute>(old), EGetPutError);
}

}  // namespace
