// The opening dialog: amend, resize and find openings.
#include "zf_list_opening.h"
#include "object_dialog_util.h"

#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/dialogs/zf_calc_head.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "object_dialog_hooks.h"

using gui::TControlKind;

namespace {

constexpr const char* kOpeningApp = "panel opening";
constexpr int kOpeningRowTop = 28, kOpeningRowPitch = 28, kOpeningRowHeight = 24, kOpeningLabelX = 22,
              kOpeningLabelWidth = 150, kOpeningBoxX = 178, kOpeningBoxWidth = 110, kMatchX = 336, kMatchBoxWidth = 172,
              kButtonTop = 262;

int opening_row_top(int row) { return kOpeningRowTop + row * kOpeningRowPitch; }

// An opening's width as the dialog shows and compares it: its trace length in millimetres.
std::string width_text(const sds_name ent, double factor) { return format_real(get_member_length(ent) / factor, 2, 6); }

std::string sill_text(const std::string& record) {
  return format_real(dialog_numbers::field_number(record, 2, "the opening record") -
                         dialog_numbers::field_number(record, 3, "the opening record"),
                     2, 0);
}

}  // namespace

zf_list_opening::zf_list_opening() : zf_object_dialog("zf_list_opening", kCollapsedWidth, kHeightPixels) {
  add_control(TControlKind::GroupBox, kGroup, "Opening Properties").SetBounds(10, 6, 360, 244);
  const std::pair<int, const char*> rows[] = {{kLibrary, "Library"},
                                              {kHead, "Opening Head Location"},
                                              {kHeight, "Opening Overall Height"},
                                              {kSill, "Opening Sill Height"},
                                              {kWidth, "Opening Overall Width"},
                                              {kCode, "Opening Code"},
                                              {kClearance, "Allowed Clearance"}};
  for (int row = 0; row < 7; ++row) {
    add_label(rows[row].second, kOpeningLabelX, opening_row_top(row) + 3, kOpeningLabelWidth, 18);
    const int id = rows[row].first;
    add_state_edit(id, kOpeningBoxX, opening_row_top(row), id == kHead ? kOpeningBoxWidth - 30 : kOpeningBoxWidth,
                   kOpeningRowHeight, id == kLibrary)
        .SetAlignment(gui::TAlignment::taRightJustify);
  }
  add_button(kHeadCalculator, "C", kOpeningBoxX + kOpeningBoxWidth - 26, opening_row_top(1), 26, kOpeningRowHeight);
  add_label("Not Fitted to Brick Work", kOpeningLabelX, opening_row_top(7) + 2, 266, 18, kFitted)
      .SetAlignment(gui::TAlignment::taCenter);
  const std::pair<int, const char*> matches[] = {
      {kMatchLibrary, "Show Library Match"},     {kMatchHead, "Show Head Match"},   {kMatchHeight, "Show Height Match"},
      {kMatchSill, "Show Sill Match"},           {kMatchWidth, "Show Width Match"}, {kMatchCode, "Show Code Match"},
      {kMatchClearance, "Show Clearance Match"}, {kMatchFitted, "Show Fitted"}};
  bool* flags[] = {&match_library, &match_head, &match_height,    &match_sill,
                   &match_width,   &match_code, &match_clearance, &match_fitted};
  for (int row = 0; row < 8; ++row) {
    add_control(TControlKind::CheckBox, matches[row].first, matches[row].second)
        .SetBounds(kMatchX, opening_row_top(row), kMatchBoxWidth, kOpeningRowHeight);
    bind_check(matches[row].first, *flags[row]);
    on_user(matches[row].first, notification::clicked, [this] { control(kFind).SetEnabled(true); });
  }
  add_button(kOk, "Change", 20, kButtonTop, 100, 28);
  add_button(kViewLoads, "View Loads", 140, kButtonTop, 100, 28);
  add_button(kCancel, "Close", 260, kButtonTop, 100, 28);
  add_button(kFind, "Find", 400, kButtonTop, 100, 28).SetEnabled(false);

  for (auto [id, member] : {std::pair{kLibrary, &library},
                            {kHead, &head},
                            {kCode, &code},
                            {kClearance, &clearance},
                            {kHeight, &height},
                            {kWidth, &width},
                            {kSill, &sill}})
    bind_text(id, *member);
  on_action(kHead, notification::text_changed, [this] { on_head_or_height(kHead); });
  on_action(kHeight, notification::text_changed, [this] { on_head_or_height(kHeight); });
  on_action(kSill, notification::text_changed, [this] { on_sill(); });
  on_action(kHeadCalculator, notification::clicked, [this] { calculate_head(); });
  on_user(kViewLoads, notification::clicked, [this] { show_loads(); });
  on_user(kFind, notification::clicked, [this] {
    finding_ = true;
    OnOK();
  });
  expand_with_window_boxes([this](bool grow) { grow ? expand() : collapse(); });
}

void zf_list_opening::run(const sds_name selection) { run_on<zf_list_opening>(selection); }

bool zf_list_opening::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_units();
  read_first_opening();
  flag_differing_openings();
  show_in_drawing_units();
  collapse();
  show_values();
  remember_opening_texts();
  return true;
}

void zf_list_opening::read_first_opening() {
  sds_name first;
  if (!entity(0, first)) return;
  first_record_ = dialog_numbers::kept_text(first, kOpeningApp, "the opening");
  library = dialog_numbers::field_text(first_record_, 0, "the opening's record");
  code = dialog_numbers::field_text(first_record_, 1, "the opening's record");
  head = dialog_numbers::field_text(first_record_, 2, "the opening's record");
  height = dialog_numbers::field_text(first_record_, 3, "the opening's record");
  clearance = dialog_numbers::field_text(first_record_, 4, "the opening's record");
  first_length_ = get_member_length(first);
  width = width_text(first, factor_);
  sill = sill_text(first_record_);
  if (dialog_numbers::field_text(first_record_, 5, "the opening's record") == "1")
    control(kFitted).SetCaption("Fitted to Brick Work");
}

void zf_list_opening::flag_differing_openings() {
  const long count = entity_count();
  for (long i = 1; i < count; ++i) {
    sds_name ent;
    if (!entity(i, ent)) continue;
    const std::string record = dialog_numbers::kept_text(ent, kOpeningApp, "the opening");
    if (record.empty()) continue;
    auto pink = [this](int id) { show_white_pink(edit_state(id)); };
    if (dialog_numbers::field_text(record, 0, "the opening's record") != library) {
      pink(kLibrary);
      edit_state(kLibrary).show_grey_red();
      edit_state(kLibrary).set_text_colour(pink_red());
    }
    if (dialog_numbers::field_text(record, 1, "the opening's record") != code) {
      pink(kCode);
      edit_state(kCode).show_grey_red();
      edit_state(kCode).set_text_colour(pink_red());
    }
    if (dialog_numbers::field_text(record, 2, "the opening's record") != head) pink(kHead), pink(kSill);
    if (dialog_numbers::field_text(record, 3, "the opening's record") != height) pink(kHeight), pink(kSill);
    if (dialog_numbers::field_text(record, 4, "the opening's record") != clearance) pink(kClearance);
    if (width_text(ent, factor_) != width) pink(kWidth);
  }
}

void zf_list_opening::show_in_drawing_units() {
  for (std::string* value : {&height, &head, &clearance, &width, &sill})
    *value = format_length_text(*value, lunits_, luprec_);
}

std::optional<double> zf_list_opening::drawing_length(const std::string& text) const {
  double value = 0;
  if (sds_distof(text.c_str(), lunits_, &value) != RTNORM) return std::nullopt;
  return value;
}

std::string zf_list_opening::unit_text(double value) const { return format_real(value, lunits_, luprec_); }

void zf_list_opening::on_head_or_height(int) {
  const auto h = drawing_length(head), o = drawing_length(height);
  if (!h || !o) return;
  sill = unit_text(*h - *o);
  edit_state(kSill).show_white_red();
  control(kOk).SetEnabled(true);
}

void zf_list_opening::on_sill() {
  const auto h = drawing_length(head), s = drawing_length(sill);
  if (!h || !s) return;
  height = unit_text(*h - *s);
  mark_changed(kHeight);
  edit_state(kHeight).show_white_red();
  control(kOk).SetEnabled(true);
}

void zf_list_opening::calculate_head() {
  const std::string result = zf_calc_head::run_dialog(0);
  if (result.size() <= 1) return;
  double calculated = 0;
  if (read_number_text(result, calculated) != number_reading::number) return;
  head = unit_text(calculated * factor_);
  mark_changed(kHead);
  if (const auto o = drawing_length(height)) sill = unit_text(calculated * factor_ - *o);
  edit_state(kHead).show_white_blue();
  edit_state(kSill).show_white_red();
  control(kOk).SetEnabled(true);
}

void zf_list_opening::show_loads() {
  const std::string loads = dialog_numbers::field_text(first_record_, 8, "the opening's record");
  auto load = [&loads](int n) { return dialog_numbers::field_number(loads, n, "the opening's loads"); };
  show_applied_loads(load(0), load(1), load(4), load(2), load(3), load(5), 0, 0);
  control(kViewLoads).SetFocus();
}

void zf_list_opening::expand() {
  expanded_ = true;
  control(kGroup).SetBounds(10, 6, 498, 244);
  show_find_controls(true);
  SetClientSize(kExpandedWidth, kHeightPixels);
}

void zf_list_opening::collapse() {
  expanded_ = false;
  control(kGroup).SetBounds(10, 6, 360, 244);
  show_find_controls(false);
  SetClientSize(kCollapsedWidth, kHeightPixels);
}

void zf_list_opening::show_find_controls(bool show) {
  for (int id : {kMatchLibrary, kMatchHead, kMatchHeight, kMatchSill, kMatchWidth, kMatchCode, kMatchClearance,
                 kMatchFitted, kFind})
    control(id).SetVisible(show);
}

void zf_list_opening::apply() {
  if (finding_) return find_matches();
  if (!any_changed()) return;
  // Every changed value is read first: one that is no length changes nothing at all.
  std::optional<std::string> new_head, new_height, new_clearance;
  std::optional<double> new_width;
  if (changed(kHead) && !(new_head = typed_length(kHead, "the head location"))) return;
  if (changed(kHeight) && !(new_height = typed_length(kHeight, "the overall height"))) return;
  if (changed(kClearance) && !(new_clearance = typed_length(kClearance, "the clearance"))) return;
  if (changed(kWidth)) {
    const std::optional<std::string> millimetres = typed_length(kWidth, "the overall width");
    if (!millimetres) return;
    new_width = number_or_refuse(*millimetres, "the opening dialog", "the overall width") * factor_;
  }
  const long count = entity_count();
  if (count == 1) set_amend_all();
  std::vector<std::array<long, 2>> amended;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (!entity(i, ent)) continue;
    std::string record = dialog_numbers::kept_text(ent, kOpeningApp, "the opening");
    if (record.empty() || confirm_amend(ent, kAmendOpeningPrompt) != RTNORM) continue;
    if (changed(kCode)) {
      set_record_field(record, code, 1);
      update_code_text(record, code);
    }
    if (new_clearance) set_record_field(record, *new_clearance, 4);
    if (new_height) set_record_field(record, *new_height, 3);
    if (new_head) set_record_field(record, *new_head, 2);
    if (new_width) apply_width(ent, *new_width);
    amended.push_back({ent[0], ent[1]});
    if (dialog_numbers::field_is(record, 13, "EOL") || dialog_numbers::field_is(record, 14, "EOL"))
      set_xdata_text(ent, kOpeningApp, record);
    else
      sds_alert("Error With Openings Data...\n");
  }
  for (const auto& ent : amended) mark_entity(ent.data(), 5);
  if (!amended.empty()) sds_prompt("\nMarked Item Amended...\n");
}

void zf_list_opening::update_code_text(const std::string& record, const std::string& code) {
  sds_name text;
  const std::string handle = dialog_numbers::field_text(record, 6, "the opening's record");
  if (handle.empty() || sds_handent(handle.c_str(), text) != RTNORM) return;
  set_entity_string(text, code, 1);
}

// The opening grows or shrinks by the same amount at each end, along its own direction.
void zf_list_opening::apply_width(const sds_name ent, double new_width) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return;
  const double d = (new_width - get_member_length(ent)) * 0.5;
  sds_point n1, n2, n3, n4;
  sds_polar(c1, sds_angle(c3, c1), d, n1);
  sds_polar(c2, sds_angle(c4, c2), d, n2);
  sds_polar(c3, sds_angle(c1, c3), d, n3);
  sds_polar(c4, sds_angle(c2, c4), d, n4);
  set_entity_point(ent, n1, 10);
  set_entity_point(ent, n2, 11);
  set_entity_point(ent, n3, 12);
  set_entity_point(ent, n4, 13);
}

void zf_list_opening::find_matches() {
  match_count_ = 0;
  sds_name all;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "trace", -3, 1001, kOpeningApp, 0);
  const int found = sds_ssget("X", nullptr, nullptr, filter, all);
  sds_relrb(filter);
  if (found != RTNORM) return;
  long count = 0;
  sds_sslength(all, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(all, i, ent) == RTNORM)
      match_count_ += count_matches(ent, dialog_numbers::kept_text(ent, kOpeningApp, "the opening"));
  }
  sds_prompt(("\nFound a Total of " + std::to_string(match_count_) + " items...").c_str());
  sds_ssfree(all);
}

int zf_list_opening::count_matches(const sds_name ent, const std::string& record) {
  auto shown = [this](const std::string& millimetres) { return format_length_text(millimetres, lunits_, luprec_); };
  const bool tests[] = {
      match_library && dialog_numbers::field_text(record, 0, "the opening's record") == library,
      match_head && shown(dialog_numbers::field_text(record, 2, "the opening's record")) == head,
      match_height && shown(dialog_numbers::field_text(record, 3, "the opening's record")) == height,
      match_width && shown(width_text(ent, factor_)) == width,
      match_sill && shown(sill_text(record)) == sill,
      match_code && dialog_numbers::field_text(record, 1, "the opening's record") == code,
      match_clearance && shown(dialog_numbers::field_text(record, 4, "the opening's record")) == clearance,
      match_fitted && dialog_numbers::field_text(record, 5, "the opening's record") == "1",
  };
  int matches = 0;
  sds_point start, end;
  for (bool holds : tests) {
    if (!holds) continue;
    ++matches;
    if (get_trace_end_midpoints(ent, start, end) == RTNORM) mark_point(start, 5);
  }
  return matches;
}
