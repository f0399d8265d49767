// The code dialogs' common frame.
#include "code_dialog.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "framing/dialogs/dialog_fields.h"
#include "framing/settings/system_choices.h"
#include "framing/settings/wall_system_file.h"

using gui::TControl;
using gui::TControlKind;

namespace {

// The rows' geometry in pixels: two columns of a label, a field and a small button.
constexpr int kTop = 64, kRowHeight = 30, kFieldHeight = 24, kSmallButton = 26;
struct column_geometry {
  int label, label_width, field, field_width, button;
};
constexpr column_geometry kColumns[] = {{12, 130, 146, 158, 308}, {352, 150, 506, 90, 600}};

int row_top(int row) { return kTop + row * kRowHeight; }

}  // namespace

std::string model_name(const std::string& system, const std::string& code) {
  if (code.empty() || code[0] != 'M') return "Default";
  for (const std::string& line : model_lines(wall_system_records(system)))
    if (dialog_fields::field_text(line, 0, "the wall system line") == "MODEL-" + code)
      return dialog_fields::field_text(line, 1, "the wall system line");
  return "Default";
}

bool layer_zero(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

code_dialog::code_dialog(std::string name, int own_tab, int width, int height) : module_dialog(std::move(name)) {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(width, height);
  TControl& tabs = add_control(TControlKind::TabControl, kTabs);
  tabs.SetBounds(8, 8, width - 16, 28);
  tabs.AddItem("Code Frame");
  tabs.AddItem("Code Beam");
  tabs.SetActivePageIndex(own_tab);
  on_user(kTabs, notification::clicked, [this, own_tab] {
    // Its own tab chosen again before the dialog has closed takes the switch back.
    switch_ = control(kTabs).ActivePageIndex() != own_tab;
    if (!switch_) return;
    EndDialog(kCancel);
  });
  control(kTabs).OnChange = [this](TControl&) { notify(kTabs, notification::clicked); };
  add_control(TControlKind::Label, kSourceLabel, "TEXT")
      .SetAlignment(gui::TAlignment::taRightJustify)
      .SetBounds(width / 2, 40, width / 2 - 12, 20);
}

void code_dialog::set_selection(const sds_name selection) {
  selection_[0] = selection ? selection[0] : 0;
  selection_[1] = selection ? selection[1] : 0;
}

void code_dialog::read_units() { get_drawing_units(factor_, lunits_, luprec_); }

TControl& code_dialog::add_row(TControlKind kind, int id, const char* label, int column, int row, int label_id) {
  const column_geometry& g = kColumns[column];
  add_control(TControlKind::Label, label_id, label)
      .SetWordWrap(true)
      .SetBounds(g.label, row_top(row) + 4, g.label_width, kFieldHeight - 4);
  TControl& c = add_control(kind, id);
  c.SetBounds(g.field, row_top(row), g.field_width, kind == TControlKind::Memo ? 2 * kFieldHeight : kFieldHeight);
  if (kind == TControlKind::ComboBox) c.SetComboStyle(gui::TComboStyle::csDropDownList);
  return c;
}

TControl& code_dialog::add_small_button(int id, const char* caption, int column, int row) {
  TControl& b = add_control(TControlKind::Button, id, caption);
  b.SetBounds(kColumns[column].button, row_top(row) - 1, kSmallButton, kSmallButton);
  return b;
}

TControl& code_dialog::add_button(int id, const char* caption, int left, int width) {
  TControl& b = add_control(TControlKind::Button, id, caption);
  b.SetBounds(left, ClientHeight() - 40, width, 28);
  return b;
}

TControl& code_dialog::add_state_edit(int id, const char* label, int column, int row, int label_id, bool read_only) {
  TControl& c = add_row(TControlKind::Edit, id, label, column, row, label_id);
  c.SetReadOnly(read_only);
  states_[id] = std::make_unique<CReadOnlyEdit>();
  states_[id]->attach(c);
  return c;
}

void code_dialog::fill_list(int id, std::vector<std::string> items, const std::string& value) {
  if (!value.empty() && std::find(items.begin(), items.end(), value) == items.end()) items.push_back(value);
  ++writing_;
  control(id).SetItems(std::move(items));
  --writing_;
}

void code_dialog::show_values() {
  ++writing_;
  UpdateData(false);
  --writing_;
}

void code_dialog::on_user(int id, notification n, std::function<void()> run) {
  on(id, n, [this, run = std::move(run)] {
    if (!writing_) run();
  });
}

void code_dialog::on_action(int id, notification n, std::function<void()> run) {
  on_user(id, n, [this, run = std::move(run)] {
    UpdateData(true);
    run();
    show_values();
  });
}

bool code_dialog::choose_colour(std::string& colour) { return choose_colour_text(colour) == RTNORM; }

void code_dialog::set_tool_tips(std::initializer_list<std::pair<int, const char*>> tips) {
  for (const auto& [id, text] : tips) set_tool_tip(id, text);
}

void code_dialog::set_source_label(const std::string& text) { control(kSourceLabel).SetCaption(text); }
