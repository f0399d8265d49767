// Effective area by shape: which elements are reduced how, and how the shape's lengths add up.
#include "vd_as4600c.h"

#include <numbers>

#include "as4600_elements.h"

namespace {

enum class flange_rule { edge_stiffened, stiffened_single, stiffened_double, outstand };

struct shape_row {
  const char* codes[3];  // shape codes of the row
  bool lip;              // lips reduced as outstands
  flange_rule flange;
  double web_sheets;  // 2 where two webs lie back to back
  // Multiples of the web, flange and lip widths and of pi rm in the centre-line length.
  double webs, flanges, lips, corners;
};

constexpr shape_row kRows[] = {
    {{"LC", "LE", "ZD"}, true, flange_rule::edge_stiffened, 1, 1, 2, 2, 2},
    {{"LD"}, true, flange_rule::edge_stiffened, 2, 2, 4, 4, 4},
    {{"LB", "LF"}, true, flange_rule::stiffened_double, 1, 2, 4, 4, 4},
    {{"OB", "OF"}, false, flange_rule::stiffened_double, 1, 2, 4, 0, 2},
    {{"OD"}, false, flange_rule::outstand, 2, 2, 4, 0, 2},
    {{"OC", "OE"}, false, flange_rule::outstand, 1, 1, 2, 0, 1},
    {{"BX"}, false, flange_rule::stiffened_single, 1, 2, 2, 0, 2},
    {{"LO"}, true, flange_rule::stiffened_double, 1, 1, 4, 2, 3},
};

const shape_row* find_row(const std::string& shape) {
  for (const shape_row& r : kRows)
    for (const char* code : r.codes)
      if (code && shape == code) return &r;
  return nullptr;
}

}  // namespace

double effective_area(const effective_area_input& s, double f) {
  const shape_row* row = find_row(s.shape);
  if (!row) return 0;
  const double t = s.thickness;
  double lip = row->lip ? as4600::plate_width(s.lip_flat, t, 0.43, f) : 0;
  double flange = s.flange_flat;
  switch (row->flange) {
    case flange_rule::edge_stiffened: as4600::edge_stiffened_flange(flange, lip, t, s.lip_flat, s.lip_depth, f); break;
    case flange_rule::stiffened_single: flange = as4600::plate_width(flange, t, 4, f); break;
    case flange_rule::stiffened_double: flange = as4600::plate_width(flange, 2 * t, 4, f); break;
    case flange_rule::outstand: flange = as4600::plate_width(flange, t, 0.43, f); break;
  }
  const double web = as4600::plate_width(s.web_flat, row->web_sheets * t, 4, f);
  double length =
      row->webs * web + row->flanges * flange + row->lips * lip + row->corners * std::numbers::pi * s.centreline_radius;
  // The closed lipped section has a fourth wall across its lips, 2t wider than the web.
  if (s.shape == "LO") length += as4600::plate_width(2 * t + s.web_flat, t, 4, f);
  return length * t;
}
