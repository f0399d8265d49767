// The drafting tools in-process: the replacement rule, the summary's counting and order, the
// text tools' dialogs and markers, the mark counters, the erase-by-layer dialog's choices, and the
// copies of a multiple offset record.
#include <gtest/gtest.h>

#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "tools/dialogs/zu_elayer.h"
#include "tools/drafting/layer_tools.h"
#include "tools/drafting/marks.h"
#include "tools/drafting/offsets.h"
#include "tools/drafting/section_marks.h"
#include "tools/drafting/text_tools.h"
#include "tools/drafting/zu_dim_summary.h"

using gui::TFormDriver;

namespace {

class Drafting : public HostSession {
 protected:
  void TearDown() override {
    EXPECT_EQ(driver_.Report(), "");
    HostSession::TearDown();
  }
  void add_text(const char* value, double x, double y, const char* layer = "0") {
    sds_point at = {x, y, 0};
    sds_command(RTSTR, "-layer", RTSTR, "m", RTSTR, layer, RTSTR, "", 0);
    sds_command(RTSTR, "text", RTPOINT, at, RTREAL, 2.5, RTSTR, "0", RTSTR, value, 0);
  }
  gui::THeadlessDriver driver_;
};

TEST_F(Drafting, ReplacementRule) {
  const struct {
    const char *value, *old_text, *new_text, *result;
  } cases[] = {
      {"Banana", "a", "b", "Bbnbnb"},    // every occurrence, letter case kept
      {"BANANA", "a", "b", "BANANA"},    //
      {"aaa", "aa", "b", "ba"},          // left to right, not overlapping
      {"Wall 1", "*", "ABC", "ABC"},     // the whole value
      {"Wall 1", "*", "", "Wall 1"},     // an empty new text changes nothing
      {"Wall 1", "", "x", "Wall 1"},     //
      {"Wall 1", "Wall", "", "Wall 1"},  //
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_tools::replaced(c.value, c.old_text, c.new_text), c.result) << c.value << " " << c.old_text;
}

TEST_F(Drafting, SummaryCountsValuesIgnoringCaseAndSortsByNumber) {
  zu_dim_summary s;
  s.count_values({"abc", "ABC", "2400"});
  EXPECT_EQ(s.values, (std::vector<std::string>{"abc", "2400"}));
  EXPECT_EQ(s.counts, (std::vector<double>{2, 1}));
  zu_dim_summary t;
  std::vector<std::string> texts(3, "2400");
  texts.insert(texts.end(), 12, "600");
  t.count_values(texts);
  t.make_lines();
  // Counts compared as numbers: 3 before 12; equal counts by value, as numbers (900 before 1200).
  EXPECT_EQ(t.values, (std::vector<std::string>{"Length = 3 @ 2400", "Length = 12 @ 600"}));
  zu_dim_summary u;
  u.count_values({"1200", "900", "abc", "10", "10"});
  u.make_lines();
  EXPECT_EQ(u.values,
            (std::vector<std::string>{"Length = 1 @ 900", "Length = 1 @ 1200", "Length = 1 @ abc", "Length = 2 @ 10"}));
}

TEST_F(Drafting, ReplaceDialogOpensWithTheLastChangedTexts) {
  add_text("Wall", 0, 0);
  driver_.OnModal("zf_replace", [](TFormDriver& u) {
    EXPECT_EQ(u["1000"].Text() + "|" + u["1001"].Text(), "Old String Here|New String Here");
    u.Type("1000", "Wall").Type("1001", "").Click(1);  // an empty new text: stored, nothing changed
  });
  script("\n");
  text_tools::run_ctxt();
  std::string stored;
  EXPECT_EQ(read_setting("Zelttools", "Replace Old", stored), 1);
  EXPECT_EQ(stored, "Wall");
  driver_.OnModal("zf_replace", [](TFormDriver& u) {
    // An empty text stored reads as absent: its default again.
    EXPECT_EQ(u["1000"].Text() + "|" + u["1001"].Text(), "Wall|New String Here");
    u.Type("1000", "x").Click(2);  // Cancel stores nothing
  });
  script("\n");
  text_tools::run_ctxt();
  EXPECT_EQ(read_setting("Zelttools", "Replace Old", stored), 1);
  EXPECT_EQ(stored, "Wall");
}

TEST_F(Drafting, FindMarksEveryMatchAndEditIgnoresOtherEntities) {
  add_text("WALL", 0, 0);
  add_text("drywall", 10, 0);
  add_text("Floor", 20, 0);
  script("wall\n");
  text_tools::run_ftxt();
  const std::size_t two = h().markers.size();
  EXPECT_GT(two, 0u);
  script("\n");  // an empty string: every text
  text_tools::run_ftxt();
  EXPECT_EQ(h().markers.size() * 2, two * 3);  // three marks; the redraw cleared the earlier two
  sds_name line;
  add_line(0, 50, 10, 50, line);
  script("5,50\n");
  text_tools::run_de();  // a line: no dialog
}

TEST_F(Drafting, MarkCountersContinueFromTheDrawing) {
  EXPECT_EQ(marks::next_number("item_mark"), "1");
  script("\n<esc>\n");  // the offered number, then the location cancelled
  marks::run_iim();
  EXPECT_EQ(marks::next_number("item_mark"), "2");
  set_layer_zero_text("bubble_mark", "7");
  EXPECT_EQ(marks::next_number("bubble_mark"), "8");
  // The last number is read whole: "7O" was taken as 7 and "x" as 0, giving a number twice.
  for (const char* damaged : {"7O", "x", "7 8"}) {
    set_layer_zero_text("bubble_mark", damaged);
    std::string refusal;
    try {
      marks::next_number("bubble_mark");
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_NE(refusal.find("the drawing's layer \"0\": the \"bubble_mark\" record"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("is no number"), std::string::npos) << refusal;
  }
  const sds_point p1 = {0, 0, 0}, close_by = {-1, 0, 0};
  const marks::leader l = marks::leader_towards(p1, close_by, 2.5);
  EXPECT_DOUBLE_EQ(l.p2[0], -10);  // lengthened to 4 h
  EXPECT_DOUBLE_EQ(l.shoulder_angle, 3.14159265358979323846);
}

TEST_F(Drafting, GridLabelsAndLayerLists) {
  const std::vector<std::string>& labels = section_marks::grid_labels();
  ASSERT_EQ(labels.size(), 52u);
  EXPECT_EQ(labels[25] + labels[26] + labels[51], "Z126");
  EXPECT_EQ(layer_tools::layer_list({"A", "B", "A"}), "A,B,A,");
  EXPECT_EQ(section_marks::next_section_index(), 0);
}

TEST_F(Drafting, EraseByLayerChoicesActAsOneAndAreStoredAtOnce) {
  driver_.OnModal("zu_elayer", [](TFormDriver& u) {
    const gui::TControl& list = u["1026"];
    ASSERT_EQ(list.ItemCount(), 2);  // Walls and WALLS once
    EXPECT_TRUE(list.ItemSelected(0) && list.ItemSelected(1));
    EXPECT_TRUE(u["1025"].Checked());  // "Select", the default
    u.Check("1027", true);
    EXPECT_FALSE(u["1025"].Checked());
    u.Click(2);
  });
  auto d = gui::CreateForm<zu_elayer>(std::vector<std::string>{"Walls", "Roof", "WALLS"});
  EXPECT_EQ(d->DoModal(), zu_elayer::kCancel);
  std::string method;
  ASSERT_EQ(read_setting("Zelttools", "layer Method", method), 1);
  EXPECT_EQ(method, "Visible");

  driver_.OnModal("zu_elayer", [](TFormDriver& u) {
    EXPECT_TRUE(u["1027"].Checked());
    u.SelectItems("1026", {1}).Click(1);  // "Roof" deselected: its entities are spared
  });
  d = gui::CreateForm<zu_elayer>(std::vector<std::string>{"Walls", "Roof"});
  ASSERT_EQ(d->DoModal(), zu_elayer::kOk);
  EXPECT_EQ(d->chosen, (std::vector<std::string>{"Walls"}));
  EXPECT_TRUE(d->visible);
}

TEST(MultipleOffset, EachCopyStandsOnItsOwnSpacing) {
  const struct {
    const char* record;
    const char* copies;  // distance/colour of lines two to four
  } cases[] = {
      {"2 110 255 40 255 75 255", "110/255 150/255 225/255"},
      {"1 100 3 0 4 50 5", "100/3 0/4 150/5"},  // a zero spacing skips its line alone
  };
  for (const auto& c : cases) {
    std::string got;
    for (const offsets::copy_plan& p : offsets::plan_of(c.record))
      got += (got.empty() ? "" : " ") + std::to_string(static_cast<int>(p.distance)) + "/" + std::to_string(p.colour);
    EXPECT_EQ(got, c.copies) << c.record;
  }
  // A record cut short or holding a distance or colour that is no number is refused naming the
  // field, where "11O" offset the line by 11 and a missing field by nothing.
  const struct {
    const char* record;
    const char* refusal;
  } damaged[] = {
      {"2 110",
       "the multiple offset settings: the \"multiple offset\" record is cut short: its field 2 (colour of copy 1) is "
       "missing"},
      {"2 11O 255 40 255 75 255", "has a field 1 (distance of copy 1, \"11O\") that is no number"},
      {"2 110 255 4,0 255 75 255", "has a field 3 (distance of copy 2, \"4,0\") that is no number"},
      {"2 110 255 40 255 75 nan", "has a field 6 (colour of copy 3, \"nan\") that is no number"},
  };
  for (const auto& d : damaged) {
    std::string refusal;
    try {
      offsets::plan_of(d.record);
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_NE(refusal.find(d.refusal), std::string::npos) << refusal;
  }
}

}  // namespace
