// The brace dialog: design values of the first picked brace and the quantity of strap braces.
#include "zf_list_brace.h"
#include "object_dialog_util.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "framing/object_dialogs/dialog_numbers.h"

using gui::TControl;
using gui::TControlKind;

namespace {

constexpr const char* kBraceApp = "panel brace";
constexpr const char* kDataApp = "panel bdata";
constexpr int kBraceRowTop = 28, kBraceRowPitch = 25, kBraceRowHeight = 22, kBraceLabelX = 24, kBraceLabelWidth = 150,
              kBraceBoxX = 180, kBraceBoxWidth = 96;
constexpr int kCapacityLabels[] = {1044, 1066, 1059, 1060, 1077, 1061};
constexpr int kCapacityBoxes[] = {zf_list_brace::kCompression, zf_list_brace::kJoint,   zf_list_brace::kHolddown,
                                  zf_list_brace::kOverturning, zf_list_brace::kOverall, zf_list_brace::kRacking};
constexpr const char* kCapacityCaptions[] = {"Compression Capacity",   "Joint Capacity",   "Holddown Capacity",
                                             "Overturning Resistance", "Overall Capacity", "Racking Resistance"};

int brace_row_top(int row) { return kBraceRowTop + row * kBraceRowPitch; }

// Field n of the brace's data record ("<count> <rating> X <brace> <hold-down> EOL"), read whole: a
// field past its "EOL" (the capacities older records kept) or "X" (not worked out yet) is none.
double field_value(const std::string& record, int n) {
  if (record.empty()) return 0;  // a brace not yet worked out has no data record
  for (int k = 0; k <= n; ++k)
    if (dialog_numbers::field_is(record, k, "EOL")) return 0;
  const std::string field = dialog_numbers::field_text(record, n, "the brace's record");
  if (field == "X" || field == "x") return 0;
  return dialog_numbers::field_number(record, n, "the brace's data record");
}

// A resistance as the dialog shows it (three places), read back whole.
double shown_resistance(const std::string& text) { return number_or_refuse(text, "the brace dialog", "resistance"); }

std::string brace_type_of(const std::string& keyword) {
  if (keyword == "SOLID") return "Solid Brace";
  if (keyword == "XBRACE") return "X Brace";
  if (keyword == "STRAP") return "Strap Brace";
  if (keyword == "ABRACE") return "Type A Sheeting";
  if (keyword == "BBRACE") return "Type B Sheeting";
  return "Unknown";
}

// The entity's colour group, added when the entity has none (by layer).
void set_colour(const sds_name ent, int colour) {
  sds_resbuf* list = sds_entget(ent);
  if (!list) return;
  sds_resbuf* last = list;
  bool found = false;
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 62) rb->resval.rint = static_cast<short>(colour), found = true;
    if (!rb->rbnext) last = rb;
  }
  if (!found) last->rbnext = sds_buildlist(62, colour, 0);
  sds_entmod(list);
  sds_entupd(ent);
  sds_relrb(list);
}

}  // namespace

zf_list_brace::zf_list_brace() : zf_object_dialog("zf_list_brace", kWidth, kCollapsedHeight) {
  add_control(TControlKind::GroupBox, kGroup, "Brace Properties").SetBounds(10, 8, 279, 183);
  const std::pair<int, const char*> rows[] = {{-1, "Brace Type"},
                                              {-1, "Brace Length"},
                                              {kXLabel, "Contribution X Direction"},
                                              {kYLabel, "Contribution Y Direction"},
                                              {-1, "Brace Quantity #"}};
  const int boxes[] = {kType, kLength, kX, kY, kQuantity};
  for (int row = 0; row < 5; ++row) {
    add_label(rows[row].second, kBraceLabelX, brace_row_top(row) + 3, kBraceLabelWidth, 18, rows[row].first);
    const bool with_toggle = boxes[row] == kQuantity;
    add_state_edit(boxes[row], kBraceBoxX, brace_row_top(row), with_toggle ? kBraceBoxWidth - 28 : kBraceBoxWidth,
                   kBraceRowHeight, true);
  }
  add_button(kToggle, "T", kBraceBoxX + kBraceBoxWidth - 24, brace_row_top(4), 24, kBraceRowHeight).SetEnabled(false);
  for (int row = 0; row < 6; ++row) {
    add_label(kCapacityCaptions[row], kBraceLabelX, brace_row_top(row + 5) + 3, kBraceLabelWidth, 18,
              kCapacityLabels[row]);
    add_state_edit(kCapacityBoxes[row], kBraceBoxX, brace_row_top(row + 5), kBraceBoxWidth, kBraceRowHeight, true);
  }
  for (int id : {kLength, kRacking, kX, kY, kQuantity, kOverturning, kOverall, kCompression, kJoint, kHolddown})
    control(id).SetAlignment(gui::TAlignment::taRightJustify);
  add_button(kOk, "Change", 23, 162, 75, 23);
  add_button(kCancel, "Cancel", 200, 162, 75, 23);

  for (auto [id, member] : {std::pair{kType, &type},
                            {kLength, &length},
                            {kRacking, &racking},
                            {kX, &x},
                            {kY, &y},
                            {kQuantity, &quantity},
                            {kOverturning, &overturning},
                            {kCompression, &compression},
                            {kJoint, &joint},
                            {kHolddown, &holddown},
                            {kOverall, &overall}})
    bind_text(id, *member);
  on_action(kToggle, notification::clicked, [this] { toggle_quantity(); });
  expand_with_window_boxes([this](bool expand) { expand ? expand_view() : collapse_view(); });
}

void zf_list_brace::run(const sds_name selection) { run_on<zf_list_brace>(selection); }

bool zf_list_brace::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_units();
  read_brace_type();
  set_force_units();
  apply_bracing_units();
  read_brace_data();
  collapse_view();
  show_values();
  remember_opening_texts();
  return true;
}

void zf_list_brace::read_brace_type() {
  sds_name first;
  if (!entity(0, first)) return;
  dialog_numbers::read_record(first, kBraceApp, "the brace", brace_record_);
  type = brace_type_of(dialog_numbers::field_text(brace_record_, 2, "the brace's record"));
  length = format_real(get_member_length(first), lunits_, luprec_);
}

void zf_list_brace::set_force_units() {
  if (lunits_ == 2) {
    force_factor_ = 0.001;
  } else {
    force_factor_ = 0.00022482014;
    control(kXLabel).SetCaption("X Contribution (lbf)");
    control(kYLabel).SetCaption("Y Contribution (lbf)");
  }
  if (type.compare(0, 5, "Strap") == 0) control(kToggle).SetEnabled(true);
}

void zf_list_brace::apply_bracing_units() {
  if (dialog_numbers::field_text(brace_record_, 12, "the brace's record") != "BU") return;
  force_factor_ = 0.02;
  control(kXLabel).SetCaption("X Contribution");
  control(kYLabel).SetCaption("Y Contribution");
}

void zf_list_brace::read_brace_data() {
  sds_name first;
  if (!entity(0, first)) return;
  // One record given twice is refused naming the brace, never shown as its first copy.
  const kept_record kept =
      read_kept_record(first, kDataApp, describe_entity(first, "the brace"), record_need::optional);
  if (!kept.present) return;
  data_record_ = kept.text;
  if (dialog_numbers::field_text(data_record_, 0, "the brace's record") == "2") quantity = "Double";
  if (dialog_numbers::field_text(data_record_, 1, "the brace's record") == "0") return;
  compression = three_places(field_value(data_record_, 5) * force_factor_);
  joint = three_places(field_value(data_record_, 6) * force_factor_);
  holddown = three_places(field_value(data_record_, 7) * force_factor_);
  show_resistances(field_value(data_record_, 0));
  overall = three_places(std::min(shown_resistance(racking), shown_resistance(overturning)));
}

// A brace of no length contributes nothing in either direction.
void zf_list_brace::show_resistances(double q) {
  racking = three_places(field_value(data_record_, 3) * force_factor_ * q);
  overturning = three_places(field_value(data_record_, 4) * force_factor_ * q);
  const double c = std::min(shown_resistance(racking), shown_resistance(overturning));
  sds_name first;
  sds_point p1 = {0, 0, 0}, p2 = {0, 0, 0};
  double l = 0;
  if (entity(0, first)) {
    l = get_member_length(first);
    get_trace_end_midpoints(first, p1, p2);
  }
  x = three_places(l > 0 ? c * std::fabs(p1[0] - p2[0]) / l : 0.0);
  y = three_places(l > 0 ? c * std::fabs(p1[1] - p2[1]) / l : 0.0);
}

void zf_list_brace::toggle_quantity() {
  control(kOk).SetEnabled(true);
  quantity = quantity == "Single" ? "Double" : "Single";
  const double q = quantity == "Double" ? 2 : 1;
  if (!data_record_.empty() && racking != "Unknown" &&
      dialog_numbers::field_text(data_record_, 1, "the brace's record") != "0") {
    show_resistances(q);
    for (int id : {kRacking, kX, kY}) edit_state(id).show_grey_red();
  }
  edit_state(kQuantity).show_grey_blue();
}

void zf_list_brace::show_capacity_rows(bool show) {
  for (int id : kCapacityLabels) control(id).SetVisible(show);
  for (int id : kCapacityBoxes) control(id).SetVisible(show);
}

void zf_list_brace::expand_view() {
  expanded_ = true;
  control(kGroup).SetBounds(10, 8, 279, 345);
  control(kOk).SetBounds(23, 320, 75, 23);
  control(kCancel).SetBounds(200, 320, 75, 23);
  show_capacity_rows(true);
  SetClientSize(kWidth, kExpandedHeight);
}

void zf_list_brace::collapse_view() {
  expanded_ = false;
  control(kGroup).SetBounds(10, 8, 279, 183);
  control(kOk).SetBounds(23, 162, 75, 23);
  control(kCancel).SetBounds(200, 162, 75, 23);
  show_capacity_rows(false);
  SetClientSize(kWidth, kCollapsedHeight);
}

void zf_list_brace::apply() {
  // The quantity is the one value the designer can change; toggled back, nothing is written.
  if (quantity == opening_text(kQuantity)) return;
  const bool single = quantity == "Single";
  const long count = entity_count();
  if (count == 1) set_amend_all();
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (!entity(i, ent) || confirm_amend(ent, kAmendOpeningPrompt) != RTNORM) continue;
    amend_brace(ent, single ? "1" : "2", single ? 50 : 100);
  }
}

void zf_list_brace::amend_brace(const sds_name ent, const std::string& code, int colour) {
  std::string record;
  dialog_numbers::read_record(ent, kDataApp, "the brace", record);
  set_record_field(record, code, 0);
  if (!dialog_numbers::field_is(record, 5, "EOL")) {
    sds_alert("Error in Brace Data...");
    return;
  }
  set_xdata_text(ent, kDataApp, record);
  set_colour(ent, colour);
  mark_amended(ent);
}
