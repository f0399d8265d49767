#include "zf_labels.h"

#include <cmath>
#include <memory>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "gui/Dialogs.h"
#include "zf_lock_job.h"
#include "zf_set_side.h"

namespace {

constexpr int kLockedMessage = 475;  // the string-table entry that says the job is locked

void entity_of(const std::array<long, 2>& item, sds_name ent) {
  ent[0] = item[0];
  ent[1] = item[1];
}

std::string entity_type(const sds_name ent) {
  std::string type;
  get_entity_string(ent, type, 0);
  return type;
}

// Deletes the label TEXT that a record's handle field names, so a relabelled item never shows
// its old label beside the new one, whether or not the old text was picked.
void delete_old_label(const std::string& handle) {
  sds_name old;
  if (handle.empty() || handle == " " || sds_handent(handle.c_str(), old) != RTNORM) return;
  if (entity_type(old) == "TEXT" && has_xdata(old, "panel label")) sds_entdel(old);
}

}  // namespace

void place_label_beside_second_side(const sds_point c1, const sds_point c2, const sds_point c4, const std::string& text,
                                    double height, sds_point at) {
  mid_point(c2, c4, at);
  sds_polar(at, sds_angle(c1, c2), 0.75 * height, at);
  find_free_text_position(at, text, sds_angle(c2, c4), height, 1.0);
}

zf_labels::zf_labels() { get_sysvar_real("dimtxt", text_height_); }

void zf_labels::run_gn() {
  zf_labels labels;
  labels.label_panels(1);
  sds_redraw(nullptr, 1);
}

void zf_labels::label_panels(int interactive) {
  if (check_job_lock()) return;
  if (!select_entities(interactive)) return;
  sds_regapp("panel label");
  read_labelling_settings();
  zf_set_side sides;
  sides.set_panel_sides();
  if (!ask_start_number()) return;
  sort_selection();
  classify_selection();
  place_labels(load_bearing_, setting(0));
  place_labels(structural_, setting(2));
  place_labels(non_load_bearing_, setting(1));
  label_ceilings();
  place_labels(beams_, setting(4));
  place_labels(posts_, setting(5));
  selection_.release();
}

bool zf_labels::check_job_lock() const {
  if (!zf_lock_job::is_locked()) return false;
  gui::MessageBox(load_string_resource(kLockedMessage), get_dialog_title(),
                  gui::MB_OK | gui::MB_ICONERROR | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
  return true;
}

bool zf_labels::select_entities(int interactive) {
  const char* types = "trace,circle,text";
  const char* apps = "panel code,panel label,panel beam,panel ceiling,panel post";
  mode_ = "I";
  if (interactive) {
    sds_prompt("\nSelect Panels to Label or Return for Global Selection...\n");
    int rc = cancel_fails(selection_.select(nullptr, types, apps));
    if (rc == RTCAN) return false;
    if (rc == RTNORM) return true;
  }
  mode_ = "G";
  return selection_.select("X", types, apps) == RTNORM;
}

void zf_labels::read_labelling_settings() {
  std::string stored;
  settings_ = kDefaultSettings;
  if (read_setting("zeltwall", "labelling", stored) && kept_trailing_field(stored, 11) == "EOL") settings_ = stored;
  // The two switches read whole: a stored "1O" is refused naming the setting.
  const std::string where = "the labelling settings (registry value \"labelling\")";
  use_marker_ = static_cast<int>(number_or_refuse(setting(9), where, "the marker switch"));
  disable_sorting_ = static_cast<int>(number_or_refuse(setting(10), where, "the sorting switch"));
}

std::string zf_labels::setting(int field) const { return kept_field(settings_, field); }

bool zf_labels::ask_start_number() {
  next_number_ = 1;
  if (mode_ == "G") return true;
  next_number_ = next_free_number();
  int answer = 0;
  std::string prompt = "\nEnter Number to Start Labelling at...< " + format_integer(next_number_, 2, 0) + " >...";
  int rc = cancel_fails(sds_getint(prompt.c_str(), &answer));
  if (rc == RTCAN) return false;
  if (rc == RTNORM) next_number_ = answer;
  return true;
}

int zf_labels::next_free_number() const {
  int largest = 1;
  for (long i = 0; i < selection_.count(); ++i) {
    sds_name ent;
    if (!selection_.at(i, ent) || !has_xdata(ent, "panel code")) continue;
    // A label number not yet given ("??", "X") is none; one that is no number is refused.
    const kept_record code = read_kept_record(ent, "panel code", describe_panel(ent));
    const std::string text = code.field_count() > 6 ? code.field(6, "label number") : std::string();
    const int number =
        text.empty() || text == "??" || text == "X" ? 0 : static_cast<int>(code.number(6, "label number"));
    if (number > largest) largest = number;
  }
  return largest + 1;
}

void zf_labels::sort_selection() {
  if (mode_ != "G" && disable_sorting_ == 1) return;
  sort_selection_by_position(selection_.name());
}

void zf_labels::classify_selection() {
  item_list texts;
  for (long i = 0; i < selection_.count(); ++i) {
    sds_name ent;
    if (!selection_.at(i, ent)) continue;
    std::array<long, 2> item{ent[0], ent[1]};
    if (has_xdata(ent, "panel load")) {
      std::string kind = kept_field(command_helpers::kept_text(ent, "panel load", "the panel"), 1);
      if (kind == "L") load_bearing_.push_back(item);
      if (kind == "S") structural_.push_back(item);
      if (kind == "N") non_load_bearing_.push_back(item);
    } else if (has_xdata(ent, "panel beam")) {
      beams_.push_back(item);
    } else if (has_xdata(ent, "panel post")) {
      posts_.push_back(item);
    } else if (has_xdata(ent, "panel ceiling")) {
      ceilings_.push_back(item);
    }
    if (entity_type(ent) == "TEXT") texts.push_back(item);
  }
  for (const auto& t : texts) {
    sds_name ent;
    entity_of(t, ent);
    sds_entdel(ent);
  }
}

std::string zf_labels::label_text(const sds_name item, const std::string& prefix) const {
  std::string text = prefix + format_integer(next_number_, 2, 0);
  if (use_marker_ == 1 && has_xdata(item, "panel code"))
    text = kept_field(command_helpers::kept_text(item, "panel code", "the panel"), 7) + text;
  return text;
}

void zf_labels::correct_orientation(const sds_name item) const {
  sds_point c1, c2, c3, c4;
  if (entity_type(item) != "TRACE" || get_entity_corners(item, c1, c2, c3, c4) != RTNORM) return;
  if (points_anticlockwise(c1, c2, c4)) return;
  set_entity_point(item, c3, 10);
  set_entity_point(item, c4, 11);
  set_entity_point(item, c1, 12);
  set_entity_point(item, c2, 13);
  sds_prompt("\nPanel Orientation Corrected...\n");
}

// The TEXT of a label; answers its handle (empty when the host refused it).
std::string zf_labels::make_label_text(const sds_point at, double rotation, const std::string& text) const {
  std::string number = format_integer(next_number_, 2, 0);
  resbuf_owner list(
      sds_buildlist(RTDXF0, "text", 8, "w_label", 10, at, 11, at, 40, text_height_, 50, rotation, 1, text.c_str(), 62,
                    256, 72, 4, 73, 0, -3, 1001, "panel label", 1000, number.c_str(), 0),
      sds_relrb);
  sds_name last;
  if (sds_entmake(list.get()) != RTNORM || sds_entlast(last) != RTNORM) return {};
  return entity_handle(last);
}

void zf_labels::place_labels(const item_list& items, const std::string& prefix) {
  for (const auto& it : items) {
    sds_name item;
    entity_of(it, item);
    std::string text = label_text(item, prefix);
    correct_orientation(item);
    sds_point c1 = {0, 0, 0}, c2 = {0, 0, 0}, c3 = {0, 0, 0}, c4 = {0, 0, 0};
    get_entity_corners(item, c1, c2, c3, c4);
    if (entity_type(item) == "CIRCLE") {
      // A round post is labelled below and to the left of its centre.
      get_entity_point(item, c1, 10);
      sds_polar(c1, degrees_to_radians(270), 0.56 * text_height_, c2);
      sds_polar(c2, degrees_to_radians(180), 0.56 * text_height_, c4);
    }
    sds_point at;
    place_label_beside_second_side(c1, c2, c4, text, text_height_, at);
    std::string app;
    for (const char* a : {"panel code", "panel beam", "panel post"})
      if (app.empty() && has_xdata(item, a)) app = a;
    std::string record = app.empty() ? std::string() : command_helpers::kept_text(item, app.c_str(), "the entity");
    if (!app.empty()) delete_old_label(kept_field(record, 15));
    // Entity lists carry angles in radians.
    std::string handle =
        make_label_text(at, degrees_to_radians(std::fmod(readable_angle_between(c2, c4), 360.0)), text);
    if (app == "panel code") store_panel_label(item, record, text, handle);
    if (app == "panel beam") store_beam_label(item, record, text, handle);
    if (app == "panel post") store_post_label(item, record, text, handle);
    ++next_number_;
  }
}

void zf_labels::label_ceilings() {
  std::string prefix = setting(3);
  for (const auto& it : ceilings_) {
    sds_name item;
    entity_of(it, item);
    if (entity_type(item) != "TRACE" || !has_xdata(item, "panel ceiling")) continue;
    std::string number = format_integer(next_number_, 2, 0);
    sds_point a = {0, 0, 0}, b = {0, 0, 0}, at;
    get_entity_point(item, a, 10);
    get_entity_point(item, b, 13);
    mid_point(a, b, at);
    std::string record = command_helpers::kept_text(item, "panel ceiling", "the ceiling");
    delete_old_label(kept_field(record, 14));
    set_record_field(record, prefix, 7);
    set_record_field(record, number, 13);
    set_record_field(record, make_label_text(at, 0, prefix + number), 14);
    set_xdata_text(item, "panel ceiling", record);
    ++next_number_;
  }
}

void zf_labels::store_label(const sds_name item, const std::string& app, std::string record, const std::string& label,
                            const std::string& handle, const std::array<int, 3>& fields) const {
  std::string number = format_integer(next_number_, 2, 0);
  std::string prefix = label.size() >= number.size() ? label.substr(0, label.size() - number.size()) : label;
  set_record_field(record, prefix, fields[0]);
  set_record_field(record, number, fields[1]);
  set_record_field(record, handle, fields[2]);
  set_xdata_text(item, app, record);
}

void zf_labels::store_panel_label(const sds_name item, std::string record, const std::string& label,
                                  const std::string& handle) const {
  store_label(item, "panel code", std::move(record), label, handle, {5, 6, 15});
}

void zf_labels::store_beam_label(const sds_name item, std::string record, const std::string& label,
                                 const std::string& handle) const {
  store_label(item, "panel beam", std::move(record), label, handle, {14, 7, 15});
}

void zf_labels::store_post_label(const sds_name item, std::string record, const std::string& label,
                                 const std::string& handle) const {
  store_label(item, "panel post", std::move(record), label, handle, {14, 9, 15});
}
