// Roof sheeting and battens: one rectangular area at a time covered with roof, bullnose or curved
// sheets, or ceiling battens. Three picked points are squared into a rectangle; the sheets' (or
// battens') number and length come from the roof system's product lines, the roof settings and
// the tolerances; the rectangle is drawn with one diagonal, carries the component records of the
// sheets, their roof battens and their insulation, and is labelled "RS 14/5470".
#pragma once

#include <string>

#include "host/sds.h"

namespace zeltroof {

// An area's corners: P1 the set-out point, P1-P2 across the sheets, P1-P4 along them; and the
// label point.
struct picked_area {
  sds_point p1, p2, p3, p4, label;
};
// The three points (a plain Return at the first opens the roof settings); false when one was not
// given or two lie less than 1 unit apart (said in an alert).
bool pick_sheet_points(picked_area& a);
// The third point squared onto the first two; the label point beside the middle of the diagonal.
void square_sheet_points(picked_area& a);

// What one area takes. Lengths in drawing units.
struct sheet_figures {
  double cover = 0, quantity = 0, length = 0, rolls = 0;
  double rows = 0, batten_lengths = 0;
};

// Each answers "" or why the values cannot give sheets (the product's name is added by the caller).
// Roof sheets: width across the sheets, run along them, end allowance, pitch in degrees, the
// product's cover width and length step, and the insulation's roll area when rolls are counted.
std::string sheet_quantities(double width, double run, double allowance, double pitch, double cover, double step,
                             double roll_area, bool rolls, sheet_figures& f);
// Bullnose sheets at the verandah pitch, turned down through the bullnose radius.
std::string bullnose_quantities(double width, double run, double allowance, double pitch, double radius, double cover,
                                double step, sheet_figures& f);
// Curved sheets over the curving radius, with the end allowances added in.
std::string curved_quantities(double width, double run, double allowances, double radius, double cover, double step,
                              double roll_area, bool rolls, sheet_figures& f);
// The roof batten rows under sheets of f.length (end distance, maximum spacing) and the batten
// lengths over f.quantity sheets of f.cover (batten stock length and lap).
std::string batten_quantities(double end_distance, double spacing, double stock, double lap, sheet_figures& f);
// Ceiling battens: pieces per row over the run, rows at the rafter spacing across the width.
std::string ceiling_quantities(double width, double run, double stock, double lap, double spacing, sheet_figures& f);
// The appended text of a record: a blank, then the pitch and radius the code asks for.
std::string appended_text(const std::string& code, double main_pitch, double verandah_pitch, double radius,
                          double bullnose_radius);

struct zr_detail_sheet {
  static void run_rsa();
  static void run_rsb();
  static void run_rsc();
  static void run_rsd();
  static void run_rse();
  static void run_rsf();
  static void run_rsg();
  static void run_rsh();
  static void run_rcb();
};

}  // namespace zeltroof
