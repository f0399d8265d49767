#include <gtest/gtest.h>

#include "gui/canvas/RecordingCanvas.h"

using namespace gui;

TEST(Colors, NamesAndHexRoundTrip) {
  struct Case {
    TColor color;
    const char* text;
  };
  const Case cases[] = {{clRed, "clRed"},         {clWhite, "clWhite"},
                        {clBtnFace, "clBtnFace"}, {RGB(1, 2, 3), "$00030201"},
                        {clNone, "clNone"},       {static_cast<TColor>(0x80FF00FF), "$80FF00FF"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToString(c.color), c.text);
    EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
  }
  EXPECT_EQ(StringToColor("CLRED"), clRed);
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_EQ(StringToColor("clLtGray"), clSilver);
  EXPECT_EQ(StringToColor("$1FFFFFFFF"), std::nullopt);
  EXPECT_EQ(StringToColor("$"), std::nullopt);
  EXPECT_EQ(StringToColor("red"), std::nullopt);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
}

TEST(Styles, NamesByNumber) {
  EXPECT_EQ(PenStyleToString(TPenStyle::psDashDotDot), "psDashDotDot");
  EXPECT_EQ(StringToPenStyle("psalternate"), TPenStyle::psAlternate);
  EXPECT_EQ(StringToBrushStyle("bsDiagCross"), TBrushStyle::bsDiagCross);
  EXPECT_EQ(static_cast<int>(*StringToBrushStyle("bsClear")), 1);
  EXPECT_EQ(StringToPenStyle("psNone"), std::nullopt);
  EXPECT_EQ(PenStyleToString(static_cast<TPenStyle>(200)), "");
}

TEST(Font, SizeAndHeightAt96Dpi) {
  TFont f;
  f.SetSize(8);
  EXPECT_EQ(f.Height, -11);
  EXPECT_EQ(f.Size(), 8);
  f.SetSize(10);
  EXPECT_EQ(f.Height, -13);
}

TEST(RecordingCanvas, RecordsCallsWithToolsInForce) {
  TRecordingCanvas c({0, 0, 200, 100});
  c.Pen.Color = clRed;
  c.Pen.Style = TPenStyle::psDash;
  c.MoveTo(1, 2);
  c.LineTo(10, 20);
  c.LineTo(30, 5);
  c.Brush.Style = TBrushStyle::bsClear;
  const TPoint tri[] = {{0, 0}, {10, 0}, {5, 5}};
  c.Polygon(tri);
  c.Polygon(std::span<const TPoint>(tri, 1));  // too few points: nothing
  c.Rectangle(10, 10, 0, 0);                   // corners normalised
  c.Pie(0, 0, 10, 10, 10, 5, 0, 5);
  ASSERT_EQ(c.Ops().size(), 5u) << c.Dump();
  EXPECT_EQ(c.Ops()[0].Points, (std::vector<TPoint>{{1, 2}, {10, 20}}));
  EXPECT_EQ(c.Ops()[1].Points, (std::vector<TPoint>{{10, 20}, {30, 5}}));
  EXPECT_EQ(c.Ops()[1].Pen.Style, TPenStyle::psDash);
  EXPECT_EQ(c.Ops()[2].Brush.Style, TBrushStyle::bsClear);
  EXPECT_EQ(c.Ops()[3].Rect, (TRect{0, 0, 10, 10}));
  EXPECT_EQ(c.Ops()[4].Kind, TCanvasOpKind::Pie);
  EXPECT_EQ(c.PenPos(), (TPoint{30, 5}));
}

TEST(RecordingCanvas, ClipDefaultsToBoundsAndIntersects) {
  TRecordingCanvas c({0, 0, 200, 100});
  EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 200, 100}));
  c.IntersectClipRect({50, -10, 300, 60});
  EXPECT_EQ(c.ClipRect(), (TRect{50, 0, 200, 60}));
  c.IntersectClipRect({0, 70, 10, 80});
  EXPECT_TRUE(c.ClipRect().IsEmpty());
  c.ResetClip();
  EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 200, 100}));
  EXPECT_EQ(c.OpsOf(TCanvasOpKind::Clip).size(), 3u);
}

TEST(RecordingCanvas, FixedMeasurerIsRepeatable) {
  TRecordingCanvas c;
  c.Font.Height = -10;
  EXPECT_EQ(c.TextExtent("abcd"), (TSize{20, 10}));
  EXPECT_EQ(c.TextWidth("\xC3\xA9t\xC3\xA9"), 15);  // three characters in UTF-8
  c.Font.Height = 0;
  EXPECT_EQ(c.TextHeight("x"), 11);
  const auto m = c.GetTextMetrics();
  EXPECT_EQ(m.Ascent + m.Descent, m.Height);
}

TEST(InstalledFonts, ArialMeasuresLikeItsSubstitute) {
  // Arial is served by a metric-compatible substitute (Liberation Sans): 'W'
  // is wider than 'i', the width grows with the size, and the cell is taller
  // than the character height.
  ITextMeasurer& m = InstalledFontMeasurer();
  TFont f;
  f.Name = "Arial";
  f.Height = -100;
  const TSize w = m.Extent(f, "W");
  const TSize i = m.Extent(f, "i");
  EXPECT_GT(w.cx, 2 * i.cx);
  EXPECT_NEAR(m.Extent(f, "0123456789").cx, 556, 12);  // digits are 0.556 em in Arial
  const TTextMetric tm = m.Metrics(f);
  EXPECT_GT(tm.Height, 100);
  EXPECT_EQ(tm.InternalLeading, tm.Height - 100);
  f.Height = tm.Height;  // a positive height asks for the same cell
  EXPECT_NEAR(m.Metrics(f).Height, tm.Height, 1);
  f.Name = "No Such Face At All";
  EXPECT_GT(m.Extent(f, "abc").cx, 0);
  EXPECT_EQ(m.Extent(f, "\xFF\xFE").cy, tm.Height > 0 ? m.Extent(f, "x").cy : 0);  // bad UTF-8 is measured, not fatal
}
