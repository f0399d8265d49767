/*
 * Stands in for a desktop so that the program's forms run in a test without windows. A view tracks
 * nothing but which form is active and whether a modal run has ended; a modal form or dialog takes
 * the entry at the front of a queue the test filled beforehand, and one that meets no fitting
 * entry is recorded as a failure and thrown as EHeadlessFailure. Modal scripts act through a
 * TFormDriver, which refuses input a user could not give before passing it to the control. Time is
 * simulated: timers fire when AdvanceTime or WaitForEvents moves the clock. A driver installs
 * itself as the current back-end while it lives, so drivers must be destroyed in the reverse order
 * of their construction.
 */
#include "Headless.h"
#include "CaseText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "Actions.h"
#include "Dialogs.h"

namespace gui {
namespace {

// Turns a dialog result into the bit of its button. Results without a button give 0, which
// MessageBox then finds in no button set and refuses.
TMsgDlgButtons ButtonOf(int result) {
  switch (result) {
    case mrYes: return mbYes;
    case mrNo: return mbNo;
    case mrOk: return mbOK;
    case mrCancel: return mbCancel;
    case mrAbort: return mbAbort;
    case mrRetry: return mbRetry;
    case mrIgnore: return mbIgnore;
    case mrAll: return mbAll;
    case mrNoToAll: return mbNoToAll;
    case mrYesToAll: return mbYesToAll;
    case mrClose: return mbClose;
    case mrHelp: return mbHelp;
    default: return 0;
  }
}

// Runs of blanks and line breaks count as one blank, so wrapped texts match.
std::string Collapse(std::string_view s) {
  std::string out;
  bool blank = false;
  for (char c : s) {
    const bool isBlank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    // A blank is written at the first character of a run, so "a \r\n b" becomes "a b". Leading and
    // trailing runs shrink to one blank but are not removed.
    if (isBlank && !blank) out += ' ';
    if (!isBlank) out += c;
    blank = isBlank;
  }
  return out;
}

// Names a control in failure texts; an empty name, an id of 0 and a missing form are left out.
std::string Describe(const TControl& c) {
  std::string s(ControlKindName(c.Kind()));
  if (!c.Name().empty()) s += " " + c.Name();
  if (c.Id() != 0) s += " #" + std::to_string(c.Id());
  if (const TForm* f = c.Form()) s += " of " + f->Name();
  return s;
}

}  // namespace

// ---------------------------------------------------------------- view

namespace {

// Window activation as a desktop does it: a form that shows becomes the active window; when the
// active one hides, the last shown form still showing becomes active again. Message boxes do not
// take part.
std::vector<TForm*>& WindowOrder() {
  // Holds plain pointers, so a form must leave the list before it is gone; the view's destructor
  // sees to that.
  static std::vector<TForm*> order;  // shown forms, the last activated last
  return order;
}

// Does nothing for a form that is not in the list.
void WindowGone(TForm& form) { std::erase(WindowOrder(), &form); }

// Taking the form out first keeps it in the list once and moves a form shown again to the end,
// where WindowHidden looks first.
void WindowShown(TForm& form) {
  WindowGone(form);
  WindowOrder().push_back(&form);
  form.InputActivate();
}

// Hiding a form that is not the active one changes nothing here. Such a form stays in the list,
// which is why the search below asks IsShowing instead of trusting the list.
void WindowHidden(TForm& form) {
  if (TForm::ActiveForm() != &form) return;
  form.InputDeactivate();
  WindowGone(form);
  const std::vector<TForm*>& order = WindowOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if ((*it)->IsShowing()) {
      (*it)->InputActivate();
      // Leaves the loop at once: activation can run handlers that show or hide forms, which
      // changes the list under the iterator.
      return;
    }
}

}  // namespace

// Connects a form to the back-end. With nothing to draw, property and control changes are ignored;
// activation, the end of a modal run and the last popup menu are what it passes on.
class THeadlessView final : public IFormView {
 public:
  THeadlessView(THeadlessBackend& backend, TForm& form) : FBackend(backend), FForm(form) {}
  // Uses the form's address alone, so it works while the form itself is being destroyed.
  ~THeadlessView() override { WindowGone(FForm); }
  void Changed(TControl&, TProp) override {}
  void Added(TControl&) override {}
  void Removing(TControl&) override {}
  // Handles hiding; activation on showing comes through Shown.
  void ShowWindow(bool visible) override {
    if (!visible) WindowHidden(FForm);
  }
  void Shown() override { WindowShown(FForm); }
  // Runs the script where a desktop would run its event loop, so the form has to be ended by the
  // time RunModal returns. The flag is cleared first because one view serves every showing of its
  // form. A script that returns without EndModal having been called is a failure, as a real
  // program would still be waiting there.
  void ExecModal() override {
    FEnded = false;
    FBackend.RunModal(FForm);
    if (!FEnded) FBackend.Fail("The modal form " + FForm.Name() + " was left open");
  }
  void EndModal() override { FEnded = true; }
  // There is no layout, so positions on the screen are unknown rather than zero.
  std::optional<TRect> ClientRect(const TControl&) override { return std::nullopt; }
  std::optional<TPoint> ClientToScreen(const TControl&, TPoint) override { return std::nullopt; }
  // Remembers the menu so that ClickMenu accepts its items. A back-end that is not a driver has
  // nobody to click them.
  void Popup(TControl& menu, TPoint) override {
    if (auto* d = dynamic_cast<THeadlessDriver*>(&FBackend)) d->SetLastPopup(&menu);
  }

 private:
  THeadlessBackend& FBackend;
  TForm& FForm;
  bool FEnded = false;
};

// ---------------------------------------------------------------- clipboard and printers

class THeadlessBackend::TStore final : public IClipboardStore {
 public:
  // Replaces the whole content, so formats of an earlier copy do not survive. If a format is given
  // twice, the later bytes win.
  void Set(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& formats) override {
    FData.clear();
    for (const auto& [name, bytes] : formats) FData[name] = bytes;
  }
  // A format that is absent gives nullopt, which differs from one that is present with no bytes.
  std::optional<std::vector<std::uint8_t>> Get(const std::string& format) override {
    auto it = FData.find(format);
    if (it == FData.end()) return std::nullopt;
    return it->second;
  }
  bool Has(const std::string& format) override { return FData.count(format) != 0; }

 private:
  std::map<std::string, std::vector<std::uint8_t>> FData;
};

// A printer list made by the test. FList and FSettings run in parallel: the same index means the
// same printer, so both must grow together.
class THeadlessBackend::TPrinters final : public IPrinters {
 public:
  explicit TPrinters(THeadlessBackend& b) : FBackend(b) {}
  std::vector<TPrinterInfo> List() override { return FList; }
  // FCurrent starts at 0, so the first printer added is the current one; with an empty list the
  // answer is -1, which Settings relies on to avoid indexing nothing.
  int Current() override { return FList.empty() ? -1 : FCurrent; }
  std::vector<std::uint8_t> Settings() override {
    return Current() < 0 ? std::vector<std::uint8_t>{} : FSettings[static_cast<std::size_t>(FCurrent)];
  }
  // An index out of range is refused before anything changes, and the selection counter counts
  // accepted choices alone.
  bool Select(int index, const std::vector<std::uint8_t>& settings) override {
    if (index < 0 || index >= static_cast<int>(FList.size())) return false;
    FCurrent = index;
    FSettings[static_cast<std::size_t>(index)] = settings;
    ++FBackend.FPrinterSelections;
    return true;
  }
  void Add(TPrinterInfo info, std::vector<std::uint8_t> settings) {
    FList.push_back(std::move(info));
    FSettings.push_back(std::move(settings));
  }

 private:
  THeadlessBackend& FBackend;
  std::vector<TPrinterInfo> FList;
  std::vector<std::vector<std::uint8_t>> FSettings;
  int FCurrent = 0;
};

// ---------------------------------------------------------------- back-end

THeadlessBackend::THeadlessBackend()
    : FStore(std::make_unique<TStore>()), FPrinters(std::make_unique<TPrinters>(*this)) {}

// Defined here because the nested store and printer classes have their bodies in this file, and
// deleting them needs the complete types.
THeadlessBackend::~THeadlessBackend() = default;

std::unique_ptr<IFormView> THeadlessBackend::CreateView(TForm& form) {
  return std::make_unique<THeadlessView>(*this, form);
}

// The text is stored before the throw, so the failure still shows in Report when code on the way
// catches the exception. It never returns, and callers use it without a return or else after it.
void THeadlessBackend::Fail(const std::string& what) {
  FFailures.push_back(what);
  throw EHeadlessFailure(what);
}

// Without a script no modal form is expected. The form is still recorded first, so the test can
// see what was opened.
void THeadlessBackend::RunModal(TForm& form) {
  Record({"modal", form.Caption(), form.Name(), 0, form.TopMost(), form.Foreground()});
  Fail("Unexpected modal form " + form.Name() + " (\"" + form.Caption() + "\")");
}

// This class has no answers to give, so every question is a failure. THeadlessDriver overrides it
// and comes back here when its queue has nothing fitting.
bool THeadlessBackend::TakeAnswer(const std::string& kind, const std::string& text, std::string&) {
  Fail("Unexpected " + kind + ": \"" + text + "\"");
}

// The answer travels as decimal text, as AnswerMessage stored it. The result of TakeAnswer can be
// ignored because a queued message always carries a value.
int THeadlessBackend::MessageBox(const TMessageRequest& r) {
  std::string answer;
  TakeAnswer("message", r.Text, answer);
  int result = mrNone;
  std::from_chars(answer.data(), answer.data() + answer.size(), result);
  // Recorded before the button check, so Messages lists the text even when the answer is refused.
  Record({"message", r.Caption, r.Text, result, r.TopMost, r.Foreground});
  // The answer must be a button the box offers: mrYes to a box with mbOK alone shares no bit with
  // its buttons and fails.
  if ((ButtonOf(result) & r.Buttons) == 0)
    Fail("Message \"" + r.Text + "\" has no button for the answer " + std::to_string(result));
  return result;
}

// Decides what an exception from an event handler becomes. If the next queue entry is a message,
// the test expects the error to be shown and the base class handles it; otherwise it becomes a
// failure that carries its text.
void THeadlessBackend::ShowException(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const EHeadlessFailure&) {
    // A failure already reported goes on to the test unchanged; showing it as a program error
    // would use up an answer or report it twice.
    throw;
  } catch (...) {
  }
  if (!MessageExpected()) Fail("Exception in an event handler: " + ExceptionMessage(error));
  IBackend::ShowException(error);
}

// A cancelled query leaves value as it was.
bool THeadlessBackend::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  std::string answer;
  const bool ok = TakeAnswer("input", prompt, answer);
  Record({"input", caption, prompt, ok ? mrOk : mrCancel});
  if (ok) value = answer;
  return ok;
}

// Fills the request as if the user had picked one file; after a cancel the request is unchanged.
bool THeadlessBackend::FileDialog(TFileRequest& r) {
  std::string answer;
  const bool ok = TakeAnswer("file", r.Title, answer);
  Record({"file", r.Title, r.Filter, ok ? mrOk : mrCancel, false, false, r.InitialDir});
  if (!ok) return false;
  // Looks for a dot after the last slash, so dots in folder names do not count: "/tmp/a.b/report"
  // with "txt" becomes "/tmp/a.b/report.txt". Without a slash, npos + 1 wraps to 0 and the whole
  // name is searched.
  if (!r.DefaultExt.empty() && answer.find('.', answer.find_last_of('/') + 1) == std::string::npos)
    answer += "." + r.DefaultExt;
  r.FileName = answer;
  r.Files = {answer};
  return true;
}

// The record keeps the folder the dialog started from, as folder is overwritten afterwards.
bool THeadlessBackend::SelectFolder(const std::string& title, std::string& folder) {
  std::string answer;
  const bool ok = TakeAnswer("folder", title, answer);
  Record({"folder", title, folder, ok ? mrOk : mrCancel});
  if (ok) folder = answer;
  return ok;
}

// The colour arrives as text from AnswerColor; text that does not convert leaves the old colour in
// place.
bool THeadlessBackend::ColorDialog(TColor& color) {
  std::string answer;
  const bool ok = TakeAnswer("color", ColorToString(color), answer);
  Record({"color", {}, ColorToString(color), ok ? mrOk : mrCancel});
  if (ok) color = StringToColor(answer).value_or(color);
  return ok;
}

bool THeadlessBackend::FontDialog(TFont& font) {
  std::string answer;
  const bool ok = TakeAnswer("font", font.Name, answer);
  Record({"font", {}, font.Name, ok ? mrOk : mrCancel});
  if (!ok) return false;
  // name, height and style, one per line
  const auto a = answer.find('\n'), b = answer.rfind('\n');
  // With "Arial\n-11\n1" the breaks are at 5 and 9: the name is characters 0 to 4, the height is
  // read from 6 up to 9, and the style from 10. An answer without a break is a name alone.
  font.Name = answer.substr(0, a);
  // A single break makes a and b equal; height and style then keep their values.
  if (a != std::string::npos && b > a) {
    std::from_chars(answer.data() + a + 1, answer.data() + b, font.Height);
    int style = 0;
    std::from_chars(answer.data() + b + 1, answer.data() + answer.size(), style);
    font.Style = static_cast<TFontStyles>(style);
  }
  return true;
}

// The answer is the number of copies. A cancel leaves Copies alone.
bool THeadlessBackend::PrintDialog(TPrintRequest& r) {
  std::string answer;
  const bool ok = TakeAnswer("print", r.SetupOnly ? "printer setup" : "print", answer);
  Record({"print", {}, r.SetupOnly ? "printer setup" : "print", ok ? mrOk : mrCancel});
  if (ok) std::from_chars(answer.data(), answer.data() + answer.size(), r.Copies);
  return ok;
}

// The interval is at least 1 ms: with 0 the due time would never move on, and AdvanceTime would
// fire the same timer forever.
int THeadlessBackend::StartTimer(int intervalMs, std::function<void()> onTimer) {
  const int id = FNextTimer++;
  FTimers[id] = {std::max(1, intervalMs), FNow + std::max(1, intervalMs), std::move(onTimer)};
  return id;
}

void THeadlessBackend::StopTimer(int id) { FTimers.erase(id); }

// Moves the clock by ms and fires each timer as often as it falls due on the way, earliest first.
// From 0 with timers of 100 and 250 ms, AdvanceTime(300) fires at 100, 200, 250 and 300. A
// negative ms counts as 0 and fires what is already due.
void THeadlessBackend::AdvanceTime(std::int64_t ms) {
  const std::int64_t until = FNow + std::max<std::int64_t>(0, ms);
  for (;;) {
    auto next = FTimers.end();
    // Searched afresh each round, because a callback may start or stop timers.
    for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
      if (it->second.Due <= until && (next == FTimers.end() || it->second.Due < next->second.Due)) next = it;
    if (next == FTimers.end()) break;
    // The callback sees the moment it was due, so a timer it starts counts from there and not from
    // the end of the step.
    FNow = next->second.Due;
    // Set before the callback runs: the callback may wait for events and so come back into
    // AdvanceTime, where the same due time would fire again, and it may erase the entry next
    // points to.
    next->second.Due += next->second.Interval;
    auto callback = next->second.Callback;  // the timer may stop itself
    callback();
  }
  FNow = until;
}

// Stands for one turn of a waiting loop. A queued wait script runs first; failing that, the clock
// jumps to the nearest timer within maxMs; failing that, maxMs simply passes. With maxMs 100 and a
// timer due in 30, the clock moves 30 and the call returns early.
void THeadlessBackend::WaitForEvents(int maxMs) {
  if (RunWaitScript()) {
    FIdleWaits = 0;
    return;
  }
  // -1 means that no timer runs.
  std::int64_t firstDue = -1;
  for (const auto& [id, t] : FTimers)
    if (firstDue < 0 || t.Due < firstDue) firstDue = t.Due;
  if (firstDue >= 0 && firstDue <= FNow + maxMs) {
    FIdleWaits = 0;
    AdvanceTime(firstDue - FNow);
    return;
  }
  AdvanceTime(maxMs);
  // Code waiting for input that the test never gives would wait forever.
  if (++FIdleWaits > 10000) {
    // Reset before Fail, which throws, so that a later wait starts counting from zero. The count
    // covers consecutive waits without script or timer: 10000 pass and the next one fails.
    FIdleWaits = 0;
    Fail("Waiting for input that nothing gives");
  }
}

IClipboardStore& THeadlessBackend::Clipboard() { return *FStore; }
IPrinters& THeadlessBackend::Printers() { return *FPrinters; }

void THeadlessBackend::AddPrinter(TPrinterInfo info, std::vector<std::uint8_t> settings) {
  FPrinters->Add(std::move(info), std::move(settings));
}

// Texts of message boxes in the order shown; other dialogs and modal forms are left out.
std::vector<std::string> THeadlessBackend::Messages() const {
  std::vector<std::string> out;
  for (const auto& s : FShown)
    if (s.Kind == "message") out.push_back(s.Text);
  return out;
}

// ---------------------------------------------------------------- driver

THeadlessDriver::THeadlessDriver() { FPrevious = SetBackend(this); }

// Puts back the back-end that was current when this driver was made, which must still exist if it
// is to be used again.
THeadlessDriver::~THeadlessDriver() { SetBackend(FPrevious); }

// Queues a script for the next modal form, whose name is compared without regard to case. The
// queue is strictly ordered: entries must be added in the order the program will ask, across all
// kinds.
THeadlessDriver& THeadlessDriver::OnModal(std::string formName, TScript script) {
  FQueue.push_back({"modal", std::move(formName), std::nullopt, std::move(script), {}});
  return *this;
}

// The message needs to contain the text, with runs of blanks treated as one; an empty text fits
// any message.
THeadlessDriver& THeadlessDriver::AnswerMessage(std::string textContains, int answer) {
  FQueue.push_back({"message", std::move(textContains), std::to_string(answer), {}, {}});
  return *this;
}

// Here and in the answers below, nullopt means that the user cancels.
THeadlessDriver& THeadlessDriver::AnswerInput(std::optional<std::string> value) {
  FQueue.push_back({"input", {}, std::move(value), {}, {}});
  return *this;
}

THeadlessDriver& THeadlessDriver::AnswerFile(std::optional<std::string> path) {
  FQueue.push_back({"file", {}, std::move(path), {}, {}});
  return *this;
}

THeadlessDriver& THeadlessDriver::AnswerFolder(std::optional<std::string> path) {
  FQueue.push_back({"folder", {}, std::move(path), {}, {}});
  return *this;
}

THeadlessDriver& THeadlessDriver::AnswerColor(std::optional<TColor> color) {
  std::optional<std::string> v;
  if (color) v = ColorToString(*color);
  FQueue.push_back({"color", {}, std::move(v), {}, {}});
  return *this;
}

// Name, height and style go on one line each, the layout FontDialog takes apart; the two must
// change together.
THeadlessDriver& THeadlessDriver::AnswerFont(std::optional<TFont> font) {
  std::optional<std::string> v;
  if (font) v = font->Name + "\n" + std::to_string(font->Height) + "\n" + std::to_string(font->Style);
  FQueue.push_back({"font", {}, std::move(v), {}, {}});
  return *this;
}

THeadlessDriver& THeadlessDriver::AnswerPrint(std::optional<int> copies) {
  std::optional<std::string> v;
  if (copies) v = std::to_string(*copies);
  FQueue.push_back({"print", {}, std::move(v), {}, {}});
  return *this;
}

// Queues input that runs inside WaitForEvents once the entry has reached the front, for code that
// loops until the user does something.
THeadlessDriver& THeadlessDriver::OnWait(std::function<void()> input) {
  FQueue.push_back({"wait", {}, std::nullopt, {}, std::move(input)});
  return *this;
}

// The entry leaves the queue before its input runs, because that input may open dialogs that look
// for their own answers at the front. An empty function still counts as a wait that was served.
bool THeadlessDriver::RunWaitScript() {
  if (FQueue.empty() || FQueue.front().Kind != "wait") return false;
  auto input = std::move(FQueue.front().Input);
  FQueue.pop_front();
  if (input) input();
  return true;
}

// Looks at the front entry alone; a message further back does not count, since what stands before
// it would have to be used first.
bool THeadlessDriver::MessageExpected() const { return !FQueue.empty() && FQueue.front().Kind == "message"; }

// The base version throws, so the lines after the check run with a fitting entry at the front.
void THeadlessDriver::RunModal(TForm& form) {
  if (FQueue.empty() || FQueue.front().Kind != "modal" || !SameText(FQueue.front().Match, form.Name()))
    THeadlessBackend::RunModal(form);
  TAnswer a = std::move(FQueue.front());
  // Removed before the script starts: what the script does may open further dialogs, and these
  // take the entries behind this one.
  FQueue.pop_front();
  Record({"modal", form.Caption(), form.Name(), 0, form.TopMost(), form.Foreground()});
  TFormDriver d(*this, form);
  // Without a script the form gets no input, and ExecModal reports it as left open unless
  // something else has ended it.
  if (a.Script) a.Script(d);
}

// Hands out the front entry if its kind fits. True puts its value in answer; false means the user
// cancelled and answer is untouched.
bool THeadlessDriver::TakeAnswer(const std::string& kind, const std::string& text, std::string& answer) {
  if (FQueue.empty() || FQueue.front().Kind != kind) return THeadlessBackend::TakeAnswer(kind, text, answer);
  // A mismatch throws before the entry is removed, so Report names both the failure and the unused
  // answer.
  if (kind == "message" && Collapse(text).find(Collapse(FQueue.front().Match)) == std::string::npos)
    Fail("Message \"" + text + "\" does not contain \"" + FQueue.front().Match + "\"");
  TAnswer a = std::move(FQueue.front());
  FQueue.pop_front();
  if (!a.Value) return false;
  answer = *a.Value;
  return true;
}

std::vector<std::string> THeadlessDriver::Pending() const {
  std::vector<std::string> out;
  for (const auto& a : FQueue) out.push_back(a.Kind + (a.Match.empty() ? "" : " " + a.Match));
  return out;
}

// Empty when nothing failed and every queued answer was used, so a test can compare it with an
// empty string at its end.
std::string THeadlessDriver::Report() const {
  std::string s;
  for (const auto& f : Failures()) s += "failure: " + f + "\n";
  for (const auto& p : Pending()) s += "not used: " + p + "\n";
  return s;
}

// ---------------------------------------------------------------- form driver

TControl& TFormDriver::Reach(TControl& c) {
  // A modal form with a result closes once the current input is done, so a user could do nothing
  // more in it. On a form that is not modal the result does not matter.
  if (FForm.ModalResult() != mrNone && FForm.IsModal())
    FDriver.Fail("The form " + FForm.Name() + " is closing; " + Describe(c) + " cannot be used");
  if (!c.Showing()) FDriver.Fail(Describe(c) + " is not visible");
  if (!c.Usable()) FDriver.Fail(Describe(c) + " is disabled");
  return c;
}

TControl& TFormDriver::Reach(std::string_view name) {
  TControl* c = FForm.FindOrNull(name);
  if (!c) FDriver.Fail("Form " + FForm.Name() + " has no control " + std::string(name));
  return Reach(*c);
}

// Gives a driver for the form docked in place of a control. A missing target and a target with
// nothing docked fail alike. Both forms must be showing, since a docked form is seen through its
// host.
TFormDriver THeadlessDriver::Docked(TForm& host, std::string_view targetName) {
  TControl* target = host.FindOrNull(targetName);
  TForm* docked = target ? TForm::DockedIn(*target) : nullptr;
  if (!docked) Fail("No form is docked in place of " + host.Name() + "." + std::string(targetName));
  if (!docked->IsShowing() || !host.IsShowing())
    Fail("The form " + docked->Name() + " docked in " + host.Name() + " is not showing");
  return TFormDriver(*this, *docked);
}

TFormDriver& TFormDriver::Type(std::string_view name, std::string text) {
  TControl& c = Reach(name);
  if (c.ReadOnly()) FDriver.Fail(Describe(c) + " is read-only");
  c.InputText(std::move(text));
  return *this;
}

TFormDriver& TFormDriver::Click(std::string_view name) {
  TControl& c = Reach(name);
  // The form's preview sees the press first, as with a real mouse; when it swallows the press, the
  // control gets no click.
  if (!FForm.PreviewMouseDown(c, TMouseButton::mbLeft)) c.InputClick();
  return *this;
}

TFormDriver& TFormDriver::Click(int id) {
  TControl* c = FForm.ItemOrNull(id);
  if (!c) FDriver.Fail("Form " + FForm.Name() + " has no control " + std::to_string(id));
  Reach(*c).InputClick();
  return *this;
}

TFormDriver& TFormDriver::DblClick(std::string_view name) {
  Reach(name).InputDblClick();
  return *this;
}

TFormDriver& TFormDriver::Check(std::string_view name, bool checked) {
  Reach(name).InputChecked(checked);
  return *this;
}

TFormDriver& TFormDriver::Choose(std::string_view name, int index) {
  TControl& c = Reach(name);
  // -1 is allowed and stands for no entry; the check for a disabled entry therefore skips it.
  if (index < -1 || index >= c.ItemCount()) FDriver.Fail(Describe(c) + " has no entry " + std::to_string(index));
  if (index >= 0 && !c.Item(index).Enabled)
    FDriver.Fail(Describe(c) + " entry " + std::to_string(index) + " is disabled");
  c.InputItemIndex(index);
  return *this;
}

TFormDriver& TFormDriver::Choose(std::string_view name, std::string_view caption) {
  TControl& c = Reach(name);
  const int i = c.IndexOfItem(caption);
  // Must be caught here: passed on, the -1 for an unknown caption would be taken as a request to
  // choose nothing.
  if (i < 0) FDriver.Fail(Describe(c) + " has no entry \"" + std::string(caption) + "\"");
  return Choose(name, i);
}

TFormDriver& TFormDriver::DropDown(std::string_view name) {
  TControl& c = Reach(name);
  if (c.Kind() != TControlKind::ComboBox) FDriver.Fail(Describe(c) + " has no list to drop down");
  c.InputDropDown();
  return *this;
}

TFormDriver& TFormDriver::ContextMenu(std::string_view name, int x, int y) {
  TControl& c = Reach(name);
  if (!c.PopupMenu()) FDriver.Fail(Describe(c) + " has no context menu");
  // The view's Popup notes the menu as the last one shown, which ClickMenu asks for.
  c.PopupMenu()->Popup(c.ClientToScreen({x, y}));
  return *this;
}

TFormDriver& TFormDriver::SelectItems(std::string_view name, const std::vector<int>& indexes) {
  TControl& c = Reach(name);
  if (!c.MultiSelect() && indexes.size() > 1) FDriver.Fail(Describe(c) + " does not allow several entries");
  // All indexes are checked before the selection changes, so a wrong one leaves the control as it
  // was. The last index given becomes the current entry, or -1 for an empty list.
  for (int i : indexes)
    if (i < 0 || i >= c.ItemCount()) FDriver.Fail(Describe(c) + " has no entry " + std::to_string(i));
  c.InputSelection(indexes, indexes.empty() ? -1 : indexes.back());
  return *this;
}

TFormDriver& TFormDriver::CheckItem(std::string_view name, int index, bool checked) {
  TControl& c = Reach(name);
  if (index < 0 || index >= c.ItemCount()) FDriver.Fail(Describe(c) + " has no entry " + std::to_string(index));
  c.InputItemChecked(index, checked);
  return *this;
}

TFormDriver& TFormDriver::SetValue(std::string_view name, double value) {
  TControl& c = Reach(name);
  if (c.ReadOnly()) FDriver.Fail(Describe(c) + " is read-only");
  c.InputValue(value);
  return *this;
}

TFormDriver& TFormDriver::ActivatePage(std::string_view pageControl, int index) {
  TControl& pc = Reach(pageControl);
  if (index < 0 || index >= pc.PageCount()) FDriver.Fail(Describe(pc) + " has no page " + std::to_string(index));
  TControl& page = pc.Page(index);
  // Reach has checked the page control, not the page, so the page's tab and enabled state are
  // tested here.
  if (!pc.TabsVisible() || !page.TabVisible()) FDriver.Fail(Describe(page) + " has no tab to click");
  if (!page.Enabled()) FDriver.Fail(Describe(page) + " is disabled");
  pc.InputActivatePage(index);
  return *this;
}

// Walks from the root, one level for each part between backslashes: "Fruit\Apple" finds the child
// Fruit, then its child Apple. Texts must match exactly, letter case included; among siblings with
// equal text the last one is taken. An empty path gives the root itself, and a closing backslash
// is ignored.
TTreeNode* TFormDriver::NodeAt(TControl& t, std::string_view path) {
  TTreeNode* node = &t.Root();
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto sep = rest.find('\\');
    const std::string_view part = rest.substr(0, sep);
    TTreeNode* next = nullptr;
    for (std::size_t i = 0; i < node->Count(); ++i)
      if (node->Child(i).Text == part) next = &node->Child(i);
    if (!next) FDriver.Fail(Describe(t) + " has no node " + std::string(path));
    node = next;
    rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
  }
  return node;
}

TFormDriver& TFormDriver::HoverNode(std::string_view tree, std::string_view path) {
  TControl& t = Reach(tree);
  // An empty path means the pointer is over no node, so null is passed and not the root that
  // NodeAt would return.
  t.InputNodeHover(path.empty() ? nullptr : NodeAt(t, path));
  return *this;
}

TFormDriver& TFormDriver::SelectNode(std::string_view tree, std::string_view path, TShiftState shift) {
  TControl& t = Reach(tree);
  TTreeNode* node = NodeAt(t, path);
  if (shift && !t.MultiSelect()) FDriver.Fail(Describe(t) + " does not allow several nodes");
  t.InputNodeClick(node, shift);
  return *this;
}

TFormDriver& TFormDriver::EditCell(std::string_view grid, int col, int row, std::string text) {
  TControl& g = Reach(grid);
  const bool inspector = g.Kind() == TControlKind::Inspector;
  const int firstCol = inspector ? 1 : g.FixedCols();  // an inspector's names cannot be edited
  // The range tests stand before the inspector's read-only test because || stops at the first true
  // one: InspectorRows is then indexed with a row inside the grid.
  if (col < firstCol || row < g.FixedRows() || col >= g.ColCount() || row >= g.RowCount() ||
      (inspector && g.InspectorRows()[static_cast<std::size_t>(row)].ReadOnly))
    FDriver.Fail(Describe(g) + " has no editable cell " + std::to_string(col) + "," + std::to_string(row));
  if (g.ReadOnly()) FDriver.Fail(Describe(g) + " is read-only");
  // The cell becomes the current one before its text changes, as when a user moves to it and
  // types.
  g.InputCurrentCell(col, row);
  g.InputCell(col, row, std::move(text));
  return *this;
}

TFormDriver& TFormDriver::ClickCellButton(std::string_view grid, int col, int row) {
  Reach(grid).InputCellButton(col, row);
  return *this;
}

TFormDriver& TFormDriver::Focus(std::string_view name) {
  Reach(name).InputFocus();
  return *this;
}

TFormDriver& TFormDriver::Key(int key, TShiftState shift) {
  TControl* target = FForm.ActiveControl();
  // Without an active control the key goes to the form itself, which skips the checks of Reach.
  TControl& c = target ? Reach(*target) : static_cast<TControl&>(FForm);
  // A key-down that was handled sends no character. Otherwise Enter, Escape and Backspace also
  // send theirs; other keys send none here, so text is entered with Type. The key-up follows in
  // either case.
  if (!c.InputKeyDown(key, shift)) {
    if (key == VK_RETURN) c.InputKeyPress(U'\r');
    if (key == VK_ESCAPE) c.InputKeyPress(U'\x1b');
    if (key == VK_BACK) c.InputKeyPress(U'\b');
  }
  c.InputKeyUp(key, shift);
  return *this;
}

TFormDriver& TFormDriver::ClickAt(std::string_view name, int x, int y, TShiftState shift) {
  TControl& c = Reach(name);
  if (FForm.PreviewMouseDown(c, TMouseButton::mbLeft)) return *this;
  // The left button counts as held during the press but no longer at the release, hence ssLeft in
  // the first call alone.
  c.InputMouseDown(TMouseButton::mbLeft, shift | ssLeft, x, y);
  c.InputMouseUp(TMouseButton::mbLeft, shift, x, y);
  c.InputClick();
  return *this;
}

TFormDriver& TFormDriver::ClickListCell(std::string_view name, int row, int column) {
  TControl& c = Reach(name);
  if (row < 0 || row >= c.ItemCount()) FDriver.Fail(Describe(c) + " has no row " + std::to_string(row));
  if (column < 0 || column >= static_cast<int>(c.ListColumns().size()))
    FDriver.Fail(Describe(c) + " has no column " + std::to_string(column));
  // Aims at the middle of the column: with widths 100 and 60, column 1 gives 100 + 30 = 130.
  int x = 0;
  for (int i = 0; i < column; ++i) x += c.ListColumns()[static_cast<std::size_t>(i)].Width;
  x += c.ListColumns()[static_cast<std::size_t>(column)].Width / 2;
  // Uses fixed distances, as no view supplies the row's real place: row 0 gives 28 and row 2 gives
  // 62.
  const int y = 20 + row * 17 + 8;
  if (FForm.PreviewMouseDown(c, TMouseButton::mbLeft)) return *this;
  c.SetFocus();
  c.InputMouseDown(TMouseButton::mbLeft, ssLeft, x, y);
  // The selection changes between press and release, so click handlers see the new row. A row that
  // is already the sole selected one is not selected again.
  if (row != c.ItemIndex() || c.SelCount() != 1) c.InputSelection({row}, row);
  c.InputMouseUp(TMouseButton::mbLeft, 0, x, y);
  c.InputClick();
  return *this;
}

TFormDriver& TFormDriver::DrawItem(std::string_view name, int index, TCanvas& canvas) {
  TControl& c = Reach(name);
  if (!c.OwnerDraw() || !c.OnDrawItem) FDriver.Fail(Describe(c) + " is not owner-drawn");
  if (index < 0 || index >= c.ItemCount()) FDriver.Fail(Describe(c) + " has no entry " + std::to_string(index));
  // The width is at least 1, and a control without an item height gets 16, so the handler has an
  // area to draw in.
  const TRect rect{0, 0, std::max(c.Width(), 1), c.ItemHeight() > 0 ? c.ItemHeight() : 16};
  // Brush and font are set anew for each item, so what a handler left on the canvas does not carry
  // over to the next.
  canvas.Brush.Color = index == c.ItemIndex() ? clHighlight : clWindow;
  canvas.Font = c.Font();
  canvas.Font.Color = index == c.ItemIndex() ? clHighlightText : clWindowText;
  c.OnDrawItem(c, index, canvas, rect, index == c.ItemIndex());
  // A list box shows the focus rectangle on the item with the focus while it has the focus.
  if ((c.Kind() == TControlKind::ListBox || c.Kind() == TControlKind::CheckListBox) && c.Focused() &&
      index == c.ItemIndex()) {
    // Set again because the handler may have changed the font colour.
    canvas.Font.Color = clHighlightText;
    canvas.DrawFocusRect(rect);
  }
  return *this;
}

TFormDriver& TFormDriver::DragItem(std::string_view name, int from, int to) {
  TControl& c = Reach(name);
  if (!c.ItemsDraggable()) FDriver.Fail(Describe(c) + " does not let rows be dragged");
  // Both ends must be existing rows; dropping below the last row cannot be expressed.
  if (from < 0 || from >= c.ItemCount() || to < 0 || to >= c.ItemCount())
    FDriver.Fail(Describe(c) + " has no rows " + std::to_string(from) + " and " + std::to_string(to));
  c.InputDragDrop(from, to);
  return *this;
}

TFormDriver& TFormDriver::Mouse(std::string_view name, TMouseButton b, bool down, int x, int y, TShiftState s) {
  TControl& c = Reach(name);
  if (down && FForm.PreviewMouseDown(c, b)) {
    // Kept in the main driver and not in this object, so a release sent through another
    // TFormDriver is swallowed too.
    FDriver.FSwallowRelease = true;
    return *this;
  }
  // Reads and clears the flag in one step, so one release is swallowed for a swallowed press.
  // Testing down first keeps a press from clearing it.
  if (!down && std::exchange(FDriver.FSwallowRelease, false)) return *this;
  if (down)
    c.InputMouseDown(b, s, x, y);
  else
    c.InputMouseUp(b, s, x, y);
  return *this;
}

TFormDriver& TFormDriver::Wheel(std::string_view name, int delta, int x, int y, TShiftState s) {
  Reach(name).InputMouseWheel(s, delta, {x, y});
  return *this;
}

TFormDriver& TFormDriver::MouseEnter(std::string_view name) {
  Reach(name).InputMouseEnter();
  return *this;
}

TFormDriver& TFormDriver::MouseLeave(std::string_view name) {
  Reach(name).InputMouseLeave();
  return *this;
}

TFormDriver& TFormDriver::ClickMenu(std::string_view name) {
  TControl* item = FForm.FindOrNull(name);
  if (!item || item->Kind() != TControlKind::MenuItem) FDriver.Fail("No menu item " + std::string(name));
  // Climbs through nested items to the menu that holds them. Items of a popup menu can be clicked
  // while it is the last one popped up; items of other menus need no such step.
  TControl* menu = item;
  while (menu->Parent() && menu->Kind() == TControlKind::MenuItem) menu = menu->Parent();
  if (menu->Kind() == TControlKind::PopupMenu && menu != FDriver.LastPopup())
    FDriver.Fail("The popup menu holding " + std::string(name) + " is not shown");
  if (!item->Visible() || !item->Enabled()) FDriver.Fail(Describe(*item) + " is not available");
  item->InputClick();
  return *this;
}

TFormDriver& TFormDriver::DropFiles(const std::vector<std::string>& files) {
  if (!FForm.IsShowing()) FDriver.Fail("The form " + FForm.Name() + " is not shown");
  if (!FForm.AcceptFiles()) FDriver.Fail("The form " + FForm.Name() + " takes no dropped files");
  FForm.InputDropFiles(files);
  return *this;
}

TFormDriver& TFormDriver::HoverMenu(std::string_view name) {
  // Disabled items are hovered too (their hints still show); hidden ones cannot be.
  TControl* item = name.empty() ? nullptr : &FForm.Find(name);
  // The name may be empty: the item is then null, which tells the form that its menu closed.
  if (item && !item->Visible()) FDriver.Fail("The menu item " + std::string(name) + " is hidden");
  FForm.InputMenuHover(item);
  return *this;
}

TFormDriver& TFormDriver::CloseWindow() {
  if (!FForm.IsShowing()) FDriver.Fail("The form " + FForm.Name() + " is not shown");
  // Takes the path of the close box, so the form may still refuse to close.
  FForm.InputClose();
  return *this;
}

TFormDriver& TFormDriver::ChangeWindowState(TWindowState state) {
  if (!FForm.IsShowing()) FDriver.Fail("The form " + FForm.Name() + " is not shown");
  // Sizeable and single-border windows are the styles that pass here.
  if (FForm.BorderStyle() == TBorderStyle::bsDialog || FForm.BorderStyle() == TBorderStyle::bsNone ||
      FForm.BorderStyle() == TBorderStyle::bsToolWindow)
    FDriver.Fail("The form " + FForm.Name() + " has no maximise or minimise box");
  // The present bounds are handed over as the normal ones, the rectangle to return to.
  FForm.InputWindowState(state, FForm.WindowBounds());
  return *this;
}

// ---------------------------------------------------------------- current back-end

namespace {
// Returns a reference to the pointer so that SetBackend can assign through it. As a local static
// it is ready at the first call, whatever the order in which other globals are set up.
IBackend*& Current() {
  static IBackend* current = nullptr;
  return current;
}
}  // namespace

// With nothing installed a plain headless back-end answers, so a dialog opened without a driver
// fails instead of waiting for a user.
IBackend& Backend() {
  static THeadlessBackend fallback;
  return Current() ? *Current() : fallback;
}

// Does not take ownership. The caller gets the previous back-end to put back later; null returns
// to the fallback.
IBackend* SetBackend(IBackend* backend) {
  IBackend* previous = Current();
  Current() = backend;
  return previous;
}

IFormView::~IFormView() = default;
IClipboardStore::~IClipboardStore() = default;
IPrinters::~IPrinters() = default;
IBackend::~IBackend() = default;

}  // namespace gui
