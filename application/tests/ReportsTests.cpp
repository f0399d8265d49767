// Reports: value formats, and the project and plan reports printed as PDF jobs read back with
// pdftotext; the report printer dialog of a print run.
#include "FramingFixture.h"
#include "PdfJob.h"
#include "ScratchSettings.h"
#include "TestProject.h"

#include "dialogs/PreviewControl.h"
#include "dialogs/PrintSelect.h"
#include "utf8ini/Utf8Ini.h"

#include <fstream>
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/Dialogs.h"
#include "gui/PrintDialogs.h"
#include "gui/qt/PaintCanvas.h"
#include "output/Reports.h"
#include "project/Plan.h"
#include "project/Project.h"

#include <cstdio>
#include <filesystem>

namespace {

// Turns value formats, project, plan and thumbnail reports, previews and the report choice dialog
// into things a test can check. The fixture sends each print job to a numbered PDF in a scratch
// folder and counts screen previews, and the tests read the PDFs back as text. PrintRun() is
// shared state that remembers the dialog, a cancel and "Dont ask again" from one report to the
// next, so a test resets it where a new print run begins. The printing hooks are global too and
// capture the fixture, so TearDown clears them.
std::string PdfText(const std::string& Path) {
  std::string out;
  if (FILE* p = popen(("pdftotext -layout '" + Path + "' -").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

}  // namespace

// Lengths come in as millimetres and print as metres with three decimals, so 12 gives 0.012 m. The
// imperial switch is global, so it is set before each group and put back to metric at the end.
TEST(ReportFormats, LengthsAndDates) {
  SetUseImperial(false);
  EXPECT_EQ(ReportLength(2500), "2.500 m");
  EXPECT_EQ(ReportLength(0), "0.000 m");
  EXPECT_EQ(ReportLength(12), "0.012 m");
  SetUseImperial(true);
  // 3048 mm is exactly ten feet.
  EXPECT_EQ(ReportLength(3048).find(" m"), std::string::npos);
  EXPECT_NE(ReportLength(3048).find("10'"), std::string::npos);
  SetUseImperial(false);
  // Day 46008 after 30 December 1899 is 17 December 2025; 0.75 of a day is 6 pm.
  EXPECT_EQ(ReportDate(46008, false), "December 17, 2025");
  EXPECT_EQ(ReportDate(46008.75, true), "December 17, 2025 06:00:00 pm");
  EXPECT_EQ(ReportDate(46008, true), "December 17, 2025 12:00:00 am");
}

class ReportsTest : public FramingTest {
 protected:
  void SetUp() override {
    // The scratch settings enclose the base fixture's life: made before its SetUp and released
    // after its TearDown.
    Scratch = std::make_unique<TScratchSettings>("reportstest");
    FramingTest::SetUp();
    SetUseImperial(false);
    Project.Config = Config.get();
    Plan = std::make_unique<TPlan>(&Project, 1);
    Plan->Text = "Ground";
    // Internal walls inserted first: the report still lists the external ones first.
    Wall({0, 3000}, {4000, 3000}, "In", 1);
    Wall({0, 0}, {4000, 0}, "Ex", 0);
    SetPrintJobFactory([this](const std::string&) {
      // The number is taken before the path is added, so the first job is job0.pdf and the second
      // job1.pdf. After Jobs.clear() the numbering starts again at job0.pdf.
      Jobs.push_back((Scratch->Dir() / ("job" + std::to_string(Jobs.size()) + ".pdf")).string());
      return std::make_unique<TPdfJob>(Jobs.back());
    });
    // As the program does: the report printer is asked through the print dialog.
    SetReportPrinterQuestion([] {
      gui::TPrintRequest Request;
      return gui::ExecutePrintDialog(Request);
    });
    // A preview on the screen is counted, not shown: the preview window Qt installs once it is up
    // (by an earlier test of this program) would wait for a user.
    gui::SetPrintPreviewRoutine([this](const gui::TPreviewRequest&) { ++Previews; });
    PrintRun() = {};
    PrintRun().DisplayType = 1;
    Info = {"Job", "Acme", "J-17", "/tmp/job.mvp", 46008};
  }
  void TearDown() override {
    gui::SetPrintPreviewRoutine(nullptr);
    SetPrintJobFactory(nullptr);
    SetReportPrinterQuestion(nullptr);
    PrintRun() = {};
    SetUseImperial(false);
    // The plan goes before the base fixture is torn down, because its walls were built with the
    // base fixture's Config pointer.
    Plan.reset();
    FramingTest::TearDown();
    Scratch.reset();
  }
  // The wall's constructor takes the end point before the start point, the reverse of this helper.
  // Kind 0 is listed as external and 1 as internal.
  void Wall(const RPoint2D& S, const RPoint2D& E, const char* Name, std::uint8_t Kind) {
    InsertEntity(Plan->Drawing(), std::make_unique<TWallObject>(Name, Kind, Config.get(), nullptr, E, S));
  }

  std::unique_ptr<TScratchSettings> Scratch;
  TTestProject Project;
  std::unique_ptr<TPlan> Plan;
  TReportProjectInfo Info;
  std::vector<std::string> Jobs;
  int Previews = 0;
};

TEST_F(ReportsTest, ProjectReportShowsHeadingDataAndTheFiveKinds) {
  TProject project;
  // One configuration for each of the five kinds looked for below.
  for (int k = 0; k < 5; ++k) project.Configurations.push_back(TConfiguration::Clone(*Config));
  PrintRun().PrintDialogShown = true;  // the dialog has its own test
  TdmReports::PrintProject(project, Info, "Printer");
  ASSERT_EQ(Jobs.size(), 1u);
  const std::string text = PdfText(Jobs[0]);
  for (const char* s : {"Morvanta Plandry - Project Report", "Material Usage Summary", "Acme", "J-17",
                        "December 17, 2025", "/tmp/job.mvp", "Page 1 of 1", "0.000 m"})
    EXPECT_NE(text.find(s), std::string::npos) << s;
  std::size_t at = 0;
  for (const char* kind : {"External Walls", "Internal Walls", "Trusses", "Sub Floors", "Miscellaneous"}) {
    // Each search starts where the previous kind was found, so a kind printed out of order fails
    // as if it were absent.
    const std::size_t next = text.find(kind, at);
    ASSERT_NE(next, std::string::npos) << kind;
    at = next;
  }
}

TEST_F(ReportsTest, WallPlanReportListsExternalBeforeInternalWithTotals) {
  for (bool imperial : {false, true}) {
    SCOPED_TRACE(imperial);
    SetUseImperial(imperial);
    // This also clears the DisplayType set in SetUp. A job is still expected, as PrintPlan is
    // handed "Printer" directly.
    PrintRun() = {};
    PrintRun().PrintDialogShown = true;  // the dialog has its own test
    Jobs.clear();
    TdmReports::PrintPlan(*Plan, Info, "Printer");
    ASSERT_EQ(Jobs.size(), 1u);
    const std::string text = PdfText(Jobs[0]);
    const std::size_t ex = text.find("External Walls"), in = text.find("Internal Walls");
    ASSERT_NE(ex, std::string::npos);
    ASSERT_NE(in, std::string::npos);
    EXPECT_LT(ex, in);
    EXPECT_NE(text.find("Morvanta Plandry - Plan Report"), std::string::npos);
    const std::size_t totals = text.find("Totals");
    ASSERT_NE(totals, std::string::npos);
    // A second "Totals" must follow the first, since external and internal walls are both listed
    // here.
    EXPECT_NE(text.find("Totals", totals + 1), std::string::npos);
    // Cuts out the first totals line. If no newline follows, the count is huge and substr simply
    // takes the rest of the text.
    const std::string totalsLine = text.substr(totals, text.find('\n', totals) - totals);
    if (imperial) {
      EXPECT_NE(totalsLine.find('"'), std::string::npos) << totalsLine;  // unbuilt frames: 0"
      EXPECT_EQ(totalsLine.find(" m"), std::string::npos) << totalsLine;
      EXPECT_EQ(text.find(" m\n"), std::string::npos);
    } else {
      EXPECT_NE(totalsLine.find(" m"), std::string::npos) << totalsLine;
    }
  }
}

TEST_F(ReportsTest, PrinterDialogComesOncePerRunAndCancellingStopsEveryReport) {
  TPlan second(&Project, 1);
  second.Text = "Upper";
  // Only one answer is queued for two reports: the cancel is remembered in PrintRun(), so the
  // second plan must neither ask nor print.
  gui.AnswerPrint(std::nullopt);
  TdmReports::PrintPlan(*Plan, Info, "Printer");
  TdmReports::PrintPlan(second, Info, "Printer");
  EXPECT_TRUE(Jobs.empty());
  EXPECT_TRUE(PrintRun().PrintCancelled);

  PrintRun() = {};  // the next "Print" press
  gui.AnswerPrint(1);
  TdmReports::PrintPlan(*Plan, Info, "Printer");
  TdmReports::PrintPlan(second, Info, "Printer");
  // One accepted dialog serves both plans, and the empty queue below shows that the answer was
  // used.
  EXPECT_EQ(Jobs.size(), 2u);
  EXPECT_TRUE(gui.Pending().empty()) << gui.Report();
}

TEST_F(ReportsTest, PreviewsAskToContinueAfterEachButTheLastUntilSilenced) {
  TPrintManager manager;
  int asked = 0;
  std::vector<std::uint8_t> answers;
  manager.AskContinue = [&] {
    ++asked;
    // An unscripted question makes at() throw, so asking too often fails the test at once.
    return answers.at(asked - 1);
  };
  PrintRun() = {};  // preview on the screen
  // 0 continues and 1 continues without further questions. The first call takes 0, the second
  // takes 1, the third stays silent, and the fourth passes false because nothing follows it: two
  // questions, four previews.
  answers = {0, 1};
  EXPECT_TRUE(manager.PrintReport(Plan.get(), true));
  EXPECT_TRUE(manager.PrintReport(Plan.get(), true));  // "Dont ask again" checked
  EXPECT_TRUE(manager.PrintReport(Plan.get(), true));
  EXPECT_TRUE(manager.PrintReport(Plan.get(), false));  // the last node
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Previews, 4);
  EXPECT_TRUE(PrintRun().DontAskAgain);

  PrintRun() = {};
  asked = 0;
  answers = {2};
  // Answer 2 makes PrintReport return false, the sign for the caller to stop.
  EXPECT_FALSE(manager.PrintReport(Plan.get(), true));
  EXPECT_EQ(asked, 1);

  PrintRun().DisplayType = 1;  // printing never asks
  PrintRun().PrintCancelled = true;
  // A cancelled printer dialog still returns true, unlike a refused preview question.
  EXPECT_TRUE(manager.PrintReport(Plan.get(), true));
  EXPECT_EQ(asked, 1);
}

TEST_F(ReportsTest, PreviewQuestionFormAnswers) {
  struct TCase {
    bool Check;
    const char* Button;
    std::uint8_t Expected;
  };
  // The last case checks the box and presses Cancel: the result is 2, so Cancel outranks the box.
  for (const TCase& c : {TCase{false, "btnYes", 0}, TCase{true, "btnYes", 1}, TCase{true, "btnCancel", 2}}) {
    // The answer is registered before Execute, which runs the form modally and returns only once
    // it is closed.
    gui.OnModal("PreviewControl", [&](gui::TFormDriver& d) { d.Check("cbDontAskAgain", c.Check).Click(c.Button); });
    EXPECT_EQ(TPreviewControl::Execute(), c.Expected) << c.Button << c.Check;
  }
  EXPECT_TRUE(gui.Pending().empty()) << gui.Report();
}

TEST_F(ReportsTest, ThumbnailsShowEachFrameAndAClonesSource) {
  std::vector<TFrame*> frames = Plan->PlanFrames();
  ASSERT_EQ(frames.size(), 2u);
  // The two frames are the walls from SetUp. Giving the second the first one's ID as CloneID makes
  // it a clone, so its caption must name the first.
  frames[1]->CloneID = frames[0]->ID;
  PrintRun() = {};
  PrintRun().DisplayType = 1;
  PrintRun().PrintDialogShown = true;
  TPrintManager manager;
  manager.ProjectInfo = Info;
  EXPECT_TRUE(manager.PrintThumbnail(Plan.get(), false));
  ASSERT_EQ(Jobs.size(), 1u);
  const std::string text = PdfText(Jobs[0]);
  EXPECT_NE(text.find("Morvanta Plandry - Plan Thumbnails"), std::string::npos);
  EXPECT_NE(text.find("*** Clone of " + frames[0]->FullName() + " ***"), std::string::npos) << text;
  // The source frame must not be captioned as a clone of its own clone.
  EXPECT_EQ(text.find("Clone of " + frames[1]->FullName()), std::string::npos);

  TPlan empty(&Project, 2);
  EXPECT_TRUE(manager.PrintThumbnail(&empty, false));
  EXPECT_EQ(Jobs.size(), 1u);  // a plan without frames prints nothing
}

TEST_F(ReportsTest, ReportChoiceLoadsShowsAndSaves) {
  const std::string file = (Scratch->Dir() / "choice.ini").string();
  { std::ofstream(file) << "[Print Options]\npsMaterial=1\npsClean=1\n"; }
  TUtf8Ini ini(file);
  TdlgPrintSelect::Load(ini);
  EXPECT_EQ(PrintSelection(), psMaterial | psClean);

  gui.OnModal("dlgPrintSelect", [](gui::TFormDriver& d) { d.Click("btnCancel"); });
  // Cancel returns 0, which is not the current selection: that has to be read from
  // PrintSelection().
  EXPECT_EQ(TdlgPrintSelect::Execute(), 0);
  EXPECT_EQ(PrintSelection(), psMaterial | psClean);  // Cancel keeps the choice

  gui.OnModal("dlgPrintSelect", [](gui::TFormDriver& d) {
    EXPECT_TRUE(d.Form().Find("cbPlanMaterial").Checked());
    d.Check("cbPlanMaterial", false).Check("cbAllFrames", true).Click("btnOK");
  });
  // Material is unchecked and frames are checked, while psClean survives because its box was not
  // touched.
  EXPECT_EQ(TdlgPrintSelect::Execute(), psFrames | psClean);

  TdlgPrintSelect::Save(ini);
  TUtf8Ini back(file);
  // Each fallback is the opposite of the expected value, so a key that was never written fails.
  // This also shows that unselected options are stored as false.
  EXPECT_FALSE(back.ReadBool("Print Options", "psMaterial", true));
  EXPECT_TRUE(back.ReadBool("Print Options", "psFrames", false));
  EXPECT_TRUE(back.ReadBool("Print Options", "psClean", false));
  EXPECT_FALSE(back.ReadBool("Print Options", "psThumbnails", true));
  // The selection is global, so it is emptied for the tests that follow.
  PrintSelection() = 0;
}
