// The plug-in shell: menu item, settings, the import and setup dialogs, played headless.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "TestFiles.h"
#include "gui/Headless.h"
#include "interface/tests/StandIns.h"
#include "utf8ini/Utf8Ini.h"
#include "xml_import/Main_XML_Meridian.h"

using namespace testfiles;
using gui::TFormDriver;

namespace {

class Shell : public ::testing::Test {
 protected:
  Shell() {
    std::filesystem::remove(ScratchDir() + "settings.ini");
    Plugin = std::make_shared<standin::TStandInPlugin>(ScratchDir());
    FreeXmlMeridian();
    InitXmlMeridian(Plugin);
  }
  ~Shell() override { FreeXmlMeridian(); }
  // The dialog's script is queued first; answers to what it opens are queued after it.
  void Expect(gui::THeadlessDriver::TScript script) { Driver.OnModal("dlgImport", std::move(script)); }
  void Run() {
    Plugin->ClickMenu("Meridian XML file");
    EXPECT_EQ(Driver.Report(), "");
  }
  std::string TwoPlans() {
    return Write("two.xml",
                 Doc("<DRAWING_INFO Units=\"Metric\" Envelope_Ref=\"Back\" Stick_Ref=\"Left\">\n</DRAWING_INFO>",
                     Wall("") + "\n<PLAN Name=\"Upper\" Type=\"Floor\">\n</PLAN>"));
  }
  gui::THeadlessDriver Driver;
  std::shared_ptr<standin::TStandInPlugin> Plugin;
};

TEST_F(Shell, CreateNewProjectBuildsEveryPlanAndRestoresAutoExtend) {
  Plugin->CAD->AutoExtend = false;
  Expect([](TFormDriver& u) {
    u.Click("btnOpen");
    EXPECT_EQ(u["leClient"].Text(), "Smith");
    EXPECT_EQ(u["clbPlans"].ItemCount(), 1);
    EXPECT_EQ(u["clbPlans"].Item(0).Caption, "PLAN - Floor Layout");
    u.Click("ImportBtn");
  });
  Driver.AnswerFile(DataFile("House-W.xml"));
  Run();
  const auto& log = Plugin->CAD->Log;
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "Get_AutoExtend()");
  EXPECT_EQ(log[1], "Set_AutoExtend(true)");
  EXPECT_EQ(log[2], "NewProject(House, Smith, 1234)");
  EXPECT_EQ(log.back(), "Set_AutoExtend(false)");
  EXPECT_EQ(Plugin->CAD->Calls("PlaceFlippedStud").size(), 1u);
  EXPECT_TRUE(Importer().ImportList.empty());
  EXPECT_EQ(Plugin->Ini().ReadString("XML Meridian Import", "LastFile", ""), DataFile("House-W.xml"));
}

// The project the import makes starts the plug-in again, with a new automation object and plug-in
// interface, while the import runs: it goes on with the objects it began with (which stay alive
// until it ends) and builds the plans into the new project.
TEST_F(Shell, TheNewProjectStartsThePluginAgainWhileItsImportRuns) {
  auto next = std::make_shared<standin::TStandInPlugin>(ScratchDir());
  const std::weak_ptr<standin::TRecordingMorvanta> first = Plugin->CAD;
  Plugin->CAD->OnNewProject = [&] {
    Plugin->CAD.reset();  // the application keeps no automation object of its own
    InitXmlMeridian(next);
  };
  Expect([](TFormDriver& u) { u.Click("btnOpen").Click("ImportBtn"); });
  Driver.AnswerFile(DataFile("House-W.xml"));
  Run();
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(next->CAD->Calls("NewProject").size(), 0u);
  EXPECT_EQ(next->CAD->Calls("NewPlan"), std::vector<std::string>{"NewPlan(floor, Floor Layout, 0)"});
  EXPECT_EQ(next->CAD->Calls("PlaceFlippedStud").size(), 1u);
  EXPECT_EQ(next->Zooms, 1);
}

TEST_F(Shell, SelectedPlansOnlyWithNothingCheckedChangesNothing) {
  Expect([](TFormDriver& u) { u.Click("btnOpen").Choose("rgImportOption", 1).Click("ImportBtn"); });
  Driver.AnswerFile(TwoPlans());
  Run();
  const std::vector<std::string> expected = {"Get_AutoExtend()", "Set_AutoExtend(true)", "Set_AutoExtend(false)"};
  EXPECT_EQ(Plugin->CAD->Log, expected);
  EXPECT_TRUE(Importer().ImportList.empty());
}

TEST_F(Shell, SelectAllChecksAllFirstAndSecondPressUnchecks) {
  Expect([](TFormDriver& u) {
    u.Click("btnOpen").Click("btnSelectAll");
    EXPECT_TRUE(u["clbPlans"].Item(0).Checked && u["clbPlans"].Item(1).Checked);
    EXPECT_EQ(u["btnSelectAll"].Caption(), "Deselect All");
    u.Click("btnSelectAll");
    EXPECT_FALSE(u["clbPlans"].Item(0).Checked || u["clbPlans"].Item(1).Checked);
    u.CheckItem("clbPlans", 1, true).Choose("rgImportOption", 1).Click("ImportBtn");
  });
  Driver.AnswerFile(TwoPlans());
  Run();
  EXPECT_EQ(Plugin->CAD->Calls("NewPlan"), std::vector<std::string>{"NewPlan(floor, Upper, 0)"});
  EXPECT_TRUE(Plugin->CAD->Calls("NewProject").empty());
}

TEST_F(Shell, SetupIsGreyedForFileWithDrawingInfoButTakesAutoExtendAndDTD) {
  Expect([](TFormDriver& u) { u.Click("btnOpen").Click("btnSetup").Click("CancelBtn"); });
  Driver.AnswerFile(TwoPlans());
  Driver.OnModal("SetupDlg", [](TFormDriver& u) {
    EXPECT_FALSE(u["rgUnits"].Enabled());
    EXPECT_FALSE(u["rgStickReference"].Enabled());
    EXPECT_EQ(u["rgEnvelopeReference"].ItemIndex(), int(erBack));
    EXPECT_EQ(u["rgStickReference"].ItemIndex(), int(srFrontLeft));
    u.Check("cbAutoExtend", false).Click("OKBtn");
  });
  Run();
  EXPECT_FALSE(Handler().AutoExtend);
  EXPECT_EQ(Handler().EnvelopeReference, erFront);  // the file's references are not taken over
  EXPECT_FALSE(Plugin->Ini().ReadBool("XML Meridian Import", "AutoExtend", true));
}

TEST_F(Shell, SetupWithoutFileChangesTheSettingsOnOkOnly) {
  Expect([](TFormDriver& u) { u.Click("btnSetup").Click("btnSetup").Click("CancelBtn"); });
  Driver.OnModal("SetupDlg", [](TFormDriver& u) {
    EXPECT_TRUE(u["rgUnits"].Enabled());
    u.Choose("rgUnits", 1).Choose("rgStickReference", 4).Click("CancelBtn");
  });
  Driver.OnModal("SetupDlg",
                 [](TFormDriver& u) { u.Choose("rgUnits", 1).Choose("rgStickReference", 4).Click("OKBtn"); });
  Run();
  EXPECT_EQ(Plugin->Ini().ReadInteger("XML Meridian Import", "Units", -1), 1);
  EXPECT_EQ(Plugin->Ini().ReadInteger("XML Meridian Import", "StickReference", -1), 4);
  EXPECT_EQ(Plugin->Ini().ReadInteger("XML Meridian Import", "EnvelopeReference", -1), 1);
}

TEST_F(Shell, FailedSecondOpenClearsTheListAndDisablesImport) {
  Expect([](TFormDriver& u) {
    u.Click("btnOpen");
    EXPECT_TRUE(u["ImportBtn"].Enabled());
    u.Click("btnOpen");
    EXPECT_EQ(u["clbPlans"].ItemCount(), 0);
    EXPECT_FALSE(u["ImportBtn"].Enabled());
    u.Click("CancelBtn");
  });
  Driver.AnswerFile(TwoPlans());
  Driver.AnswerFile(Write("bad.xml", Doc("", "<ROOF Name=\"x\">\n</ROOF>")));
  Driver.AnswerMessage("Error creating import objects", gui::mrOk);
  Run();
  EXPECT_TRUE(Plugin->CAD->Log.empty());
}

TEST_F(Shell, FailedProjectBuildRestoresAutoExtendAndFreesTheObjects) {
  Plugin->CAD->FailOn = {"NewProject"};
  Expect([](TFormDriver& u) {
    u.Click("btnOpen").Click("ImportBtn");
    EXPECT_FALSE(u["ImportBtn"].Enabled());
    EXPECT_EQ(u["clbPlans"].ItemCount(), 0);
    u.Click("CancelBtn");
  });
  Driver.AnswerFile(TwoPlans());
  Driver.AnswerMessage("NewProject failed", gui::mrOk);
  Run();
  EXPECT_EQ(Plugin->CAD->Log.back(), "Set_AutoExtend(false)");
  EXPECT_TRUE(Importer().ImportList.empty());
}

// The frames are built on the machines of the project: a frame designed in a section that its
// machine does not roll for studs or plates is refused, naming the frame, the section and the
// machine, before any plan is built. Plates that are a track take the machine's studs whatever
// their own size. The internal walls' machine does not count for an external wall, and a frame
// without sticks rolls nothing.
TEST_F(Shell, AFrameInASectionItsMachineDoesNotRollIsRefusedBeforeAnyPlanIsBuilt) {
  struct Case {
    RMachineData External, Internal;
    int Option;           // 0 a new project, 1 the checked plans into the open one
    const char* Refused;  // the message, or "" when the plan is built
  };
  const RMachineData rolls89{"Line 2", 89, 41, 89, 41}, rolls75{"Line 1", 75, 41, 75, 41},
      plates92{"Line 3", 92, 41, 89, 41}, track92{"Line 4", 92, 41, 89, 41, false, true},
      track92on75{"Line 5", 92, 41, 75, 41, false, true};
  const char* refusal =
      "The FRAME W1 is designed in the section 89 x 41, which the machine \"Line 1\" does not "
      "roll: its studs are 75 x 41 and its plates 75 x 41.";
  const Case cases[] = {
      {rolls89, rolls75, 0, ""},
      {rolls75, rolls89, 0, refusal},
      {rolls75, rolls89, 1, refusal},
      {plates92, rolls89, 0,
       "The FRAME W1 is designed in the section 89 x 41, which the machine \"Line 3\" does not roll: its studs are "
       "89 x 41 and its plates 92 x 41."},
      {track92, rolls75, 0, ""},
      {track92on75, rolls89, 0,
       "The FRAME W1 is designed in the section 89 x 41, which the machine \"Line 5\" does not roll: its studs are "
       "75 x 41 and its plates 92 x 41."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Refused);
    Plugin->CAD->Log.clear();
    Plugin->Machines = {{0, c.External}, {1, c.Internal}};
    const int option = c.Option;
    Expect([option](TFormDriver& u) {
      u.Click("btnOpen").Choose("rgImportOption", option);
      if (option == 1) u.CheckItem("clbPlans", 0, true);
      u.Click("ImportBtn");
      if (u.Form().ModalResult() == 0) u.Click("CancelBtn");  // refused: the dialog stays
    });
    Driver.AnswerFile(DataFile("House-W.xml"));
    if (*c.Refused) Driver.AnswerMessage(c.Refused, gui::mrOk);
    Run();
    EXPECT_EQ(Plugin->CAD->Calls("NewProject").size(), c.Option == 0 ? 1u : 0u);
    EXPECT_EQ(Plugin->CAD->Calls("NewPlan").size(), *c.Refused ? 0u : 1u);
    EXPECT_EQ(Plugin->CAD->Log.back(), "Set_AutoExtend(false)");
    EXPECT_TRUE(Importer().ImportList.empty());
  }
}

TEST_F(Shell, SecondInitPluginLeavesOneMenuItem) {
  InitXmlMeridian(Plugin);
  ASSERT_EQ(Plugin->Menu.size(), 1u);
  EXPECT_EQ(Plugin->Menu[0].Path, "File,Import");
  EXPECT_EQ(Plugin->Menu[0].Data.Hint, "Import meridian XML file");
}

TEST_F(Shell, PluginLibraryExportsInitPlugin) {
  void* lib = dlopen((BinDir() + "XML_Meridian.mvl").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  EXPECT_NE(dlsym(lib, "InitPlugin"), nullptr);
  dlclose(lib);
}

}  // namespace
