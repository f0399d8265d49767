// The build window: one frame of a plan in elevation, in a CAD view of its own over the frame's
// drawing, with "Rebuild", "Frame OK" and the "Modified" lamp, the framing tools, the current
// layer, and a frame list with "Previous Frame" and "Next Frame" that switch to another frame of
// the plan without closing the window. It runs modally; while it is open it is the application's
// current CAD view, and the auto-extend switch is its own ([frmBuild] "Auto Extend").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Plotwell/Primitives.h"
#include "forms/InternationalForm.h"
#include "shell/FrameRebuild.h"

class TBuildTools;
class TCmdCADView;
class TFrame;
class TFrameObject;
class TFrameEntities;
class TGraphicLight;
class TLayerDropDown;
class TLine2D;
class TMenuItemHint;
class TObject2D;

namespace gui {
class TAction;
class TActionList;
class TImageList;
}  // namespace gui

class TfrmBuild : public TInternationalForm, public IFrameBuildView {
 public:
  TfrmBuild();
  ~TfrmBuild() override;

  // Shows the frame in a new build window until the user closes it; with DockInPlaceOf (the main
  // window's CAD area) the window shows there instead of on its own. Without a frame the window
  // is made and freed without showing.
  static void Execute(TFrame* Frame, gui::TControl* DockInPlaceOf = nullptr);

  // Shows another frame of the plan in the open window.
  void SetFrame(TFrame* Frame);
  TFrame* Frame() const { return FFrame; }
  void NextFrame();
  void PreviousFrame();
  // The project of the frames shown is about to be freed: the window lets go of them (its line
  // leaves the frame's drawing while there is one) and closes.
  void ProjectClosing();

  TCmdCADView& CAD() const { return *FCAD; }
  TBuildTools& Tools() const { return *FTools; }
  const TGraphicLight& ModifiedLamp() const { return *FLamp; }
  // The base reference line shown in the frame's drawing, or null.
  TLine2D* ReferenceLine() const { return FReferenceLine; }
  gui::TAction& SystemAction(const std::string& Name) const;

  // ---- IFrameBuildView -----------------------------------------------------------------------
  TFrame& ShownFrame() override { return *FFrame; }
  TCmdCADView& FrameCAD() override { return *FCAD; }
  void ReferenceLineFreed() override { FReferenceLine = nullptr; }
  void SetRebuildEnabled(bool Enabled) override;
  void SetFrameOKEnabled(bool Enabled) override;
  void ShowModified(bool Lit) override;
  void FrameStatusChanged() override;

 protected:
  void FormCreate() override;
  void DoShow() override;
  void DoClose(gui::TCloseAction& Action) override;

 private:
  void DeclareActions();
  void DeclareMainBar();
  void DeclareMenu();
  void DeclareFrameList();
  void ShowFrame();
  void FillFrameList();
  void DrawFrameItem(int Index, gui::TCanvas& Canvas, const gui::TRect& Rect, bool Selected);
  void UpdateTitle();
  void FrameChanged();
  void EntityProperties(TObject2D& Entity);
  // The stick dialog on the stick, or on the selected sticks when more are selected.
  void StickProperties(TFrameObject& Stick);
  void CurrentLayerChanged();
  void PlaceReferenceLine();
  void RemoveReferenceLine();
  void RebuildClicked();
  void ReorderDrawing();
  void KeyPressed(int Key, gui::TShiftState Shift);
  void KeyReleased(int& Key, gui::TShiftState Shift);
  void ImportDrawing();
  void RememberFit();
  void RefitOnResize();

  TFrame* FFrame = nullptr;
  std::unique_ptr<gui::TActionList> FSystemActions;
  std::unique_ptr<gui::TActionList> FBuildActions;
  std::unique_ptr<TCmdCADView> FCAD;
  std::unique_ptr<TBuildTools> FTools;
  std::unique_ptr<TGraphicLight> FLamp;
  TLine2D* FReferenceLine = nullptr;  // in FReferenceDrawing, which owns it
  TFrameEntities* FReferenceDrawing = nullptr;
  gui::TControl* cmbFrames = nullptr;
  std::unique_ptr<TLayerDropDown> FLayers;
  std::unique_ptr<TMenuItemHint> FMenuHint;
  std::unique_ptr<gui::TImageList> FBarImages;  // of the main bar
  // The view's world when the frame was last fitted to it; a resize fits again while it is
  // unchanged (the user has not zoomed or panned since).
  std::optional<TBox> FFittedWorld;
  bool FProjectGone = false;  // ProjectClosing let go of the frames
};

// "Import DXF": the drawing viewer, which converts a drawing's entities into the frame's drawing.
// The program hands it in (the viewer is not part of the application library); while none is
// set the action stays disabled.
std::function<void(TFrame& Frame)>& BuildWindowDrawingImport();

// The open build window and the frame it shows; null while none is open.
TfrmBuild*& ActiveBuildWindow();
TFrame*& ActiveBuildFrame();
