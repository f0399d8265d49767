#include <gtest/gtest.h>

#include "common/report/report_printer.h"
#include "gui/canvas/RecordingCanvas.h"

namespace {

// A page of 1000 x 1000 device units at 144 pixels per inch (2 units a point), recorded.
class recorded_pages : public print_surface {
 public:
  gui::TRecordingCanvas recording{{0, 0, 1000, 1000}};
  int pages_started = 0, pages_ended = 0;
  gui::TCanvas& canvas() override { return recording; }
  int pixels_per_inch() const override { return 144; }
  int page_width() const override { return 1000; }
  int page_height() const override { return 1000; }
  bool start_page() override { return ++pages_started, true; }
  void end_page() override { ++pages_ended; }
  void end_document() override {}
};

struct fixture {
  recorded_pages* pages;
  report_printer printer;
  std::string log;
  fixture() {
    auto owned = std::make_unique<recorded_pages>();
    pages = owned.get();
    printer.set_surface(std::move(owned));
    printer.start_document();
    printer.add_font("Courier New", 10, 8);
    printer.start_page();
  }
  std::vector<gui::RCanvasOp> texts() const { return pages->recording.OpsOf(gui::TCanvasOpKind::Text); }
};

}  // namespace

TEST(ReportPrinter, BreaksOnlyWhenTheNextLinePassesTheBottomMargin) {
  fixture f;
  f.printer.set_margins(0, 50, 0, 0);  // bottom at 1000 - 100
  const int height = f.pages->recording.TextHeight("A");
  const int fit = 900 / height;  // lines that fill to the bottom margin
  f.printer.set_page_callback(
      [&](report_printer&, int page, bool header) { f.log += (header ? "H" : "F") + std::to_string(page) + " "; });
  for (int i = 0; i < fit; ++i) f.printer.print_line(0, "line", report_printer::plain, 0);
  EXPECT_EQ(f.log, "H1 ");
  EXPECT_EQ(f.pages->pages_started, 1);
  f.printer.print_line(0, "next", report_printer::plain, 0);
  EXPECT_EQ(f.log, "H1 F1 H2 ");
  EXPECT_EQ(f.printer.page_number(), 2);
  EXPECT_EQ(f.texts().back().Points[0].Y, 0);  // the next page starts at the top margin
  f.printer.end_page();
  EXPECT_EQ(f.log, "H1 F1 H2 F2 ");
}

TEST(ReportPrinter, AlignmentFlagsAndMargins) {
  fixture f;
  f.printer.set_margins(10, 10, 36, 36);  // 72 device units left and right
  const int width = f.pages->recording.TextWidth("Total");
  f.printer.print_line(0, "Total", report_printer::centre, 0);
  f.printer.print_line(0, "Left", report_printer::keep_line, 0);
  f.printer.print_line(0, "99", report_printer::right, 0);
  f.printer.print_line(0, "Indented", report_printer::plain, 5);
  auto t = f.texts();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].Points[0].X, 72 + 500 - width / 2);  // the middle moved by the left margin
  EXPECT_EQ(t[1].Points[0].Y, t[2].Points[0].Y);      // flag 8 keeps the line
  EXPECT_EQ(t[2].Points[0].X, 1000 - 72 - f.pages->recording.TextWidth("99"));
  EXPECT_EQ(t[3].Points[0].X, 72 + 10);
  EXPECT_GT(t[3].Points[0].Y, t[2].Points[0].Y);
}

TEST(ReportPrinter, FooterSitsAboveTheBottomMarginInDeviceUnits) {
  fixture f;
  f.printer.set_margins(20, 50, 0, 0);
  f.printer.set_page_callback(print_page_footer);
  f.printer.print_line(0, "body", report_printer::plain, 0);
  f.printer.end_page();
  auto t = f.texts();
  ASSERT_EQ(t.size(), 2u);  // the body and the footer (the header's two lines are empty)
  const int height = f.pages->recording.TextHeight("A");
  EXPECT_EQ(t[0].Text, "body");
  EXPECT_EQ(t[0].Points[0].Y, 40 + 2 * height);
  EXPECT_EQ(t[1].Text, "Zelt Series Software Page 1");
  EXPECT_EQ(t[1].Points[0].Y, 1000 - 100 - 100);
}

TEST(ReportPrinter, FontSlotsAndErrors) {
  fixture f;
  for (int i = 1; i < report_printer::kSlots; ++i) EXPECT_EQ(f.printer.add_font("Courier New", 10, 8), i);
  EXPECT_EQ(f.printer.add_font("Courier New", 10, 8), -1);
  f.printer.select_font_style(3, 3);
  EXPECT_EQ(f.printer.get_font(), 3);
  EXPECT_EQ(f.pages->recording.Font.Height, -16);  // the small size, 8 points
  EXPECT_EQ(f.pages->recording.Font.Style, gui::fsBold);
  report_printer none;
  EXPECT_EQ(none.start_page(), -1);
  EXPECT_EQ(none.last_error(), 7);
}

TEST(ReportPrinter, ARuleRunsFromMarginToMarginAtTheCurrentLine) {
  fixture f;
  f.printer.set_margins(-1, -1, 36, 72);  // 72 and 144 device units
  f.printer.set_position(400);
  f.printer.draw_rule(gui::TPenStyle::psDash);
  std::vector<gui::RCanvasOp> lines = f.pages->recording.OpsOf(gui::TCanvasOpKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points[0], (gui::TPoint{72, 400}));
  EXPECT_EQ(lines[0].Points[1], (gui::TPoint{1000 - 144, 400}));
  EXPECT_EQ(lines[0].Pen.Style, gui::TPenStyle::psDash);
  EXPECT_EQ(lines[0].Pen.Color, gui::clBlack);
  EXPECT_EQ(lines[0].Pen.Width, 0);
}
