// The plates and end studs of beams and ceilings, and the studs and member pattern between the end
// studs of a beam as its wall system's build setting line asks for them.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "framing/settings/panel_records.h"

namespace {

constexpr double kTan30 = 0.57735026918962576451;

}  // namespace

void zf_panel_create::create_beam_members() {
  x_positions.clear();
  add_plates();
  add_end_studs(kept(code_record, "panel beam").field(panel_records::beam::kLibraryValue, "stud kind"));
  add_intermediate_studs();
  add_pattern_members();
}

void zf_panel_create::add_plates() {
  members.add_member(0, 0, length, 0, materials.at(kBottomPlate), "X");
  members.add_member(length, h2, 0, h1, materials.at(kTopPlate), "X");
  top_outline.add_coords(0, h1, length, h2);
  dimension_texts.add_member_coords(local_outline.p[2][0] - 100, h1, 0, 180, "r", h1);
  dimension_texts.add_member_coords(local_outline.p[3][0] + 100, h2, 0, 0, "l", h2);
}

void zf_panel_create::add_end_studs(const std::string& suffix) {
  const double w = field_value_at(materials, kStud), t0 = field3_value_at(materials, kBottomPlate);
  const std::string record = materials.at(kStud) + " X " + suffix;
  double v = 0;
  if (member_top_under_plate("", v, 0, w) == RTNORM) {
    stud_positions.add_labelled("S", 0, w);
    members.add_member(0, v, 0, t0, record, "X");
    dimension_texts.add_member_coords(0, -200, 90, 270, "r", 0);
  }
  if (member_top_under_plate("", v, length - w, length) == RTNORM) {
    stud_positions.add_labelled("S", length - w, length);
    members.add_member(length, t0, length, v, record, "X");
    dimension_texts.add_member_coords(length, -200, 90, 270, "r", length);
  }
}

void zf_panel_create::add_intermediate_studs() {
  const std::string pattern = build_field(9);
  if (pattern == "2" || pattern == "3") return;
  const double w = field_value_at(materials, kStud), t = field3_value_at(materials, kBottomPlate);
  // The bays are no wider than the left height allows; a frame without height would need
  // studs without end.
  const double limit = std::min(h1 / kTan30, 600.0);
  if (!(limit > 0)) refuse("the frame height at its start is " + format_real(h1, 2, 0) + ", no stud bay fits");
  const double n = std::ceil((length - w) / limit);
  if (n <= 1) return;
  const double bay = (length - w) / n;
  const std::string record = materials.at(kStud) + " X " +
                             kept(code_record, "panel beam").field(panel_records::beam::kLibraryValue, "stud kind");
  for (long long i = 1; i < n; ++i) {
    double x = i * bay, v = 0;
    if (member_top_under_plate("", v, x, x + w) != RTNORM) continue;
    members.add_member(x, v, x, t, record, "X");
    x_positions.push_back(x + w / 2);
    dimension_texts.add_member_coords(x, -200, 90, 270, "r", x);
  }
}

void zf_panel_create::add_pattern_members() {
  if (materials.at(kWeb).size() <= 5) return;
  const std::string record = "X X 0 0 0 0 X 1 X X X \"Web Type 1\" X EOL";
  const std::string suffix =
      " X " + kept(code_record, "panel beam").field(panel_records::beam::kLibraryValue, "stud kind");
  const double w = field_value_at(materials, kStud), xl = w, xr = length - w;
  x_positions.push_back(w / 2);
  x_positions.push_back(length - w / 2);
  sort_real_array(x_positions);
  const std::string code = build_field(9);
  if (code == "0" || code == "4")
    lay_out_member_pattern_0(code, record, suffix, xl, xr);
  else if (code == "1" || code == "5")
    lay_out_member_pattern_1(code, record, suffix, xl, xr);
  else if (code == "2")
    lay_out_member_pattern_2(record, suffix, xl, xr);
  else if (code == "3")
    lay_out_member_pattern_3(record, suffix, xl, xr);
}

std::size_t find_row_by_number(const std::string& key, const std::vector<std::string>& rows) {
  // A row's number read whole ("03" is 3); a row whose number is none ("3a") is found by none.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    double number = 0;
    if (trimmed(rows[i]).empty() ||
        !number_refusal(kept_record_of(rows[i], "frame list", "the frame list").field(0, "row number"), number).empty())
      continue;
    if (format_integer(static_cast<int>(number), 2, 0) == key) return i;
  }
  return 99999;
}
