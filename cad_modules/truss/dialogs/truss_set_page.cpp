// The job settings pages' common frame: creation in the sheet, colours, lengths and changes.
#include "truss_set_page.h"

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"

using gui::TControl;
using gui::TControlKind;

const gui::TColor truss_set_page::kRed = gui::RGB(255, 0, 0);
const gui::TColor truss_set_page::kBlue = gui::RGB(0, 0, 255);

truss_set_page::truss_set_page(std::string name, int index) : module_dialog(std::move(name)), index_(index) {}

void truss_set_page::create(TControl& area, settings_page_changed changed) {
  changed_ = std::move(changed);
  place_in(area);
  build();
}

void truss_set_page::set_units(int lunits, int luprec) {
  lunits_ = lunits;
  luprec_ = luprec;
  unit_factor_ = lunits == 2 ? 1.0 : 1 / 25.4;
}

TControl& truss_set_page::add_value(TControlKind kind, int id, std::string caption) {
  TControl& c = add_control(kind, id, std::move(caption));
  coloured_[id] = attach_coloured(c, kind);
  return c;
}

TControl& truss_set_page::add_label(const std::string& caption, int left, int top, int width) {
  return add_control(TControlKind::Label, -1, caption).SetBounds(left, top + 3, width, 16);
}

void truss_set_page::set_colour(int id, gui::TColor colour) {
  auto it = coloured_.find(id);
  if (it != coloured_.end()) it->second->set_text_colour(colour);
}

gui::TColor truss_set_page::colour(int id) const {
  auto it = coloured_.find(id);
  return it == coloured_.end() ? gui::clDefault : it->second->text_colour();
}

void truss_set_page::set_red(std::initializer_list<int> ids) {
  for (int id : ids) set_colour(id, kRed);
}

std::string truss_set_page::distance_text(const std::string& mm) const {
  return truss_dialogs::shown_or_stored(mm,
                                        [this](double v) { return format_real(v * unit_factor_, lunits_, luprec_); });
}

// A stored length that is no number, left as shown, is none: the page is not saved with it.
std::string truss_set_page::millimetres(const std::string& shown, const std::string& stored) const {
  double kept = 0;
  if (!stored.empty() && shown == distance_text(stored)) return truss_dialogs::whole_number(stored, kept) ? stored : "";
  sds_real value = 0;
  if (shown.empty() || sds_distof(shown.c_str(), lunits_, &value) != RTNORM) return {};
  return format_real(value / unit_factor_, 2, 0);
}

void truss_set_page::on_change(int id, std::function<void()> react) {
  const TControlKind kind = control(id).Kind();
  const notification n = kind == TControlKind::Edit       ? notification::text_changed
                         : kind == TControlKind::ComboBox ? notification::selection_changed
                                                          : notification::clicked;
  on_user(id, n, [this, id, react = std::move(react)] {
    UpdateData(true);
    set_colour(id, kBlue);
    then_send_ = 0;
    if (react) react();
    mark_changed();
    if (then_send_) send(then_send_);
    show_values();
  });
}
