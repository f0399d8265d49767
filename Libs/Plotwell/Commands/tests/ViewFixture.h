// A CAD view on a form, driven headlessly by a replay of user input: mouse
// moves, clicks, wheel steps, middle-button presses, keys and typed text. The
// drawing area is 800 x 600 pixels showing the world (0, 0)-(800, 600), so a
// pixel (x, y) is the world point (x, 600 - y).
#pragma once

#include "Plotwell/CADDraw.h"
#include "Plotwell/Commands/AddCommand.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "Plotwell/Commands/UndoRedo.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/PlotwellTypes.h"
#include "gui/Actions.h"
#include "gui/Forms.h"
#include "gui/Headless.h"
#include "gui/Timers.h"
#include "parser/FlagManager.h"
#include "system/ByteStream.h"
#include "utf8ini/Utf8Ini.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The drawing as it streams to a file: two drawings alike byte for byte are the same drawing.
inline std::vector<std::uint8_t> DrawingBytes(const TEntities& Drawing) {
  TDStream s(std::make_unique<TMemoryStream>(), false);
  s.Put(&Drawing);
  return static_cast<TMemoryStream&>(s.Stream()).Bytes();
}

// A line whose destruction is counted: tells when a memento frees its entity.
class TProbeLine : public TLine2D {
 public:
  static int Live;
  TProbeLine(const RPoint2D& S, const RPoint2D& E) : TLine2D(S, E) { ++Live; }
  ~TProbeLine() override { --Live; }
};
inline int TProbeLine::Live = 0;

// A two-click line command (start, then the end dragged with the cursor),
// the smallest placing command: one undo step per line.
class TTestLineCommand : public TPlaceEntityCommand {
 public:
  TTestLineCommand(gui::TAction& anAction, TCmdCADView& View, std::string aKey = "TLINE",
                   std::string_view Text = "TLINE|TL|Test line")
      : TPlaceEntityCommand(Text, &View, &anAction), FKey(std::move(aKey)) {}
  std::string GetKey() override { return FKey; }
  void OnActionExecute(TObject*) override {
    CmdCAD->CommandLine().SetFixedText("Start coordinate:");
    CmdCAD->Inserting = true;
    CmdCAD->SetSnap();
    NeedClick = true;
    NeedPaint = true;
  }
  void StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view, TInfoType Info) override {
    if (Info == TInfoType::itActionInput) {
      CmdCAD->Cancel(false);
      return;
    }
    if (Info != TInfoType::itMouseClick) return;
    if (!NewLine) {
      auto line = std::make_unique<TProbeLine>(Data.Where, Data.Where);
      line->SetLayer(GetLayer());
      NewLine = static_cast<TLine2D*>(InsertEntity(*CmdCAD->Entities(), std::move(line)));
      CmdCAD->DragObject = NewLine;
      CmdCAD->CommandLine().SetFixedText("End coordinate:");
      UsingDrag = true;
      CmdCAD->StartDrag();
      return;
    }
    UsingDrag = false;
    CmdCAD->DragObject = nullptr;
    EntityCollection->Insert(NewLine);
    NewLine = nullptr;
    CmdCAD->CommandLine().SetFixedText("Start coordinate:");
  }
  void Cancel() override {
    if (NewLine) {
      CmdCAD->CancelDrag();
      NewLine = nullptr;
    }
    TPlaceEntityCommand::Cancel();
  }
  TLine2D* NewLine = nullptr;

 private:
  std::string FKey;
};

// A command that wants clicks and records every step it is given.
class TRecorderCommand : public TCADCommand {
 public:
  struct TStep {
    TInfoType Info;
    RSnapResult Data;
    std::string Chars;
  };
  TRecorderCommand(gui::TAction& anAction, TCmdCADView& View)
      : TCADCommand("RECORD|RC|Record input", &View, &anAction, false) {}
  std::string GetKey() override { return "RECORD"; }
  void ActionExecute(TObject* Sender) override {
    TCADCommand::ActionExecute(Sender);
    CmdCAD->CommandLine().SetFixedText("Point:");
    CmdCAD->Inserting = true;
    CmdCAD->SetSnap();
    NeedClick = true;
  }
  void StateExecute(const RSnapResult& Data, const TCoord2D&, std::string_view Chars, TInfoType Info) override {
    Steps.push_back({Info, Data, std::string(Chars)});
  }
  void Cancel() override {
    ++Cancels;
    CmdCAD->SetActiveCommand(nullptr);
  }
  std::vector<TStep> Steps;
  int Cancels = 0;
};

class ViewTest : public ::testing::Test {
 protected:
  static constexpr int Width = 800;
  static constexpr int Height = 600;

  void SetUp() override {
    RegisterPlotwellTypes();
    TFlagManager::Reset();
    TLayers::ReleaseInstance();
    TLayers& l = Layers();
    using namespace gui;
    for (const char* name : {"0", "Manual", "Text", "Construction"})
      l.AddLayer(name, clBlack, TPenStyle::psSolid, clWhite, TBrushStyle::bsClear, false, true);
    l.AddLayer("SnapMarker", clRed, TPenStyle::psSolid, clWhite, TBrushStyle::bsClear, false, true);
    l.AddLayer("Highlighted", clBlack, TPenStyle::psSolid, RGB(255, 200, 200), TBrushStyle::bsSolid, false, true);
    l.AddLayer("Selected", clBlue, TPenStyle::psDot, clWhite, TBrushStyle::bsClear, false, true);
    l.AddLayer("ZoomWindow", clBlack, TPenStyle::psDash, clWhite, TBrushStyle::bsClear, false, true);
    l.SetCurrent(l.LayerByName("0"));
    Ini = std::make_unique<TUtf8Ini>(TUtf8Ini::TFromText{""});
    Form = std::make_unique<gui::TForm>("frmCAD", "CAD");
    Form->SetClientSize(Width, Height + 200);
    View = std::make_unique<TCmdCADView>(*Form);
    View->Initialise([this]() -> TUtf8Ini& { return *Ini; });
    View->CommandLine().OnCommandToHistory = [this](TCommandLine&, const std::string& c) { View->CheckCommands(c); };
    Area().InputResized(Width, Height);
    Drawing = std::make_unique<TEntities>(10, 10, nullptr);
    View->SetEntities(Drawing.get());
    ShowWorld(TBox::Create(0, Height, Width, 0));
  }

  void TearDown() override {
    View.reset();
    Drawing.reset();
    Form.reset();
    TLayers::ReleaseInstance();
    EXPECT_EQ(Driver.Report(), "");
  }

  gui::TControl& Area() const { return View->DrawAreaControl(); }
  void ShowWorld(const TBox& World) {
    View->Drawer->SetWorld(World);
    View->UpdateStaticBMP();
  }
  // The pixel of a world point and back.
  static gui::TPoint Px(double X, double Y) { return {int(X), Height - int(Y)}; }

  // ---- the replay -----------------------------------------------------------------------
  void MoveTo(double X, double Y, gui::TShiftState Shift = 0) {
    const gui::TPoint p = Px(X, Y);
    Area().InputMouseMove(Shift, p.X, p.Y);
  }
  void ClickAt(double X, double Y, gui::TShiftState Shift = 0) {
    MoveTo(X, Y, Shift);
    const gui::TPoint p = Px(X, Y);
    Area().InputMouseDown(gui::TMouseButton::mbLeft, Shift | gui::ssLeft, p.X, p.Y);
    Area().InputMouseUp(gui::TMouseButton::mbLeft, Shift, p.X, p.Y);
  }
  void RightClick() {
    const gui::TPoint p = View->CursorPosition;
    Area().InputMouseDown(gui::TMouseButton::mbRight, gui::ssRight, p.X, p.Y);
    Area().InputMouseUp(gui::TMouseButton::mbRight, 0, p.X, p.Y);
  }
  // Keys as the window gives them: key down, then the character when unused.
  void Key(int VirtualKey, gui::TShiftState Shift = 0, char32_t Char = 0) {
    if (!Area().InputKeyDown(VirtualKey, Shift) && Char) Area().InputKeyPress(Char);
    Area().InputKeyUp(VirtualKey, Shift);
  }
  void Escape() { Key(gui::VK_ESCAPE, 0, U'\x1b'); }
  // Typed text; "\r" is Enter.
  void Type(std::string_view Text) {
    for (char c : Text) Area().InputKeyPress(char32_t(static_cast<unsigned char>(c)));
  }
  void Wheel(int Delta, double X, double Y) {
    MoveTo(X, Y);
    Area().InputMouseWheel(0, Delta, Px(X, Y));
  }

  // ---- what the user sees ---------------------------------------------------------------------
  std::string Prompt() const { return View->CommandLine().FixedText(); }
  std::string History(int Index = 0) const { return View->CommandLine().HistoryLine(Index); }
  TUndoRedoManager& Manager() const { return *UndoRedoManagerOf(Drawing.get()); }
  TLine2D* AddLine(double X0, double Y0, double X1, double Y1) {
    auto line = std::make_unique<TLine2D>(RPoint2D{X0, Y0}, RPoint2D{X1, Y1});
    line->SetLayer(Layers().LayerByName("0"));
    return static_cast<TLine2D*>(InsertEntity(*Drawing, std::move(line)));
  }
  template <class C>
  C& Register(std::string_view ActionName) {
    gui::TAction& a = TestActions.Add(std::string(ActionName));
    auto command = MakeCommand<C>(a, *View);
    View->Tools().Add(command.Get());
    return *command;
  }
  void Start(TCADCommand& Command) { Command.GetAction()->Execute(); }

  gui::THeadlessDriver Driver;
  gui::TActionList TestActions;
  std::unique_ptr<TUtf8Ini> Ini;
  std::unique_ptr<gui::TForm> Form;
  std::unique_ptr<TEntities> Drawing;
  std::unique_ptr<TCmdCADView> View;
};

inline void ExpectPoint(const RPoint2D& P, double X, double Y, double Tol = 1e-9) {
  EXPECT_NEAR(P.X, X, Tol);
  EXPECT_NEAR(P.Y, Y, Tol);
}
