// End to end: the edits of drawn trusses in cadhost on drawings made by ezdxf
// (data/make_drawn_truss.py, system EDIT of data/EDIT.da6), the saved drawings read back by ezdxf
// (data/read_edits.py: one entity a line, numbers to two decimals). The fixture's text size is 50,
// the Geometry data hole distances 40 (bottom chord), 45 (top and horizontal chords), the web box
// gap 10, the splice plate 600 and the fastener spacing 150; Shape data names the fasteners SUB
// (radius 6) and BOXBOLT (radius 4) with SCREW, at most 300 apart and 100 from a row's ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/read_back_lines.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-editing");
  return folder;
}

std::string python(const std::string& script, const std::string& args) { return MV_TEST_PYTHON(script, args); }

class Edits : public private_registry_test {
 protected:
  Edits() : private_registry_test(dir(), "config-") {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/EDIT.da6", dir() + "/c/zeltwall/library/EDIT.da6",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string drawing(const std::string& name, const std::string& args) {
    const std::string path = dir() + "/" + name + "-in.dxf";
    python("make_drawn_truss.py", "'" + path + "' " + args);
    return path;
  }
  // Runs the script on a fresh drawing of the fixture; the saved drawing as read_edits.py reads it.
  std::string edit(const std::string& name, const std::string& args, const std::string& script,
                   std::vector<std::string> options = {}) {
    return edit_drawing(name, drawing(name, args), script, std::move(options));
  }
  std::string edit_drawing(const std::string& name, const std::string& in, const std::string& script,
                           std::vector<std::string> options = {}) {
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = in;
    r.options = std::move(options);
    last = run_cadhost(r);
    EXPECT_EQ(last.exit_code, exit_code) << last.transcript << last.log;
    return python("read_edits.py", "'" + last.saved + "'");
  }
  std::string stored(const std::string& name) {
    auto v = sys::Registry::Instance().GetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zelttruss", name);
    return v ? v->AsText() : std::string();
  }
  cadhost_run last;
  int exit_code = 0;  // the run's, which a cancelled command fails
};

const char* const kFailed = "TEXT 0 1 'Engineering Status = Failed' at -500,5500 h100 rot0 j0/0 [engineer data=F]";

}  // namespace

// c:tas: the prompt names the stored code (RFR without one); Return opens the options, where
// "Pinned Restraint" is chosen, and the point asked again is snapped onto the bottom chord's edge.
// With text size 2.5 the legs are 0.8 x 2.5 = 2.0 long (240 degrees: -1, -1.73). Without the
// model mark the symbol stands exactly at the pick.
TEST_F(Edits, SupportsSnapToTheChordAndCarryTheirCode) {
  const struct {
    const char* args;
    const char* type;
    const char* script;
    const char* symbol;
  } cases[] = {
      {"truss text=2.5", "", "tas\n\n<dialog truss_asupport 1070;1>\n2000,1\n",
       "LWPOLYLINE Support_point 3 closed 2000,0 1999,-1.73 2001,-1.73 2000,0 2001.73,1 2001.73,-1 [zt_support=FFR]"},
      {"truss text=2.5", "1", "tas\n2000,1\n",
       "LWPOLYLINE Support_point 3 closed 2000,0 1999,-1.73 2001,-1.73 [zt_support=RFR]"},
      {"truss text=2.5 mark=0", "2", "tas\n2000,1\n",
       "LWPOLYLINE Support_point 3 closed 2000,1 1998.27,2 1998.27,0 [zt_support=FRR]"},
  };
  for (const auto& c : cases) {
    if (*c.type) set_registry("Zelttruss", "support type", c.type);
    const std::string after = edit("tas", c.args, c.script);
    EXPECT_EQ(lines_holding(after, {"Support_point"}), std::vector<std::string>{c.symbol}) << c.script;
    EXPECT_EQ(count_of(after, {kFailed}), 1u) << after;
  }
  EXPECT_NE(last.transcript.find("Select Location to Add Support Point... (FRR)..."), std::string::npos);
  EXPECT_NE(last.transcript.find("The support at 2000,1 (FRR, a Y roller) holds the truss along X only: it carries no "
                                 "vertical load."),
            std::string::npos)
      << last.transcript;
  set_registry("Zelttruss", "support type", "");
  edit("tas-prompt", "truss text=2.5", "tas\n\n<dialog truss_asupport 1070;1>\n2000,1\n");
  EXPECT_NE(last.transcript.find("\nReturn for Setup or Select Location to Add Support Point... (RFR)..."),
            std::string::npos);
  EXPECT_NE(last.transcript.find("\nSelect Location to Add Support Point... (FFR)..."), std::string::npos);
  EXPECT_EQ(stored("support type"), "0");
  // Off the chords nothing is drawn.
  const std::string off = edit("tas-off", "truss", "tas\n7000,3000\n");
  EXPECT_EQ(count_of(off, {"Support_point"}), 0u);
  EXPECT_NE(last.transcript.find("Sorry...No chord members found..."), std::string::npos);
}

// c:tpl: the arrow's point is the foot on the bottom chord's edge c1-c3 (y 0), its base 0.8 x 50
// below, 0.4 x 50 to each side, "PL" 0.75 x 50 further; picked near the top edge of the chord, in
// the middle of its 90 mm depth or 20 under it, it is the same. In an imperial drawing the stored
// 10 kN shows as 2.248 kip and is stored back as 10.000.
TEST_F(Edits, PointLoadsPointAtTheChordEdgeFromOutside) {
  const std::string loads = "10.000 0.000 0.000 0.000";
  const struct {
    const char* args;
    const char* script;
  } cases[] = {{"truss lunits=4", "tpl\n\n<dialog truss_point 1>\n2000,1\n"},
               {"truss", "tpl\n2000,70\n"},
               {"truss", "tpl\n2000,45\n"},
               {"truss", "tpl\n2000,-20\n"}};
  for (const auto& c : cases) {
    set_registry("Zelttruss", "zt_last_pload", loads);
    const std::string after = edit("tpl", c.args, c.script);
    EXPECT_EQ(lines_holding(after, {"truss_point"}),
              (std::vector<std::string>{
                  "LWPOLYLINE truss_point 50 closed 2000,0 2020,-40 1980,-40 [zt_pload=" + loads + "]",
                  "TEXT truss_point 50 'PL' at 2000,-77.5 h50 rot0 j4/2 [zt_pload_text=" + loads + "]"}))
        << c.args << after;
    EXPECT_EQ(stored("zt_last_pload"), loads);
    EXPECT_EQ(count_of(after, {kFailed}), 1u);
  }
  // Halfway through the 30 degree top chord's depth (45 in from its outer face at x 1200, y
  // 1000 + 1200 tan 30): the arrow stands on that face.
  const std::string top = edit("tpl-top", "truss", "tpl\n1222.5,1653.85\n");
  const std::vector<std::string> arrow = lines_holding(top, {"LWPOLYLINE truss_point"});
  ASSERT_EQ(arrow.size(), 1u) << top;
  EXPECT_EQ(arrow[0].rfind("LWPOLYLINE truss_point 50 closed 1200,1692.82 ", 0), 0u) << arrow[0];
}

// A pick on no chord (above the bottom chord, beside the webs, and further than 30 from its
// face) places nothing, names the place and fails the run; the truss's engineering stays. So does
// a pick on the chord with a load record the analyses would not read as four numbers.
TEST_F(Edits, APointLoadNoAnalysisCarriesIsNotPlaced) {
  set_registry("Zelttruss", "zt_last_pload", "10.000 0.000 0.000 0.000");
  exit_code = 1;
  for (const char* pick : {"2000,500", "2000,121", "2000,-31"}) {
    const std::string after = edit("tpl-none", "truss", std::string("tpl\n") + pick + "\n");
    EXPECT_EQ(count_of(after, {"truss_point"}), 0u) << pick << after;
    EXPECT_EQ(count_of(after, {kFailed}), 0u) << pick << after;
    EXPECT_NE(last.transcript.find(std::string("No chord of a truss at ") + pick + ": no point load is placed."),
              std::string::npos)
        << last.transcript;
  }
  for (const char* record : {"10.000 0.0O0 0.000 0.000", "10.000 0.000 0.000", "10 0 0 0 0"}) {
    set_registry("Zelttruss", "zt_last_pload", record);
    const std::string after = edit("tpl-record", "truss", "tpl\n2000,45\n");
    EXPECT_EQ(count_of(after, {"truss_point"}), 0u) << record << after;
    EXPECT_EQ(count_of(after, {kFailed}), 0u) << record << after;
    EXPECT_NE(last.transcript.find(std::string("The point load \"") + record + "\""), std::string::npos)
        << last.transcript;
  }
}

// c:tus with the default options: top chords first, then webs by their left ends, numbered from 1
// in each letter; the web of 150 gets its number but no label text; quantity 3 with 4 fasteners
// per fixing counts 3 bolts and 12 screws for each of the two fixings, and only the fixing whose
// second count differs from its fastener count gets "F4". The members list stands on the border's
// lower edge (bottom -1000 + 3 x 50, five rows: 1.5 x 50 x 7.5 = 562.5 tall), with the weight of
// 2 x 3 m x 1.25 kg/m and 1.85 m x 1.05 kg/m = 9.44 kg; a second run leaves one set of lists.
TEST_F(Edits, OnPageListsLabelAndCountTheMembersAndParts) {
  const std::string once = edit("tus", "lists", "tus\n");
  std::vector<std::string> labels;
  for (const std::string& line : lines_holding(once, {"[member text="}))
    labels.push_back(line.substr(0, line.find(" h50")));
  EXPECT_EQ(labels,
            (std::vector<std::string>{"TEXT Truss_text 3 'T1' at 1500,982.5", "TEXT Truss_text 3 'T2' at 4500,982.5",
                                      "TEXT Truss_text 3 'W1' at 562.5,525", "TEXT Truss_text 3 'W2' at 2062.5,525"}));
  EXPECT_EQ(count_of(once, {"closed 0,1090 0,1000", " S 00001-T1]"}), 1u);
  EXPECT_EQ(count_of(once, {"closed 3000,1090 3000,1000", " S 00002-T2]"}), 1u);
  EXPECT_EQ(count_of(once, {"closed 537.5,100", " S 00001-W1]"}), 1u);
  EXPECT_EQ(count_of(once, {"closed 2037.5,100", " S 00002-W2]"}), 1u);
  EXPECT_EQ(count_of(once, {"closed 4037.5,500", " S 00003-W3]"}), 1u);
  EXPECT_EQ(lines_holding(once, {"[fixing qty="}),
            std::vector<std::string>{"TEXT Truss_text 3 'F4' at 1000,1120 h40 rot0 j4/0 [fixing qty=4]"});
  std::vector<std::string> cells;
  for (const std::string& line : lines_holding(once, {"TEXT Cutting_list"}))
    cells.push_back(line.substr(22, line.find("' at") - 22));
  EXPECT_EQ(cells, (std::vector<std::string>{"%%uMembers List",
                                             "T1",
                                             "C9010",
                                             "3000",
                                             "3",
                                             "T2",
                                             "C9010",
                                             "3000",
                                             "3",
                                             "W1",
                                             "C7510",
                                             "850",
                                             "3",
                                             "W2",
                                             "C7510",
                                             "850",
                                             "3",
                                             "W3",
                                             "C7510",
                                             "150",
                                             "3",
                                             "Weight  9.44(kg)",
                                             "%%uParts List",
                                             "12g x 20",
                                             "24",
                                             "M12 Bolt",
                                             "6"}));
  const std::vector<std::string> frames = lines_holding(once, {"LWPOLYLINE Cutting_list 61 closed"});
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NE(frames[0].find(",-287.5 9000,-287.5 9000,-850 "), std::string::npos) << frames[0];
  // The parts list hangs from the upper edge: 1.5 x 50 x (2 + 1.5) = 262.5.
  EXPECT_NE(frames[1].find(",6070 9000,6070 9000,5807.5 "), std::string::npos) << frames[1];

  const std::string twice = edit_drawing("tus-twice", last.saved, "tus\n");
  EXPECT_EQ(count_of(twice, {"Cutting_list"}), count_of(once, {"Cutting_list"}));
  EXPECT_EQ(count_of(twice, {"[member text="}), 4u);
  EXPECT_EQ(count_of(twice, {"[fixing qty="}), 1u);
}

// The options as the truss builder reads them: a value not ending "ENDCL" gives the default;
// continuous numbering (field 6 "1" without field 5) runs on across the letters; field 12 "1"
// orders a group by length, the web of 150 first.
TEST_F(Edits, OnPageListsReadTheOptionsAsTheBuilderDoes) {
  const struct {
    const char* options;
    const char* short_web;
    const char* second_top;
  } cases[] = {{"T B H W R 0 1 1 2 3 4 5 0 1 EOL", "00003-W3", "00002-T2"},
               {"T B H W R 0 1 1 2 3 4 5 0 1 ENDCL", "00005-W5", "00002-T2"},
               {"T B H W R 1 1 1 2 3 4 5 1 0 ENDCL", "00001-W1", "00002-T2"},
               {"C B H D R 1 0 4 2 3 1 5 0 1 ENDCL", "00003-D3", "00002-C2"}};
  for (const auto& c : cases) {
    set_registry("Zelttruss", "on_page_options", c.options);
    const std::string after = edit("tus-options", "lists", "tus\n");
    EXPECT_EQ(count_of(after, {"closed 4037.5,500", std::string(" S ") + c.short_web + "]"}), 1u) << c.options;
    EXPECT_EQ(count_of(after, {"closed 3000,1090", std::string(" S ") + c.second_top + "]"}), 1u) << c.options;
  }
  // Webs listed before top chords when their group comes first.
  const std::string ordered = python("read_edits.py", "'" + last.saved + "'");
  const std::vector<std::string> cells = lines_holding(ordered, {"TEXT Cutting_list 61 '", " j0/2 "});
  ASSERT_FALSE(cells.empty());
  EXPECT_NE(cells[0].find("'D1'"), std::string::npos) << cells[0];
}

// Fixings alone: no member labels and no members list, the parts still listed; a truss without
// fixings gets a parts frame of 1.5 x 50 x 1.5 = 112.5 with its title and no rows.
TEST_F(Edits, OnPageListsOfFixingsAloneAndOfNoFixings) {
  const std::string fixings = edit("tus-fixings", "fixings", "tus\n");
  EXPECT_EQ(count_of(fixings, {"[member text="}), 0u);
  EXPECT_EQ(count_of(fixings, {"Members List"}), 0u);
  EXPECT_EQ(count_of(fixings, {"'12g x 20'"}), 1u);
  EXPECT_EQ(count_of(fixings, {"'M12 Bolt'"}), 1u);
  const std::string bare = edit("tus-bare", "bare", "tus\n");
  const std::vector<std::string> frames = lines_holding(bare, {"LWPOLYLINE Cutting_list 61 closed"});
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NE(frames[1].find(",6070 9000,6070 9000,5957.5 "), std::string::npos) << frames[1];
  EXPECT_EQ(count_of(bare, {"Parts List"}), 1u);
  EXPECT_EQ(count_of(bare, {"TEXT Cutting_list", " j0/2 "}), 2u);  // the bottom chord's label and section
}

// c:tbp: a web boxed is marked "D", its box ("B") 10 shorter at each end (15 to 1850 of 5 to
// 1860), hatched and fixed with two edge rows of box bolts (7 a row: 1835 - 200 in steps of at
// most 300); picking it again takes the box, its hatch and its bolts off and leaves the web "S".
// Geometry data field 1 "1" puts the bolts in one centre row.
TEST_F(Edits, BoxedMembersToggle) {
  const std::string boxed = edit("tbp", "truss", "tbp\n1530,800\n");
  EXPECT_EQ(count_of(boxed, {"closed 1537.5,5 1462.5,5 1462.5,1860 1537.5,1860", " D 0"}), 1u) << boxed;
  EXPECT_EQ(
      count_of(boxed, {"LWPOLYLINE Truss_member 4 closed 1537.5,15 1462.5,15 1462.5,1850 1537.5,1850", "x x 2007 B 0"}),
      1u)
      << boxed;
  EXPECT_EQ(count_of(boxed, {"HATCH 0 256 SQDOTS"}), 1u);
  EXPECT_EQ(count_of(boxed, {"CIRCLE Truss_part 256 1537.5,", "r4 [truss fixing=BOX "}), 7u);
  EXPECT_EQ(count_of(boxed, {"CIRCLE Truss_part 256 1462.5,", "r4 [truss fixing=BOX "}), 7u);
  EXPECT_EQ(count_of(boxed, {kFailed}), 1u);

  const std::string plain = edit_drawing("tbp-twice", last.saved, "tbp\n1530,800\n");
  EXPECT_EQ(count_of(plain, {"closed 1537.5,5 1462.5,5 1462.5,1860 1537.5,1860", " S 0"}), 1u) << plain;
  EXPECT_EQ(count_of(plain, {"x x 2007 B "}), 0u);
  EXPECT_EQ(count_of(plain, {"HATCH"}), 0u);
  EXPECT_EQ(count_of(plain, {"truss fixing=BOX "}), 0u);

  const std::string centre = edit("tbp-centre", "truss g1=1", "tbp\n1530,800\n");
  EXPECT_EQ(count_of(centre, {"truss fixing=BOX "}), 7u);
  EXPECT_EQ(count_of(centre, {"CIRCLE Truss_part 256 1500,", "r4 [truss fixing=BOX "}), 7u);
}

// c:twh: each web gets one hole in each chord its centre line crosses: 40 above the bottom chord's
// edge, 45 square to the 30 degree top chord below its outer edge (1000 + 1500 tan 30 = 1866.03,
// less 45 / cos 30 = 51.96), 45 below the horizontal chord's; the old hole of W1 goes, the chord
// fixing that only touches W1 stays (W2: 2500 + 2000 x 35 / 2720 = 2525.74); a second run gives
// the same holes. With 10 the top chord's
// hole line is 10 / cos 30 = 11.55 below the edge.
TEST_F(Edits, WebHolesAreResetInEveryChordCrossed) {
  const std::vector<std::string> holes = {
      "CIRCLE Truss_part 256 1540,60 r6", "CIRCLE Truss_part 256 1500,40 r6", "CIRCLE Truss_part 256 1500,1814.06 r6",
      "CIRCLE Truss_part 256 2525.74,40 r6", "CIRCLE Truss_part 256 4472.1,2687.05 r6"};
  std::string after = edit("twh", "truss", "twh\n\n");
  for (int run = 0; run < 2; ++run) {
    std::vector<std::string> circles;
    for (const std::string& line : lines_holding(after, {"CIRCLE"})) circles.push_back(line.substr(0, line.find(" [")));
    EXPECT_EQ(circles, holes) << run;
    EXPECT_NE(last.transcript.find("Resetting of Web Holes Complete..."), std::string::npos);
    after = edit_drawing("twh-twice", last.saved, "twh\n\n");
  }
  const std::string pitched = edit("twh-10", "truss g5=10", "twh\n\n");
  EXPECT_EQ(count_of(pitched, {"CIRCLE Truss_part 256 1500,1854.48 r6"}), 1u) << pitched;
  // Escape at the selection resets nothing, and the run fails.
  exit_code = 1;
  const std::string cancelled = edit("twh-cancel", "truss", "twh\n<esc>\n");
  EXPECT_EQ(count_of(cancelled, {"CIRCLE"}), 2u);
}

// c:tsc on the bottom chord at x 3000: two halves meeting at the cut, a "P" plate 600 long centred
// on it, hatched, and on each side of the cut two half-rows of 300 with bolts 30, 150 and 270 from
// the cut (free 240, two steps); without "1" in Geometry data field 14 no hatch.
TEST_F(Edits, ChordSplicesCutThePickedChord) {
  const std::string spliced = edit("tsc", "truss", "tsc\n3000,45\n");
  EXPECT_EQ(count_of(spliced, {"Truss_member 2 closed 0,0 0,90 3000,90 3000,0 [truss bchord="}), 1u) << spliced;
  EXPECT_EQ(count_of(spliced, {"Truss_member 2 closed 3000,0 3000,90 6000,90 6000,0 [truss bchord="}), 1u);
  EXPECT_EQ(count_of(spliced, {"Truss_member 2 closed 2700,0 2700,90 3300,90 3300,0 [truss bchord=", " P "}), 1u);
  EXPECT_EQ(count_of(spliced, {"closed 0,0 0,90 6000,90 6000,0"}), 0u);
  EXPECT_EQ(count_of(spliced, {"HATCH"}), 1u);
  for (const char* x : {"2730", "2850", "2970", "3030", "3150", "3270"})
    for (const char* y : {",0 r4", ",90 r4"})
      EXPECT_EQ(count_of(spliced, {std::string("CIRCLE Truss_part 256 ") + x + y + " [truss fixing=BOX "}), 1u)
          << x << y;
  EXPECT_EQ(count_of(spliced, {"truss fixing=BOX "}), 12u);
  EXPECT_EQ(count_of(spliced, {kFailed}), 1u);
  EXPECT_EQ(count_of(edit("tsc-nohatch", "truss g14=0", "tsc\n3000,45\n"), {"HATCH"}), 0u);
}

// A pick crossing the top chord and the horizontal chord at once splices the top chord alone: the
// horizontal chord stays whole.
TEST_F(Edits, ChordSpliceLeavesANeighbouringChordWhole) {
  const std::string after = edit("tsc-both", "truss", "tsc\n3020,2700\n");
  EXPECT_EQ(count_of(after, {"closed 3000,2732.05 3000,2642.05 6000,2642.05 6000,2732.05 [truss hchord="}), 1u)
      << after;
  EXPECT_EQ(count_of(after, {"[truss tchord="}), 3u);  // two halves and the plate
  EXPECT_EQ(count_of(after, {"[truss tchord=", " P "}), 1u);
}

// c:tew on W1: the web, its hole fixing and the text linked to it by its handle go; the chord
// fixing that only touches it stays; the truss is marked and its lists drawn again. A chord cannot
// be erased as a web.
TEST_F(Edits, EraseWebsTakesWhatHangsOnThem) {
  const std::string after = edit("tew", "truss", "tew\n1537.5,800\n\n");
  EXPECT_EQ(count_of(after, {"closed 1537.5,5 1462.5,5"}), 0u) << after;
  EXPECT_EQ(count_of(after, {"CIRCLE Truss_part 256 1500,60 "}), 0u);
  EXPECT_EQ(count_of(after, {"CIRCLE Truss_part 256 1540,60 "}), 1u);
  EXPECT_EQ(count_of(after, {"'W1 note'"}), 0u);
  EXPECT_EQ(count_of(after, {"[truss wchord="}), 1u);
  EXPECT_EQ(count_of(after, {"Members List"}), 1u);
  EXPECT_EQ(count_of(after, {kFailed}), 1u);
  const std::string chord = edit("tew-chord", "truss", "tew\n3000,90\n\n");
  EXPECT_EQ(count_of(chord, {"[truss bchord="}), 1u);
  EXPECT_EQ(count_of(chord, {kFailed}), 0u);
}

// c:tsf on a drawn truss that passed: nothing marked, and said so.
TEST_F(Edits, FailureMarkersOnACleanDrawing) {
  edit("tsf", "truss", "tsf\n");
  EXPECT_NE(last.transcript.find("\nNo truss failures found...\n"), std::string::npos) << last.transcript;
}

// c:twr: picked on either side of W1 (edges x 1537.5 and 1462.5), the arrow points at its edge
// c2-c4 (x 1462.5) from outside, 0.8 x 50 long and 0.8 x 50 wide, "R" 0.75 x 50 beyond; arrow and
// "R" are grouped. The warning comes once (an unanswered second one would fail the run).
TEST_F(Edits, WebRestraintsPointAtTheWebAndWarnOnce) {
  const std::string after = edit("twr", "truss", "twr\n1520,900\n<msgbox ok>\ntwr\n1470,500\n");
  EXPECT_EQ(
      lines_holding(after, {"Restraint_Point"}),
      (std::vector<std::string>{"LWPOLYLINE Restraint_Point 3 closed 1462.5,900 1422.5,880 1422.5,920 [zt_restraint=1]",
                                "TEXT Restraint_Point 3 'R' at 1385,900 h50 rot90 j4/2 [zt_restraint=1]",
                                "LWPOLYLINE Restraint_Point 3 closed 1462.5,500 1422.5,480 1422.5,520 [zt_restraint=1]",
                                "TEXT Restraint_Point 3 'R' at 1385,500 h50 rot90 j4/2 [zt_restraint=1]"}));
  EXPECT_EQ(lines_holding(after, {"GROUP"}),
            (std::vector<std::string>{"GROUP LWPOLYLINE TEXT", "GROUP LWPOLYLINE TEXT"}));
  EXPECT_EQ(count_of(after, {kFailed}), 1u);
}

// c:taw from (1000, 2) on the bottom chord: the first pick runs at atan(1500 / 1000) = 56.31
// degrees, so the ends shift by 37.5 (Geometry data field 15 x 75 / 2) along it, 20.80 in x: the
// first web runs from 40 above the bottom chord at x 1020.80 to 45 square below the top chord at x
// 1979.20 (1000 + 1979.20 tan 30 - 51.96 = 2090.73); the second pick at the same x gives a web
// with both ends at x 2020.80, back down to the bottom chord. The outlines run 5 beyond the ends
// (field 8), 75 wide; with Shape data field 11 at 1000 the longer webs are boxed.
TEST_F(Edits, WebsZigZagAcrossTheTruss) {
  const std::string script = "taw\n1000,2\n2000,1500\n2000,200\n\n";
  const std::string after = edit("taw", "truss", script);
  EXPECT_EQ(count_of(after, {"CIRCLE Truss_part 256 1020.8,40 r6"}), 1u) << after;
  EXPECT_EQ(count_of(after, {"CIRCLE Truss_part 256 1979.2,2090.73 r6"}), 1u);
  EXPECT_EQ(count_of(after, {"CIRCLE Truss_part 256 2020.8,2114.75 r6"}), 1u);
  EXPECT_EQ(count_of(after, {"CIRCLE Truss_part 256 2020.8,40 r6"}), 1u);
  EXPECT_EQ(count_of(after, {"LWPOLYLINE Truss_member 4 closed 1983.3,2119.75 2058.3,2119.75 2058.3,35 1983.3,35 "
                             "[truss wchord=MATERIAL_C7510"}),
            1u);
  EXPECT_EQ(count_of(after, {"[truss wchord=", " B "}), 0u);
  EXPECT_EQ(count_of(after, {kFailed}), 1u);
  const std::string boxed = edit("taw-boxed", "truss s11=1000", script);
  EXPECT_EQ(count_of(boxed, {"[truss wchord=", " B "}), 2u) << boxed;
}

// The edits read the truss's system file: one that gives a record twice for the same thing (the
// second copy with its first number doubled) stops each before it draws, naming the file, both
// lines and the record, and the run fails; the drawing keeps what it had.
TEST_F(Edits, ASystemFileGivingARecordTwiceStopsTheEdits) {
  const std::string library = dir() + "/c/zeltwall/library/EDIT.da6";
  const struct {
    const char* name;
    const char* script;
    const char* record;  // the line given twice, by its beginning
    const char* first;   // its first number, and the copy's
    const char* doubled;
    int line;
  } cases[] = {
      {"twh-twice-fixing", "twh\n", "FIXING_SUB ", " 12 ", " 24 ", 3},
      {"taw-twice-material", "taw\n", "MATERIAL_C7510 ", " 75 ", " 150 ", 2},
      {"tsc-twice-shape", "tsc\n", "SHAPE_STANDARD ", " 1 ", " 2 ", 6},
  };
  exit_code = 1;
  for (const auto& c : cases) {
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/EDIT.da6", library,
                               std::filesystem::copy_options::overwrite_existing);
    std::string text = read_file_text(library);
    const std::size_t at = text.find(std::string("\n") + c.record);
    ASSERT_NE(at, std::string::npos) << c.record;
    const std::size_t end = text.find('\n', at + 1);
    std::string copy = text.substr(at, end - at);
    copy.replace(copy.find(c.first), std::string(c.first).size(), c.doubled);
    text.insert(end, copy);
    std::ofstream(library, std::ios::binary | std::ios::trunc) << text;
    const std::string before = python("read_edits.py", "'" + drawing(c.name, "truss") + "'");
    const std::string after = edit(c.name, "truss", c.script);
    const std::string record = std::string(c.record).substr(0, std::string(c.record).size() - 1);
    EXPECT_NE(last.transcript.find("EDIT.da6, lines " + std::to_string(c.line) + " and " + std::to_string(c.line + 1) +
                                   ": the " + record + " record is given twice"),
              std::string::npos)
        << c.name << last.transcript;
    EXPECT_EQ(after, before) << c.name;
  }
  std::filesystem::copy_file(MV_TEST_DATA_DIR "/EDIT.da6", library, std::filesystem::copy_options::overwrite_existing);
}

// The numbers an edit draws by are read whole before it draws: a Geometry or Shape data field, a
// member's mass or a fixing's count that is no number is refused naming the sheet or the entity,
// the record and the field (never drawn by its leading digits or as none); the run fails and the
// drawing keeps what it had.
TEST_F(Edits, ADamagedSheetNumberStopsTheEditBeforeItDraws) {
  const struct {
    const char* name;
    const char* args;
    const char* script;
    const char* entity;
    const char* refused;
  } cases[] = {
      {"taw-shift", "truss g15=9O", "taw\n1000,2\n", "the truss sheet border",
       "the \"geometry data\" record has a field 15 (web end shift, \"9O\") that is no number"},
      {"taw-longest", "truss s11=1,5", "taw\n1000,2\n", "the truss sheet border",
       "the \"shape data\" record has a field 11 (longest web, \"1,5\") that is no number"},
      {"twh-hole", "truss g5=nan", "twh\n\n", "the truss sheet border",
       "the \"geometry data\" record has a field 5 (hole distance, \"nan\") that is no number"},
      {"tbp-gap", "truss g19=5O", "tbp\n", "the truss sheet border", "field 0 (gap, \"5O\") that is no number"},
      {"tsc-plate", "truss g35=6OO", "tsc\n", "the truss sheet border",
       "the \"geometry data\" record has a field 35 (splice plate length, \"6OO\") that is no number"},
      {"tsc-spacing", "truss g36=1,5", "tsc\n", "the truss sheet border",
       "the \"geometry data\" record has a field 36 (splice fastener spacing, \"1,5\") that is no number"},
      {"tus-mass", "lists mass=1,25", "tus\n", "the truss member (handle ",
       "the \"truss tchord\" record has a field 6 (mass per metre, \"1,25\") that is no number"},
      {"tus-cut", "lists cut=1", "tus\n", "the truss member",
       "the \"member\" record is cut short: its field 17 (state) is missing"},
      {"tus-count", "lists count=4x", "tus\n", "the truss fixing (handle ",
       "the \"truss fixing\" record has a field 9 (count, \"4x\") that is no number"},
  };
  exit_code = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = drawing(c.name, c.args);
    const std::string before = python("read_edits.py", "'" + in + "'");
    const std::string after = edit_drawing(c.name, in, c.script);
    EXPECT_NE(last.transcript.find(c.entity), std::string::npos) << last.transcript;
    EXPECT_NE(last.transcript.find(c.refused), std::string::npos) << last.transcript;
    EXPECT_EQ(after, before);
  }
}
