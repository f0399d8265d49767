// Drawings exported as minimal DXF files: the writer's exact layout and number format, and whole
// plan and frame exports read back by ezdxf.
#include "FramingFixture.h"
#include "TestProject.h"

#include "Plotwell/Line2D.h"
#include "Plotwell/Text.h"
#include "ScratchSettings.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "output/DXFExport.h"
#include "output/DXFOut.h"
#include "project/Plan.h"
#include "system/AtomicFile.h"
#include "testing/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF pairs, so tests can compare the exact bytes written. A file that
// can't be opened gives an empty string, which then shows up as a failed comparison.
std::string ReadText(const fs::path& P) {
  std::stringstream s;
  s << std::ifstream(P, std::ios::binary).rdbuf();
  return s.str();
}

// The single quotes keep a path with spaces, such as "Job - Ground.DXF", together as one shell
// argument; a path holding a single quote would break the command. Error output is merged in, so a
// Python failure appears in the mismatch message.
std::string Ezdxf(const fs::path& P) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/dxf_entities.py '" + P.string() +
                                        "' 2>&1");
}

}  // namespace

TEST(DXFOut, NumbersHaveFourDecimalsAndAPoint) {
  // The edge cases are about sign and rounding: 0.00004 rounds to zero at four decimals, negative
  // zero loses its sign, and -0.25 keeps its sign although its whole part is 0.
  struct {
    double Value;
    const char* Text;
  } cases[] = {{12.5, "12.5000"}, {-3, "-3.0000"},     {0, "0.0000"},
               {-0.0, "0.0000"},  {0.00004, "0.0000"}, {1234567.891, "1234567.8910"},
               {-0.25, "-0.2500"}};
  for (const auto& c : cases) EXPECT_EQ(DXFNumber(c.Value), c.Text) << c.Value;
}

// Relies on no DXF file being open at this point: the open file is state shared by the writer's
// free functions, not an object passed to them.
TEST(DXFOut, RoutinesNeedAnOpenFile) {
  EXPECT_THROW(WriteDXFData("x"), std::logic_error);
  EXPECT_THROW(CloseDXF(), std::logic_error);
}

class DXFExportTest : public FramingTest {
 protected:
  // The base SetUp has to run before Config is handed to the project, and the plan comes last
  // because it takes the project's address. The text "Ground" becomes the last part of the plan's
  // file name, "Job - Ground".
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("dxftest");
    Dir = Scratch->Dir();
    FramingTest::SetUp();
    RegisterFrameTypes();
    Project.Config = Config.get();
    P = std::make_unique<TPlan>(&Project, 1);
    P->Text = "Ground";
  }
  // Undoes SetUp in reverse: the plan goes first, since its walls were given the raw Config
  // pointer, and the scratch settings that supplied Dir go last.
  void TearDown() override {
    P.reset();
    FramingTest::TearDown();
    Scratch.reset();
  }
  // The constructor takes the end point before the start point, hence E, S. The drawing receives
  // ownership, so the returned pointer is only borrowed and must not be used after P is reset.
  TWallObject* Wall(const RPoint2D& S, const RPoint2D& E, const char* Name) {
    return static_cast<TWallObject*>(
        InsertEntity(P->Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
  }
  std::unique_ptr<TScratchSettings> Scratch;
  fs::path Dir;
  TTestProject Project;
  std::unique_ptr<TPlan> P;
};

TEST_F(DXFExportTest, EmptyDrawingGivesEmptySectionsAndEOF) {
  ASSERT_TRUE(ExportDXF(Dir.string(), *P));
  const fs::path file = Dir / "Job - Ground.DXF";
  // Each group code is padded to four characters on its own line, with its value on the next. Even
  // with no entities, both sections are opened and closed.
  EXPECT_EQ(ReadText(file),
            "   0\r\nSECTION\r\n   2\r\nHEADER\r\n   0\r\nENDSEC\r\n   0\r\nSECTION\r\n   2\r\nENTITIES\r\n"
            "   0\r\nENDSEC\r\n   0\r\nEOF\r\n");
  EXPECT_EQ(Ezdxf(file), "audit 0\n");
}

TEST_F(DXFExportTest, LineAndTextLayout) {
  // The path is given without an extension; the file read back below is "t.DXF".
  CreateDXF((Dir / "t").string());
  Line2DXF(TCoord2D(1, 2), TCoord2D(-3, 4.5));
  // The angle goes in as radians and is written in degrees, so pi / 2 becomes 90.0000.
  Text2DXF(TCoord2D(10, 20), "Wänd\nB", std::numbers::pi / 2, 2.5);
  // Closing writes the final ENDSEC that the second search expects after the text, so it must come
  // before the file is read.
  CloseDXF();
  const std::string text = ReadText(Dir / "t.DXF");
  EXPECT_NE(text.find("   0\r\nLINE\r\n   8\r\n0\r\n  10\r\n1.0000\r\n  20\r\n2.0000\r\n  30\r\n0.0000\r\n"
                      "  11\r\n-3.0000\r\n  21\r\n4.5000\r\n"),
            std::string::npos)
      << text;
  // Non-ASCII characters and a line break inside the text each become one "?".
  EXPECT_NE(text.find("   0\r\nTEXT\r\n   8\r\n0\r\n  10\r\n10.0000\r\n  20\r\n20.0000\r\n  30\r\n0.0000\r\n"
                      "  40\r\n2.5000\r\n  50\r\n90.0000\r\n   1\r\nW?nd?B\r\n   0\r\nENDSEC\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(Ezdxf(Dir / "t.DXF"), "audit 0\nLINE 1.0,2.0,0.0 -3.0,4.5\nTEXT 10.0,20.0,0.0 2.5 90.0 W?nd?B\n");
}

TEST_F(DXFExportTest, PlanEntitiesInOrderAndSticksAsOutlineWithLabel) {
  // Inserted before the text but expected after it: the text starts at x -200, the line at x 0.
  // Line and wall both start at x 0, so y decides, -500 before 0.
  InsertEntity(P->Drawing(), std::make_unique<TLine2D>(0, -500, 1000, -500));
  InsertEntity(P->Drawing(), std::make_unique<TText>(std::make_unique<TCoord2D>(-200, 100), "North", 150, 90));
  TWallObject* w = Wall({0, 0}, {3600, 0}, "A");
  ASSERT_TRUE(ExportDXF(Dir.string(), *P));
  const std::string out = Ezdxf(Dir / "Job - Ground.DXF");
  std::istringstream lines(out);
  std::vector<std::string> items;
  for (std::string l; std::getline(lines, l);) items.push_back(l);
  // One audit line, the text, the line, four wall sides and the wall's label make 8. This must be
  // an ASSERT, because the fixed indexes below would otherwise run past the end.
  ASSERT_EQ(items.size(), 8u) << out;
  EXPECT_EQ(items[0], "audit 0");
  // The entities come in the drawing's order (sorted by first point): text, line, wall.
  EXPECT_EQ(items[1], "TEXT -200.0,100.0,0.0 150.0 90.0 North");
  EXPECT_EQ(items[2], "LINE 0.0,-500.0,0.0 1000.0,-500.0");
  // The wall's outline: a closed rectangle 3600 long and the wall's width across.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (int i = 0; i < 4; ++i) {
    double x1, y1, z1, x2, y2;
    // Five values, because the script prints z for the start point only.
    ASSERT_EQ(std::sscanf(items[3 + i].c_str(), "LINE %lf,%lf,%lf %lf,%lf", &x1, &y1, &z1, &x2, &y2), 5)
        << items[3 + i];
    double nx, ny, nz, ex, ey;
    // The modulo wraps the last side to the first: for i = 3 it reads items[3] again, which proves
    // that the outline closes.
    std::sscanf(items[3 + (i + 1) % 4].c_str(), "LINE %lf,%lf,%lf %lf,%lf", &nx, &ny, &nz, &ex, &ey);
    EXPECT_NEAR(x2, nx, 1e-4);  // each side ends where the next starts
    EXPECT_NEAR(y2, ny, 1e-4);
    minX = std::min({minX, x1, x2}), maxX = std::max({maxX, x1, x2});
    minY = std::min({minY, y1, y2}), maxY = std::max({maxY, y1, y2});
  }
  EXPECT_NEAR(maxX - minX, 3600, 1e-4);
  EXPECT_NEAR(maxY - minY, w->Width(), 1e-4);
  EXPECT_GT(w->Width(), 0);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(items[7].rfind("TEXT ", 0), 0u) << items[7];
  EXPECT_NE(items[7].find(" A"), std::string::npos) << items[7];
}

TEST_F(DXFExportTest, FrameFileNameMadeSafeAndSecondExportOverwrites) {
  TWallObject* w = Wall({0, 0}, {3600, 0}, "W/A:");
  TFrame& f = *w->GetFrame();
  ASSERT_EQ(f.FullName(), "W/A:1");
  InsertEntity(f.Drawing(), std::make_unique<TLine2D>(0, 0, 10, 0));
  // The slash and the colon each become an underscore, turning "W/A:1" into "W_A_1", while the
  // plan's name stays in front.
  EXPECT_EQ(DXFExportName(f), "Job - Ground - W_A_1");
  ASSERT_TRUE(ExportDXF(Dir.string(), f));
  const fs::path file = Dir / "Job - Ground - W_A_1.DXF";
  EXPECT_EQ(Ezdxf(file), "audit 0\nLINE 0.0,0.0,0.0 10.0,0.0\n");
  InsertEntity(f.Drawing(), std::make_unique<TLine2D>(0, 5, 20, 5));
  ASSERT_TRUE(ExportDXF(Dir.string(), f));
  // The first line appears once, not twice, which shows that the second export replaced the file
  // instead of appending to it.
  EXPECT_EQ(Ezdxf(file), "audit 0\nLINE 0.0,0.0,0.0 10.0,0.0\nLINE 0.0,5.0,0.0 20.0,5.0\n");
  // Only the project's files are in the folder: no temporary file was left behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(Dir))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(DXFExportTest, OtherObjectsWriteNothingAndUnwritableFolderKeepsNothingHalfDone) {
  // A project object that is neither a plan nor a frame, with just enough overrides to be created.
  struct TOther : TProject_Object {
    void Save() override {}
    int TallyFasteners(std::uint8_t) override { return 0; }
    double TallyMaterial(std::uint8_t, bool) override { return 0; }
    int TallySticks() override { return 0; }
  } other;
  // Having nothing to export counts as success, and the empty name below goes with it.
  EXPECT_TRUE(ExportDXF(Dir.string(), other));
  EXPECT_EQ(DXFExportName(other), "");
  // A missing folder is not created; the export throws instead of returning false.
  EXPECT_THROW(ExportDXF((Dir / "missing").string(), *P), EFCreateError);
  // The failed export does not leave its file open: the next one starts afresh.
  ASSERT_TRUE(ExportDXF(Dir.string(), *P));
  EXPECT_EQ(Ezdxf(Dir / "Job - Ground.DXF"), "audit 0\n");
}
