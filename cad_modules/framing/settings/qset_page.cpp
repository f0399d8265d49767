// The settings pages' common frame: creation in the sheet, colours and the value-change scheme.
#include "qset_page.h"

using gui::TControl;
using gui::TControlKind;

const gui::TColor qset_page::kRed = gui::RGB(255, 0, 0);
const gui::TColor qset_page::kBlue = gui::RGB(0, 0, 255);

qset_page::qset_page(std::string name, int index, int resource)
    : module_dialog(std::move(name)), index_(index), resource_(resource) {}

void qset_page::create(TControl& area, settings_page_changed changed) {
  changed_ = std::move(changed);
  place_in(area);
  build();
}

TControl& qset_page::add_value(TControlKind kind, int id, std::string caption, TControl* parent) {
  TControl& c = add_control(kind, id, std::move(caption), parent);
  coloured_[id] = attach_coloured(c, kind);
  return c;
}

TControl& qset_page::add_group(const std::string& caption, int left, int top, int width, int height) {
  TControl& group = add_control(TControlKind::GroupBox, -1, caption);
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  group.SetBounds(left, top, width, height);
  return group;
}

TControl& qset_page::add_row(TControl& group, const row_layout& at, int top, const std::string& label,
                             TControlKind kind, int id, int label_id) {
  constexpr int kHeight = 22;
  TControl& text = label_id > 0 ? add_value(TControlKind::Label, label_id, label, &group)
                                : add_control(TControlKind::Label, -1, label, &group);
  text.SetBounds(at.left, top + 3, at.label_width - 4, kHeight - 4);
  TControl& value = add_value(kind, id, {}, &group);
  value.SetBounds(at.left + at.label_width, top, at.value_width, kHeight);
  return value;
}

void qset_page::set_tool_tips(std::initializer_list<std::pair<int, const char*>> tips) {
  for (const auto& [id, text] : tips) {
    auto it = coloured_.find(id);
    if (it != coloured_.end())
      it->second->set_tool_tip_text(text);
    else
      set_tool_tip(id, text);
  }
}

void qset_page::set_colour(int id, gui::TColor colour) {
  auto it = coloured_.find(id);
  if (it != coloured_.end()) it->second->set_text_colour(colour);
}

gui::TColor qset_page::colour(int id) const {
  auto it = coloured_.find(id);
  return it == coloured_.end() ? gui::clDefault : it->second->text_colour();
}

std::string qset_page::shown_value(int id) const {
  const TControl& c = control(id);
  switch (c.Kind()) {
    case TControlKind::CheckBox: return c.Checked() ? "1" : "0";
    case TControlKind::Label: return c.Caption();
    default: return c.Text();
  }
}

void qset_page::show_values() {
  ++writing_;
  UpdateData(false);
  --writing_;
  for (auto& [id, coloured] : coloured_) shown_[id] = shown_value(id);
}

void qset_page::on_value(int id, std::function<void()> react, bool always_marks) {
  const TControlKind kind = control(id).Kind();
  const notification n = kind == TControlKind::Edit       ? notification::text_changed
                         : kind == TControlKind::ComboBox ? notification::selection_changed
                                                          : notification::clicked;
  auto run = [this, id, always_marks, react = std::move(react)] {
    if (writing()) return;  // a value the page wrote itself
    const std::string before = shown_[id];
    read_values();
    if (react) react();
    set_colour(id, kBlue);
    if (always_marks || shown_value(id) != before) mark_changed();
    show_values();
  };
  on(id, n, std::move(run));  // a combo box reports typing and choosing alike
}

settings_record qset_page::load_record(const std::string& name, const std::string& built_in, const record_test& valid,
                                       std::initializer_list<int> ids) {
  settings_record record = load_settings_record(name, built_in, valid);
  if (record.defaulted() && interactive()) {
    for (int id : ids) set_colour(id, kRed);
    mark_changed();
  }
  return record;
}
