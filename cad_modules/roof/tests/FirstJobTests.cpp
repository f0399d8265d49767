// A first roof job end to end, as a new user runs it: cadhost loads zeltroof.so with nothing set up
// (no library, settings or folders of theirs) on a 10 x 6 m wall outline drawn by ezdxf. The
// shipped roof system is all there is: the roof lines of a gable roof, its two sheeted planes, the
// planes in 3D, the materials take-off, the module's roof-plane XML and the importer's XML file;
// the roof-plane file read back as roof lines, a damaged copy of it refused, and the machine output
// of a system that has none refused. ezdxf reads the drawings, xmllint the XML files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/record_drop.h"
#include "testing/RunCommand.h"

namespace {

namespace fs = std::filesystem;

std::string run_text(const std::string& command) { return testing_support::CommandOutput(command + " 2>&1"); }

class FirstRoofJob : public new_user_test {
 protected:
  FirstRoofJob() : new_user_test("zeltroof-first-job") {}
  void SetUp() override {
    new_user_test::SetUp();
    plan_ = work_ + "/plan.dxf";
    EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new()\nd.header['\\$DIMTXT'] = 250\n"
                       "d.modelspace().add_lwpolyline([(0, 0), (10000, 0), (10000, 6000), (0, 6000)], close=True, "
                       "dxfattribs={'layer': 'walls'})\nd.saveas('" +
                       plan_ + "')\""),
              "");
  }
  cadhost_run cadhost(const std::string& name, const std::string& script, const std::string& drawing) {
    return run_cadhost({work_, name, script, {MODULE_PATH}, drawing});
  }
  std::string cnc(const std::string& name) const { return work_ + "/c/zeltwall/cnc/" + name; }
  std::string plan_;
};

// What the user types: the roof lines of the 6 m wide section, gabled at both ends; each plane in
// 3D at the settings' pitch, its pitching axis along its eave; the two sheeted planes from each eave
// to the ridge, cut to their planes' pitch; the itemised take-off right of the plan; both XML files.
const char* const kJob =
    "rcl\n0,0\n0,6000\n10000,6000\nG\nG\n"
    "r3d\n\n<dialog zr_r3d 1001=22.5;1>\n0,0\n10000,0\n10000,3000\n0,3000\n\n0,0\n10000,0\n5000,3000\n"
    "r3d\n\n<dialog zr_r3d 1001=22.5;1>\n0,6000\n10000,6000\n10000,3000\n0,3000\n\n0,6000\n10000,6000\n5000,3000\n"
    "rsa\n0,0\n10000,0\n10000,3000\n"
    "rsa\n0,6000\n10000,6000\n10000,3000\n"
    "ros\n\n20000,0\n"
    "rxmlout\nall\n\n"
    "rout\n";

}  // namespace

TEST_F(FirstRoofJob, FromTheShippedRoofSystemToTheXmlFiles) {
  const cadhost_run r = cadhost("job", kJob, plan_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Started the roof system library c:\\zeltwall\\library\\ with the shipped Generic.da10"),
            std::string::npos)
      << r.transcript;
  // Worked by hand from the shipped system (pitch 22.5, cover 762, step 10, allowance 'A' 50;
  // battens 150 from the ends at 900 at most, 6000 long lapped 150; sheet screws 4 a sheet at each
  // end run and 2 at each other run; 2 batten screws a truss crossing at 900; rolls of 36 m2):
  // ceil(10000 / 762) = 14 sheets a plane of (3000 + 50) / cos 22.5 = 3301.3, so 3310; 6 batten
  // runs ((3310 - 450) / 900 + 3, rounded) of 762 x 6 x 14 / 5850 = 10.94 battens a plane, 22 in
  // all; 28 x (2 x 4 + 4 x 2) = 448 sheet screws; 2 x 10.94 x (6000 / 900 + 1) x 2 = 335 batten
  // screws; 2 x 30 / 36 / cos 22.5 = 1.8 rolls, so 2.
  EXPECT_EQ(run_text("/usr/bin/python3 " ROOF_DATA_DIR "/read_first_roof.py '" + r.saved + "'"),
            "audit 0\n"
            "roof line 0,3000-10000,3000 RIDGE\n"
            "sheet RS 14/3310 | |zr_roof_sheet|Corrugated 0.42|RS042| 22.5p|lm|14|3310|RS|\n"
            "sheet RS 14/3310 | |zr_roof_sheet|Corrugated 0.42|RS042| 22.5p|lm|14|3310|RS|\n"
            "plane 4\nplane 4\n"
            "row %%uMaterials Summary\n"
            "row Batten 40 | 22 | 6000\n"
            "row Batten Screw 14-10x45 | 335\n"
            "row Corrugated 0.42 (cut to 22.5 deg) | 28 | 3310\n"
            "row Roofing Screw 12-14x35 | 448\n"
            "row Sisalation 415 | 2\n");
  // The module's own file: well formed, the two planes' four edges each, at the sheets' pitch: the
  // ridge 3000 in from the eaves at RL 2400 stands 2400 + 3000 tan 22.5 = 3642.6 high.
  EXPECT_EQ(run_text("xmllint --xpath 'count(//Block/Envelope/Edge)' '" + cnc("plan.xml") + "'"), "8\n");
  EXPECT_EQ(run_text("xmllint --xpath 'concat(//Block[1]/Pitch/@Angle, \" \", //Block[2]/Pitch/@Angle, \" \", "
                     "count(//Edge[@Z1=\"3642.6\"]))' '" +
                     cnc("plan.xml") + "'"),
            "22.5 22.5 4\n");
  // The importer's file, valid against its document type.
  fs::copy_file(PROJECT_DIR "/plugins/xml_import/Morvanta Import.dtd", cnc("Morvanta%20Import.dtd"));
  EXPECT_EQ(run_text("xmllint --noout --valid '" + cnc("plan-R.xml") + "'; echo rc=$?"), "rc=0\n");

  // Read back on a new drawing, the roof-plane file gives the planes' edges as dotted roof lines
  // (the linetype loaded: ezdxf's audit finds nothing to mend), the ridge the planes share once and
  // marked as the ridge, the sloping gable edges as barges, the eaves unmarked.
  const cadhost_run back = cadhost("back", "rxmlin\nc:\\zeltwall\\cnc\\plan.xml\n", "");
  ASSERT_EQ(back.exit_code, 0) << back.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 " ROOF_DATA_DIR "/read_first_roof.py '" + back.saved + "' | sort"),
            "audit 0\n"
            "roof line 0,0-10000,0 \n"
            "roof line 0,3000-0,0 BARGE\n"
            "roof line 0,3000-0,6000 BARGE\n"
            "roof line 0,6000-10000,6000 \n"
            "roof line 10000,0-10000,3000 BARGE\n"
            "roof line 10000,3000-0,3000 RIDGE\n"
            "roof line 10000,6000-10000,3000 BARGE\n");
  // A copy cut short after its first plane is refused, naming the file as the user typed it and
  // where it ends, and draws nothing; so is one whose markup is damaged. A byte order mark, as
  // editors save it, is no damage.
  {
    std::ifstream in(cnc("plan.xml"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(cnc("cut.xml"), std::ios::binary) << text.substr(0, text.find("<Block Name=\"1\">"));
    std::ofstream(cnc("bom.xml"), std::ios::binary) << "\xEF\xBB\xBF" + text;
    std::ofstream(cnc("stray.xml"), std::ios::binary) << text.replace(text.find(" Y1="), 0, " -0");
  }
  EXPECT_EQ(run_text("xmllint --noout '" + cnc("bom.xml") + "'; echo rc=$?"), "rc=0\n");
  const cadhost_run bom = cadhost("bom", "rxmlin\nc:\\zeltwall\\cnc\\bom.xml\n", "");
  EXPECT_EQ(bom.exit_code, 0) << bom.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 " ROOF_DATA_DIR "/read_first_roof.py '" + bom.saved + "' | grep -c 'roof line'"),
            "7\n");
  const cadhost_run stray = cadhost("stray", "rxmlin\nc:\\zeltwall\\cnc\\stray.xml\n", "");
  EXPECT_EQ(stray.exit_code, 1);
  EXPECT_NE(stray.transcript.find("Cannot read roof lines from c:\\zeltwall\\cnc\\stray.xml: line 10: "),
            std::string::npos)
      << stray.transcript;
  const cadhost_run cut = cadhost("cut", "rxmlin\nc:\\zeltwall\\cnc\\cut.xml\n", "");
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_NE(cut.transcript.find("Cannot read roof lines from c:\\zeltwall\\cnc\\cut.xml: the file ends at line 18 "
                                "before its roof planes do; nothing was drawn..."),
            std::string::npos)
      << cut.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf\nprint(len(ezdxf.readfile('" + cut.saved +
                     "').modelspace().query('LINE')))\""),
            "0\n");

  // The shipped system orders through no machine: the machine output says so and fails.
  const cadhost_run order = cadhost("order", "rcnc\n", r.saved);
  EXPECT_EQ(order.exit_code, 1);
  EXPECT_NE(order.transcript.find("The roof system \"Generic\" has no order files to write"), std::string::npos)
      << order.transcript;
}

// The two-pitch L roof's front plane at 22.5 degrees and its wing's west plane at 30 (the wing
// 6000 wide, its ridge 3000 in from the eave at x 6000), made by c:r3d, then sheeted from each eave
// to the ridge: each sheet takes its own plane's pitch, (3000 + 50) / cos 22.5 = 3301.3 -> 3310 and
// (3000 + 50) / cos 30 = 3521.8 -> 3530 in steps of 10, 12000 / 762 -> 16 and 8000 / 762 -> 11
// sheets. The back, where no plane has been made, takes the system's 22.5 and says so.
TEST_F(FirstRoofJob, SheetsTakeThePitchOfThePlaneTheyLieOn) {
  const cadhost_run r =
      cadhost("pitches",
              "r3d\n\n<dialog zr_r3d 1001=22.5;1>\n0,0\n12000,0\n9000,4181.5\n8152.3,3000\n3000,3000\n\n0,0\n12000,0\n"
              "6000,3000\n"
              "r3d\n\n<dialog zr_r3d 1001=30;1>\n6000,6000\n8152.3,3000\n9000,4181.5\n9000,11000\n6000,14000\n\n"
              "6000,6000\n6000,14000\n9000,11000\n"
              "rsa\n0,0\n12000,0\n12000,3000\n"
              "rsa\n6000,6000\n6000,14000\n9000,14000\n"
              "rsa\n0,6000\n6000,6000\n6000,3000\n",
              plan_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf\nm = ezdxf.readfile('" + r.saved +
                     "').modelspace()\nprint(sorted(t.dxf.text for t in m.query('TEXT') if t.dxf.text.startswith("
                     "'RS')))\""),
            "['RS 11/3530', 'RS 16/3310', 'RS 8/3310']\n");
  for (const char* said : {"Sheets cut to 22.5 degrees, the pitch of the roof plane under them...",
                           "Sheets cut to 30 degrees, the pitch of the roof plane under them...",
                           "Sheets cut to 22.5 degrees, the roof system's pitch: no roof plane lies under them..."})
    EXPECT_NE(r.transcript.find(said), std::string::npos) << said << "\n" << r.transcript;
}

// A hip roof over the 10000 x 6000 walls (hips from the corners to a ridge from 3000 to 7000), its
// front plane made at 30 degrees: the take-off tells each run the pitch it was cut to and that a hip
// crosses it. The front run, 14 sheets of (3000 + 50) / cos 30 = 3521.8 -> 3530, covers the
// trapezoid of its plane as a rectangle, both hips crossing it; the back run (no plane: the
// system's 22.5, 14 of 3310) and the west end's run (6000 / 762 -> 8 of 3310) cross hips too.
TEST_F(FirstRoofJob, TheTakeOffTellsEachRunsPitchAndTheHipsThatCrossIt) {
  const cadhost_run r = cadhost("hips",
                                "rcl\n0,0\n0,6000\n10000,6000\nH\nH\n"
                                "r3d\n\n<dialog zr_r3d 1001=30;1>\n0,0\n10000,0\n7000,3000\n3000,3000\n\n0,0\n10000,"
                                "0\n5000,3000\n"
                                "rsa\n0,0\n10000,0\n10000,3000\n"
                                "rsa\n0,6000\n10000,6000\n10000,3000\n"
                                "rsa\n0,0\n0,6000\n3000,6000\n"
                                "ros\n\n20000,0\n",
                                plan_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(run_text("/usr/bin/python3 " ROOF_DATA_DIR "/read_first_roof.py '" + r.saved + "' | grep '^row Corr'"),
            "row Corrugated 0.42 (cut to 22.5 deg, the system's pitch: no plane, to be cut on site to the hip) | 22 | "
            "3310\n"
            "row Corrugated 0.42 (cut to 30 deg, to be cut on site to the hip) | 14 | 3530\n");
}

// The T-plan's bar south run reaching 600 past its plane's ridge, over the stem's valleys near
// their feet at 9000,3000: its sheets leave their own plane over its hips alone, whether or not
// the valley lines are drawn (lines of two other planes, which the run's rectangle only reaches
// over, were taken as its own before).
TEST_F(FirstRoofJob, ARunHasOneNoteWithOrWithoutTheRoofLines) {
  const std::string lined = work_ + "/valleys.dxf";
  // The valley lines as the roof lines command draws them: on "roof_line", marked as roof lines
  // and valleys.
  ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new()\nfor a in ('roof_line', 'VALLEY'): "
                     "d.appids.new(a)\nm = d.modelspace()\nfor a, b in (((6000, 6000), (9000, 3000)), ((12000, "
                     "6000), (9000, 3000))):\n    l = m.add_line(a, b, dxfattribs={'layer': 'roof_line'})\n    "
                     "l.set_xdata('roof_line', [(1000, '1')])\n    l.set_xdata('VALLEY', [(1000, '1')])\nd.saveas('" +
                     lined + "')\""),
            "");
  const std::string p = "r3d\n\n<dialog zr_r3d 1001=22.5;1>\n";
  const std::string script =
      p + "0,0\n18000,0\n15000,3000\n3000,3000\n\n0,0\n18000,0\n9000,3000\n" + p +
      "0,6000\n3000,3000\n15000,3000\n18000,6000\n12000,6000\n9000,3000\n6000,6000\n\n0,6000\n6000,6000\n3000,"
      "3000\n" +
      p + "0,0\n0,6000\n3000,3000\n\n0,0\n0,6000\n3000,3000\n" + p +
      "18000,0\n18000,6000\n15000,3000\n\n18000,0\n18000,6000\n15000,3000\n" + p +
      "6000,6000\n9000,3000\n9000,9000\n6000,12000\n\n6000,6000\n6000,12000\n9000,9000\n" + p +
      "12000,6000\n12000,12000\n9000,9000\n9000,3000\n\n12000,6000\n12000,12000\n9000,9000\n" + p +
      "6000,12000\n12000,12000\n9000,9000\n\n6000,12000\n12000,12000\n9000,9000\n"
      "rsa\n0,0\n18000,0\n18000,3600\nros\n\n30000,0\n";
  std::vector<std::string> rows;
  for (const std::string& drawing : {plan_, lined}) {
    const cadhost_run r = cadhost("one-note", script, drawing);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    rows.push_back(
        run_text("/usr/bin/python3 " ROOF_DATA_DIR "/read_first_roof.py '" + r.saved + "' | grep '^row Corr'"));
  }
  EXPECT_EQ(rows[1], rows[0]);
  EXPECT_NE(rows[0].find("to be cut on site to the hip)"), std::string::npos) << rows[0];
}

// Every record of the shipped roof system dropped in turn: the job makes what it makes with the
// whole file (the drawing's roof lines, sheets, planes and take-off, both XML files), or it fails
// naming the file and the record.
TEST_F(FirstRoofJob, EachRecordOfTheShippedSystemIsNeededOrTold) {
  const std::string shipped = fs::path(MODULE_PATH).parent_path().string() + "/zeltroof/library/Generic.da10";
  record_drop_job job{
      "c/zeltwall/library/Generic.da10", read_file_text(shipped), {"", "job", kJob, {MODULE_PATH}, plan_}, {}, {}};
  job.outputs = [](const std::string& root, const cadhost_run& r) {
    return run_text("/usr/bin/python3 " ROOF_DATA_DIR "/read_first_roof.py '" + r.saved + "'") + "\n" +
           read_file_text(root + "/c/zeltwall/cnc/plan.xml") + "\n" +
           read_file_text(root + "/c/zeltwall/cnc/plan-R.xml");
  };
  const record_drop_result result = drop_each_record(job, work_ + "/drops");
  ASSERT_EQ(result.intact_exit_code, 0);
  EXPECT_NE(result.intact_outputs.find("row Batten Screw 14-10x45 | 335"), std::string::npos) << result.intact_outputs;
  EXPECT_EQ(result.faults, std::vector<std::string>{});
}

// Sheet runs over roof planes made by c:r3d at 22.5 degrees, from the shipped system, and where
// each leaves its plane as c:ros tells it (by hand: the run's rectangle less its plane's part of it).
// A T-plan hip roof: the bar 18000 x 6000 (ridge at y 3000 from x 3000 to 15000) and a stem 6000 wide
// running north from x 6000 to 12000 (ridge at x 9000 from y 3000 to 9000), whose valleys run up
// from its eave corners 6000,6000 and 12000,6000 to 9000,3000, notching the bar's north plane. The
// north run (18000 x 3000, its middle in the notch) lies on the north plane: over its hips and
// valleys, 54 - 36 = 18 m2 beyond (before: judged on the stem's plane under its middle, "valley" and
// 49.50); the south run over the hips, 54 - 45 = 9; the stem's west run over the north hip, 18 -
// 13.5 = 4.5; a run 3000 x 3000 in the notch's corner, the valley from its corner to its corner
// (passed over before), 4.5. A Dutch gable at both ends of 10000 x 6000 (setback 1800): the front
// and back runs over the hips only, 30 - 22.44 = 7.56 (their barges, over the Dutch lines in plan,
// but above them, were valleys before), each hip end's run over its hips, 10.8 - 7.56 = 3.24. The
// same with its gablets overhanging the Dutch lines by 200: the long planes' hips stop at their
// barges, short of the Dutch lines, so the hip ends' hips run on past them (were told nothing
// before); the front and back runs 30 - (16800 / 2 x 1600 + 6800 x 1400) = 7.04.
TEST_F(FirstRoofJob, RunsAreToldWhereTheyLeaveTheirPlanes) {
  const std::string p = "r3d\n\n<dialog zr_r3d 1001=22.5;1>\n";
  const struct {
    std::string script;
    std::vector<const char*> said;
  } roofs[] = {
      {p + "0,0\n18000,0\n15000,3000\n3000,3000\n\n0,0\n18000,0\n9000,3000\n" + p +
           "0,6000\n3000,3000\n15000,3000\n18000,6000\n12000,6000\n9000,3000\n6000,6000\n\n0,6000\n6000,6000\n3000,"
           "3000\n" +
           p + "0,0\n0,6000\n3000,3000\n\n0,0\n0,6000\n3000,3000\n" + p +
           "18000,0\n18000,6000\n15000,3000\n\n18000,0\n18000,6000\n15000,3000\n" + p +
           "6000,6000\n9000,3000\n9000,9000\n6000,12000\n\n6000,6000\n6000,12000\n9000,9000\n" + p +
           "12000,6000\n12000,12000\n9000,9000\n9000,3000\n\n12000,6000\n12000,12000\n9000,9000\n" + p +
           "6000,12000\n12000,12000\n9000,9000\n\n6000,12000\n12000,12000\n9000,9000\n"
           "rsa\n0,6000\n18000,6000\n18000,3000\nrsa\n0,0\n18000,0\n18000,3000\n"
           "rsa\n6000,6000\n6000,12000\n9000,12000\nrsa\n6000,6000\n9000,6000\n9000,3000\nros\n\n30000,0\n",
       {"Sheet run from 0.0,6000.0 leaves its roof plane over the hip and valley: 18.00 m2",
        "Sheet run from 0.0,0.0 leaves its roof plane over the hip: 9.00 m2",
        "Sheet run from 6000.0,6000.0 leaves its roof plane over the hip: 4.50 m2",
        "Sheet run from 6000.0,6000.0 leaves its roof plane over the valley: 4.50 m2"}},
      {p + "0,0\n10000,0\n8200,1800\n8200,3000\n1800,3000\n1800,1800\n\n0,0\n10000,0\n5000,3000\n" + p +
           "0,6000\n10000,6000\n8200,4200\n8200,3000\n1800,3000\n1800,4200\n\n0,6000\n10000,6000\n5000,3000\n" + p +
           "0,0\n0,6000\n1800,4200\n1800,1800\n\n0,0\n0,6000\n1800,3000\n" + p +
           "10000,0\n10000,6000\n8200,4200\n8200,1800\n\n10000,0\n10000,6000\n8200,3000\n"
           "rsa\n0,0\n10000,0\n10000,3000\nrsa\n0,6000\n10000,6000\n10000,3000\n"
           "rsa\n0,0\n0,6000\n1800,6000\nrsa\n10000,0\n10000,6000\n8200,6000\nros\n\n20000,0\n",
       {"Sheet run from 0.0,0.0 leaves its roof plane over the hip: 7.56 m2",
        "Sheet run from 0.0,6000.0 leaves its roof plane over the hip: 7.56 m2",
        "Sheet run from 0.0,0.0 leaves its roof plane over the hip: 3.24 m2",
        "Sheet run from 10000.0,0.0 leaves its roof plane over the hip: 3.24 m2"}},
      {p + "0,0\n10000,0\n8400,1600\n8400,3000\n1600,3000\n1600,1600\n\n0,0\n10000,0\n5000,3000\n" + p +
           "0,6000\n10000,6000\n8400,4400\n8400,3000\n1600,3000\n1600,4400\n\n0,6000\n10000,6000\n5000,3000\n" + p +
           "0,0\n0,6000\n1800,4200\n1800,1800\n\n0,0\n0,6000\n1800,3000\n" + p +
           "10000,0\n10000,6000\n8200,4200\n8200,1800\n\n10000,0\n10000,6000\n8200,3000\n"
           "rsa\n0,0\n10000,0\n10000,3000\nrsa\n0,6000\n10000,6000\n10000,3000\n"
           "rsa\n0,0\n0,6000\n1800,6000\nrsa\n10000,0\n10000,6000\n8200,6000\nros\n\n20000,0\n",
       {"Sheet run from 0.0,0.0 leaves its roof plane over the hip: 7.04 m2",
        "Sheet run from 0.0,6000.0 leaves its roof plane over the hip: 7.04 m2",
        "Sheet run from 0.0,0.0 leaves its roof plane over the hip: 3.24 m2",
        "Sheet run from 10000.0,0.0 leaves its roof plane over the hip: 3.24 m2"}},
  };
  for (const auto& roof : roofs) {
    const cadhost_run r = cadhost("runs", roof.script, plan_);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    std::size_t told = 0;
    for (std::size_t at = 0; (at = r.transcript.find("Sheet run from ", at)) != std::string::npos; ++at) ++told;
    EXPECT_EQ(told, roof.said.size()) << r.transcript;
    for (const char* said : roof.said) EXPECT_NE(r.transcript.find(said), std::string::npos) << said << r.transcript;
  }
}
