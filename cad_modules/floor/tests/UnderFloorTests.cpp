// End to end: the pier and post commands, the under-floor settings and the rough-in plan as a
// designer runs them on drawings made by ezdxf; ezdxf and shapely read the saved drawings back.
#include <filesystem>
#include <string>

#include "floor_host_fixture.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-underfloor");
  return folder;
}

class UnderFloor : public floor_host_test {
 protected:
  UnderFloor() : floor_host_test(dir()) {}
  std::string piers(const cadhost_run& r) const { return floor_python("piers.py", "'" + r.saved + "'"); }
};

const std::string kRectangle = "0,0 10000,0 10000,6000 0,6000";

}  // namespace

// The default settings on 5000 long runs: four engaged piers flush with both ends, three isolated
// piers at a step of 2385, three posts at 2462.5; a single post at (1000, 1000) square to the axes;
// a second engaged run over the first draws nothing; a side point on the run line lays the engaged
// piers on its left with the line moved 115 to the right, from 115 to 5 below it, and so does a
// side point at the middle of a slanting run, which names no side.
TEST_F(UnderFloor, RunsAndSinglesWithTheDefaultSettings) {
  const std::string in = make_drawing("make_floor_plan.py", "plain", "");
  const cadhost_run r = run("runs",
                            "ule\n0,0\n5000,0\n2500,500\n"
                            "uli\n0,2000\n5000,2000\n2500,2500\n"
                            "ulp\n0,4000\n5000,4000\n2500,4500\n"
                            "usp\n1000,1000\n\n"
                            "ule\n0,0\n5000,0\n2500,-500\n"
                            "ule\n0,6000\n5000,6000\n1000,6000\n"
                            "ule\n0,8000\n3000,12000\n1500,10000\n",
                            in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(piers(r),
            "zf_engaged_pier 230 3 0,0 230,0 0,110 230,110\n"
            "zf_engaged_pier 230 3 1590,0 1820,0 1590,110 1820,110\n"
            "zf_engaged_pier 230 3 3180,0 3410,0 3180,110 3410,110\n"
            "zf_engaged_pier 230 3 4770,0 5000,0 4770,110 5000,110\n"
            "zf_isolated_pier 230 3 0,2000 230,2000 0,2230 230,2230\n"
            "zf_isolated_pier 230 3 2385,2000 2615,2000 2385,2230 2615,2230\n"
            "zf_isolated_pier 230 3 4770,2000 5000,2000 4770,2230 5000,2230\n"
            "zf_steel_post 75 3 0,4000 75,4000 0,4075 75,4075\n"
            "zf_steel_post 75 3 2462.5,4000 2537.5,4000 2462.5,4075 2537.5,4075\n"
            "zf_steel_post 75 3 4925,4000 5000,4000 4925,4075 5000,4075\n"
            "zf_steel_post 75 3 1037.5,962.5 962.5,962.5 1037.5,1037.5 962.5,1037.5\n"
            "zf_engaged_pier 230 3 0,5885 230,5885 0,5995 230,5995\n"
            "zf_engaged_pier 230 3 1590,5885 1820,5885 1590,5995 1820,5995\n"
            "zf_engaged_pier 230 3 3180,5885 3410,5885 3180,5995 3410,5995\n"
            "zf_engaged_pier 230 3 4770,5885 5000,5885 4770,5995 5000,5995\n"
            "zf_engaged_pier 230 3 92,7931 230,8115 4,7997 142,8181\n"
            "zf_engaged_pier 230 3 1046,9203 1184,9387 958,9269 1096,9453\n"
            "zf_engaged_pier 230 3 2000,10475 2138,10659 1912,10541 2050,10725\n"
            "zf_engaged_pier 230 3 2954,11747 3092,11931 2866,11813 3004,11997\n");
}

// Escape cancels: at the first prompt it opens no settings form (Return does), at the turn it
// draws nothing (Return turns by nothing); either way the command fails and the drawing is as it
// was.
TEST_F(UnderFloor, EscapeAtAPierPromptDrawsNothingAndFails) {
  const std::string in = make_drawing("make_floor_plan.py", "plain", "");
  for (const char* script : {"usi\n<esc>\n", "usi\n0,0\n<esc>\n", "usp\n1000,1000\n<esc>\n", "use\n<esc>\n"}) {
    SCOPED_TRACE(script);
    const cadhost_run r = run("escape", script, in);
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_EQ(r.transcript.find("[dialog"), std::string::npos) << r.transcript;
    EXPECT_EQ(r.transcript.find("no answer"), std::string::npos) << r.transcript;
    EXPECT_EQ(piers(r), "") << r.transcript;
  }
}

// A guide line crossing a 6000 isolated run at 2500: 0 and 2385 (centred on 2500) in the first
// piece, then 4077.5 and 5770, the second piece's first pier left out as a duplicate. A single
// engaged pier is an engaged pier, 230 along by 110 across, carrying its width.
TEST_F(UnderFloor, RunsCentreAnItemOnEveryGuideLineTheyCross) {
  const std::string in = make_drawing("make_floor_plan.py", "guide", "'guide:2500,-1000 2500,1000'");
  const cadhost_run r = run("guide", "uli\n0,0\n6000,0\n3000,500\nuse\n8000,0\n90\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(piers(r),
            "zf_isolated_pier 230 3 0,0 230,0 0,230 230,230\n"
            "zf_isolated_pier 230 3 2385,0 2615,0 2385,230 2615,230\n"
            "zf_isolated_pier 230 3 4077.5,0 4307.5,0 4077.5,230 4307.5,230\n"
            "zf_isolated_pier 230 3 5770,0 6000,0 5770,230 6000,230\n"
            "zf_engaged_pier 230 3 8055,115 8055,-115 7945,115 7945,-115\n");
}

// c:uset: OK on the defaults stores them; "Defaults" then Cancel stores nothing; an entry that is
// no number is named and the form stays open; an isolated size of 250 counts for the very next
// pier, whose first question, answered with Return, opened the form.
TEST_F(UnderFloor, TheSettingsFormStoresNumbersOnlyAndTheNextPierTakesThem) {
  const std::string in = make_drawing("make_floor_plan.py", "settings", "");
  const std::string images = root_ + "/images";
  cadhost_run r = run("defaults", "uset\n<dialog zj_ufloor 1>\n", in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(registry("under_floor"), "230 3000 230 110 1800 75 3000");
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_ufloor-1.png"));
  set_registry("Zeltfloor", "under_floor", "230 2000 230 110 1800 75 3000");
  r = run("cancelled", "uset\n<dialog zj_ufloor 1000=999;1008;2>\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nDefaults Restored..."), std::string::npos);
  EXPECT_EQ(registry("under_floor"), "230 2000 230 110 1800 75 3000");
  r = run("typed", "usi\n\n<dialog zj_ufloor 1005=abc;1;1005=75;1006=;1;1006=0;1;1006=3000;1000= 250;1>\n0,0\n\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.log.find("alert \nSorry...The \"Steel Post Size\" is not a number..."), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("alert \nSorry...The \"Steel Post Spacing\" is empty..."), std::string::npos);
  EXPECT_NE(r.log.find("alert \nSorry...The \"Steel Post Spacing\" must be more than 0..."), std::string::npos);
  EXPECT_EQ(registry("under_floor"), "250 2000 230 110 1800 75 3000");
  EXPECT_EQ(piers(r), "zf_isolated_pier 250 3 125,-125 -125,-125 125,125 -125,125\n");
}

// c:uru on a 10000 x 6000 area at the bearer angle 0 with the default options and settings: the
// perimeter set in by 150 (shapely's mitred buffer), the extent 5700 in two bays of 2850, so one
// guide line across the middle; engaged piers round the perimeter, one centred on each end of the
// guide line; isolated piers along it, centred on it (those at its ends left out where the engaged
// piers stand).
TEST_F(UnderFloor, TheRoughInPlanSetsInTheAreaAndLaysItsRuns) {
  const std::string in = make_drawing("make_floor_plan.py", "area", "'outline:" + kRectangle + "'");
  const cadhost_run r = run("uru", "uru\n5000,3000\n0\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(floor_python("rough_in.py", "'" + r.saved + "' '" + kRectangle + "' 150"),
            "set-in matches\n"
            "guide 150,3000 9850,3000 DASHDOT 3\n"
            "zf_engaged_pier:20 zf_isolated_pier:3\n"
            "engaged on guide ends 2/2\n"
            "interior on guides 3/3\n");
}

// Return at the first question opens the options (rendered), where ticking one perimeter or
// interior kind clears the others of its group; the offset 0 leaves no set-in outline; at the
// angle 90 the guide lines run parallel to Y, the extent 10000 along X in four bays of 2500. Each
// 10000 perimeter line, crossed three times, gets nine engaged piers and each 6000 line three
// between the corners: 24 in all.
TEST_F(UnderFloor, TheOptionsFormAndTheBearerAngle) {
  const std::string in = make_drawing("make_floor_plan.py", "options", "'outline:" + kRectangle + "'");
  const std::string images = root_ + "/images";
  const cadhost_run r = run("uru-options",
                            "uru\n\n<dialog zj_roughin 1017=1;1013=1;1016=1;1015=1;1000=0;1005;1>\n"
                            "<dialog zj_ufloor 2>\n5000,3000\n90\n",
                            in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(registry("roughin_setting"), "1 0 0 1 0 1 0");
  EXPECT_EQ(floor_python("rough_in.py", "'" + r.saved + "' '" + kRectangle + "' 0"),
            "set-in none\n"
            "guide 7500,0 7500,6000 DASHDOT 3\n"
            "guide 5000,0 5000,6000 DASHDOT 3\n"
            "guide 2500,0 2500,6000 DASHDOT 3\n"
            "zf_engaged_pier:24 zf_isolated_pier:3\n"
            "engaged on guide ends 6/6\n"
            "interior on guides 3/3\n");
  for (const char* image : {"zj_roughin-1", "zj_ufloor-1"})
    EXPECT_TRUE(std::filesystem::exists(images + "/" + image + ".png")) << image;
}

// A kept offset that is no whole number ("15O") opens as it stands and OK refuses it until it is
// mended, where it opened as 15 and was kept so.
TEST_F(UnderFloor, AKeptOffsetThatIsNoNumberIsRefusedUntilMended) {
  const std::string in = make_drawing("make_floor_plan.py", "offset", "'outline:" + kRectangle + "'");
  set_registry("Zeltfloor", "roughin_setting", "1 0 0 1 0 1 15O");
  const cadhost_run r = run("uru-offset", "uru\n\n<dialog zj_roughin 1;1000=0;1>\n5000,3000\n90\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("The \"Required Offset\" must be a whole number"), std::string::npos) << r.transcript;
  EXPECT_EQ(registry("roughin_setting"), "1 0 0 1 0 1 0");
}

// A kept tick that is no number fails the rough-in plan naming it, where "1x" laid the plan as clear.
TEST_F(UnderFloor, AKeptTickThatIsNoNumberFailsThePlan) {
  const std::string in = make_drawing("make_floor_plan.py", "tick", "'outline:" + kRectangle + "'");
  set_registry("Zeltfloor", "roughin_setting", "1 0 0 1x 0 1 150");
  const cadhost_run r = run("uru-tick", "uru\n5000,3000\n0\n", in);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("the registry's \"Zeltfloor\" settings: the \"roughin_setting\" record has a field 3 "
                              "(tick 4, \"1x\") that is no number"),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(floor_python("rough_in.py", "'" + r.saved + "' '" + kRectangle + "' 0").find("zf_"), std::string::npos);
}

// In a drawing in inches the floor's bearer spacing of 3300 mm is 129.9 units: a 240 deep area
// gets two bays and a guide line at 120, not one bay and none.
TEST_F(UnderFloor, AnImperialDrawingSpacesTheBearersInItsOwnUnits) {
  const std::string outline = "0,0 400,0 400,240 0,240";
  const std::string in = make_drawing("make_floor_plan.py", "inches", "'outline:" + outline + "'");
  set_registry("Zeltfloor", "roughin_setting", "1 0 0 0 0 1 0");
  set_registry("Zeltfloor", "under_floor", "9 118 9 4 70 3 118");
  const cadhost_run r = run("uru-inches", "uru\n200,100\n0\n", in, {"--setvar", "LUNITS=4"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(floor_python("rough_in.py", "'" + r.saved + "' '" + outline + "' 0"),
            "set-in none\n"
            "guide 0,120 400,120 DASHDOT 3\n"
            "zf_engaged_pier:20\n"
            "engaged on guide ends 2/2\n"
            "interior on guides 0/0\n");
}
