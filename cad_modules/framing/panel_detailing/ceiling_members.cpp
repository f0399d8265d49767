// The frame of a ceiling panel: plates, end studs, battens at the panel's spacing and noggin rows.
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "framing/panel_detailing/zf_panel_create.h"

void zf_panel_create::create_ceiling_members() {
  openings.clear();
  stud_positions.clear();
  add_plates();
  add_end_studs(end_stud_text());
  place_ceiling_battens();
  add_ceiling_noggins();
}

void zf_panel_create::place_ceiling_battens() {
  const std::string code = kept(code_record, "panel ceiling").field(9, "batten pattern");
  // "X" sets no spacing (refused below as not above 0); any other text is read whole.
  const double s = kept(code_record, "panel ceiling").field(8, "batten spacing") == "X"
                       ? 0
                       : frame_number(code_record, "panel ceiling", 8, "batten spacing");
  // Battens are counted off the length: without a spacing they would never end.
  if (!(s > 0))
    refuse("the batten spacing is " + kept(code_record, "panel ceiling").field(8, "batten spacing") + ", not above 0");
  const double n = std::ceil(length / s);
  const bool fixed_step = code == "0" || code == "2" || code == "4";
  const double step = fixed_step ? s : length / n;
  const double w = field_value_at(materials, kStud), t0 = field3_value_at(materials, kBottomPlate);
  const std::string record = materials.at(kStud) + " C " + end_stud_text();
  for (long long i = 1; i < n; ++i) {
    const double x = i * step, xe = x + w;
    double v = 0;
    if (member_top_under_plate("", v, x, xe) != RTNORM) continue;
    stud_positions.add_labelled("S", x, xe);
    members.add_member(x, v, x, t0, record, "X");
    if (code == "2" || code == "3")
      members.add_member(xe, t0, xe, v, record, "X");
    else if (code == "4" || code == "5")
      members.add_member(x, t0, x, v, record, "X");
    dimension_texts.add_member_coords(x, -200, 90, 270, "r", x);
  }
}

// The ceiling's end stud text (field 20); a ceiling coded before its end studs were recorded ends
// before the field and has none.
std::string zf_panel_create::end_stud_text() const { return kept(code_record, "panel ceiling").trailing_field(20); }

void zf_panel_create::add_ceiling_noggins() {
  const std::string setting = noggin_setting;
  const kept_record ceiling = kept(code_record, "panel ceiling");
  set_record_field(noggin_setting, ceiling.field(18, "noggin style"), 3);
  set_record_field(noggin_setting, ceiling.field(19, "noggin setting"), 10);
  try {
    add_noggins(ceiling.field(4, "noggins"));
  } catch (...) {
    noggin_setting = setting;
    throw;
  }
  noggin_setting = setting;
}
