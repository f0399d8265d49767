// The toe height table.
#include "zt_toe_height.h"

#include <cmath>

#include "common/geometry/member_geometry.h"
#include "common/text/text_functions.h"

namespace {

// One row: a literal text, or a / cos(pitch) + b - c x tan(pitch).
struct toe_formula {
  const char* text;  // null for a formula
  double a, b, c;
};

struct toe_row {
  const char* code;
  toe_formula standard, saddle;
};

constexpr toe_formula text(const char* t) { return {t, 0, 0, 0}; }
constexpr toe_formula over_cos(double a) { return {nullptr, a, 0, 0}; }
constexpr toe_row same(const char* code, double a) { return {code, over_cos(a), over_cos(a)}; }

const toe_row kRows[] = {
    {"1", text("115"), text("115")},
    {"2", text("140"), text("140")},
    {"3", {nullptr, 62, 52, 0}, {nullptr, 62, 52, 0}},
    {"4", {nullptr, 58, 58, 20}, {nullptr, 58, 58, 20}},
    {"5", {nullptr, 34, 89, 26}, over_cos(48)},
    same("6", 75),
    same("7", 90),
    same("8", 35),
    {"9", text("115"), over_cos(47)},
    same("10", 54),
    same("11", 97),
    same("12", 70),
    same("13", 100),
    same("14", 150),
    same("15", 200),
    same("16", 250),
    same("17", 50),
    same("18", 93),
    same("19", 72),
    same("20", 34),
    {"21", {nullptr, 0, 100, 0}, {nullptr, 0, 100, 0}},
    same("22", 85),
    same("23", 76),
    same("24", 95),
    same("25", 125),
    same("26", 74),
    same("27", 110),
    same("28", 102),
    same("29", 81),
    same("30", 71),
    same("31", 140),
    same("32", 78),
    same("33", 80),
    same("34", 57),
    same("35", 65),
    same("700", 70),
    same("750", 75),
    same("780", 78),
    same("900", 90),
    same("400", 140),
};

}  // namespace

void zt_toe_height::compute(bool saddle) {
  result = "115";
  const double theta = degrees_to_radians(pitch);
  for (const toe_row& row : kRows) {
    if (toe_code != row.code) continue;
    const toe_formula& f = saddle ? row.saddle : row.standard;
    result = f.text ? std::string(f.text) : format_real(f.a / std::cos(theta) + f.b - f.c * std::tan(theta), 2, 2);
  }
}

void zt_toe_height::standard_toe_height() { compute(false); }

void zt_toe_height::saddle_toe_height() { compute(true); }

namespace zelttruss {

std::string toe_height_text(double pitch, int method, const std::string& toe_code) {
  zt_toe_height holder;
  holder.pitch = pitch;
  holder.toe_code = toe_code;
  if (method == 1)
    holder.standard_toe_height();
  else
    holder.saddle_toe_height();
  return holder.result;
}

}  // namespace zelttruss
