// A plan shown in a CAD view on a form, driven headlessly by a replay of user input: the framing
// commands run on it as they run in the main window. The drawing area is 800 x 600 pixels showing
// the world (0, 0)-(800, 600), so a pixel (x, y) is the world point (x, 600 - y). Walls are 89
// thick (the default section's web).
#pragma once

#include "Commands/MorvantaDragCommand.h"
#include "Commands/PlanClipboardCommands.h"
#include "Plotwell/CADDraw.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "Plotwell/Commands/UndoRedo.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Layer.h"
#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "gui/Actions.h"
#include "gui/Forms.h"
#include "project/Plan.h"
#include "scripting/ApplicationState.h"
#include "tests/FramingFixture.h"
#include "tests/TestProject.h"
#include "utf8ini/Utf8Ini.h"

#include <memory>
#include <string>

// Tests register a command, start it through its action and feed mouse and key input to the
// drawing area. They then read the outcome from the plan's drawing, its undo manager and the
// command line.
class PlanViewTest : public FramingTest {
 protected:
  static constexpr int Width = 800;
  static constexpr int Height = 600;

  void SetUp() override {
    InstallUndoRedoManager();
    FramingTest::SetUp();
    for (const char* name : {"Construction", "SnapMarker", "Highlighted", "ZoomWindow", "WallsTrusses", "PlanID"})
      Layers().AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                        true);
    // The switch lives outside the fixture, so it is set for each test rather than left as the
    // last one had it.
    SetAutoExtendEnabled(true);
    Project.Config = Config.get();
    Plan = std::make_unique<TPlan>(&Project, 1);
    Plan->Text = "Ground";
    Ini = std::make_unique<TUtf8Ini>(TUtf8Ini::TFromText{""});
    Form = std::make_unique<gui::TForm>("frmCAD", "CAD");
    Form->SetClientSize(Width, Height + 200);
    View = std::make_unique<TCmdCADView>(*Form);
    View->Initialise([this]() -> TUtf8Ini& { return *Ini; }, PlanClipboardFormat());
    View->CommandLine().OnCommandToHistory = [this](TCommandLine&, const std::string& c) { View->CheckCommands(c); };
    // The form's client area is 800 x 800; this gives the drawing area the 800 x 600 that Px
    // counts on.
    View->DrawAreaControl().InputResized(Width, Height);
    View->SetEntities(&Plan->Drawing());
    // One world unit per pixel with Y upwards, so Px only has to flip Y.
    View->Drawer->SetWorld(TBox::Create(0, Height, Width, 0));
    View->UpdateStaticBMP();
    AppState().ActivePlan = Plan.get();
    AppState().ActiveCADView = View.get();
    InstallFramingCommandHooks();
  }

  void TearDown() override {
    ActiveDragUndo() = nullptr;
    SetModifierKeysQuery(nullptr);
    // AppState holds plain pointers to the plan and the view, so it is cleared before they are
    // destroyed. The view goes before the plan whose drawing it shows and the form it was built
    // on.
    AppState().Reset();
    View.reset();
    Plan.reset();
    Form.reset();
    FramingTest::TearDown();
  }

  // Registers a command as the view's command of its key (replacing the view's own).
  template <class C, class... A>
  C& Register(A&&... Args) {
    // The running count keeps the names apart: ac0, ac1 and so on.
    gui::TAction& a = TestActions.Add("ac" + std::to_string(TestActions.Count()));
    auto command = MakeCommand<C>(a, std::forward<A>(Args)...);
    View->Tools().Replace(command.Get());
    // The local handle ends here, so the reference is good only while the tool list holds the
    // command.
    return *command;
  }
  static void Start(TCADCommand& Command) { Command.GetAction()->Execute(); }

  // ---- the replay -----------------------------------------------------------------------
  gui::TControl& Area() const { return View->DrawAreaControl(); }
  // Fractions are cut off before the flip: Y 346.5 becomes 346 and then pixel 254, so the input
  // lands at 346.
  static gui::TPoint Px(double X, double Y) { return {int(X), Height - int(Y)}; }
  void MoveTo(double X, double Y, gui::TShiftState Shift = 0) {
    const gui::TPoint p = Px(X, Y);
    Area().InputMouseMove(Shift, p.X, p.Y);
  }
  void ClickAt(double X, double Y, gui::TShiftState Shift = 0) {
    // The move comes first, so a command has followed the cursor to the point before the button
    // goes down.
    MoveTo(X, Y, Shift);
    const gui::TPoint p = Px(X, Y);
    Area().InputMouseDown(gui::TMouseButton::mbLeft, Shift | gui::ssLeft, p.X, p.Y);
    Area().InputMouseUp(gui::TMouseButton::mbLeft, Shift, p.X, p.Y);
  }
  void Key(int VirtualKey, char32_t Char) {
    // A key press follows only if the key down was not consumed and there is a character; the key
    // up is sent either way.
    if (!Area().InputKeyDown(VirtualKey, 0) && Char) Area().InputKeyPress(Char);
    Area().InputKeyUp(VirtualKey, 0);
  }
  void Escape() { Key(gui::VK_ESCAPE, U'\x1b'); }
  // Typed text; "\r" is Enter.
  void Type(std::string_view Text) {
    // Going through unsigned char stops a byte above 127 from being sign-extended into a huge
    // character code.
    for (char c : Text) Area().InputKeyPress(char32_t(static_cast<unsigned char>(c)));
  }

  // ---- the plan -------------------------------------------------------------------------
  TWallObject* Wall(const RPoint2D& S, const RPoint2D& E, const char* Name = "W") {
    // The constructor is given E ahead of S, the reverse of this helper's parameters. The drawing
    // takes ownership, and the returned pointer is only borrowed.
    return static_cast<TWallObject*>(
        InsertEntity(Plan->Drawing(), std::make_unique<TWallObject>(Name, 1, Config.get(), nullptr, E, S)));
  }
  // In drawing order, not by position, so tests that care about left and right sort the result.
  std::vector<TWallObject*> Walls() const {
    std::vector<TWallObject*> r;
    for (int i = 0; i < Plan->Drawing().Count(); ++i)
      if (auto* w = dynamic_cast<TWallObject*>(Plan->Drawing().Entity(i))) r.push_back(w);
    return r;
  }
  // This is the plan's own history; a test that shows another drawing needs that drawing's
  // manager.
  TUndoRedoManager& Undos() const { return *UndoRedoManagerOf(&Plan->Drawing()); }
  void Undo() { Undos().Undo(View->Tools()); }
  void Redo() { Undos().Redo(View->Tools()); }
  // Index 0 is the latest line.
  std::string History(int Index = 0) const { return View->CommandLine().HistoryLine(Index); }
  std::string Prompt() const { return View->CommandLine().FixedText(); }

  TTestProject Project;
  std::unique_ptr<TPlan> Plan;
  gui::TActionList TestActions;
  // The view's callback reads this, and TearDown leaves it alone, so it is still there while the
  // view is destroyed.
  std::unique_ptr<TUtf8Ini> Ini;
  std::unique_ptr<gui::TForm> Form;
  std::unique_ptr<TCmdCADView> View;
};

// The corners of a stick, in order.
inline std::vector<RPoint2D> Corners(const TObject2D& S) {
  std::vector<RPoint2D> r;
  for (int i = 0; i < 4; ++i) r.push_back(S.Point(i)->CoordToPoint());
  return r;
}

// Want sets how many corners are compared, at most four.
inline void ExpectCorners(const TObject2D& S, const std::vector<RPoint2D>& Want, double Tol = 1e-6) {
  const std::vector<RPoint2D> got = Corners(S);
  for (std::size_t i = 0; i < Want.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(got[i], Want[i].X, Want[i].Y, Tol);
  }
}
