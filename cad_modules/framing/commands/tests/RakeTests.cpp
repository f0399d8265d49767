// Raking wall panels by angle, by rise and to a roof plane, with their noggin rows recomputed
// from the system's NOGGIN_SETTING line (rows by equal division at most 1200 apart).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PanelEditSupport.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/commands/zf_rake.h"
#include "framing/commands/zf_rake_plane.h"

namespace {

// Load field 1 the wall kind, 9 the noggin rows, 14 the terminator.
const char* const kLoad = "x L W 0 G D 600 Y 900 old 0 0 0 0 EOL";

PanelEdit::records wall(const char* heights, const char* load = kLoad) {
  return {{"panel trace", "Sys Sys 90 90 6000 0 1 EOL"},
          {"panel code", std::string("0 ") + heights + " 0 0 L 1 E 0 start end 0 0 0 0 X 3 EOL"},
          {"panel load", load}};
}

class Raking : public PanelEdit {
 protected:
  void SetUp() override {
    PanelEdit::SetUp();
    library_ =
        ::testing::TempDir() + "/rake-library-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::create_directories(library_);
    std::ofstream(library_ + "Sys.wal", std::ios::binary)
        << "BUILD_SETTINGS x\r\nNOGGIN_SETTING 1 X X 1200 1 X X X X 0 EOL\r\n";
    write_setting("Zeltseries", "library path", library_);
    set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    PanelEdit::TearDown();
  }
  static std::string at(const ent& e, double x, double y) {
    return "<handle " + e.handle() + " " + std::to_string(x) + "," + std::to_string(y) + ">\n";
  }
  static std::string heights(const ent& e) {
    return e.field("panel code", 1) + " " + e.field("panel code", 2) + " " + e.field("panel code", 4);
  }
  std::string stored(const char* name) {
    std::string value;
    read_setting("Zeltwall", name, value);
    return value;
  }
  std::size_t count(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = said().find(text); at != std::string::npos; at = said().find(text, at + 1)) ++n;
    return n;
  }
  std::string library_;
};

}  // namespace

TEST_F(Raking, ByAngleTheFarEndRisesFromTheStartHeightAndTheNogginRowsFollow) {
  ent a = panel(0, 0, 3000, 0, 90, wall("2400 2400"));
  ent b = panel(0, 1000, 3000, 1000, 90, wall("2400 2400"));
  ent beam = panel(0, 2000, 3000, 2000, 90, {{"panel beam", "B 1 EOL"}});
  // A pick as far from corner 1 as from corner 3 counts as nearer the start; the second pick of
  // the same end sets the same rise again; a typed 7.5 rakes the next panel from its far end.
  script(at(a, 1500, 45) + at(beam, 10, 2000) + at(a, 100, 0) + "7.5\n" + at(b, 2900, 1000) + "\n");
  zf_rake::run_pra();
  EXPECT_EQ(heights(a), "2400 2662 5.0");  // 2400 + 3000 tan 5 degrees
  EXPECT_EQ(heights(b), "2795 2400 -7.500");
  EXPECT_EQ(stored("raked settings"), "300 7.5");
  // The noggin rows of the higher end, 2662 (a) and 2795 (b), split in three.
  EXPECT_EQ(a.field("panel load", 9), " 887 1775");
  EXPECT_EQ(b.field("panel load", 9), " 932 1863");
  EXPECT_EQ(beam.record("panel beam"), "B 1 EOL");
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 0 1 1 1 1 EOL");
  ASSERT_FALSE(h().markers.empty());
  EXPECT_EQ(h().markers.back().colour, 2);
}

TEST_F(Raking, ATypedAngleThatIsNoNumberIsRefusedAndAskedAgain) {
  ent a = panel(0, 0, 3000, 0, 90, wall("2400 2400"));
  script("steep\n" + at(a, 100, 0) + "\n");
  zf_rake::run_pra();
  EXPECT_EQ(heights(a), "2400 2662 5.0");
  EXPECT_EQ(stored("raked settings"), "");
  std::size_t refused = said().find("\nThe Angle Must Be a Number...steep...\n");
  ASSERT_NE(refused, std::string::npos);
  EXPECT_NE(said().find("\nEnter New Angle or Select Panel to Rake < 5.0 >...", refused), std::string::npos);
}

TEST_F(Raking, DamagedRecordsAreToldAndLeftAsTheyWere) {
  ent a = panel(0, 0, 3000, 0, 90, wall("2400 2400", "x L W 0 G D 600 Y 900 old"));
  set_xdata_text(a.name, "panel code", "0 2400 2400 0 0 L 1 E");
  script(at(a, 100, 0) + "\n");
  zf_rake::run_pra();
  EXPECT_EQ(a.record("panel code"), "0 2400 2400 0 0 L 1 E");
  EXPECT_EQ(a.record("panel load"), "x L W 0 G D 600 Y 900 old");
  EXPECT_EQ(count("** Alert: Error in Panel Code Data... **"), 1u);
  EXPECT_EQ(count("** Alert: Error in Panel Load Data... **"), 1u);
}

TEST_F(Raking, ByRiseInArchitecturalUnitsTheRiseIsKeptInMillimetres) {
  sds_command(RTSTR, "setvar", RTSTR, "lunits", RTSHORT, 4, 0);
  // 120 inches long: 3048 mm.
  ent a = panel(0, 0, 120, 0, 3.5, wall("2400 2400"));
  ent b = panel(0, 100, 120, 100, 3.5, wall("2400 2400"));
  script("12\"\n" + at(a, 1, 0) + at(b, 119, 100) + "\n");
  zf_rake::run_prh();
  EXPECT_EQ(stored("raked settings"), "304.800 5.0");
  // 300 mm and then twelve inches, as the host writes them in architectural units (zero inches
  // suppressed).
  EXPECT_NE(said().find("\nEnter New Height or Select Panel to Rake < 11 13/16\" >..."), std::string::npos) << said();
  EXPECT_NE(said().find("\nSelect Panel to Rake < 1' >..."), std::string::npos) << said();
  EXPECT_EQ(heights(a), "2400 2705 5.711");  // atan(304.8 / 3048)
  EXPECT_EQ(heights(b), "2705 2400 -5.711");
}

TEST_F(Raking, ARiseOfNothingLeavesTheHeights) {
  write_setting("Zeltwall", "raked settings", "0 5.0");
  ent a = panel(0, 0, 3000, 0, 90, wall("2400 2400"));
  script(at(a, 100, 0) + "\n");
  zf_rake::run_prh();
  EXPECT_EQ(heights(a), "2400 2400 0.000");
}

namespace {

class PlaneRaking : public Raking {
 protected:
  // A wall on each side of the hinge line y = 0 with its corners 1000 and 1100 from it, one
  // running away from it, and one whose load record is damaged.
  void SetUp() override {
    Raking::SetUp();
    sds_command(RTSTR, "setvar", RTSTR, "orthomode", RTSHORT, 0, 0);
    rising = panel(0, 1050, 3000, 1050, 100, wall("2400 2400"));
    falling = panel(0, -1050, 3000, -1050, 100, wall("2400 2400"));
    away = panel(5000, 1000, 5000, 4000, 90, wall("2400 2400", "x L W 0 G D 600 Y 900 old"));
  }
  std::string walls() { return pick(rising) + pick(falling) + pick(away) + "\n"; }
  ent rising, falling, away;
};

}  // namespace

TEST_F(PlaneRaking, EachWallEndFollowsThePlaneAtItsLowerCorner) {
  script(walls() + "0,0\n10000,0\n5000,1000\n\n");
  zf_rake_plane::run_prp();
  EXPECT_EQ(heights(rising), "2576 2576 0.000");   // 2400 + 1000 tan 10 degrees
  EXPECT_EQ(heights(falling), "2206 2206 0.000");  // 2400 - 1100 tan 10 degrees
  EXPECT_EQ(heights(away), "2576 3105 10.000");    // 2400 + 4000 tan 10 degrees at the far end
  EXPECT_EQ(stored("last rake"), "");              // Enter keeps the angle and stores nothing
  EXPECT_NE(said().find("\nEnter Required Raking Angle...< 10.000 >..."), std::string::npos);
  // The noggin rows of all selected walls, once.
  EXPECT_EQ(rising.field("panel load", 9), " 859 1717");
  EXPECT_EQ(falling.field("panel load", 9), " 1103");
  EXPECT_EQ(count("** Alert: Error in Panel Loading Data... **"), 1u);
  int orthomode = -1;
  get_sysvar_integer("orthomode", orthomode);
  EXPECT_EQ(orthomode, 0);
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 0 1 1 1 1 EOL");
}

TEST_F(PlaneRaking, TheSideOfTheDirectionAndTheSignOfTheAngleDecideWhichWallsRise) {
  const struct {
    const char* direction_and_angle;
    const char* rising;
    const char* falling;
    const char* stored;
  } cases[] = {
      {"5000,-1000\n10\n", "2206 2206 0.000", "2576 2576 0.000", "10.000000000000"},
      {"5000,1000\n-10\n", "2206 2206 0.000", "2576 2576 0.000", "-10.000000000000"},
      {"-5000,1\n10\n", "2576 2576 0.000", "2206 2206 0.000", "10.000000000000"},  // beyond P1, over the line
  };
  for (const auto& c : cases) {
    for (ent* e : {&rising, &falling}) set_xdata_text(e->name, "panel code", wall("2400 2400")[1].second);
    script(walls() + "0,0\n10000,0\n" + c.direction_and_angle);
    zf_rake_plane::run_prp();
    EXPECT_EQ(heights(rising), c.rising) << c.direction_and_angle;
    EXPECT_EQ(heights(falling), c.falling) << c.direction_and_angle;
    EXPECT_EQ(stored("last rake"), c.stored);
  }
}

TEST_F(PlaneRaking, ACancelOrAPlaneWithoutSidesChangesNoWallButTheRowsAreStillUpdated) {
  for (const char* answers : {"0,0\n10000,0\n5000,1000\n<esc>\n", "0,0\n10000,0\n5000,0\n", "0,0\n0,0\n5000,0\n"}) {
    script(walls() + answers);
    zf_rake_plane::run_prp();
    EXPECT_EQ(heights(rising), "2400 2400 0") << answers;
    EXPECT_EQ(rising.field("panel load", 9), " 1200") << answers;
  }
  EXPECT_EQ(count("** Alert: Error in Panel Loading Data... **"), 3u);
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 0 1 1 1 1 EOL");
}

// The start height the rise is added to and the stored rise and angle are read whole: "24OO",
// "2,4e3" or a stored angle "3O" is refused naming the wall or the setting, and the wall is left as
// it was, never raked from the leading digits.
TEST_F(Raking, ADamagedHeightOrSettingIsRefusedAndTheWallIsLeftAlone) {
  const struct {
    const char* heights;
    const char* settings;
    const char* said;
  } cases[] = {
      {"24OO 2400", "300 5", "the \"panel code\" record has a field 1 (start height, \"24OO\") that is no number"},
      {"2,4e3 2400", "300 5", "the \"panel code\" record has a field 1 (start height, \"2,4e3\") that is no number"},
      {"2400 2400", "300 3O", "the angle \"3O\" is no number"},
      {"2400 2400", "3OO 5", "the rise \"3OO\" is no number"},
      {"2400 2400", "300 1,5", "the angle \"1,5\" is no number"},
      {"2400 2400", "nan 5", "the rise \"nan\" is no number"},
  };
  for (const auto& c : cases) {
    write_setting("Zeltwall", "raked settings", c.settings);
    ent a = panel(0, 0, 3000, 0, 90, wall(c.heights));
    const std::string before = a.record("panel code");
    script(at(a, 2900, 45) + "\n");
    std::string said;
    try {
      zf_rake::run_pra();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.heights << " " << c.settings << ": " << said;
    EXPECT_EQ(a.record("panel code"), before);
  }
}
