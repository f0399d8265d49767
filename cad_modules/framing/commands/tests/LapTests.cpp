// Lap joints at beam ends, their marker circles and the beam level against the wall below.
#include <gtest/gtest.h>

#include <cmath>

#include "PanelEditSupport.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/commands/zf_lap.h"
#include "framing/dialogs/zf_warning.h"

namespace {

// Field 10 the beam's level, 12 and 13 the laps at its start and end.
std::string beam_record(const char* level, const char* laps = "0 0") {
  return std::string("B 1 200 75 0 C X 0 S 5 ") + level + " 256 " + laps + " B X X EOL";
}

class Laps : public PanelEdit {
 protected:
  void SetUp() override {
    PanelEdit::SetUp();
    sds_command(RTSTR, "setvar", RTSTR, "dimtxt", RTREAL, 100.0, 0);
    sds_command(RTSTR, "setvar", RTSTR, "luprec", RTSHORT, 0, 0);
    set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
    // The wall below the beam: level 0, 2700 high.
    panel(0, 0, 3000, 0, 90, {{"panel code", "0 2700 2700 0 0 L 1 E 0 0 0 0 0 0 0 X 3 EOL"}});
  }
  ent beam(const char* level, const char* laps = "0 0") {
    return panel(0, 0, 3000, 0, 90, {{"panel beam", beam_record(level, laps)}}, 3);
  }
  static std::string at(const ent& e, double x, double y) {
    return "<handle " + e.handle() + " " + std::to_string(x) + "," + std::to_string(y) + ">\n";
  }
  static std::string nowhere() { return "9000,9000\n"; }
  static std::string laps(const ent& b) { return b.field("panel beam", 12) + " " + b.field("panel beam", 13); }
  // Each marker circle: layer, colour, centre, radius and its "panel lap" text.
  std::string marks() {
    std::string out;
    for (const ent& c : all("CIRCLE")) {
      std::string layer, tag;
      int colour = 0;
      double radius = 0;
      sds_point centre;
      get_entity_string(c.name, layer, 8);
      get_entity_integer(c.name, colour, 62);
      get_entity_real(c.name, radius, 40);
      get_entity_point(c.name, centre, 10);
      get_xdata_text(c.name, tag, 1000, "panel lap");
      char text[160];
      std::snprintf(text, sizeof text, "%s %d (%g,%g) %g %s;", layer.c_str(), colour,
                    std::round(centre[0] * 1000) / 1000 + 0.0, std::round(centre[1] * 1000) / 1000 + 0.0, radius,
                    tag.c_str());
      out += text;
    }
    return out;
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

TEST_F(Laps, EachPickTogglesTheLapAtTheNearerEndWithItsMarker) {
  ent b = beam("2700");
  // The middle counts as the end; the end again removes it; a typed 100 laps the start.
  script(at(b, 1500, 0) + at(b, 2900, 10) + "100\n" + at(b, 100, 0) + nowhere());
  zf_lap::run_plb();
  EXPECT_EQ(laps(b), "100 0");
  EXPECT_EQ(marks(), "beam 3 (0,0) 135 1;");
  std::string seen = said();
  std::size_t added = seen.find("\nNew Lap Added...\n"), removed = seen.find("\nExisting Lap Found and Removed...\n");
  ASSERT_NE(removed, std::string::npos);
  EXPECT_LT(added, removed);
  EXPECT_NE(seen.find("\nSelect Beam to Lap or Remove...or Enter New Distance to Lap...< 75 >..."), std::string::npos);
  EXPECT_NE(seen.find("\nSelect Beam to Lap or Remove...< 100 >..."), std::string::npos);
  double stored = 0;
  EXPECT_TRUE(read_setting_real("Zeltwall", "panel lap", stored));
  EXPECT_EQ(stored, 100);
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 1 0 1 1 1 EOL");
  // Asked nothing: the beam sits on the wall's top.
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(Laps, TheMiddleLapsTheEndANegativeLapCountsAsNoneAndALapOfNothingIsRefused) {
  ent b = beam("2700", "-5 0");
  script(at(b, 1500, 0) + at(b, 10, 0) + "0\n" + nowhere());
  zf_lap::run_plb();
  EXPECT_EQ(laps(b), "75 75");
  double stored = 0;
  EXPECT_TRUE(read_setting_real("Zeltwall", "panel lap", stored));
  EXPECT_EQ(stored, 75);  // a lap of nothing is no distance
  EXPECT_EQ(marks(), "beam 3 (3000,0) 135 1;beam 3 (0,0) 135 1;");
}

TEST_F(Laps, ABeamOffTheWallTopIsOfferedTheTop) {
  for (int answer : {0, 1}) {
    ent b = beam("2600");
    std::string question;
    driver_.OnModal("zf_warning", [&](gui::TFormDriver& u) {
      question = u.Form().Item(zf_warning::kQuestion).Caption();
      u.Click(answer ? 1 : 2);
    });
    script(at(b, 100, 0) + nowhere());
    zf_lap::run_plb();
    EXPECT_EQ(question,
              "The Wall Height is Set at 2700...\nThe Wall Relative Level is Set at 0...\n"
              "The Beam Relative Level is Set at 2600...\n\nShould You Update the Beam RL to 2700...");
    EXPECT_EQ(b.field("panel beam", 10), answer ? "2700" : "2600");
    EXPECT_EQ(said().find("\nBeam Relative Level Adjusted...\n") != std::string::npos, answer == 1);
    sds_entdel(b.name);
  }
}

// The lap toggled and the levels the beam is held against are read whole: a lap "7S", a beam level
// "27OO" or a beam record given twice is refused naming the beam and the field, and the beam keeps
// its laps, never toggled or levelled by its leading digits.
TEST_F(Laps, ADamagedLapOrLevelIsRefusedAndTheBeamKeepsItsLaps) {
  const struct {
    const char *level, *laps;
    bool twice;
    const char* said;
  } cases[] = {
      {"2700", "7S 0", false, "the \"panel beam\" record has a field 12 (start lap, \"7S\") that is no number"},
      {"27OO", "0 0", false, "the \"panel beam\" record has a field 10 (top level, \"27OO\") that is no number"},
      {"2700", "0 0", true, "the \"panel beam\" record is given twice"},
  };
  for (const auto& c : cases) {
    ent b = beam(c.level, c.laps);
    if (c.twice) set_xdata_texts(b.name, "panel beam", {beam_record(c.level, c.laps), beam_record(c.level, c.laps)});
    script(at(b, 100, 0) + nowhere());
    std::string said;
    try {
      zf_lap::run_plb();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.level << " " << c.laps << ": " << said;
    EXPECT_EQ(laps(b), c.laps);
    EXPECT_EQ(marks(), "");
    sds_entdel(b.name);
  }
}
