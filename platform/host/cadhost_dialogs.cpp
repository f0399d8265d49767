#include "cadhost_dialogs.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "AnswerProvider.h"
#include "Host.h"
#include "HostPaths.h"
#include "Modules.h"
#include "Names.h"
#include "cadfiles/DxfCodes.h"
#include "gui/Forms.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"

namespace cadhost {
namespace {

using gui::TControl;
using gui::TControlKind;
using gui::TForm;

int result_of(std::string_view word) {
  static const std::pair<const char*, int> kWords[] = {
      {"ok", gui::mrOk},           {"cancel", gui::mrCancel},    {"abort", gui::mrAbort},
      {"retry", gui::mrRetry},     {"ignore", gui::mrIgnore},    {"yes", gui::mrYes},
      {"no", gui::mrNo},           {"close", gui::mrClose},      {"all", gui::mrAll},
      {"notoall", gui::mrNoToAll}, {"yestoall", gui::mrYesToAll}};
  for (auto [w, r] : kWords)
    if (host::iequals(word, w)) return r;
  return gui::mrNone;
}

gui::TMsgDlgButtons button_of(int result) {
  switch (result) {
    case gui::mrOk: return gui::mbOK;
    case gui::mrCancel: return gui::mbCancel;
    case gui::mrAbort: return gui::mbAbort;
    case gui::mrRetry: return gui::mbRetry;
    case gui::mrIgnore: return gui::mbIgnore;
    case gui::mrYes: return gui::mbYes;
    case gui::mrNo: return gui::mbNo;
    case gui::mrClose: return gui::mbClose;
    case gui::mrAll: return gui::mbAll;
    case gui::mrNoToAll: return gui::mbNoToAll;
    case gui::mrYesToAll: return gui::mbYesToAll;
  }
  return 0;
}

// The answer that backs out of a box: Cancel, else No, else Abort, else Close, else OK.
int backing_out(gui::TMsgDlgButtons buttons) {
  for (int r : {gui::mrCancel, gui::mrNo, gui::mrAbort, gui::mrClose, gui::mrOk})
    if (buttons & button_of(r)) return r;
  return gui::mrCancel;
}

void fail(const std::string& why) { host::Host::instance().fail(why); }

int scripted_message(const gui::TMessageRequest& r) {
  auto answer = host::host_answers().message_box_answer(r.Text, r.Caption);
  if (!answer) {
    fail("the message box \"" + r.Text + "\" was not answered");
    return backing_out(r.Buttons);
  }
  int result = result_of(*answer);
  if (result == gui::mrNone || !(button_of(result) & r.Buttons)) {
    fail("the message box \"" + r.Text + "\" has no button " + *answer);
    return backing_out(r.Buttons);
  }
  return result;
}

TControl* control_of(TForm& form, const std::string& key) {
  if (auto id = cadfiles::parse_integer(key)) return form.ItemOrNull(static_cast<int>(*id));
  return form.FindOrNull(key);
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Gives a control the value a user would type or choose. Empty when it worked, else why not.
std::string set_value(TControl& c, const std::string& value) {
  if (!c.Showing() || !c.Usable()) return "is hidden or disabled";
  switch (c.Kind()) {
    case TControlKind::Edit:
    case TControlKind::Memo:
      if (c.ReadOnly()) return "is read-only";
      c.InputText(value);
      return {};
    case TControlKind::SpinEdit:
    case TControlKind::TrackBar: {
      auto v = cadfiles::parse_real(value);
      if (!v) return "needs a number, not " + value;
      c.InputValue(*v);
      return {};
    }
    case TControlKind::CheckBox:
    case TControlKind::RadioButton: {
      bool on =
          value == "1" || host::iequals(value, "true") || host::iequals(value, "yes") || host::iequals(value, "on");
      bool off =
          value == "0" || host::iequals(value, "false") || host::iequals(value, "no") || host::iequals(value, "off");
      if (!on && !off) return "needs 1 or 0, not " + value;
      c.InputChecked(on);
      return {};
    }
    case TControlKind::ComboBox:
    case TControlKind::ListBox:
    case TControlKind::RadioGroup:
    case TControlKind::TabControl: {
      int i = c.IndexOfItem(value);
      if (i >= 0) {
        c.InputItemIndex(i);
        return {};
      }
      if (c.Kind() == TControlKind::ComboBox && !c.ReadOnly()) {
        c.InputText(value);
        return {};
      }
      return "has no entry " + value;
    }
    case TControlKind::ListView: {
      // The row shown so: a list with check boxes has it ticked, as a click on its box does;
      // another list view chooses it. Each row ticked is named in an answer of its own.
      int i = c.IndexOfItem(value);
      if (i < 0) return "has no row " + value;
      if (c.CheckBoxes())
        c.InputItemChecked(i, true);
      else
        c.InputItemIndex(i);
      return {};
    }
    case TControlKind::TreeView: {
      // The node whose text is the value, the first found from the top down.
      std::function<gui::TTreeNode*(gui::TTreeNode&)> find = [&](gui::TTreeNode& n) -> gui::TTreeNode* {
        for (std::size_t i = 0; i < n.Count(); ++i) {
          gui::TTreeNode& child = n.Child(i);
          if (child.Text == value) return &child;
          if (gui::TTreeNode* below = find(child)) return below;
        }
        return nullptr;
      };
      gui::TTreeNode* node = find(c.Root());
      if (!node) return "has no node " + value;
      c.InputNode(node);
      return {};
    }
    default: return "cannot be given a value";
  }
}

// Plays the script's answer on a modal form: "NAME key=value;...;button" (a list view's value is the
// row to choose, or to tick when it has check boxes). "<esc>" presses the
// Escape key in the form, which ends it as a dialog ends on Escape when no Cancel button takes the
// key; "<close>" closes it with the window's close box. A form without an answer, or with one that
// does not fit, is cancelled and the run fails.
void answer_form(TForm& form) {
  auto cancel = [&](const std::string& why) {
    fail("dialog " + form.Name() + ": " + why);
    if (form.ModalResult() == gui::mrNone) form.SetModalResult(gui::mrCancel);
  };
  auto body = host::host_answers().dialog_answer(form.Name());
  if (!body) return cancel("no answer in the script");
  std::string text = *body;
  std::size_t blank = text.find(' ');
  std::string name = text.substr(0, blank);
  if (!host::iequals(name, form.Name())) return cancel("the script answers the dialog " + name);
  std::string rest = blank == std::string::npos ? "" : text.substr(blank + 1);
  std::size_t start = 0;
  while (start <= rest.size() && form.ModalResult() == gui::mrNone) {
    std::size_t end = rest.find(';', start);
    std::string item = trimmed(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? rest.size() + 1 : end + 1;
    if (item.empty()) continue;
    if (host::iequals(item, "<esc>")) {
      TControl* focus = form.ActiveControl();
      (focus ? *focus : static_cast<TControl&>(form)).InputKeyDown(gui::VK_ESCAPE, 0);
      if (form.ModalResult() == gui::mrNone) form.InputClose();
      continue;
    }
    if (host::iequals(item, "<close>")) {
      form.InputClose();
      continue;
    }
    std::size_t eq = item.find('=');
    std::string key = trimmed(item.substr(0, eq));
    TControl* c = control_of(form, key);
    if (!c) return cancel("no control " + key);
    if (eq == std::string::npos) {
      if (!c->Showing() || !c->Usable()) return cancel("control " + key + " is hidden or disabled");
      c->InputClick();
      continue;
    }
    std::string why = set_value(*c, item.substr(eq + 1));
    if (!why.empty()) return cancel("control " + key + " " + why);
  }
  if (form.ModalResult() == gui::mrNone) cancel("the answer leaves the dialog open");
}

// Renders a form as shown, offscreen, on the host's thread (where the toolkit lives).
bool render_form(TForm& form, const std::string& path) {
  bool ok = false;
  host::Host::instance().modules().run_on_host([&] {
    gui::IBackend* previous = &gui::Backend();
    gui::qt::Initialise();
    std::unique_ptr<gui::IFormView> view = gui::Backend().CreateView(form);
    gui::SetBackend(previous);
    ok = gui::qt::SaveViewImage(*view, path);
  });
  return ok;
}

// Renders the open or save dialog of a request, offscreen, on the host's thread; its folder as
// this system names it.
bool render_file_dialog(gui::TFileRequest request, const std::string& path) {
  request.InitialDir = host::map_path(request.InitialDir);
  bool ok = false;
  host::Host::instance().modules().run_on_host([&] {
    gui::IBackend* previous = &gui::Backend();
    gui::qt::Initialise();
    gui::SetBackend(previous);
    ok = gui::qt::SaveFileDialogImage(request, path);
  });
  return ok;
}

// The printer a script prints on: one PDF file printer whose port is the file the last print dialog
// was answered with (the driver "pdf"). Modules print their pages into that file.
class FilePrinters : public gui::IPrinters {
 public:
  std::vector<gui::TPrinterInfo> List() override { return {{"PDF file", "pdf", file}}; }
  int Current() override { return 0; }
  std::vector<std::uint8_t> Settings() override { return {}; }
  bool Select(int index, const std::vector<std::uint8_t>&) override { return index == 0; }
  std::string file;
};

// The script's answer to a print dialog: "<print path.pdf>" sends the pages of the job to that PDF
// file (one copy), "<print COPIES>" prints that many, "<print>" cancels it. A dialog without an
// answer is cancelled and the run fails.
bool scripted_print(const std::string& what, FilePrinters& printers, std::string& answer) {
  auto chosen = host::host_answers().print_answer(what);
  if (!chosen) {
    fail("the print dialog \"" + what + "\" has no answer in the script");
    return false;
  }
  if (chosen->empty()) return false;  // cancelled
  const std::string& text = *chosen;
  if (text.size() > 4 && host::lower(text.substr(text.size() - 4)) == ".pdf") {
    printers.file = host::map_path(text);
    answer = "1";
    return true;
  }
  // Otherwise a number of copies, 1 to 999, on the printer chosen before.
  int n = text.size() <= 3 ? 0 : -1;
  for (char ch : text)
    if (n >= 0) n = std::isdigit(static_cast<unsigned char>(ch)) ? n * 10 + (ch - '0') : -1;
  if (n < 1) {
    fail("the print dialog's answer must be a PDF file or a number of copies, not " + text);
    return false;
  }
  answer = std::to_string(n);
  return true;
}

// The script's answer to an open or save dialog: "<file path>", or "<file>" to cancel it. A
// dialog without an answer is cancelled and the run fails.
bool scripted_file(const std::string& title, std::string& answer) {
  auto chosen = host::host_answers().file_answer(title);
  if (!chosen) {
    fail("the file dialog \"" + title + "\" has no answer in the script");
    return false;
  }
  answer = *chosen;
  return !answer.empty();
}

// The script's answer to a folder browser: "<folder path>", or "<folder>" to cancel it.
bool scripted_folder(const std::string& title, std::string& answer) {
  auto chosen = host::host_answers().folder_answer(title);
  if (!chosen) {
    fail("the folder dialog \"" + title + "\" has no answer in the script");
    return false;
  }
  answer = *chosen;
  return !answer.empty();
}

// A form's view: the headless one, and while the form is shown to a person its Qt window too.
class PairedView : public gui::IFormView {
 public:
  explicit PairedView(std::unique_ptr<gui::IFormView> headless) : headless_(std::move(headless)) {}
  void Changed(TControl& c, gui::TProp p) override {
    headless_->Changed(c, p);
    if (window) window->Changed(c, p);
  }
  void Added(TControl& c) override {
    headless_->Added(c);
    if (window) window->Added(c);
  }
  void Removing(TControl& c) override {
    headless_->Removing(c);
    if (window) window->Removing(c);
  }
  void ShowWindow(bool visible) override { headless_->ShowWindow(visible); }
  void ExecModal() override { headless_->ExecModal(); }
  void EndModal() override { headless_->EndModal(); }
  std::optional<gui::TRect> ClientRect(const TControl& c) override {
    return window ? window->ClientRect(c) : headless_->ClientRect(c);
  }
  std::optional<gui::TPoint> ClientToScreen(const TControl& c, gui::TPoint p) override {
    return window ? window->ClientToScreen(c, p) : headless_->ClientToScreen(c, p);
  }
  void Popup(TControl& menu, gui::TPoint screen) override {
    if (window)
      window->Popup(menu, screen);
    else
      headless_->Popup(menu, screen);
  }
  std::unique_ptr<gui::IFormView> window;

 private:
  std::unique_ptr<gui::IFormView> headless_;
};

class ScriptedBackend : public gui::THeadlessBackend, public DialogBackend {
 public:
  // qt: the Qt back-end whose windows a person answers (nullptr: answers come from the input).
  ScriptedBackend(std::string images, gui::IBackend* qt) : images_(std::move(images)), qt_(qt) {
    previous_ = gui::SetBackend(this);
  }
  ~ScriptedBackend() override { gui::SetBackend(previous_); }

  std::unique_ptr<gui::IFormView> CreateView(TForm& form) override {
    auto view = std::make_unique<PairedView>(THeadlessBackend::CreateView(form));
    views_[&form] = view.get();
    return view;
  }
  int MessageBox(const gui::TMessageRequest& r) override {
    if (!qt_) return scripted_message(r);
    int result = gui::mrCancel;
    host::Host::instance().modules().run_on_host([&] { result = qt_->MessageBox(r); });
    return result;
  }
  void ShowException(const std::exception_ptr& error) override {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      fail(std::string("a dialog failed: ") + e.what());
    } catch (...) {
      fail("a dialog failed");
    }
  }

 protected:
  void RunModal(TForm& form) override {
    Record({"modal", form.Caption(), form.Name(), 0});
    if (qt_) return show_window(form);
    if (!images_.empty()) render_pages(form);
    answer_form(form);
  }
  gui::IPrinters& Printers() override { return qt_ ? qt_->Printers() : printers_; }
  bool FileDialog(gui::TFileRequest& request) override {
    if (qt_) {
      bool ok = false;
      host::Host::instance().modules().run_on_host([&] { ok = qt_->FileDialog(request); });
      return ok;
    }
    if (!images_.empty()) {
      std::string path = image_path(request.Title);
      if (!render_file_dialog(request, path))
        fail("cannot render the file dialog " + request.Title + " to " + path);
      else
        host::Host::instance().log("dialog image " + path);
    }
    return THeadlessBackend::FileDialog(request);
  }
  // Open and save dialogs take "<file ...>" lines, folder browsers "<folder ...>", print dialogs
  // "<print ...>"; colour, font and input dialogs have no script answers.
  bool TakeAnswer(const std::string& kind, const std::string& text, std::string& answer) override {
    if (kind == "file") return scripted_file(text, answer);
    if (kind == "folder") return scripted_folder(text, answer);
    if (kind == "print") return scripted_print(text, printers_, answer);
    fail("the " + kind + " dialog \"" + text + "\" has no answer in the script");
    return false;
  }

 private:
  // "<folder>/<name>-<n>.png": the name keeps only letters, digits, "_" and "-".
  std::string image_path(std::string stem) {
    stem = file_stem(stem);
    return images_ + "/" + stem + "-" + std::to_string(++shown_[host::lower(stem)]) + ".png";
  }
  static std::string file_stem(std::string stem) {
    for (char& ch : stem)
      if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') ch = '_';
    return stem;
  }
  void render(TForm& form, const std::string& path) {
    if (!render_form(form, path))
      fail("cannot render the dialog " + form.Name() + " to " + path);
    else
      host::Host::instance().log("dialog image " + path);
  }
  // The form as shown to "<name>-<n>.png", then every other page of each tab or page control shown
  // to "<name>-<n>-<tab caption>.png", chosen as a person clicks a tab; the tab shown is chosen again
  // after. Rendering only looks: a tab whose choice would close the dialog (it opens another in its
  // place) is taken back before the dialog closes and is not rendered, so the dialog stays open for
  // the script's answer and the run goes on as it does without images.
  void render_pages(TForm& form) {
    const std::string first = image_path(form.Name());
    render(form, first);
    const std::string stem = first.substr(0, first.size() - 4);
    for (TControl* c : form.AllControls()) {
      const bool pages = c->Kind() == TControlKind::PageControl, tabs = c->Kind() == TControlKind::TabControl;
      if ((!pages && !tabs) || !c->Showing()) continue;
      // A tab control may show its first tab's content without having chosen it.
      const int shown = c->ActivePageIndex() >= 0 || pages ? c->ActivePageIndex() : c->ItemIndex();
      const int count = pages ? c->PageCount() : c->ItemCount();
      for (int i = 0; i < count; ++i) {
        if (i == shown || (pages && !c->Page(i).TabVisible())) continue;
        const std::string caption = pages ? c->Page(i).Caption() : c->Items()[static_cast<std::size_t>(i)].Caption;
        // Held inside one input, a close the choice asks for waits until it is taken back.
        form.BeginInput();
        choose_page(*c, i);
        const bool closes = form.ModalResult() != gui::mrNone;
        if (closes) {
          form.SetModalResult(gui::mrNone);
          choose_page(*c, shown);
        }
        form.EndInput();
        if (closes) {
          host::Host::instance().log("dialog " + form.Name() + " closes when its page " + caption +
                                     " is chosen: the page is not rendered");
          continue;
        }
        render(form, stem + "-" + file_stem(caption) + ".png");
      }
      choose_page(*c, shown);
    }
  }
  static void choose_page(TControl& c, int i) {
    if (c.Kind() == TControlKind::TabControl)
      c.InputItemIndex(i);
    else
      c.SetActivePageIndex(i);
  }
  // A person answers the form in a Qt window on the host's thread; the module waits.
  void show_window(TForm& form) {
    PairedView* pair = views_[&form];
    host::Host::instance().modules().run_on_host([&] {
      gui::IBackend* self = gui::SetBackend(qt_);
      pair->window = qt_->CreateView(form);
      gui::SetBackend(self);
      gui::qt::ShowViewUntilClosed(*pair->window, form);
      pair->window.reset();
    });
    if (form.ModalResult() == gui::mrNone) form.SetModalResult(gui::mrCancel);
  }

  std::string images_;
  FilePrinters printers_;
  gui::IBackend* qt_ = nullptr;
  std::map<TForm*, PairedView*> views_;
  std::map<std::string, int> shown_;
  gui::IBackend* previous_ = nullptr;
};

}  // namespace

std::unique_ptr<DialogBackend> install_dialogs(const std::string& image_folder, bool windows) {
  gui::IBackend* qt = nullptr;
  if (windows) {
    gui::qt::Initialise();
    qt = &gui::Backend();
  }
  return std::make_unique<ScriptedBackend>(image_folder, qt);
}

}  // namespace cadhost
