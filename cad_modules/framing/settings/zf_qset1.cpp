// The window settings page.
#include "zf_qset1.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/text/unit_texts.h"
#include "framing/settings/record_fields.h"
#include "opening_services.h"

using gui::TControl;
using gui::TControlKind;

namespace {

// Fields 2 to 17 of the WINDOW record and their edits.
const std::vector<opening_page::length_field> kWindowLengths = {
    {2, 1000},  {3, 1002},  {4, 1003},  {5, 1004},  {6, 1005},  {7, 1006},  {8, 1007},  {9, 1008},
    {10, 1009}, {11, 1010}, {12, 1011}, {13, 1012}, {14, 1013}, {15, 1014}, {16, 1015}, {17, 1017}};
constexpr int kWindowAutoOffsetField = 17;

std::string reveal_tip(const char* which, const char* command) {
  static const char* const kTexts[] = {
      "This is the clearance allowed to the top of the opening. The overall height will be the library size, + "
      "bottom clearance+ this clearance. This applied to the ",
      "This is the clearance allowed to the bottom of the opening. The overall height will be the library size, + "
      "top clearance+ this clearance. This applied to the ",
      "This is the clearance allowed to each side of the opening. The overall width will be the library size + "
      "twice this clearance. This applied to the "};
  const int i = which[0] == 't' ? 0 : which[0] == 'b' ? 1 : 2;
  return std::string(kTexts[i]) + "'" + command + "' command only.";
}

}  // namespace

zf_qset1::zf_qset1() : opening_page("zf_qset1", 1, 346, kRecordName, kDefault, kWindowLengths) {
  set_auto_insert_offset(kWindowAutoOffsetField, "66");
}

void zf_qset1::build() {
  const row_layout at{10, 150, 110};
  TControl& aluminium = add_group("Aluminium Windows", 8, 8, 296, 226);
  const struct {
    int id;
    const char* label;
  } aw[] = {{1002, "AW Top Reveal"}, {1003, "AW Bottom Reveal"}, {1004, "AW Side Reveal"},
            {1005, "AD Top Reveal"}, {1006, "AD Bottom Reveal"}, {1007, "AD Side Reveal"}};
  add_length(aluminium, at, 24, "AW Head #", kAwHead, 1, kAwHeadLabel);
  for (int i = 0; i < 6; ++i) add_length(aluminium, at, 52 + 28 * i, aw[i].label, aw[i].id, 1);

  TControl& timber = add_group("Timber Windows", 312, 8, 296, 226);
  const struct {
    int id;
    const char* label;
  } tw[] = {{1009, "TW Top Clearance"}, {1010, "TW Bottom Clearance"}, {1011, "TW Side Clearance"},
            {1012, "TD Top Clearance"}, {1013, "TD Bottom Clearance"}, {1014, "TD Side Clearance"}};
  add_length(timber, at, 24, "TW Head #", kTwHead, 2, kTwHeadLabel);
  for (int i = 0; i < 6; ++i) add_length(timber, at, 52 + 28 * i, tw[i].label, tw[i].id, 2);

  TControl& common = add_group("Common Settings", 8, 242, 296, 116);
  TControl& list = add_row(common, at, 24, "Library#", TControlKind::ComboBox, kLibrary, kLibraryLabel);
  list.SetComboStyle(gui::TComboStyle::csDropDown);
  bind_text(kLibrary, library);
  add_length(common, at, 52, "Floating Stud Gap", kFloatingGap);
  add_length(common, at, 80, "Auto Insert Offset", kAutoOffset);
  add_diagram(312, 250, 234, 62);

  on(kLibrary, notification::selection_changed, [this] { choose_library(); });
  on(kLibrary, notification::drop_down, [this] {
    read_values();
    fill_libraries();
    show_values();  // the field keeps the name it had
  });
  on(kAwHeadLabel, notification::clicked, [this] { calculate_head(kAwHead); });
  on(kTwHeadLabel, notification::clicked, [this] { calculate_head(kTwHead); });
  on(kLibraryLabel, notification::clicked, [this] {
    read_values();
    std::string item;
    browse_opening_library(library, "AW", item);
    show_values();
  });
  const char* const head_tip =
      "This is the location of the opening head in relation to the bottom plate of the frame. This applied to the ";
  const std::string tips[] = {
      std::string(head_tip) + "'AW' and 'UW' commands.",
      reveal_tip("top", "AW"),
      reveal_tip("bottom", "AW"),
      reveal_tip("side", "AW"),
      reveal_tip("top", "AD"),
      reveal_tip("bottom", "AD"),
      reveal_tip("side", "AD"),
      std::string(head_tip) + "'TW' command only.",
      reveal_tip("top", "TW"),
      reveal_tip("bottom", "TW"),
      reveal_tip("side", "TW"),
      reveal_tip("top", "TD"),
      "This is the clearance allowed to the bottom of the opening. The overall height will be "
      "the library size, + top clearance+ this clearance. This applied to the 'TD' command only",
      reveal_tip("side", "TD")};
  const int tip_ids[] = {1000, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014};
  for (int i = 0; i < 14; ++i) set_tool_tips({{tip_ids[i], tips[i].c_str()}});
  set_tool_tips({
      {kFloatingGap, "This is an additional clearance in the width that will be allowed for to use floating studs."},
      {kAutoOffset, "This is the side offset distance that will be used when the 'Auto' insert option is used."},
      {kLibrary,
       "This is the opening library file to be used. This applies to the 'AW', 'AD', 'TW', TD' commands ony."},
      {kAwHeadLabel, "Clicking this will take you to the opening head calculator dialog box."},
      {kTwHeadLabel, "Clicking this will take you to the opening head calculator dialog box."},
  });
}

void zf_qset1::load_page() {
  read_values();
  // A stored aluminium head of exactly "0" counts as no record.
  read_record([](const std::string& r) { return kept_trailing_field(r, 2) != "0"; });
  show_record();
  fill_libraries();
  show_values();
}

void zf_qset1::show_record() {
  mode_ = 1;
  library = kept_field(record_, 1);
  opening_page::show_record();
  redraw();
}

std::string zf_qset1::saved_record() const { return "WINDOW \"" + library + "\" " + saved_lengths(); }

bool zf_qset1::save_page() {
  read_values();  // a typed library name goes with the page
  return store(saved_record());
}

void zf_qset1::fill_libraries() {
  std::vector<std::string> names = list_opening_libraries();
  std::sort(names.begin(), names.end());
  ++quiet_;
  control(kLibrary).SetItems(names);
  --quiet_;
}

// A library chosen from the list brings its recommended settings; typing a name only changes the
// name saved with the page.
void zf_qset1::choose_library() {
  if (writing() || quiet_) return;
  const TControl& list = control(kLibrary);
  if (list.ItemIndex() < 0 || list.Item(list.ItemIndex()).Caption != list.Text()) return;
  read_values();
  library = list.Text();
  load_library_default();
  set_colour(kLibrary, kBlue);
  mark_changed();
  show_values();
}

void zf_qset1::mark_defaults() {
  opening_page::mark_defaults();
  set_colour(kLibrary, kRed);
}

void zf_qset1::load_library_default() {
  std::string line;
  if (!opening_library_default(library, line)) return;
  record_ = line;
  show_record();
  mark_defaults();
  mark_changed();
}

// The calculator answers a single blank when cancelled; a head of three characters or fewer is
// not taken.
void zf_qset1::calculate_head(int id) {
  const std::string before = values_[id];
  read_values();
  const std::string head = calculate_window_head();
  control(id).SetFocus();
  set_colour(id, kBlue);
  if (head != before && head.size() > 3) {
    values_[id] = format_length_text(head, lunits_, luprec_);
    mark_changed();
  }
  show_values();
}

// In plan: the wall on both sides, the reveals (aluminium) or clearances (timber) at the jambs in
// red, the unit's frame in white and its sashes in green.
void zf_qset1::draw_picture(gui::TDeviceContext& dc, int mode) {
  using namespace diagram;
  walls(dc, 2000, 4200, 150, 550);
  const int jamb = mode == 1 ? 150 : 60;
  dc.SelectPen(kRed);
  box(dc, 2000, 150, 2000 + jamb, 550);
  box(dc, 4200 - jamb, 150, 4200, 550);
  dc.SelectPen(kWhite);
  if (mode == 1) {
    box(dc, 2000 + jamb, 280, 4200 - jamb, 420);
    dc.SelectPen(kGreen);
    box(dc, 2200, 310, 3200, 345);
    box(dc, 3000, 355, 4000, 390);
    return;
  }
  box(dc, 2000 + jamb, 250, 4200 - jamb, 450);
  dc.SelectPen(kGreen);
  leaf(dc, 2120, 450, 950, true, 45);
  leaf(dc, 4080, 450, 950, false, 45);
}
