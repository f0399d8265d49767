// Module dialog base: declaration by id, data exchange, handlers and the modal run.
#include "module_dialog.h"

#include "common/registry_key.h"
#include "host/sds.h"

using gui::TControl;
using gui::TControlKind;

module_dialog::module_dialog(std::string name) : TForm(std::move(name)) {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  OnShow = [this](TControl&) { OnInitDialog(); };
}

TControl& module_dialog::add_control(TControlKind kind, int id, std::string caption, TControl* parent) {
  // Named by the id too, so that a control can be found by the text of its id.
  std::string name = id > 0 ? std::to_string(id) : std::string();
  if (scope_ && !name.empty()) name = scope_->Name() + "." + name;
  TControl& c = (parent ? *parent : scope_ ? *scope_ : static_cast<TControl&>(*this)).Add(kind, name, id);
  if (!caption.empty()) c.SetCaption(caption);
  if (id == kOk) c.SetDefault();
  if (id == kCancel) c.SetCancel();
  wire(c);
  return c;
}

TControl& module_dialog::control(int id) const {
  if (!scope_) return Item(id);
  return scope_->Form()->Find(scope_->Name() + "." + std::to_string(id));
}

void module_dialog::set_tool_tip(int id, std::string text) { control(id).SetHint(std::move(text)); }

// The GUI layer's events of a control, as the notifications the dialogs handle.
void module_dialog::wire(TControl& c) {
  const int id = c.Id();
  auto fire = [this, id](notification n) {
    return [this, id, n](TControl&) {
      if (!writing()) notify(id, n);
    };
  };
  switch (c.Kind()) {
    case TControlKind::ListBox:
    case TControlKind::CheckListBox: c.OnClick = fire(notification::selection_changed); break;
    case TControlKind::ComboBox:
      c.OnChange = fire(notification::selection_changed);
      c.OnDropDown = fire(notification::drop_down);
      break;
    case TControlKind::TabControl:
      c.OnClick = fire(notification::clicked);
      c.OnSelect = fire(notification::selection_changed);
      break;
    case TControlKind::ListView:
      c.OnSelect = fire(notification::item_changed);
      c.OnItemChecked = [this, id](TControl&, int) {
        if (!writing()) notify(id, notification::item_changed);
      };
      break;
    case TControlKind::TreeView:
      c.OnNodeChanged = [this, id](TControl&, gui::TTreeNode&) {
        if (!writing()) notify(id, notification::selection_changed);
      };
      break;
    case TControlKind::Edit:
    case TControlKind::Memo: c.OnChange = fire(notification::text_changed); break;
    default: c.OnClick = fire(notification::clicked);
  }
  c.OnDblClick = fire(notification::double_clicked);
  c.OnExit = fire(notification::kill_focus);
  if (id == kOk) on(id, notification::clicked, [this] { OnOK(); });
  if (id == kCancel) on(id, notification::clicked, [this] { OnCancel(); });
}

void module_dialog::bind_text(int id, std::string& value) {
  bindings_.push_back({id, [this, &value, id](TControl& c, bool save) {
                         if (save) return void(value = c.Kind() == TControlKind::Label ? c.Caption() : c.Text());
                         if (c.Kind() == TControlKind::Label)
                           c.SetCaption(value);
                         else
                           c.SetText(value);
                         notify(id, notification::text_changed);
                       }});
}

void module_dialog::bind_check(int id, bool& value) {
  bindings_.push_back({id, [this, &value, id](TControl& c, bool save) {
                         if (save) return void(value = c.Checked());
                         c.SetChecked(value);
                         notify(id, notification::clicked);
                       }});
}

void module_dialog::bind_selection(int id, int& index) {
  bindings_.push_back({id, [this, &index, id](TControl& c, bool save) {
                         if (save) return void(index = c.ItemIndex());
                         c.SetItemIndex(index);
                         notify(id, notification::selection_changed);
                       }});
}

void module_dialog::bind_selected_string(int id, std::string& text) {
  bindings_.push_back({id, [this, &text, id](TControl& c, bool save) {
                         if (save) return void(text = c.ItemIndex() >= 0 ? c.Item(c.ItemIndex()).Caption : "");
                         c.SetItemIndex(c.IndexOfItem(text));
                         notify(id, notification::selection_changed);
                       }});
}

void module_dialog::bind_control(int id, std::function<void(TControl&)> attach) {
  bool attached = false;
  bindings_.push_back({id, [attach = std::move(attach), attached](TControl& c, bool) mutable {
                         if (!attached) attach(c);
                         attached = true;
                       }});
}

void module_dialog::on(int id, notification n, std::function<void()> run) {
  handlers_.push_back({id, n, std::move(run)});
}

void module_dialog::on_user(int id, notification n, std::function<void()> run) {
  // notify() counts itself: the designer's action is the outermost run, outside any exchange.
  on(id, n, [this, run = std::move(run)] {
    if (exchanging_ == 0 && handling_ == 1) run();
  });
}

void module_dialog::notify(int id, notification n) {
  // Copied: a handler may register further handlers.
  std::vector<std::function<void()>> runs;
  for (const handler& h : handlers_)
    if (h.id == id && h.n == n) runs.push_back(h.run);
  struct counted {
    int& depth;
    explicit counted(int& d) : depth(++d) {}
    ~counted() { --depth; }
  } running(handling_);
  for (auto& run : runs) run();
}

void module_dialog::show_values() { UpdateData(false); }

bool module_dialog::OnInitDialog() {
  SetCaption(get_dialog_title());
  UpdateData(false);
  return true;
}

void module_dialog::DoDataExchange(bool save) {
  for (binding& b : bindings_) b.exchange(control(b.id), save);
}

bool module_dialog::UpdateData(bool save) {
  ++exchanging_;
  DoDataExchange(save);
  --exchanging_;
  return true;
}

void module_dialog::OnOK() {
  if (UpdateData(true)) EndDialog(kOk);
}

void module_dialog::OnCancel() { EndDialog(kCancel); }

void module_dialog::EndDialog(int result) { SetModalResult(result); }

int module_dialog::DoModal() {
  parent_ = sds_getmainhwnd();
  return ShowModal() == gui::mrOk ? kOk : kCancel;
}
