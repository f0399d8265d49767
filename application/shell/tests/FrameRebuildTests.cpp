// The rebuild of a frame, its confirmation and the opening of its script, without the build
// window: a CAD view on a bare form stands for it.
#include "BuildFixture.h"

#include "Plotwell/CADDraw.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Line2D.h"
#include "config/AppSettings.h"
#include "framing/FrameObject.h"
#include "shell/FrameRebuild.h"
#include "utf8ini/Utf8Ini.h"

namespace {

class TViewOfFrame : public IFrameBuildView {
 public:
  explicit TViewOfFrame(TFrame& F) : Frame(F) {
    Form.SetClientSize(800, 700);
    CAD = std::make_unique<TCmdCADView>(Form);
    CAD->Initialise([this]() -> TUtf8Ini& { return Ini; });
    CAD->DrawAreaControl().InputResized(800, 500);
    CAD->SetEntities(&F.Drawing());
  }
  ~TViewOfFrame() { CAD->SetEntities(nullptr); }
  TFrame& ShownFrame() override { return Frame; }
  TCmdCADView& FrameCAD() override { return *CAD; }
  void ReferenceLineFreed() override { ++RefLineFreed; }
  void SetRebuildEnabled(bool E) override { Rebuild = E; }
  void SetFrameOKEnabled(bool E) override { FrameOK = E; }
  void ShowModified(bool L) override { Lamp = L; }
  void FrameStatusChanged() override { ++StatusShown; }

  TFrame& Frame;
  TUtf8Ini Ini{TUtf8Ini::TFromText{""}};
  gui::TForm Form{"frmFrame", "Frame"};
  std::unique_ptr<TCmdCADView> CAD;
  bool Rebuild = true, FrameOK = true, Lamp = false;
  int RefLineFreed = 0, StatusShown = 0;
};

class FrameRebuildTest : public BuildTest {
 protected:
  TObject2D* LineOn(TFrame& F, const char* Layer, bool AutoPlaced = false) {
    auto l = std::make_unique<TLine2D>(RPoint2D{0, -500}, RPoint2D{100, -500});
    l->SetLayer(Layers().LayerByName(Layer));
    l->SetAutoPlaced(AutoPlaced);
    return InsertEntity(F.Drawing(), std::move(l));
  }
  static int Sticks(const TFrame& F) {
    int n = 0;
    for (int i = 0; i < F.Drawing().Count(); ++i) n += dynamic_cast<TFrameObject*>(F.Drawing().Entity(i)) != nullptr;
    return n;
  }
};

}  // namespace

// Showing an unbuilt frame builds it with its script: the undo list is emptied, "Frame OK" is off
// and the view shows the whole frame; "<new>", "Auto" and a script that cannot be found leave
// the frame unbuilt with "Rebuild" off.
TEST_F(FrameRebuildTest, ShowingAFrameOpensItsScriptAndBuildsAnUnbuiltFrame) {
  TFrame& f = AddWall("W", 3000);
  TViewOfFrame view(f);
  LineOn(f, "0");
  f.Drawing().Flags = 0;  // drawn on before the frame had a script
  UndoRedoManagerOf(&f.Drawing())->Add(std::make_unique<TUndoRedoMementoBase>("LINE"));
  OpenShownFrame(view);
  EXPECT_EQ(f.Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(Count(f, "Plates"), 2);
  EXPECT_GT(Count(f, "Studs"), 2);
  EXPECT_EQ(Sticks(f), f.Drawing().Count());  // the hand-drawn line went
  EXPECT_TRUE(view.Rebuild);
  EXPECT_FALSE(view.FrameOK);
  EXPECT_FALSE(UndoRedoManagerOf(&f.Drawing())->CanUndo());
  const TBox world = view.CAD->Drawer->World;
  const TBox frame = f.Drawing().Extents();
  EXPECT_TRUE(world.Left <= frame.Left && world.Right >= frame.Right && world.Bottom <= frame.Bottom &&
              world.Top >= frame.Top);

  struct TCase {
    const char* Script;
    const char* Message;
  } cases[] = {{"<new>", nullptr}, {"Auto", nullptr}, {"Missing", "Unable to open script \"Missing\"."}};
  for (const TCase& c : cases) {
    TFrame& g = AddWall("W", 2000, c.Script);
    TViewOfFrame v(g);
    if (c.Message) {
      services.Expect("Unable to find file \"Missing\"");
      Driver.AnswerMessage(c.Message, gui::mrOk);
    }
    OpenShownFrame(v);
    EXPECT_EQ(g.Status(), TBuildStatus::bsUnbuilt) << c.Script;
    EXPECT_EQ(g.Drawing().Count(), 0) << c.Script;
    EXPECT_FALSE(v.Rebuild) << c.Script;
    EXPECT_FALSE(v.FrameOK) << c.Script;
  }
}

// What a rebuild removes: everything of a frame never edited by hand (the template layers stay
// with the keep-template flag); of an edited frame, only what the script placed when the user
// keeps the changes. The lamp and the manual flag follow the answer.
TEST_F(FrameRebuildTest, RebuildRemovesByTheKeepChangesAnswerAndTheTemplateFlag) {
  struct TCase {
    std::uint8_t Flags;
    int Answer;  // 0: no question
    bool ManualKept, TemplateKept, Lit;
  } cases[] = {
      {0, 0, false, false, false},
      {flgPreserveTemplate, 0, false, true, false},
      {flgModified, gui::mrYes, true, true, true},
      {flgModified | flgPreserveTemplate, gui::mrNo, false, true, false},
      {flgModified, gui::mrNo, false, false, false},
  };
  for (const TCase& c : cases) {
    const std::string label = "flags " + std::to_string(c.Flags) + " answer " + std::to_string(c.Answer);
    TFrame& f = AddWall("W", 3000);
    TViewOfFrame view(f);
    RebuildFrame(view);
    const int built = Sticks(f);
    LineOn(f, "0");
    LineOn(f, "Template");
    LineOn(f, "BuildRefLine");
    f.Drawing().Flags = c.Flags;
    if (c.Answer) Driver.AnswerMessage("This frame has been manually altered. Do you", c.Answer);
    RebuildFrame(view);
    EXPECT_EQ(Sticks(f), built) << label;  // the script's sticks replaced, not doubled
    EXPECT_EQ(Count(f, "0"), c.ManualKept ? 1 : 0) << label;
    EXPECT_EQ(Count(f, "Template"), c.TemplateKept ? 1 : 0) << label;
    EXPECT_EQ(Count(f, "BuildRefLine"), c.TemplateKept ? 1 : 0) << label;
    EXPECT_EQ(view.RefLineFreed, c.TemplateKept ? 1 : 2) << label;
    EXPECT_EQ(view.Lamp, c.Lit) << label;
    EXPECT_EQ(bool(f.Drawing().Flags & flgModified), c.Lit) << label;
    EXPECT_EQ(f.Status(), TBuildStatus::bsBuilt) << label;
  }
}

// The script runs in millimetres on the "Construction" layer into the frame's drawing; afterwards
// the unit setting, the user's layer and the datum are back, also when the script fails. A failed
// script leaves the sticks it placed, with their operations, in a frame that still needs a
// rebuild.
TEST_F(FrameRebuildTest, SessionComesBackAfterTheScriptAlsoWhenItFails) {
  for (const bool fails : {false, true}) {
    TFrame& f = AddWall("W", 3000);
    TViewOfFrame view(f);
    SetUseImperial(true);
    AppState().UnitFlag = true;
    TLayer* users = Layers().LayerByName("Template");
    Layers().SetCurrent(users);
    Layers().UseCurrentLayer = true;
    view.CAD->Datum = RPoint2D{150, 250};
    bool imperial = true, building = false;
    std::string layer;
    SetScriptRunner([&](TScript&, std::string_view Routine) {
      EXPECT_EQ(Routine, "Build");
      imperial = UseImperial() || AppState().UnitFlag || Layers().UseCurrentLayer;
      layer = Layers().Current()->GetName();
      building = BuildingFrameEntities() == &f.Drawing() && f.Drawing().Building() && view.CAD->Datum.X == 0;
      InsertEntity(f.Drawing(),
                   std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get()));
      if (fails) throw EMorvantaException("Error while running script \"Wall\".");
    });
    if (fails)
      EXPECT_THROW(RebuildFrame(view), EMorvantaException);
    else
      RebuildFrame(view);
    EXPECT_FALSE(imperial);
    EXPECT_EQ(layer, "Construction");
    EXPECT_TRUE(building);
    EXPECT_TRUE(UseImperial());
    EXPECT_TRUE(AppState().UnitFlag);
    EXPECT_EQ(Layers().Current(), users);
    EXPECT_TRUE(Layers().UseCurrentLayer);
    EXPECT_EQ(view.CAD->Datum.X, 150);
    EXPECT_EQ(view.CAD->Datum.Y, 250);
    EXPECT_EQ(BuildingFrameEntities(), nullptr);
    EXPECT_FALSE(f.Drawing().Building());
    EXPECT_TRUE(f.Drawing().AllowedToSendInsertMessage);
    EXPECT_EQ(f.Status(), fails ? TBuildStatus::bsRebuild : TBuildStatus::bsBuilt);
    EXPECT_EQ(Sticks(f), 1);
    SetUseImperial(false);
    AppState().UnitFlag = false;
  }
}

// A script error while the window shows an unbuilt frame: the error is shown once, the plate the
// script placed stays, the frame needs a rebuild and "Frame OK" may confirm it.
TEST_F(FrameRebuildTest, ScriptErrorOnShowingIsShownOnceAndLeavesTheFrameToRebuild) {
  UserScript("Broken", "  CADInterface.PlacePlate \"Bottom Plate\", \"0,0\", \"3000,0\"\n  Err.Raise 5");
  TFrame& f = AddWall("W", 3000, "Broken");
  TViewOfFrame view(f);
  services.AcceptAll = true;  // the engine's own report of the failing line
  Driver.AnswerMessage("Error while running script \"Broken\"", gui::mrOk);
  OpenShownFrame(view);
  EXPECT_EQ(f.Status(), TBuildStatus::bsRebuild);
  EXPECT_EQ(Count(f, "Plates") + Count(f, "Construction"), 1);
  EXPECT_TRUE(view.Rebuild);
  EXPECT_TRUE(view.FrameOK);
  EXPECT_EQ(Layers().Current()->GetName(), "0");
}

// "Frame OK" marks the frame built without touching its drawing and tells the main window.
TEST_F(FrameRebuildTest, FrameOKConfirmsWithoutRebuilding) {
  TFrame& f = AddWall("W", 3000);
  TViewOfFrame view(f);
  LineOn(f, "0");
  f.SetStatus(TBuildStatus::bsRebuild);
  MainWindow.Posted.clear();
  ConfirmFrameOK(view);
  EXPECT_EQ(f.Status(), TBuildStatus::bsBuilt);
  EXPECT_EQ(f.Drawing().Count(), 1);
  EXPECT_FALSE(view.FrameOK);
  EXPECT_EQ(view.StatusShown, 1);
  EXPECT_EQ(MainWindow.Posted, std::vector<std::uint32_t>{wmEntityChanged});
}
