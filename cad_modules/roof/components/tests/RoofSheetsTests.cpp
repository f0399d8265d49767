// Sheet, batten, insulation, flashing, soffit and downpipe quantities and records against values
// worked by hand: each case states its inputs and the figure before rounding.
#include <gtest/gtest.h>

#include <cmath>

#include "roof/components/flashings.h"
#include "roof/components/roof_edges.h"
#include "roof/components/roof_sheets.h"

using zeltroof::sheet_figures;

TEST(SheetQuantities, RoofBullnoseAndCurvedSheets) {
  sheet_figures f;
  // 10000 / 762 = 13.12 -> 14 sheets; (5000 + 50) / cos 22.5 = 5466.08 -> 5470;
  // 10 x 5 m2 / 15 m2 / cos 22.5 = 3.61 rolls.
  ASSERT_EQ(zeltroof::sheet_quantities(10000, 5000, 50, 22.5, 762, 10, 15, true, f), "");
  EXPECT_EQ(f.quantity, 14);
  EXPECT_EQ(f.length, 5470);
  EXPECT_NEAR(f.rolls, 3.6080, 1e-4);
  // Run 0 (the third point on the first line): the allowance alone, on the slope, rounded up.
  ASSERT_EQ(zeltroof::sheet_quantities(10000, 0, 50, 22.5, 762, 10, 15, false, f), "");
  EXPECT_EQ(f.length, 60);
  // (3000 + 400 tan 10 - 400) / cos 10 + 50 / cos 10 + 30 + 400 x 2 pi / 360 x 80 = 3351.00 -> 3360.
  ASSERT_EQ(zeltroof::bullnose_quantities(10000, 3000, 50, 10, 400, 762, 10, f), "");
  EXPECT_EQ(f.length, 3360);
  // asin(6100 / 2 / 6000) = 30.553 degrees; 30.553 x 6000 x pi / 90 = 6398.98 -> 6400.
  ASSERT_EQ(zeltroof::curved_quantities(10000, 6000, 100, 6000, 762, 10, 15, true, f), "");
  EXPECT_EQ(f.length, 6400);
  EXPECT_NEAR(f.rolls, 4.0, 1e-12);  // no pitch factor
}

TEST(SheetQuantities, RoofAndCeilingBattens) {
  // Sheets of 5470, end distance 900, spacing 1200: 2 -> 3 -> 4 rows, then (5470 - 1800 - 150) /
  // 1200 + 3 = 5.93 -> 6; 762 x 6 / (6000 - 150) x 14 = 10.94.
  sheet_figures f;
  f.cover = 762;
  f.quantity = 14;
  f.length = 5470;
  ASSERT_EQ(zeltroof::batten_quantities(900, 1200, 6000, 150, f), "");
  EXPECT_EQ(f.rows, 6);
  EXPECT_NEAR(f.batten_lengths, 10.9415, 1e-4);
  // Run 8000 / (6000 - 150) = 1.3675 pieces a row, ceil(5000 / 600) = 9 rows: 12.31.
  ASSERT_EQ(zeltroof::ceiling_quantities(5000, 8000, 6000, 150, 600, f), "");
  EXPECT_EQ(f.rows, 9);
  EXPECT_NEAR(f.quantity, 12.3077, 1e-4);
  EXPECT_EQ(f.length, 6000);
}

// Values that would divide by zero or leave the arc sine's range are refused before any figure.
TEST(SheetQuantities, ValuesWithoutAFigureAreRefused) {
  sheet_figures f;
  EXPECT_NE(zeltroof::sheet_quantities(10000, 5000, 50, 90, 762, 10, 15, true, f), "");
  EXPECT_NE(zeltroof::sheet_quantities(10000, 5000, 50, 22.5, 0, 10, 15, true, f), "");
  EXPECT_NE(zeltroof::sheet_quantities(10000, 5000, 50, 22.5, 762, 0, 15, true, f), "");
  EXPECT_NE(zeltroof::sheet_quantities(10000, 5000, 50, 22.5, 762, 10, 0, true, f), "");
  EXPECT_EQ(zeltroof::sheet_quantities(10000, 5000, 50, 22.5, 762, 10, 0, false, f), "");  // no rolls asked
  EXPECT_NE(zeltroof::bullnose_quantities(10000, 3000, 50, 90, 400, 762, 10, f), "");
  EXPECT_NE(zeltroof::curved_quantities(10000, 6000, 100, 3000, 762, 10, 15, true, f), "");  // asin(1.02)
  EXPECT_NE(zeltroof::curved_quantities(10000, 6000, 100, 0, 762, 10, 15, true, f), "");
  EXPECT_NE(zeltroof::batten_quantities(900, 0, 6000, 150, f), "");
  EXPECT_NE(zeltroof::batten_quantities(900, 1200, 150, 150, f), "");
  EXPECT_NE(zeltroof::ceiling_quantities(5000, 8000, 6000, 150, 0, f), "");
}

TEST(AppendedText, EachCodeAndAnyOther) {
  const struct {
    const char* code;
    const char* text;
  } cases[] = {{"%p", " 22.500p"},        {"%bp", " 15.000p"},       {"%r", " 6000r"}, {"%br", " 400r"},
               {"%pr", " 22.500p 6000r"}, {"%bpr", " 15.000p 400r"}, {"%x", " "},      {"", " "}};
  for (const auto& c : cases) EXPECT_EQ(zeltroof::appended_text(c.code, 22.5, 15, 6000, 400), c.text) << c.code;
}

TEST(FlashingRuns, PiecesAndPieceLengths) {
  zeltroof::run_lengths l;
  l.maximum = 8000;
  l.level = 100;
  l.lap = 50;
  l.sloped = 100;
  l.step = 50;
  l.main_pitch = 22.5;
  l.verandah_pitch = 15;
  l.bullnose_radius = 400;
  const struct {
    double run;
    const char* mode;
    int pieces;
    double length;
  } cases[] = {
      {9000, "0", 2, 4600},  // 9100 in two: 4550 + lap 50
      {7900, "0", 1, 8000},  // exactly the maximum after the allowance
      {7901, "0", 2, 4100},  // one unit more: 4000.5 + 50, up to the step
      {0.5, "0", 1, 150},
      // (5000 + 100) / cos 22.5 = 5520.25 -> 5550
      {5000, "1", 1, 5550},
      // (3000 + 100 - (400 - 400 tan 15)) / cos 15 = 2906.21 -> 2950
      {3000, "2", 1, 2950},
      // (3000 + 100) / cos 15 = 3209.36 -> 3250
      {3000, "3", 1, 3250},
      {3000, "9", 1, 3000},  // an unknown mode leaves the run
  };
  for (const auto& c : cases) {
    int pieces = 0;
    double length = 0;
    ASSERT_EQ(zeltroof::cut_run(c.run, c.mode, l, pieces, length), "") << c.run;
    EXPECT_EQ(pieces, c.pieces) << c.run << " " << c.mode;
    EXPECT_EQ(length, c.length) << c.run << " " << c.mode;
  }
  int pieces = 0;
  double length = 0;
  zeltroof::run_lengths bad = l;
  bad.maximum = 0;
  EXPECT_NE(zeltroof::cut_run(9000, "0", bad, pieces, length), "");
  bad = l;
  bad.step = 0;
  EXPECT_NE(zeltroof::cut_run(9000, "0", bad, pieces, length), "");
  bad = l;
  bad.main_pitch = 90;
  EXPECT_NE(zeltroof::cut_run(9000, "1", bad, pieces, length), "");
  EXPECT_EQ(zeltroof::cut_run(9000, "0", bad, pieces, length), "");  // a level run has no pitch
}

TEST(RoofEdges, SoffitSheetsDownpipeAndGutterRecords) {
  double q = 0;
  ASSERT_EQ(zeltroof::soffit_quantity(0, 12000, 22.5, 15, 2400, q), "");
  EXPECT_NEAR(q, 5.0, 1e-9);
  ASSERT_EQ(zeltroof::soffit_quantity(1, 12000, 22.5, 15, 2400, q), "");  // 5.41 up to 5.6
  EXPECT_NEAR(q, 5.6, 1e-9);
  ASSERT_EQ(zeltroof::soffit_quantity(2, 12000, 22.5, 15, 2400, q), "");  // 12000 / cos 15 / 2400 = 5.18
  EXPECT_NEAR(q, 5.2, 1e-9);
  EXPECT_NE(zeltroof::soffit_quantity(0, 12000, 22.5, 15, 0, q), "");
  EXPECT_NE(zeltroof::soffit_quantity(1, 12000, 90, 15, 2400, q), "");
  EXPECT_EQ(zeltroof::downpipe_record("\"DP 90\" DP90 each x 0 3000 1 2 3", "2"),
            " zr_downpipe \"DP 90\" \"DP90\" \" \" each 2 3000 DP ");
  // The item name also stands in the appended text: only the item field changes.
  EXPECT_EQ(zeltroof::regut_record("|zr_gutter|Quad|QD115| Quad|lm|2|4600|GU|", "Half Round", "HR125"),
            "|zr_gutter|Half Round|HR125| Quad|lm|2|4600|GU|");
}
