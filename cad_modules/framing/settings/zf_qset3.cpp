// The robe and garage door settings page.
#include "zf_qset3.h"

using gui::TControl;
using gui::TControlKind;

namespace {

// Fields 1 to 11 of the RBDOOR record and their edits.
const std::vector<opening_page::length_field> kRobeLengths = {{1, 1014}, {2, 1015},  {3, 1017}, {4, 1018},
                                                              {5, 1019}, {6, 1020},  {7, 1021}, {8, 1022},
                                                              {9, 1023}, {10, 1024}, {11, 1025}};
constexpr int kRobeAutoOffsetField = 11;

}  // namespace

zf_qset3::zf_qset3() : opening_page("zf_qset3", 3, 348, kRecordName, kDefault, kRobeLengths) {
  set_auto_insert_offset(kRobeAutoOffsetField, "100");
}

void zf_qset3::build() {
  const row_layout at{10, 150, 110};
  TControl& hinged = add_group("Hinged Robe Doors", 8, 8, 296, 140);
  add_length(hinged, at, 24, "Head Height", 1014, 2);
  add_length(hinged, at, 52, "Single Factor", 1015, 1);
  add_length(hinged, at, 80, "Double Factor", 1017, 2);
  add_length(hinged, at, 108, "Triple Factor", 1018, 3);
  TControl& sliding = add_group("Sliding Robe Doors", 8, 156, 296, 140);
  add_length(sliding, at, 24, "Head Height", 1019, 4);
  add_length(sliding, at, 52, "Double Factor", 1020, 4);
  add_length(sliding, at, 80, "Triple Factor", 1021, 5);
  add_length(sliding, at, 108, "Quad Factor", 1022, 6);
  TControl& nibbed = add_group("Nibbed Robes", 312, 8, 296, 84);
  add_length(nibbed, at, 24, "Head Height", 1023, 7);
  add_length(nibbed, at, 52, "Nib Length", 1024, 7);
  TControl& garage = add_group("Garage Doors", 312, 100, 296, 112);
  const char* const garage_labels[] = {"Head Height", "Width Factor", "Multiple Door Gap"};
  for (int i = 0; i < 3; ++i)
    add_row(garage, at, 24 + 28 * i, garage_labels[i], TControlKind::Edit, kGarageIds[i]).SetEnabled(false);
  TControl& common = add_group("", 8, 304, 296, 56);
  add_length(common, at, 20, "Auto Insert Offset", kAutoOffset);
  add_diagram(312, 250, 234, 62);
}

void zf_qset3::load_page() {
  read_values();
  mode_ = 2;
  read_record(any_record);
  show_record();
  redraw();
  show_values();
}

bool zf_qset3::save_page() { return store(saved_record()); }

// In plan: the wall on both sides, the jambs in red and the robe doors in green.
void zf_qset3::draw_picture(gui::TDeviceContext& dc, int mode) {
  using namespace diagram;
  const int y1 = 100, y2 = 300, left = 2000, right = 4200, inner = right - left - 120;
  walls(dc, left, right, y1, y2);
  dc.SelectPen(kRed);
  box(dc, left, y1, left + 60, y2);
  box(dc, right - 60, y1, right, y2);
  dc.SelectPen(kGreen, mode == 7 ? gui::TPenStyle::psDash : gui::TPenStyle::psSolid);
  if (mode <= 3) {  // hinged doors, each drawn open
    const int doors = mode, width = inner / doors;
    for (int i = 0; i < doors; ++i) {
      const bool from_left = i < (doors + 1) / 2;
      const int hinge = from_left ? left + 60 + i * width : right - 60 - (doors - 1 - i) * width;
      leaf(dc, hinge, y2, std::min(width, 800), from_left, 70);
    }
    return;
  }
  if (mode == 7) {  // the nibbed robe's two faces, no door
    dc.MoveTo(left, y1);
    dc.LineTo(right, y1);
    dc.MoveTo(left, y2);
    dc.LineTo(right, y2);
    return;
  }
  const int panels = mode - 2, width = inner / panels + 80;  // overlapping sliding panels
  for (int i = 0; i < panels; ++i) {
    const int x = left + 60 + i * (inner - width) / (panels - 1), y = i % 2 ? 200 : 150;
    box(dc, x, y, x + width, y + 40);
  }
}
