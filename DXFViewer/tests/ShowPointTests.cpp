// The show point dialog played headless over a stand-in view.
#include <gtest/gtest.h>

#include "ShowPoint.h"
#include "gui/Headless.h"

namespace {

using gui::TFormDriver;

// Checks how typed numbers are read and when the show point dialog hands a point to its view. The
// dialog tests script the typing, run TForm2::Execute over a recording view, and then look at what
// reached it.
TEST(ShowPoint, ReadsNumbersWithACommaOrAPoint) {
  const struct {
    const char* Text;
    std::optional<double> Value;
  } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {" -4,25 ", -4.25}, {"1e3", 1000}, {"+7", 7},
               {"abc", {}},    {"", {}},       {"1,2,3", {}},      {"12,5x", {}}};
  for (const auto& c : cases) EXPECT_EQ(ReadDialogNumber(c.Text), c.Value) << c.Text;
}

struct TView : IPointView {
  // The dialog shows this as a whole percentage: 45.6 becomes "46%".
  double Scale() const override { return 0.456; }
  double Left() const override { return 0; }
  double Right() const override { return 100; }
  double Top() const override { return 50; }
  double Bottom() const override { return -50; }
  void ShowPoint(const TDXFPoint& P, double S) override {
    Shown = P;
    Percent = S;
    // Tells a point that was never shown from one shown at the origin, since Shown starts out as a
    // default point.
    ++Count;
  }
  TDXFPoint Shown;
  double Percent = 0;
  int Count = 0;
};

TEST(ShowPoint, ShowsAPointInsideTheExtentsAtTheScaleGiven) {
  gui::THeadlessDriver d;
  TView v;
  d.OnModal("Form2", [](TFormDriver& u) {
    EXPECT_EQ(u["edScale"].Text(), "46%");
    u.Type("edX", "12,5").Type("edY", "-3").Type("edScale", "200%").Click("btnOK");
  });
  EXPECT_TRUE(TForm2::Execute(v));
  // No Z is typed, and the point arrives with 0 there.
  EXPECT_EQ(v.Shown, (TDXFPoint{12.5, -3, 0}));
  EXPECT_EQ(v.Percent, 200);
  EXPECT_EQ(d.Report(), "");
}

TEST(ShowPoint, RefusesAPointOutsideOrAnUnreadableNumberAndStaysOpen) {
  gui::THeadlessDriver d;
  TView v;
  d.OnModal("Form2", [](TFormDriver& u) {
    // Read with a decimal comma, this is 100.5, just past the right edge at 100.
    u.Type("edX", "100,5").Type("edY", "0").Click("btnOK");  // right of the extents
    EXPECT_TRUE(u.Form().Showing());
    u.Type("edX", "10").Type("edY", "50.1").Click("btnOK");  // above
    u.Type("edY", "twelve").Click("btnOK");
    // Y is valid again, so only the scale is left to refuse; zero gets the same message as
    // unreadable text.
    u.Type("edY", "1").Type("edScale", "0%").Click("btnOK");
    EXPECT_TRUE(u.Form().Showing());
    u.Click("btnCancel");
  });
  // One answer for each refused OK, in the order the script causes them: two for the extents, two
  // for the numbers.
  d.AnswerMessage("This point not in drawing extents.", gui::mrOk);
  d.AnswerMessage("This point not in drawing extents.", gui::mrOk);
  d.AnswerMessage("valid numbers", gui::mrOk);
  d.AnswerMessage("valid numbers", gui::mrOk);
  EXPECT_FALSE(TForm2::Execute(v));
  EXPECT_EQ(v.Count, 0);
  EXPECT_EQ(d.Report(), "");
}

}  // namespace
