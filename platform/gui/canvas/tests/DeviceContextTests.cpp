// The device context's mappings, clipping, text alignment and device caps, on the recording canvas.
#include <gtest/gtest.h>

#include "gui/canvas/DeviceContext.h"
#include "gui/canvas/RecordingCanvas.h"

using namespace gui;

namespace {

// The diagrams' mapping: 20 logical units a pixel, y upward, origin at the frame's lower left.
void map_frame(TDeviceContext& dc, const TRect& frame) {
  dc.SetMapMode(TMapMode::Anisotropic);
  dc.SetWindowExt(20, 20);
  dc.SetViewportExt(1, -1);
  dc.SetViewportOrg(frame.Left, frame.Bottom);
}

}  // namespace

TEST(DeviceContext, AnisotropicMappingWithYUpward) {
  TRecordingCanvas c({0, 0, 400, 200});
  TDeviceContext dc(c);
  const TRect frame{10, 20, 322, 96};
  map_frame(dc, frame);
  EXPECT_EQ(dc.LPtoDP(TPoint{0, 0}), (TPoint{10, 96}));
  EXPECT_EQ(dc.LPtoDP(TPoint{100, 1220}), (TPoint{15, 35}));
  EXPECT_EQ(dc.DPtoLP(TPoint{322, 20}), (TPoint{6240, 1520}));
  dc.SelectPen(clRed, TPenStyle::psSolid, 40);
  dc.MoveTo(0, 0);
  dc.LineTo(200, 400);
  dc.Rectangle(0, 0, 400, 200);
  ASSERT_EQ(c.Ops().size(), 2u) << c.Dump();
  EXPECT_EQ(c.Ops()[0].Points, (std::vector<TPoint>{{10, 96}, {20, 76}}));
  EXPECT_EQ(c.Ops()[0].Pen.Width, 2);
  EXPECT_EQ(c.Ops()[1].Rect, (TRect{10, 86, 30, 96}));  // normalised in pixels
  dc.SelectPen(clWhite);
  EXPECT_EQ(c.Pen.Width, 1);
  // The anisotropic mode keeps the extents it finds; the text mode resets them and ignores new ones.
  dc.SetMapMode(TMapMode::Anisotropic);
  EXPECT_EQ(dc.GetViewportExt(), (TSize{1, -1}));
  dc.SetMapMode(TMapMode::Text);
  dc.SetWindowExt(5, 5);
  EXPECT_EQ(dc.GetWindowExt(), (TSize{1, 1}));
  EXPECT_EQ(dc.LPtoDP(TPoint{3, 4}), (TPoint{13, 100}));  // origins stay
}

TEST(DeviceContext, IsotropicShrinksTheLongerAxis) {
  TRecordingCanvas c({0, 0, 400, 200});
  TDeviceContext dc(c);
  struct Case {
    TSize window, viewport, expected;
  };
  const Case cases[] = {
      {{1000, 1000}, {200, -100}, {100, -100}},  // x shrinks, y keeps its direction
      {{1000, 1000}, {-100, 300}, {-100, 100}},
      {{1000, 500}, {100, 100}, {100, 50}},
      {{100000, 1}, {10, 10}, {10, 1}},  // never shrinks to nothing
  };
  for (const Case& k : cases) {
    dc.SetMapMode(TMapMode::Isotropic);
    dc.SetWindowExt(k.window.cx, k.window.cy);
    dc.SetViewportExt(k.viewport.cx, k.viewport.cy);
    EXPECT_EQ(dc.GetViewportExt(), k.expected) << k.viewport.cx << " " << k.viewport.cy;
  }
  // Fixed modes: 254 tenths of a millimetre or 100 hundredths of an inch are 96 pixels, y upward.
  dc.SetMapMode(TMapMode::LoMetric);
  EXPECT_EQ(dc.LPtoDP(TPoint{254, 254}), (TPoint{96, -96}));
  dc.SetMapMode(TMapMode::LoEnglish);
  EXPECT_EQ(dc.LPtoDP(TPoint{50, -100}), (TPoint{48, 96}));
  dc.SetViewportExt(1, 1);  // fixed modes keep their extents
  EXPECT_EQ(dc.GetViewportExt(), (TSize{96, -96}));
}

TEST(DeviceContext, ClipsInLogicalUnits) {
  TRecordingCanvas c({0, 0, 400, 200});
  TDeviceContext dc(c);
  map_frame(dc, {10, 20, 322, 96});
  dc.IntersectClipRect(0, 0, 6240, 1520);
  EXPECT_EQ(c.ClipRect(), (TRect{10, 20, 322, 96}));
  EXPECT_EQ(dc.GetClipBox(), (TRect{0, 1520, 6240, 0}));
  dc.IntersectClipRect(-1000, 200, 100, 3000);
  EXPECT_EQ(c.ClipRect(), (TRect{10, 20, 15, 86}));
  dc.SelectClipNone();
  EXPECT_EQ(c.ClipRect(), c.Bounds());
}

TEST(DeviceContext, TextStandsOnItsAlignedReferencePoint) {
  TRecordingCanvas c({0, 0, 400, 200});  // fixed measurer: 11 pixels high, 6 wide a character
  TDeviceContext dc(c);
  map_frame(dc, {10, 20, 322, 96});
  dc.SelectPointFont("Arial", 80);
  EXPECT_EQ(c.Font.Height, -11);
  dc.SetTextColor(RGB(255, 255, 0));
  dc.SetBkMode(TBkMode::Transparent);
  struct Case {
    unsigned align;
    TPoint at;
  };
  const Case cases[] = {{TA_LEFT | TA_TOP, {15, 35}},
                        {TA_RIGHT | TA_BOTTOM, {-9, 24}},
                        {TA_CENTER | TA_TOP, {3, 35}},
                        {TA_LEFT | TA_BASELINE, {15, 26}}};
  for (const Case& k : cases) {
    c.Clear();
    dc.SetTextAlign(k.align);
    dc.TextOut(100, 1220, "Test");
    ASSERT_EQ(c.Ops().size(), 1u);
    EXPECT_EQ(c.Ops()[0].Points[0], k.at) << k.align;
    EXPECT_EQ(c.Ops()[0].Font.Color, RGB(255, 255, 0));
    EXPECT_EQ(c.Ops()[0].Brush.Style, TBrushStyle::bsClear);
  }
  EXPECT_EQ(c.Brush.Style, TBrushStyle::bsSolid);  // the ground brush comes back
  EXPECT_EQ(dc.GetTextExtent("Test"), (TSize{480, 220}));
  // Opaque text on the ground colour; the current position moves past left-aligned text.
  c.Clear();
  dc.SetBkMode(TBkMode::Opaque);
  dc.SetBkColor(clBlack);
  dc.SetTextAlign(TA_UPDATECP);
  dc.MoveTo(0, 0);
  dc.TextOut(999, 999, "ab");
  EXPECT_EQ(c.Ops()[0].Points[0], (TPoint{10, 96}));
  EXPECT_EQ(c.Ops()[0].Brush, (TBrush{clBlack, TBrushStyle::bsSolid}));
  EXPECT_EQ(dc.GetCurrentPosition(), (TPoint{240, 0}));
  // Fonts of a logical height scale with the mapping.
  dc.SelectFont("Arial", -200);
  EXPECT_EQ(c.Font.Height, -10);
}

// A turned font turns the alignment with it: the reference point stays the chosen point of the
// text's own cell, so a vertical ordinate ends on its point as a level one does.
TEST(DeviceContext, TurnedTextStandsOnItsAlignedReferencePoint) {
  TRecordingCanvas c({0, 0, 400, 200});  // 6 pixels a character, 11 high: "Test" is 24 x 11
  TDeviceContext dc(c);
  map_frame(dc, {10, 20, 322, 96});
  dc.SetBkMode(TBkMode::Transparent);
  struct Case {
    int escapement;
    unsigned align;
    TPoint corner;  // where the turned cell's own top-left corner lands; the point is (15, 35)
  };
  const Case cases[] = {{900, TA_RIGHT | TA_BOTTOM, {4, 59}},
                        {900, TA_LEFT | TA_TOP, {15, 35}},
                        {1800, TA_CENTER | TA_TOP, {27, 35}},
                        {2700, TA_RIGHT | TA_TOP, {15, 11}},
                        {0, TA_RIGHT | TA_BOTTOM, {-9, 24}}};
  for (const Case& k : cases) {
    c.Clear();
    dc.SelectFont("Arial", -220, 0, k.escapement);
    dc.SetTextAlign(k.align);
    dc.TextOut(100, 1220, "Test");
    ASSERT_EQ(c.Ops().size(), 1u);
    EXPECT_EQ(c.Ops()[0].Points[0], k.corner) << k.escapement << " " << k.align;
  }
  // The current position runs along the turned baseline.
  dc.SelectFont("Arial", -220, 0, 900);
  dc.SetTextAlign(TA_UPDATECP);
  dc.MoveTo(0, 0);
  dc.TextOut(0, 0, "ab");
  EXPECT_EQ(dc.GetCurrentPosition(), (TPoint{0, 240}));
}

TEST(DeviceContext, DeviceCaps) {
  TRecordingCanvas screen({0, 0, 960, 480});
  TDeviceContext dc(screen);
  EXPECT_EQ(dc.GetDeviceCaps(TDeviceCap::HorzRes), 960);
  EXPECT_EQ(dc.GetDeviceCaps(TDeviceCap::VertRes), 480);
  EXPECT_EQ(dc.GetDeviceCaps(TDeviceCap::HorzSize), 254);
  EXPECT_EQ(dc.GetDeviceCaps(TDeviceCap::VertSize), 127);
  EXPECT_EQ(dc.GetDeviceCaps(TDeviceCap::LogPixelsY), 96);
  EXPECT_EQ(dc.GetDeviceCaps(TDeviceCap::Technology), DT_RASDISPLAY);
  TRecordingCanvas page({0, 0, 4960, 7016});  // A4 at 600 pixels per inch
  TDeviceContext printer(page, 600, true);
  EXPECT_EQ(printer.GetDeviceCaps(TDeviceCap::HorzSize), 210);
  EXPECT_EQ(printer.GetDeviceCaps(TDeviceCap::VertSize), 297);
  EXPECT_EQ(printer.GetDeviceCaps(TDeviceCap::Technology), DT_RASPRINTER);
  printer.SelectPointFont("Arial", 80);
  EXPECT_EQ(page.Font.Height, -67);
}
