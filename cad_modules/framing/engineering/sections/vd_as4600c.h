// Effective area of a cold-formed section in uniform compression at a stress f to AS/NZS 4600:
// each flat element cut back for local buckling, the effective lengths and the corner arcs summed
// along the centre line and multiplied by the thickness.
#pragma once

#include <string>

struct effective_area_input {
  std::string shape;     // two-letter shape code
  double thickness = 0;  // t
  double lip_flat = 0;   // flat widths of a lip, a flange and the web d1
  double flange_flat = 0;
  double web_flat = 0;
  double centreline_radius = 0;  // rm
  double lip_depth = 0;          // overall lip depth
};

// Ae at the stress f. Shapes without a rule here (UC, whose hems' share is not settled, and any
// unknown code) give 0, so a member of such a section has no compression capacity.
double effective_area(const effective_area_input& section, double f);
