#pragma once
// Forms: the top of a control tree, with modal results, closing, focus, key
// handling and the view that the current back-end makes for it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

namespace gui {

class IFormView;
class TActionList;

enum class TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
enum class TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum class TBorderStyle : std::uint8_t { bsSizeable, bsDialog, bsSingle, bsToolWindow, bsNone };
enum class TFormPosition : std::uint8_t { poDesigned, poScreenCenter, poOwnerFormCenter, poMainFormCenter };

// The shape of a window that is not its rectangle: the union of rounded rectangles and polygons,
// in client coordinates (a balloon with its stem). Empty: the whole rectangle.
struct TWindowRegion {
  struct TRoundRect {
    TRect Rect;
    int EllipseWidth = 0, EllipseHeight = 0;  // the corners' ellipse, as the desktop's rounded rectangles
  };
  std::vector<TRoundRect> RoundRects;
  std::vector<std::vector<TPoint>> Polygons;
  bool Empty() const { return RoundRects.empty() && Polygons.empty(); }
  // Whether the pixel at (x, y) belongs to the window (its centre lies inside one of the shapes).
  bool Contains(TPoint pixel) const;
};

class TForm : public TControl {
 public:
  explicit TForm(std::string name, std::string caption = {});
  ~TForm() override;

  // The creation step that follows construction (translation, fonts, OnCreate).
  // Forms are made by CreateForm, which calls it; calling it again does nothing.
  void Create();
  bool IsCreated() const { return FCreated; }

  // Controls by name (letter case ignored, as the form designer did) or by numeric id.
  TControl& Find(std::string_view name) const;
  TControl* FindOrNull(std::string_view name) const;
  TControl& operator[](std::string_view name) const { return Find(name); }
  TControl& Item(int id) const;
  TControl* ItemOrNull(int id) const;
  // Every control in declaration order (depth first), the form excluded.
  std::vector<TControl*> AllControls() const;

  // ---- showing and closing
  int ShowModal();
  void Show();
  void Hide();
  // Asks CloseQuery, then closes (a modal form ends with mrCancel unless a result is set).
  void Close();
  bool IsModal() const { return FModal; }
  bool IsShowing() const { return FShowing; }
  int ModalResult() const { return FModalResult; }
  // While modal, a non-zero result closes the form (unless CloseQuery refuses).
  void SetModalResult(int r);
  virtual bool CloseQuery();

  // ---- window
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState s);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  TForm& SetBorderStyle(TBorderStyle s) {
    FBorderStyle = s;
    return *this;
  }
  TFormPosition Position() const { return FPosition; }
  TForm& SetPosition(TFormPosition p) {
    FPosition = p;
    return *this;
  }
  // A fixed client size; 0 lets the layout choose.
  TForm& SetClientSize(int width, int height);
  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  // Where the window is and how big (outer frame), as the view last reported it or as set.
  TRect WindowBounds() const { return FWindowBounds; }
  void SetWindowBounds(const TRect& r);
  // Stays above every other window while it shows ("stay on top").
  bool TopMost() const { return FTopMost; }
  TForm& SetTopMost(bool b);
  // Brought to the front and given the keyboard when it shows, even while the user works in
  // another program.
  bool Foreground() const { return FForeground; }
  TForm& SetForeground(bool b);
  // A hint beside the pointer: it shows above the other windows without taking the keyboard
  // from them, so that a menu open under it stays open. Set before the window first shows.
  bool HintWindow() const { return FHintWindow; }
  TForm& SetHintWindow(bool b) {
    FHintWindow = b;
    return *this;
  }
  // The window's shape; outside it the window is not drawn and takes no clicks.
  const TWindowRegion& WindowRegion() const { return FRegion; }
  void SetWindowRegion(TWindowRegion region);
  bool KeyPreview() const { return FKeyPreview; }
  TForm& SetKeyPreview(bool b) {
    FKeyPreview = b;
    return *this;
  }
  TControl* ActiveControl() const { return FActive; }
  void SetActiveControl(TControl* c);
  TControl* DefaultButton() const;
  TControl* CancelButton() const;
  TControl* MainMenu() const { return FMainMenu; }
  void SetMainMenu(TControl* menu) { FMainMenu = menu; }
  // Action lists the form's keyboard shortcuts search (not owned).
  void AddActionList(TActionList& list) { FActionLists.push_back(&list); }
  const std::vector<TActionList*>& ActionLists() const { return FActionLists; }

  // Files dropped on the window from a file manager; only while AcceptFiles.
  bool AcceptFiles() const { return FAcceptFiles; }
  TForm& SetAcceptFiles(bool b);
  // ---- docking
  // Shows the form inside another form, in the place of Target (a control of that form, hidden
  // meanwhile); null gives Target back its place and the form a window of its own again. A form
  // docked into a form that goes is undocked first.
  void DockInPlaceOf(TControl* Target);
  TControl* DockTarget() const { return FDockTarget; }
  // The form docked in place of the control, or null.
  static TForm* DockedIn(const TControl& Target);

  // Every form in existence, oldest first.
  static const std::vector<TForm*>& LiveForms();
  // The form whose window the user works in (the back-end says which), or null.
  static TForm* ActiveForm();

  // ---- events
  // OnActivate: the window became the active one (after OnShow when it shows, and again when
  // the user comes back to it from another window of the program).
  TNotifyEvent OnCreate, OnShow, OnHide, OnActivate, OnDestroy;
  std::function<void(TForm& sender, TCloseAction& action)> OnClose;
  std::function<void(TForm& sender, bool& canClose)> OnCloseQuery;
  // Every mouse button press on a control of the form comes here first; true swallows it: the
  // control sees neither the press nor the release and click that follow (drop-down lists close
  // this way on a press outside them).
  std::function<bool(TControl& target, TMouseButton button)> OnMouseDownPreview;
  bool PreviewMouseDown(TControl& target, TMouseButton button) {
    return OnMouseDownPreview && OnMouseDownPreview(target, button);
  }
  std::function<void(TForm& sender, const std::vector<std::string>& files)> OnDropFiles;
  // The user browses the form's menus: the item under the pointer, nullptr when the menu closed.
  std::function<void(TForm& sender, TControl* item)> OnMenuHover;
  // The user asks for another window state with the title bar's maximise or minimise box (or
  // restores it); answering true takes the command over: the window keeps its state (a dialog
  // that grows and shrinks in place of being maximised and minimised).
  std::function<bool(TForm& sender, TWindowState requested)> OnWindowStateRequest;

  // ---- runtime plumbing
  IFormView* View() const { return FView.get(); }
  IFormView& EnsureView();  // makes the back-end's view on first use
  void NotifyView(TControl& c, TProp p);
  void NotifyAdded(TControl& c);
  void Register(TControl& c);
  void Unregister(TControl& c);
  void FocusChanging(TControl* to);
  // User actions in progress: a modal form closes once the outermost one is done.
  void BeginInput() { ++FInputDepth; }
  void EndInput();
  // Counts off an action whose failure could not be shown (a test driver failed it), without closing.
  void DropInput() {
    if (FInputDepth > 0) --FInputDepth;
  }
  // The user closed the window (its close box).
  void InputClose();
  // Files the user dropped on the window, and a menu item the pointer came over.
  void InputDropFiles(const std::vector<std::string>& files);
  void InputMenuHover(TControl* item);
  // The window became the active one (OnActivate fires unless it already was), or stopped being it.
  void InputActivate();
  void InputDeactivate();
  // Window-state changes made by the user in the view.
  void InputWindowState(TWindowState s, const TRect& normalBounds);

 protected:
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);

 private:
  bool TryClose();
  bool FCreated = false;
  bool FModal = false;
  bool FShowing = false;
  bool FClosing = false;
  int FInputDepth = 0;
  int FModalResult = mrNone;
  TWindowState FWindowState = TWindowState::wsNormal;
  TBorderStyle FBorderStyle = TBorderStyle::bsSizeable;
  TFormPosition FPosition = TFormPosition::poScreenCenter;
  int FClientWidth = 0, FClientHeight = 0;
  TRect FWindowBounds{0, 0, 0, 0};
  bool FKeyPreview = false;
  bool FAcceptFiles = false;
  bool FTopMost = false, FForeground = false, FHintWindow = false;
  TWindowRegion FRegion;
  TControl* FActive = nullptr;
  TControl* FMainMenu = nullptr;
  std::vector<TActionList*> FActionLists;
  std::multimap<std::string, TControl*> FByName;  // lower-case names
  std::multimap<int, TControl*> FById;
  std::unique_ptr<IFormView> FView;
  TControl* FDockTarget = nullptr;
  bool FDockTargetVisible = true;
};

// Constructs a form and runs its creation step.
template <class F, class... A>
std::unique_ptr<F> CreateForm(A&&... args) {
  auto f = std::make_unique<F>(std::forward<A>(args)...);
  f->Create();
  return f;
}

}  // namespace gui
