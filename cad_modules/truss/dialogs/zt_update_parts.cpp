// The on-page cutting list options.
#include "truss/dialogs/zt_update_parts.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_helpers.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;

namespace {

// Dialog units at 1.5 pixels.
int du(double v) { return static_cast<int>(v * 1.5 + 0.5); }

}  // namespace

zt_update_parts::zt_update_parts() : module_dialog("zt_update_parts") {
  SetCaption("Zelt Series Software");
  SetClientSize(du(193), du(150));
  gui::TControl& bar = add_control(TControlKind::MainMenu, -1);
  gui::TControl& more = add_control(TControlKind::MenuItem, -1, "More Options", &bar);
  add_control(TControlKind::MenuItem, kRestoreDefault, "Restore Default", &more);
  add_control(TControlKind::MenuItem, kSaveAsDefault, "Save As Default", &more);
  add_control(TControlKind::MenuItem, -1, "-", &more);
  add_control(TControlKind::MenuItem, kBattens, "Add/Edit Battens", &more);
  on_user(kRestoreDefault, notification::clicked, [this] { restore_defaults(); });

  add_control(TControlKind::GroupBox, -1, "Truss Onpage Cutting List Options")
      .SetBounds(du(7), du(7), du(179), du(136));
  static const char* const kLabels[] = {"Top Chord Prefix", "Bottom Chord Prefix", "Horizontal Chord Prefix",
                                        "Web Prefix", "Rail Prefix"};
  static const int kLabelY[] = {23, 36, 51, 65, 79}, kPrefixY[] = {21, 35, 50, 64, 78},
                   kOrderY[] = {21, 35, 49, 64, 78};
  for (int i = 0; i < 5; ++i) {
    add_control(TControlKind::Label, -1, kLabels[i]).SetBounds(du(16), du(kLabelY[i]), du(80), du(8));
    add_control(TControlKind::Edit, kFirstPrefix + i).SetBounds(du(135), du(kPrefixY[i]), du(26), du(13));
    add_control(TControlKind::Edit, kFirstOrder + i).SetBounds(du(164), du(kOrderY[i]), du(14), du(13));
  }
  add_control(TControlKind::CheckBox, kCollect, "Collect Commons").SetBounds(du(16), du(95), du(70), du(10));
  add_control(TControlKind::CheckBox, kSortByLength, "Sort By Length").SetBounds(du(113), du(95), du(63), du(10));
  add_control(TControlKind::CheckBox, kContinuous, "Continuous Numbering").SetBounds(du(16), du(107), du(87), du(10));
  add_control(TControlKind::CheckBox, kSortLeftToRight, "Sort Left to Right")
      .SetBounds(du(113), du(107), du(69), du(10));
  add_control(TControlKind::Button, kOk, "Save").SetBounds(du(15), du(121), du(50), du(14)).SetDefault();
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(du(128), du(121), du(50), du(14)).SetDefault(false);

  for (int i = 0; i < 5; ++i) bind_text(kFirstPrefix + i, prefixes[i]);
  bind_check(kCollect, collect);
  bind_check(kContinuous, continuous);
  for (int i = 0; i < 5; ++i) bind_text(kFirstOrder + i, orders[i]);
  bind_check(kSortByLength, by_length);
  bind_check(kSortLeftToRight, left_to_right);
  on_user(kSortByLength, notification::clicked, [this] { sort_clicked(kSortByLength); });
  on_user(kSortLeftToRight, notification::clicked, [this] { sort_clicked(kSortLeftToRight); });
  for (int i = 0; i < 5; ++i)
    on_user(kFirstOrder + i, notification::text_changed, [this, i] { order_changed(kFirstOrder + i); });
}

int zt_update_parts::edit_options() {
  load_options();
  return show_options_dialog();
}

void zt_update_parts::load_options() {
  std::string stored;
  record = read_setting("Zelttruss", "on_page_options", stored) == 1 && later_field(stored, 14) == "ENDCL"
               ? stored
               : kDefaultRecord;
}

int zt_update_parts::show_options_dialog() {
  auto dialog = gui::CreateForm<zt_update_parts>();
  dialog->record = record;
  dialog->set_fields(record);
  return dialog->DoModal();
}

void zt_update_parts::set_fields(const std::string& from) {
  for (int i = 0; i < 5; ++i) {
    prefixes[i] = record_field(from, "on_page_options", "the update parts dialog", i, "prefixes");
    orders[i] = record_field(from, "on_page_options", "the update parts dialog", 7 + i, "orders");
  }
  // A switch is on for 1 as a whole; a value that is no number is off.
  const auto on = [&from](int n) {
    double v = 0;
    return truss_dialogs::whole_number(record_field(from, "on_page_options", "the update parts dialog", n, "value"),
                                       v) &&
           v == 1;
  };
  collect = on(5);
  continuous = on(6);
  by_length = on(12);
  left_to_right = on(13);
}

bool zt_update_parts::validate_options() const {
  // An order number is one field of the record as much as a prefix is: a blank in either would
  // shift the fields after it, and the next load would throw the record away.
  for (const auto* texts : {&prefixes, &orders})
    for (const std::string& t : *texts)
      if (later_field(t, 0).empty() || !later_field(t, 1).empty() || t.find(' ') != std::string::npos) return false;
  return true;
}

std::string zt_update_parts::written_record() const {
  std::string r;
  for (const std::string& p : prefixes) r += "\"" + p + "\" ";
  r += format_integer(collect ? 1 : 0, 2, 0) + " " + format_integer(continuous ? 1 : 0, 2, 0);
  for (const std::string& o : orders) r += " " + o;
  r += " " + format_integer(by_length ? 1 : 0, 2, 0) + " " + format_integer(left_to_right ? 1 : 0, 2, 0);
  return r + " ENDCL";
}

void zt_update_parts::OnOK() {
  if (!UpdateData(true)) return;
  if (!validate_options()) {
    sds_alert("Sorry...Entries Can Not Be of Zero Length or Contain Spaces...");
    return;
  }
  write_setting("Zelttruss", "on_page_options", written_record());
  EndDialog(kOk);
}

void zt_update_parts::restore_defaults() {
  UpdateData(true);
  record = kDefaultRecord;
  set_fields(record);
  show_values();
}

void zt_update_parts::sort_clicked(int box) {
  UpdateData(true);
  if (box == kSortByLength)
    left_to_right = !by_length;
  else
    by_length = !left_to_right;
  show_values();
}

void zt_update_parts::order_changed(int edit) {
  UpdateData(true);
  const int k = edit - kFirstOrder;
  if (k < 0 || k > 4 || orders[k] != "1") return;
  // The others numbered from 2 in their fixed order.
  static const int kOthers[5][4] = {{1, 2, 3, 4}, {0, 2, 3, 4}, {1, 0, 3, 4}, {1, 0, 2, 4}, {1, 0, 2, 3}};
  for (int n = 0; n < 4; ++n) orders[kOthers[k][n]] = std::to_string(n + 2);
  show_values();
}
