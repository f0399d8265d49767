// Drawing sheets: borders, title block and drawing extents of every tile, and whole print runs of
// plans and frames, written as one PDF per print job and read back with pdftotext.
#include "FramingFixture.h"
#include "PdfJob.h"
#include "ScratchSettings.h"
#include "TestProject.h"

#include "Plotwell/Line2D.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/canvas/RecordingCanvas.h"
#include "gui/qt/PaintCanvas.h"
#include "output/PrintManager.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "utf8ini/Utf8Ini.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using gui::TCanvasOpKind;

namespace {

// The edges of the rectangle that the recorded 2-pixel lines trace.
std::set<std::string> BorderEdges(const gui::TRecordingCanvas& c, const gui::TRect& r) {
  // Being a set, it counts an edge drawn twice once. An edge must be one line over the full side,
  // and taking the smaller and larger coordinate lets it run in either direction.
  std::set<std::string> edges;
  for (const auto& op : c.OpsOf(TCanvasOpKind::Line)) {
    // The frame of the sheet is drawn 2 pixels wide; the rules inside the title block are 1 pixel
    // wide and must not count as edges.
    if (op.Pen.Width != 2) continue;
    const gui::TPoint a = op.Points[0], b = op.Points[1];
    if (a.X == r.Left && b.X == r.Left && std::min(a.Y, b.Y) == r.Top && std::max(a.Y, b.Y) == r.Bottom)
      edges.insert("left");
    if (a.X == r.Right && b.X == r.Right && std::min(a.Y, b.Y) == r.Top && std::max(a.Y, b.Y) == r.Bottom)
      edges.insert("right");
    if (a.Y == r.Top && b.Y == r.Top && std::min(a.X, b.X) == r.Left && std::max(a.X, b.X) == r.Right)
      edges.insert("top");
    if (a.Y == r.Bottom && b.Y == r.Bottom && std::min(a.X, b.X) == r.Left && std::max(a.X, b.X) == r.Right)
      edges.insert("bottom");
  }
  return edges;
}

int TextCount(const gui::TRecordingCanvas& c, const std::string& text) {
  int n = 0;
  // Compares the whole text, so a longer text that merely contains the words is not counted. Each
  // match adds 1.
  for (const auto& op : c.OpsOf(TCanvasOpKind::Text)) n += op.Text == text;
  return n;
}

}  // namespace

TEST(Proforma, EachTileDrawsItsOuterEdgesTitleBlockAndShare) {
  // A 1000 x 800 canvas at 100 pixels per inch: the page is inset by 10 on every side, so the page
  // is 980 x 780; the drawing of the whole tiled sheet is 0.9 inch (90 pixels) short at the bottom.
  struct TCase {
    TTileType Tile;
    std::set<std::string> Edges;
    bool TitleBlock, Notes;
    // The drawing area covers the whole tiled sheet, not one page. Two pages across end at 10 + 2
    // x 980 = 1970, two down at 10 + 2 x 780 - 90 = 1480, and a single page down at 790 - 90 =
    // 700.
    gui::TRect Extent;
    // How far the page lies into the sheet: one page width, 980, in the second column and one page
    // height, 780, in the second row.
    int dX, dY;
  };
  // The title block goes on the tile that has both the right and the bottom edge of the sheet.
  // Notes are asked for on every tile that has the bottom edge.
  const TCase cases[] = {
      {ttNone, {"left", "top", "right", "bottom"}, true, true, {10, 10, 990, 700}, 0, 0},
      {ttTopLeft, {"left", "top"}, false, false, {10, 10, 1970, 1480}, 0, 0},
      {ttTopRight, {"top", "right"}, false, false, {10, 10, 1970, 1480}, 980, 0},
      {ttBottomLeft, {"left", "bottom"}, false, true, {10, 10, 1970, 1480}, 0, 780},
      {ttBottomRight, {"right", "bottom"}, true, true, {10, 10, 1970, 1480}, 980, 780},
      {ttLeft, {"bottom", "left", "top"}, false, true, {10, 10, 1970, 700}, 0, 0},
      {ttRight, {"bottom", "right", "top"}, true, true, {10, 10, 1970, 700}, 980, 0},
      {ttTop, {"left", "top", "right"}, false, false, {10, 10, 990, 1480}, 0, 0},
      {ttBottom, {"left", "bottom", "right"}, true, true, {10, 10, 990, 1480}, 0, 780},
  };
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.Tile);
    gui::TRecordingCanvas canvas({0, 0, 1000, 800});
    std::map<TCallbackType, TProformaData> asked;
    TProforma sheet;
    sheet.Print(canvas, 100, tc.Tile, [&](const TProformaData& d) {
      // Keeps the last request of each type, so that a type missing from the map shows that the
      // sheet never asked for it.
      asked[d.CallbackType] = d;
      return d.CallbackType == cbFrameName ? std::string("Ground") : std::string();
    });
    EXPECT_EQ(sheet.PageExtent, (gui::TRect{10, 10, 990, 790}));
    EXPECT_EQ(BorderEdges(canvas, sheet.PageExtent), tc.Edges);
    EXPECT_EQ(TextCount(canvas, "Title:"), tc.TitleBlock ? 1 : 0);
    EXPECT_EQ(TextCount(canvas, "Date:"), tc.TitleBlock ? 1 : 0);
    EXPECT_EQ(TextCount(canvas, "Ground"), tc.TitleBlock ? 1 : 0);
    EXPECT_EQ(asked.count(cbNotes), tc.Notes ? 1u : 0u);
    // Must stop the test if it fails, because asked[cbFrame] would otherwise insert an empty entry
    // and compare that.
    ASSERT_EQ(asked.count(cbFrame), 1u);
    EXPECT_EQ(asked[cbFrame].Extent, tc.Extent);
    EXPECT_EQ(asked[cbFrame].dX, tc.dX);
    EXPECT_EQ(asked[cbFrame].dY, tc.dY);
  }
}

TEST(Proforma, TitleBlockSitsInTheBottomRightCornerWithItsColumns) {
  gui::TRecordingCanvas canvas({0, 0, 1000, 800});
  TProforma sheet;
  // Without a callback the sheet still draws its rules and labels, but has no values to fill in.
  sheet.Print(canvas, 100, ttNone, nullptr);
  // Block 510 x 90 pixels ending at the page's corner (990, 790); rows of 30; the bottom row split
  // at 260 and 385 from the block's left edge (480).
  std::set<std::array<int, 4>> thin;
  for (const auto& op : canvas.OpsOf(TCanvasOpKind::Line))
    if (op.Pen.Width == 1) thin.insert({op.Points[0].X, op.Points[0].Y, op.Points[1].X, op.Points[1].Y});
  // The block starts at (990 - 510, 790 - 90) = (480, 700). Its rows are divided at 730 and 760,
  // and the bottom row at 480 + 260 = 740 and 480 + 385 = 865.
  const std::set<std::array<int, 4>> expected{
      {480, 730, 990, 730}, {480, 760, 990, 760}, {740, 760, 740, 790}, {865, 760, 865, 790}};
  EXPECT_EQ(thin, expected);
  std::vector<std::string> labels;
  for (const auto& op : canvas.OpsOf(TCanvasOpKind::Text)) labels.push_back(op.Text);
  // Compares the order of drawing too, and shows that no text besides the labels was drawn.
  EXPECT_EQ(labels, (std::vector<std::string>{"Title:", "Project:", "Client:", "Job:", "Date:"}));
}

// ---- print runs ---------------------------------------------------------------------------------

namespace {

// Collects standard output only. A command that cannot be started gives an empty string, and the
// exit status is not looked at.
std::string Shell(const std::string& Command) {
  std::string out;
  if (FILE* p = popen(Command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

int Occurrences(const std::string& Text, const std::string& Word) {
  int n = 0;
  // Goes on one character after each hit, so overlapping matches count as well: "aa" occurs twice
  // in "aaa".
  for (std::size_t at = Text.find(Word); at != std::string::npos; at = Text.find(Word, at + 1)) ++n;
  return n;
}

}  // namespace

// Prints a plan with two walls, "A" and "B", through a job factory that sends each print job to a
// PDF of its own in the scratch folder.
class PrintRunTest : public FramingTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("printtest");
    FramingTest::SetUp();
    Project.Config = Config.get();
    Plan = std::make_unique<TPlan>(&Project, 1);
    Plan->Text = "Ground";
    Wall({0, 0}, {4000, 0}, "A");
    Wall({0, 3000}, {4000, 3000}, "B");
    // Called once for every job started. The number in the name is the count of jobs before this
    // one, so the files are job0.pdf, job1.pdf and so on, and Jobs[i] is the path of job i.
    SetPrintJobFactory([this](const std::string&) {
      Jobs.push_back((Scratch->Dir() / ("job" + std::to_string(Jobs.size()) + ".pdf")).string());
      return std::make_unique<TPdfJob>(Jobs.back());
    });
    // The tests look for these values in the printed title block, so they must not occur elsewhere
    // on the sheet.
    Manager.ProjectInfo = {"Job", "Acme", "J-17", "", 0};
  }
  void TearDown() override {
    // The factory holds a pointer to this fixture and must not stay installed after it.
    SetPrintJobFactory(nullptr);
    Plan.reset();
    FramingTest::TearDown();
    Scratch.reset();
  }
  // Passes the end point ahead of the start point, as the constructor expects. The plan's drawing
  // owns the wall.
  TWallObject* Wall(const RPoint2D& S, const RPoint2D& E, const char* Name) {
    return static_cast<TWallObject*>(
        InsertEntity(Plan->Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
  }

  std::unique_ptr<TScratchSettings> Scratch;
  TTestProject Project;
  std::unique_ptr<TPlan> Plan;
  TPrintManager Manager;
  std::vector<std::string> Jobs;
};

TEST_F(PrintRunTest, TiledTwoByTwoPrintsFourJobsWithTheTitleBlockOnTheLast) {
  // The tiling reaches the manager through the stored settings; PrintDrawings has no argument for
  // it.
  StoreTileOption(to2x2);
  CloseSystemIni();
  EXPECT_TRUE(Manager.PrintDrawings(Plan.get(), false));
  ASSERT_EQ(Jobs.size(), 4u);
  // All four tiles go out under the same job title; nothing in it tells them apart.
  EXPECT_EQ(Manager.JobTitles, std::vector<std::string>(4, "Job - Ground"));
  for (std::size_t i = 0; i < Jobs.size(); ++i) {
    SCOPED_TRACE(i);
    // TPdfJob completes its file in its destructor, so the PDF can be read only once the run has
    // let go of the job.
    const std::string info = Shell("pdfinfo '" + Jobs[i] + "'");
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos);
    // Skips the six characters of "Pages:"; stoi passes over the blanks that follow. Each tile is
    // a job of its own with a single page.
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1);
    const std::string text = Shell("pdftotext '" + Jobs[i] + "' -");
    // The bottom right tile comes last in the 2 x 2 sequence, and it alone carries the title
    // block.
    const int expected = i == 3 ? 1 : 0;
    for (const char* label : {"Title:", "Project:", "Client:", "Job:", "Date:"})
      EXPECT_EQ(Occurrences(text, label), expected) << label;
    EXPECT_EQ(Occurrences(text, "Acme"), expected);
    EXPECT_EQ(Occurrences(text, "J-17"), expected);
  }
}

TEST_F(PrintRunTest, UntiledPlanPrintsOneSheetWithItsTitle) {
  EXPECT_TRUE(Manager.PrintDrawings(Plan.get(), true));
  ASSERT_EQ(Jobs.size(), 1u);
  const std::string text = Shell("pdftotext '" + Jobs[0] + "' -");
  EXPECT_EQ(Occurrences(text, "Title:"), 1);
  EXPECT_NE(text.find("Ground"), std::string::npos);
  EXPECT_EQ(Manager.DrawingType, dtPlan);
}

TEST_F(PrintRunTest, ClonedFramePrintsItsClonersDrawingUnderItsOwnName) {
  std::vector<TFrame*> frames = Plan->PlanFrames();
  ASSERT_EQ(frames.size(), 2u);
  // Makes the second frame a clone of the first by ID, as the plan resolves it.
  frames[1]->CloneID = frames[0]->ID;
  ASSERT_EQ(frames[1]->GetCloner(), frames[0]);
  EXPECT_TRUE(Manager.PrintDrawings(frames[1], false));
  // The drawing comes from the source frame, while the title below names the clone that was asked
  // for. The cast gives both pointers the same base type for the comparison.
  EXPECT_EQ(Manager.Entities, static_cast<TEntities*>(&frames[0]->Drawing()));
  EXPECT_EQ(Manager.Title, "Ground - " + frames[1]->FullName());
  EXPECT_EQ(Manager.DrawingType, dtFrame);
  ASSERT_EQ(Jobs.size(), 1u);
  const std::string text = Shell("pdftotext '" + Jobs[0] + "' -");
  EXPECT_NE(text.find(frames[1]->FullName()), std::string::npos);
}

TEST_F(PrintRunTest, ProjectSelectionPrintsNothingAndGoesOn) {
  TProject project;
  // A whole project is no drawing to print: the call still returns true, but no job is started.
  EXPECT_TRUE(Manager.PrintDrawings(&project, true));
  EXPECT_TRUE(Jobs.empty());
}

TEST_F(PrintRunTest, StoredTileOptionOutOfRangeMeansNotTiled) {
  // Values just below the range, just above it and far above it; each reads back as not tiled
  // instead of being used as an option.
  for (int stored : {-1, 4, 99}) {
    SystemIni().WriteInteger("Printer Settings", "TileOption", stored);
    EXPECT_EQ(StoredTileOption(), toNone) << stored;
  }
  SystemIni().WriteInteger("Printer Settings", "TileOption", 2);
  EXPECT_EQ(StoredTileOption(), to2x1);
  // The first number counts pages across and the second pages down, so 2 x 1 is left then right
  // and 1 x 2 is top then bottom.
  EXPECT_EQ(TileSequence(to2x1), (std::vector<TTileType>{ttLeft, ttRight}));
  EXPECT_EQ(TileSequence(to1x2), (std::vector<TTileType>{ttTop, ttBottom}));
}

namespace {

// A print job on a canvas that fails at its first text; it tells when it ends.
class TFailingCanvas : public gui::TRecordingCanvas {
 public:
  using gui::TRecordingCanvas::TRecordingCanvas;

 protected:
  // Only text throws; lines drawn before it are still recorded, so the sheet fails partway
  // through.
  void DoText(gui::TPoint, std::string_view, const gui::TRect*) override { throw std::runtime_error("out of paper"); }
};

// Counts its own destruction in a variable of the test, which can still be read after the job is
// gone. That variable must outlive the job.
class TFailingJob : public IPrintJob {
 public:
  explicit TFailingJob(int& Ended) : FEnded(Ended) {}
  ~TFailingJob() override { ++FEnded; }
  bool Active() const override { return true; }
  gui::TCanvas& Canvas() override { return FCanvas; }
  int PixelsPerInch() const override { return 100; }
  void NewPage() override {}

 private:
  int& FEnded;
  TFailingCanvas FCanvas{gui::TRect{0, 0, 1000, 800}};
};

}  // namespace

TEST_F(PrintRunTest, SheetThatFailsEndsItsJobAndIsReported) {
  int started = 0, ended = 0;
  // Replaces the factory from SetUp, so no PDF is written here. It refers to local counters, and
  // TearDown removes it.
  SetPrintJobFactory([&](const std::string&) {
    ++started;
    return std::make_unique<TFailingJob>(ended);
  });
  // Two sheets are needed to see that the second is never started.
  StoreTileOption(to1x2);  // the first sheet fails at the walls' labels
  CloseSystemIni();
  try {
    Manager.PrintDrawings(Plan.get(), false);
    // Reached only if PrintDrawings returns normally, that is, if the error did not get through.
    ADD_FAILURE() << "the failure was swallowed";
  } catch (const std::runtime_error& e) {
    // The error passed on names the sheet and the job and keeps the canvas's own message.
    const std::string what = e.what();
    EXPECT_NE(what.find("Sheet 1 of 2"), std::string::npos) << what;
    EXPECT_NE(what.find("Job - Ground"), std::string::npos) << what;
    EXPECT_NE(what.find("out of paper"), std::string::npos) << what;
  }
  // The failing sheet's job is ended; the run stops there.
  EXPECT_EQ(started, 1);
  // The job is destroyed even though an exception cut its sheet short.
  EXPECT_EQ(ended, 1);
}
