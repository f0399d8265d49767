// Reports shown in the preview window instead of the printer: what the window's document reads
// (saved as PDF, as its "Save as PDF" button does, and read back with pdftotext), and the preview
// window and the drawing printer set-up with its tiling panel rendered offscreen to PNG files in
// the build folder for people to look at.
#include "FramingFixture.h"
#include "ScratchSettings.h"
#include "TestProject.h"

#include "dialogs/PrinterSettings.h"
#include "framing/Frame.h"
#include "framing/PlatesStuds.h"
#include "framing/WallObject.h"
#include "gui/PrintDialogs.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"
#include "gui/qt/QtPrintDialogs.h"
#include "output/Reports.h"
#include "project/Plan.h"
#include "project/Project.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::string PdfText(const std::string& Path) {
  std::string out;
  if (FILE* p = popen(("pdftotext -layout '" + Path + "' -").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

std::string Output(const std::string& Name) { return std::string(MV_BINARY_DIR) + "/application_" + Name; }

}  // namespace

class ReportPreviewTest : public FramingTest {
 protected:
  static void SetUpTestSuite() { gui::qt::Initialise(); }
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("previewtest");
    FramingTest::SetUp();
    gui::qt::Initialise();  // in place of the fixture's headless driver
    SetUseImperial(false);
    Project.Config = Config.get();
    Plan = std::make_unique<TPlan>(&Project, 1);
    Plan->Text = "Ground";
    Wall({0, 3000}, {4000, 3000}, "In", 1);
    Wall({0, 0}, {4000, 0}, "Ex", 0);
    Info = {"Job", "Acme", "J-17", "/tmp/job.mvp", 46008};
    // Nothing may reach a printer or ask for one while previewing.
    SetPrintJobFactory([this](const std::string&) -> std::unique_ptr<IPrintJob> {
      ++PrintJobs;
      return nullptr;
    });
    SetReportPrinterQuestion([this] {
      ++PrinterQuestions;
      return true;
    });
    PrintRun() = {};
  }
  void TearDown() override {
    gui::qt::InstallPrintDialogs();
    SetPrintJobFactory(nullptr);
    SetReportPrinterQuestion(nullptr);
    PrintRun() = {};
    Plan.reset();
    FramingTest::TearDown();
    Scratch.reset();
  }
  void Wall(const RPoint2D& S, const RPoint2D& E, const char* Name, std::uint8_t Kind) {
    InsertEntity(Plan->Drawing(), std::make_unique<TWallObject>(Name, Kind, Config.get(), nullptr, E, S));
  }
  // The preview window is replaced by one that writes its document as PDF (and as a picture of
  // the window); returns the PDF's text.
  std::string Previewed(const std::string& Name, const std::function<void()>& Run) {
    const std::string pdf = (Scratch->Dir() / (Name + ".pdf")).string();
    int shown = 0;
    gui::SetPrintPreviewRoutine([&](const gui::TPreviewRequest& r) {
      ++shown;
      Titles.push_back(r.Title);
      EXPECT_TRUE(gui::qt::SavePreviewPdf(r, pdf));
      EXPECT_TRUE(gui::qt::SavePrintPreviewImage(r, Output(Name + ".png")));
    });
    Run();
    EXPECT_EQ(shown, 1) << Name;
    return PdfText(pdf);
  }

  std::unique_ptr<TScratchSettings> Scratch;
  TTestProject Project;
  std::unique_ptr<TPlan> Plan;
  TReportProjectInfo Info;
  int PrintJobs = 0, PrinterQuestions = 0;
  std::vector<std::string> Titles;
};

TEST_F(ReportPreviewTest, EachReportPreviewsOnScreenWithoutAPrinter) {
  TProject project;
  for (int k = 0; k < 5; ++k) project.Configurations.push_back(TConfiguration::Clone(*Config));
  const std::string report =
      Previewed("report_preview_project", [&] { TdmReports::PrintProject(project, Info, "Screen"); });
  std::size_t at = report.find("Morvanta Plandry - Project Report");
  EXPECT_NE(at, std::string::npos) << report;
  EXPECT_NE(report.find("Material Usage Summary"), std::string::npos);
  for (const char* kind : {"External Walls", "Internal Walls", "Trusses", "Sub Floors", "Miscellaneous"}) {
    at = report.find(kind, at);
    ASSERT_NE(at, std::string::npos) << kind;
  }

  const std::string plan = Previewed("report_preview_plan", [&] { TdmReports::PrintPlan(*Plan, Info, "Screen"); });
  const std::size_t ex = plan.find("External Walls"), in = plan.find("Internal Walls");
  ASSERT_NE(ex, std::string::npos) << plan;
  EXPECT_LT(ex, in);
  EXPECT_NE(plan.find("Totals", in), std::string::npos);
  EXPECT_NE(plan.find("0.000 m"), std::string::npos);

  std::vector<TFrame*> frames = Plan->PlanFrames();
  ASSERT_EQ(frames.size(), 2u);
  frames[1]->CloneID = frames[0]->ID;
  const std::string thumbs =
      Previewed("report_preview_thumbnails", [&] { TdmReports::PrintThumbnails(*Plan, true, Info, "Screen"); });
  EXPECT_NE(thumbs.find("*** Clone of " + frames[0]->FullName() + " ***"), std::string::npos) << thumbs;

  EXPECT_EQ(Titles, (std::vector<std::string>{"Job - Project Report", "Ground - Plan Report", "Ground - Thumbnails"}));
  EXPECT_EQ(PrintJobs, 0);
  EXPECT_EQ(PrinterQuestions, 0);
}

// A wall lengthened after its build is to be rebuilt: its old sticks are no longer what would be
// made, Export Data leaves it out, and so do the reports' counts, which say so.
TEST_F(ReportPreviewTest, FramesNotBuiltAreMarkedAndLeftOutOfTheTotals) {
  NewProjectDefaults().Clear();
  NewProjectDefaults().ConfigFiles.assign(5, "Unassigned");
  TProject project;
  project.Build(nullptr, nullptr);
  for (auto& c : project.Configurations) c = TConfiguration::Clone(*Config);
  project.Text = "Job";
  TPlan* ground = project.AddPlan(pkWallExt);
  ground->SetText("Ground");
  // Each wall framed alike: two 3996 mm plates and one 2400 mm stud.
  auto framed = [&](const char* Name, double Y, TBuildStatus Status) {
    auto* w = static_cast<TWallObject*>(
        InsertEntity(ground->Drawing(),
                     std::make_unique<TWallObject>(Name, 0, Config.get(), nullptr, RPoint2D{4000, Y}, RPoint2D{0, Y})));
    TFrame& f = *w->GetFrame();
    for (double y : {0.0, 2400.0})
      InsertEntity(f.Drawing(),
                   std::make_unique<TPlate>("P", RPoint2D{2, y}, RPoint2D{3998, y}, nullptr, Config.get()));
    InsertEntity(f.Drawing(),
                 std::make_unique<TStud>("S", RPoint2D{600, 0}, RPoint2D{600, 2400}, nullptr, Config.get()));
    f.SetStatus(Status);
    return f.FullName();
  };
  const std::string kept = framed("A", 0, TBuildStatus::bsBuilt);
  const std::string longer = framed("B", 3000, TBuildStatus::bsRebuild);
  const std::string pre = framed("C", 6000, TBuildStatus::bsPreProcessed);
  const std::string fresh = framed("D", 9000, TBuildStatus::bsUnbuilt);
  Info.Filename = "untitled.mvp";

  // The plan report: the built rows count 2 x 3.996 m of plate, the others say "not built".
  const std::string plan = Previewed("report_not_built_plan", [&] { TdmReports::PrintPlan(*ground, Info, "Screen"); });
  for (const std::string& f : {kept, pre}) {
    const std::size_t row = plan.find(f);
    ASSERT_NE(row, std::string::npos) << f << "\n" << plan;
    const std::string line = plan.substr(row, plan.find('\n', row) - row);
    EXPECT_NE(line.find("7.992 m"), std::string::npos) << line;
    EXPECT_NE(line.find("2.400 m"), std::string::npos) << line;
  }
  for (const std::string& f : {longer, fresh}) {
    const std::size_t row = plan.find(f);
    ASSERT_NE(row, std::string::npos) << f << "\n" << plan;
    const std::string line = plan.substr(row, plan.find('\n', row) - row);
    EXPECT_NE(line.find("not built"), std::string::npos) << line;
    EXPECT_EQ(line.find(" m"), std::string::npos) << line;
  }
  const std::size_t totals = plan.find("Totals");
  ASSERT_NE(totals, std::string::npos) << plan;
  const std::string totalsLine = plan.substr(totals, plan.find('\n', totals) - totals);
  EXPECT_NE(totalsLine.find("15.984 m"), std::string::npos) << totalsLine;  // 2 frames x 2 x 3996 mm
  EXPECT_NE(totalsLine.find("4.800 m"), std::string::npos) << totalsLine;   // 2 frames x 2400 mm

  // The project report: the totals of the built frames, then the frames left out.
  const std::string report =
      Previewed("report_not_built_project", [&] { TdmReports::PrintProject(project, Info, "Screen"); });
  const std::size_t external = report.find("External Walls");
  ASSERT_NE(external, std::string::npos) << report;
  const std::size_t plate = report.find("Plate", external);
  ASSERT_NE(plate, std::string::npos) << report;
  const std::string plateLine = report.substr(plate, report.find('\n', plate) - plate);
  EXPECT_NE(plateLine.find("15.984 m"), std::string::npos) << plateLine;
  const std::size_t listed = report.find("These frames are not built and are not counted:");
  ASSERT_NE(listed, std::string::npos) << report;
  const std::size_t b = report.find("Ground-" + longer, listed), d = report.find("Ground-" + fresh, listed);
  EXPECT_NE(b, std::string::npos) << report;
  EXPECT_NE(d, std::string::npos) << report;
  EXPECT_EQ(report.find("Ground-" + kept, listed), std::string::npos) << report;
  NewProjectDefaults().Clear();
}

// "Save as PDF..." offers the report's name in the project's folder, or in the home folder while
// the project has no file yet; never the folder the program was started from.
TEST_F(ReportPreviewTest, SaveAsPdfStartsInTheProjectsFolderOrHome) {
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
  const std::string projectDir = (Scratch->Dir() / "jobs").string();
  std::filesystem::create_directories(projectDir);
  const struct {
    std::string File, Offered;
  } cases[] = {{projectDir + "/job.mvp", projectDir + "/Ground - Plan Report.pdf"},
               {"untitled.mvp", home + "/Ground - Plan Report.pdf"},
               {Scratch->Dir().string() + "/gone/job.mvp", home + "/Ground - Plan Report.pdf"}};
  for (const auto& c : cases) {
    Info.Filename = c.File;
    std::string offered;
    gui::SetPrintPreviewRoutine([&](const gui::TPreviewRequest& r) { offered = gui::qt::PdfSuggestion(r); });
    TdmReports::PrintPlan(*Plan, Info, "Screen");
    EXPECT_EQ(std::filesystem::path(offered).lexically_normal(), std::filesystem::path(c.Offered).lexically_normal())
        << c.File;
  }
}

TEST_F(ReportPreviewTest, LongPlanReportFlowsOverNumberedPages) {
  for (int i = 0; i < 40; ++i) Wall({0, 5000.0 + i * 500}, {4000, 5000.0 + i * 500}, "X", 1);
  const std::string text = Previewed("report_preview_long", [&] { TdmReports::PrintPlan(*Plan, Info, "Screen"); });
  EXPECT_NE(text.find("Page 1 of 2"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2 of 2"), std::string::npos);
}

TEST_F(ReportPreviewTest, DrawingSetUpShowsTheTilingPanelBesideThePrinterChoice) {
  TPrinterSettings settings(true);
  settings.Title = "Drawing Printer Settings";
  settings.SetTileOption(to2x2);
  ASSERT_NE(settings.RightForm(), nullptr);
  // The panel alone: its radio group inside it, its items' captions fitting.
  TTileOptionsPanel& panel = *settings.RightForm();
  ASSERT_TRUE(gui::qt::SaveFormImage(panel, Output("print_setup_tile_panel.png")));
  const gui::TControl& group = panel.Find("rgTileOptions");
  const gui::TRect r = group.ClientRect();
  EXPECT_LE(group.Left() + r.Width(), panel.ClientWidth());
  EXPECT_LE(group.Top() + r.Height(), panel.ClientHeight());
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  for (const auto& item : group.Items())
    EXPECT_LE(m.Extent(group.Font(), item.Caption).cx + 24, r.Width()) << item.Caption;

  // The whole dialog: the standard printer set-up with the panel on its right.
  const std::string path = Output("print_setup_drawings.png");
  ASSERT_TRUE(gui::qt::SavePrinterSetupImage({settings.Title, &panel}, path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  EXPECT_EQ(settings.TileOption(), to2x2);  // the panel is the form's own again, as chosen
  ASSERT_TRUE(gui::qt::SaveFormImage(panel, Output("print_setup_tile_panel_after.png")));
}
