// The special noggin dialog: amend the picked noggins' records, or find the matching noggins.
#include "zf_list_snx.h"
#include "object_dialog_util.h"

#include <memory>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "framing/object_dialogs/dialog_numbers.h"

using gui::TControlKind;

namespace {

constexpr const char* kSnxApp = "panel snx";

// Collapsed and expanded sizes of the dialog and its group box.
constexpr int kSnxNarrow = 330, kSnxWide = 560, kSnxHeight = 330, kGroupNarrow = 310, kGroupWide = 540,
              kGroupHeight = 270;
constexpr int kSnxSearchIds[] = {zf_list_snx::kFullMatch,   zf_list_snx::kDrawingMatch, zf_list_snx::kDescriptionMatch,
                                 zf_list_snx::kLengthMatch, zf_list_snx::kHeightMatch,  zf_list_snx::kOrientationMatch,
                                 zf_list_snx::kAll,         zf_list_snx::kFind};

std::vector<std::string> blank_separated(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
    const std::size_t end = text.find_first_of(" \t\r\n", at);
    out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return out;
}

}  // namespace

zf_list_snx::zf_list_snx() : zf_object_dialog("zf_list_snx", kSnxNarrow, kSnxHeight) {
  group_ = &add_group("Special Noggin Properties", 10, 8, kGroupNarrow, kGroupHeight);
  add_label("Drawing Name", 22, 36, 120);
  add_state_edit(kDrawing, 150, 32, 165, 24, true);
  add_label("Description", 22, 66, 120);
  add_state_edit(kDescription, 150, 62, 165, 44, true);
  add_label("Minumum Length", 22, 118, 120);
  add_state_edit(kMinLength, 150, 114, 165);
  add_label("Required Heights", 22, 148, 120);
  add_state_edit(kHeights, 150, 144, 165, 44);
  add_field(TControlKind::CheckBox, kStrong, 22, 200, 180).SetCaption("Allow Strong Axis");
  add_field(TControlKind::CheckBox, kWeak, 22, 230, 180).SetCaption("Allow Weak Axis");
  const char* captions[] = {"Show Full Match",         "Show Drawing Match", "Show Description Match",
                            "Show Length Match",       "Show Height Match",  "Show Orientation Match",
                            "Show All Special Noggins"};
  for (int i = 0; i < 7; ++i) {
    gui::TControl& box = add_control(TControlKind::CheckBox, kSnxSearchIds[i], captions[i]);
    box.SetBounds(335, 32 + 30 * i, 200, 24);
    on_user(kSnxSearchIds[i], notification::clicked, [this] { control(kFind).SetEnabled(true); });
  }
  add_button(kFind, "Find", 335, 244, 96).SetEnabled(false);
  add_button(kOk, "Change", 40, 290);
  add_button(kCancel, "Close", 190, 290);
  bind_text(kDescription, description);
  bind_text(kDrawing, drawing_name);
  bind_text(kMinLength, min_length);
  bind_text(kHeights, heights);
  bind_check(kStrong, strong);
  bind_check(kWeak, weak);
  bind_check(kFullMatch, full_match);
  bind_check(kDrawingMatch, drawing_match);
  bind_check(kDescriptionMatch, description_match);
  bind_check(kLengthMatch, length_match);
  bind_check(kHeightMatch, height_match);
  bind_check(kOrientationMatch, orientation_match);
  bind_check(kAll, all);
  on_action(kStrong, notification::clicked, [this] {
    strong = true;
    weak = false;
    orientation_clicked_ = true;
    colour_text(control(kStrong), kBlue);
  });
  on_action(kWeak, notification::clicked, [this] {
    weak = true;
    strong = false;
    orientation_clicked_ = true;
    colour_text(control(kWeak), kBlue);
  });
  on_user(kFind, notification::clicked, [this] {
    UpdateData(true);
    find();
    EndDialog(kCancel);
  });
  expand_with_window_boxes([this](bool expand) { show_search(expand); });
}

void zf_list_snx::run(const sds_name selection) { run_on<zf_list_snx>(selection); }

std::vector<std::string> zf_list_snx::heights_of(const std::string& record) {
  return blank_separated(dialog_numbers::field_text(record, 5, "the special noggin's record"));
}

bool zf_list_snx::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_units();
  sds_name first;
  if (entity(0, first)) dialog_numbers::read_record(first, kSnxApp, "the item", first_record);
  description = dialog_numbers::field_text(first_record, 1, "the special noggin's record");
  drawing_name = dialog_numbers::field_text(first_record, 2, "the special noggin's record");
  const std::string orientation = dialog_numbers::field_text(first_record, 3, "the special noggin's record");
  strong = orientation == "A" || orientation == "S";
  weak = orientation == "A" || orientation == "W";
  min_length = shown_length(dialog_numbers::field_text(first_record, 4, "the special noggin's record"));
  heights.clear();
  for (const std::string& h : heights_of(first_record)) heights += (heights.empty() ? "" : "   ") + shown_length(h);
  show_values();
  flag_differing(kMinLength, kSnxApp,
                 [](const std::string& r) { return dialog_numbers::field_text(r, 4, "the special noggin's record"); });
  flag_differing(kHeights, kSnxApp,
                 [](const std::string& r) { return dialog_numbers::field_text(r, 5, "the special noggin's record"); });
  const long count = entity_count();
  for (long i = 1; i < count; ++i) {
    sds_name ent;
    std::string other;
    if (!entity(i, ent) || !dialog_numbers::read_record(ent, kSnxApp, "the item", other) || other.empty()) continue;
    if (dialog_numbers::field_text(other, 3, "the special noggin's record") != orientation) {
      colour_text(control(kStrong), pink_red());
      colour_text(control(kWeak), pink_red());
    }
  }
  show_search(false);
  remember_opening_texts();
  return true;
}

void zf_list_snx::show_search(bool shown) {
  search_shown_ = shown;
  // Hidden, the search controls stay inside the narrow window, so it does not grow round them.
  for (int id : kSnxSearchIds) {
    gui::TControl& c = control(id);
    c.SetBounds(shown ? 335 : 20, c.Top(), c.Width(), c.Height());
    c.SetVisible(shown);
  }
  // A window already on the screen keeps its top-left corner and grows or shrinks to the right.
  const int width = shown ? kSnxWide : kSnxNarrow;
  SetClientSize(width, kSnxHeight);
  group_->SetBounds(10, 8, shown ? kGroupWide : kGroupNarrow, kGroupHeight);
}

std::string zf_list_snx::orientation_code() const {
  const bool s = control(kStrong).Checked(), w = control(kWeak).Checked();
  return s && w ? "A" : s ? "S" : "W";
}

std::optional<std::string> zf_list_snx::typed_heights() const {
  const std::string text = control(kHeights).Text();
  std::vector<std::string> items;
  if (lunits_ == 2) {
    items = blank_separated(text);
  } else {
    // Inch texts may hold blanks ("7'-10 1/2\""): each height runs to its inch mark; what
    // follows the last mark is read as blank-separated lengths.
    std::string rest = text;
    for (std::size_t mark; (mark = rest.find('"')) != std::string::npos; rest.erase(0, mark + 1))
      items.push_back(rest.substr(0, mark + 1));
    for (const std::string& item : blank_separated(rest)) items.push_back(item);
  }
  std::string joined;
  for (std::string item : items) {
    item = item.substr(item.find_first_not_of(" \t\r\n"));
    double value = 0;
    const bool ok = lunits_ == 2 ? sds_distof(item.c_str(), 2, &value) == RTNORM
                                 : sds_distof(item.c_str(), lunits_, &value) == RTNORM;
    if (!ok) {
      sds_alert(("\"" + item + "\" is no length for the required heights.\nNothing was changed.").c_str());
      return std::nullopt;
    }
    const std::string mm = lunits_ == 2 ? item : format_real(value * 25.4, 2, 0);
    joined += (joined.empty() ? "" : " ") + mm;
  }
  return joined;
}

void zf_list_snx::apply() {
  std::optional<std::string> length, new_heights;
  if (changed(kMinLength) && !(length = typed_length(kMinLength, "the minimum length"))) return;
  if (changed(kHeights) && !(new_heights = typed_heights())) return;
  const bool orientation_changed =
      orientation_clicked_ &&
      orientation_code() != dialog_numbers::field_text(first_record, 3, "the special noggin's record");
  if (!length && !new_heights && !orientation_changed) return;
  amend_each(kSnxApp, kAmendOpeningPrompt, 6,
             [&](const sds_name, const std::string& own) -> std::optional<std::string> {
               std::string record = own;
               if (length) set_record_field(record, *length, 4);
               if (new_heights) set_record_field(record, *new_heights, 5);
               if (orientation_changed) set_record_field(record, orientation_code(), 3);
               return record;
             });
}

void zf_list_snx::find() {
  int count = 0;
  for_each_in_drawing("insert", kSnxApp, kSnxApp, [&](const sds_name ent, const std::string& r) {
    const auto same = [&](int f) {
      return dialog_numbers::field_text(r, f, "the special noggin's record") ==
             dialog_numbers::field_text(first_record, f, "the special noggin's record");
    };
    if ((full_match && r == first_record) || (description_match && same(1)) || (drawing_match && same(2)) ||
        (orientation_match && same(3)) || (length_match && same(4)) || (height_match && same(5)) || all) {
      mark_entity(ent, 1);
      ++count;
    }
  });
  sds_prompt(("\nFound a Total of " + format_integer(count, 2, 0) + " Items...\n").c_str());
}
