// The rough-in options form.
#include "zj_roughin.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_layout.h"
#include "floor/dialogs/floor_pictures.h"
#include "floor/dialogs/zj_ufloor.h"
#include "floor/library/option_records.h"
#include "floor/library/record_fields.h"
#include "host/sds.h"

using gui::TControl;
using gui::TControlKind;

namespace {

// The boxes of which one at most is ticked: the perimeter kinds, and the interior kinds.
const std::array<std::vector<std::size_t>, 2> kGroups = {
    {{rough_in_field::engaged_perimeter, rough_in_field::isolated_perimeter, rough_in_field::post_perimeter},
     {rough_in_field::isolated_interior, rough_in_field::post_interior}}};

bool whole_number(const std::string& typed, long& value) {
  const std::string text = trimmed(typed);
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && at == end;
}

}  // namespace

zj_roughin::zj_roughin() : module_dialog("zj_roughin") {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 226, 146);
  du.Place(add_control(TControlKind::GroupBox, -1, "Under Floor Rough-in Options"), 7, 4, 150, 114);
  static const char* const kCaptions[6] = {"Engaged Piers to Perimeter", "Isolated Piers to Perimeter",
                                           "Steel Posts to Perimeter",   "Isolated Piers to Interior",
                                           "Steel Posts to Interior",    "Include Internal Bearers"};
  int y = 17;
  for (std::size_t i = 0; i < kBoxes.size(); ++i) {
    du.Place(add_control(TControlKind::CheckBox, kBoxes[i], kCaptions[i]), 14, y, 136, 10);
    bind_check(kBoxes[i], ticked[i]);
    on_user(kBoxes[i], notification::clicked, [this, i] { exclusive(i); });
    y += 14;
  }
  du.Place(add_control(TControlKind::Label, -1, "Required Offset"), 14, y + 4, 70, 8);
  du.Place(add_control(TControlKind::Edit, kOffset), 90, y + 2, 40, 12);
  bind_text(kOffset, offset);
  TControl& frame = du.Place(add_control(TControlKind::PaintBox, kFrame), 164, 8, 55, 110);
  frame.OnPaint = [](TControl& c, gui::TCanvas& canvas) { paint_black_frame(canvas, c.ClientRect()); };
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 125, 50, 14);
  du.Place(add_control(TControlKind::Button, kSetup, "Setup"), 88, 125, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 169, 125, 50, 14);
  on_user(kSetup, notification::clicked, [] { zj_ufloor::run_uset(); });
}

void zj_roughin::show_options() {
  auto dialog = gui::CreateForm<zj_roughin>();
  dialog->load(read_option_record(kRoughInOptions));
  dialog->DoModal();
}

void zj_roughin::load(const std::string& record) {
  for (std::size_t i = 0; i < ticked.size(); ++i)
    ticked[i] = kept_tick(record, static_cast<int>(i), kRoughInOptions.value_name, "tick " + std::to_string(i + 1));
  // A kept offset that is no whole number shows as it stands, for OK to refuse until it is mended,
  // never as its leading digits ("15O" was shown and kept as 15).
  // Cut short, the offset box is empty, which OK refuses the same way.
  const kept_record r = kept_record_of(record, kRoughInOptions.value_name, "the rough-in options");
  offset = rough_in_field::offset < r.field_count() ? r.field(rough_in_field::offset, "offset") : std::string();
  long value = 0;
  if (whole_number(offset, value)) offset = std::to_string(value);
}

std::string zj_roughin::record() const {
  long value = 0;
  if (!whole_number(offset, value)) return {};
  std::string text;
  for (bool on : ticked) text += on ? "1 " : "0 ";
  return text + std::to_string(value);
}

void zj_roughin::exclusive(std::size_t field) {
  UpdateData(true);
  if (!ticked[field]) return;
  for (const std::vector<std::size_t>& group : kGroups) {
    if (std::find(group.begin(), group.end(), field) == group.end()) continue;
    for (std::size_t other : group)
      if (other != field) ticked[other] = false;
  }
  show_values();
}

void zj_roughin::OnOK() {
  if (!UpdateData(true)) return;
  const std::string text = record();
  if (text.empty()) {
    sds_alert("\nSorry...The \"Required Offset\" must be a whole number...");
    return;
  }
  EndDialog(kOk);
  write_option_record(kRoughInOptions, text);
}
