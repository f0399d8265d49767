// The plug-in host: libraries found in the program folder, InitPlugin at every project, the menu
// items plug-ins add, their settings, and the selection dialog's progress data.
#include "PluginFixture.h"

#include "Plotwell/Circle.h"
#include "Plotwell/Commands/CADAddOns.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Rect2D.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "gui/Translation.h"
#include "sections/Sections.h"
#include "shell/PluginInterface.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Makes the record a plug-in passes to add one menu item: Item("A", "file,import") gets the text
// "A", the path "file,import" and the hint "A hint". Given Clicks, its handler appends one line
// per click. The handler keeps the bare pointers Clicks and Text, so both must outlive the last
// click; the tests pass string literals as Text. Sender must really point to a gui::TControl,
// since a void* cannot be checked by the cast.
TAddMenuData Item(const char* Text, const char* Where, std::vector<std::string>* Clicks = nullptr) {
  TAddMenuData r;
  r.Text = Text;
  r.Where = Where;
  r.Hint = std::string(Text) + " hint";
  if (Clicks)
    r.Handler = [Clicks, Text](void* Sender) {
      Clicks->push_back(std::string(Text) + " from " + static_cast<gui::TControl*>(Sender)->Caption());
    };
  return r;
}

// Captions of a menu's items, "|" between them.
std::string MenuCaptions(const gui::TControl& Menu) {
  // Lists direct children only, so a submenu's items do not show up in its parent's text; a menu
  // without items gives "".
  std::string r;
  for (std::size_t i = 0; i < Menu.ChildCount(); ++i) r += (i ? "|" : "") + Menu.Child(i).Caption();
  return r;
}

}  // namespace

TEST_F(PluginTest, OnlyOrdinaryMvlFilesLoadAndBrokenOnesAreReported) {
  // A folder with the right extension and a file with the wrong one: neither may be loaded, nor
  // raise a message.
  fs::create_directories(ProgramDir / "x.mvl");
  std::ofstream(ProgramDir / "notes.txt") << "not a plug-in";
  PluginManager().LoadPlugins(ProgramDir.string());
  EXPECT_TRUE(PluginManager().PluginNames().empty());

  std::ofstream(ProgramDir / "broken.mvl") << "not a library";
  Install(NOINIT_PLUGIN, "noinit.MVL");
  // Answers are queued before the call that raises the message, because the message comes up
  // inside LoadPlugins.
  gui.AnswerMessage("An error occurred loading plugin \"broken.mvl\"", gui::mrOk);
  PluginManager().LoadPlugins(ProgramDir.string());
  // The second load finds "noinit.MVL" in spite of its capital extension; "broken.mvl" is reported
  // and leaves no name in the list.
  EXPECT_EQ(PluginManager().PluginNames(), std::vector<std::string>{"noinit.MVL"});
  // A library without InitPlugin stays loaded and is reported at every project.
  gui.AnswerMessage("\"noinit.MVL\" is not a valid plugin file.", gui::mrOk);
  // FirstShow and NewProject each open a project, and the fixture's ProjectOpened hands it to
  // SetProject. That makes two reports, so the same answer is queued twice.
  Files->FirstShow();
  gui.AnswerMessage("\"noinit.MVL\" is not a valid plugin file.", gui::mrOk);
  NewProject();
  EXPECT_EQ(gui.Report(), "");
}

TEST_F(PluginTest, EveryProjectGetsANewInterfaceObjectThatThePluginKeepsAlive) {
  // The reference comes from a function exported by the loaded library, so it may be used only
  // until TearDown calls FreePlugins.
  TTestPluginState& s = LoadTestPlugin();
  Files->FirstShow();
  ASSERT_EQ(s.InitCount, 1);
  EXPECT_EQ(s.Plugin->GetProjectInterface(), static_cast<IProject*>(&Job()));
  // Held weakly on purpose: a shared_ptr here would itself keep the first interface alive, and
  // expired() below could not become true.
  const std::weak_ptr<IPluginInterface> first = s.Plugin;
  NewProject();
  EXPECT_EQ(s.InitCount, 2);
  // Job() is asked again after NewProject, so this compares with the second project, not the
  // first.
  EXPECT_EQ(s.Plugin->GetProjectInterface(), static_cast<IProject*>(&Job()));
  EXPECT_TRUE(first.expired());  // the plug-in let the first go: nobody else held it
  EXPECT_EQ(s.Plugin->GetCurrentLanguage(), gui::Language());
  EXPECT_FALSE(s.Plugin->UsingEncryptedTooling());
  // The call comes back through the host interface to the fixture, which counts it in Zooms.
  s.Plugin->ZoomPlanExtents();
  EXPECT_EQ(Zooms, 1);
  EXPECT_EQ(s.Plugin->GetCADAddOns(), static_cast<ICADAddons*>(&CADAddOns()));
}

TEST_F(PluginTest, MenuItemsGoWhereTheirPathLeads) {
  TTestPluginState& s = LoadTestPlugin();
  // Filled before FirstShow, because the plug-in adds its items while it is initialised for a
  // project.
  s.Menus = {Item("A", "file,import"),       // letter case and "&" do not count
             Item("B", "\"&File\" Export"),  // blanks part items too; quotes keep an item whole
             Item("C", ""),                  // the menu bar itself: at its end
             Item("D", "File,Missing"),      // a path that does not exist adds nothing
             Item("E", "Missing")};
  Files->FirstShow();
  EXPECT_EQ(MenuCaptions(Form->Find("miImport")), "A");
  EXPECT_EQ(MenuCaptions(Form->Find("miExport")), "B");
  // D's path leads to File and then fails. The unchanged list shows that the item is not dropped
  // at the last level that was found.
  EXPECT_EQ(MenuCaptions(Form->Find("miFile")), "Import|Export");
  // E fails at its first step and does not fall back to the menu bar, where only C, with its empty
  // path, is added after Help.
  EXPECT_EQ(MenuCaptions(*Form->MainMenu()), "&File|&Help|C");
}

TEST_F(PluginTest, RepeatedInitialisationLeavesOneItemThatCallsThePlugin) {
  std::vector<std::string> clicks;
  TTestPluginState& s = LoadTestPlugin();
  s.Menus = {Item("Rollformer file", "File,Export", &clicks)};
  // Only the first entry has a place to go. The others name a popup without items, a control that
  // is no popup menu, and a name the form does not have; each must be passed over without adding
  // an item or stopping the run.
  s.Popups = {{"puExport", Item("Rollformer file", "", &clicks)},
              {"puEmpty", Item("Lost", "")},
              {"tvProject", Item("Lost", "")},
              {"puNowhere", Item("Lost", "")}};
  Files->FirstShow();
  // The second project initialises the plug-in again with the same records. Adding them blindly
  // would give "Rollformer file|Rollformer file".
  NewProject();
  gui::TControl& exportMenu = Form->Find("miExport");
  ASSERT_EQ(MenuCaptions(exportMenu), "Rollformer file");
  EXPECT_EQ(exportMenu.Child(0).Hint(), "Rollformer file hint");
  EXPECT_EQ(MenuCaptions(Form->Find("puExport")), "Export Data|Rollformer file");
  EXPECT_EQ(Form->Find("puEmpty").ChildCount(), 0u);
  EXPECT_EQ(Form->Find("tvProject").ChildCount(), 0u);
  // The item is passed as its own sender, so its caption appears on both sides of " from ". A
  // single entry in clicks also shows that the handler is attached once.
  exportMenu.Child(0).OnClick(exportMenu.Child(0));
  EXPECT_EQ(clicks, std::vector<std::string>{"Rollformer file from Rollformer file"});
}

TEST_F(PluginTest, SettingsGoToTheApplicationsSettingsFile) {
  TTestPluginState& s = LoadTestPlugin();
  Files->FirstShow();
  IPluginInterface& p = *s.Plugin;
  // Nothing is stored yet, so each read returns the default it was given.
  EXPECT_EQ(p.ReadIniString("Strata Export", "ExportDir", "none"), "none");
  EXPECT_EQ(p.ReadIniInt("Strata Export", "Count", 7), 7);
  EXPECT_TRUE(p.ReadIniBool("Strata Export", "Flag", true));
  p.WriteIniString("Strata Export", "ExportDir", "/tmp/out");
  p.WriteIniInt("Strata Export", "Count", -3);
  p.WriteIniBool("Strata Export", "Flag", false);
  EXPECT_EQ(SystemIni().ReadString("Strata Export", "ExportDir", ""), "/tmp/out");
  // The defaults 7 and true differ from the stored -3 and false, so a read that fell back to its
  // default would fail here.
  EXPECT_EQ(p.ReadIniInt("Strata Export", "Count", 7), -3);
  EXPECT_FALSE(p.ReadIniBool("Strata Export", "Flag", true));
}

TEST_F(PluginTest, ProgressDataComeFromTheLiveSelectionDialogOnly) {
  TTestPluginState& s = LoadTestPlugin();
  Files->FirstShow();
  // Addresses the host cannot know: finding them in the record afterwards proves that it was left
  // alone.
  gui::TControl marker(gui::TControlKind::ProgressBar, "marker");
  bool flag = true;
  const TProgressData passed{&marker, &flag};
  TProgressData d = passed;
  s.Plugin->GetSelectDlgProgressData(d);  // no dialog yet: the record stays as passed
  EXPECT_EQ(d.ProgressBar, &marker);
  EXPECT_EQ(d.Cancel, &flag);

  std::shared_ptr<gui::TForm> dlg = s.Plugin->GetSelectDlg(Walker(), {vsPlan, vsAnyFrame}, true, true);
  s.Plugin->GetSelectDlgProgressData(d);
  EXPECT_EQ(d.ProgressBar, &dlg->Find("pbExport"));
  ASSERT_NE(d.Cancel, nullptr);
  EXPECT_FALSE(*d.Cancel);
  EXPECT_TRUE(dlg->Find("rgExportOrder").Visible());

  dlg.reset();  // the plug-in frees the dialog: the host forgets it
  // Put back first, since d still holds pointers into the dialog just freed and would hide whether
  // the host wrote to it.
  d = passed;
  s.Plugin->GetSelectDlgProgressData(d);
  EXPECT_EQ(d.ProgressBar, &marker);
}

TEST_F(PluginTest, RecordsDescribeTheProjectItsPlansAndFrames) {
  Files->FirstShow();
  TPlan& ground = Populate();
  IProject& project = Job();
  const RProjectData p = project.ProjectData();
  EXPECT_FALSE(p.Fail);
  EXPECT_EQ(p.Name, "new");
  EXPECT_EQ(p.ExtFloorFasteners, Job().TallyFasteners(pkWallExt));

  const RPlanData plan = static_cast<IPlanData&>(ground).PlanData();
  EXPECT_EQ(plan.Name, "Ground");
  // Has to stop the test on failure, because Frames[0] is read next.
  ASSERT_EQ(plan.Frames.size(), 2u);
  EXPECT_EQ(plan.Frames[0].Name, "EW1");
  // Item has another static type, so the cast checks at run time that the record's object offers
  // the frame interface; null means it does not.
  auto* frame = dynamic_cast<IFrameData*>(plan.Frames[0].Item);
  ASSERT_NE(frame, nullptr);

  const RFrameData f = frame->FrameData();
  EXPECT_EQ(f.Name, "EW1");
  ASSERT_NE(f.Sticks, nullptr);
  EXPECT_EQ(f.Sticks->Count(), 2);
  // The wall's outline on the plan, corner by corner, in the record's corners and its envelope texts.
  TObject2D& wall = *ground.PlanFrames()[0]->Entity();
  ASSERT_EQ(f.Envelope.size(), std::size_t(wall.PointCount()));
  // Pointers into f, so that the loop can take the four separate fields by index: i = 0 compares
  // P1 and Envelope[0] with the outline's point 0.
  const RPoint2D* corners[] = {&f.Plan.P1, &f.Plan.P2, &f.Plan.P3, &f.Plan.P4};
  for (int i = 0; i < 4; ++i) {
    const RPoint2D at = wall.Point(i)->CoordToPoint();
    EXPECT_EQ(*corners[i], at) << i;
    EXPECT_EQ(RPoint2D::Create(f.Envelope[std::size_t(i)]), at) << f.Envelope[std::size_t(i)];
  }
  // A cast to a reference throws std::bad_cast if the first entry is no stick, so no null check is
  // needed.
  const RStickData s = dynamic_cast<IStick&>(*f.Sticks->At(0)).StickData();
  EXPECT_FALSE(s.Fail);
  EXPECT_EQ(s.StickType, "Plate");
}

TEST_F(PluginTest, APluginDrawsIntoAFrameAndFindsAndDeletesByLayer) {
  Files->FirstShow();
  TPlan& ground = Populate();
  TFrame& wall = *ground.PlanFrames()[0];
  TLayer* construction = Layers().AddLayer("Construction", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite,
                                           gui::TBrushStyle::bsClear, false, true);
  // The plug-in holds the frame as its plan's record hands it over.
  IFrameData& frame = *dynamic_cast<IFrameData*>(static_cast<IPlanData&>(ground).PlanData().Frames[0].Item);
  // The framed wall already has entities of its own, so the counts below are relative to this one.
  const int sticks = wall.Drawing().Count();

  TObject2D* line = frame.AddLineEntity({1000, -500}, {1000, 3000});
  TObject2D* rect = frame.AddRectEntity({0, 0}, {100, 100});
  TObject2D* circle = frame.AddCircleEntity({2000, 1200}, 50);
  // Lives on the test's stack, so the frame must take a copy and cannot adopt it; the check of
  // copy against &chain relies on this.
  TPolyLine chain(false);
  chain.AddLine(std::make_unique<TLine2D>(RPoint2D{0, 0}, RPoint2D{10, 0}));
  chain.AddLine(std::make_unique<TLine2D>(RPoint2D{10, 0}, RPoint2D{10, 10}));
  TObject2D* copy = frame.AddPolyLineEntity(chain);
  auto own = std::make_unique<TLine2D>(RPoint2D{0, 5000}, RPoint2D{10, 5000});
  // The bare pointer is taken before the move, which empties own. From then on the frame owns the
  // line.
  TObject2D* added = own.get();
  frame.AddObject(std::move(own));
  ASSERT_EQ(wall.Drawing().Count(), sticks + 5);
  for (TObject2D* made : {line, rect, circle}) EXPECT_EQ(made->Layer(), construction);
  EXPECT_TRUE(dynamic_cast<TRect2D*>(rect) && dynamic_cast<TCircle*>(circle));
  ASSERT_NE(copy, &chain);
  // Two segments joined at (10, 0) make three points, not four.
  ASSERT_EQ(copy->PointCount(), 3);
  EXPECT_EQ(copy->Point(2)->CoordToPoint(), (RPoint2D{10, 10}));
  EXPECT_GE(wall.Drawing().IndexOf(added), 0);

  // Along y = 1200 from the left: the construction line at x = 1000 comes before the circle at
  // x = 1950; asked for circles only, the circle.
  const TLine2D ray(RPoint2D{-1000, 1200}, RPoint2D{5000, 1200});
  const TCoord2D from(-1000, 1200);
  double distance = 0;
  EXPECT_EQ(frame.GetClosestIntersection(from, ray, distance, {typeid(TLine2D)}), line);
  // Measured from the start point: 1000 - (-1000) = 2000. The circle's near side is at 2000 - 50 =
  // 1950, which gives 2950 below.
  EXPECT_DOUBLE_EQ(distance, 2000);
  EXPECT_EQ(frame.GetClosestIntersection(from, ray, distance, {typeid(TCircle)}), circle);
  EXPECT_DOUBLE_EQ(distance, 2950);
  const TLine2D miss(RPoint2D{-1000, 9000}, RPoint2D{5000, 9000});
  EXPECT_EQ(frame.GetClosestIntersection(from, miss, distance, {typeid(TCircle)}), nullptr);

  std::vector<TObject2D*> onLayer = frame.GetObjectsOnLayer("Construction");
  // Both lists are sorted by address, so the test does not depend on the order in which the frame
  // returns its objects.
  std::sort(onLayer.begin(), onLayer.end());
  std::vector<TObject2D*> made{line, rect, circle};
  std::sort(made.begin(), made.end());
  EXPECT_EQ(onLayer, made);
  EXPECT_TRUE(frame.GetObjectsOnLayer("Nowhere").empty());
  frame.DeleteObjectsOnLayer("Nowhere");
  EXPECT_EQ(wall.Drawing().Count(), sticks + 5);
  frame.DeleteObjectsOnLayer("Construction");
  // Of the five added, line, rect and circle go; the polyline's copy and the line handed over by
  // AddObject stay. The three pointers must not be used after this.
  EXPECT_EQ(wall.Drawing().Count(), sticks + 2);
  EXPECT_TRUE(frame.GetObjectsOnLayer("Construction").empty());
}

// The machine a frame is made on, as the import asks for it: its sections, and whether its
// plates are a track (a channel without lips) or a lipped section like its studs.
TEST_F(PluginTest, TheFrameMachineSaysWhetherItsPlatesAreATrack) {
  Files->FirstShow();
  Populate();
  TConfiguration* c = Job().ProjectConfiguration(0);
  // Every pointer followed below is checked here, and the test stops if one is null.
  ASSERT_TRUE(c && c->Plate && c->Stud && c->Plate->SectionProfile && c->Stud->SectionProfile);
  TPluginInterface Interface(&Job());
  RMachineData m = Interface.FrameMachine(0);
  ASSERT_FALSE(m.Fail);
  EXPECT_EQ(m.Name, c->Name());
  EXPECT_EQ(m.PlateTrack, c->Plate->SectionProfile->ClassName() == "TUSection");
  // The configuration is about to point at sections on this test's stack. The real one must be put
  // back before they go out of scope, so no ASSERT may return in between.
  TUSection* before = c->Plate->SectionProfile;
  TUSection track(41, 41, 92, 4, false);
  c->Plate->SectionProfile = &track;
  m = Interface.FrameMachine(0);
  c->Plate->SectionProfile = before;
  EXPECT_TRUE(m.PlateTrack);
  EXPECT_NEAR(m.PlateWeb, 92, 1e-9);
  EXPECT_NEAR(m.StudWeb, c->Stud->SectionProfile->Web(), 1e-9);
  // A TCSection is also accepted as a TUSection*, so the pointer's type cannot tell the two apart.
  // The web of 92 is the same as before, which leaves the class as the difference to be seen.
  TCSection lipped(41, 41, 92, 12, 6, false);
  c->Plate->SectionProfile = &lipped;
  m = Interface.FrameMachine(0);
  c->Plate->SectionProfile = before;
  EXPECT_FALSE(m.PlateTrack);
}
