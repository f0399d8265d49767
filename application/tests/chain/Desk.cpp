// The person at the desk of an automation run. An outside client (the chain's vbsrun) makes
// "Desk.User" beside "Morvanta.Morvanta_" to do what only a person does in the program's windows:
// choose an item of the main window's menus and answer the forms, file and folder dialogs and
// message boxes that follow. The answers are given first, in the order they will be asked for;
// while the item runs, the GUI layer's headless driver plays them in place of the core's silent
// back-end. A form or box that comes without its answer, an answer that does not fit, or one left
// over fails the call with what happened, so that nothing the program says passes unseen.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "automation/ClassRegistry.h"
#include "automation/NativeObject.h"
#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Forms.h"
#include "gui/Headless.h"
#include "server/AutomationServer.h"
#include "server/MorvantaArgs.h"
#include "shell/MainWindow.h"
#include "shell/PluginInterface.h"

using automation::Dispatch;
using automation::Variant;
using namespace morvanta_args;

// The database export's client library and embedded engine keep their converters and Unicode
// tables until the process ends, and so does fontconfig its caches of the fonts text is measured
// with.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libicuuc.so\nleak:libicui18n.so\nleak:libfbclient.so\nleak:libEngine12.so\nleak:libfontconfig.so\n";
}

namespace {

std::string Trimmed(std::string_view S) {
  const std::size_t first = S.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(S.substr(first, S.find_last_not_of(" \t") - first + 1));
}

std::vector<std::string> Split(std::string_view Text, char Separator) {
  std::vector<std::string> r;
  for (std::size_t from = 0; from <= Text.size();) {
    const std::size_t to = std::min(Text.find(Separator, from), Text.size());
    if (std::string item = Trimmed(Text.substr(from, to - from)); !item.empty()) r.push_back(item);
    from = to + 1;
  }
  return r;
}

// One step of a person on a form: "click NAME", "choose NAME=ITEM" (a list, combo box or radio
// group entry by its caption), "type NAME=TEXT", "check NAME=1" or "check NAME=0".
void PlayStep(gui::TFormDriver& Form, const std::string& Step) {
  const std::size_t blank = Step.find(' ');
  const std::string verb = Step.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : Trimmed(Step.substr(blank + 1));
  const std::size_t eq = rest.find('=');
  const std::string name = Trimmed(rest.substr(0, eq)), value = eq == std::string::npos ? "" : rest.substr(eq + 1);
  if (verb == "click" && eq == std::string::npos) {
    Form.Click(name);
  } else if (verb == "choose" && eq != std::string::npos) {
    Form.Choose(name, value);
  } else if (verb == "type" && eq != std::string::npos) {
    Form.Type(name, value);
  } else if (verb == "check" && (value == "0" || value == "1")) {
    Form.Check(name, value == "1");
  } else {
    Fail("\"%s\" is no step on a form (click NAME, choose NAME=ITEM, type NAME=TEXT, check NAME=0|1)", {Step});
  }
}

int ButtonResult(const std::string& Button) {
  static const std::pair<const char*, int> buttons[] = {
      {"OK", gui::mrOk},       {"Cancel", gui::mrCancel}, {"Yes", gui::mrYes},      {"No", gui::mrNo},
      {"Abort", gui::mrAbort}, {"Retry", gui::mrRetry},   {"Ignore", gui::mrIgnore}};
  for (const auto& [caption, result] : buttons)
    if (SameText(Button, caption)) return result;
  Fail("\"%s\" is no button of a message box", {Button});
}

class TDesk : public automation::NativeObject {
 public:
  TDesk() : NativeObject(Class()) {}

 private:
  using TAnswer = std::function<void(gui::THeadlessDriver&)>;

  // The menu item of the core's main window at the path ("File > Import > ..."), clicked with the
  // answers given so far; what was shown on the way is kept for Shown.
  void ClickMenu(const std::string& Path) {
    TfrmMain& main = AutomationMainWindow();
    gui::TControl* item = main.MainMenu();
    for (const std::string& caption : Split(Path, '>')) {
      item = item ? FindMenuItem(*item, caption) : nullptr;
      if (!item) Fail("The main window has no menu item \"%s\"", {Path});
    }
    if (item == main.MainMenu() || !item->Enabled() || !item->Visible())
      Fail("The menu item \"%s\" cannot be chosen", {Path});
    std::vector<TAnswer> answers = std::move(FAnswers);
    FAnswers.clear();
    std::string report;
    {
      gui::THeadlessDriver person;
      for (const TAnswer& a : answers) a(person);
      try {
        item->InputClick();
      } catch (const std::exception& e) {
        report += "failure: " + std::string(e.what()) + "\n";
      }
      for (const gui::THeadlessBackend::TShown& s : person.Shown()) FShown += s.Kind + " " + s.Text + "\n";
      report += person.Report();
    }
    if (!report.empty()) Fail("\"%s\" did not go as answered:\n%s", {Path, report});
  }

  std::vector<TAnswer> FAnswers;
  std::string FShown;

  static std::shared_ptr<const automation::NativeClass> Class();
};

TDesk& Self(Dispatch& D) { return static_cast<TDesk&>(D); }

std::shared_ptr<const automation::NativeClass> TDesk::Class() {
  static const auto c = [] {
    auto k = std::make_shared<automation::NativeClass>(u"User");
    // The steps a person takes on the named modal form, separated by ";".
    k->method(u"OnForm", 1, 2, 2, [](Dispatch& d, Args a, Variant&) {
      const std::string form = Text(a[0]);
      std::vector<std::string> steps = Split(Text(a[1]), ';');
      if (steps.empty()) Fail("No steps were given for the form \"%s\"", {form});
      Self(d).FAnswers.push_back([form, steps](gui::THeadlessDriver& p) {
        p.OnModal(form, [steps](gui::TFormDriver& f) {
          for (const std::string& s : steps) PlayStep(f, s);
        });
      });
    });
    k->method(u"AnswerFile", 2, 1, 1, [](Dispatch& d, Args a, Variant&) {
      Self(d).FAnswers.push_back([path = Text(a[0])](gui::THeadlessDriver& p) { p.AnswerFile(path); });
    });
    k->method(u"AnswerFolder", 3, 1, 1, [](Dispatch& d, Args a, Variant&) {
      Self(d).FAnswers.push_back([path = Text(a[0])](gui::THeadlessDriver& p) { p.AnswerFolder(path); });
    });
    // A message box that says the text, answered with the button ("OK", "Yes", "No", ...).
    k->method(u"AnswerMessage", 4, 2, 2, [](Dispatch& d, Args a, Variant&) {
      const int button = ButtonResult(Text(a[1]));
      Self(d).FAnswers.push_back(
          [text = Text(a[0]), button](gui::THeadlessDriver& p) { p.AnswerMessage(text, button); });
    });
    k->method(u"ClickMenu", 5, 1, 1, [](Dispatch& d, Args a, Variant&) { Self(d).ClickMenu(Text(a[0])); });
    // What the program showed during the clicks so far, a line each: "modal <form>" or
    // "message <text>".
    k->getter(u"Shown", 6, 0, 0, [](Dispatch& d, Args, Variant& r) { r = Variant::fromUtf8(Self(d).FShown); });
    return k;
  }();
  return c;
}

const automation::ClassRegistration Registration{u"Desk.User", [] { return automation::makeRef<TDesk>(); }};

}  // namespace
