// End to end: the layout edits in cadhost on plans made by ezdxf (data/make_edit_plan.py), read
// back by ezdxf (data/read_plan.py): datum levels (c:trl), the vertical split (c:tvs), the layout
// split (c:stl), packers (c:tap) and verandah rafters (c:tvr). Worked by hand: tan 22.5 =
// 0.414214, so 100 of level is 241.42 of span on each side; tan 25 = 0.466308.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/tests/module_test_fixture.h"
#include "plan_host_support.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-edits");
  return folder;
}

// The system data file: two packers, the verandah geometry (a 150, hip overhang 300, gable inset
// 100, gable and rafter overhang 450, b 200) and the member sections of "STANDARD".
const char* const kSystem =
    "[TRUSS PACKERS]\r\n"
    "TRUSS_PACKER \"Splayed Packer 50mm\" \"XXX\" 200 50 \"Yes\" 256 1 SC1 2\r\n"
    "TRUSS_PACKER \"Flat Packer\" \"YYY\" 300 90 \"No\" 3 1 SC1 2\r\n"
    "SYS_VER_DEFAULT 150 300 0 0 100 450 450 0 0 200\r\n"
    "VER_SYSTEM STANDARD VH1 VH2 VV1 VV2 VG1 VG2 VC1 VC2\r\n";

class EditCommands : public private_registry_test {
 protected:
  EditCommands() : private_registry_test(dir(), "config-") {}
  void SetUp() override {
    private_registry_test::SetUp();
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    std::ofstream(dir() + "/c/zeltwall/library/Generic.da6", std::ios::binary) << kSystem;
  }
  std::string plan(const std::string& name, const std::string& kind) {
    return make_plan_drawing("make_edit_plan.py", dir(), name, kind);
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing) {
    return run_truss_module(dir(), name, script, drawing, {"--dialog-images", dir() + "/images"});
  }
  // The saved drawing's entities of one kind and layer, each cut before its extended data unless
  // `whole`.
  std::vector<std::string> read(const cadhost_run& r, const std::string& head, bool whole = false) {
    std::vector<std::string> out;
    std::istringstream in(plan_python("read_plan.py", "'" + r.saved + "'"));
    for (std::string line; std::getline(in, line);) {
      if (line.compare(0, head.size(), head) != 0) continue;
      const std::size_t data = line.find(" zt_");
      out.push_back(whole || data == std::string::npos ? line : line.substr(0, data));
    }
    return out;
  }
  bool image(const char* name) const { return std::filesystem::exists(dir() + "/images/" + name); }
  std::string stored(const std::string& name) {
    auto v = sys::Registry::Instance().GetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zelttruss", name);
    return v ? v->AsText() : std::string();
  }
};

bool holds(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

}  // namespace

// Raised to 2540 with compensation: each truss moves in by its own level change (100 gives 241.42
// a side, 200 gives 482.84), the line ends with their span points, each gap bridged by an eave line
// and an end marker; the half truss moves only its start; the truss without a pitch keeps its span.
TEST_F(EditCommands, DatumLevelsCompensateEachTrussByItsOwnLevel) {
  const cadhost_run r = run("levels", "trl\nall\n\n<dialog zt_truss_rl 1001=2540;1>\n", plan("levels", "levels"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Changes a Total of 4 Datum Levels...\n\nChanges a Total of 3 Truss Spans..."),
            std::string::npos)
      << r.transcript;
  const std::vector<std::string> trusses = read(r, "LINE Truss 256", true);
  ASSERT_EQ(trusses.size(), 5u);
  const struct {
    const char *line, *span;
  } expected[] = {
      {"241.42,0 9758.58,0 len=9517.16", "tstart=241.42,0 tend=9758.58,0"},
      {"482.84,3000 9517.16,3000 len=9034.31", "tstart=482.84,3000 tend=9517.16,3000"},
      {"241.42,6000 10000,6000 len=9758.58", "tstart=241.42,6000 tend=10000,6000"},
      {"0,9000 10000,9000 len=10000", "tstart=0,9000 tend=10000,9000"},
  };
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(holds(trusses[k], expected[k].line)) << trusses[k];
    EXPECT_TRUE(holds(trusses[k], expected[k].span)) << trusses[k];
    EXPECT_TRUE(holds(trusses[k], "zt_rl=2540.000000 ")) << trusses[k];
  }
  EXPECT_EQ(read(r, "LINE Truss 50"),
            (std::vector<std::string>{"LINE Truss 50 BYLAYER 241.42,0 0,0 len=241.42",
                                      "LINE Truss 50 BYLAYER 9758.58,0 10000,0 len=241.42",
                                      "LINE Truss 50 BYLAYER 482.84,3000 0,3000 len=482.84",
                                      "LINE Truss 50 BYLAYER 9517.16,3000 10000,3000 len=482.84",
                                      "LINE Truss 50 BYLAYER 241.42,6000 0,6000 len=241.42"}));
  EXPECT_EQ(read(r, "LWPOLYLINE").size(), 5u);
  // The eave line across the first truss's old end is not parallel to it and stays.
  EXPECT_EQ(read(r, "LINE Truss 256 BYLAYER 0,0 0,-600").size(), 1u);
  EXPECT_TRUE(image("zt_truss_rl-1.png"));
}

// Lowering moves only the span points, here outwards (read back to 6 figures).
TEST_F(EditCommands, LoweringMovesOnlyTheSpanPoints) {
  const cadhost_run r = run("lower", "trl\nall\n\n<dialog zt_truss_rl 1001=2340;1>\n", plan("lower", "levels"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::vector<std::string> trusses = read(r, "LINE Truss 256", true);
  ASSERT_GE(trusses.size(), 1u);
  EXPECT_TRUE(holds(trusses[0], "0,0 10000,0 len=10000")) << trusses[0];
  EXPECT_TRUE(holds(trusses[0], "tstart=-241.42,0 tend=10241.4,0")) << trusses[0];
  EXPECT_TRUE(read(r, "LINE Truss 50").empty());
  EXPECT_TRUE(read(r, "LWPOLYLINE").empty());
}

// h = 1000, g = 40: the gable keeps the lower part as "TRUNCGABLE" of height 1000; its copy above
// is shortened by (1040 - 115) / tan 25 = 1983.67 at each end, moved 25 along zt_or and raised by
// 1040. A truncated truss gives a truncated saddle above, shortened by 1040 / tan 25 = 2230.29, of
// height 2400 - 1040 = 1360. A brace is no type to split: it is marked and left.
TEST_F(EditCommands, VerticalSplitMakesTheLowerAndUpperParts) {
  const cadhost_run r = run("split", "tvs\nall\n\n", plan("split", "split"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Truss Types Marked Red were Removed from Selection..."), std::string::npos);
  const std::vector<std::string> lines = read(r, "LINE Truss 256", true);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(holds(lines[0], "0,0 10000,0 len=10000")) << lines[0];
  EXPECT_TRUE(holds(lines[0], "zt_ty=TRUNCGABLE") && holds(lines[0], "zt_hi=1000")) << lines[0];
  EXPECT_TRUE(holds(lines[1], "zt_ty=TRUNC ") && holds(lines[1], "zt_hi=1000")) << lines[1];
  EXPECT_TRUE(holds(lines[2], "zt_ty=BRACE")) << lines[2];
  EXPECT_TRUE(holds(lines[3], "1983.67,25 8016.33,25") && holds(lines[3], "zt_ty=GABLE") &&
              holds(lines[3], "zt_rl=3480") && holds(lines[3], "tstart=1983.67,25 tend=8016.33,25"))
      << lines[3];
  EXPECT_TRUE(holds(lines[4], "2230.29,3025 7769.71,3025") && holds(lines[4], "zt_ty=TRUNCSADDLE") &&
              holds(lines[4], "zt_hi=1360") && holds(lines[4], "zt_rl=3480"))
      << lines[4];
}

// Return at the selection opens the options; the height and gap typed are kept in millimetres and
// used: (850 - 115) / tan 25 = 1576.21.
TEST_F(EditCommands, VerticalSplitOptionsAreKept) {
  const cadhost_run r =
      run("split-options", "tvs\n\n<dialog zt_split 1000=800;1001=50;1>\n5000,0\n\n", plan("split-options", "split"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(stored("Truss Split"), "800 50");
  const std::vector<std::string> lines = read(r, "LINE Truss 256", true);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(holds(lines[0], "zt_ty=TRUNCGABLE") && holds(lines[0], "zt_hi=800")) << lines[0];
  EXPECT_TRUE(holds(lines[3], "1576.21,25 8423.79,25") && holds(lines[3], "zt_rl=3290")) << lines[3];
  EXPECT_TRUE(image("zt_split-1.png"));
}

// The source border's window reaches 49700 at 35.1621 degrees (40631 x 28622): the support line in
// it is copied to the target border, the ticked layers moved (here all but the main trusses), and
// the truss beyond the window stays. The nine ticks are kept.
TEST_F(EditCommands, LayoutSplitCopiesAndMovesInsideTheWindow) {
  const cadhost_run r = run("layout-split", "stl\n<dialog zt_split_truss 1034=0;1>\n100,100\n60100,100\n",
                            plan("layout-split", "border"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Splitting of Truss Layout Complete..."), std::string::npos);
  EXPECT_EQ(read(r, "LINE Support_line"),
            (std::vector<std::string>{"LINE Support_line 256 BYLAYER 1000,1000 9000,1000 len=8000",
                                      "LINE Support_line 256 BYLAYER 61000,1000 69000,1000 len=8000"}));
  EXPECT_EQ(read(r, "LINE Truss_dim"),
            (std::vector<std::string>{"LINE Truss_dim 256 BYLAYER 61000,3000 69000,3000 len=8000"}));
  EXPECT_EQ(read(r, "LINE Truss "),
            (std::vector<std::string>{"LINE Truss 256 BYLAYER 1000,2000 9000,2000 len=8000",
                                      "LINE Truss 256 BYLAYER 1000,40000 9000,40000 len=8000"}));
  EXPECT_EQ(stored("split option"), "011111111");
  EXPECT_TRUE(image("zt_split_truss-1.png"));
}

// A packer line across three trusses: a 200 x 50 packer centred on each crossing, with the record;
// the same line again adds none. Return at the first point opens the selection, whose packer is
// then kept and drawn in its colour.
TEST_F(EditCommands, PackersAtEachCrossingOnce) {
  cadhost_run r = run("packers", "tap\n-500,3000\n3000,3000\ntap\n-500,3000\n3000,3000\n", plan("packers", "packers"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::vector<std::string> packers = read(r, "TRACE", true);
  ASSERT_EQ(packers.size(), 3u);
  EXPECT_EQ(packers[1],
            "TRACE truss_packer 256 BYLAYER 1300,3025 1300,2975 1100,3025 1100,2975 zt_truss=1 "
            "zt_packer=TRUSS_PACKER \"Splayed Packer 50mm\" \"XXX\" 200 50 \"Yes\" 256 1 SC1 2");
  r = run("packer-choice", "tap\n\n<dialog zt_packer 1109=Flat Packer;1>\n-500,3000\n3000,3000\n",
          plan("packer-choice", "packers"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(stored("truss_packers"), "TRUSS_PACKER \"Flat Packer\" \"YYY\" 300 90 \"No\" 3 1 SC1 2");
  const std::vector<std::string> flat = read(r, "TRACE");
  ASSERT_EQ(flat.size(), 3u);
  EXPECT_EQ(flat[0], "TRACE truss_packer 3 BYLAYER 150,3045 150,2955 -150,3045 -150,2955");
  EXPECT_TRUE(image("zt_packer-1.png"));
}

// A verandah 6000 long at spacing 1500 with rafter-only ends: the end rafters along the end edges
// and common rafters at 1500, 3000 and 4500, each reaching the rafter overhang of 450 beyond the
// outer line; 6100 long: five spaces of 1220. No outriggers with the default job settings.
TEST_F(EditCommands, VerandahRafterOnlyEnds) {
  cadhost_run r = run("verandah", "tvr\n0,0\n0,2000\n6000,2000\n6000,0\nRA\nRA\n", plan("verandah", "empty"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::vector<std::string> rafters = read(r, "LINE", true);
  ASSERT_EQ(rafters.size(), 5u);
  const char* const at[] = {"0,2000 0,-450", "6000,2000 6000,-450", "1500,2000 1500,-450", "3000,2000 3000,-450",
                            "4500,2000 4500,-450"};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_TRUE(holds(rafters[k], std::string("LINE Truss_verandah 256 BYLAYER ") + at[k])) << rafters[k];
    for (const char* data : {"zt_ty=VER ", "zt_sp=1500 ", "zt_pi=7.500 ", "zt_or=0.000 ", "zt_wl=N2-SHEET ",
                             "zt_rl=2440 ", "ZT_SPEC1=VC1 ZT_SPEC2=VC2"})
      EXPECT_TRUE(holds(rafters[k], data)) << data << " " << rafters[k];
  }
  r = run("verandah-6100", "tvr\n0,0\n0,2000\n6100,2000\n6100,0\nRA\nRA\n", plan("verandah-6100", "empty"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  rafters = read(r, "LINE", true);
  ASSERT_EQ(rafters.size(), 6u);
  for (std::size_t k = 2; k < 6; ++k) {
    EXPECT_TRUE(holds(rafters[k], std::to_string(1220 * (k - 1)) + ",2000 ")) << rafters[k];
    EXPECT_TRUE(holds(rafters[k], "zt_sp=1220 ")) << rafters[k];
  }
}

// A hip end drawn along the hip (P2 set back 2300): the hip rafter from Q2 (150 in along the inner
// line) out to 300 beyond Q1, the first full rafter at Q5 = 350, and between them L = 2500 at
// s0 = 1500 gives one jack 1250 from Q2, from the inner line to the hip line; the second end
// without a construction. A gable end is a gable-end rafter 100 in, 450 over.
TEST_F(EditCommands, VerandahHipAndGableEnds) {
  cadhost_run r = run("verandah-hip", "tvr\n0,0\n-2300,2500\n8000,2500\n8000,0\nH\n\n", plan("verandah-hip", "empty"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::vector<std::string> rafters = read(r, "LINE", true);
  ASSERT_GE(rafters.size(), 3u);
  EXPECT_TRUE(holds(rafters[0], "-2150,2500 353.12,-220.78") && holds(rafters[0], "ZT_SPEC1=VH1")) << rafters[0];
  EXPECT_TRUE(holds(rafters[1], "350,2500 350,-300") && holds(rafters[1], "ZT_SPEC1=VC1")) << rafters[1];
  EXPECT_TRUE(holds(rafters[2], "-900,2500 -900,1141.3 ")) << rafters[2];
  r = run("verandah-gable", "tvr\n0,0\n0,2000\n6000,2000\n6000,0\nG\nRA\n", plan("verandah-gable", "empty"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  rafters = read(r, "LINE", true);
  ASSERT_GE(rafters.size(), 1u);
  EXPECT_TRUE(holds(rafters[0], "100,2000 100,-450") && holds(rafters[0], "ZT_SPEC1=VG1 ZT_SPEC2=VG2")) << rafters[0];
  EXPECT_TRUE(read(r, "LINE Outrigger").empty());
}

// A system without the verandah geometry line, or without the member line of the job's
// verandah type ("STANDARD"), draws no rafter: the alert, then what is missing, and c:tvr fails.
TEST_F(EditCommands, VerandahRaftersWithoutTheirDetailsFail) {
  const struct {
    const char* system;
    const char* said;
  } cases[] = {
      {"VER_SYSTEM STANDARD VH1 VH2 VV1 VV2 VG1 VG2 VC1 VC2\r\n",
       "the truss system \"Generic\" has no SYS_VER_N2-SHEET or SYS_VER_DEFAULT line (the rafters' offsets and "
       "overhangs)"},
      {"SYS_VER_DEFAULT 150 300 0 0 100 450 450 0 0 200\r\nVER_SYSTEM OTHER VH1 VH2 VV1 VV2 VG1 VG2 VC1 VC2\r\n",
       "the truss system \"Generic\" has no VER_SYSTEM line for the verandah type \"STANDARD\" (the rafters' "
       "member sections)"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir() + "/c/zeltwall/library/Generic.da6", std::ios::binary) << c.system;
    const cadhost_run r =
        run("verandah-missing", "tvr\n0,0\n0,2000\n6000,2000\n6000,0\n", plan("verandah-missing", "empty"));
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find(std::string("Sorry..Verandah Rafter Details Not Found: ") + c.said +
                                "; no verandah rafters were drawn..."),
              std::string::npos)
        << r.transcript;
    EXPECT_TRUE(read(r, "LINE").empty());
  }
}

// Job settings asking for outriggers (field 10 "0"): the gable-end rafter gets them (1600 long, as
// the job settings say), the common rafters none.
TEST_F(EditCommands, VerandahGableEndOutriggers) {
  set_registry("Zelttruss", "Zt_main",
               "TRUSS_SET Generic 1500 1500 1500 1500 W35N-SHEET 25000 000 200 0 200 1600 1 0 2440 0 0 0 0 0");
  const cadhost_run r =
      run("verandah-outriggers", "tvr\n0,0\n0,2000\n6000,2000\n6000,0\nG\nRA\n", plan("verandah-outriggers", "empty"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(read(r, "LINE Outrigger"),
            (std::vector<std::string>{"LINE Outrigger 256 Dashed 100,1900 1700,1900 len=1600",
                                      "LINE Outrigger 256 Dashed 100,775 1700,775 len=1600",
                                      "LINE Outrigger 256 Dashed 100,-350 1700,-350 len=1600"}));
}
