// The panel list of the detailing dialog against the host in-process: which panels are listed
// under the filter record, their texts, order and failure flag, the corner correction and the
// current-view limit.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/panel_detailing/zf_panel_build.h"

namespace {

const std::string kDefault = "0 0 0 0 0 0 0 0 0 Walls 0 EOL";

class PanelList : public HostSession {
 protected:
  // A TRACE from (x, y) along x, 90 wide, with the records, its fourth corner left of its first
  // edge; `reversed` puts it to the right.
  void panel(double x, double y, std::vector<std::pair<const char*, std::string>> records, bool reversed = false) {
    sds_point a = {x, y, 0}, b = {x, y + (reversed ? 90 : -90), 0}, c = {x + 3000, y, 0},
              d = {x + 3000, y + (reversed ? 90 : -90), 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, a, 11, b, 12, c, 13, d, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    sds_name e;
    sds_entlast(e);
    for (const auto& [app, text] : records) set_xdata_text(e, app, text);
  }
  static std::string code(const char* label, const char* number) {
    return std::string("0 2400 2400 0 0 ") + label + " " + number + " 0 0 0 0 0 0 0 0 0 0 EOL";
  }
  static std::string load(const char* kind) { return std::string("0 ") + kind + " 0 EOL"; }
  std::vector<std::string> texts(const std::string& filter) {
    zf_panel_build build;
    EXPECT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, build.selection), RTNORM);
    sds_sslength(build.selection, &build.selection_length);
    std::vector<std::string> out;
    for (const auto& l : build.collect_panel_lines(filter)) out.push_back(l.text + (l.failed ? " [red]" : ""));
    sds_ssfree(build.selection);
    return out;
  }
};

}  // namespace

TEST_F(PanelList, FilteredOrderedAndFlagged) {
  panel(0, 0, {{"panel code", code("W", "12")}, {"panel load", load("N")}});
  panel(0, 1000, {{"panel code", code("W", "9")}, {"panel load", load("L")}, {"Panel Failed", "x"}});
  panel(0, 2000, {{"panel code", code("W", "123456789")}, {"panel load", load("S")}});
  panel(0, 3000, {{"panel beam", "0 0 0 0 0 Standard 0 4 0 0 0 0 0 0 B EOL"}});
  panel(0, 4000, {{"panel beam", "0 0 0 0 0 Webbed 0 3 0 0 0 0 0 0 B EOL"}});
  panel(0, 5000, {{"panel ceiling", "0123456789"}});
  panel(0, 6000, {{"panel ceiling", "0 0 0 0 0 0 0 C 0 0 0 0 0 15 EOL"}});
  panel(0, 7000, {{"panel code", code("W", "5")}, {"panel load", load("X")}});
  // 3 and 9 by number; 123456789 keeps 3456789 as its key and sorts after 15.
  EXPECT_EQ(texts(kDefault),
            (std::vector<std::string>{"B3   Webbed Beam", "W9   Load Bearing [red]", "W12   Non Load Bearing",
                                      "C15   Ceiling Panel", "W123456789   Structural"}));
  const struct {
    const char* filter;
    std::vector<std::string> listed;
  } filters[] = {
      {"1 1 0 1 1 0 0 0 0 Walls 0 EOL", {"W12   Non Load Bearing"}},
      {"0 1 1 1 1 0 0 0 0 Walls 0 EOL", {"W9   Load Bearing [red]"}},
      {"1 1 1 0 0 0 0 0 0 Walls 0 EOL", {"B3   Webbed Beam", "C15   Ceiling Panel"}},
  };
  for (const auto& f : filters) EXPECT_EQ(texts(f.filter), f.listed) << f.filter;

  // Truck order: the stack "12 15" comes first, the rest keep their number order.
  sds_point a = {0, -500, 0}, b = {0, -400, 0};
  sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, "trucks", 10, a, 11, b, 12, a, 13, b, 0);
  ASSERT_EQ(sds_entmake(l), RTNORM);
  sds_relrb(l);
  set_xdata_on_last_entity("TRUCK_STACK", "12 15");
  EXPECT_EQ(texts("0 0 0 0 0 0 0 0 0 Walls 1 EOL"),
            (std::vector<std::string>{"W12   Non Load Bearing", "C15   Ceiling Panel", "B3   Webbed Beam",
                                      "W9   Load Bearing [red]", "W123456789   Structural"}));
}

TEST_F(PanelList, ReversedPanelIsCorrected) {
  panel(0, 500, {{"panel code", code("W", "2")}, {"panel load", load("L")}});
  texts(kDefault);
  EXPECT_EQ(h().transcript.text().find("Panel Orientation Corrected..."), std::string::npos);
  panel(0, 0, {{"panel code", code("W", "1")}, {"panel load", load("L")}}, true);
  texts(kDefault);
  sds_name e;
  sds_entlast(e);
  sds_point c10, c11, c12, c13;
  get_entity_point(e, c10, 10);
  get_entity_point(e, c11, 11);
  get_entity_point(e, c12, 12);
  get_entity_point(e, c13, 13);
  EXPECT_EQ(c10[0], 3000);
  EXPECT_EQ(c11[0], 3000);
  EXPECT_EQ(c11[1], 90);
  EXPECT_EQ(c12[0], 0);
  EXPECT_EQ(c12[1], 0);
  EXPECT_EQ(c13[0], 0);
  EXPECT_EQ(c13[1], 90);
  EXPECT_NE(h().transcript.text().find("Panel Orientation Corrected..."), std::string::npos);
}

TEST_F(PanelList, CurrentViewOnly) {
  panel(100, 100, {{"panel code", code("W", "1")}, {"panel load", load("L")}});
  panel(5000, 5000, {{"panel code", code("W", "2")}, {"panel load", load("L")}});
  panel(4000, 5000, {{"panel code", code("W", "3")}, {"panel load", load("L")}});  // on the border of B
  const std::string view_only = "0 0 0 0 0 0 1 0 0 Walls 0 EOL";
  EXPECT_TRUE(texts(view_only).empty()) << "no view A: nothing listed";
  for (const auto& [name, cx, cy] : {std::tuple{"A", 500.0, 500.0}, std::tuple{"B", 6000.0, 6000.0}}) {
    sds_point c = {cx, cy, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "VIEW", 2, name, 70, 0, 10, c, 40, 4000.0, 41, 4000.0, 0);
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
  }
  sds_command(RTSTR, "view", RTSTR, "r", RTSTR, "B", 0);
  EXPECT_EQ(texts(view_only), (std::vector<std::string>{"W2   Load Bearing"}));
  sds_command(RTSTR, "view", RTSTR, "r", RTSTR, "A", 0);
  EXPECT_EQ(texts(view_only), (std::vector<std::string>{"W1   Load Bearing"}));
}

// Which frames the build lists, and under which name, comes from their records read whole: a
// record given twice is refused naming the frame, never listed under its first copy's name.
TEST_F(PanelList, AFrameRecordGivenTwiceIsRefusedNamingIt) {
  panel(0, 0, {{"panel code", code("W", "12")}, {"panel load", load("N")}});
  sds_name e;
  sds_entlast(e);
  set_xdata_texts(e, "panel code", {code("W", "12"), code("W", "13")});
  std::string handle, said;
  get_entity_string(e, handle, 5);
  try {
    texts(kDefault);
  } catch (const record_error& r) {
    said = r.what();
  }
  EXPECT_EQ(said, "the frame (handle " + handle + "): the \"panel code\" record is given twice");
}
