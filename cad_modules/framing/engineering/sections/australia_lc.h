// Section properties and design capacities of a cold-formed lipped channel to AS/NZS 4600, worked
// on a thin-walled centre-line outline of sixteen straight segments (each rounded corner as two
// chords); the effective sections for compression and bending are copies of the outline with the
// buckled parts of their elements cut away. Lengths in mm, stresses in MPa, forces in N, moments
// in N mm.
#pragma once

#include <string>
#include <vector>

#include "common/geometry/segment_list.h"
#include "framing/engineering/member_records.h"

class Australia_LC {
 public:
  // c:tmp: runs the built-in 75 x 35 x 10 x 1.0 channel and prints both records.
  static void run_tmp();

  // section: "LC D B d ri t fy fu"; member: "lex ley Cb (unused) short-span-flag". Missing
  // fields read as 0. Returns the capacities record ("AS-LC " and 13 values).
  std::string run(const std::string& section, const std::string& member);

  // Centre-line dimensions: D' = D - t, B' = B - t, d' = d - t/2, rm = ri + t/2, and the flat
  // widths of the web d1 = D' - 2 rm, the flange B' - 2 rm and the lip d' - rm.
  struct centreline {
    double depth = 0, width = 0, lip = 0, radius = 0;
    double web_flat = 0, flange_flat = 0, lip_flat = 0;
  };
  const centreline& centre_line() const { return c_; }
  const segment_list& outline() const { return outline_; }
  // "AS-LC " then L A xc yc Ix Iy rx ry x0 y0 r01 J Iw (reserved) yce Zx Zy.
  const std::string& properties() const { return properties_; }
  const capacity_result& capacities() const { return capacities_; }
  // The effective outlines of the bending calculations (at fy, then at fc), and how many passes
  // the web iteration made over both.
  const std::vector<segment_list>& effective_outlines() const { return effective_outlines_; }
  int web_passes() const { return web_passes_; }

 private:
  struct flange_cut {
    double lip = 0;       // effective lip ds
    double lip_side = 0;  // b1, next to the lip corner
    double web_side = 0;  // b2, next to the web corner
  };

  void build_outline();
  void compute_properties();
  flange_cut stiffened_flange(double f, double lip) const;
  double effective_area(double f) const;
  double effective_modulus(double f);
  void reduce_web_in_bending(segment_list& copy, double f);
  void compute_capacities();
  void write_records();

  // Inputs.
  section_dimensions d_;
  double lex_ = 0, ley_ = 0, cb_ = 0;
  bool short_span_ = false;
  centreline c_;
  double corner_offset_ = 0;  // s = rm (1 - cos 45)
  segment_list outline_;

  // Gross properties.
  double length_ = 0, area_ = 0, xc_ = 0, yc_ = 0, ix_ = 0, iy_ = 0, zx_ = 0, zy_ = 0;
  double iw_ = 0, j_ = 0, x0_ = 0, rx_ = 0, ry_ = 0, r01_ = 0;
  double yce_ = 0;

  std::vector<segment_list> effective_outlines_;
  int web_passes_ = 0;
  std::string properties_;
  capacity_result capacities_;
};
