// The roof's edges: downpipes (c:rsp, c:rld, c:rhd) placed as a lettered circle with the downpipe
// record; eave lines (c:rae) offset outside a traced boundary and coded as roof lines; the
// gutter product of drawn gutters changed (c:rcg); and soffit linings (c:rel, c:rbl, c:rvl) over
// a squared area with the lining sheets they take.
#pragma once

#include <string>

namespace zeltroof {

// The downpipe record: blank-separated and beginning with a blank, item, part number and appended
// text quoted.
std::string downpipe_record(const std::string& product_line, const std::string& quantity);
// Lining sheets across a soffit of the given run: kind 0 as drawn, 1 on the main roof pitch, 2 on
// the verandah pitch; rounded up to a multiple of 0.2. "" or why it cannot be worked out.
std::string soffit_quantity(int kind, double run, double main_pitch, double verandah_pitch, double cover,
                            double& quantity);
// A gutter record with its item and part number replaced, every other field kept.
std::string regut_record(const std::string& record, const std::string& item, const std::string& part);

struct zr_downpipes {
  static void run_rsp();
  static void run_rld();
  static void run_rhd();
};
struct zr_eaves {
  static void run_rae();
};
struct zr_gutters {
  static void run_rcg();
};
struct zr_soffit {
  static void run_rel();
  static void run_rbl();
  static void run_rvl();
};

}  // namespace zeltroof
