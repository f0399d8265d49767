// The options, stick, intersections, project summary and script settings dialogs rendered by the
// Qt back-end offscreen, page by page, saved as PNGs in the build folder for people to look at and
// checked for what a person sees; and the intersections window printed on a PDF printer.
#include <filesystem>
#include <regex>

#include "config/Configuration.h"
#include "dialogs/MorvantaOptions.h"
#include "dialogs/ProjectProperties.h"
#include "dialogs/ScriptDialogProcs.h"
#include "dialogs/SelectedIntersections.h"
#include "dialogs/StickDialog.h"
#include "dialogs/tests/LookAtForm.h"
#include "forms/TabbedDialog.h"
#include "framing/PlatesStuds.h"
#include "framing/Script.h"
#include "framing/ToolingClassifier.h"
#include "framing/WallObject.h"
#include "gui/Dialogs.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "testing/RunCommand.h"
#include "tests/FramingFixture.h"
#include "tests/ScratchSettings.h"

using namespace gui;
using testing_support::CommandOutput;

namespace {

// Fills each dialog from framing, script or project data and hands it to LookAtForm, which saves a
// picture and checks bounds, overlaps and caption widths. SetUp starts Qt after the framing model
// and before a test creates its first form. The dialogs are filled by direct calls instead of
// being run modally, so no input is needed; the print test alone adds a headless driver, to answer
// a message.
class OptionsStickRender : public FramingModelTest {
 protected:
  void SetUp() override {
    FramingModelTest::SetUp();
    qt::Initialise();
  }
  // Every page of the form's page control in turn.
  static void LookAtPages(TForm& Form, const std::string& PageControl, const std::string& Name) {
    TControl& Pages = Form.Find(PageControl);
    for (int I = 0; I < Pages.PageCount(); ++I) {
      Pages.SetActivePageIndex(I);
      // The page's name becomes part of the file name, so the pages do not overwrite each other's
      // picture.
      LookAtForm(Form, Name + "_" + Pages.Page(I).Name());
    }
  }
  TScratchSettings Scratch{"property-dialogs-render"};
};

}  // namespace

TEST_F(OptionsStickRender, OptionsPages) {
  std::filesystem::create_directories(UserConfigDir());
  auto D = CreateForm<TOptionsDialog>(nullptr);
  // Get fills the controls directly; Execute would open the dialog modally and wait for a button.
  D->Get(false);
  LookAtPages(*D, "pcPage", "options");
}

TEST_F(OptionsStickRender, StickDialogSingleAndGroup) {
  // Set before the stud is made and the dialog filled, so that both work from a configuration that
  // allows these options.
  Config->Stud->Boxable = true;
  Config->Stud->DoubleDimples = true;
  AddTool("Chamfer", 7);
  TStud* S = Stud({600, 0}, {600, 2400});
  S->SetDoubleDimple(true);
  for (const bool Group : {false, true}) {
    auto D = CreateForm<TdlgStick>(*S);
    // Must come before Get, so that the dialog knows it stands for several sticks when it fills
    // itself.
    D->ByGroup = Group;
    D->Get();
    LookAtForm(*D, Group ? "stick_group" : "stick");
  }
}

TEST_F(OptionsStickRender, IntersectionsWindowIsPrintedOnThePdfPrinter) {
  RClassification Data;
  // Two entries far apart in the array are valid; the second keeps its default coordinates.
  Data.Intersections[0].Valid = true;
  Data.Intersections[0].Coord = {600, 0};
  Data.Intersections[12].Valid = true;
  auto D = CreateForm<TdlgSelectedIntersections>();
  D->AddPage("S - P", Data, 7);
  LookAtForm(*D, "intersections");

  const std::string Pdf = (Scratch.Dir() / "intersections.pdf").string();
  // Chosen before the click, since the click prints as soon as the message is answered.
  qt::UsePdfPrinter(Pdf);
  {
    // Lives only for this block, to answer the confirmation that would otherwise wait for a
    // person.
    THeadlessDriver Gui;
    Gui.AnswerMessage("OK to print?", mrOk);
    D->Find("btnPrint").InputClick();
    EXPECT_EQ(Gui.Report(), "");
  }
  qt::UsePdfPrinter("");
  // Stops the test here if there is no file, as the commands below have nothing to read then.
  ASSERT_TRUE(std::filesystem::exists(Pdf));
  const std::string Info = CommandOutput("pdfinfo '" + Pdf + "'");
  // The line break after the 1 keeps a count such as 10 from matching.
  EXPECT_TRUE(std::regex_search(Info, std::regex("Pages: +1\\n"))) << Info;
  // The window's picture on the page.
  const std::string Images = CommandOutput("pdfimages -list '" + Pdf + "'");
  // Looks for the row of page 1, image number 0, of type image.
  EXPECT_TRUE(std::regex_search(Images, std::regex("\\n +1 +0 image"))) << Images;
}

TEST_F(OptionsStickRender, ProjectSummary) {
  TProject Project;
  Project.Build(nullptr, nullptr);
  Project.Text = "Smith House";
  Project.Client = "Smith";
  Project.JobNum = "J-17";
  Project.CreateDate = 46000.5;
  TPlan* Ground = Project.AddPlan(pkWall);
  Ground->SetText("Ground");
  // The drawing takes over the wall; the returned pointer is kept to reach the wall's frame below.
  auto* W = static_cast<TWallObject*>(
      InsertEntity(Ground->Drawing(),
                   std::make_unique<TWallObject>("W", 0, Config.get(), nullptr, RPoint2D{3000, 0}, RPoint2D{0, 0})));
  // The plate goes into the wall's own frame drawing, not the plan's, so the wall has a stick in
  // it.
  InsertEntity(W->GetFrame()->Drawing(),
               std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get()));
  auto Form = CreateForm<TProjectProperties>();
  Form->ShowDetails(Project);
  LookAtForm(*Form, "project_summary");
  Form->Find("tcMaterial").InputItemIndex(5);
  LookAtForm(*Form, "project_summary_totals");
  // The tab is remembered outside the form and outlives it, so it is put back for later tests.
  ProjectPropertiesTab() = 0;
}

TEST_F(OptionsStickRender, ScriptSettingsPages) {
  // A stored record: the pages show what the record holds.
  TScript Script("Fx");
  Script.Builder->Attributes.emplace_back("Height", std::make_unique<TVBAttribute>("Height", 5, "2400.5"));
  Script.Builder->Attributes.emplace_back("Braced", std::make_unique<TVBAttribute>("Braced", 11, "True"));
  // The flag is combined with the type number Height also uses; the values are held in Elements,
  // one text for each.
  auto Refs = std::make_unique<TVBAttribute>("Refs", TVBAttribute::ArrayFlag | 5, "");
  Refs->Elements = {"450", "1200"};
  Script.Builder->Attributes.emplace_back("Refs", std::move(Refs));
  Script.FeatureClasses = {"TDoor"};
  // The feature refers to its class by the same text that the class list above holds.
  auto Door = std::make_unique<TVBClass>("Front", "TDoor");
  Door->Attributes.emplace_back("Width", std::make_unique<TVBAttribute>("Width", 5, "820"));
  Script.Features->Insert(std::move(Door));
  auto D = CreateForm<TdlgTabbed>();
  D->SetClientSize(420, 360);
  // The callback holds D by reference; D is declared first and so outlives Procs.
  TScriptDialogProcs Procs(&Script, {}, [&]() -> TControl& { return D->PageControl(); }, {});
  // The pages are made here, so this must come before the loop that counts and shows them.
  Procs.BuildInspector(Script, *D);
  LookAtPages(*D, "pcPage", "script_pages");
}
