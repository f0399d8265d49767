// Common studs in the free lengths between the fixed studs, by the panel's stud spacing type:
// single, boxed or back-to-back studs at the nominal or an evened spacing, set out from the gap's
// start or, in the second half of the panel, from its end.
#include <cmath>

#include "common/data_records.h"
#include "zf_draw_stud.h"

void zf_draw_stud::place_common_studs() {
  std::vector<double> positions;
  fixed_stud_positions(positions);
  // The layout type: a number by the rule, or "X" for a wall its stud design has not typed (as 0).
  const bool even_type =
      load_field7_ == "X" || std::fmod(wall_number(load_record_, "panel load", 7, "stud layout"), 2.0) == 0;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    const double x0 = positions[i], x1 = positions[i + 1], g = x1 - x0;
    if (!(g > 0)) continue;  // two studs over one length leave no gap
    const double c = std::ceil(g / stud_spacing_);
    double s = g / c;
    const std::string kind = gap_stud_kind(stud_text_, (x0 + x1) * 0.5);
    if (even_type && kind != "S") s = stud_spacing_;
    if (load_field7_ == "0") fill_gap_single(kind, x0, x1, c, s);
    if (load_field7_ == "1") fill_gap_single_forward(kind, x0, c, s);
    if (load_field7_ == "2") fill_gap_boxed(kind, x0, x1, c, s);
    if (load_field7_ == "3") fill_gap_boxed_forward(kind, x0, c, s);
    if (load_field7_ == "4") fill_gap_pair(kind, x0, x1, c, s);
    if (load_field7_ == "5") fill_gap_pair_forward(kind, x0, c, s);
  }
}

void zf_draw_stud::fill_gap_single(const std::string& kind, double x0, double x1, double c, double s) {
  if ((x0 + x1) * 0.5 >= panel_length_ * 0.5 && load_option(5) == "1")
    fill_gap_single_backward(kind, x1, c, s);
  else
    fill_gap_single_forward(kind, x0, c, s);
}

void zf_draw_stud::fill_gap_boxed(const std::string& kind, double x0, double x1, double c, double s) {
  if ((x0 + x1) * 0.5 >= panel_length_ * 0.5 && load_option(5) == "1")
    fill_gap_boxed_backward(kind, x1, c, s);
  else
    fill_gap_boxed_forward(kind, x0, c, s);
}

void zf_draw_stud::fill_gap_pair(const std::string& kind, double x0, double x1, double c, double s) {
  if ((x0 + x1) * 0.5 >= panel_length_ * 0.5 && load_option(5) == "1")
    fill_gap_pair_backward(kind, x1, c, s);
  else
    fill_gap_pair_forward(kind, x0, c, s);
}

// Entry 3 of the stud options turns single studs round: each then extends backward from |p|.
void zf_draw_stud::fill_gap_single_forward(const std::string& kind, double x, double c, double s) {
  const double sgn = load_option(3) == "1" ? -1 : 1, w = stud_width_;
  for (int k = 1; k < c; ++k) try_place_stud(stud_text_, kind, (x - sgn * w / 2 + k * s) * sgn);
}

void zf_draw_stud::fill_gap_single_backward(const std::string& kind, double x, double c, double s) {
  const double sgn = load_option(3) == "1" ? -1 : 1, w = stud_width_;
  for (int k = 1; k < c; ++k) try_place_stud(stud_text_, kind, (x + sgn * w / 2 - k * s) * sgn);
}

void zf_draw_stud::fill_gap_boxed_forward(const std::string& kind, double x, double c, double s) {
  const double w = stud_width_;
  for (int k = 1; k < c; ++k) {
    const double p = x - w / 2 + k * s;
    if (try_place_stud(stud_text_, kind, p) == 0) draw_stud(kind, stud_text_, -(p + w));
  }
}

void zf_draw_stud::fill_gap_boxed_backward(const std::string& kind, double x, double c, double s) {
  const double w = stud_width_;
  for (int k = 1; k < c; ++k) {
    const double p = x + w / 2 - k * s;
    if (try_place_stud(stud_text_, kind, p) == 0) draw_stud(kind, stud_text_, -(p + w));
  }
}

void zf_draw_stud::fill_gap_pair_forward(const std::string& kind, double x, double c, double s) {
  for (int k = 1; k < c; ++k) {
    const double p = x + k * s;
    try_place_stud(stud_text_, kind, p);
    try_place_stud(stud_text_, kind, -p);
  }
}

void zf_draw_stud::fill_gap_pair_backward(const std::string& kind, double x, double c, double s) {
  for (int k = 1; k < c; ++k) {
    const double p = x + stud_width_ / 2 - k * s;
    try_place_stud(stud_text_, kind, p);
    try_place_stud(stud_text_, kind, -p);
  }
}
