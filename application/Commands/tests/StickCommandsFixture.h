// A wall frame's drawing shown in a CAD view, as the build window shows it, with the window's
// "Flipped" box and explicit-tool list: the stick commands run on it under the replayed input.
#pragma once

#include "CommandsFixture.h"

#include "framing/FrameEntities.h"
#include "framing/PlatesStuds.h"
#include "gui/Controls.h"

#include <vector>

// Base for the stick command tests. SetUp swaps the plan for a frame drawing in the view, so the
// clicks and keys of the base fixture then act on Frame2D. The four pointers are set there and own
// nothing.
class StickViewTest : public PlanViewTest {
 protected:
  void SetUp() override {
    PlanViewTest::SetUp();
    // A layer is added only when its name is not found, so one that the base fixture already made
    // is kept.
    for (const char* name : {"Plates", "Studs", "Explicit", "Service", "FrameID"})
      if (!Layers().LayerByName(name))
        Layers().AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                          true);
    WallFrame = Wall({0, 2000}, {3000, 2000})->GetFrame();
    Frame2D = &WallFrame->Drawing();
    View->SetEntities(Frame2D);
    View->Drawer->SetWorld(TBox::Create(0, Height, Width, 0));
    Flipped = &Form->Add(gui::TControlKind::CheckBox, "cbFlipped");
    ToolBox = &Form->Add(gui::TControlKind::ComboBox, "cmbExplicitTools");
  }

  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> r;
    // The cast also accepts derived classes, and the result is in drawing order. It is a separate
    // list, so a caller may delete entities from the drawing while looping over it.
    for (int i = 0; i < Frame2D->Count(); ++i)
      if (auto* e = dynamic_cast<T*>(Frame2D->Entity(i))) r.push_back(e);
    return r;
  }
  template <class T>
  T* Put(std::unique_ptr<T> E) {
    // Ownership goes to the drawing; the returned pointer is for looking at the piece only.
    return static_cast<T*>(InsertEntity(*Frame2D, std::move(E)));
  }
  TPlate* FramePlate(const RPoint2D& A, const RPoint2D& B) {
    return Put(std::make_unique<TPlate>("P", A, B, nullptr, Config.get()));
  }
  TStud* FrameStud(const RPoint2D& A, const RPoint2D& B) {
    return Put(std::make_unique<TStud>("S", A, B, nullptr, Config.get()));
  }
  TUndoRedoManager& FrameUndos() const { return *UndoRedoManagerOf(Frame2D); }
  void UndoFrame() { FrameUndos().Undo(View->Tools()); }
  void RedoFrame() { FrameUndos().Redo(View->Tools()); }

  TFrame* WallFrame = nullptr;
  TFrameEntities* Frame2D = nullptr;
  gui::TControl* Flipped = nullptr;
  gui::TControl* ToolBox = nullptr;
};
