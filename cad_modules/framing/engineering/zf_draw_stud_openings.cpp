// Studs at the sides of openings: jamb studs (paired in heavy walls, or a heavier post member for
// wide openings) with the opening hold-downs, and the trimmer studs beside them in end and
// load-bearing walls.
#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "draw_stud_helpers.h"
#include "zf_draw_stud.h"

namespace {

// Fields of the "panel opening" record read here (millimetres).
constexpr int kOpeningHead = 2, kOpeningHeight = 3;

bool present(const std::string& post) { return post.size() > 10; }

// (Both read whole as the opening zones were collected: numbers by the one rule.)
double opening_height(const std::string& record) {
  const kept_record r = kept_record_of(record, "panel opening", "the opening");
  return r.number(kOpeningHead, "head height") - r.number(kOpeningHeight, "height");
}

}  // namespace

double zf_draw_stud::jamb_stud_count(double width) const {
  const double d = mm(wall_number(load_record_, "panel load", 8, "nominal stud spacing", kNotNegative));
  const double m = wall_number(load_record_, "panel load", 5, "option 5", {}, 5);
  double n = 1;
  if (d != 0) {
    n = ((stud_spacing_ + width) * 0.5) / d;
    if (heavy_wall_ == 1 && n > 2) n = std::max(2.0, n * 0.66);
  }
  const double minimum = m > 100 && m < width ? 2 : 1;
  return std::ceil(std::max(n, minimum));
}

void zf_draw_stud::adjust_stud_count_for_posts(double& count) const {
  if ((count > 1 && present(post2_text_)) || (count > 2 && present(post3_text_)) ||
      (count > 3 && present(post4_text_)) || (count > 4 && present(post5_text_)))
    count = 1;
  if (heavy_wall_ == 1) count -= 1;
}

void zf_draw_stud::place_jamb_studs() {
  for (std::size_t i = 0; i < opening_zones_.count(); ++i) {
    const double s = opening_zones_.first[i], e = opening_zones_.second[i];
    const double n = jamb_stud_count(e - s);
    std::string member = stud_text_;
    if (n > 1 && present(post2_text_)) member = post2_text_;
    if (n > 2 && present(post3_text_)) member = post3_text_;
    if (n > 3 && present(post4_text_)) member = post4_text_;
    if (n > 4 && present(post5_text_)) member = post5_text_;
    const int r1 = try_place_stud(member, "J", -s);
    const int r2 = try_place_stud(member, "J", e);
    if (heavy_wall_ == 1 && n > 1) {
      if (r1 == 0) draw_stud("Y", stud_text_, s - stud_width_);
      if (r2 == 0) draw_stud("Y", stud_text_, -(e + stud_width_));
    }
    if (!hold_down_line_.empty()) add_opening_hold_downs(opening_zones_.labels[i], n, s, e);
  }
}

void zf_draw_stud::place_trimmer_studs() {
  if (draw_stud_helpers::field(code_record_, 7) != "E" && load_type_ != "L" && load_type_ != "S") return;
  const double d6 = mm(wall_number(load_record_, "panel load", 6, "option 6", {}, 5)), d8 = mm(hold_down_field(8));
  for (std::size_t i = 0; i < opening_zones_.count(); ++i) {
    double s = opening_zones_.first[i], e = opening_zones_.second[i];
    double n = jamb_stud_count(e - s);
    adjust_stud_count_for_posts(n);
    if (n > 1) {
      int k = 1;
      do {
        const double a = std::max(d6, stud_width_);
        s -= a;
        e += a;
        const int r1 = try_place_stud(stud_text_, "C", -s);
        const int r2 = try_place_stud(stud_text_, "C", e);
        if (heavy_wall_ == 1) {
          ++k;
          if (k < n && r1 == 0) draw_stud("Y", stud_text_, s - stud_width_);
          if (k < n && r2 == 0) draw_stud("Y", stud_text_, -(e + stud_width_));
        }
        ++k;
      } while (k < n);
    }
    check_opening_hold_downs(opening_zones_.labels[i], n, s - d8, e + d8);
  }
}

void zf_draw_stud::check_opening_hold_downs(const std::string& record, double count, double a, double b) {
  double spacing = 0;
  hold_down_spacing(spacing);
  const double r = spacing / stud_spacing_;
  if (r < count || (opening_height(record) < hold_down_field(9) && r > 1)) {
    add_hold_down(a);
    add_hold_down(b);
  }
}

void zf_draw_stud::add_opening_hold_downs(const std::string& record, double n, double p1, double p2) {
  const double x = mm(hold_down_field(8)), f = hold_down_field(9);
  if (f < opening_height(record)) {
    const double a = std::fabs(p1) + x, b = std::fabs(p2) - x;
    add_hold_down(a);
    add_hold_down(b);
    fill_hold_downs(a, b, x);
  } else if (n < 2) {
    add_hold_down(std::fabs(p1) - x);
    add_hold_down(std::fabs(p2) + x);
  }
}
