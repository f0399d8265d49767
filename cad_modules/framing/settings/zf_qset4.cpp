// The brickwork and integrity settings page.
#include "zf_qset4.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/settings/record_fields.h"
#include "panel_records.h"

using gui::TControl;
using gui::TControlKind;

namespace {

// Fields 1 to 5 of the BRICK record and their edits; field 6, the bond type, is no length.
const std::vector<opening_page::length_field> kBrickworkLengths = {
    {1, 1000}, {2, 1002}, {3, 1003}, {4, 1004}, {5, 1005}};

const char* const kCheckCaptions[] = {"Reference Points",      "Panels Not Coded",      "Panel Labelling",
                                      "Panel Length Shortage", "Panel Overlaps",        "Maximum Panel Lengths",
                                      "Transport Limits",      "Openings Across Joins", "Bracing Over Openings",
                                      "Panel Imposed Loads"};

// The bond's courses are offset by a brick length divided by the bond type's whole number (read
// whole; 1 when the field holds none).
int bond_divisor(const std::string& bond) {
  double n = 0;
  return read_number_text(bond, n) == number_reading::number && n >= 1 && n < 1000 ? static_cast<int>(n) : 1;
}

}  // namespace

zf_qset4::zf_qset4() : opening_page("zf_qset4", 4, 349, kRecordName, kDefault, kBrickworkLengths) {}

void zf_qset4::build() {
  const row_layout at{10, 160, 100};
  TControl& gauge = add_group("Brick Gauge Settings", 8, 8, 296, 196);
  const char* const labels[] = {"Actual Length of Brick", "Actual Depth of Brick", "Actual Height of Brick",
                                "Brick Joint Width", "Cavity Width"};
  for (int i = 0; i < 5; ++i) add_length(gauge, at, 24 + 28 * i, labels[i], kBrickworkLengths[i].id);
  add_row(gauge, at, 164, "Brickwork Bond Type", TControlKind::Edit, kBond)
      .SetAlignment(gui::TAlignment::taRightJustify);
  bind_text(kBond, bond);
  on_value(kBond, [this] { redraw(); });
  TControl& options = add_group("Integrity Check Options", 312, 8, 296, 296);
  for (std::size_t i = 0; i < kChecks.size(); ++i) {
    add_value(TControlKind::CheckBox, kChecks[i], kCheckCaptions[i], &options)
        .SetBounds(12, 24 + 26 * static_cast<int>(i), 272, 22);
    bind_check(kChecks[i], checks[i]);
    on_value(kChecks[i]);
  }
  add_diagram(10, 212, 234, 93);
}

void zf_qset4::load_page() {
  read_values();
  read_record(any_record);
  read_integrity();
  show_record();
  for (std::size_t i = 0; i < checks.size(); ++i) checks[i] = i < integrity.size() && integrity[i] == '1';
  redraw();
  show_values();
}

void zf_qset4::show_record() {
  opening_page::show_record();
  bond = kept_field(record_, 6);
}

// The flags live in the registry only; a machine without them starts with every check on.
void zf_qset4::read_integrity() {
  if (read_setting(panel_records::kRegistrySection, kIntegrityName, integrity) && !integrity.empty()) return;
  integrity = kAllChecks;
  if (interactive()) {
    for (int id : kChecks) set_colour(id, kRed);
    mark_changed();
  }
  write_setting(panel_records::kRegistrySection, kIntegrityName, integrity);
}

std::string zf_qset4::saved_integrity() const {
  std::string flags;
  for (bool on : checks) flags += flag_to_text(on ? 1 : 0);
  return flags;
}

bool zf_qset4::save_page() {
  const bool stored = store(saved_record());
  return write_setting(panel_records::kRegistrySection, kIntegrityName, saved_integrity()) == 1 && stored;
}

// Three courses of six bricks in pixels from the frame's top left, the courses offset by the bond.
void zf_qset4::draw_diagram(gui::TDeviceContext& dc, const gui::TRect& frame) {
  dc.SetViewportOrg(frame.Left, frame.Top);
  dc.IntersectClipRect(5, 0, frame.Width() - 4, frame.Height());
  const int h = (frame.Height() - 20) / 3, w = (frame.Width() - 10) / 4, s = w / bond_divisor(bond);
  dc.SelectPen(diagram::kWhite, gui::TPenStyle::psSolid, 2);
  for (int k = 0; k < 3; ++k) {
    const int y = 10 + k * h;
    for (int b = 0; b < 6; ++b) {
      const int x = 5 - 2 * s + k * s + b * w;
      dc.MoveTo(x, y);
      dc.LineTo(x + w, y);
      dc.LineTo(x + w, y + h);
      dc.LineTo(x, y + h);
      dc.LineTo(x, y);
    }
  }
  dc.SelectPointFont("Arial", 80);
  dc.SetTextColor(diagram::kYellow);
  dc.SetBkMode(gui::TBkMode::Transparent);
  dc.SetTextAlign(gui::TA_LEFT | gui::TA_TOP);
  dc.TextOut(5, 2, "Diagramatic Only");
}
