// The frame of a ceiling panel: plates, end studs, battens at the panel's spacing and noggin rows.
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "framing/panel_detailing/zf_panel_create.h"

void zf_panel_create::create_ceiling_members() {
  openings.clear();
  stud_positions.clear();
  add_plates();
  add_end_studs(get_record_field(code_record, 20));
  place_ceiling_battens();
  add_ceiling_noggins();
}

void zf_panel_create::place_ceiling_battens() {
  const std::string code = get_record_field(code_record, 9);
  // "X" sets no spacing (refused below as not above 0); any other text is read whole.
  const double s =
      get_record_field(code_record, 8) == "X" ? 0 : frame_number(code_record, "panel ceiling", 8, "batten spacing");
  // Battens are counted off the length: without a spacing they would never end.
  if (!(s > 0)) refuse("the batten spacing is " + get_record_field(code_record, 8) + ", not above 0");
  const double n = std::ceil(length / s);
  const bool fixed_step = code == "0" || code == "2" || code == "4";
  const double step = fixed_step ? s : length / n;
  const double w = field_value_at(materials, kStud), t0 = field3_value_at(materials, kBottomPlate);
  const std::string record = materials.at(kStud) + " C " + get_record_field(code_record, 20);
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

void zf_panel_create::add_ceiling_noggins() {
  const std::string kept = noggin_setting;
  set_record_field(noggin_setting, get_record_field(code_record, 18), 3);
  set_record_field(noggin_setting, get_record_field(code_record, 19), 10);
  try {
    add_noggins(get_record_field(code_record, 4));
  } catch (...) {
    noggin_setting = kept;
    throw;
  }
  noggin_setting = kept;
}
