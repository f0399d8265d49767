// Truck stacking: the options dialog and the stack drawing.
#include <cctype>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/dialogs/dialog_units.h"
#include "gui/Dialogs.h"
#include "zf_stack.h"

using gui::TControlKind;

namespace {

// A whole number of at least 1, as typed (blanks around it allowed).
bool whole_count(const std::string& text, std::string& out) {
  std::size_t from = text.find_first_not_of(' '), to = text.find_last_not_of(' ');
  if (from == std::string::npos) return false;
  std::string digits = text.substr(from, to - from + 1);
  for (char ch : digits)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  double count = 0;
  if (!number_refusal(digits, count).empty()) return false;
  out = format_real(count, 2, 0);
  return count >= 1;
}

void make_bar(const sds_point p, double length, double height) {
  sds_point c11 = {p[0], p[1] + height, p[2]}, c12 = {p[0] + length, p[1], p[2]},
            c13 = {p[0] + length, p[1] + height, p[2]};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 10, p, 11, c11, 12, c12, 13, c13, 0);
  sds_entmake(list);
  sds_relrb(list);
}

}  // namespace

std::string shown_label(const std::string& label) {
  // The letter part is every character before the first digit (at least the first character).
  std::size_t digits = label.find_first_of("0123456789", label.empty() ? 0 : 1);
  if (digits == std::string::npos) digits = label.empty() ? 0 : 1;
  // The number is the run of digits there (what follows it is not shown), without its leading zeros.
  const std::string rest = label.substr(digits);
  const std::size_t run = rest.find_first_not_of("0123456789");
  double number = 0;
  number_refusal(rest.substr(0, run), number);
  return label.substr(0, digits) + format_integer(static_cast<int>(number), 2, 0);
}

zf_stack::zf_stack() : zf_dialog("zf_stack") {
  SetCaption("Zelt Series Software");
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(186), dlu_y(120));
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Panel Stacking Options");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7, 172, 86);
  const struct {
    const char* caption;
    int id;
  } rows[] = {{"Maximum Length of Packs", kLength},
              {"Maximum Height of Stack", kHeight},
              {"Maximum Number of Stacks", kStacks}};
  int y = 14;
  for (const auto& r : rows) {
    place(add_control(TControlKind::Label, -1, r.caption, &group), 7, y + 2, 96, 9);
    place(add_control(TControlKind::Edit, r.id, {}, &group), 106, y, 58, 13);
    y += 17;
  }
  place(add_control(TControlKind::CheckBox, kUseHeight, "Use Height Calculation Method", &group), 7, y + 2, 150, 10);
  place(add_control(TControlKind::Button, kOk, "Save"), 7, 99, 50, 14);
  place(add_control(TControlKind::Button, kCancel, "Close"), 129, 99, 50, 14);
  bind_text(kLength, length_text_);
  bind_text(kStacks, stacks_text_);
  bind_text(kHeight, height_text_);
  bind_check(kUseHeight, use_height_);
  on_user(kUseHeight, notification::clicked, [this] { on_use_height(); });
}

void zf_stack::show_options_dialog() {
  auto dialog = gui::CreateForm<zf_stack>();
  dialog->options = options;
  dialog->apply_options();
  dialog->DoModal();
}

bool zf_stack::OnInitDialog() {
  zf_dialog::OnInitDialog();
  update_read_only_edits();
  return true;
}

// Only the input of the chosen method can be edited.
void zf_stack::update_read_only_edits() {
  control(kHeight).SetReadOnly(!use_height_);
  control(kStacks).SetReadOnly(use_height_);
}

void zf_stack::on_use_height() {
  UpdateData(true);
  update_read_only_edits();
  show_values();
}

// Lengths are typed in the drawing's units and kept in whole millimetres. A value that is not a
// positive length or count is refused and the dialog stays open, since a 0 would later divide.
void zf_stack::on_save() {
  UpdateData(true);
  double length = 0, height = 0;
  std::string stacks;
  std::string refused;
  if (sds_distof(length_text_.c_str(), lunits_, &length) != RTNORM || length <= 0)
    refused = "The maximum length of packs must be a length greater than 0.";
  else if (sds_distof(height_text_.c_str(), lunits_, &height) != RTNORM || height <= 0)
    refused = "The maximum height of stack must be a length greater than 0.";
  else if (!whole_count(stacks_text_, stacks))
    refused = "The maximum number of stacks must be a whole number of at least 1.";
  if (!refused.empty()) {
    gui::MessageBox(refused, get_dialog_title(), gui::MB_OK | gui::MB_ICONWARNING);
    return;
  }
  EndDialog(kOk);
  options = format_real(length / factor_, 2, 0) + " " + format_real(height / factor_, 2, 0) + " " + stacks + " " +
            format_integer(use_height_ ? 1 : 0, 2, 0);
  write_setting("Zeltwall", "stacking option", options);
}

// Stacks stand side by side, 2.5 pack lengths apart (bars are drawn at twice their length); the
// packs of a stack are rows from the bottom up, each four panel widths high.
void zf_stack::draw_stacks() {
  const double row = 4 * panel_width * factor_;
  sds_point b = {base[0], base[1], base[2]};
  int count = 0;
  for (const pack& p : packs) {
    sds_point at = {b[0], b[1] + count * row, b[2]};
    for (const panel& x : p) {
      draw_panel_label(at, x.label);
      draw_panel_bar(at, x.length);
      at[0] += 2 * x.length * factor_;
    }
    advance_stack(count, b);
  }
  if (!label_list_.empty()) attach_labels();
}

void zf_stack::draw_panel_label(const sds_point at, const std::string& label) {
  sds_point t = {at[0] + text_height_, at[1] + 2 * panel_width * factor_, at[2]};
  const std::string shown = shown_label(label);
  sds_command(RTSTR, "text", RTSTR, "ml", RTPOINT, t, RTREAL, text_height_, RTSTR, "0", RTSTR, shown.c_str(), 0);
  std::size_t digits = shown.find_first_of("0123456789");
  label_list_ += " " + (digits == std::string::npos ? std::string() : shown.substr(digits));
}

void zf_stack::draw_panel_bar(const sds_point at, double length) {
  make_bar(at, 2 * length * factor_, 4 * panel_width * factor_);
}

void zf_stack::advance_stack(int& count, sds_point stack_base) {
  if (++count < packs_per_stack) return;
  stack_base[0] += number_of(0) * 2.5 * factor_;
  attach_labels();
  count = 0;
}

void zf_stack::attach_labels() {
  set_xdata_on_last_entity("truck_stack", label_list_);
  label_list_.clear();
}
