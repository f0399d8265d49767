// End to end: cadhost loads zeltfloor.so and runs the webbed joist, label, take-off and sheet
// commands from a script on drawings made by ezdxf; ezdxf reads the saved drawings back. Each
// test has a root folder of its own (the library under c:\zeltwall\library\) and a temporary
// folder of its own (TMPDIR, under which cadhost keeps the user's TEMP).
#include <filesystem>
#include <fstream>
#include <string>

#include "floor_host_fixture.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-webbed");
  return folder;
}

std::string python(const std::string& script, const std::string& args) { return floor_python(script, args); }

class WebbedJoists : public floor_host_test {
 protected:
  WebbedJoists() : floor_host_test(dir()) {}
  void SetUp() override {
    floor_host_test::SetUp();
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/../../webbed/tests/data/Pelmorn_CJoist.da7",
                               library_folder() + "Pelmorn_CJoist.da7");
  }
  std::string drawing(const std::string& what, const std::string& args = "") {
    const std::string out = root_ + "/" + what + "-in.dxf";
    EXPECT_EQ(python("webbed_drawing.py", what + " '" + out + "' " + args), "");
    return out;
  }
  std::string sheet(const std::string& what, const std::string& saved, const std::string& args = "") {
    return python("webbed_sheet.py", what + " '" + saved + "' " + args);
  }
  void temp_file(const std::string& name, const std::string& bytes) {
    std::ofstream(temp_ + name, std::ios::binary) << bytes;
  }
};

// Two joist lines of the design exchange, one of another kind, one too short; and the points of
// J1 (twice), J2 and a bearer.
const char* const kDataFile =
    "\"Pelmorn_CJoist\" \"Webbed Joist\" \"RA2515\" 4000 J1 B1 B2 (0 4000) () 0 0 0 0 0 x x x x x 600 2\n"
    "\"Pelmorn_CJoist\" \"Lipped Cee\" \"C20019\" 1600 B1 ?? ?? () () 0 0 0 0 0 x x x x x 600 1\n"
    "0123456789\n"
    "\"Pelmorn_CJoist\" \"Webbed Joist\" \"RA2515\" 4000 J2 B1 B2 (0 2000 4000) () 0 0 0 0 0 \"RED FAILED\" x x x "
    "x 600 1\n";
const char* const kPointsFile =
    "J1 0 38 2450 0 -38 2450 4000 38 2450 4000 -38 2450 \n"
    "B1 -40 -200 2450 0 -200 2450 -40 1400 2450 0 1400 2450 \n"
    "J1 0 538 2450 0 462 2450 4000 538 2450 4000 462 2450 \n"
    "J2 0 1038 2450 0 962 2450 4000 1038 2450 4000 962 2450 \n";

}  // namespace

// c:jwb five times, each Create stepping both end types on (0/0 to 4/4, the last with typed
// extensions 300 and 200), each form rendered with its pictures; the sheet holds the last joist
// only, its chords 4000 + 300 + 200 long, and "Last Wbeam" keeps its record. The fifth form,
// cancelled, builds nothing and fails its command, and so the run.
TEST_F(WebbedJoists, TheBeamFormBuildsTheJoistOnTheSheet) {
  const std::string in = drawing("sheet");
  const std::string images = root_ + "/images";
  const std::string step = "jwb\n<dialog zj_wbeam 1023;1025;1>\n";
  const cadhost_run r =
      run("jwb",
          step + step + step + "jwb\n<dialog zj_wbeam 1023;1025;1019=300;1015=200;1>\n" + "jwb\n<dialog zj_wbeam 2>\n",
          in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_EQ(r.log.find("reported that c:jwb failed"), r.log.rfind("reported that c:jwb failed")) << r.log;
  EXPECT_NE(r.log.find("reported that c:jwb failed"), std::string::npos) << r.log;
  for (int n = 1; n <= 5; ++n)
    EXPECT_TRUE(std::filesystem::exists(images + "/zj_wbeam-" + std::to_string(n) + ".png")) << n;
  EXPECT_EQ(sheet("counts", r.saved),
            "zf_bchord:1 zf_tchord:1 zf_web:9 zf_part:18 zf_hole_mark:18 zf_support:2 zj_member_list:29 "
            "zj_part_list:3 zf_bdata:1\n");
  EXPECT_EQ(sheet("widths", r.saved, "zf_bchord"),
            "centre -2300.00,-105.00 2200.00,-105.00 edge -2300.00,-125.00 2200.00,-125.00 width 40.00\n");
  EXPECT_EQ(sheet("texts", r.saved, "zf_bdata"), "Quantity Required = 1\n");
  EXPECT_EQ(registry("Last Wbeam"),
            "\"Pelmorn_CJoist\" \"Webbed Joist\" \"RA2515\" 4000 J1 ??? ??? (0 4000) () 0.0 4 4 300 200 \"1\" "
            "\"0.200\" 1.500 0.110 0.000 600 1");
  // The border is kept by each clearing.
  EXPECT_EQ(sheet("attribs", r.saved), "CO1=co CL1=cl JO1=jo DWG=dwg VIEW=1 of 1\n");
}

// c:jjd with USERI2 at 3 and pages 1 to 6: the release version is stamped for the four modules,
// the two joist lines go to pages 4 and 5, USERI2 ends at 5, view 6 goes, each page holds its
// joist's points lines and the borders count 5 pages with the client file's job data. A
// second run goes on from USERI2: page 6 is gone and page 7 was never there, so neither joist is
// detailed, and both are named.
TEST_F(WebbedJoists, TheDesignExchangeDetailsEachJoistOnItsPage) {
  const std::string in = drawing("pages", "6 3");
  temp_file("zeltfloor_data.txt", kDataFile);
  temp_file("zeltfloor_points.txt", kPointsFile);
  temp_file("zeltfloor_client.txt", "Acme Frames\nBig Client\nJob 7\n");
  std::filesystem::create_directories(root_ + "/c/zeltwall/manual");
  std::ofstream(root_ + "/c/zeltwall/manual/Release.txt") << "Release 7.3.1\n";
  cadhost_run r = run("jjd", "jjd\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  for (const char* module : {"zeltfloor", "zeltroof", "zeltwall", "zelttruss"})
    EXPECT_EQ(python("../../library/tests/data/layer_zero_app.py", "'" + r.saved + "' '" + module + " version'"),
              "7.3.1\n")
        << module;
  EXPECT_NE(r.transcript.find("\nFloor Beam Detailing Complete..."), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("not detailed"), std::string::npos) << r.transcript;
  EXPECT_EQ(sheet("views", r.saved),
            "USERI2 5\n1 \n2 \n3 \n"
            "4 J1-1=J1 0 38 2450 0 -38 2450 4000 38 2450 4000 -38 2450  "
            "J1-2=J1 0 538 2450 0 462 2450 4000 538 2450 4000 462 2450 \n"
            "5 J2-1=J2 0 1038 2450 0 962 2450 4000 1038 2450 4000 962 2450 \n");
  EXPECT_EQ(sheet("texts", r.saved, "zf_bdata"), "Quantity Required = 2\nQuantity Required = 1\n");
  const std::string attribs = sheet("attribs", r.saved);
  EXPECT_NE(attribs.find("CO1=Acme Frames CL1=Big Client JO1=Job 7 DWG=pages-in.dxf VIEW=4 of 5"), std::string::npos)
      << attribs;
  EXPECT_NE(attribs.find("VIEW=6 of 5"), std::string::npos) << attribs;

  r = run("jjd-again", "jjd\n", r.saved);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;  // joists left undetailed fail the command
  EXPECT_NE(r.transcript.find("these webbed joists were not detailed: J1 (no page 6), J2 (no page 7)"),
            std::string::npos)
      << r.transcript;
  EXPECT_NE(sheet("views", r.saved).find("USERI2 7\n"), std::string::npos);
}

// c:jto on three 4200 WJ300 joists labelled J1 between the bearers B1 and B2 over support lines at
// 0, 2100 and 4200: the three exchange files, byte for byte, with CR LF line ends.
TEST_F(WebbedJoists, TheTakeoffWritesTheThreeExchangeFiles) {
  const std::string in = drawing("floor");
  const cadhost_run r = run("jto", "jto\n\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  for (const char* name : {"data", "points", "client"}) {
    const std::string written = temp_ + "zeltfloor_" + name + ".txt";
    EXPECT_EQ(read_file_text(written), read_file_text(MV_TEST_DATA_DIR "/takeoff-" + std::string(name) + ".txt"))
        << name;
    EXPECT_NE(testing_support::CommandOutput("file '" + written + "'").find("CRLF line terminators"), std::string::npos)
        << name;
  }
}

// c:jla with Return labels the whole drawing from 1: the two equal joists share J2 (the 3000 one,
// nearest the upper left, is J1); with the label options' field 12 every joist has its own. A
// window round the lowest joist labels it again from 5, erasing only its own old label.
TEST_F(WebbedJoists, LabelsAreSharedByEqualMembers) {
  const std::string in = drawing("labels");
  cadhost_run r = run("jla", "jla\n\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(sheet("labels", r.saved), "J2 J2 J1\nJ1 J2 J2\n");

  r = run("jla-window", "jla\nw\n-100,-100\n4100,150\n\n5\n", r.saved);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(sheet("labels", r.saved), "J5 J2 J1\nJ1 J2 J5\n");

  set_registry("Zeltfloor", "Zf_labels", "E S I J 1 1 1 1 1 1 180 1 1");
  r = run("jla-own", "jla\n\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(sheet("labels", r.saved), "J3 J2 J1\nJ1 J2 J3\n");
}

// c:jua over pages 1, 2 and 4 (no view 3): the sheets of pages 1 and 2 take the cutting list
// options changed since the joists were detailed, page 4 keeps its marks; a second run leaves
// the drawing with as many entities.
TEST_F(WebbedJoists, UpdateAllStopsAtTheFirstMissingPage) {
  const std::string in = drawing("pages", "4 0 gap");
  const std::string line =
      "\"Pelmorn_CJoist\" \"Webbed Joist\" \"RA2515\" 4000 J1 B1 B2 (0 4000) () 0 0 0 0 0 x x x x x 600 1\n";
  temp_file("zeltfloor_data.txt", line + line + line + line);
  cadhost_run r = run("pages", "jjd\n", in);
  // The joist meant for the missing page 3 is not detailed, which fails the command.
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("these webbed joists were not detailed: J1 (no page 3)"), std::string::npos)
      << r.transcript;
  EXPECT_EQ(sheet("marks", r.saved).substr(0, 12), "1:B1 1:T1 1:");
  set_registry("Zeltfloor", "jus_options", "T Y W 1");
  r = run("jua", "jua\n", r.saved);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string marks = sheet("marks", r.saved);
  EXPECT_NE(marks.find("1:Y1 1:T1"), std::string::npos) << marks;
  EXPECT_NE(marks.find("2:Y1 2:T1"), std::string::npos) << marks;
  EXPECT_NE(marks.find("4:B1 4:T1"), std::string::npos) << marks;
  const std::string count = sheet("entities", r.saved);
  r = run("jua-again", "jua\n", r.saved);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(sheet("entities", r.saved), count);
}

// c:jem on every member of the sheet with the section W60: each web is 60 wide about its own
// centre line, the bottom chord 60 wide from its c1-c3 edge; the cutting list names W60.
TEST_F(WebbedJoists, EditWidensWebsAboutTheirCentreAndChordsFromTheirEdge) {
  const std::string in = drawing("sheet");
  cadhost_run r = run("built", "jwb\n<dialog zj_wbeam 1>\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string before_web = sheet("widths", r.saved, "zf_web"),
                    before_chord = sheet("widths", r.saved, "zf_bchord");
  r = run("jem", "jem\nall\n\n<dialog zj_options 1033=W60;1>\n", r.saved);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string after_web = sheet("widths", r.saved, "zf_web"), after_chord = sheet("widths", r.saved, "zf_bchord");
  // Same centre lines, width 60 (was 50 for the end webs, 40 for the others).
  auto centres = [](std::string text) {
    std::string out;
    for (std::size_t at = 0; (at = text.find("centre", at)) != std::string::npos; at = text.find('\n', at))
      out += text.substr(at, text.find(" edge", at) - at) + "\n";
    return out;
  };
  EXPECT_EQ(centres(after_web), centres(before_web));
  EXPECT_EQ(after_web.find("width 40"), std::string::npos) << after_web;
  EXPECT_NE(after_web.find("width 60.00"), std::string::npos) << after_web;
  EXPECT_EQ(after_chord, "centre -2000.00,-95.00 2000.00,-95.00 edge -2000.00,-125.00 2000.00,-125.00 width 60.00\n")
      << before_chord;
  const std::string tables = sheet("texts", r.saved, "zj_member_list");
  EXPECT_NE(tables.find("W60\n"), std::string::npos) << tables;
}

// c:jem on the joist of page 2 while page 1 is in view, page 1's joist being of another floor
// system (which lacks W60): the sections offered are those of the picked joist's system, and the
// tables rebuilt are those of its own page.
TEST_F(WebbedJoists, EditWorksOnThePickedJoistsSystemAndPage) {
  const std::string in = drawing("pages", "2 0");
  std::string other = read_file_text(root_ + "/c/zeltwall/library/Pelmorn_CJoist.da7");
  other.replace(other.find("\"W60\""), 5, "\"W70\"");
  std::ofstream(root_ + "/c/zeltwall/library/Other.da7", std::ios::binary) << other;
  temp_file("zeltfloor_data.txt",
            "\"Other\" \"Webbed Joist\" \"RA2515\" 4000 J1 B1 B2 (0 4000) () 0 0 0 0 0 x x x x x 600 1\n"
            "\"Pelmorn_CJoist\" \"Webbed Joist\" \"RA2515\" 4000 J2 B1 B2 (0 4000) () 0 0 0 0 0 x x x x x 600 1\n");
  const cadhost_run r =
      run("jem-page", "jjd\nview\nr\n1\njem\nw\n33000,-5000\n47000,5000\n\n<dialog zj_options 1033=W60;1>\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string tables = sheet("pagetexts", r.saved, "zj_member_list");
  EXPECT_NE(tables.find("2:W60\n"), std::string::npos) << tables;
  EXPECT_EQ(tables.find("1:W60\n"), std::string::npos) << tables;
  const std::string chords = sheet("widths", r.saved, "zf_bchord");  // page 1, then page 2
  EXPECT_NE(chords.find("width 40.00\n"), std::string::npos) << chords;
  EXPECT_EQ(chords.find("width 60.00\n"), chords.size() - 12) << chords;
}
