// The door settings page.
#include "zf_qset2.h"

using gui::TControl;

namespace {

// Fields 1 to 15 of the PADOOR record and their edits.
const std::vector<opening_page::length_field> kDoorLengths = {
    {1, 1000}, {2, 1002},  {3, 1003},  {4, 1004},  {5, 1001},  {6, 1005},  {7, 1006}, {8, 1007},
    {9, 1008}, {10, 1009}, {11, 1013}, {12, 1010}, {13, 1011}, {14, 1012}, {15, 1025}};
constexpr int kDoorAutoOffsetField = 15;

}  // namespace

zf_qset2::zf_qset2() : opening_page("zf_qset2", 2, 347, kRecordName, kDefault, kDoorLengths) {
  set_auto_insert_offset(kDoorAutoOffsetField, "100");
}

void zf_qset2::build() {
  const row_layout at{10, 150, 110};
  TControl& external = add_group("External Hung Doors", 8, 8, 296, 140);
  add_length(external, at, 24, "Head Height Location", 1000, 1);
  add_length(external, at, 52, "Single Width Factor", 1002, 1);
  add_length(external, at, 80, "Double Width Factor", 1003, 2);
  add_length(external, at, 108, "Side Lite Width Factor", 1004, 3);
  TControl& internal = add_group("Internal Hung Doors", 8, 156, 296, 112);
  add_length(internal, at, 24, "Head Height Location", 1001, 4);
  add_length(internal, at, 52, "Single Width Factor", 1005, 4);
  add_length(internal, at, 80, "Double Width Factor", 1006, 5);
  TControl& cavity = add_group("Cavity Sliding Doors", 312, 8, 296, 112);
  add_length(cavity, at, 24, "Head Height Location", 1007, 7);
  add_length(cavity, at, 52, "Single Width Factor", 1008, 7);
  add_length(cavity, at, 80, "Double Width Factor", 1009, 8);
  TControl& face = add_group("Face of Wall Sliding Doors", 312, 128, 296, 112);
  add_length(face, at, 24, "Head Height Location", 1010, 9);
  add_length(face, at, 52, "Single Width Factor", 1011, 9);
  add_length(face, at, 80, "Double Width Factor", 1012, 10);
  TControl& common = add_group("", 8, 276, 296, 84);
  add_length(common, at, 20, "Archway Head Height", 1013, 6);
  add_length(common, at, 48, "Auto Insert Offset", kAutoOffset);
  add_diagram(312, 250, 234, 62);
}

void zf_qset2::load_page() {
  read_values();
  mode_ = 1;
  read_record(any_record);
  show_record();
  show_values();
}

bool zf_qset2::save_page() { return store(saved_record()); }

// In plan: the wall on both sides, the jambs in red and the door leaves in green.
void zf_qset2::draw_picture(gui::TDeviceContext& dc, int mode) {
  using namespace diagram;
  const bool internal = mode == 4 || mode == 5;
  const int y1 = internal ? 100 : 50, y2 = internal ? 300 : 350;
  const bool wide = mode == 2 || mode == 3 || mode == 5 || mode == 8 || mode == 10;
  const int left = wide ? 2200 : 2600, right = wide ? 3920 : 3520;
  walls(dc, left, right, y1, y2);
  if (mode == 7 || mode == 8) {  // the pockets the leaves slide into
    box(dc, left - 900, y1 + 60, left, y2 - 60);
    if (mode == 8) box(dc, right, y1 + 60, right + 900, y2 - 60);
  }
  dc.SelectPen(kRed);
  box(dc, left, y1, left + 60, y2);
  box(dc, right - 60, y1, right, y2);
  dc.SelectPen(kGreen, mode == 6 ? gui::TPenStyle::psDash : gui::TPenStyle::psSolid);
  const int middle = (left + right) / 2, mid_y = (y1 + y2) / 2;
  switch (mode) {
    case 1:
    case 4: leaf(dc, left + 60, y2, right - left - 120, true, 60); break;
    case 2:
    case 5:
      leaf(dc, left + 60, y2, middle - left - 60, true, 60);
      leaf(dc, right - 60, y2, right - middle - 60, false, 60);
      break;
    case 3:  // a fixed side lite, then the leaf
      box(dc, left + 60, mid_y - 20, left + 860, mid_y + 20);
      leaf(dc, left + 860, y2, right - left - 920, true, 60);
      break;
    case 6:
      dc.MoveTo(left, y1);
      dc.LineTo(right, y1);
      dc.MoveTo(left, y2);
      dc.LineTo(right, y2);
      break;
    case 7: box(dc, left - 700, mid_y - 20, middle + 200, mid_y + 20); break;
    case 8:
      box(dc, left - 700, mid_y - 20, middle, mid_y + 20);
      box(dc, middle, mid_y - 20, right + 700, mid_y + 20);
      break;
    case 9: box(dc, left - 300, y2 + 20, right - 200, y2 + 60); break;
    default: box(dc, left - 300, y2 + 20, middle + 40, y2 + 60); box(dc, middle - 40, y2 + 70, right + 300, y2 + 110);
  }
}
