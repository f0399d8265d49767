// The roofing outputs in cadhost: c:ros and c:rot on a drawing of components made by ezdxf, and
// the roof-plane XML file written by c:rxmlout and read back by c:rxmlin, answered from scripts;
// the drawings read back by ezdxf, the XML file by xmllint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RoofCommandTest.h"
#include "testing/RunCommand.h"

namespace fs = std::filesystem;

namespace {

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " ROOF_DATA_DIR "/" + script + " " + args + " 2>&1");
}

class TakeoffCommands : public RoofCommandTest {
 protected:
  void SetUp() override {
    make_root("zeltroof-takeoff-");
    // Each component's settings line names its fixing lists: steel first, then timber.
    write("library/Generic.da10",
          "RS \"Corro\" 1 2 3 4 5 4 2 SFS SFT\r\n"
          "SFS \"Tek Screw\" 100 1 ea NC x \"hex head\"\r\n"
          "RB \"Batten 40\" 1 2 3 4 5 6 7 BFS BFT\r\n"
          "BFS \"Batten Screw\" 0 1 ea C x \"\"\r\n"
          "HC \"Roll Top\" 1 2 3 4 CFS NONE\r\n"
          "CFS Rivet 5 2 ea C x \"\"\r\n"
          "CB \"CB 28\" 1 2 3 4 CBS CBT\r\n"
          "CBS Clip 0 1 ea NC x \"\"\r\n"
          "Colours \"Red\" R1\r\n");
    python("make_takeoff.py", "'" + root_ + "/roof.dxf'");
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing = "roof.dxf") {
    return run_cadhost(
        {root_, name, script, {MODULE_PATH}, root_ + "/" + drawing, true, {"--dialog-images", root_ + "/images"}});
  }
  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

// Two equal sheetings merge, the hip line crossing one of them told with its 10 sheets; the fixings are counted from
// the parts lists (sheets 2 x 10 x (2 x 4 + 3 x 2) = 280 -> 300 at a multiple of 100; battens 2 x 2 x (4500 / 900 + 1)
// = 24; hip capping 3 x 4 m x 2 = 24 -> 25 at 5; ceiling battens 4 x (6000 / 900 + 1) = 30.667 -> 31). Battens carry no
// colour columns. A pick on the border's top edge nearer its left end puts the table at the top-left corner.
TEST_F(TakeoffCommands, ItemisedSummaryInTheBorderCorner) {
  cadhost_run r = run("ros", "ros\n\n100,28564\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  // h = 250, W = 39 (the Corro row's name with its note, "Corro (10 to be cut on site to the hip)"):
  // the frame is W h + 2750 = 12500 wide; the first line 3.2 h below the corner, quantities at
  // W h + 960 - h / 2 and sizes at W h + 1960 - h / 2.
  EXPECT_EQ(python("read_report.py", "'" + r.saved + "'"),
            "lwpolyline 0,28564 12500,28564 12500,27514 0,27514 0,28564 0,28014 12500,28014 11000,28014 11000,27514 "
            "9750,27514 9750,28014\n"
            "text %%uMaterials Summary 6250,28289 h250 c3 -\n"
            "text Batten 40 125,27764 h250 c3 \"Batten 40\" \"4500\" \"4\" \"RB40\" \"\" \"\" \"lm\" \" \"\n"
            "text 4 10585,27764 h250 c3 -\n"
            "text 4500 11585,27764 h250 c3 -\n"
            "text Batten Screw 125,27514 h250 c3 \"Batten Screw\" \"1\" \"24\" \"0\" \"Red\" \"R1\" \"ea\" \" \"\n"
            "text 24 10585,27514 h250 c3 -\n"
            "text CB 28 125,27264 h250 c3 \"CB 28\" \"6000\" \"4\" \"CB28\" \"\" \"\" \"mm\" \" \"\n"
            "text 4 10585,27264 h250 c3 -\n"
            "text 6000 11585,27264 h250 c3 -\n"
            "text Clip 125,27014 h250 c3 \"Clip\" \"1\" \"31\" \"0\" \" \" \" \" \"ea\" \" \"\n"
            "text 31 10585,27014 h250 c3 -\n"
            "text Corro (10 to be cut on site to the hip) 125,26764 h250 c3 \"Corro\" \"6500\" \"20\" \"RS01\" \"Red\" "
            "\"R1\" \"lm\" \" 22.500p\" \"10 to be cut on site to the hip\"\n"
            "text 20 10585,26764 h250 c3 -\n"
            "text 6500 11585,26764 h250 c3 -\n"
            "text Rivet 125,26514 h250 c3 \"Rivet\" \"1\" \"25\" \"5\" \"Red\" \"R1\" \"ea\" \" \"\n"
            "text 25 10585,26514 h250 c3 -\n"
            "text Roll Top 125,26264 h250 c3 \"Roll Top\" \"4000\" \"3\" \"HC01\" \"Red\" \"R1\" \"lm\" \" \"\n"
            "text 3 10585,26264 h250 c3 -\n"
            "text 4000 11585,26264 h250 c3 -\n"
            "text Tek Screw 125,26014 h250 c3 \"Tek Screw\" \"1\" \"300\" \"100\" \" \" \" \" \"ea\" \" \"\n"
            "text 300 10585,26014 h250 c3 -\n"
            "groups [22]\n");
}

// An L-shaped hip roof whose planes were made but whose roof lines were never drawn: a run is judged
// by the plane under its middle, and gets its note where its rectangle runs over one of that plane's
// hips or valleys; the area it says lies beyond its plane is shapely's rectangle minus plane. A run
// inside its plane, and one overhanging only its eave, get none.
TEST_F(TakeoffCommands, RunsLeavingTheirPlaneAreToBeCutOnSiteWithoutRoofLines) {
  python("make_wing_roof.py", "'" + root_ + "/wing.dxf'");
  cadhost_run r = run("wing", "ros\n\n30000,0\n", "wing.dxf");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::istringstream lines(python("read_wing_roof.py", "'" + r.saved + "'"));
  const char* over[] = {"hip", "hip", "hip and valley", "hip and valley", "hip", "hip", nullptr, nullptr};
  std::string line;
  for (const char* kind : over) {
    ASSERT_TRUE(std::getline(lines, line));
    const std::string corner = line.substr(0, line.find(' ')), area = line.substr(line.find(' ') + 1);
    const std::string said = "Sheet run from " + corner + " leaves its roof plane over the ";
    if (kind)
      EXPECT_NE(r.transcript.find(said + kind + ": " + area + " m2 of it lies beyond the plane"), std::string::npos)
          << corner << " " << area << "\n"
          << r.transcript;
    else
      EXPECT_EQ(r.transcript.find(said), std::string::npos) << corner << "\n" << r.transcript;
  }
  std::string rows((std::istreambuf_iterator<char>(lines)), {});
  EXPECT_EQ(rows,
            "Corro (40 cut to 45.00 deg, to be cut on site to the hip; 20 cut to 45.00 deg, to be cut on site to the "
            "hip and valley; 20 cut to 45.00 deg)\n");
}

// The fixings and parts come from the roof system file: a summary without them would look whole.
// A file missing, cut inside a line, or without the SFS line the sheets name for their screws is
// named, no table is drawn and the command fails.
TEST_F(TakeoffCommands, ASummaryWithoutItsSystemFileOrFixingLineIsRefused) {
  const std::string file = root_ + "/c/zeltwall/library/Generic.da10", whole = read(file);
  std::string no_sfs = whole;
  no_sfs.erase(no_sfs.find("SFS \"Tek"), no_sfs.find("\r\n", no_sfs.find("SFS \"Tek")) + 2 - no_sfs.find("SFS \"Tek"));
  const struct {
    std::string bytes;  // empty: no file
    const char* said;
  } cases[] = {
      {whole.substr(0, whole.size() / 2),
       "c:\\zeltwall\\library\\Generic.da10: the last line (line 4) has no line end: the file was cut short: no "
       "roofing summary was made..."},
      {no_sfs, "c:\\zeltwall\\library\\Generic.da10: no SFS line for the fixings of RS \"Corro\"..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    fs::remove(file);
    if (!c.bytes.empty()) write("library/Generic.da10", c.bytes);
    cadhost_run r = run("refused", "ros\n\n100,28564\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.transcript.find(c.said), std::string::npos) << r.transcript;
    EXPECT_EQ(python("read_report.py", "'" + r.saved + "'").find("Materials Summary"), std::string::npos);
  }
  // A system the library does not hold (the starter library gives only Generic back).
  python("make_takeoff.py", "'" + root_ + "/nosuch.dxf' 'Nosuch' 'Jones'");
  cadhost_run r = run("missing", "ros\n\n100,28564\n", "nosuch.dxf");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.transcript.find("c:\\zeltwall\\library\\Nosuch.da10 cannot be read: no roofing summary was made..."),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(python("read_report.py", "'" + r.saved + "'").find("Materials Summary"), std::string::npos);
}

// Totals by name (size times quantity), no data on the names, one column divider; a pick away
// from any border keeps its point.
TEST_F(TakeoffCommands, TotalsSummaryAtThePickedPoint) {
  cadhost_run r = run("rot", "rot\n\n50000,0\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("read_report.py", "'" + r.saved + "'"),
            "lwpolyline 50000,0 59750,0 59750,-1050 50000,-1050 50000,0 50000,-550 59750,-550 57000,-550 "
            "57000,-1050\n"
            "text %%uMaterials Summary 54875,-275 h250 c3 -\n"
            "text Batten 40 50125,-800 h250 c3 -\ntext 18000 58835,-800 h250 c3 -\n"
            "text Batten Screw 50125,-1050 h250 c3 -\ntext 24 58835,-1050 h250 c3 -\n"
            "text CB 28 50125,-1300 h250 c3 -\ntext 24000 58835,-1300 h250 c3 -\n"
            "text Clip 50125,-1550 h250 c3 -\ntext 31 58835,-1550 h250 c3 -\n"
            "text Corro 50125,-1800 h250 c3 -\ntext 130000 58835,-1800 h250 c3 -\n"
            "text Rivet 50125,-2050 h250 c3 -\ntext 25 58835,-2050 h250 c3 -\n"
            "text Roll Top 50125,-2300 h250 c3 -\ntext 12000 58835,-2300 h250 c3 -\n"
            "text Tek Screw 50125,-2550 h250 c3 -\ntext 300 58835,-2550 h250 c3 -\n"
            "groups [18]\n");
}

// Return at the first point prompt opens the options; clearing "Roof Sheeting" leaves out the
// sheets, their battens and all their fixings, and the choice is kept for the next run.
TEST_F(TakeoffCommands, OptionsFromTheFirstPointPrompt) {
  cadhost_run r = run("options", "ros\n\n\n<dialog zr_report_options 1027;1>\n50000,0\nros\n\n50000,-10000\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string out = python("read_report.py", "'" + r.saved + "'");
  for (const char* gone : {"text Corro", "text Tek Screw", "text Batten 40", "text Batten Screw"})
    EXPECT_EQ(out.find(gone), std::string::npos) << gone << "\n" << out;
  for (const char* kept : {"text CB 28 50125,-800", "text CB 28 50125,-10800", "text Roll Top"})
    EXPECT_NE(out.find(kept), std::string::npos) << kept << "\n" << out;
  EXPECT_TRUE(fs::exists(root_ + "/images/zr_report_options-1.png"));
}

// The picked planes go out as blocks 0 and 1 with their closed edge chains (X1 with 3 places, the
// rest with 1), CR LF, well-formed; read back, every edge is a roof line at height 0, the triangle
// closed at its first corner (1234.568, where the last edge's X2 holds only 1234.6).
TEST_F(TakeoffCommands, RoofPlanesToXmlAndBack) {
  python("make_planes.py", "'" + root_ + "/planes.dxf'");
  cadhost_run out = run("rxmlout", "rxmlout\nall\n\n", "planes.dxf");
  ASSERT_EQ(out.exit_code, 0) << out.transcript;
  EXPECT_NE(out.transcript.find("Roof Planes to XML Complete..."), std::string::npos) << out.transcript;
  const std::string file = root_ + "/c/zeltwall/cnc/planes.xml";
  const std::string text = read(file);
  EXPECT_NE(text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZELTSERIES_IMPORT Name=\"planes\">\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n<DRAWING_INFO Units=\"Metric\"></DRAWING_INFO>\r\n\r\n<PLAN Name=\"Roof Layout\">\r\n"
                      "<Block Name=\"0\">\r\n"
                      " <Pitch Angle=\"22.5\" X1=\"3000.0\" Y1=\"0.0\" X2=\"3000.0\" Y2=\"3000.0\"/>\r\n"
                      " <Envelope>\r\n"
                      "   <Edge X1=\"1234.568\" Y1=\"0.0\" Z1=\"0.0\" X2=\"6000.0\" Y2=\"0.0\" Z2=\"0.0\"/>\r\n"
                      "   <Edge X1=\"6000.000\" Y1=\"0.0\" Z1=\"0.0\" X2=\"3000.0\" Y2=\"3000.0\" Z2=\"1500.0\"/>\r\n"
                      "   <Edge X1=\"3000.000\" Y1=\"3000.0\" Z1=\"1500.0\" X2=\"1234.6\" Y2=\"0.0\" Z2=\"0.0\"/>\r\n"
                      " </Envelope>\r\n</Block>\r\n\r\n<Block Name=\"1\">\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("</Block>\r\n\r\n</PLAN>\r\n</ZELTSERIES_IMPORT>\r\n"), std::string::npos) << text;
  EXPECT_EQ(testing_support::CommandOutput("xmllint --noout '" + file + "' 2>&1"), "");
  EXPECT_EQ(testing_support::CommandOutput("xmllint --xpath 'count(//Edge)' '" + file + "' 2>&1"), "7\n");

  python("make_takeoff.py", "'" + root_ + "/empty.dxf'");
  cadhost_run in = run("rxmlin", "rxmlin\nc:\\zeltwall\\cnc\\planes.xml\n", "empty.dxf");
  ASSERT_EQ(in.exit_code, 0) << in.transcript;
  const std::string lines = python("read_roof_line_layer.py", "'" + in.saved + "'");
  EXPECT_NE(lines.find("line 1234.568,0.000,0.000 6000.000,0.000,0.000 DOT 4 1 roof_line\n"
                       "line 6000.000,0.000,0.000 3000.000,3000.000,0.000 DOT 4 1 roof_line\n"
                       "line 3000.000,3000.000,0.000 1234.568,0.000,0.000 DOT 4 1 roof_line\n"
                       "line 0.000,10000.000,0.000 4000.000,10000.000,0.000 DOT 4 1 roof_line\n"),
            std::string::npos)
      << lines;
}

// Every plane of the drawing as a roof frame of the import file: "Block No.0" and "Block No.1",
// corners x, height, y; valid against the importer's document type. A file that cannot be
// written is reported.
TEST_F(TakeoffCommands, RoofPlanesAsImportFile) {
  python("make_planes.py", "'" + root_ + "/planes.dxf'");
  cadhost_run r = run("rout", "rout\n", "planes.dxf");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string file = root_ + "/c/zeltwall/cnc/planes-R.xml";
  const std::string text = read(file);
  EXPECT_EQ(text.substr(0, 99),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<!DOCTYPE MORVANTA_IMPORT SYSTEM \"Morvanta%20Import.dtd\">\r\n");
  EXPECT_NE(text.find("<PLAN Name=\"Truss Layout\" Type=\"Roof\">\r\n<ELEVATION> 0.0 </ELEVATION>\r\n\r\n"
                      "<FRAME Name=\"Block No.0\" Type=\"Roof\">\r\n<SECTION> 89,41 </SECTION>\r\n <ENVELOPE>\r\n"
                      "   <VERTEX>1234.6,0.0,0.0 </VERTEX>\r\n   <VERTEX>6000.0,0.0,0.0 </VERTEX>\r\n"
                      "   <VERTEX>3000.0,1500.0,3000.0 </VERTEX>\r\n </ENVELOPE>\r\n</FRAME>\r\n\r\n"
                      "<FRAME Name=\"Block No.1\" Type=\"Roof\">\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("</FRAME>\r\n\r\n</PLAN>\r\n</MORVANTA_IMPORT>\r\n"), std::string::npos) << text;
  fs::copy_file(PROJECT_DIR "/plugins/xml_import/Morvanta Import.dtd", root_ + "/c/zeltwall/cnc/Morvanta%20Import.dtd");
  EXPECT_EQ(testing_support::CommandOutput("xmllint --noout --valid '" + file + "' 2>&1; echo rc=$?"), "rc=0\n");

  // A file where the cnc folder should be: neither XML file can be written, and both commands say
  // so, and why, instead of their completion.
  fs::remove_all(root_ + "/c/zeltwall/cnc");
  std::ofstream(root_ + "/c/zeltwall/cnc") << "not a folder";
  cadhost_run failed = run("rout-failed", "rout\nrxmlout\nall\n\n", "planes.dxf");
  EXPECT_NE(failed.transcript.find("Could not write c:\\zeltwall\\cnc\\planes-R.xml: Not a directory..."),
            std::string::npos)
      << failed.transcript;
  EXPECT_NE(failed.transcript.find("Could not write c:\\zeltwall\\cnc\\planes.xml: Not a directory..."),
            std::string::npos)
      << failed.transcript;
  EXPECT_EQ(failed.transcript.find("Roof Planes to XML Complete..."), std::string::npos) << failed.transcript;
}

// A "vandrel ..." system: the job file named after the client holds the job, frame and summary
// lines of the itemised table drawn before, and the pick file points to it; so does "ZELTROOF"; a
// "SANDLE" system writes the gutter and fascia order file.
TEST_F(TakeoffCommands, OrderFilesOfTheRoofSystem) {
  python("make_takeoff.py", "'" + root_ + "/vandrel.dxf' 'vandrel steel' 'Smith & Co'");
  fs::copy_file(root_ + "/c/zeltwall/library/Generic.da10", root_ + "/c/zeltwall/library/vandrel steel.da10");
  cadhost_run r = run("vandrel", "ros\n\n50000,0\nrcnc\n", "vandrel.dxf");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("CNC in Now Complete..."), std::string::npos) << r.transcript;
  const std::string cnc = root_ + "/c/zeltwall/cnc/";
  const std::string job = read(cnc + "Smith & CoR.x1j");
  EXPECT_EQ(job.substr(0, 27), "\"J\",\"Smith & Co\",\"SA\",\"Acme") << job;
  EXPECT_NE(job.find(",123.450,#FALSE#,0,0,\r\n\"F\",\"SAROOF\",\r\n\"EJ\","), std::string::npos) << job;
  const std::string rows = python("read_csv.py", "'" + cnc + "Smith & CoR.x1j'");
  EXPECT_NE(rows.find("J|Smith & Co|SA|Acme, Roofing|NA|NA|Address1|Address2|Address3|#"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\nEJ|RS01R1|Corro|lm|20|6500|#FALSE#|#FALSE#\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\nEJ|100 |Tek Screw|ea|300|1|#FALSE#|#FALSE#\n"), std::string::npos) << rows;
  EXPECT_EQ(read(cnc + "vandrelR.x1p"), " \"P\",\"vandrelR\",\"\"\r\n \"J\",\"Smith & CoR\"\r\n");

  // Without a plan area the job line holds 9999.
  python("make_takeoff.py", "'" + root_ + "/zeltroof.dxf' 'ZELTROOF' 'Jones' 'Jones Roofing'");
  fs::copy_file(root_ + "/c/zeltwall/library/Generic.da10", root_ + "/c/zeltwall/library/ZELTROOF.da10");
  cadhost_run z = run("zeltroof", "ros\n\n50000,0\nrcnc\n", "zeltroof.dxf");
  ASSERT_EQ(z.exit_code, 0) << z.transcript;
  const std::string jones = python("read_csv.py", "'" + cnc + "JonesR.x1j'");
  EXPECT_EQ(jones.substr(0, 26), "J|Jones|SA|Jones Roofing|N") << jones;
  EXPECT_NE(jones.find("|600|600|9999|#FALSE#|0|0|\n"), std::string::npos) << jones;

  python("make_takeoff.py", "'" + root_ + "/sandle.dxf' 'sandle roofing' 'Jones'");
  cadhost_run s = run("sandle", "rcnc\n\n", "sandle.dxf");
  ASSERT_EQ(s.exit_code, 0) << s.transcript;
  EXPECT_EQ(read(cnc + "sandle.rof"),
            "Job Name sandle.dxf\r\n Fascia\r\n  Pine 190  \r\n   9000 1\r\n Gutter\r\n  Quad 115 Red\r\n   10000 1\r\n"
            "  Quad 115 Red\r\n   9000 1\r\n  Quad 115 Red\r\n   9000 1\r\n");
}

// Two materials tables in the drawing would order every row twice: the order is refused and the
// files of the earlier order stay as they were.
TEST_F(TakeoffCommands, AnOrderFromTwoMaterialsTablesIsRefused) {
  python("make_takeoff.py", "'" + root_ + "/twice.dxf' 'ZELTROOF' 'Jones'");
  fs::copy_file(root_ + "/c/zeltwall/library/Generic.da10", root_ + "/c/zeltwall/library/ZELTROOF.da10");
  cadhost_run r = run("twice", "ros\n\n50000,0\nros\n\n50000,-20000\nrcnc\n", "twice.dxf");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.transcript.find("The drawing holds 2 materials summary tables: keep one, or the order counts each row 2 "
                              "times; no order files were written..."),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(r.transcript.find("CNC in Now Complete"), std::string::npos);
  EXPECT_FALSE(fs::exists(root_ + "/c/zeltwall/cnc/JonesR.x1j"));
}

// A client that would lead the job file out of the cnc folder is refused and nothing is written.
TEST_F(TakeoffCommands, AClientThatLeavesTheFolderIsRefused) {
  python("make_takeoff.py", "'" + root_ + "/evil.dxf' 'ZELTROOF' '../evil'");
  fs::copy_file(root_ + "/c/zeltwall/library/Generic.da10", root_ + "/c/zeltwall/library/ZELTROOF.da10");
  cadhost_run r = run("evil", "ros\n\n50000,0\nrcnc\n", "evil.dxf");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.transcript.find("cannot name the job file"), std::string::npos) << r.transcript;
  EXPECT_FALSE(fs::exists(root_ + "/c/zeltwall/evilR.x1j"));
  EXPECT_FALSE(fs::exists(root_ + "/c/zeltwall/cnc/evilR.x1p"));
}

// c:rli on an eave lining: quantity 4 and length 6000 relabel "W ..." as "W 4/6000", an emptied
// appended text is stored as one blank and the component code stays. A quantity "4O" typed first
// is refused with the form left open, where it was written into the record the order files read.
TEST_F(TakeoffCommands, ItemPropertiesRewriteRecordAndLabel) {
  python("make_takeoff.py", "'" + root_ + "/item.dxf' 'Generic' 'Jones'");
  cadhost_run r = run("rli", "rli\n3000,-5000\n\n<dialog zr_listing 1008=4O;1;1008=4;1009=6000;1012=;1>\n", "item.dxf");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Sorry...The Quaniity \"4O\" is no number"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("Material Properties Updated..."), std::string::npos) << r.transcript;
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); m=d.modelspace(); "
      "[print(e.get_xdata('zr_soffit')[0].value) for e in m.query('LINE') if e.has_xdata('zr_soffit')]; "
      "[print(t.dxf.text) for t in m.query('TEXT') if t.dxf.text.startswith('W ')]\" '" +
      r.saved + "'");
  EXPECT_EQ(out, "|zr_soffit|Soffit 4.5|S45| |m2|4|6000|SO|\nW 4/6000\n");
  EXPECT_TRUE(fs::exists(root_ + "/images/zr_listing-1.png"));
}

// c:rur: the text export equals the lines shown, the CSV is read by Python's csv module, and the
// print (a PDF page output) holds the same lines as pdftotext reads them.
TEST_F(TakeoffCommands, PrintedMaterialReport) {
  cadhost_run r = run("rur",
                      "rur\n\n<dialog zr_report 32802;249;32783;32785>\nc:\\zeltwall\\cnc\\report.txt\n"
                      "c:\\zeltwall\\cnc\\report.csv\n<print c:\\zeltwall\\cnc\\report.pdf>\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string cnc = root_ + "/c/zeltwall/cnc/";
  const std::string text = read(cnc + "report.txt");
  EXPECT_NE(text.find(" Roof Material Report\r\n\r\nCompany Name"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nMaterial                      Color              Qty       Length     Units\r\n"
                      "Batten 40                                          4         4500     lm\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\nCorro                           Red               20         6500     lm\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(python("read_csv.py", "'" + cnc + "report.csv'").substr(0, 48),
            "Batten 40||4|4500|lm\nBatten Screw|Red|24|1|ea\nCB");
  const std::string pdf = testing_support::CommandOutput("pdftotext -layout '" + cnc + "report.pdf' - 2>&1");
  // The printed lines are the listed ones: the same words line by line, as the PDF's text layout
  // spaces them its own way; then the page footer.
  auto words = [](const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream in(line);
      std::string w, joined;
      while (in >> w) joined += (joined.empty() ? "" : " ") + w;
      if (!joined.empty()) out += joined + "\n";
    }
    return out;
  };
  EXPECT_EQ(words(pdf), words(text) + "Zelt Series Software Page 1\n") << pdf;
  EXPECT_TRUE(fs::exists(root_ + "/images/zr_report-1.png"));
}
