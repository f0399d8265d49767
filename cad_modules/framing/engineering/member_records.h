// The text records that carry a member between the section calculator, the design-code classes,
// the frame regeneration and the reports: the section's dimensions, the member's lengths, the
// 25-word section properties and the capacity result. Every reader and writer goes through these
// types, so each position has one name and the two steel strengths one order (yield stress, then
// tensile strength), whichever design code reads them. A record may end before its last words,
// which then read as 0; a word that is there is read whole, and one that is no number is refused.
#pragma once

#include <string>

// Word n of a blank-separated record as a number, 0 past the record's end; a word that is no number
// ("1,5", "9OO", "nan") is refused by a record_error naming the record and the word.
double record_number(const std::string& record, int n);

// Steel strengths in MPa. The dimensions record holds them in this order, fy then fu.
struct steel_strengths {
  double fy = 0;  // yield stress
  double fu = 0;  // tensile strength
};

// Words 0-6: depth D, width B, lip, inside radius ri, thickness t, fy, fu (mm, MPa).
struct section_dimensions {
  double depth = 0, width = 0, lip = 0, inside_radius = 0, thickness = 0;
  steel_strengths steel;
  static section_dimensions read(const std::string& record);
};

// The section text of the design-code classes: the shape code, then the dimensions.
struct section_text {
  std::string shape;
  section_dimensions dimensions;
  static section_text read(const std::string& record);
};

// Words 0-3: effective lengths lex and ley (mm), moment factor Cb, end-moment factor CTF.
struct member_data {
  double lex = 0, ley = 0, cb = 0, ctf = 0;
  static member_data read(const std::string& record);
};

// 25 numbers written with 8 decimals. The section calculator writes the centroid distances again
// in the far-fibre words; a built-up lintel writes its distances from the centroid to the
// farthest fibre there.
struct section_properties {
  static constexpr int word_count = 25;
  double length = 0;                     // 0: total centre-line length
  double area = 0;                       // 1
  double centroid_x = 0;                 // 2
  double far_fibre_x = 0;                // 3
  double centroid_y = 0;                 // 4: yc, the distance used with Ix for the modulus
  double far_fibre_y = 0;                // 5
  double ix = 0, iy = 0;                 // 6, 7
  double rx = 0, ry = 0;                 // 8, 9
  double shear_centre_x0 = 0;            // 10
  double shear_centre_y0 = 0;            // 11
  double r01 = 0;                        // 12: polar radius of gyration about the shear centre
  double torsion_j = 0;                  // 13
  double warping_iw = 0;                 // 14
  double monosymmetry = 0;               // 15: twice j
  double word_16 = 0;                    // 16
  double zx = 0, zx_other = 0;           // 17, 18
  double zy = 0, zy_other = 0;           // 19, 20
  double flat_web = 0;                   // 21: d1
  double flat_flange = 0, flat_lip = 0;  // 22, 23
  double centreline_radius = 0;          // 24: rm = ri + t/2

  double word(int n) const;  // 0..24; 0 outside
  static section_properties read(const std::string& record);
  std::string text() const;  // each number followed by one blank
};

// A label word and 13 capacities written with 0 decimals. Each design code fills the fields by
// meaning, so a reader of the member compression capacity gets it under every code.
struct capacity_result {
  static constexpr int value_count = 13;
  std::string label;
  double shear = 0;                  // 1
  double tension = 0;                // 2
  double section_compression = 0;    // 3
  double member_compression = 0;     // 4
  double section_moment = 0;         // 5: positive bending
  double member_moment = 0;          // 6
  double section_moment_neg = 0;     // 7: negative bending
  double member_moment_neg = 0;      // 8
  double bearing_end = 0;            // 9: web bearing or crippling at an end support
  double bearing_interior = 0;       // 10: at an interior support
  double effective_area = 0;         // 11
  double effective_modulus = 0;      // 12: positive bending
  double effective_modulus_neg = 0;  // 13

  double value(int n) const;  // 1..13; 0 outside
  static capacity_result read(const std::string& record);
  std::string text() const;  // "<label> " then each value followed by one blank; non-finite as 0
};
