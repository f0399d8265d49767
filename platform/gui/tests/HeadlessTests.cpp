// The headless driver: modal scripts, answers from queues, and failures on
// what a user could not do.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/Actions.h"
#include "gui/Dialogs.h"
#include "gui/Headless.h"
#include "gui/PrintDialogs.h"
#include "gui/SilentBackend.h"
#include "gui/Timers.h"
#include "gui/canvas/RecordingCanvas.h"

using namespace gui;

namespace {
// The dialog that most of the modal tests share. OK and Cancel carry modal results, so a click
// closes the form with no handler attached. They sit inside a button row, yet the form still finds
// them by name, as in (*f)["btnOK"]. SetDefault and SetCancel are what let Enter and Escape reach
// them.
class TAsk : public TForm {
 public:
  TAsk() : TForm("dlgAsk", "Ask") {
    Add(TControlKind::Edit, "ebName").SetLabel("Name");
    // Disabled from the start, so that a click on it can serve as an example of something a user
    // cannot do.
    Add(TControlKind::CheckBox, "cbLocked").SetCaption("Locked").SetEnabled(false);
    auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
    row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
    row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
  }
};
}  // namespace

TEST(Headless, ScriptPlaysTheUserOfAModalForm) {
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  // The script must be queued before ShowModal, which plays it while the form is modal and returns
  // only afterwards.
  d.OnModal("dlgAsk", [](TFormDriver& u) { u.Type("ebName", "Wall").Click("btnOK"); });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ((*f)["ebName"].Text(), "Wall");
  EXPECT_TRUE((*f)["ebName"].Modified());
  EXPECT_EQ(d.Report(), "");
}

TEST(Headless, ClickHandlerCanTakeTheResultBack) {
  // The button sets the result before its handler runs; the form closes after.
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  (*f)["btnOK"].OnClick = [&](TControl&) {
    // On the first click the name is empty, so the mrOk just set by the button goes back to mrNone
    // and the form stays modal. On the second the text is "x", mrOk stands and the form closes.
    if ((*f)["ebName"].Text().empty()) f->SetModalResult(mrNone);
  };
  d.OnModal("dlgAsk", [](TFormDriver& u) {
    u.Click("btnOK");
    EXPECT_TRUE(u.Form().IsModal());
    u.Type("ebName", "x").Click("btnOK");
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
}

TEST(Headless, CloseQueryCanRefuse) {
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  int asked = 0;
  // The first query counts to 1, and 1 > 1 is false, so the close is refused. The second counts to
  // 2 and is allowed.
  f->OnCloseQuery = [&](TForm&, bool& can) { can = ++asked > 1; };
  d.OnModal("dlgAsk", [](TFormDriver& u) { u.CloseWindow().CloseWindow(); });
  // No button was pressed: closing the window by itself gives mrCancel.
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST(Headless, EnterAndEscapeUseDefaultAndCancelButtons) {
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  // The focus is in the edit and not on a button, so the key has to find its button through the
  // form.
  d.OnModal("dlgAsk", [](TFormDriver& u) { u.Focus("ebName").Key(VK_RETURN); });
  EXPECT_EQ(f->ShowModal(), mrOk);
  d.OnModal("dlgAsk", [](TFormDriver& u) { u.Focus("ebName").Key(VK_ESCAPE); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST(Headless, FocusMovesFireExitThenEnter) {
  THeadlessDriver d;
  TForm f("frm");
  auto& a = f.Add(TControlKind::Edit, "a");
  f.Add(TControlKind::Edit, "b");
  std::string log;
  a.OnExit = [&](TControl&) { log += "exit a;"; };
  f["b"].OnEnter = [&](TControl&) { log += "enter b;"; };
  // Typing moves the focus first. Going from a to b runs the exit handler of the old control
  // before the enter handler of the new one.
  d.Drive(f).Type("a", "1").Type("b", "2");
  EXPECT_EQ(log, "exit a;enter b;");
}

TEST(Headless, WhatAUserCannotDoFails) {
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  TFormDriver u = d.Drive(*f);
  EXPECT_THROW(u.Click("cbLocked"), EHeadlessFailure);  // disabled
  (*f)["ebName"].SetVisible(false);
  EXPECT_THROW(u.Type("ebName", "x"), EHeadlessFailure);  // hidden
  (*f)["ebName"].SetVisible(true);
  (*f)["ebName"].SetReadOnly(true);
  EXPECT_THROW(u.Type("ebName", "x"), EHeadlessFailure);
  (*f)["pnlButtons"].SetEnabled(false);
  // Only the row was disabled; the button's own flag was not touched. What counts is the state of
  // the whole chain of parents.
  EXPECT_THROW(u.Click("btnOK"), EHeadlessFailure);  // disabled through its parent
  EXPECT_THROW(u.Click("btnNothing"), EHeadlessFailure);
  // Each failure is recorded as well as thrown, so catching the exception does not remove it from
  // the driver's list.
  EXPECT_EQ(d.Failures().size(), 5u);
}

TEST(Headless, ControlsOnHiddenPagesCannotBeReached) {
  THeadlessDriver d;
  TForm f("frm");
  auto& pc = f.Add(TControlKind::PageControl, "pc");
  pc.Add(TControlKind::TabSheet, "ts1");
  pc.Add(TControlKind::TabSheet, "ts2").Add(TControlKind::Edit, "ebOnTwo");
  TFormDriver u = d.Drive(f);
  // The first sheet is the active one, so an edit on the second is out of reach although neither
  // is hidden by its own flag.
  EXPECT_THROW(u.Type("ebOnTwo", "x"), EHeadlessFailure);
  int changes = 0;
  pc.OnChange = [&](TControl&) { ++changes; };
  u.ActivatePage("pc", 1).Type("ebOnTwo", "x");
  EXPECT_EQ(changes, 1);
  // A disabled page cannot be turned to, even though it was the active page earlier.
  pc.Page(0).SetEnabled(false);
  EXPECT_THROW(u.ActivatePage("pc", 0), EHeadlessFailure);
}

TEST(Headless, MessagesAreAnsweredInOrderAndUnexpectedOnesFail) {
  THeadlessDriver d;
  // An answer is matched by a piece of the message's text, and the answers are used in the order
  // queued. One queue serves both MessageDlg and MessageBox.
  d.AnswerMessage("continue", mrYes).AnswerMessage("sure", mrNo);
  EXPECT_EQ(MessageDlg("Do you want to continue?", TMsgDlgType::mtWarning, mbYesNo), mrYes);
  EXPECT_EQ(MessageBox("Are you sure?", "", MB_YESNO | MB_ICONQUESTION), IDNO);
  // The call gave no caption; this one comes from the message type mtWarning.
  EXPECT_EQ(d.Shown()[0].Caption, "Warning");
  // Both queued answers are used up by now, so any further box is unexpected.
  EXPECT_THROW(ShowMessage("surprise"), EHeadlessFailure);
  d.AnswerMessage("Saved", mrYes);
  EXPECT_THROW(ShowMessage("Saved."), EHeadlessFailure);  // a box with OK only cannot answer Yes
  d.AnswerMessage("other text", mrOk);
  EXPECT_THROW(ShowMessage("Saved."), EHeadlessFailure);
  EXPECT_EQ(d.Messages().size(), 3u);
}

TEST(Headless, CommonDialogsAnswerOrCancel) {
  THeadlessDriver d;
  // An empty optional plays the user cancelling. The answers are used in order within each kind of
  // dialog: the first input query gets "12", the second is cancelled.
  d.AnswerInput("12")
      .AnswerInput(std::nullopt)
      .AnswerFile("/tmp/out")
      .AnswerColor(clRed)
      .AnswerColor(std::nullopt)
      .AnswerFolder("/data");
  std::string v = "1";
  EXPECT_TRUE(InputQuery("Size", "Value", v));
  EXPECT_EQ(v, "12");
  EXPECT_FALSE(InputQuery("Size", "Value", v));
  // A cancelled query leaves the caller's value alone, here the "12" from the query before.
  EXPECT_EQ(v, "12");
  TFileRequest r;
  r.Save = true;
  // The extension is given without its dot. The chosen name "/tmp/out" has none of its own, so it
  // becomes "/tmp/out.mcfgx".
  r.DefaultExt = "mcfgx";
  EXPECT_TRUE(ExecuteFileDialog(r));
  EXPECT_EQ(r.FileName, "/tmp/out.mcfgx");
  TColor c = clBlack;
  EXPECT_TRUE(ChooseColor(c));
  EXPECT_EQ(c, clRed);
  EXPECT_FALSE(ChooseColor(c));
  EXPECT_EQ(c, clRed);
  std::string folder = "/home";
  EXPECT_TRUE(SelectFolder("Folder", folder));
  EXPECT_EQ(folder, "/data");
  // Nothing pending means that all six queued answers were asked for.
  EXPECT_TRUE(d.Pending().empty());
}

TEST(Headless, UnexpectedOrUnclosedModalFormsFail) {
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  EXPECT_THROW(f->ShowModal(), EHeadlessFailure);
  // A ShowModal that throws must still take the form out of its modal state, since the same form
  // is shown again below.
  EXPECT_FALSE(f->IsModal());
  // A script is tied to a form's name, so one for dlgOther does not serve dlgAsk.
  d.OnModal("dlgOther", nullptr);
  EXPECT_THROW(f->ShowModal(), EHeadlessFailure);
  // This script ends without setting a result. With no more input to come the form could never
  // close, so that is a failure and not an endless wait.
  d.OnModal("dlgAsk", [](TFormDriver& u) { u.Type("ebName", "left open"); });
  EXPECT_THROW(f->ShowModal(), EHeadlessFailure);
  // The click has already set the result, and the form takes no further input after that.
  d.OnModal("dlgAsk", [](TFormDriver& u) { u.Click("btnOK").Type("ebName", "too late"); });
  EXPECT_THROW(f->ShowModal(), EHeadlessFailure);
}

TEST(Headless, PopupMenusAndMenuItems) {
  THeadlessDriver d;
  TForm f("frm");
  auto& menu = f.Add(TControlKind::PopupMenu, "pm");
  int runs = 0;
  menu.Add(TControlKind::MenuItem, "miDelete").SetCaption("Delete").OnClick = [&](TControl&) { ++runs; };
  auto& box = f.Add(TControlKind::PaintBox, "pb");
  box.SetPopupMenu(&menu);
  TFormDriver u = d.Drive(f);
  EXPECT_THROW(u.ClickMenu("miDelete"), EHeadlessFailure);  // menu not shown yet
  // The right press alone opens the menu attached by SetPopupMenu; no release is needed. Only then
  // can its item be clicked.
  u.Mouse("pb", TMouseButton::mbRight, true, 5, 5).ClickMenu("miDelete");
  EXPECT_EQ(runs, 1);
}

TEST(Headless, TimersRunAsTheClockMoves) {
  THeadlessDriver d;
  std::vector<std::int64_t> fired;
  // With only an interval given, the timer starts disabled.
  TTimer t(200);
  t.OnTimer = [&](TTimer& self) {
    fired.push_back(TickCount());
    if (fired.size() == 3) self.SetEnabled(false);  // stopping itself from its handler
  };
  d.AdvanceTime(1000);
  EXPECT_TRUE(fired.empty());  // not enabled
  t.SetEnabled(true);
  d.AdvanceTime(1000);
  // The clock stands at 1000 when the timer is enabled, so the ticks fall at 1200, 1400 and 1600.
  // Each handler sees the time its tick was due, not the 2000 at which the advance ends. Without
  // the stop there would be ticks at 1800 and 2000 too.
  EXPECT_EQ(fired, (std::vector<std::int64_t>{1200, 1400, 1600}));
  EXPECT_EQ(d.ActiveTimers(), 0);
}

TEST(Headless, WaitingForInputTakesTheQueuedInputOrTimers) {
  THeadlessDriver d;
  // A command waiting for a click: the test supplies it while the code waits.
  bool clicked = false;
  d.OnWait([&] { clicked = true; });
  while (!clicked) WaitForEvents(100);
  // A timer falls due during a wait.
  int ticks = 0;
  TTimer t(400, true);
  t.OnTimer = [&](TTimer&) { ++ticks; };
  const auto start = TickCount();
  while (ticks == 0) WaitForEvents(100);
  // Waiting moves the driver's clock and not real time, so the first tick comes after exactly 400,
  // however slow the machine is.
  EXPECT_EQ(TickCount() - start, 400);
  // Waiting for what never comes fails instead of hanging.
  t.SetEnabled(false);
  // The timer is off and no OnWait step is left, so nothing could ever end this loop except the
  // failure.
  EXPECT_THROW(for (;;) WaitForEvents(100), EHeadlessFailure);
}

TEST(Headless, IdleTimeUpdatesTheActionsOfShownForms) {
  THeadlessDriver d;
  TActionList list;
  int updates = 0;
  list.Add("actSave").OnUpdate = [&](TAction& a) {
    ++updates;
    a.SetEnabled(false);
  };
  TForm f("frmMain");
  f.AddActionList(list);
  auto& btn = f.Add(TControlKind::Button, "btnSave");
  // From here the button takes its enabled state from the action. The handler disables only the
  // action, and the button follows.
  btn.SetAction(list.Find("actSave"));
  DoIdle();
  EXPECT_EQ(updates, 0);  // not shown
  f.Show();
  DoIdle();
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(btn.Enabled());
}

TEST(Headless, PrintDialogAnswers) {
  THeadlessDriver d;
  d.AnswerPrint(3).AnswerPrint(std::nullopt);
  TPrintRequest r;
  EXPECT_TRUE(ExecutePrintDialog(r));
  EXPECT_EQ(r.Copies, 3);
  EXPECT_FALSE(ExecutePrintDialog(r));
}

// ---------------------------------------------------------------- exceptions escaping handlers

TEST(HandlerExceptions, MessageTextAsTheErrorBoxShowsIt) {
  // The error is held as an exception_ptr so that things not derived from std::exception, such as
  // the int 42, fit in the same table.
  struct TCase {
    std::exception_ptr error;
    std::string shown;
  };
  // A full stop is added when the text ends in a letter or digit, so "Wall W1 is 0" gains one.
  // Text ending in ".", "!" or ")" stays as it is, and empty text stays empty. What is not a
  // std::exception has no text to show and becomes "Unknown error."
  const TCase cases[] = {
      {std::make_exception_ptr(std::runtime_error("Cannot open file")), "Cannot open file."},
      {std::make_exception_ptr(std::runtime_error("Wall W1 is 0")), "Wall W1 is 0."},
      {std::make_exception_ptr(std::runtime_error("Saved.")), "Saved."},
      {std::make_exception_ptr(std::runtime_error("Stop!")), "Stop!"},
      {std::make_exception_ptr(std::runtime_error("Bad length (3)")), "Bad length (3)"},
      {std::make_exception_ptr(std::runtime_error("Stärke")), "Stärke."},
      {std::make_exception_ptr(std::runtime_error("")), ""},
      {std::make_exception_ptr(42), "Unknown error."},
  };
  for (const TCase& c : cases) EXPECT_EQ(ExceptionMessage(c.error), c.shown);
}

TEST(HandlerExceptions, ShownAsAnErrorBoxAndTheProgramGoesOn) {
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  auto& go = f->Add(TControlKind::Button, "btnGo");
  go.OnClick = [](TControl&) { throw std::runtime_error("Cannot open file"); };
  int keys = 0;
  (*f)["ebName"].OnKeyDown = [&](TControl&, int&, TShiftState) {
    // Only the first key press throws. The second shows that the handler is still attached and
    // called after its failure.
    if (++keys == 1) throw std::out_of_range("List index out of bounds");
  };
  // Both boxes need an answer queued in advance, as an error box nobody expects is itself a
  // failure.
  d.AnswerMessage("Cannot open file.", mrOk).AnswerMessage("List index", mrOk);
  TFormDriver u = d.Drive(*f);
  // The chain carries on past both exceptions: each is shown in a box, answered, and the driver's
  // call returns as usual.
  u.Click("btnGo").Focus("ebName").Key(VK_DOWN).Key(VK_DOWN).Type("ebName", "goes on");
  EXPECT_EQ(keys, 2);
  EXPECT_EQ((*f)["ebName"].Text(), "goes on");
  ASSERT_EQ(d.Shown().size(), 2u);
  EXPECT_EQ(d.Shown()[0].Caption, ApplicationTitle());
  EXPECT_EQ(d.Shown()[0].Text, "Cannot open file.");
  EXPECT_EQ(d.Report(), "");
}

TEST(HandlerExceptions, UnexpectedOnesFailTheTest) {
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  auto& go = f->Add(TControlKind::Button, "btnGo");
  go.OnClick = [](TControl&) { throw std::runtime_error("Cannot open file"); };
  EXPECT_THROW(d.Drive(*f).Click("btnGo"), EHeadlessFailure);
  // The reported text went through the same wording as the box, which is where its full stop comes
  // from.
  EXPECT_EQ(d.Report(), "failure: Exception in an event handler: Cannot open file.\n");
  // The failed action is counted off: the form still closes when it is used as a dialog.
  d.OnModal("dlgAsk", [](TFormDriver& u) { u.Click("btnOK"); });
  EXPECT_EQ(f->ShowModal(), mrOk);
  // A failure of the driver inside a handler goes on up as it is, once.
  go.OnClick = [](TControl&) { ShowMessage("nobody expects this"); };
  EXPECT_THROW(d.Drive(*f).Click("btnGo"), EHeadlessFailure);
  // One failure from each click. Had the driver's own failure been shown as an error box as well,
  // there would be a third.
  EXPECT_EQ(d.Failures().size(), 2u);
  EXPECT_EQ(d.Failures().back(), "Unexpected message: \"nobody expects this\"");
}

TEST(HandlerExceptions, ModalButtonStillClosesAfterItsBoxAndFailingCloseHandlersKeepTheFormOpen) {
  THeadlessDriver d;
  auto f = CreateForm<TAsk>();
  (*f)["btnOK"].OnClick = [](TControl&) { throw std::runtime_error("Name is empty"); };
  std::size_t shownWhenClosing = 0;
  f->OnClose = [&](TForm&, TCloseAction&) { shownWhenClosing = d.Shown().size(); };
  d.OnModal("dlgAsk", [](TFormDriver& u) { u.Click("btnOK"); }).AnswerMessage("Name is empty", mrOk);
  EXPECT_EQ(f->ShowModal(), mrOk);  // the result was set before the handler failed
  EXPECT_EQ(shownWhenClosing, 2u);  // the form, then the box, then closing
  int queries = 0;
  f->OnClose = nullptr;
  f->OnCloseQuery = [&](TForm&, bool&) {
    // The exception leaves the query without a refusal having been set, yet the form must stay
    // open: a failed query counts as a no.
    if (++queries == 1) throw std::runtime_error("Settings not saved");
  };
  d.OnModal("dlgAsk", [](TFormDriver& u) {
    u.CloseWindow();
    EXPECT_TRUE(u.Form().IsModal());
    u.Click("btnCancel");
  });
  d.AnswerMessage("Settings not saved", mrOk);
  EXPECT_EQ(f->ShowModal(), mrCancel);
  // The Cancel button asks the close query too, not just the window's close button.
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(d.Report(), "");
}

TEST(HandlerExceptions, TimersAndIdleHandlersGoOnAfterAFailure) {
  THeadlessDriver d;
  int ticks = 0;
  TTimer t(100, true);
  t.OnTimer = [&](TTimer&) {
    // The timer stays enabled after the failure. In the 250 advanced it ticks at 100 and again at
    // 200, which makes two.
    if (++ticks == 1) throw std::runtime_error("Tick failed");
  };
  const int idle = AddIdleHandler([] { throw std::runtime_error("Idle failed"); });
  d.AnswerMessage("Tick failed", mrOk).AnswerMessage("Idle failed", mrOk);
  d.AdvanceTime(250);
  DoIdle();
  // Idle handlers are registered by number and apart from the driver, so this one has to be taken
  // out by hand or it would throw at later idle calls.
  RemoveIdleHandler(idle);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(d.Report(), "");
}

TEST(Pointer, KeptByTheDriverWithEnterAndLeaveOfCanvasControls) {
  THeadlessDriver d;
  TForm f("frmView", "View");
  auto& pb = f.Add(TControlKind::PaintBox, "pbView").SetCursor(crNone);
  auto& hidden = f.Add(TControlKind::PaintBox, "pbHidden");
  hidden.SetVisible(false);
  std::vector<std::string> events;
  pb.OnMouseEnter = [&](TControl&) { events.push_back("enter"); };
  pb.OnMouseLeave = [&](TControl&) { events.push_back("leave"); };
  f.Create();
  EXPECT_EQ(pb.Cursor(), crNone);
  // A control's own cursor does not alter the cursor of the screen; the two are set separately.
  EXPECT_EQ(ScreenCursor(), crDefault);
  SetScreenCursor(crOpenHand);
  SetCursorPos({120, -4});
  EXPECT_EQ(d.ScreenCursor(), crOpenHand);
  // The position is kept as given, with no clipping of the negative coordinate.
  EXPECT_EQ(CursorPos(), (TPoint{120, -4}));
  auto u = d.Drive(f);
  u.MouseEnter("pbView").MouseLeave("pbView");
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
  EXPECT_THROW(u.MouseEnter("pbHidden"), EHeadlessFailure);
}

TEST(Pointer, CustomShapesAreCheckedWhenRegistered) {
  const TRasterImage picture(16, 16, 0xFF000000), mask(16, 16, 0xFFFFFFFF), small(8, 16);
  struct RCase {
    const char* Name;
    TCursor Id;
    TCursorShape Shape;
  };
  // The picture is 16 x 16, so a hot spot may lie from 0 to 15 each way. The values 16 and -1 are
  // the first ones outside.
  const RCase bad[] = {
      {"no number", 0, {picture, mask, {8, 8}}},
      {"empty picture", 5, {TRasterImage(), TRasterImage(), {0, 0}}},
      {"mask of another size", 5, {picture, small, {8, 8}}},
      {"hot spot past the edge", 5, {picture, mask, {16, 8}}},
      {"hot spot before the edge", 5, {picture, mask, {8, -1}}},
  };
  for (const RCase& c : bad) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(RegisterCursor(c.Id, c.Shape), std::invalid_argument);
  }
  // The refused shapes above used number 5 too, and none of them was stored.
  EXPECT_EQ(CustomCursor(5), nullptr);
  RegisterCursor(5, {picture, mask, {8, 8}});
  ASSERT_NE(CustomCursor(5), nullptr);
  EXPECT_EQ(CustomCursor(5)->HotSpot, (TPoint{8, 8}));
}

TEST(Headless, FormPreviewOfPressesSwallowsThePressAndWhatFollows) {
  THeadlessDriver d;
  TForm f("frmPreview");
  auto& drop = f.Add(TControlKind::ListBox, "lbDrop");
  auto& button = f.Add(TControlKind::Button, "btnGo");
  auto& canvas = f.Add(TControlKind::PaintBox, "pbView");
  int clicks = 0, downs = 0, ups = 0;
  button.OnClick = [&](TControl&) { ++clicks; };
  canvas.OnMouseDown = [&](TControl&, TMouseButton, TShiftState, int, int) { ++downs; };
  canvas.OnMouseUp = [&](TControl&, TMouseButton, TShiftState, int, int) { ++ups; };
  std::vector<std::string> seen;
  // Returning true takes the press: the target gets neither the press nor the release or click
  // that belongs to it. The handler sees the target whether or not it takes the press.
  f.OnMouseDownPreview = [&](TControl& target, TMouseButton) {
    seen.push_back(target.Name());
    return &target != &drop;  // presses outside the list are taken
  };
  f.Create();
  auto u = d.Drive(f);
  u.Click("btnGo").ClickAt("pbView", 5, 5).Mouse("pbView", TMouseButton::mbRight, true, 5, 5);
  // The release of a taken press is swallowed as well, without asking the preview again, which is
  // why pbView appears only twice in the list below.
  u.Mouse("pbView", TMouseButton::mbRight, false, 5, 5);
  EXPECT_EQ(clicks + downs + ups, 0);
  u.ClickAt("lbDrop", 2, 2);
  f.OnMouseDownPreview = nullptr;
  u.Click("btnGo").ClickAt("pbView", 5, 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"btnGo", "pbView", "pbView", "lbDrop"}));
  EXPECT_EQ(clicks, 1);
  // With the preview gone, ClickAt delivers one press and one release.
  EXPECT_EQ(downs + ups, 2);
  EXPECT_EQ(d.Report(), "");
}

TEST(Headless, OwnerDrawnComboItemsAreDrawnByTheForm) {
  THeadlessDriver d;
  TForm f("frmCombo");
  auto& combo = f.Add(TControlKind::ComboBox, "cmbFrames").SetComboStyle(TComboStyle::csDropDownList);
  combo.SetOwnerDraw(true).SetItemHeight(20).SetWidth(150);
  combo.SetItems({"EW1", "EW2"});
  combo.OnDrawItem = [](TControl& c, int i, TCanvas& canvas, const TRect& r, bool selected) {
    // The handler sets no brush. The canvas arrives prepared for the entry's state, so filling the
    // current item gives the highlight colour.
    canvas.FillRect(r);
    canvas.Draw(r.Left + 2, r.Top + 2, TRasterImage(16, 16, selected ? 0xFF00FF00 : 0xFFFF0000));
    canvas.TextOut(r.Left + 20, r.Top + 2, c.Item(i).Caption);
  };
  f.Create();
  combo.SetItemIndex(1);
  TRecordingCanvas canvas;
  d.Drive(f).DrawItem("cmbFrames", 1, canvas);
  ASSERT_EQ(canvas.OpsOf(TCanvasOpKind::FillRect).size(), 1u);
  // The size comes from the width 150 and item height 20. The origin is 0, 0 for entry 1 as well:
  // an entry is drawn alone, not at its place in the list.
  EXPECT_EQ(canvas.OpsOf(TCanvasOpKind::FillRect)[0].Rect, (TRect{0, 0, 150, 20}));
  EXPECT_EQ(canvas.OpsOf(TCanvasOpKind::FillRect)[0].Brush.Color, clHighlight);
  ASSERT_EQ(canvas.OpsOf(TCanvasOpKind::Text).size(), 1u);
  EXPECT_EQ(canvas.OpsOf(TCanvasOpKind::Text)[0].Text, "EW2");
  EXPECT_EQ(canvas.OpsOf(TCanvasOpKind::Image).size(), 1u);
  TForm plain("frmPlain");
  plain.Add(TControlKind::ComboBox, "cmbPlain").SetItems({"a"});
  plain.Create();
  EXPECT_THROW(d.Drive(plain).DrawItem("cmbPlain", 0, canvas), EHeadlessFailure);
  // The failure expected just above is on record, so the report cannot be empty here.
  EXPECT_NE(d.Report(), "");
}

// A docked form hides the control it stands in for until it undocks or goes, a second form may
// not take the same place, and the driver plays the user on the docked form through its host.
TEST(Headless, DockedFormStandsInForAControl) {
  THeadlessDriver d;
  TForm host("frmHost");
  host.Add(TControlKind::Panel, "pnlArea");
  // Hidden from the start, to show later that a place gets back the visibility it had before and
  // is not simply shown.
  host.Add(TControlKind::Panel, "pnlOther").SetVisible(false);
  host.Show();
  // Held by pointer so that the form can be destroyed while docked, with the host still alive.
  auto guest = std::make_unique<TForm>("frmGuest");
  int clicks = 0;
  guest->Add(TControlKind::Button, "btnGo").OnClick = [&](TControl&) { ++clicks; };
  // A form cannot stand in for a control of its own.
  EXPECT_THROW(guest->DockInPlaceOf(&guest->Find("btnGo")), std::logic_error);
  guest->DockInPlaceOf(&host["pnlArea"]);
  EXPECT_FALSE(host["pnlArea"].Visible());
  TForm other("frmOther");
  EXPECT_THROW(other.DockInPlaceOf(&host["pnlArea"]), std::logic_error);
  guest->Show();
  d.Docked(host, "pnlArea").Click("btnGo");
  EXPECT_EQ(clicks, 1);
  // Moving to another place gives the first its visibility back, and takes the second's.
  guest->DockInPlaceOf(&host["pnlOther"]);
  EXPECT_TRUE(host["pnlArea"].Visible());
  guest->DockInPlaceOf(nullptr);
  EXPECT_FALSE(host["pnlOther"].Visible());
  guest->DockInPlaceOf(&host["pnlArea"]);
  // Destroying a docked form undocks it, so the host's control shows again.
  guest.reset();
  EXPECT_TRUE(host["pnlArea"].Visible());
  EXPECT_THROW(d.Docked(host, "pnlArea"), EHeadlessFailure);
  d.Report();
}

TEST(Headless, ShownFormsBecomeActiveAndTheOpenerIsActiveAgainWhenADialogCloses) {
  THeadlessDriver d;
  std::vector<std::string> log;
  auto main = CreateForm<TForm>("frmMain", "Main");
  auto dlg = CreateForm<TAsk>();
  // The cast gives both entries the same type, which the list needs. The handlers keep a reference
  // to the log, which is declared before the forms and so outlives them.
  for (TForm* f : {main.get(), static_cast<TForm*>(dlg.get())}) {
    f->OnShow = [&log](TControl& c) { log.push_back("show " + c.Name()); };
    f->OnActivate = [&log](TControl& c) { log.push_back("activate " + c.Name()); };
  }
  main->Show();
  main->Show();  // already showing and active: nothing
  d.OnModal("dlgAsk", [&](TFormDriver& u) {
    EXPECT_EQ(TForm::ActiveForm(), dlg.get());
    u.Click("btnOK");
  });
  dlg->ShowModal();
  // The last entry has no "show" before it: the main form stayed visible behind the dialog and
  // only became active again.
  EXPECT_EQ(log, (std::vector<std::string>{"show frmMain", "activate frmMain", "show dlgAsk", "activate dlgAsk",
                                           "activate frmMain"}));
  main->Hide();
  EXPECT_EQ(TForm::ActiveForm(), nullptr);
  main.reset();
  EXPECT_EQ(d.Report(), "");
}

TEST(Headless, NodeHoverReportsEachNewNodeUnderThePointer) {
  THeadlessDriver d;
  TForm f("frmTree", "Tree");
  auto& tv = f.Add(TControlKind::TreeView, "tvProject");
  tv.Root().Add("Project").Add("Plan 1");
  tv.TreeChanged();
  std::vector<std::string> hovered;
  // A null node means that the pointer is over the tree but over no entry.
  tv.OnNodeHover = [&](TControl&, TTreeNode* n) { hovered.push_back(n ? n->Text : "-"); };
  TFormDriver u(d, f);
  u.HoverNode("tvProject", "Project\\Plan 1").HoverNode("tvProject", "Project\\Plan 1");
  // An empty path plays the pointer over blank space and is reported once as "-". The leave after
  // it reports nothing.
  u.HoverNode("tvProject", "").MouseLeave("tvProject").HoverNode("tvProject", "Project");
  u.MouseLeave("tvProject").MouseEnter("tvProject").HoverNode("tvProject", "Project");  // back over it: news
  // The repeated hover over "Plan 1" adds no entry. Leaving adds none either but makes the tree
  // forget its last node, so "Project" is reported a second time after the return.
  EXPECT_EQ(hovered, (std::vector<std::string>{"Plan 1", "-", "Project", "Project"}));
  EXPECT_THROW(u.HoverNode("tvProject", "Nothing"), EHeadlessFailure);
}

TEST(SilentBackend, AnswersWithTheDefaultButtonAndCancelsForms) {
  std::ostringstream log;
  TSilentBackend silent(&log);
  // The backend is shared by the whole program and silent is a local object, so the previous one
  // is kept and put back before the test ends.
  IBackend* previous = SetBackend(&silent);
  struct TCase {
    TMsgDlgButtons Buttons;
    int Default;
    int Answer;
  };
  // A default that is set wins, as with mrCancel in the second case. With mrNone the first button
  // of the set answers: Yes, OK or Abort.
  for (const TCase& c : {TCase{mbYesNo, mrNone, mrYes}, TCase{mbYesNoCancel, mrCancel, mrCancel},
                         TCase{mbOKCancel, mrNone, mrOk}, TCase{mbAbort | mbRetry | mbIgnore, mrNone, mrAbort}}) {
    TMessageRequest r;
    r.Text = "Save?";
    r.Buttons = c.Buttons;
    r.DefaultResult = c.Default;
    EXPECT_EQ(Backend().MessageBox(r), c.Answer);
  }
  // MB_DEFBUTTON2 makes the second button the default, and of Yes and No that is No.
  EXPECT_EQ(MessageBox("Close?", "Morvanta", MB_YESNO | MB_DEFBUTTON2), mrNo);
  // Modal forms and the common dialogs are cancelled.
  auto form = CreateForm<TAsk>();
  EXPECT_EQ(form->ShowModal(), mrCancel);
  std::string folder = "/tmp";
  EXPECT_FALSE(SelectFolder("Where?", folder));
  SetBackend(previous);
  EXPECT_NE(log.str().find("Morvanta: Close?"), std::string::npos) << log.str();
}

TEST(FolderChoice, NewFolderIsMadeOnlyWhenTheUserAgreesAndCan) {
  namespace fs = std::filesystem;
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path root = fs::temp_directory_path() / ("gui-folder-" + std::to_string(::getpid()));
  fs::create_directories(root);
  { std::ofstream(root / "plain.txt") << "x"; }
  // The order of the rows matters. The declined row must come before the one that makes the same
  // folder, or there would be nothing left to ask about.
  const struct {
    fs::path Typed;
    const char* Message;  // the box shown, "" for none
    int Answer;
    bool Chosen;
  } cases[] = {
      {root, "", 0, true},                                           // exists: no question
      {root / "a" / "b", "does not exist", mrNo, false},             // declined
      {root / "a" / "b", "does not exist", mrYes, true},             // made, with its parent
      {root / "plain.txt", "is not a folder", mrOk, false},          // a file of that name
      {root / "plain.txt" / "sub", "does not exist", mrYes, false},  // cannot be made
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed.string());
    // A new driver for each row, so that no answer or failure carries over to the next.
    THeadlessDriver d;
    d.AnswerFolder(c.Typed.string());
    if (*c.Message) d.AnswerMessage(c.Message, c.Answer);
    // For this row the user agrees, but the parent is a plain file, so making the folder fails and
    // a second box has to be answered.
    if (c.Typed.filename() == "sub") d.AnswerMessage("cannot be created", mrOk);
    std::string folder = "/start";
    EXPECT_EQ(SelectFolderCreating("Export to", folder), c.Chosen);
    // Unless a folder is chosen, the caller's value stays what it was.
    EXPECT_EQ(folder, c.Chosen ? c.Typed.string() : "/start");
    // This checks the disk as well as the answer: a declined folder must not exist. For the path
    // below the plain file is_directory gives false and does not throw.
    EXPECT_EQ(fs::is_directory(c.Typed), c.Chosen);
    EXPECT_EQ(d.Report(), "");
  }
  fs::remove_all(root);
}
