// End to end: c:lch in cadhost. Build draws the building from the dialog's values (the system of
// data/Generic.lch: section 75 x 40, members of at most 6 m), makes its blocks and lays out the
// detail sheets in the border drawing made by data/make_border.py; Update Client refreshes the
// borders; Report lists a drawing of tagged members made by data/portal_drawing.py. The drawings
// are read back by ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-portal");
  return folder;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

class PortalHost : public private_registry_test {
 protected:
  PortalHost() : private_registry_test(dir(), "config-") {}
  void SetUp() override {
    private_registry_test::SetUp();
    root_ = dir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
    for (const char* f : {"library", "blocks", "data"}) std::filesystem::create_directories(root_ + "/c/zeltwall/" + f);
    std::filesystem::create_directories(root_ + "/c/jobs");
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Generic.lch", root_ + "/c/zeltwall/library/Generic.lch");
    python("make_border.py", "'" + root_ + "/c/zeltwall/blocks/LCH_Border.dxf'");
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing = {},
                  const std::string& clock = "2026-12-19 10:00:00") {
    cadhost_request r;
    r.folder = root_;
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = drawing;
    r.options = {"--clock", clock, "--dialog-images", root_ + "/images"};
    return run_cadhost(r);
  }
  static bool has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }
  std::string read(const cadhost_run& r) { return python("portal_drawing.py", "read '" + r.saved + "'"); }
  std::string root_;
};

}  // namespace

// Build from the dialog with the bearer spacing 2000 and client Oakdale: nine portal frames 1855
// apart from 80, seven bearer positions (a joist holds 20 screws), ties cut at the portals within
// 6 m (5565 at 1855 spacing holds 12), rafters labelled R-4765 on lch_Rtext and turned up the
// slope of 25 degrees, coach bolts on a raised floor; eight blocks, nine bordered sheets in
// columns of three with their titles and views, the roof sheets in the block "lch_rsheet". Update
// Client on the saved drawing then changes NAME and DATE of every border and keeps VIEW and SCALE;
// a second Build (its blocks redefined) leaves one set of sheets.
TEST_F(PortalHost, BuildDrawsTheBuildingItsBlocksAndSheets) {
  cadhost_run r = run("build", "lch\n<dialog zt_lcset 1009=2000;1010=Oakdale;1012=J-17;1>\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  // A build that succeeds prints no host refusal among its steps (this host turns no UCS to the
  // isometric view, and is not asked to).
  EXPECT_EQ(r.transcript.find("ucs: "), std::string::npos) << r.transcript;
  EXPECT_TRUE(std::filesystem::exists(root_ + "/images/zt_lcset-1.png"));
  std::string facts = read(r);
  for (const char* line : {
           "outline 15000 x 7500",
           "roofline record LCH_SET \"Generic\" \"Corrugated Zincalume 0.32mm\" 35 15000 7500 900 2700 600 25.000 "
           "2000 600 2000 ",
           "portal grid A@80 B@1935 C@3790 D@5645 E@7500 F@9355 G@11210 H@13065 I@14920 1855@1007.5 1855@2862.5 "
           "1855@4717.5 1855@6572.5 1855@8427.5 1855@10282.5 1855@12137.5 1855@13992.5",
           "joist screws 20",
           "tie pieces 3790:12 5565:12 5645:16",
           "bolts M12 x 125mm Coach Bolts",
           "rafter labels lch_Rtext:R-4765",
           "rafter extrusion 0.0000 0.9063 0.4226",
           "count LWPOLYLINE lchm_column 36",
           "count LWPOLYLINE lchm_stump 42",
           "blocks LCH_Border lch_battens lch_bearers lch_isoleft lch_joists lch_portals lch_rsheet lch_setout "
           "lch_ties",
           "borders 9",
           "border at 0,0 NAME=Oakdale DATE=19-12-2026 VIEW=A SCALE=1:100 JOB=J-17 COMPANY=Please Select",
           "border at 31084.4,44960.8 NAME=Oakdale DATE=19-12-2026 VIEW=F SCALE=1:100 JOB=J-17 COMPANY=Please Select",
           "sheet drawing lch_setout inside its sheet",
           "sheet drawing lch_portals inside its sheet",
           "sheet drawing lch_isoleft inside its sheet",
           "title %%UBuilding Column Layout at 14554.894,2007.600",
           "title %%UPortal Frame Layout at 45639.282,2007.600",
           "title %%USectional View at 76723.670,46968.376",
           "views design iso A B C D E F G H I z",
       })
    EXPECT_TRUE(has(facts, line)) << line << "\n" << facts;
  // The far end of a bottom rafter lies D sin 25 short of the ridge line.
  EXPECT_TRUE(has(facts, "rafter far end above centre by -31.5 at height 5397.6")) << facts;
  // The sheet windows: "A" spans (-25.4, -25.4) to (29109.788, 20505.788), "z" (0, 0) to
  // (91278.564, 65466.564); the host keeps their centres and widths (the heights follow the screen).
  EXPECT_NE(facts.find("view A centre 14542.194,10240.194 size 29135.188 x"), std::string::npos) << facts;
  EXPECT_NE(facts.find("view z centre 45639.282,32733.282 size 91278.564 x"), std::string::npos) << facts;

  EXPECT_TRUE(has(facts, "lch_rsheet layers lch_ridge lch_roofline lch_rstext lchm_rsheet")) << facts;

  const std::string built = r.saved;
  python("portal_drawing.py", "tag '" + built + "'");
  r = run("update", "lch\n<dialog zt_lcset 1010=Brookfield;1032;2>\n", built, "2027-01-05 09:00:00");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Updating Borders...Please Wait..."), std::string::npos);
  EXPECT_NE(r.transcript.find("Border Information Updated..."), std::string::npos);
  facts = read(r);
  EXPECT_TRUE(has(facts,
                  "border at 0,0 NAME=Brookfield DATE=05-01-2027 VIEW=A SCALE=1:100 JOB=J-17 "
                  "COMPANY=Please Select"))
      << facts;
  EXPECT_TRUE(has(facts,
                  "border at 62168.8,44960.8 NAME=Brookfield DATE=05-01-2027 VIEW=I SCALE=1:100 JOB=J-17 "
                  "COMPANY=Please Select"))
      << facts;

  r = run("rebuild", "lch\n<dialog zt_lcset 1>\n", r.saved);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  facts = read(r);
  EXPECT_TRUE(has(facts, "borders 9")) << facts;
  EXPECT_TRUE(has(facts,
                  "border at 0,0 NAME=Brookfield DATE=19-12-2026 VIEW=A SCALE=1:100 JOB=J-17 "
                  "COMPANY=Please Select"))
      << facts;
}

// Floor height 0: no joists, stumps or bearers, dyna bolts, seven sheets (the portal frames on
// "B", the sectional view on "G"). Without a border drawing the sheets are laid out without
// borders and the build says so; Update Client then finds no border. The view buttons restore
// the saved views, Engineering announces itself and Save Dwg saves.
TEST_F(PortalHost, ABuildingOnTheGround) {
  std::filesystem::remove(root_ + "/c/zeltwall/blocks/LCH_Border.dxf");
  cadhost_run r = run("ground",
                      "lch\n<dialog zt_lcset 1002=0;1>\nlch\n<dialog zt_lcset 1032;2>\n"
                      "lch\n<dialog zt_lcset 5>\nlch\n<dialog zt_lcset 1035>\nlch\n<dialog zt_lcset 6>\n"
                      "lch\n<dialog zt_lcset 3>\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  for (const char* command : {"command view \"r\" \"iso\"\ncommand hide", "command view \"r\" \"design\"",
                              "command view \"r\" \"z\"", "command save \"\""})
    EXPECT_NE(r.log.find(command), std::string::npos) << command << "\n" << r.log;
  EXPECT_NE(r.transcript.find("No border drawing LCH_Border.dwg or zborder.dwg"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("No sheet borders found in the drawing..."), std::string::npos) << r.transcript;
  const std::string facts = read(r);
  for (const char* layer : {"lchm_joist", "lchm_stump", "lchm_bearer"})
    EXPECT_EQ(facts.find(std::string("LWPOLYLINE ") + layer), std::string::npos) << layer;
  for (const char* line :
       {"bolts M12 x 100mm Dyna Bolts", "borders 0", "title %%UPortal Frame Layout at 14554.894,24487.988",
        "title %%USectional View at 76723.670,2007.600", "views design iso A B C D E F G z"})
    EXPECT_TRUE(has(facts, line)) << line << "\n" << facts;
}

// Engineering engineers nothing: on a building just built it says plainly that portal frames are
// not engineered here and that the frame must be designed elsewhere, and the run fails.
TEST_F(PortalHost, EngineeringSaysThePortalFrameIsNotEngineered) {
  const cadhost_run built = run("built", "lch\n<dialog zt_lcset 1>\n");
  ASSERT_EQ(built.exit_code, 0) << built.transcript;
  const cadhost_run r = run("engineering", "lch\n<dialog zt_lcset 1033>\n", built.saved);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("Portal frames are not engineered here"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("must be designed and checked elsewhere"), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("Processing ...Please Wait..."), std::string::npos) << r.transcript;
}

// The material report of a drawing of tagged members: quantities 2, none and 0.5 count 4; the
// roof batten "RB" adds no weight; a description of 45 characters is cut so that its count shows;
// "Plate" and "PLATE" merge; screws count their quantities. Saved as text and CSV (quoted where a
// name holds a comma; read back by Python's csv module) and printed into a PDF.
TEST_F(PortalHost, TheMaterialReport) {
  const std::string in = root_ + "/report-in.dxf";
  python("portal_drawing.py", "report '" + in + "'");
  const cadhost_run r = run("report",
                            "lch\n<dialog zt_lcset 1034>\n<dialog zt_lcrpt 32802;249;32783;32785>\n"
                            "c:\\jobs\\report.txt\nc:\\jobs\\report.csv\n<print c:\\jobs\\report.pdf>\n",
                            in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(std::filesystem::exists(root_ + "/images/zt_lcrpt-1.png"));
  const std::string text = read_file_text(root_ + "/c/jobs/report.txt");
  // 4 x 1.235 + 3 x 1.235 + 1.173 (950 mm) + 6 (3000 mm of 2 kg/m) = 15.818.
  EXPECT_EQ(text,
            "Low Cost Housing Material Report\r\n\r\n"
            "NOT ENGINEERED: no member, connection or footing of this frame is checked here;\r\n"
            "it must be designed and checked elsewhere before it is built.\r\n\r\n"
            "Company Name        Acme Frames \r\nClient Name         Oakdale \r\nJob Number          J-17 \r\n"
            "Dwg Number          report-in.dxf\r\nCurrent Date        19-12-2026\r\n\r\n\r\n"
            "Material Summary :\r\n\r\n"
            "ID       Description                           Qty         Length\r\n\r\n"
            "C        C7575 Portal Member                     3           1000\r\n"
            "R        C7575 Portal Member                     4           1000\r\n"
            "R        C7575 Portal Member                     1            950\r\n"
            "RB       C7575 Portal Member                     1           4000\r\n"
            "T        Portal member with a description of 45  1           3000\r\n\r\n"
            "Framing Material Weight = 15.818kg\r\n\r\n"
            "Parts Summary :\r\n\r\n"
            "ID       Description                                          Qty\r\n\r\n"
            "         M12 x 100mm Dyna Bolts                                 1\r\n"
            "         Plate                                                  2\r\n"
            "         Tek #12x20mm                                          12\r\n"
            "         Tek, Hex #12                                           3\r\n\r\n");
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 -c \"import csv,sys; [print(len(r), '|'.join(r)) for r in "
                                           "csv.reader(open(sys.argv[1], newline=''))]\" '" +
                                           root_ + "/c/jobs/report.csv'"),
            "6 C|C7575 Portal Member|3|1000|1.235|\n"
            "6 R|C7575 Portal Member|4|1000|1.235|\n"
            "6 R|C7575 Portal Member|1|950|1.173|\n"
            "6 RB|C7575 Portal Member|1|4000|0|\n"
            "6 T|Portal member with a description of 45 chars|1|3000|6|\n"
            "7 |M12 x 100mm Dyna Bolts|1||||\n"
            "7 |Plate|2||||\n"
            "7 |Tek #12x20mm|12||||\n"
            "7 |Tek, Hex #12|3||||\n");
  const std::string pdf = testing_support::CommandOutput("pdftotext -layout '" + root_ + "/c/jobs/report.pdf' - 2>&1");
  for (const char* line : {"Low Cost Housing Material Report", "NOT ENGINEERED: no member, connection or footing",
                           "it must be designed and checked elsewhere", "Framing Material Weight = 15.818kg",
                           "Portal member with a description of 45", "Tek, Hex #12"})
    EXPECT_NE(pdf.find(line), std::string::npos) << line << "\n" << pdf;
}
