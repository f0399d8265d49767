// Reversing and mirroring wall panels and beams made in the host.
#include <gtest/gtest.h>

#include <cmath>

#include "PanelEditSupport.h"
#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/commands/zf_mirror.h"
#include "framing/commands/zf_reverse.h"

namespace {

// Fields 1 and 2 the end heights, 4 the rake, 9 and 10 the end pair, 15 the label's handle.
std::string code(const char* heights, const char* angle, const std::string& label = "X",
                 const char* pair = "start end") {
  return std::string("0 ") + heights + " 0 " + angle + " L 1 E 0 " + pair + " 0 0 0 0 " + label + " 3 EOL";
}

class PanelShapes : public PanelEdit {
 protected:
  void SetUp() override {
    PanelEdit::SetUp();
    set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  }
  ent label(double x, double y, const char* text) {
    sds_point at = {x, y, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "TEXT", 8, "w_label", 10, at, 11, at, 40, 100.0, 1, text, 72, 4, 73, 0, 0);
    EXPECT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    ent e;
    sds_entlast(e.name);
    return e;
  }
  static std::string corners(const ent& e) {
    sds_point c[4];
    get_entity_corners(e.name, c[0], c[1], c[2], c[3]);
    std::string out;
    for (const sds_point& p : c) out += format_point(p);
    return out;
  }
  static std::string format_point(const sds_point p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", std::round(p[0] * 1e6) / 1e6 + 0.0, std::round(p[1] * 1e6) / 1e6 + 0.0);
    return text;
  }
  static std::string place(const ent& text) {
    sds_point at;
    get_entity_point(text.name, at, 11);
    return format_point(at);
  }
  void reverse(const std::vector<ent>& picked) {
    std::string answer;
    for (const ent& e : picked) answer += pick(e);
    script(answer + "\n");
    zf_reverse::run_prf();
  }
};

}  // namespace

TEST_F(PanelShapes, ReversingARakedPanelTurnsItsRecordAndLabelAndTwiceRestoresIt) {
  ent text = label(1500, -120, "L1");
  ent wall = panel(0, 0, 3000, 0, 90, {{"panel code", code("2400 2600", "3.814", text.handle())}});
  reverse({wall});
  EXPECT_EQ(corners(wall), "(3000,-45)(3000,45)(0,-45)(0,45)");
  EXPECT_EQ(fields_of(wall.record("panel code")), code("2600 2400", "-3.814", text.handle(), "end start"));
  EXPECT_EQ(place(text), "(1500,120)");  // beside the new second side, out by 0.75 of its height
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 1 0 1 1 1 EOL");

  reverse({wall});
  EXPECT_EQ(corners(wall), "(0,45)(0,-45)(3000,45)(3000,-45)");
  EXPECT_EQ(fields_of(wall.record("panel code")), fields_of(code("2400 2600", "3.814", text.handle())));
  EXPECT_EQ(place(text), "(1500,-120)");
}

TEST_F(PanelShapes, BeamLapsMoveToTheOtherEndAndBothRecordsOfOneTraceTurn) {
  ent beam = panel(0, 1000, 3000, 1000, 90, {{"panel beam", "B 1 200 75 0 C X 0 S 5 2700 256 75 0 B 9 X EOL"}});
  ent both = panel(
      0, 2000, 3000, 2000, 90,
      {{"panel beam", "B 1 200 75 0 C X 0 S 5 2700 256 0 100 B X X EOL  "}, {"panel code", code("2400 2400", "0")}});
  ent flat = panel(0, 3000, 3000, 3000, 90, {{"panel code", code("2700 2700", "0")}});
  reverse({beam, both, flat});
  EXPECT_EQ(beam.field("panel beam", 12) + "/" + beam.field("panel beam", 13), "0/75");
  EXPECT_EQ(beam.record("panel beam").back(), 'L');
  EXPECT_EQ(both.field("panel beam", 12) + "/" + both.field("panel beam", 13), "100/0");
  EXPECT_EQ(both.field("panel code", 9) + "/" + both.field("panel code", 10), "end/start");
  EXPECT_EQ(corners(both), "(3000,1955)(3000,2045)(0,1955)(0,2045)");
  EXPECT_EQ(flat.field("panel code", 4), "0.000");
}

TEST_F(PanelShapes, ALockedJobOrADamagedRecordIsLeftWhole) {
  ent good = panel(0, 0, 3000, 0, 90, {{"panel code", code("2400 2600", "3.814")}});
  ent damaged = panel(0, 1000, 3000, 1000, 90, {{"panel code", "0 2400 2600 0 3.814 L 1 E 0 start end"}});
  ent beam = panel(0, 2000, 3000, 2000, 90, {{"panel beam", "B 1 200 75 0 C X 0 S 5 2700 256 75 0 B X"}});
  std::string before_good = corners(good), before_damaged = corners(damaged), before_beam = corners(beam);

  sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, "w_label", RTSTR, "", 0);
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "w_label", layer), RTNORM);
  set_entity_integer(layer, 4, 70);
  zf_reverse::run_prf();  // asks nothing
  EXPECT_NE(said().find("** Alert: \nSorry...Job Is Locked...Unlock to Proceed... **"), std::string::npos) << said();
  EXPECT_EQ(corners(good), before_good);
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 1 0 1 1 1 EOL");

  set_entity_integer(layer, 0, 70);
  reverse({good, damaged, beam});
  EXPECT_NE(corners(good), before_good);
  EXPECT_EQ(corners(damaged), before_damaged);
  EXPECT_EQ(damaged.field("panel code", 1), "2400");
  EXPECT_EQ(corners(beam), before_beam);
  EXPECT_EQ(beam.field("panel beam", 12), "75");
  EXPECT_NE(said().find("** Alert: Error in Panel Code Data... **"), std::string::npos);
  EXPECT_NE(said().find("** Alert: Error in Beam Data... **"), std::string::npos);
}

TEST_F(PanelShapes, TheListDialogsReverseTheirOwnSelection) {
  ent wall = panel(0, 0, 3000, 0, 90, {{"panel code", code("2400 2600", "3.814")}});
  owned_selection panels;
  panels.add(wall.name);
  zf_reverse().reverse_panels(panels.name());
  EXPECT_EQ(wall.field("panel code", 4), "-3.814");
  EXPECT_EQ(panels.count(), 1);  // still the caller's
}

TEST_F(PanelShapes, MirroredCopiesRunTheOtherWayWithTheirRakeTurned) {
  ent raked = panel(0, 0, 3000, 0, 90, {{"panel code", code("2400 2662", "5")}});
  ent flat = panel(0, 1000, 3000, 1000, 90, {{"panel code", code("2700 2700", "0")}});
  ent beam = panel(0, 2000, 3000, 2000, 90, {{"panel beam", "B 1 200 75 0 C X 0 S 5 2700 256 75 0 B X EOL"}});
  sds_point a = {0, 3000, 0}, b = {3000, 3000, 0};
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  std::string before = corners(raked);
  script(pick(raked) + pick(flat) + pick(beam) + "<handle " + all("LINE")[0].handle() + ">\n\n5000,0\n");
  zf_mirror::run_pmi();

  EXPECT_EQ(corners(raked), before);
  EXPECT_EQ(fields_of(raked.record("panel code")), fields_of(code("2400 2662", "5")));
  std::vector<ent> traces = all("TRACE");
  ASSERT_EQ(traces.size(), 6u);
  // The copy starts where the original ended: 2400 + 3000 tan 5 degrees = 2662.47.
  EXPECT_EQ(corners(traces[3]), "(7000,45)(7000,-45)(10000,45)(10000,-45)");
  EXPECT_EQ(fields_of(traces[3].record("panel code")), code("2662 2400", "-5.000", "X", "end start"));
  EXPECT_EQ(fields_of(traces[4].record("panel code")), code("2700 2700", "0.000", "X", "end start"));
  EXPECT_EQ(corners(traces[5]), "(7000,2045)(7000,1955)(10000,2045)(10000,1955)");
  EXPECT_EQ(traces[5].field("panel beam", 12), "75");  // a beam's record is not touched
  std::vector<ent> lines = all("LINE");
  ASSERT_EQ(lines.size(), 2u);
  sds_point start;
  get_entity_point(lines[1].name, start, 10);
  EXPECT_EQ(format_point(start), "(10000,3000)");
  EXPECT_NE(said().find("\nMirroring Panels Now Complete...\n"), std::string::npos);
}

TEST_F(PanelShapes, ACancelledMirrorMakesNothing) {
  ent wall = panel(0, 0, 3000, 0, 90, {{"panel code", code("2400 2400", "0")}});
  script(pick(wall) + "\n<esc>\n");
  zf_mirror::run_pmi();
  EXPECT_EQ(all("TRACE").size(), 1u);
  EXPECT_EQ(said().find("Mirroring Panels..."), std::string::npos);
}

// A rake angle or start height that is no number, or a code given twice, is refused naming the
// panel before anything is mirrored or reversed, never turned as its leading digits. (Reversing
// swaps the end heights as they stand: it reads no height.)
TEST_F(PanelShapes, ADamagedRakeOrACodeGivenTwiceIsRefusedBeforeAnythingMoves) {
  const struct {
    const char* heights;
    const char* angle;
    bool twice;
    const char* said;
  } cases[] = {
      {"2400 2662", "5,0", false, "the \"panel code\" record has a field 4 (rake angle, \"5,0\") that is no number"},
      {"2400 2662", "nan", false, "the \"panel code\" record has a field 4 (rake angle, \"nan\") that is no number"},
      {"24OO 2662", "5", false, "the \"panel code\" record has a field 1 (start height, \"24OO\") that is no number"},
      {"2400 2662", "5", true, "the \"panel code\" record is given twice"},
  };
  for (const auto& c : cases) {
    for (const bool mirror : {true, false}) {
      if (!mirror && std::string(c.heights) != "2400 2662") continue;
      for (const ent& e : all("TRACE")) sds_entdel(e.name);
      for (const ent& e : all("LINE")) sds_entdel(e.name);
      ent wall = panel(0, 0, 3000, 0, 90, {{"panel code", code(c.heights, c.angle)}});
      if (c.twice) set_xdata_texts(wall.name, "panel code", {wall.record("panel code"), wall.record("panel code")});
      const std::string before = corners(wall);
      std::string said;
      try {
        if (mirror) {
          script(pick(wall) + "\n5000,0\n");
          zf_mirror::run_pmi();
        } else {
          reverse({wall});
        }
      } catch (const record_error& e) {
        said = e.what();
      }
      EXPECT_NE(said.find(c.said), std::string::npos) << c.angle << (mirror ? " mirror: " : " reverse: ") << said;
      EXPECT_EQ(all("TRACE").size(), 1u) << c.angle;
      EXPECT_EQ(corners(wall), before) << c.angle;
    }
  }
}
