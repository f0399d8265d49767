#pragma once
// The headless back-end and its driver for tests. The driver acts on forms as
// a user would (typing, clicking, choosing, closing) and fails on what a user
// could not do (a hidden or disabled control); modal forms run the script
// queued for them; message boxes and common dialogs take their answers from
// queues, and any dialog nobody expected fails the test.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Backend.h"
#include "Forms.h"

namespace gui {

class EHeadlessFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class THeadlessDriver;

// A user at one form.
class TFormDriver {
 public:
  TFormDriver(THeadlessDriver& driver, TForm& form) : FDriver(driver), FForm(form) {}
  TForm& Form() const { return FForm; }
  TControl& operator[](std::string_view name) const { return FForm.Find(name); }

  // Each finds the control by name (or id), checks that a user could reach it and acts.
  TFormDriver& Type(std::string_view name, std::string text);
  TFormDriver& Click(std::string_view name);
  TFormDriver& Click(int id);
  TFormDriver& DblClick(std::string_view name);
  TFormDriver& Check(std::string_view name, bool checked);
  // Chooses an entry of a combo box, list box, list view, radio group or tab control.
  TFormDriver& Choose(std::string_view name, int index);
  TFormDriver& Choose(std::string_view name, std::string_view caption);
  // Opens a combo box's list (its OnDropDown runs), as the user does before choosing with the mouse.
  TFormDriver& DropDown(std::string_view name);
  // Pops up the control's context menu (PopupMenu) at a point of the control.
  TFormDriver& ContextMenu(std::string_view name, int x = 0, int y = 0);
  TFormDriver& SelectItems(std::string_view name, const std::vector<int>& indexes);
  TFormDriver& CheckItem(std::string_view name, int index, bool checked);
  TFormDriver& SetValue(std::string_view name, double value);
  TFormDriver& ActivatePage(std::string_view pageControl, int index);
  // A click on the node "Top\Child"; with Ctrl or Shift held it extends a MultiSelect tree's selection.
  TFormDriver& SelectNode(std::string_view tree, std::string_view path, TShiftState shift = 0);
  // The pointer moves over the node "Top\Child" of a tree; "" over no node.
  TFormDriver& HoverNode(std::string_view tree, std::string_view path);
  TFormDriver& EditCell(std::string_view grid, int col, int row, std::string text);
  TFormDriver& ClickCellButton(std::string_view grid, int col, int row);
  TFormDriver& Focus(std::string_view name);
  // Keys go to the focused control (or the form when none is focused).
  TFormDriver& Key(int key, TShiftState shift = 0);
  // A left click at a point of a control: mouse down, up, then click.
  TFormDriver& ClickAt(std::string_view name, int x, int y, TShiftState shift = 0);
  // A list-view click on a row and a column: the row is chosen, then the click
  // lands in the middle of the column.
  TFormDriver& ClickListCell(std::string_view name, int row, int column);
  TFormDriver& DragItem(std::string_view name, int from, int to);
  // Paints entry i of an owner-drawn list box or combo box as its list shows it (one item
  // height tall, the control's width), onto the canvas; in a list box that has the focus the
  // current entry gets the focus rectangle over it.
  TFormDriver& DrawItem(std::string_view name, int index, TCanvas& canvas);
  TFormDriver& Mouse(std::string_view name, TMouseButton b, bool down, int x, int y, TShiftState s = 0);
  TFormDriver& Wheel(std::string_view name, int delta, int x, int y, TShiftState s = 0);
  // The pointer comes over a control, or leaves it.
  TFormDriver& MouseEnter(std::string_view name);
  TFormDriver& MouseLeave(std::string_view name);
  // A menu item of the form's menus or of the popup menu shown last.
  TFormDriver& ClickMenu(std::string_view name);
  // Files dropped on the window (it must accept files).
  TFormDriver& DropFiles(const std::vector<std::string>& files);
  // The pointer comes over a menu item of the form's menus; "" when the menu closes.
  TFormDriver& HoverMenu(std::string_view name);
  // The window's close box.
  TFormDriver& CloseWindow();
  // The title bar's maximise or minimise box, or restoring the window (a dialog-framed window
  // has none of them).
  TFormDriver& ChangeWindowState(TWindowState state);

 private:
  TControl& Reach(std::string_view name);
  TControl& Reach(TControl& c);
  TTreeNode* NodeAt(TControl& tree, std::string_view path);
  THeadlessDriver& FDriver;
  TForm& FForm;
};

class THeadlessBackend : public IBackend {
 public:
  THeadlessBackend();
  ~THeadlessBackend() override;

  std::unique_ptr<IFormView> CreateView(TForm& form) override;
  int MessageBox(const TMessageRequest& request) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  bool FileDialog(TFileRequest& request) override;
  bool SelectFolder(const std::string& title, std::string& folder) override;
  bool ColorDialog(TColor& color) override;
  bool FontDialog(TFont& font) override;
  IClipboardStore& Clipboard() override;
  IPrinters& Printers() override;
  void Beep() override { ++FBeeps; }
  void ProcessMessages() override {}
  bool ApplicationMinimized() override { return FMinimized; }
  int ScreenPixelsPerInch() override { return FPixelsPerInch; }
  TSize ScreenSize() override { return FScreenSize; }
  bool PrintDialog(TPrintRequest& request) override;
  // The pointer is kept, not shown: tests read where code put it and what shape it gave it.
  TCursor ScreenCursor() override { return FScreenCursor; }
  void SetScreenCursor(TCursor cursor) override { FScreenCursor = cursor; }
  TPoint CursorPos() override { return FCursorPos; }
  void SetCursorPos(TPoint screen) override { FCursorPos = screen; }
  // An exception escaping a handler fails the test, unless the test expects its
  // message box (AnswerMessage); a failure of the driver itself goes on up.
  void ShowException(const std::exception_ptr& error) override;
  int StartTimer(int intervalMs, std::function<void()> onTimer) override;
  void StopTimer(int id) override;
  void WaitForEvents(int maxMs) override;
  std::int64_t TickCount() override { return FNow; }

  // The headless clock: moving it on runs the timers that fall due, in order.
  void AdvanceTime(std::int64_t ms);
  int ActiveTimers() const { return static_cast<int>(FTimers.size()); }

  // What was shown, in order: "message", "input", "file", "folder", "color", "font", "modal".
  struct TShown {
    std::string Kind;
    std::string Caption;
    std::string Text;
    int Answer = 0;
    bool TopMost = false, Foreground = false;  // message boxes and modal forms
    std::string Folder = {};                   // file dialogs: the folder they opened in
  };
  const std::vector<TShown>& Shown() const { return FShown; }
  std::vector<std::string> Messages() const;  // texts of the message boxes shown
  const std::vector<std::string>& Failures() const { return FFailures; }
  int Beeps() const { return FBeeps; }
  void SetMinimized(bool b) { FMinimized = b; }
  void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
  // A 1920 by 1080 screen until a test gives another.
  void SetScreenSize(TSize size) { FScreenSize = size; }

  // Printers: none until a test adds some.
  void AddPrinter(TPrinterInfo info, std::vector<std::uint8_t> settings = {1, 2, 3, 4});
  int PrinterSelections() const { return FPrinterSelections; }

  // Records a failure and throws it.
  [[noreturn]] void Fail(const std::string& what);

 protected:
  // Simulated input while code waits for events: the driver's queued script, or false.
  virtual bool RunWaitScript() { return false; }
  // Whether the next dialog the test expects is a message box.
  virtual bool MessageExpected() const { return false; }
  friend class THeadlessView;
  virtual void RunModal(TForm& form);
  virtual bool TakeAnswer(const std::string& kind, const std::string& text, std::string& answer);
  void Record(TShown s) { FShown.push_back(std::move(s)); }

 private:
  class TStore;
  class TPrinters;
  std::vector<TShown> FShown;
  std::vector<std::string> FFailures;
  int FBeeps = 0;
  bool FMinimized = false;
  int FPixelsPerInch = 96;
  TSize FScreenSize{1920, 1080};
  int FPrinterSelections = 0;
  TCursor FScreenCursor = crDefault;
  TPoint FCursorPos{0, 0};
  std::unique_ptr<TStore> FStore;
  std::unique_ptr<TPrinters> FPrinters;
  struct TTimerEntry {
    int Interval;
    std::int64_t Due;
    std::function<void()> Callback;
  };
  std::map<int, TTimerEntry> FTimers;
  int FNextTimer = 1;
  std::int64_t FNow = 0;
  int FIdleWaits = 0;
};

// Installs itself as the back-end for its lifetime.
class THeadlessDriver : public THeadlessBackend {
 public:
  THeadlessDriver();
  ~THeadlessDriver() override;
  THeadlessDriver(const THeadlessDriver&) = delete;
  THeadlessDriver& operator=(const THeadlessDriver&) = delete;

  using TScript = std::function<void(TFormDriver&)>;
  // The next modal form must be the named one (letter case ignored); the script plays the user
  // and must close it.
  THeadlessDriver& OnModal(std::string formName, TScript script);
  // The next message box must contain the text (line breaks and runs of blanks
  // count as one blank); it is answered with the mr* result,
  // which must be one of its buttons.
  THeadlessDriver& AnswerMessage(std::string textContains, int answer);
  // Input query, open/save dialog, folder browser: a value confirms, nullopt cancels.
  THeadlessDriver& AnswerInput(std::optional<std::string> value);
  THeadlessDriver& AnswerFile(std::optional<std::string> path);
  THeadlessDriver& AnswerFolder(std::optional<std::string> path);
  THeadlessDriver& AnswerColor(std::optional<TColor> color);
  THeadlessDriver& AnswerFont(std::optional<TFont> font);
  // The print dialog: the number of copies confirms, nullopt cancels.
  THeadlessDriver& AnswerPrint(std::optional<int> copies);
  // What the user does while code waits for events (a click in the drawing...).
  THeadlessDriver& OnWait(std::function<void()> input);

  TFormDriver Drive(TForm& form) { return TFormDriver(*this, form); }
  // The form the user sees in place of the host's control (docked there); fails when none is, or
  // when it is not showing.
  TFormDriver Docked(TForm& host, std::string_view targetName);
  // Remembers the popup menu shown last, for ClickMenu.
  TControl* LastPopup() const { return FLastPopup; }
  void SetLastPopup(TControl* menu) { FLastPopup = menu; }
  // Answers and scripts queued but not used.
  std::vector<std::string> Pending() const;
  // Failures and pending entries; empty when the test went as planned.
  std::string Report() const;

 protected:
  void RunModal(TForm& form) override;
  bool TakeAnswer(const std::string& kind, const std::string& text, std::string& answer) override;
  bool RunWaitScript() override;
  bool MessageExpected() const override;

 private:
  struct TAnswer {
    std::string Kind;  // as in TShown
    std::string Match;
    std::optional<std::string> Value;
    TScript Script;
    std::function<void()> Input;
  };
  std::deque<TAnswer> FQueue;
  IBackend* FPrevious = nullptr;
  TControl* FLastPopup = nullptr;
  bool FSwallowRelease = false;  // the form's preview took the last press
  friend class TFormDriver;
};

}  // namespace gui
