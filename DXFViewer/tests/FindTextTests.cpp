// Text search over drawings made by ezdxf, and the find text dialog played headless.
#include <gtest/gtest.h>

#include "FindTextDlg.h"
#include "TextSearch.h"
#include "cadfiles/DxfReader.h"
#include "gui/Headless.h"

namespace {

using gui::TFormDriver;

std::vector<TDXFEntity> Drawing(const char* name) {
  return ReadDXFDrawing(cadfiles::read_dxf(std::string(MV_TEST_DATA_DIR "/") + name));
}

int Rectangles(const std::vector<TDXFEntity>& d) {
  int n = 0;
  for (const auto& e : d) n += e.EntName == "LWPOLYLINE" && e.ColorIndex == 1 && e.Closed && e.Points.size() == 4;
  return n;
}

TEST(FindText, MatchesTextsInUpperCaseThroughInsertionsAndAttributes) {
  auto d = Drawing("blocks.dxf");
  // The block's text "door" inside an insertion whose attribute DOOR reads "DOOR 2".
  const TTextFound f = FindText(d, "door 2", smNone, false);
  ASSERT_TRUE(f.Found);
  EXPECT_NEAR(f.Position.X, 98, 1e-9);  // placed through the insertion
  EXPECT_NEAR(f.Position.Y, 50, 1e-9);
  EXPECT_EQ(f.Marked, 0);
  EXPECT_FALSE(FindText(d, "window", smNone, true).Found);

  auto e = Drawing("entities.dxf");
  const TTextFound b = FindText(e, "b", smNone, false);  // the second line of "A\PB"
  ASSERT_TRUE(b.Found);
  EXPECT_NEAR(b.Position.Y, -15, 1e-9);
}

TEST(FindText, FindAllWithRectanglesMarksEachMatchAndRepeatsAddMore) {
  auto e = Drawing("entities.dxf");
  const std::size_t before = e.size();
  // "A" is in "A" (MTEXT) and nowhere else; "" matches every line: A, B and T1.
  EXPECT_EQ(FindText(e, "", smRectangle, true).Marked, 3);
  EXPECT_EQ(Rectangles(e), 3);
  EXPECT_EQ(FindText(e, "", smRectangle, true).Marked, 3);
  EXPECT_EQ(Rectangles(e), 6);
  EXPECT_EQ(e.size(), before + 6);
  EXPECT_EQ(FindText(e, "t1", smRectangle, false).Marked, 1);
  // The box of T1 (height 2.5 at (100, 50), turned 90): up from the point and to its left.
  const TDXFEntity& r = e.back();
  EXPECT_NEAR(r.Points[0].X, 97.5, 1e-9);  // left
  EXPECT_NEAR(r.Points[0].Y, 53, 1e-9);    // top: two characters 0.6 x 2.5 wide
  EXPECT_NEAR(r.Points[2].X, 100, 1e-9);
  EXPECT_NEAR(r.Points[2].Y, 50, 1e-9);
  EXPECT_EQ(FindText(e, "A", smNone, true).Marked, 0);
}

TEST(FindTextDialog, EllipseGoesWithFindFirstAndNotFoundIsSaid) {
  gui::THeadlessDriver d;
  std::vector<std::tuple<std::string, TSelectionMode, bool>> calls;
  const auto search = [&](const std::string& s, TSelectionMode m, bool all) {
    calls.emplace_back(s, m, all);
    return s == "door";
  };
  d.OnModal("Form3", [](TFormDriver& u) {
    u.Choose("rgSearch", 1).Choose("rgSelection", 2);
    EXPECT_EQ(u["rgSearch"].ItemIndex(), 0);  // ellipse: find first
    u.Choose("rgSearch", 1);
    EXPECT_EQ(u["rgSelection"].ItemIndex(), 1);  // find all: rectangle
    u.Type("edText", "window").Click("btnFind");
    EXPECT_TRUE(u.Form().Showing());
    u.Type("edText", "door").Click("btnFind");
  });
  d.AnswerMessage("window not found", gui::mrOk);
  EXPECT_TRUE(TForm3::Execute(search));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], (std::tuple<std::string, TSelectionMode, bool>{"door", smRectangle, true}));
  EXPECT_EQ(d.Report(), "");
}

}  // namespace
