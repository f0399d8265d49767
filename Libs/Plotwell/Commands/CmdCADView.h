// The CAD view: the reusable CAD editor panel of the application. It declares
// its controls inside a panel of the host window (a drawing area, a command
// line with its history, two tool bars and two drop-down tool bars, a status
// line) and holds an action list with the standard drawing, editing, snapping
// and viewing tools. It shows one drawing (TEntities) at a time, owns the
// drawer that maps world to screen, holds the active command and turns mouse,
// keyboard and typed input into the calls that drive it. The same logic runs
// in a Qt window and under the headless driver.
#pragma once

#include "CADCommand.h"
#include "CommandLine.h"
#include "DrawArea.h"
#include "Plotwell/Entities.h"
#include "SnapLocator.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCADDraw;
class TCmdToolList;
class TDropDownToolbar;
class TLine2D;
class TUtf8Ini;

namespace gui {
class TAction;
class TActionList;
class TForm;
class TImageList;
}  // namespace gui

enum class TDrawMode : std::uint8_t {
  dmPick,      // ordinary picking
  dmFence,     // a fence is being drawn
  dmDrag,      // an entity or grip is being dragged
  dmMove,      // the selection is being moved
  dmGetPoint,  // a caller waits for a point
  dmGotPoint,
  dmGetEntity,  // a caller waits for an entity
  dmCancelled,
};

// What the view asks of the command registered as "MOVE".
class IMoveCommand {
 public:
  virtual void StartMove() = 0;
  virtual void EndMove(const RSnapResult& Data) = 0;
  virtual void CancelMoving() = 0;
  virtual void AddMoveObjectsToExemptSnaps() = 0;

 protected:
  ~IMoveCommand() = default;
};

// What the view asks of the command registered as "FENCE".
class IFenceCommand {
 public:
  virtual void StartFencing() = 0;
  // Called by every paint while fencing, with the picture being composed.
  virtual void UpdateFence(gui::TCanvas& Picture) = 0;
  virtual void EndFencing() = 0;
  virtual void CancelFencing() = 0;

 protected:
  ~IFenceCommand() = default;
};

class TCmdCADView : public IOwnsCommandLine, public IOwnsSnapLocator, public IOwnsEntities, public IMessageWindow {
 public:
  using TSettingsAccessor = std::function<TUtf8Ini&()>;
  using TViewEvent = std::function<void(TCmdCADView& Sender)>;
  using TEntityEvent = std::function<void(TCmdCADView& Sender, TObject2D& Entity)>;

  // Declares the view's controls inside Parent (a panel or form of the host).
  // The controls stay the host's; the view leaves them without handlers when
  // it is destroyed.
  explicit TCmdCADView(gui::TControl& Parent);
  virtual ~TCmdCADView();
  TCmdCADView(const TCmdCADView&) = delete;
  TCmdCADView& operator=(const TCmdCADView&) = delete;

  // Must be called once before use: settings, drawing area, commands.
  void Initialise(TSettingsAccessor aIniFile, unsigned ClipboardFormat = 0);
  // Creates and registers one command per tool action.
  virtual void SetTools();

  // ---- IOwnsCommandLine, IOwnsSnapLocator, IOwnsEntities, IMessageWindow ----
  RPoint2D GetDatum() override { return Datum; }
  void OnActionInput(TActionInput aActionInput) override;
  bool SpaceCharIsActionInput() override;
  TAidsSet GetAids() override { return Aids; }
  TEntities* GetEntities() override { return FEntities; }
  void SetLastPoint(const RPoint2D& Value) override;
  TCADDraw* GetDrawer() override { return Drawer.get(); }
  IMessageWindow* GetHandle() override { return this; }
  gui::TAction* GetRedoAction() override { return acRedo; }
  gui::TAction* GetUndoAction() override { return acUndo; }
  void SendMessage(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) override;
  void PostMessage(std::uint32_t Msg, std::intptr_t WParam, std::intptr_t LParam) override;
  // Handles the posted messages (the back-end's idle time calls it).
  void ProcessPostedMessages();

  // ---- drawing ----------------------------------------------------------------
  TEntities* Entities() const { return FEntities; }
  void SetEntities(TEntities* Value);
  TCmdToolList& Tools() const { return *ToolList; }
  TCommandLine& CommandLine() const { return *FCommandLine; }
  TSnapLocator& SnapLocator() { return FSnapLocator; }
  TUtf8Ini* IniFile() const;
  unsigned ClipboardFormat() const { return FClipboardFormat; }

  // ---- commands and modes ---------------------------------------------------------
  ICADCommand* ActiveCommand() const { return FActiveCommand.Get(); }
  void SetActiveCommand(ICADCommand* Value);
  std::string CommandText(ICADCommand& aCommand) const;
  // True when the action is the active command's own: its execution is swallowed.
  bool ToolActionsExecute(gui::TAction& anAction);
  // The command line's command-to-history handler: runs a typed command name.
  void CheckCommands(const std::string& aCommand);
  bool Cancel(bool KeepSelected);
  void CancelDrag();
  void CancelFencing();
  void CancelMoving();
  void StartDrag();
  void StartMove();
  void Drag();
  void EndDrag(const RSnapResult* aSnapResult);
  // Waits (handling input) for a click; false when cancelled or when
  // aModalForm gets a modal result meanwhile.
  bool GetPoint(RPoint2D& aPoint, gui::TForm* aModalForm = nullptr);
  bool GetEntity(TObject2D*& Entity, RPoint2D& Where);
  void SetSnap();
  void SaveModes();
  void RestoreModes();
  RSnapResult LocateSnap(const TCoord2D& P, const std::vector<TObject2D*>* ExemptCollection, double aDist);
  // The command registered under the key, or nil.
  ICADCommand* Command(std::string_view Key) const;
  // The registered move and fence commands, or nil.
  IMoveCommand* MoveCommand() const;
  IFenceCommand* FenceCommand() const;

  // ---- input ---------------------------------------------------------------------------
  void Click(const RSnapResult* aSnapResult);
  void Move(gui::TShiftState Shift, int X, int Y);
  bool EnteredPoint(std::string_view Text);
  bool StringToPoint(std::string_view Text, RPoint2D& aPoint);
  // What the host window does with a typed character: Backspace deletes,
  // Escape cancels, every other character goes to the command line.
  void KeyPress(char32_t Key);
  // Arrow keys pan while the mouse is over the view; true when used.
  bool KeyDown(int Key, gui::TShiftState Shift);
  bool CADMouseWheel(gui::TShiftState Shift, const gui::TPoint& MousePos, int WheelDelta);
  void PanDrawArea(int X, int Y);
  void SplitterMoved();
  // The shift state of the last mouse or key event.
  gui::TShiftState ShiftState() const { return FShift; }
  void SetShiftState(gui::TShiftState Value) { FShift = Value; }

  // ---- view and picture -----------------------------------------------------------
  void ZoomAll();
  void ZoomEntity(TObject2D& anEntity);
  void ZoomWindow();
  // Moves the mouse pointer onto the coordinate (kept inside the drawing
  // area), then the cross hairs to the pointer.
  void SetCursorToCoord(const RPoint2D& Coord);
  // Moves the mouse pointer onto the cross hairs.
  void CrossHairsToMouse();
  void MouseToCrossHairs();
  // Marks the static picture for drawing again and repaints the area.
  void UpdateStaticBMP();
  // Draws the static picture now when it is out of date.
  void RenderStaticPicture();
  gui::TColor BackgroundColor() const;
  void Resize();
  void HideAllToolActions();
  void ShowAllToolActions();
  // The drawer's font name and size for texts.
  const std::string& Font() const;
  void SetFont(std::string_view Name);
  double FontSize() const;
  void SetFontSize(double Value);
  bool AllowDraw() const { return FAllowDraw; }
  void SetAllowDraw(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool Use45Aid() const;
  void SetUse45Aid(bool Value);
  bool UseOrthagonalAid() const;
  void SetUseOrthagonalAid(bool Value);
  void SaveSnaps(TUtf8Ini& Reg, std::string_view Section);
  void RestoreSnaps(const TUtf8Ini& Reg, std::string_view Section);
  // Removes and frees a control that lies on the tool bar.
  void RemoveToolButton(gui::TControl& Control, gui::TControl& ToolBar);

  // ---- clipboard --------------------------------------------------------------------
  int Copy(unsigned Format);
  int Cut(unsigned Format, TRemovedEntities* cutItems);
  int CopyToClipboard(unsigned Format, bool CopyOnly, TRemovedEntities* List);

  // ---- controls and actions ------------------------------------------------------------
  gui::TControl& Parent() const { return FParent; }
  gui::TControl& DrawAreaControl() const { return *FDrawAreaControl; }
  gui::TControl& CommandLineControl() const { return *stCommandLine; }
  gui::TControl& HistoryControl() const { return *lboxHistory; }
  gui::TControl& StatusLine() const { return *FStatusLine; }
  gui::TControl& ViewToolBar() const { return *tbViewTools; }
  gui::TControl& DrawToolBar() const { return *tbDrawTools; }
  gui::TActionList& ToolActions() const { return *FToolActions; }
  // The action of the given name ("acLine"); raises for an unknown name.
  gui::TAction& ToolAction(std::string_view Name) const;
  // The tool button that shows the action, or nil.
  gui::TControl* ToolButtonOf(const gui::TAction& anAction) const;
  // The tool button of the given name ("btnSnapEnd"), or nil.
  gui::TControl* FindToolButton(std::string_view Name) const;

  gui::TAction* acCancel = nullptr;
  gui::TAction* acUndo = nullptr;
  gui::TAction* acRedo = nullptr;
  gui::TAction* acPaste = nullptr;
  gui::TAction* acZoomAll = nullptr;
  gui::TAction* acZoomWindow = nullptr;

  // ---- events ---------------------------------------------------------------------------
  TViewEvent OnCancel;
  TViewEvent OnChange;
  TEntityEvent OnCADDblClick;
  TEntityEvent OnRightClick;
  TViewEvent OnRightClickNoObj;
  TViewEvent OnToolDown;

  // ---- state (shared with the commands) ------------------------------------------------------
  gui::TPoint CursorPosition;  // last mouse position in the drawing area
  RPoint2D GotPoint;
  TObject2D* GotEntity = nullptr;
  RPoint2D GotWhere;
  bool FIsNewEntity = false;  // the dragged object is a new entity of the running command
  TCrossHairMode oldCrossMode = TCrossHairMode::cmPick;
  TDrawMode OldMode = TDrawMode::dmPick;
  TAidsSet Aids = 0;
  std::unique_ptr<TCrossHairs> CrossHairs;
  RPoint2D Datum;
  std::unique_ptr<TLine2D> DragLine;  // from the drag start to the cursor while dragging
  TObject2D* DragObject = nullptr;    // entity being dragged or created
  std::unique_ptr<TDrawArea> DrawArea;
  std::unique_ptr<TCADDraw> Drawer;
  RPoint2D Entered;  // last typed point, relative to the datum
  std::vector<TObject2D*> ExemptSnaps;
  double GridSize = 0;
  bool Inserting = false;
  ICADCommandRef LastCADCommand;
  // Base of relative typed points, in world coordinates.
  RPoint2D LastPoint;
  TDrawMode Mode = TDrawMode::dmPick;
  bool MouseInDrawArea = false;
  bool Panning = false;
  RPoint2D PanStart;
  gui::TPoint SnapMarkerCenter;
  bool FDrawSnapMarker = false;
  double SnapValue = 100;
  TStaticPicture StaticBMP;
  std::unique_ptr<TCmdToolList> ToolList;
  bool Vertical = false;  // the orthogonal drag is locked to the vertical
  bool FDestroying = false;
  bool FUseEntered = false;
  TMeasuringCanvas MeasuringCanvas;

 private:
  void DeclareControls();
  void DeclareActions();
  void DeclareToolBars();
  void AttachDropDownBars();
  void DetachControls();
  void HookDrawArea();
  void RegisterCommand(ICADCommand* Command);
  void HandleMessage(std::uint32_t Msg);
  void ActiveCommandCancelled(ICADCommand& Command);
  void ClickInPick(const RSnapResult& Located, const TCoord2D& Cursor);
  void ClickInMove(const RSnapResult& Located, const TCoord2D& Cursor);
  void ActionInputWithoutCommand(const std::string& Text);
  void ShowSnapMarker(const TCoord2D& At);
  RPoint2D ConstrainToAids(const RPoint2D& Target);
  bool DistanceAlongDrag(double D, RPoint2D& aPoint);
  bool ReadLength(std::string_view Text, double& Value) const;
  void PanBy(double DX, double DY);

  gui::TControl& FParent;
  gui::TControl* FDrawAreaControl = nullptr;
  gui::TControl* stCommandLine = nullptr;
  gui::TControl* lboxHistory = nullptr;
  gui::TControl* FStatusLine = nullptr;
  gui::TControl* tbViewTools = nullptr;
  gui::TControl* tbDrawTools = nullptr;
  gui::TControl* ddDistance = nullptr;
  gui::TControl* ddPolygon = nullptr;
  std::unique_ptr<gui::TActionList> FToolActions;
  std::unique_ptr<TDropDownToolbar> FDistanceBar;
  std::unique_ptr<TDropDownToolbar> FPolygonBar;
  std::unique_ptr<gui::TImageList> FToolImages;
  std::unique_ptr<gui::TImageList> FDistanceImages;
  std::unique_ptr<gui::TImageList> FPolygonImages;
  ICADCommandRef FActiveCommand;
  unsigned FClipboardFormat = 0;
  std::unique_ptr<TCommandLine> FCommandLine;
  TSnapLocator FSnapLocator;
  bool FAllowDraw = true;
  TEntities* FEntities = nullptr;  // not owned
  TSettingsAccessor FIniFile;
  bool FReadOnly = false;
  bool FStaticDirty = true;
  gui::TShiftState FShift = 0;
  std::deque<std::uint32_t> FPosted;
  int FIdleHandler = 0;
};

// The clipboard format the view uses unless it is given another.
unsigned Object2DClipboardFormat();
