// End to end: the detailing commands of trusses drawn member by member, in cadhost on sheets made
// by ezdxf (data/make_sheet.py, system DETAIL of the DETAIL.da6 it writes), the saved drawings read
// back by ezdxf (data/read_sheet.py: one entity a line, numbers to two decimals). The sheets' text
// height is 50; the detail record's set-backs are 10, 12, 14 (bottom, top, horizontal chords), its
// end distances 20, 22, 24, its hole radius 6 ("SHOLE", capacity 5.5) and its web material C7510
// (75 deep); C9010 is 90 deep with the boxing partner C9010B.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/read_back_lines.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-detailing");
  return folder;
}

std::string python(const std::string& script, const std::string& args) { return MV_TEST_PYTHON(script, args); }

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The points of a read line's entity ("x,y" words after the colour), in order.
std::vector<std::pair<double, double>> points_of(const std::string& line) {
  std::vector<std::pair<double, double>> out;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    if (word.front() == '[') break;
    const auto comma = word.find(',');
    if (comma == std::string::npos || word.front() == '\'') continue;
    try {
      out.emplace_back(std::stod(word.substr(0, comma)), std::stod(word.substr(comma + 1)));
    } catch (...) {
    }
  }
  return out;
}

double distance(const std::pair<double, double>& a, const std::pair<double, double>& b) {
  return std::hypot(a.first - b.first, a.second - b.second);
}

class Detailing : public private_registry_test {
 protected:
  Detailing() : private_registry_test(dir(), "config-") {}

  // Runs the script on a fresh sheet of the layout, the system data file written with the
  // further arguments; the saved drawing as read_sheet.py reads it.
  std::string run(const std::string& name, const std::string& layout, const std::string& script,
                  const std::string& sheet_args = "", const std::string& system_args = "",
                  std::vector<std::string> options = {}) {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    python("make_sheet.py", "--system '" + dir() + "/c/zeltwall/library/DETAIL.da6' " + system_args);
    const std::string in = dir() + "/" + name + "-in.dxf";
    python("make_sheet.py", "'" + in + "' " + layout + " " + sheet_args);
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = in;
    r.options = std::move(options);
    last = run_cadhost(r);
    EXPECT_EQ(last.exit_code, exit_code) << last.transcript << last.log;
    return python("read_sheet.py", "'" + last.saved + "'");
  }
  std::string stored(const std::string& name) {
    auto v = sys::Registry::Instance().GetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zelttruss", name);
    return v ? v->AsText() : std::string();
  }
  cadhost_run last;
  int exit_code = 0;
};

// The screw markers of a row: their centres sorted along x.
std::vector<std::pair<double, double>> markers(const std::string& sheet, std::initializer_list<std::string> parts) {
  std::vector<std::pair<double, double>> out;
  for (const std::string& line : lines_holding(sheet, parts)) out.push_back(points_of(line).at(0));
  std::sort(out.begin(), out.end());
  return out;
}

// Neighbours no more than the spacing apart, the ends `inset` from the row's ends.
void expect_row(const std::vector<std::pair<double, double>>& row, double from, double to, double inset,
                double spacing) {
  ASSERT_GE(row.size(), 2u);
  EXPECT_NEAR(row.front().first, from + inset, 0.02);
  EXPECT_NEAR(row.back().first, to - inset, 0.02);
  for (std::size_t i = 1; i < row.size(); ++i) EXPECT_LE(row[i].first - row[i - 1].first, spacing + 0.01);
}

}  // namespace

// c:chordbox boxes the drawing's last entity when it is a TRACE whose material has a partner: a
// piece with the partner's mark and code under a hatch, both in colour 1, and one row of screw
// markers along the flipped piece's edge c2-c4 (y 5090), 0.9 x 90 = 81 in from each end and at
// most 1200 apart (3000 - 162 in three steps of 946).
TEST_F(Detailing, ChordboxBoxesTheLastTrace) {
  const std::string sheet = run("chordbox", "box", "chordbox\n");
  const auto pieces = lines_holding(sheet, {"TRACE", "[zt_boxed=1]"});
  ASSERT_EQ(pieces.size(), 1u) << sheet;
  EXPECT_TRUE(holds(pieces[0], "TRACE Chord 1 4000,5000 4000,5090 1000,5000 1000,5090")) << pieces[0];
  EXPECT_TRUE(holds(pieces[0], "[zt_ma=C9010B]") && holds(pieces[0], "[zt_mc=C9010B-CODE]")) << pieces[0];
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 1 1000,5000 1000,5090 4000,5000", "[zt_ma=C9010]"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"[zt_hatch=1]"}), 1u);
  const auto row = markers(sheet, {"CIRCLE Truss_part", "r3", "[zt_box_screw=1]", "[zt_ma=Tek #10x16mm]"});
  EXPECT_EQ(row.size(), 4u);
  for (const auto& p : row) EXPECT_DOUBLE_EQ(p.second, 5090);
  expect_row(row, 1000, 4000, 81, 1200);

  // The system's own boxing record: top chords every 600 at most on edge c1-c3, unflipped, with
  // markers of radius 2 named "Screw".
  const std::string own = run("chordbox-record", "box", "chordbox\n", "",
                              "'boxing=BOXING_SPECIFICATION 900 1 600 3 900 1 900 1 0 0 0 0 0 0 0 0 2 \"Screw\"'");
  EXPECT_EQ(count_of(own, {"TRACE Chord 1 1000,5000 1000,5090 4000,5000 4000,5090", "[zt_boxed=1]"}), 1u) << own;
  const auto edge = markers(own, {"CIRCLE Truss_part", "r2", "[zt_ma=Screw] [zt_part=Screw]"});
  EXPECT_EQ(edge.size(), 6u) << own;
  for (const auto& p : edge) EXPECT_DOUBLE_EQ(p.second, 5000);
  expect_row(edge, 1000, 4000, 81, 600);

  // A LINE last, or a material without a partner: nothing is boxed.
  for (const char* args : {"last=line", "mat=C7510"}) {
    const std::string left = run("chordbox-no", "box", "chordbox\n", args);
    EXPECT_EQ(count_of(left, {"zt_boxed"}) + count_of(left, {"zt_hatch"}) + count_of(left, {"CIRCLE"}), 0u) << args;
  }
}

// c:tbm with the built-in boxing record: a chord gets one row of screws at most 1200 apart, a web
// piece is set back 50 at each end with rows on both edges at most 900 apart, a member of 199 is
// skipped and a piece 240 long and 120 wide (not over twice its width) gets no screws. A second
// c:tbm over the boxed chord (a window that also takes its piece, which is never boxed itself)
// removes piece, hatch and screws; a third boxes it again.
TEST_F(Detailing, BoxingAndUnboxingWithTheBuiltInRecord) {
  const std::string boxed = run("tbm", "members", "tbm\n1500,1045\n1000,2500\n1100,4045\n1100,6060\n\n");
  EXPECT_EQ(count_of(boxed, {"TRACE", "[zt_boxed=1]"}), 3u) << boxed;
  const auto web =
      lines_holding(boxed, {"TRACE Chord 1 962.5,3450 1037.5,3450 962.5,2050 1037.5,2050", "[zt_boxed=1]"});
  EXPECT_EQ(web.size(), 1u) << boxed;
  for (double x : {962.5, 1037.5}) {
    std::vector<std::pair<double, double>> row;
    for (const auto& p : markers(boxed, {"CIRCLE Truss_part", "[zt_box_screw=1]"}))
      if (std::abs(p.first - x) < 0.01) row.emplace_back(p.second, p.first);
    std::sort(row.begin(), row.end());
    expect_row(row, 2050, 3450, 0.9 * 75, 900);
  }
  std::vector<std::pair<double, double>> chord_row;
  for (const auto& p : markers(boxed, {"CIRCLE Truss_part", "[zt_box_screw=1]"}))
    if (p.second == 1090) chord_row.push_back(p);
  expect_row(chord_row, 1000, 4000, 81, 1200);
  EXPECT_EQ(count_of(boxed, {"TRACE Chord 5 1000,4000"}), 1u) << "the member of 199 keeps its colour, unboxed";
  EXPECT_EQ(count_of(boxed, {"TRACE Chord 1 1240,6000", "[zt_boxed=1]"}), 1u) << boxed;
  for (const auto& p : markers(boxed, {"CIRCLE"})) EXPECT_LT(p.second, 5999) << "no screws on the short piece";

  const std::string toggled =
      run("tbm-again", "members", "tbm\n1500,1045\n\ntbm\nW\n900,900\n4100,1200\n\ntbm\n1500,1045\n\n");
  EXPECT_EQ(count_of(toggled, {"TRACE", "[zt_boxed=1]", "1090"}), 1u) << toggled;
  EXPECT_EQ(count_of(toggled, {"[zt_hatch=1]"}), 1u);
  EXPECT_EQ(count_of(toggled, {"CIRCLE", "[zt_box_screw=1]"}), 4u);
  const std::string unboxed = run("tbm-off", "members", "tbm\n1500,1045\n\ntbm\nW\n900,900\n4100,1200\n\n");
  EXPECT_EQ(count_of(unboxed, {"zt_boxed"}) + count_of(unboxed, {"zt_hatch"}) + count_of(unboxed, {"CIRCLE"}), 0u)
      << unboxed;
  EXPECT_TRUE(holds(last.transcript, "Select Truss Member(s) to Box or Unbox..."));
  run("tbm-none", "members", "tbm\n20000,20000\n\n");
  EXPECT_TRUE(holds(last.transcript, "\nSorry..No Truss Items Found...")) << last.transcript;
}

// c:tbp boxes every member crossed at the middle of the span, both between the same two points.
TEST_F(Detailing, PartialBoxesSpanBothMembers) {
  const std::string sheet = run("tbp", "pair", "tbp\n1500,1090\n2500,1090\n");
  const auto pieces = lines_holding(sheet, {"TRACE", "[zt_boxed=1]"});
  ASSERT_EQ(pieces.size(), 2u) << sheet;
  EXPECT_TRUE(holds(pieces[0], "TRACE Chord 1 2500,1000 2500,1090 1500,1000 1500,1090")) << pieces[0];
  EXPECT_TRUE(holds(pieces[1], "TRACE Chord 1 2500,1090 2500,1180 1500,1090 1500,1180")) << pieces[1];
  EXPECT_EQ(count_of(sheet, {"[zt_hatch=1]"}), 2u);
}

// c:tus on the list sheet (truss label T7, quantity 2). Default options: every member its own row,
// numbered 1, 2, 3 ... across the kinds in the order of fields 7 to 11, each kind by length; the
// web of 199 gets its mark but no label text; the boxing piece lists as its partner; the rail of
// the oldest layout, which carries no zt_mt, keeps the material it is marked with. Weight by hand:
// 4500 x 1.25 + 6000 x 1.25 + 6000 x 2.50 + 2199 x 1.05 = 30.43 kg. The service hole's capacity
// field 2 (250) counts 3 per truss, 6 for two. A second run leaves one frame and one set of texts
// per table: the cutting list of 8 rows is 1.75 x 50 x 9 = 787.5 high.
TEST_F(Detailing, OnPageListsWithTheDefaultOptions) {
  const std::string sheet = run("tus", "lists", "tus\ntus\n");
  const struct {
    const char* member;
    const char* mark;
  } marks[] = {{"1000,5000 1000,5090 4000,5000", "T2"},
               {"5000,5000 5000,5090 6500,5000", "T1"},
               {"1000,1000 1000,1090 7000,1000", "B3"},
               {"1000,910 1000,1000 7000,910", "B4"},
               {"3962.5,1090", "W5"},
               {"1962.5,1090", "W6"},
               {"2962.5,1090", "W7"},
               {"1000,3000 1000,3090", "R8"}};
  for (const auto& m : marks) {
    const auto line = lines_holding(sheet, {"TRACE", m.member});
    ASSERT_EQ(line.size(), 1u) << m.member << "\n" << sheet;
    EXPECT_TRUE(holds(line[0], std::string("[zt_cnc_mark=") + m.mark + "]")) << line[0];
    EXPECT_TRUE(holds(line[0], "[zt_tn=T7] [zt_tl=T7] [zt_qty=2]")) << line[0];
    EXPECT_EQ(count_of(sheet, {std::string("TEXT 0 256 '") + m.mark + "'", "[zt_ltext="}),
              m.mark == std::string("W5") ? 0u : 1u)
        << m.mark;
  }
  const auto rows = lines_holding(sheet, {"TEXT", "j0/2 [zt_cut_list=1]"});
  std::vector<std::string> texts;
  for (const std::string& r : rows)
    texts.push_back(r.substr(r.find('\''), r.find('\'', r.find('\'') + 1) - r.find('\'') + 1));
  const std::vector<std::string> expected = {"'T1'",
                                             "'C9010'",
                                             "'T2'",
                                             "'C9010'",
                                             "'B3'",
                                             "'C9010'",
                                             "'B4'",
                                             "'C9010B'",
                                             "'W5'",
                                             "'C7510'",
                                             "'W6'",
                                             "'C7510'",
                                             "'W7'",
                                             "'C7510'",
                                             "'R8'",
                                             "'OLD90'",
                                             "'Truss Weight = 30.4kg'"};
  EXPECT_EQ(texts, expected) << sheet;
  EXPECT_EQ(count_of(sheet, {"TEXT", "'2' at 12575.46"}), 8u) << "each row holds the truss quantity";
  EXPECT_EQ(count_of(sheet, {"TEXT", "'199' at 13275.46"}), 1u);
  const auto frames = lines_holding(sheet, {"LWPOLYLINE", "[zt_cut_list=1]"});
  ASSERT_EQ(frames.size(), 1u) << sheet;
  const auto frame = points_of(frames[0]);
  EXPECT_NEAR(frame[0].second - frame[2].second, 787.5, 0.02);
  EXPECT_NEAR(frame[0].first - frame[1].first, 4000, 0.02);
  EXPECT_NEAR(points_of(lines_holding(sheet, {"Truss Weight"}).at(0)).at(0).second, frame[2].second - 43.75, 0.02)
      << "the weight line half a row below the frame";
  EXPECT_EQ(count_of(sheet, {"LWPOLYLINE", "[zt_part_list=1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TEXT", "'SHOLE'", "[zt_part_list=\"SHOLE\" 6 2]"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"TEXT", "'PLATE'", "[zt_part_list=\"PLATE\" 2 2]"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"Truss Materials Summary"}), 1u);
  EXPECT_EQ(count_of(sheet, {"GROUP"}), 2u);
}

// c:tua lists every numbered view: view "1" over the sheet gets the same lists as c:tus; a
// drawing without views gets none.
TEST_F(Detailing, OnPageListsOfEveryView) {
  const std::string sheet = run("tua", "lists", "tua\n", "views=1");
  EXPECT_TRUE(holds(last.transcript, "\nUpdating Truss on View\n1...\n")) << last.transcript;
  EXPECT_EQ(count_of(sheet, {"LWPOLYLINE", "[zt_cut_list=1]"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"TRACE", "[zt_tn=T7] [zt_tl=T7] [zt_qty=2]"}), 8u);
  const std::string none = run("tua-none", "lists", "tua\n");
  EXPECT_EQ(count_of(none, {"zt_cut_list"}) + count_of(none, {"zt_cnc_mark"}), 0u) << none;
}

// Collect Commons merges the two webs of 1000 into one row of twice the truss quantity with one
// mark; numbering per kind restarts at 1 for each prefix, the kinds ordered by fields 7 to 11
// (here webs first, then top chords).
TEST_F(Detailing, OnPageListsCollectAndNumberPerKind) {
  set_registry("Zelttruss", "on_page_options", "T B H W R 1 0 2 3 4 1 5 1 0 ENDCL");
  const std::string sheet = run("tus-options", "lists", "tus\n");
  EXPECT_EQ(count_of(sheet, {"TRACE", "[zt_cnc_mark=W2]"}), 2u) << sheet;
  EXPECT_EQ(count_of(sheet, {"TRACE", "[zt_cnc_mark=W1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE", "5000,5000", "[zt_cnc_mark=T1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE", "1000,5000", "[zt_cnc_mark=T2]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE", "1000,1000", "[zt_cnc_mark=B1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE", "1000,3000", "[zt_cnc_mark=R1]"}), 1u);
  const auto rows = lines_holding(sheet, {"TEXT", "j0/2 [zt_cut_list=1]"});
  ASSERT_GE(rows.size(), 2u);
  EXPECT_TRUE(holds(rows[0], "'W1'") && holds(rows[2], "'W2'")) << "webs lead: " << rows[0];
  EXPECT_EQ(count_of(sheet, {"TEXT", "'4' at 12575.46"}), 1u) << "the merged row: 2 webs x 2 trusses";
  // A top and a bottom chord of one material and length are different pieces: each row marks its
  // own kind.
  set_registry("Zelttruss", "on_page_options", "");
  const std::string kinds = run("tus-kinds", "members", "tus\n");
  EXPECT_EQ(count_of(kinds, {"TRACE", "1000,1000 1000,1090 4000,1000", "[zt_cnc_mark=B"}), 1u) << kinds;
  EXPECT_EQ(count_of(kinds, {"TRACE", "5000,5000 5000,5090 8000,5000", "[zt_cnc_mark=T"}), 1u) << kinds;
  EXPECT_EQ(count_of(kinds, {"TRACE", "5000,4500 5000,4590 8000,4500", "[zt_cnc_mark=R"}), 1u) << kinds;
  // Without a label text in the window the quantity is 1 and the label "??".
  const std::string bare = run("tus-bare", "lists", "tus\n", "label=0");
  EXPECT_EQ(count_of(bare, {"TRACE", "[zt_tn=??] [zt_tl=??] [zt_qty=1]"}), 8u) << bare;
}

// c:tmh: the gauge lines 30 in from the long edges of an upright chord (x 8030, 8060) and of a
// horizontal one (y 7030, 7060) cross four times; starting the upright at y 7018 puts the crossings
// at y 7030 12 from its gauge ends, and they are dropped. Connection code 15 draws no bolt hole.
TEST_F(Detailing, MainConnectionHoles) {
  const char* script = "tmh\n8045,8000\n9000,7045\n";
  const struct {
    const char* sheet;
    const char* system;
    std::vector<std::string> holes;
  } cases[] = {
      {"", "", {"8030,7030", "8030,7060", "8060,7030", "8060,7060"}},
      {"start=7018", "", {"8030,7060", "8060,7060"}},
      {"", "d22=15", {}},
  };
  for (const auto& c : cases) {
    const std::string sheet = run("tmh", "holes", script, c.sheet, c.system);
    std::vector<std::string> found;
    for (const std::string& line : lines_holding(sheet, {"CIRCLE", "[zt_bhole=1]"})) {
      EXPECT_TRUE(holds(line, "r9 [zt_bhole=1] [zt_ma=SHOLE] [zt_part=SHOLE] [zt_capacity=24.2 2.52 1] [zt_min=1]"))
          << line;
      found.push_back(line.substr(13, line.find(" ", 13) - 13));
    }
    EXPECT_EQ(found, c.holes) << c.sheet << c.system << "\n" << sheet;
  }
}

// c:twh over the web between the chords: its width comes back from zt_mt (75), its old hole goes,
// a hole stands on each chord's hole line (bottom chord edge 1000 + 10, top chord 3000 + 12) and
// each end is trimmed to its own chord's end distance beyond it (bottom 20, top 22). Field 12 "0"
// erases the old hole and draws none; field 22 "15" draws the holes and keeps the web's ends. The
// web across the boxed bottom chord gets no hole.
TEST_F(Detailing, WebServiceHoles) {
  const std::string web = "TRACE Chord 4 1962.5,";
  const struct {
    const char* system;
    const char* ends;
    std::vector<std::string> holes;
  } cases[] = {
      {"", "1962.5,990 2037.5,990 1962.5,3034 2037.5,3034", {"2000,1010 r6", "2000,3012 r6"}},
      {"d12=0", "1962.5,990 2037.5,990 1962.5,3034 2037.5,3034", {}},
      {"d22=15", "1962.5,1045 2037.5,1045 1962.5,3045 2037.5,3045", {"2000,1010 r6", "2000,3012 r6"}},
  };
  for (const auto& c : cases) {
    const std::string sheet = run("twh", "holes", "twh\n1962.5,2000\n2962.5,6100\n\n", "", c.system);
    EXPECT_EQ(count_of(sheet, {"TRACE Chord 4", c.ends}), 1u) << c.system << "\n" << sheet;
    std::vector<std::string> found;
    for (const std::string& line : lines_holding(sheet, {"CIRCLE", "[zt_shole=1]"})) {
      EXPECT_TRUE(holds(line, "[zt_ma=SHOLE] [zt_part=SHOLE] [zt_capacity=5.5 5.5 1] [zt_min=1]")) << line;
      found.push_back(line.substr(13, line.find(" [") - 13));
    }
    EXPECT_EQ(found, c.holes) << c.system << "\n" << sheet;
    EXPECT_EQ(count_of(sheet, {"TRACE Chord 4 2962.5,5800 3037.5,5800 2962.5,6300"}), 1u) << "untrimmed";
  }
  EXPECT_TRUE(holds(last.transcript, "\nSelect Webs to Reset Holes or Return for Global Selection...\n"));
  EXPECT_TRUE(holds(last.transcript, "\nAnalysis in Progress...Please Wait...\n"));
  // Return selects every web in the border.
  const std::string global = run("twh-all", "holes", "twh\n\n");
  EXPECT_EQ(count_of(global, {"CIRCLE", "[zt_shole=1]"}), 2u) << global;
}

// A detail record cut before a hole's fields is refused naming the record and the field, and no
// hole is drawn: never main connection holes left off for a kind read as empty (field 22), nor a
// service hole whose capacity (field 68) would reach the take-off empty; the drawing is left as it was.
TEST_F(Detailing, ADetailRecordCutBeforeItsHolesIsRefused) {
  exit_code = 1;
  const struct {
    const char *name, *script, *cut, *said;
  } cases[] = {
      {"tmh-cut", "tmh\n8045,8000\n9000,7045\n", "cut=20", "its field 22 (hole kind) is missing"},
      {"twh-cut", "twh\n1962.5,2000\n2962.5,6100\n\n", "cut=60", "its field 68 (fixing capacity) is missing"},
  };
  for (const auto& c : cases) {
    const std::string sheet = run(c.name, "holes", c.script, "", c.cut);
    EXPECT_NE(last.transcript.find(std::string("the \"SYS_DETAIL_STD\" record is cut short: ") + c.said),
              std::string::npos)
        << c.name << last.transcript;
    EXPECT_EQ(sheet, python("read_sheet.py", "'" + dir() + "/" + c.name + "-in.dxf'")) << c.name;
  }
}

// c:tsc on an unboxed chord: two pieces meeting at x 3000 (the start notch on the first, the far
// notch on the second) and a 600 piece centred on the splice; on a chord with its boxing piece the
// two are cut 300 either side and no piece is added. "Splice" stands on the side of splice point 2
// (the edge y 1090), "S12" on that of point 1; 12 screws 50, 150 and 250 either side.
TEST_F(Detailing, ChordSplices) {
  const std::string sheet = run("tsc", "splice", "tsc\n3000,1045\ntsc\n3000,3045\n");
  const auto first = lines_holding(sheet, {"TRACE Chord 1 0,1000 0,1090 3000,1000 3000,1090"});
  const auto second = lines_holding(sheet, {"TRACE Chord 1 3000,1000 3000,1090 6000,1000 6000,1090"});
  const auto plate = lines_holding(sheet, {"TRACE Chord 1 2700,1000 2700,1090 3300,1000 3300,1090"});
  ASSERT_EQ(first.size(), 1u) << sheet;
  ASSERT_EQ(second.size(), 1u);
  ASSERT_EQ(plate.size(), 1u);
  EXPECT_TRUE(holds(first[0], "[zt_lhnotch=L1]") && !holds(first[0], "zt_rhnotch")) << first[0];
  EXPECT_TRUE(holds(second[0], "[zt_rhnotch=R1]") && !holds(second[0], "zt_lhnotch")) << second[0];
  EXPECT_TRUE(holds(plate[0], "[zt_boxed=1]") && !holds(plate[0], "notch")) << plate[0];
  EXPECT_EQ(count_of(sheet, {"TEXT 0 256 'Splice' at 3000,1140"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TEXT 0 256 'S12' at 3000,950"}), 1u);
  std::vector<double> xs;
  for (const auto& p : markers(sheet, {"CIRCLE", "[zt_box_screw=1]"}))
    if (p.second == 1000 || p.second == 1090) xs.push_back(p.first);
  EXPECT_EQ(xs, (std::vector<double>{2750, 2750, 2850, 2850, 2950, 2950, 3050, 3050, 3150, 3150, 3250, 3250}));
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 1 0,3000 0,3090 2700,3000"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 1 0,3000 0,3090 3300,3000", "[zt_boxed=1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 1 2700,3000 2700,3090 6000,3000"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 1 3300,3000 3300,3090 6000,3000", "[zt_boxed=1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE", ",3000 ", "[BOTTOM_CHORD=1]"}), 4u) << "no splice piece on the boxed chord";
}

// c:taw's offset run between the bottom chord (outer edge y 1000) and the top chord (outer edge
// y 3090): offset 0 draws upright webs one web width (75) apart; each web starts 10 in from the
// bottom edge and 12 in from the top edge, its start extended by the end chord's extension and its
// end by the start chord's (22 and 20 on the first web). A negative offset runs left by offset +
// width. On a top chord sloping 30 degrees the end stands 12 / cos 30 below the edge along the
// upright, 12 square to it.
TEST_F(Detailing, WebsAddedByOffset) {
  const std::string upright = run("taw", "webs", "taw\n1000,1045\n0\n\n\n<esc>\n");
  for (const char* corners :
       {"962.5,988 1037.5,988 962.5,3098 1037.5,3098", "1112.5,3098 1037.5,3098 1112.5,988 1037.5,988",
        "1112.5,988 1187.5,988 1112.5,3098 1187.5,3098"})
    EXPECT_EQ(count_of(upright, {std::string("TRACE 0 4 ") + corners, "[Web=1]"}), 1u) << corners << "\n" << upright;
  EXPECT_EQ(count_of(upright, {"TRACE 0 4", "[zt_sy=DETAIL] [zt_load=STD] [zt_mt=MATERIAL_C7510",
                               "[zt_mc=C7510-CODE] [zt_ma=C7510]"}),
            3u);
  for (const char* hole : {"1000,1010", "1000,3078", "1075,3078", "1075,1010", "1150,1010", "1150,3078"})
    EXPECT_EQ(count_of(upright, {std::string("CIRCLE 0 256 ") + hole + " r6 [zt_sy=DETAIL] [zt_shole=1]"}), 1u) << hole;
  EXPECT_EQ(stored("zt_web_offset"), "0.000000000000");
  EXPECT_TRUE(holds(last.transcript, "\nEnter Distance to Offset Web or Esc to Cancel...< 1500 >..."));

  const std::string left = run("taw-left", "webs", "taw\n5000,1045\n-1000\n\n<esc>\n");
  const auto holes = markers(left, {"CIRCLE", "[zt_shole=1]"});
  ASSERT_EQ(holes.size(), 4u) << left;
  EXPECT_EQ(holes[3], std::make_pair(5000.0, 1010.0));
  EXPECT_EQ(holes[2], std::make_pair(4075.0, 3078.0)) << "run -1000 + 75";
  EXPECT_EQ(holes[1], std::make_pair(4000.0, 3078.0)) << "the next web one width further left";
  EXPECT_EQ(holes[0], std::make_pair(3075.0, 1010.0));

  const std::string sloping = run("taw-slope", "webs", "taw\n1000,1045\n500\n<esc>\n", "slope=30");
  const auto ends = markers(sloping, {"CIRCLE", "[zt_shole=1]"});
  ASSERT_EQ(ends.size(), 2u) << sloping;
  const auto& top = ends[1];
  EXPECT_NEAR(top.first, 1425, 0.01);
  const double edge = 3090 + top.first * std::tan(30 * std::acos(-1.0) / 180);
  EXPECT_NEAR((edge - top.second) * std::cos(30 * std::acos(-1.0) / 180), 12, 0.02);

  // Without a material line after the detail record there is no web width: nothing is drawn and
  // the user is told why.
  const std::string bare = run("taw-bare", "webs", "taw\n1000,1045\n", "", "nomaterial=1");
  EXPECT_EQ(count_of(bare, {"[Web=1]"}), 0u);
  EXPECT_TRUE(holds(last.transcript, "\nNo web drawn: no MATERIAL_C7510 line follows the detail record SYS_DETAIL_STD"))
      << last.transcript;
}

// c:taw picked on a web mark draws one web to the next mark, each end extended by its chord's
// field (0 here: the web runs exactly between the marks), and deletes both marks; a sheet's
// minimum screw value 0 is written as 1. c:tmw mirrors the web with its holes about the upright
// through the picked point and keeps it, so mirroring twice doubles the copies.
TEST_F(Detailing, WebsBetweenMarksAndMirrored) {
  const std::string sheet =
      run("taw-marks", "webs", "taw\n1000,1090\n2000,3000\n", "marks=1 minscrew=0", "d8=0 d9=0 d10=0");
  const auto web = lines_holding(sheet, {"TRACE 0 4", "[Web=1]"});
  ASSERT_EQ(web.size(), 1u) << sheet;
  const auto corners = points_of(web[0]);
  EXPECT_NEAR(distance(corners[0], corners[2]), std::hypot(1000, 1910), 0.02);
  EXPECT_NEAR((corners[0].first + corners[1].first) / 2, 1000, 0.01);
  EXPECT_NEAR((corners[2].second + corners[3].second) / 2, 3000, 0.01);
  EXPECT_EQ(count_of(sheet, {"[zt_capacity=5.5 5.5 1] [zt_min=1]"}), 2u) << sheet;
  EXPECT_EQ(count_of(sheet, {"web_mark"}), 0u);

  const std::string mirrored = run("tmw", "holes", "tmw\n1962.5,2000\n\n5000,0\ntmw\n1962.5,2000\n\n5000,0\n");
  EXPECT_EQ(count_of(mirrored, {"TRACE", "8037.5,1045 7962.5,1045", "[web=1]"}), 2u) << mirrored;
  EXPECT_EQ(count_of(mirrored, {"CIRCLE", "8000,2045"}), 2u) << "the web's hole goes with it";
  EXPECT_EQ(count_of(mirrored, {"TRACE", "1962.5,1045", "[web=1]"}), 1u);
}

// ztreadmaterial through the host's LISP side: an empty search matches the file's first line; a
// "2007" line publishes its field 2 as zt_mn and field 5 as zt_cg; a line of the oldest layout its
// fields 5 and 4, unchanged; a "2006" line is rebuilt with its section properties before it is
// published. A search that matches nothing leaves the symbols as they were.
TEST_F(Detailing, MaterialsReadForTheLispSide) {
  const std::string script =
      "(setq zt_sy \"DETAIL\")\n(setq zt_search \"\")\n(ztreadmaterial)\n!zt_mt\n"
      "(setq zt_search \"MATERIAL_C9010\")\n(ztreadmaterial)\n!zt_mn\n!zt_cg\n!zt_cw\n!zt_mh\n"
      "(setq zt_search \"MATERIAL_OLD\")\n(ztreadmaterial)\n!zt_mn\n!zt_cg\n!zt_mt\n"
      "(setq zt_search \"MATERIAL_N2006\")\n(ztreadmaterial)\n!zt_mt\n"
      "(setq zt_search \"MATERIAL_NONE\")\n(ztreadmaterial)\n!zt_mt\n";
  run("materials", "box", script);
  const std::string& t = last.transcript;
  EXPECT_TRUE(holds(t, "!zt_mt\n\"TRUSS_SYSTEM DETAIL\"")) << t;
  EXPECT_TRUE(
      holds(t, "!zt_mn\n\"C9010\"\nCommand: !zt_cg\n\"5\"\nCommand: !zt_cw\n\"C9010-CODE\"\nCommand: !zt_mh\n90.0"))
      << t;
  EXPECT_TRUE(
      holds(t, "!zt_mn\n\"OLD90\"\nCommand: !zt_cg\n\"3\"\nCommand: !zt_mt\n\"MATERIAL_OLD90 90 x OLD-CODE 3 OLD90 "))
      << t;
  const auto rebuilt = t.find("!zt_mt\n\"MATERIAL_N2006 90 ", t.find("MATERIAL_N2006\")"));
  ASSERT_NE(rebuilt, std::string::npos) << t;
  const std::string line = t.substr(rebuilt, t.find('\n', rebuilt + 8) - rebuilt);
  EXPECT_TRUE(holds(line, "XXX 12 XXX")) << line;
  EXPECT_FALSE(holds(line, "\"90 40 10 1.5 1.0 550 550\" x x 2006")) << line;
  EXPECT_TRUE(holds(t.substr(t.find("MATERIAL_NONE")), line)) << "the rebuilt line stays: " << t;

  // A line longer than 1509 characters ends the reading as the end of the file does.
  run("materials-long", "box",
      "(setq zt_sy \"DETAIL\")\n(setq zt_search \"MATERIAL_C9010\")\n(ztreadmaterial)\n!zt_mn\n"
      "(setq zt_search \"MATERIAL_OLD\")\n(ztreadmaterial)\n!zt_mn\n",
      "", "long=1");
  EXPECT_TRUE(holds(last.transcript, "!zt_mn\nnil\n")) << last.transcript;
  EXPECT_TRUE(holds(last.transcript, "!zt_mn\n\"OLD90\"")) << last.transcript;
}

// c:tsa: choosing a bottom chord also fills the top chord's box; "Set" stores the names, the
// spacing's first word ("1200 mm" as 1200) and publishes them; the web left on "Auto" is stored
// as "NA". Two materials of one label store the first in file order (C9010, not C9010X). All on
// "Auto" stores "NA NA NA Auto" and clears the symbols published before.
TEST_F(Detailing, JobMaterialSelection) {
  const std::string chosen = run("tsa", "box",
                                 "(setq zt_wm \"OLD\")\ntsa\n<dialog zt_alias 1109=C9010   (90);1003=1200 mm;1>\n"
                                 "!zt_bm\n!zt_tm\n!zt_wm\n!zt_ws\n",
                                 "", "", {"--dialog-images", dir() + "/tsa-images"});
  EXPECT_EQ(count_of(chosen, {"JOB [Material Selection=C9010 C9010 NA 1200]"}), 1u) << chosen;
  EXPECT_TRUE(holds(last.transcript,
                    "!zt_bm\n\"C9010\"\nCommand: !zt_tm\n\"C9010\"\nCommand: !zt_wm\nnil\nCommand: !zt_ws\n1200.0"))
      << last.transcript;
  EXPECT_TRUE(std::filesystem::exists(dir() + "/tsa-images/zt_alias-1.png"));

  const std::string top =
      run("tsa-top", "box", "tsa\n<dialog zt_alias 1109=C9010   (90);1110=C7510   (75);1111=C7510   (75);1>\n");
  EXPECT_EQ(count_of(top, {"JOB [Material Selection=C9010 C7510 C7510 Auto]"}), 1u) << top;

  const std::string automatic =
      run("tsa-auto", "box", "(setq zt_bm \"OLD\")\ntsa\n<dialog zt_alias 1003=Auto;1>\n!zt_bm\n(get_tsa)\n!zt_bm\n",
          "'selection=C7510 C7510 C7510 900'");
  EXPECT_EQ(count_of(automatic, {"JOB [Material Selection=C7510 C7510 C7510 Auto]"}), 1u) << automatic;
  EXPECT_TRUE(holds(last.transcript, "!zt_bm\n\"C7510\"")) << last.transcript;
  const std::string none =
      run("tsa-none", "box",
          "(setq zt_bm \"OLD\")\n(setq zt_ws 5)\ntsa\n<dialog zt_alias 1109=Auto;1110=Auto;1111=Auto;1003=Auto;1>\n"
          "!zt_bm\n!zt_ws\n",
          "'selection=C7510 C7510 C7510 900'");
  EXPECT_EQ(count_of(none, {"JOB [Material Selection=NA NA NA Auto]"}), 1u) << none;
  EXPECT_TRUE(holds(last.transcript, "!zt_bm\nnil\nCommand: !zt_ws\nnil")) << last.transcript;
  // A stored material the system no longer holds shows "Auto" and is stored as "NA".
  const std::string missing =
      run("tsa-missing", "box", "tsa\n<dialog zt_alias 1003=900 mm;1>\n", "'selection=GONE C7510 C7510 900'");
  EXPECT_EQ(count_of(missing, {"JOB [Material Selection=NA C7510 C7510 900]"}), 1u) << missing;
  // The dialog opens with the stored choice; get_tsa alone publishes it.
  run("tsa-get", "box", "(get_tsa)\n!zt_wm\n!zt_ws\n", "'selection=C7510 C7510 C9010 900'");
  EXPECT_TRUE(holds(last.transcript, "!zt_wm\n\"C9010\"\nCommand: !zt_ws\n900.0")) << last.transcript;
}

// Line coding (dialog zt_code, reached from c:ct inside a border): top chords drawn either way get
// their 90 below the line; a web is centred on its line, a rail hangs below. Spacing 1200.4 shows
// as 1200 on the label and is kept as 1200.400; the label block is written once per border, and
// its data record reads back through the label finder (label TT1 at field 7, quantity 3 at
// field 27) when c:tus lists the sheet.
TEST_F(Detailing, LinesCodedAsMembers) {
  const std::string script =
      "ct\n<dialog zt_code 1118=C9010 (90h);1119=Top Chord;1003=1200.4;1004=TT1;1005=3;1>\n1500,5000\n7000,6000\n\n"
      "ct\n<dialog zt_code 1118=C7510 (75h);1119=Web;1>\n1000,2000\n\n"
      "ct\n<dialog zt_code 1118=C9010 (90h);1119=Rail;1>\n7000,4000\n\ntus\n";
  const std::string sheet = run("code", "code", script, "", "", {"--dialog-images", dir() + "/code-images"});
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 5 1000,5000 1000,4910 4000,5000 4000,4910", "[TOP_CHORD=1]"}), 1u) << sheet;
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 5 9000,6000 9000,5910 6000,6000 6000,5910", "[TOP_CHORD=1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 4 962.5,1000 1037.5,1000 962.5,3000 1037.5,3000", "[Web=1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE Chord 5 6000,4000 6000,3910 9000,4000 9000,3910", "[RAIL=1]"}), 1u);
  EXPECT_EQ(count_of(sheet, {"TRACE", "[zt_load=STD] [zt_toe=90] [zt_sy=DETAIL]"}), 4u);
  EXPECT_FALSE(holds("\n" + sheet, "\nLINE ")) << "every line coded";
  const auto labels = lines_holding(sheet, {"TEXT Truss_Label"});
  ASSERT_EQ(labels.size(), 3u) << sheet;
  EXPECT_TRUE(holds(labels[0], "TEXT Truss_Label 3 'Mark As TT1 Qty = 3' at 6650")) << labels[0];
  EXPECT_TRUE(holds(labels[1], "'W35N-SHEET-1200-??.??%%D'")) << labels[1];
  EXPECT_TRUE(
      holds(labels[1],
            "[zt_data=(DETAIL W35N-SHEET 1200 \"23000 23000\" USER 7000 0 TT1 0 0 0 0 0 0 0 0 (0 7000) (0) (0)   "
            "0 0 0 0 0 X X \"99 99\" 3 0)]"))
      << labels[1];
  EXPECT_TRUE(holds(labels[2], "TEXT Truss_Label 1 'Analysis Status = Failed'")) << labels[2];
  EXPECT_NEAR(points_of(labels[1]).at(0).second, points_of(labels[0]).at(0).second - 1.5 * 50 * 1.666, 0.02)
      << "each line one below the other";
  EXPECT_EQ(count_of(sheet, {"TRACE", "[zt_tl=TT1] [zt_tn=TT1]", "[zt_qty=3]"}), 4u) << "c:tus read the label";
  EXPECT_TRUE(holds(stored("line-to-truss"), "\"DETAIL\" \"W35N\" \"SHEET\" 1200.400 TT1 3 "))
      << stored("line-to-truss");
  EXPECT_TRUE(std::filesystem::exists(dir() + "/code-images/zt_code-1.png"));
}

// The saved material index (here 1, C9010) and location (Top Chord) reopen the dialog only while
// the record's system is the job's: after the system changed, "Code" finds no material and codes
// nothing. "Use Analysis" on a bottom chord runs neither the lists nor the analysis.
TEST_F(Detailing, SavedCodingChoicesFollowTheSystem) {
  set_registry("Zelttruss", "line-to-truss", "\"DETAIL\" \"W35N\" \"SHEET\" 1200.000 N1 1 1 1 0 0 1 ");
  const std::string same = run("code-saved", "code", "ct\n<dialog zt_code 1>\n1500,5000\n\n");
  EXPECT_EQ(count_of(same, {"TRACE Chord 5 1000,5000 1000,4910 4000,5000 4000,4910", "[TOP_CHORD=1]"}), 1u) << same;
  set_registry("Zelttruss", "line-to-truss", "\"OTHER\" \"W35N\" \"SHEET\" 1200.000 N1 1 1 1 0 0 1 ");
  const std::string other = run("code-other", "code", "ct\n<dialog zt_code 1>\n");
  EXPECT_EQ(count_of(other, {"TRACE"}), 0u) << other;
  EXPECT_FALSE(holds(last.transcript, "Select Line to Code")) << last.transcript;
  set_registry("Zelttruss", "line-to-truss", "\"DETAIL\" \"W35N\" \"SHEET\" 1200.000 N1 1 1 0 0 0 1 ");
  const std::string bottom = run("code-bottom", "code", "ct\n<dialog zt_code 1>\n1500,5000\n\n");
  EXPECT_EQ(count_of(bottom, {"TRACE Chord 5 1000,5000 1000,5090 4000,5000 4000,5090", "[BOTTOM_CHORD=1]"}), 1u)
      << bottom;
  EXPECT_EQ(count_of(bottom, {"zt_cut_list"}), 0u);
}
