// The object dialogs' common frame: the pick, the coloured boxes, the designer's changes and the
// confirmed amendment of each picked object.
#include "zf_object_dialog.h"
#include "object_dialog_util.h"

#include <charconv>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/registry_key.h"
#include "common/text/unit_texts.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "gui/Dialogs.h"
#include "record_fields.h"

using gui::TControl;
using gui::TControlKind;

namespace {

constexpr gui::TColor rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr gui::TColor kGrey = rgb(212, 208, 200), kPinkRed = rgb(255, 0, 128);

// A whole decimal number: optional sign, digits with at most one point, nothing after it.
bool whole_number(const std::string& text, double& out) {
  const std::string t = trim_text(text);
  if (t.empty()) return false;
  const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
  const char* end = t.data() + t.size();
  auto [at, error] = std::from_chars(begin, end, out, std::chars_format::fixed);
  return error == std::errc() && at == end;
}

}  // namespace

zf_object_dialog::zf_object_dialog(std::string name, int width, int height) : module_dialog(std::move(name)) {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(width, height);
}

zf_object_dialog::~zf_object_dialog() = default;

bool zf_object_dialog::OnInitDialog() {
  ++writing_;
  const bool result = module_dialog::OnInitDialog();
  --writing_;
  return result;
}

void zf_object_dialog::set_selection(const sds_name selection) {
  selection_[0] = selection ? selection[0] : 0;
  selection_[1] = selection ? selection[1] : 0;
}

long zf_object_dialog::entity_count() const {
  long length = 0;
  if (sds_sslength(selection_, &length) != RTNORM) return 0;
  return length;
}

bool zf_object_dialog::entity(long index, sds_name out) const { return sds_ssname(selection_, index, out) == RTNORM; }

gui::TColor zf_object_dialog::pink_red() { return kPinkRed; }

void zf_object_dialog::show_white_pink(CReadOnlyEdit& edit) {
  edit.set_background_colour(kWhite);
  edit.set_text_colour(kPinkRed);
}

// ---- layout

TControl& zf_object_dialog::add_group(const std::string& caption, int x, int y, int w, int h) {
  TControl& g = add_control(TControlKind::GroupBox, -1, caption);
  g.SetBounds(x, y, w, h);
  return g;
}

TControl& zf_object_dialog::add_label(const std::string& caption, int x, int y, int w, int h, int id) {
  TControl& l = add_control(TControlKind::Label, id, caption);
  l.SetWordWrap(true).SetBounds(x, y, w, h);
  return l;
}

TControl& zf_object_dialog::add_button(int id, const std::string& caption, int x, int y, int w, int h) {
  TControl& b = add_control(TControlKind::Button, id, caption);
  b.SetBounds(x, y, w, h);
  if (id == kOk) {
    b.SetEnabled(false);
    has_change_button_ = true;
  }
  return b;
}

TControl& zf_object_dialog::add_field(TControlKind kind, int id, int x, int y, int w, int h) {
  TControl& c = add_control(kind, id);
  c.SetBounds(x, y, w, h);
  track(id);
  return c;
}

TControl& zf_object_dialog::add_state_edit(int id, int x, int y, int w, int h, bool read_only) {
  TControl& c = add_field(TControlKind::Edit, id, x, y, w, h);
  c.SetReadOnly(read_only);
  states_[id] = std::make_unique<CReadOnlyEdit>();
  states_[id]->attach(c);
  if (!read_only) on_user(id, notification::text_changed, [this, id] { states_.at(id)->show_white_blue(); });
  return c;
}

void zf_object_dialog::expand_with_window_boxes(std::function<void(bool)> expand) {
  SetBorderStyle(gui::TBorderStyle::bsSingle);
  OnWindowStateRequest = [expand = std::move(expand)](gui::TForm&, gui::TWindowState requested) {
    if (requested == gui::TWindowState::wsMaximized) expand(true);
    if (requested == gui::TWindowState::wsMinimized) expand(false);
    return requested != gui::TWindowState::wsNormal;
  };
}

void zf_object_dialog::track(int id) {
  fields_.insert(id);
  const TControlKind kind = control(id).Kind();
  const notification n = kind == TControlKind::Edit || kind == TControlKind::Memo ? notification::text_changed
                         : kind == TControlKind::ComboBox || kind == TControlKind::ListBox
                             ? notification::selection_changed
                             : notification::clicked;
  on_user(id, n, [this, id] {
    touched_.insert(id);
    if (has_change_button_) control(kOk).SetEnabled(true);
  });
}

// ---- the designer's changes

std::string zf_object_dialog::control_text(int id) const {
  const TControl& c = control(id);
  if (c.Kind() == TControlKind::CheckBox || c.Kind() == TControlKind::RadioButton) return c.Checked() ? "1" : "0";
  return c.Text();
}

void zf_object_dialog::remember_opening_texts() {
  for (int id : fields_) opening_[id] = control_text(id);
  touched_.clear();
  amend_all_ = false;
}

std::string zf_object_dialog::opening_text(int id) const {
  auto it = opening_.find(id);
  return it == opening_.end() ? std::string() : it->second;
}

bool zf_object_dialog::changed(int id) const { return touched_.count(id) && control_text(id) != opening_text(id); }

bool zf_object_dialog::any_changed() const {
  for (int id : touched_)
    if (changed(id)) return true;
  return false;
}

void zf_object_dialog::show_values() {
  ++writing_;
  UpdateData(false);
  --writing_;
}

void zf_object_dialog::on_user(int id, notification n, std::function<void()> run) {
  on(id, n, [this, run = std::move(run)] {
    if (!writing_) run();
  });
}

void zf_object_dialog::on_action(int id, notification n, std::function<void()> run) {
  on_user(id, n, [this, run = std::move(run)] {
    UpdateData(true);
    run();
    show_values();
  });
}

// ---- units and typed values

void zf_object_dialog::read_units() { get_drawing_units(factor_, lunits_, luprec_); }

std::string zf_object_dialog::shown_length(const std::string& millimetres) const {
  return format_length_text(millimetres, lunits_, luprec_);
}

std::optional<std::string> zf_object_dialog::typed_length(int id, const std::string& what) const {
  const std::string text = trim_text(control_text(id));
  double value = 0;
  if (lunits_ == 2 ? whole_number(text, value) : sds_distof(text.c_str(), lunits_, &value) == RTNORM)
    return imperial_text_to_metric(lunits_, text, 0);
  sds_alert(("\"" + text + "\" is no length for " + what + ".\nNothing was changed.").c_str());
  return std::nullopt;
}

std::optional<double> zf_object_dialog::typed_number(int id, const std::string& what) const {
  const std::string text = trim_text(control_text(id));
  double value = 0;
  if (whole_number(text, value)) return value;
  sds_alert(("\"" + text + "\" is no number for " + what + ".\nNothing was changed.").c_str());
  return std::nullopt;
}

void zf_object_dialog::flag_differing(int id, const std::string& app,
                                      const std::function<std::string(const std::string&)>& value_of) {
  sds_name first;
  std::string record;
  if (!entity(0, first) || !dialog_numbers::read_record(first, app, "the item", record)) return;
  const std::string value = value_of(record);
  const long count = entity_count();
  for (long i = 1; i < count; ++i) {
    sds_name ent;
    std::string other;
    if (!entity(i, ent) || !dialog_numbers::read_record(ent, app, "the item", other)) continue;
    if (value_of(other) != value) return show_white_pink(edit_state(id));
  }
}

// ---- amending the picked objects

int zf_object_dialog::confirm_amend(const sds_name ent, const std::string& prompt) {
  if (amend_all_) return RTNORM;
  mark_entity(ent, 2);
  sds_initget(0, "Y A N");
  char answer[512] = {0};
  if (sds_getkword(prompt.c_str(), answer) != RTNORM) return RTCAN;
  const std::string a = answer;
  if (a == "A") amend_all_ = true;
  return a == "N" || a.empty() ? RTCAN : RTNORM;
}

bool zf_object_dialog::write_checked(const sds_name ent, const std::string& app, const std::string& record,
                                     int eol_field) {
  if (eol_field >= 0 && !dialog_numbers::field_is(record, eol_field, "EOL")) {
    sds_alert(("The \"" + app + "\" record of this object is damaged (no EOL at field " + std::to_string(eol_field) +
               ").\nIt was not changed.")
                  .c_str());
    return false;
  }
  set_xdata_text(ent, app, record);
  return true;
}

void zf_object_dialog::mark_amended(const sds_name ent) {
  mark_entity(ent, 5);
  sds_prompt("\nMarked Item Amended...\n");
}

void zf_object_dialog::for_each_in_drawing(const char* types, const char* filter_apps, const char* record_app,
                                           const std::function<void(const sds_name, const std::string&)>& visit) {
  resbuf_owner filter(sds_buildlist(RTDXF0, types, -3, 1001, filter_apps, 0), sds_relrb);
  sds_name found;
  if (sds_ssget("X", nullptr, nullptr, filter.get(), found) != RTNORM) return;
  long n = 0;
  sds_sslength(found, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    std::string record;
    if (sds_ssname(found, i, ent) != RTNORM || !dialog_numbers::read_record(ent, record_app, "the item", record))
      continue;
    visit(ent, record);
  }
  sds_ssfree(found);
}

void zf_object_dialog::set_follow_up(std::function<void()> command, bool redraw) {
  if (!follow_up_) return;
  follow_up_->command = std::move(command);
  follow_up_->redraw = redraw;
}

void zf_object_dialog::close_for(std::function<void()> command, bool redraw) {
  set_follow_up(std::move(command), redraw);
  EndDialog(kCancel);
}

void zf_object_dialog::end_for(std::function<void()> command, bool redraw) {
  set_follow_up(std::move(command), redraw);
  if (control(kOk).Enabled()) {
    const int answer = gui::MessageBox("Other changes have been made, do you\nwant to save these changes first...",
                                       get_dialog_title(), gui::MB_YESNO | gui::MB_ICONINFORMATION);
    if (answer == gui::IDYES) return OnOK();
  }
  UpdateData(true);
  EndDialog(kCancel);
}

void zf_object_dialog::run_follow_up(follow_up& next, int result) {
  if (next.command) {
    if (next.redraw) sds_redraw(nullptr, 1);
    next.command();
  } else if (result != kOk) {
    sds_redraw(nullptr, 1);
  }
}

int zf_object_dialog::amend_each(
    const std::string& app, const std::string& prompt, int eol_field,
    const std::function<std::optional<std::string>(const sds_name, const std::string&)>& rewrite) {
  const long count = entity_count();
  amend_all_ = count == 1;
  int written = 0;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string record;
    if (!entity(i, ent) || !has_xdata(ent, app)) continue;
    dialog_numbers::read_record(ent, app, "the item", record);
    const std::optional<std::string> updated = rewrite(ent, record);
    if (!updated || confirm_amend(ent, prompt) != RTNORM) continue;
    if (!write_checked(ent, app, *updated, eol_field)) continue;
    mark_amended(ent);
    ++written;
  }
  return written;
}
