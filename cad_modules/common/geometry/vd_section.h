// The section properties of a cold-formed steel section by the thin-walled centre-line method,
// without the section calculator library: one dimension record names the shape by its two-letter
// code and gives its dimensions, and the answer is one text of 25 numbers. Every element is a
// line of the thickness along the centre line; an inside corner radius r turns about R' = r + t/2.
// The point-list shapes are integrated segment by segment (a round corner taken as two chords
// through its ends and its midpoint); the others come in closed form from their flat widths and
// quarter-circle corners. Lengths in mm, the angle in degrees.
//
// Dimension record: 0 shape code, 1 depth D, 2 width B, 3 lip d, 4 inside radius r, 5 thickness
// t, 8 angle (counter-clockwise; the point-list shapes "LC", "LE", "OC", "OE", "BX", "ZD" and
// "RB" turn by it), 9 and 10 kept and not used; words 6 and 7 are not read, so a section record
// "LC D B d r t fy fu" reads as its shape at angle 0. Missing or non-numeric words read as 0.
//
// Answer words, each written with 8 decimals and followed by one blank: 0 centre-line length, 1
// area, 2 and 3 the centroid's x from the leftmost point, 4 and 5 its depth below the topmost
// point, 6 Ix, 7 Iy, 8 rx, 9 ry, 10 x0 and 11 y0 (centroid to shear centre), 12 r01 (polar
// radius of gyration about the shear centre), 13 J, 14 Iw, 15 the monosymmetry constant ("UC"
// only), 16 always 0, 17 and 18 Zx, 19 and 20 Zy, then the flat widths of web, flange and lip and
// the corner value (21 to 24; most shapes' R' or a corner's arc length). A result a shape does
// not work out is 0; so is one that comes out not finite (a section of no area). An unknown code
// (letter case counts) answers zeros followed by D, B, d and r as read.
//
// The grooved channel "SC" and the angle "LN" also leave their centre lines in the drawing, as
// lines on layer "temp"; the assemblies "FA", "CB", "CC" and "CD" read their parts from records
// 2 to 4 of the same layout.
//
// calculator_answer gives the same 25 words from the section calculator library instead (its
// shapes integrated with true arcs): what the wall module designs its members on.
#pragma once

#include <string>
#include <vector>

#include "common/geometry/segment_list.h"

class vd_section {
 public:
  static constexpr int kWords = 25;

  // Each calculation starts from a clean state; the answer is also kept (answer()).
  std::string calculate(std::string dimensions, std::string part2 = {}, std::string part3 = {}, std::string part4 = {});
  // The section calculator's properties (ZeltCodes' VdProp) of "shape D B d r t fy fu" in the
  // words above: the centroid's x (words 2 and 3) as the calculator gives it, words 4 and 5 the
  // distance from the centroid to the extreme fibre (Ix over the calculator's Zx, at the outer
  // face), word 15 the calculator's monosymmetry constant, and words 21 to 24 the flat widths and
  // the centre-line corner radius R' from the dimensions. A shape the calculator does not know, a
  // short record or dimensions of no real section answer 25 zeros.
  std::string calculator_answer(const std::string& description);
  const std::string& answer() const { return answer_; }
  // The answer's words as numbers (kWords of them).
  std::vector<double> values() const;

 private:
  struct point {
    double x = 0, y = 0;
  };
  static constexpr double kBreak = 9999;

  void clear();
  void read_record(const std::string& record);
  void add(double x, double y, double dx = 0, double dy = 0, double mx = 0, double my = 0);
  void add_break() { add(kBreak, kBreak); }
  static bool is_break(const point& p) { return p.x == kBreak; }

  void line_step();
  void second_moments();
  void rotate(double degrees);
  void moduli_and_radii();
  void lipped_channel_shear_centre();

  void lipped_channel(double dx = 0, double dy = 0, double mx = 0, double my = 0);
  void plain_channel(double dx = 0, double dy = 0, double mx = 0, double my = 0);
  void angle_part(double dx = 0, double dy = 0, double mx = 0, double my = 0);
  void flat_plain_channel(double dx, double dy, double mx, double my);
  void flat_lipped_channel(double dx, double dy, double mx, double my);
  void e_part(double dx = 0, double dy = 0, double mx = 0, double my = 0);
  void c_part(double dx = 0, double dy = 0, double mx = 0, double my = 0);

  void shape_lc(double angle);
  void shape_oc(double angle);
  void shape_bx();
  void shape_zd();
  void shape_rb();
  void shape_sc();
  void shape_ln();
  void closed_form();
  void assembly(const std::string parts[3]);

  std::string answer_text() const;

  std::string shape_;
  double D_ = 0, B_ = 0, d_ = 0, r_ = 0, t_ = 0, angle_ = 0, spare_[2] = {0, 0};
  double W_ = 0, F_ = 0, Lf_ = 0, E_ = 0;
  double L_ = 0, A_ = 0, xbar_ = 0, ybar_ = 0, ix_ = 0, iy_ = 0, rx_ = 0, ry_ = 0, x0_ = 0, y0_ = 0, r01_ = 0, j_ = 0,
         iw_ = 0, beta_ = 0, reserved_ = 0, zx_ = 0, zy_ = 0;
  std::vector<point> points_;
  std::vector<double> thickness_;
  segment_list segments_;
  std::string answer_;
};
