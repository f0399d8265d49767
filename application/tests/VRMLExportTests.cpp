// The project's 3D model file: background, ground slab, the chosen plans and frames placed in
// their blocks, the file name, and the whole file read back by a VRML 97 reader.
#include "FramingFixture.h"
#include "TestProject.h"

#include "Plotwell/Coord2D.h"
#include "Plotwell/Polygon.h"
#include "ScratchSettings.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "output/VRMLExport.h"
#include "project/Plan.h"
#include "testing/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Matches may overlap, because the search resumes one character after each hit: "aa" in "aaa"
// counts 2.
int CountOf(const std::string& Text, const std::string& What) {
  int n = 0;
  for (std::size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1)) ++n;
  return n;
}

const char* const Reader = "/usr/bin/tovrmlx3d";

}  // namespace

class VRMLExportTest : public FramingTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("vrmlexport");
    Dir = Scratch->Dir();
    FramingTest::SetUp();
    RegisterFrameTypes();
    Project.Config = Config.get();
    P = std::make_unique<TPlan>(&Project, 1);
    P->Text = "Ground";
    Q = std::make_unique<TPlan>(&Project, 1);
    Q->Text = "Upper";
  }
  // The plans hold a pointer to Project and walls built with Config, so they go before the base
  // fixture cleans up. The scratch settings, made first in SetUp, go last.
  void TearDown() override {
    P.reset();
    Q.reset();
    FramingTest::TearDown();
    Scratch.reset();
  }
  // The wall's constructor takes the end before the start, hence E, S. The plan's drawing owns the
  // wall and the wall its frame, so the reference lasts only while the wall stays in the plan.
  TFrame& Wall(TPlan& In, const RPoint2D& S, const RPoint2D& E, const char* Name) {
    auto* w = static_cast<TWallObject*>(
        InsertEntity(In.Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
    return *w->GetFrame();
  }
  // A 3D solid over the rectangle (0,0)-(2000,1000).
  void Solid(TPlan& In) {
    auto pg = std::make_unique<TPolygon>("Slab", false, std::make_unique<TCoord2D>(0, 0));
    for (RPoint2D c : {RPoint2D{2000, 0}, RPoint2D{2000, 1000}, RPoint2D{0, 1000}})
      pg->AddVertex(std::make_unique<TCoord2D>(c));
    pg->SetAsVRMLObject(true);
    pg->SetVRMLElevation(0);
    pg->SetVRMLExtrusion(500);
    InsertEntity(In.Drawing(), std::move(pg));
  }
  std::unique_ptr<TScratchSettings> Scratch;
  fs::path Dir;
  TTestProject Project;
  std::unique_ptr<TPlan> P, Q;
};

TEST_F(VRMLExportTest, DefaultSkyAndGroundSlabAroundTheSolid) {
  Solid(*P);
  const TVRMLExportOptions defaults = VRMLExportOptionsFromSettings();
  const std::string v = VRMLExportText({P.get()}, "Job", defaults);
  // Compared exactly, blanks and empty lines included. Without the ground comment, find gives
  // npos, substr returns the whole text and the check fails.
  EXPECT_EQ(v.substr(0, v.find("\n# Ground plane")),
            "#VRML V2.0 utf8\n\nBackground\n{\n     skyColor [0.49 0.30 0.16] \n}\n\n");
  // clGray is 128 in each byte: 128/255 = 0.50196...
  EXPECT_NE(v.find("diffuseColor 0.50196078431372"), std::string::npos) << v;
  EXPECT_NE(v.find("geometry DEF Ground_Reference Extrusion\n"), std::string::npos) << v;
  // The solid spans x 0..2 m and plan y 0..1 m (VRML z 0..-1); the slab reaches 1 m beyond.
  const std::string pad(23, ' ');
  // In x the slab runs from 0 - 1 = -1 to 2 + 1 = 3, in z from 0 + 1 = 1 to -1 - 1 = -2. The first
  // point comes again at the end to close the outline.
  EXPECT_NE(v.find("crossSection [\n" + pad + "-1 1,\n" + pad + "3 1,\n" + pad + "3 -2,\n" + pad + "-1 -2,\n" + pad +
                   "-1 1\n" + pad + "]\n"),
            std::string::npos)
      << v;
  EXPECT_NE(v.find("\n# Adding plan: Ground\n"), std::string::npos);
}

TEST_F(VRMLExportTest, NothingWithAnExtentGivesASlabAtZeroAndNoGroundWhenHidden) {
  TVRMLExportOptions o;
  // P is still empty, so there is no extent to widen and the slab's corners all collapse to 0 0,
  // without the 1 m border.
  const std::string empty = VRMLExportText({P.get()}, "Job", o);
  const std::string pad(23, ' ');
  EXPECT_NE(empty.find("crossSection [\n" + pad + "0 0,\n" + pad + "0 0,"), std::string::npos) << empty;
  o.GroundVisible = false;
  const std::string v = VRMLExportText({P.get()}, "Job", o);
  EXPECT_EQ(v.find("Ground plane"), std::string::npos) << v;
  EXPECT_EQ(v.find("Shape"), std::string::npos) << v;
}

TEST_F(VRMLExportTest, FramesWrittenOnceInTheirPlanOrInTheExtraBlock) {
  TFrame& a = Wall(*P, {0, 0}, {3600, 0}, "A");
  Wall(*P, {0, 3000}, {3600, 3000}, "B");
  TFrame& c = Wall(*Q, {0, 0}, {0, 3000}, "C");
  Solid(*P);
  TVRMLExportOptions o;
  // Plan with one of its frames, a frame of another plan: A inside Ground, C in the block "Job".
  std::string v = VRMLExportText({P.get(), &a, &c}, "Job", o);
  EXPECT_EQ(CountOf(v, "#  Frame - A1\n"), 1) << v;
  // B stands in the chosen plan but was not chosen itself. Choosing a plan does not bring in its
  // frames.
  EXPECT_EQ(CountOf(v, "#  Frame - B1\n"), 0) << v;
  EXPECT_EQ(CountOf(v, "#  Frame - C1\n"), 1) << v;
  const std::size_t extra = v.find("DEF Job\nTransform{\n\n     children\n     [\n");
  // Must stop the test here: with extra at npos, the comparison for A1 below would pass wherever
  // A1 stood.
  ASSERT_NE(extra, std::string::npos) << v;
  EXPECT_LT(v.find("#  Frame - A1"), extra);
  EXPECT_GT(v.find("#  Frame - C1"), extra);
  // A plan alone writes its solid but no frame.
  v = VRMLExportText({P.get()}, "Job", o);
  EXPECT_EQ(CountOf(v, "#  Frame - "), 0) << v;
  // The first and last hits differ only if the word occurs at least twice, once for the slab and
  // once more for the solid.
  EXPECT_NE(v.find("Extrusion"), v.rfind("Extrusion")) << "the solid follows the ground slab";
  // Frames alone: the block is named after the plan of the last one.
  v = VRMLExportText({&a, &c}, "Job", o);
  EXPECT_NE(v.find("DEF Upper\nTransform{\n\n     children\n     [\n#  Frame - A1"), std::string::npos) << v;
}

TEST_F(VRMLExportTest, FileNameFileAndReader) {
  EXPECT_EQ(VRMLExportFileName("/out", "A/B:C d*e"), "/out/A_B_C d_e.wrl");
  TFrame& a = Wall(*P, {0, 0}, {3600, 0}, "A");
  InsertEntity(a.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3600, 0}, nullptr, Config.get()));
  a.SetStatus(TBuildStatus::bsBuilt);
  TFrame& c = Wall(*Q, {0, 0}, {0, 3000}, "C");
  Solid(*P);
  // Nothing here creates "new folder", so the export has to. The blank in its name is why the
  // reader's command quotes the path.
  const std::string path = VRMLExportFileName((Dir / "new folder").string(), "Job 1");
  WriteVRMLExport(path, {P.get(), &a, &c}, "Job 1", TVRMLExportOptions{});
  std::stringstream s;
  // Binary mode keeps the line ends as written, which the \r\n checks depend on.
  s << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string text = s.str();
  // Searching backwards from position 0 can match only at the very start of the text.
  EXPECT_EQ(text.rfind("#VRML V2.0 utf8\r\n\r\nBackground\r\n", 0), 0u);
  // Each "\r\n" holds one "\n", so equal counts mean that no line ends in a bare "\n".
  EXPECT_EQ(CountOf(text, "\n"), CountOf(text, "\r\n"));
  EXPECT_NE(text.find("DEF Job_1\r\nTransform{"), std::string::npos);
  // Skipped only at this point, so the checks on the text run even where the reader is not
  // installed.
  if (!fs::exists(Reader)) GTEST_SKIP() << Reader << " is not installed (Debian package view3dscene)";
  // The order of the redirections matters: stderr is first sent to the captured output, then
  // stdout alone is dropped. What remains is the reader's complaints, expected to be none.
  const auto r = testing_support::RunCommand(std::string(Reader) + " '" + path + "' 2>&1 >/dev/null");
  EXPECT_EQ(r.output, "") << text;
  EXPECT_EQ(r.exit_code, 0);
}
