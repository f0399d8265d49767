// The post dialog: amend the picked posts and re-make the outlines whose size or shape changed.
#include "zf_list_post.h"
#include "object_dialog_util.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "framing/dialogs/zf_add_post.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "framing/settings/zf_qset0.h"

using gui::TControlKind;

namespace {

constexpr const char* kPointApps[] = {"post start", "post width", "post depth"};

std::string shape_word(const std::string& code) {
  return code == "S" ? "Square" : code == "RE" ? "Rectangular" : code == "R" ? "Round" : "";
}

std::string trimmed_own(const std::string& r) {
  const std::size_t first = r.find_first_not_of(' ');
  return first == std::string::npos ? r : r.substr(first, r.find_last_not_of(' ') - first + 1);
}

bool make_circle(const sds_point centre, double radius) {
  resbuf_owner list(sds_buildlist(RTDXF0, "CIRCLE", 8, "Post", 62, 160, 10, centre, 40, radius, 0), sds_relrb);
  return sds_entmake(list.get()) == RTNORM;
}

// A rectangle from its start corner s along the width and depth directions.
bool make_trace(const sds_point s, double a_w, double a_d, double w, double d) {
  sds_point p10, p12, p13;
  sds_polar(s, a_d, d, p10);
  sds_polar(p10, a_w, w, p12);
  sds_polar(s, a_w, w, p13);
  resbuf_owner list(sds_buildlist(RTDXF0, "TRACE", 8, "Post", 62, 160, 10, p10, 11, s, 12, p12, 13, p13, 0), sds_relrb);
  return sds_entmake(list.get()) == RTNORM;
}

}  // namespace

zf_list_post::zf_list_post() : zf_object_dialog("zf_list_post", 420, 420) {
  add_group("Post Insertion Options", 10, 8, 400, 360);
  const struct {
    int id;
    const char* caption;
  } rows[] = {{kSystem, "System"},
              {kType, "Post Type"},
              {kSize, "Post Size (W x D)"},
              {kPart, "Part Number"},
              {kMass, "Mass (kg/m)"},
              {kShape, "Post Profile or Shape"},
              {kOverall, "Post Overall Height"},
              {kBase, "Post Base RL"},
              {kLabel, "Post Label"}};
  int y = 34;
  for (const auto& r : rows) {
    add_label(r.caption, 22, y + 4, 170, 20, r.id == kMass ? kMassLabel : -1);
    if (r.id == kSystem || r.id == kType) {
      add_field(TControlKind::ComboBox, r.id, 200, y, 190);
    } else if (r.id == kLabel) {
      add_state_edit(kLabel, 200, y, 120);
      add_state_edit(kSuffix, 326, y, 64, 24, true);
    } else {
      add_state_edit(r.id, 200, y, 190, 24, r.id != kOverall && r.id != kBase);
    }
    y += 36;
  }
  add_button(kOk, "Change", 20, 380);
  add_button(kAddPost, "Add Post", 160, 380);
  add_button(kCancel, "Close", 300, 380);
  bind_text(kSystem, system);
  bind_text(kType, type);
  bind_text(kSize, size);
  bind_text(kPart, part);
  bind_text(kMass, mass);
  bind_text(kShape, shape);
  bind_text(kOverall, overall);
  bind_text(kBase, base);
  bind_text(kLabel, label);
  bind_text(kSuffix, suffix);
  on_action(kSystem, notification::selection_changed, [this] { load_post_types(); });
  on_action(kType, notification::selection_changed, [this] { choose_type(); });
  on_action(kAddPost, notification::clicked, [this] {
    zf_add_post::run_paneladdpost();
    load_post_types();
  });
}

void zf_list_post::run(const sds_name selection) { run_on<zf_list_post>(selection); }

bool zf_list_post::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_units();
  sds_name first;
  if (entity(0, first)) dialog_numbers::read_record(first, kApp, "the post", record);
  opening_record = record;
  fill_controls();
  std::vector<std::string> systems;
  list_files_with_extension(get_library_path(), "wal", systems);
  control(kSystem).SetItems(systems);
  load_post_types();
  show_values();
  mark_differences();
  remember_opening_texts();
  return true;
}

void zf_list_post::fill_controls() {
  const auto f = [this](int n) { return dialog_numbers::field_text(record, n, "the post's record"); };
  system = dialog_numbers::field_text(zf_qset0::read_panel_drawing_options(), 1, "the post's record");
  type = f(4);
  size = shown_length(f(0)) + "x" + shown_length(f(2));
  part = f(5);
  mass = dialog_numbers::shown_times(f(6), lunits_ == 2 ? 1.0 : 0.672, 2, 3);
  if (!shape_word(f(3)).empty()) shape = shape_word(f(3));
  base = shown_length(f(7));
  overall = shown_length(f(8));
  suffix = f(9) == "0" ? "NA" : f(9);
  label = f(14) == "0" ? "NA" : f(14);
  // A post without a label has none to edit.
  control(kLabel).SetReadOnly(label == "NA");
  if (lunits_ != 2) control(kMassLabel).SetCaption("Mass (plf)");
}

void zf_list_post::load_post_types() {
  post_types.clear();
  for (const std::string& line : wall_system_lines(system))
    if (line.compare(0, 5, "POST ") == 0) post_types.push_back(line.substr(5));
  std::vector<std::string> names;
  for (const std::string& t : post_types) names.push_back(dialog_numbers::field_text(t, 4, "the post's record"));
  control(kType).SetItems(names);
}

std::string zf_list_post::find_post_type() const {
  for (const std::string& t : post_types)
    if (dialog_numbers::field_text(t, 4, "the post's record") == type) return t;
  return post_types.empty() ? std::string() : post_types.back();
}

void zf_list_post::choose_type() {
  const std::string chosen = find_post_type();
  if (chosen.empty()) return;
  type_chosen_ = true;
  const std::string previous = record;
  record = chosen;
  for (int n = 7; n <= 16; ++n) {
    const std::string keep = n == 10 || n == 11 ? "X"
                             : n == 16          ? "EOL"
                                                : dialog_numbers::field_text(previous, n, "the post's record");
    set_record_field(record, keep, n);
  }
  fill_controls();
  for (int id : {kMass, kPart, kSize, kShape}) edit_state(id).show_grey_red();
}

void zf_list_post::mark_differences() {
  const auto pink = [this](int id, std::initializer_list<int> fields) {
    flag_differing(id, kApp, [fields](const std::string& r) {
      std::string v;
      for (int n : fields) v += dialog_numbers::field_text(r, n, "the post's record") + "|";
      return v;
    });
  };
  pink(kSize, {0, 2});
  pink(kShape, {3});
  pink(kPart, {5});
  pink(kMass, {6});
  pink(kBase, {7});
  pink(kOverall, {8});
  pink(kSuffix, {9});
  pink(kLabel, {14});
  for (int id : {kSize, kShape, kPart, kMass, kSuffix})
    if (edit_state(id).text_colour() == pink_red()) edit_state(id).set_background_colour(0xC8D0D4);
}

std::string zf_list_post::amended_record(const std::string& own) const {
  std::string r = own;
  if (type_chosen_)
    for (int n : {0, 2, 3, 4, 5, 6}) set_record_field(r, dialog_numbers::field_text(record, n, "the post's record"), n);
  const auto length = [this](int id, int n, std::string& out) {
    if (!changed(id)) return true;
    const std::optional<std::string> mm = typed_length(id, n == 8 ? "the post overall height" : "the post base RL");
    if (mm) set_record_field(out, *mm, n);
    return mm.has_value();
  };
  if (!length(kOverall, 8, r) || !length(kBase, 7, r)) return own;
  if (changed(kLabel)) set_record_field(r, control(kLabel).Text(), 14);
  const std::size_t first = r.find_first_not_of(' ');
  return first == std::string::npos ? r : r.substr(first, r.find_last_not_of(' ') - first + 1);
}

void zf_list_post::apply() {
  // A bad length leaves every post alone (the alert names it once).
  for (int id : {kOverall, kBase})
    if (changed(id) && !typed_length(id, id == kOverall ? "the post overall height" : "the post base RL")) return;
  const long count = entity_count();
  if (count == 1) set_amend_all();
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string own;
    if (!entity(i, ent) || !has_xdata(ent, kApp) || !dialog_numbers::read_record(ent, kApp, "the post", own)) continue;
    const std::string updated = amended_record(own);
    if (updated == own || updated == trimmed_own(own) || confirm_amend(ent, kAmendPanelPrompt) != RTNORM) continue;
    if (!dialog_numbers::field_is(updated, 16, "EOL")) {
      write_checked(ent, kApp, updated, 16);  // says why nothing was written
      continue;
    }
    if (dialog_numbers::field_text(own, 14, "the post's record") !=
        dialog_numbers::field_text(updated, 14, "the post's record"))
      update_post_label(own, dialog_numbers::field_text(updated, 14, "the post's record"));
    const bool reshaped = dialog_numbers::field_text(own, 0, "the post's record") !=
                              dialog_numbers::field_text(updated, 0, "the post's record") ||
                          dialog_numbers::field_text(own, 2, "the post's record") !=
                              dialog_numbers::field_text(updated, 2, "the post's record") ||
                          dialog_numbers::field_text(own, 3, "the post's record") !=
                              dialog_numbers::field_text(updated, 3, "the post's record");
    if (reshaped && remake_outline(ent, own, updated)) {
      sds_name made;
      sds_entlast(made);
      mark_amended(made);
    } else {
      set_xdata_text(ent, kApp, updated);
      mark_amended(ent);
    }
  }
}

void zf_list_post::update_post_label(const std::string& own, const std::string& label_text) const {
  sds_name text;
  if (sds_handent(dialog_numbers::field_text(own, 15, "the post's record").c_str(), text) == RTNORM)
    set_entity_string(text, label_text + dialog_numbers::field_text(own, 9, "the post's record"), 1);
}

bool zf_list_post::remake_outline(const sds_name ent, const std::string& own, const std::string& updated) {
  const std::string old_shape = dialog_numbers::field_text(own, 3, "the post's record"),
                    new_shape = dialog_numbers::field_text(updated, 3, "the post's record");
  const std::string anchor = dialog_numbers::field_text(own, 13, "the post's record");
  const double w = dialog_numbers::field_number(updated, 0, "the post record") * factor_;
  const double d = dialog_numbers::field_number(updated, 2, "the post record") * factor_;
  const double w0 = dialog_numbers::field_number(own, 0, "the post record") * factor_;
  const double d0 = dialog_numbers::field_number(own, 2, "the post record") * factor_;
  const bool old_round = old_shape == "R", new_round = new_shape == "R";
  const auto rect = [](const std::string& s) { return s == "S" || s == "RE"; };
  if ((!old_round && !rect(old_shape)) || (!new_round && !rect(new_shape))) return false;
  sds_point start = {0, 0, 0}, along = {1, 0, 0}, across = {0, 1, 0};
  get_xdata_point(ent, start, 1011, kPointApps[0]);
  get_xdata_point(ent, along, 1011, kPointApps[1]);
  get_xdata_point(ent, across, 1011, kPointApps[2]);
  const double a_w = sds_angle(start, along), a_d = sds_angle(start, across);
  bool made = false;
  if (old_round) {
    sds_point c;
    if (get_entity_point(ent, c, 10) != RTNORM) return false;
    if (new_round) {
      const auto shift = [&](double a) {
        sds_point t;
        sds_polar(c, a + kPi, w0 / 2, t);
        sds_polar(t, a, w / 2, c);
      };
      if (anchor == "EC" || anchor == "ES") shift(a_w);
      if (anchor == "MS" || anchor == "ES") shift(a_d);
      made = make_circle(c, w / 2);
    } else {
      sds_point t, s;
      sds_polar(c, a_w + kPi, anchor[0] == 'E' ? w0 / 2 : w / 2, t);
      sds_polar(t, a_d + kPi, d / 2, s);
      made = make_trace(s, a_w, a_d, w, d);
    }
  } else {
    sds_point a, b, c, dc;
    if (get_entity_corners(ent, a, b, c, dc) != RTNORM) return false;
    const double b_a = sds_angle(b, a), a_c = sds_angle(a, c), dc_b = sds_angle(dc, b), a_b = sds_angle(a, b);
    sds_point p, t, m;
    if (new_round) {
      if (anchor == "EC") {
        mid_point(a, b, m);
        sds_polar(m, a_c, w / 2, p);
      } else if (anchor == "MC") {
        mid_point(a, dc, p);
      } else if (anchor == "ES") {
        sds_polar(b, b_a, w / 2, t);
        sds_polar(t, a_c, w / 2, p);
      } else if (anchor == "MS") {
        mid_point(b, dc, m);
        sds_polar(m, b_a, w / 2, p);
      } else {
        return false;
      }
      made = make_circle(p, w / 2);
    } else {
      std::copy(b, b + 3, p);
      if (anchor == "MS") {
        mid_point(b, dc, m);
        sds_polar(m, dc_b, w / 2, p);
      } else if (anchor == "EC") {
        sds_polar(b, b_a, d0 / 2, t);
        sds_polar(t, a_b, d / 2, p);
      } else if (anchor == "MC") {
        mid_point(b, c, m);
        sds_polar(m, a_b, d / 2, t);
        sds_polar(t, dc_b, w / 2, p);
      }
      made = make_trace(p, sds_angle(b, dc), b_a, w, d);
    }
  }
  if (!made) return false;
  for (const char* app : kPointApps) {
    sds_point q;
    if (get_xdata_point(ent, q, 1011, app)) {
      sds_name last;
      sds_entlast(last);
      set_xdata_point(last, app, q);
    }
  }
  set_xdata_on_last_entity(kApp, updated);
  sds_entdel(ent);
  return true;
}
