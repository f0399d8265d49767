// End to end: cadhost runs c:pul of zeltseries.so on plans made by ezdxf (data/make_loads.py,
// which describes each plan), and ezdxf reads back the "panel load" and "panel opening" records
// and the job records of layer "0". Each expected dump carries the hand-worked numbers it checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/tests/cadhost_runner.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

class LoadUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "/load-update-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/config/Morvanta");
    std::filesystem::create_directories(dir_ + "/manual");
    std::ofstream(dir_ + "/manual/Release.txt") << "Release 7.4.2\r\n";
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    sys::Registry& r = sys::Registry::Instance();
    r.SetFile(dir_ + "/config/Morvanta/Registry.txt");
    const std::string key = "Software\\Pellion\\Zeltseries";
    ASSERT_TRUE(r.CreateKey(sys::RegRoot::CurrentUser, key) &&
                r.SetValue(sys::RegRoot::CurrentUser, key, "manual path", sys::RegValue::Text(dir_ + "/manual/")));
    r.SetFile("");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir_);
  }

  // Makes the plan (or takes the drawing given), runs c:pul on it and answers the saved drawing.
  std::string run_pul(const std::string& name, const std::string& plan, std::string in = "") {
    if (in.empty()) {
      in = dir_ + "/" + name + "-in.dxf";
      python("make_loads.py", "'" + in + "' " + plan);
    }
    const cadhost_run run = run_cadhost({dir_, name, "pul\n", {MODULE_PATH}, in});
    EXPECT_NE(run.exit_code, -1);
    EXPECT_EQ(run.exit_code, 0) << run.transcript;
    said_ = run.transcript;
    return run.saved;
  }
  std::string dump(const std::string& drawing) { return python("read_loads.py", "'" + drawing + "'"); }
  std::string golden(const std::string& name) { return read_file_text(MV_TEST_DATA_DIR "/" + name); }

  std::string dir_, said_;
};

}  // namespace

// L1 (the built-in loading set of a roof type no truss system lists, half span 3 m and the 600 eave of a job with no
// eave setting): G1 rise 3000 tan 22.5 = 1243, G3 (0.7 / cos 22.5 + 0.06) 3.6 + 0.1 x 3 = 3.243628, G4 0.5 x 3.6 = 1.8,
// G8 (0.3 + 0.04) 2.4 = 0.816, G11 0.0006 x 35^2 = 0.735; its window starts from G3 .. G7 and G10. N2: G8 (0.22 +
// 0.04) 2.4 = 0.624. The window in no wall: six zeros and no factored loads. Job status flag 1 set, version of
// Release.txt.
TEST_F(LoadUpdate, WallsWithoutTrussesOrFloorsAreWrittenBackAndStampedAndASecondRunChangesNothing) {
  const std::string first = run_pul("walls", "walls");
  EXPECT_NE(said_.find("\nUpdating Imposed Loads...\n"), std::string::npos) << said_;
  const std::string seen = dump(first);
  EXPECT_EQ(seen, golden("loads-walls.golden"));
  EXPECT_EQ(dump(run_pul("walls-again", "", first)), seen);
}

TEST_F(LoadUpdate, ADrawingWithNothingToUpdateIsLeftAlone) {
  const std::string in = dir_ + "/none-in.dxf";
  python("make_loads.py", "'" + in + "' none");
  EXPECT_EQ(dump(run_pul("none", "", in)), dump(in));
}

// Truss dead load R2 = 1.0 kPa x 0.94 m + 0.06 = 1.0 kN/m, live R3 0.25 x 0.94 = 0.235.
// A1: 1.0 x 1200 / 6000 = 0.2 on G3, 0.235 x 0.2 = 0.047 on G4; its 1000 window carries the truss
// where it stands, 500 from its start: 1.0 x 1.2 = 1.2 kN.
// B1, B2: the crossing at their shared end halves it, 0.1 each. C1: the heavier girder (R2 =
// 1.0 x 3.14 + 0.06 = 3.2) gives G3 its maximum, the lighter one (1.06) nothing. E1: the truss
// ends 0.5 short of the eave and is lengthened by its length, 999.5, to 1879.5: 0.31325.
// F1: the jack is cut back at the truncated truss (1200 long), which becomes its support, so
// the wall carries 900 of it: 0.15. G1 keeps the loads of its entered spans (G3 3.243628 +
// floor dead 0.31 x 2 = 3.863628, G10 1.5 x 2 = 3.0); its window keeps those, O5 3.0, and
// carries the truss crossing it as a 1.2 kN point load 500 from its start. Each wall a truss crosses keeps the heaviest
// piece's whole share as the reaction on the stud under it: A1 1.0 x 1.2 = 1.2 kN (0.235 x 1.2 = 0.282 live), B1 and B2
// half of it, E1 the lengthened 1879.5, F1 900 of the trimmed jack; C1's girders lie along it and G1 carries its span.
TEST_F(LoadUpdate, RoofLoadsReachTheWallsAndOpeningsUnderTheTrusses) {
  EXPECT_EQ(dump(run_pul("roof", "roof")), golden("loads-roof.golden"));
  // G1's truss bears at 2450 on a wall 2400 high: the roof was laid higher than the wall, said.
  EXPECT_NE(said_.find("Panel G1: trusses on it bear at the level 2450, its top is at 2400"), std::string::npos)
      << said_;
  EXPECT_EQ(said_.find("Panel A1: trusses on it bear"), std::string::npos) << said_;
}

// The trusses were designed on the support lines of S1 and S3 (clear spans, as the truss module
// took them): each 10200 truss is cut at 5100, midway between its two supports, so S1 and S3 each
// carry 5100 of it, 1.0 x 1.0 + 0.06 = 1.06 kN/m x 5.1 = 5.406 kN a truss (live 0.25 x 5.1 =
// 1.275), five of them over the 6000 wall 4.505 kN/m; the internal S2 they cross carries none,
// and is named, as is the support line along no wall.
TEST_F(LoadUpdate, WallsCarryWhatTheTrussesWereDesignedOnAndAMismatchIsNamed) {
  const std::string out = dump(run_pul("supports", "supports"));
  for (const char* wall : {"S1", "S3"}) {
    EXPECT_NE(out.find(std::string("wall ") + wall + " load 'SLATE L N2 0 \"0 0.000000 0.000000 4.505000 1.062500 "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(std::string("wall ") + wall + " truss '5.406000 1.275000 "), std::string::npos) << out;
  }
  EXPECT_NE(out.find("wall S2 load 'SLATE L N2 0 \"0 0 0 0 0 0 0 0 0.624000 "), std::string::npos) << out;
  EXPECT_EQ(out.find("wall S2 truss"), std::string::npos) << out;
  EXPECT_NE(said_.find("Panel S2: trusses cross this load-bearing wall, but no support line of theirs runs along it"),
            std::string::npos)
      << said_;
  EXPECT_NE(said_.find("The support line from 0,20000 to 6000,20000 runs along no load-bearing wall"),
            std::string::npos)
      << said_;
  EXPECT_EQ(said_.find("Panel S1:"), std::string::npos) << said_;
}

// The girder GI1 (6200 long, across P1 and P2 at 100 and 6100 of it) carries five trusses at x
// 1000 to 5000, each cut midway between the girder and Q1 (y 4500): 1600 of each, 1.06 x 1.6 =
// 1.696 kN dead, 0.25 x 1.6 = 0.4 live, on the girder. By the lever rule each end takes 1.696 x (5
// + 4 + 3 + 2 + 1) / 6 = 4.24 kN (live 1.0); the girder's own 0.5 x 1.0 + 0.06 = 0.56 kN/m over
// its 3100 halves adds 1.736, so P1 and P2 carry (4.24 + 1.736) / 6 = 0.996 kN/m and the stud under
// each end 5.976 kN. The window under the girder's end in P2 carries that whole reaction as one
// point load where the girder lands, 500 from its start, named with the girder. Q1 takes 2100 of each truss: 2.226 kN,
// 5 x 2.226 / 6 = 1.855 kN/m. A girder on no wall is named with what it carries, and c:pul fails.
TEST_F(LoadUpdate, AGirderCarriesItsTrussesToTheWallsItBearsOn) {
  const std::string saved = run_pul("girder", "girder"), out = dump(saved);
  // A second run finds the same loads: no point load of the first stays beside its own again.
  EXPECT_EQ(dump(run_pul("girder-again", "", saved)), out);
  for (const char* wall : {"P1", "P2"}) {
    EXPECT_NE(out.find(std::string("wall ") + wall + " load 'SLATE L N2 0 \"0 0.000000 0.000000 0.996000 0.231250 "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(std::string("wall ") + wall + " truss '5.976000 1.387500 "), std::string::npos) << out;
  }
  EXPECT_NE(out.find("opening 5985,2515 truss '500.000000 5.976000 1.387500 5.860800 3.729600 0.000000 GI1'\n"
                     "wall"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("wall Q1 load 'SLATE L N2 0 \"0 0.000000 0.000000 1.855000 "), std::string::npos) << out;

  const std::string in = dir_ + "/alone-in.dxf";
  python("make_loads.py", "'" + in + "' girder-alone");
  const cadhost_run run = run_cadhost({dir_, "alone", "pul\n", {MODULE_PATH}, in});
  EXPECT_EQ(run.exit_code, 1) << run.transcript;
  EXPECT_NE(run.transcript.find("Girder GI1 bears on no load-bearing wall: the 1.70 kN dead and 0.40 kN live load of "
                                "the trusses it carries reach no wall"),
            std::string::npos)
      << run.transcript;
}

// Joist pieces 3000 long (2820 drawn, lengthened by the 90 wall width at each end), dead
// 0.5 kN/m, across 6000 walls: 0.5 x 3000 / 6000 = 0.25. W2 takes that from the floor at 5400;
// the floor at 2700 then carries W2 (G3 0.25 + G8 0.624 over 1 m) down to W1: 0.874 / 6 + 0.25 =
// 0.395667. W3's top is 50 under its joist (0.25), W4's 100 (nothing). W5's joist at 2701 was
// thinned into the level 2700 and still hands on its load.
TEST_F(LoadUpdate, FloorLoadsAreHandedDownFromTheTopFloor) {
  EXPECT_EQ(dump(run_pul("floors", "floors")), golden("loads-floors.golden"));
}

// The wall's rake angle decides whether trusses bear on its top plate: "0,5" or "nan" is refused
// naming the wall, the record and the field, and the drawing is not written back; intact, the same
// plan updates as it always has.
TEST_F(LoadUpdate, ADamagedRakeAngleIsRefusedNamingTheWall) {
  const std::string plain = dir_ + "/rake-in.dxf";
  python("make_loads.py", "'" + plain + "' walls");
  const struct {
    const char* angle;
    int status;
    const char* said;
  } cases[] = {{"0", 0, nullptr},
               {"0,5", 1, "the \"panel code\" record has a field 4 (rake angle, \"0,5\") that is no number"},
               {"nan", 1, "the \"panel code\" record has a field 4 (rake angle, \"nan\") that is no number"},
               {"1O", 1, "the \"panel code\" record has a field 4 (rake angle, \"1O\") that is no number"}};
  for (const auto& c : cases) {
    const std::string in = dir_ + "/rake-" + std::to_string(&c - cases) + ".dxf";
    python("damage_field.py", "'" + plain + "' '" + in + "' 'panel code' 4 '" + c.angle + "'");
    const cadhost_run run = run_cadhost({dir_, "rake", "pul\n", {MODULE_PATH}, in});
    EXPECT_EQ(run.exit_code, c.status) << c.angle << run.transcript;
    if (c.said)
      EXPECT_NE(run.transcript.find(c.said), std::string::npos) << run.transcript;
    else
      EXPECT_EQ(run.transcript.find("is no number"), std::string::npos) << run.transcript;
  }
}
