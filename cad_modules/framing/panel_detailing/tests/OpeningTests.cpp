// The members round the openings of a detailed wall panel: labels and marks, jamb faces and
// packers, heads and sills with the head list, lintels and pre-made heads, cross heads and purlins,
// the studs cut at the head and the sill, and the webs of webbed lintels.
#include <gtest/gtest.h>

#include <algorithm>

#include "DetailTestSupport.h"
#include "common/data_records.h"

namespace {

using Texts = std::vector<std::string>;

// A 6000 panel, 2400 high, with studs 41 wide; the jamb studs of the usual opening (1000 to 1900)
// stand at 950-991 and 1909-1950, two common studs cross it.
class Openings : public DetailSession {
 protected:
  void SetUp() override {
    DetailSession::SetUp();
    standard_materials();
    shape(6000, 2400, 2400);
    for (double x : {0.0, 600.0, 950.0, 1200.0, 1500.0, 1909.0, 2400.0, 5959.0}) add_stud(x, x + 41);
    build({});
    panel.load_record = "5 L X X X (0 0 0 0 0 0 0) 600 X 0 X EOL";
    panel.system_lines = {
        "MATERIAL X STUD 41 10",
        "LINTEL X 150 30 X X X LNT1000 X X X (0 0 0 0 20) EOL",  // holds the name, but not as its own
        "LINTEL X 150 30 X X X LNT100 X X X (0 0 0 0 20) EOL",
        "LINTEL X 150 30 X X X LNT200 X X LN (0 0 0 0 20) EOL",
    };
  }
  void build(const std::vector<std::pair<int, std::string>>& fields) {
    panel.build_setting = setting_line("BUILD_SETTING", fields);
  }
  std::size_t count_containing(const Texts& texts, const std::string& part) {
    return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != t.npos; });
  }
};

}  // namespace

TEST_F(Openings, AnOrdinaryWindowGetsEveryMemberAtTheJambFaces) {
  add_opening(1000, 1900, opening_record(2100, 1200));
  panel.add_opening_members();
  // Label and head mark at the opening's own middle; everything else from the jamb faces 991, 1909.
  EXPECT_EQ(panel.notes, Texts{"1450 1500 M 0 W1"});
  EXPECT_EQ(marks("m"), (Texts{"1450 2100 2100", "1450 900 900"}));
  EXPECT_EQ(marks("l"), (Texts{"1000 2500 1000", "1900 2500 1900"}));
  // A gap of 9 at each jamb: one block packer at the opening's edge, the right one stored downwards.
  EXPECT_EQ(members("BLOCK"), (Texts{"1000 1000 1000 2000", "1900 2000 1900 1000"}));
  // Head and sill a stud depth (10) beyond the jamb faces.
  EXPECT_EQ(members("HEAD"), Texts{"981 2100 1919 2100"});
  EXPECT_EQ(members("SILL"), Texts{"1919 900 981 900"});
  // The two crossing studs: from under the top plate to the head's top (2135), from the sill's
  // underside (865) to the bottom plate's top (35).
  EXPECT_EQ(members("US1"), (Texts{"1200 2365 1200 2135", "1500 2365 1500 2135"}));
  EXPECT_EQ(members("LS1"), (Texts{"1200 865 1200 35", "1500 865 1500 35"}));
  EXPECT_EQ(marks("r"), (Texts{"1200 -200 1200", "1500 -200 1500"}));
  EXPECT_EQ(panel.spans, (std::vector<double>{0, 991, 1909, 6000}));
}

TEST_F(Openings, ATallOpeningGetsTwoPackersAShortOneNone) {
  struct Case {
    double height, gap;
    const char* style;  // BUILD_SETTING field 3
    int d;
    Texts packers;
  } cases[] = {
      {1200, 9, "1", 1, {"1000 1000 1000 2000"}},
      {1201, 9, "1", 1, {"1000 1049 1000 1424.5", "1000 1574.5 1000 1950"}},  // 150 free between them
      {499, 9, "1", 1, {}},
      {1200, 0.5, "1", 1, {}},
      {1200, 9, "0", 1, {}},
      {1200, 9, "2", 1, {"991 1000 991 2000"}},   // stud packer against the stud face
      {1200, 9, "1", -1, {"982 2000 982 1000"}},  // right side: from the top down
  };
  for (const Case& c : cases) {
    panel.members.clear();
    build({{3, c.style}});
    panel.add_jamb_packing(opening_record(2100, c.height), c.d, "F", 991, c.gap);
    Texts got = members(c.style == std::string("2") ? "STUD" : "BLOCK");
    EXPECT_EQ(got, c.packers) << c.height << " " << c.gap << " " << c.style << " " << c.d;
  }
}

TEST_F(Openings, TheLabelCanBeHeightByWidth) {
  build({{20, "1"}});
  panel.add_opening_label(opening_record(2100, 1200), 1000, 1900);
  EXPECT_EQ(panel.notes, Texts{"1450 1500 M 0 1200x900"});
}

TEST_F(Openings, HeadListJoinsMembersAtOneHeight) {
  struct Case {
    const char* join;
    const char* second_material;
    Texts heads;
  } cases[] = {
      {"1", "HEAD", {"1000 2100 2600 2100", "3000 900 1000 900"}},
      {"0", "HEAD", {"1000 2100 2000 2100", "1500 2100 2600 2100", "2000 900 1000 900", "3000 900 1500 900"}},
      {"1", "SILL", {"1000 2100 2000 2100", "1500 2100 2600 2100", "3000 900 1000 900"}},
  };
  for (const Case& c : cases) {
    build({{17, c.join}});
    member_segment_list heads;
    panel.head_list_add(heads, "HEAD", 1000, 2100, 2000);
    panel.head_list_add(heads, c.second_material, 1500, 2100, 2600);
    panel.head_list_add_reversed(heads, "SILL", 2000, 900, 1000);
    panel.head_list_add_reversed(heads, "SILL", 3000, 900, 1500);
    panel.members.clear();
    panel.flush_head_list(heads);
    Texts got;
    for (const char* prefix : {"HEAD", "SILL"})
      for (const std::string& m : members(prefix)) got.push_back(m);
    std::sort(got.begin(), got.end());
    Texts want = c.heads;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.join << " " << c.second_material;
  }
  // A head starting inside a longer one cuts it back to its own end.
  build({{17, "1"}});
  member_segment_list heads;
  panel.head_list_add(heads, "HEAD", 1000, 2100, 3000);
  panel.head_list_add(heads, "HEAD", 1500, 2100, 2000);
  ASSERT_EQ(heads.count(), 1u);
  EXPECT_EQ(heads.text_b_at(0), "X");
  sds_point a, b;
  std::string text;
  heads.get_member(0, a, b, text);
  EXPECT_EQ(b[0], 2000);
}

TEST_F(Openings, HeadAndSillEndsFromTheJambFaces) {
  add_stud(909, 950);  // double jamb studs on either side
  add_stud(1950, 1991);
  struct Case {
    std::vector<std::pair<int, std::string>> fields;
    double head_a, head_b, sill_a, sill_b;
  } cases[] = {
      {{}, 981, 1919, 981, 1919},             // a stud depth beyond the faces
      {{{11, "1"}}, 1026, 1874, 1026, 1874},  // a sill depth inside them
      {{{26, "1"}}, 940, 1960, 981, 1919},    // heads over one more stud each side
      {{{26, "3"}}, 940, 1960, 940, 1960},    // heads and sills
  };
  for (const Case& c : cases) {
    build(c.fields);
    double a = 991, b = 1909;
    panel.head_span_ends(a, b);
    EXPECT_EQ(a, c.head_a);
    EXPECT_EQ(b, c.head_b);
    a = 991, b = 1909;
    panel.sill_span_ends(a, b);
    EXPECT_EQ(a, c.sill_a);
    EXPECT_EQ(b, c.sill_b);
  }
}

TEST_F(Openings, DoorsGetNoSillLowSillsStopShortOfTheJambs) {
  build({{4, "100"}, {5, "500"}, {6, "20"}});
  member_segment_list heads;
  panel.add_sill(opening_record(2100, 2100), heads, 991, 1909);  // a door: sill at 0
  EXPECT_EQ(heads.count(), 0u);
  EXPECT_TRUE(marks("m").empty());
  panel.add_sill(opening_record(2100, 1800), heads, 991, 1909);  // sill at 300, below 500
  panel.flush_head_list(heads);
  EXPECT_EQ(members("SILL"), Texts{"1889 300 1011 300"});
}

TEST_F(Openings, LintelPiecesAndTheirLabel) {
  struct Case {
    const char* name;
    const char* pieces;
    const char* label;
    Texts lintels;
  } cases[] = {
      {"LNT100", "2", "1450 2400 B 0 \"2 x LNT100\"", {"1920 2400 980 2400", "1920 2400 980 2400"}},
      {"LNT100", "1", "1450 2400 B 0 \"LNT100\"", {"1920 2400 980 2400"}},
      {"LNT100", "0", "1450 2400 B 0 \"0 x LNT100\"", {}},
      {"LNT200", "1", "1450 2400 B 0 \"LNT200\"", {"1920 2420 980 2420"}},  // "LN" raises it by 20
  };
  for (const Case& c : cases) {
    panel.members.clear();
    panel.notes.clear();
    // One jamb stud: both ends move 5 inwards before the stud faces are found again; the lintel then
    // reaches its end allowance (30) less a stud width beyond them.
    panel.add_lintels(opening_record(2100, 1200, c.name, c.pieces), 991, 1909);
    EXPECT_EQ(panel.notes, Texts{c.label}) << c.name << " " << c.pieces;
    EXPECT_EQ(members("LINTEL"), c.lintels) << c.name << " " << c.pieces;
  }
  ASSERT_FALSE(panel.members.count() == 0);
  EXPECT_EQ(panel.members.text_b_at(0), "270");
  panel.notes.clear();
  panel.add_lintels(opening_record(2100, 1200, "NOSUCH"), 991, 1909);
  EXPECT_TRUE(panel.notes.empty());
  EXPECT_EQ(panel.materials[kOpeningHead], "NA");
}

TEST_F(Openings, LintelBearingGrowsWithTheJambStudCount) {
  struct Case {
    const char* load;
    double x1, x2, want1, want2;
  } cases[] = {
      {"5 L X X X (0 0 0 0 0 0 45) 600 X 0 X EOL", 991, 1909, 996, 1904},    // no nominal spacing: n = 1
      {"5 L X X X (0 0 0 0 0 0 45) 600 X 600 X EOL", 991, 1909, 951, 1949},  // (918 + 600) / 2 / 600: n = 2
      {"5 L X X X (0 0 0 0 0 0 45) 600 X 600 X EOL", 20, 1909, 0, 1994},     // n = 3; not past the panel start
  };
  for (const Case& c : cases) {
    panel.load_record = c.load;
    double a = c.x1, b = c.x2;
    panel.extend_lintel_bearing(a, b);
    EXPECT_EQ(a, c.want1) << c.load << " " << c.x1;
    EXPECT_EQ(b, c.want2) << c.load << " " << c.x1;
  }
}

TEST_F(Openings, PreMadeHeadsHangUnderTheTopPlateInsideTheJambs) {
  panel.system_lines.push_back("PHEAD X 120 15 X X X PH2000 X X X (0 0 0 0 0) EOL");
  panel.add_phead(opening_record(2100, 1200, "PH2000", "1"), 991, 1909);
  build({{11, "1"}});  // a stud width further in
  panel.add_phead(opening_record(2100, 1200, "PH2000", "1"), 991, 1909);
  EXPECT_EQ(members("PHEAD"), (Texts{"1894 2400 1006 2400", "1853 2400 1047 2400"}));
  EXPECT_EQ(panel.notes, (Texts{"1450 2400 B 0 \"PH2000\"", "1450 2400 B 0 \"PH2000\""}));
}

// Each opening clears the lintel entry first: left as the opening before filled it, the second
// opening would get a cross head at the depth of a lintel it does not have, and a purlin drop
// from it.
TEST_F(Openings, AnOpeningWithoutALintelDoesNotTakeTheLastOnesDepth) {
  add_opening(1000, 1900, opening_record(2100, 1200, "LNT100", "1", "Lintel Type 3"));
  add_opening(2500, 3000, opening_record(2100, 600, "X", "1", "Lintel Type 3"));
  add_opening(3500, 4000, opening_record(2100, 600, "X", "1", "Purlin"));
  panel.add_opening_members();
  // The first opening's cross head hangs the lintel's depth (150) under the top; the second has no
  // lintel, so no cross head; the purlin of the third hangs at the top plate.
  const Texts heads = members("HEAD");
  EXPECT_EQ(count_containing(heads, " 2250"), 1u);
  EXPECT_EQ(count_containing(heads, "981 2250 1919 2250"), 1u);
  EXPECT_EQ(count_containing(heads, "5969 2400 2431 2400"), 1u);
}

TEST_F(Openings, PurlinsPassTheJambsOrStopInside) {
  build({});
  panel.add_purlins(opening_record(2100, 1200, "X", "1", "Purlin"), 991, 1909);
  build({{11, "1"}});
  panel.add_purlins(opening_record(2100, 1200, "X", "1", "Purlin"), 991, 1909);
  EXPECT_EQ(members("HEAD"), (Texts{"1919 2400 981 2400", "1874 2400 1026 2400"}));
}

TEST_F(Openings, WeldedJambStudsCarryTheWeldMark) {
  build({{11, "1"}});
  panel.add_welded_head_studs(opening_record(2100, 1200, "X", "1", "X", "W12"), 991, 1909);
  panel.add_welded_sill_studs(opening_record(2100, 1200, "X", "1", "X", "Weld"), 991, 1909);
  EXPECT_EQ(members("USTUD"), (Texts{"991 2365 991 2135", "1909 2135 1909 2365"}));
  EXPECT_EQ(members("LSTUD"), (Texts{"991 865 991 35", "1909 35 1909 865"}));
  EXPECT_EQ(member_texts("USTUD")[0], "U" + panel.materials[kStud] + " X W12");
  EXPECT_EQ(member_texts("LSTUD")[0], "L" + panel.materials[kStud] + " X X");
  EXPECT_EQ(zf_panel_create::weld_part_text("W1"), "X X");
}

TEST_F(Openings, AWebbedLintelGetsATopChordAndWebStuds) {
  build({{7, "200"}, {8, "150"}, {9, "2"}});
  const std::string record = opening_record(2100, 1200, "X", "1", "Web Type 1");
  member_segment_list heads;
  panel.add_head_and_top_chord(record, heads, 991, 1909);
  panel.add_head_studs(record, 991, 1909);  // style 2 makes its own web studs instead
  panel.flush_head_list(heads);
  // Top chord 200 under the top line: a sill-material member and a head at 2200.
  EXPECT_EQ(members("HEAD"), (Texts{"981 2100 1919 2100", "981 2200 1919 2200"}));
  EXPECT_EQ(members("SILL"), Texts{"1919 2200 981 2200"});
  EXPECT_EQ(members("US1"), (Texts{"1200 2165 1200 2135", "1500 2165 1500 2135"}));
}

TEST_F(Openings, NoTopChordWithoutRoomUnderTheTopLine) {
  build({{7, "100"}, {8, "400"}});
  EXPECT_EQ(panel.webbed_lintel_top_height(opening_record(2100, 1200, "X", "1", "Lintel Type 5"), 991, 1909), 0);
  build({{7, "100"}, {8, "300"}});
  EXPECT_EQ(panel.webbed_lintel_top_height(opening_record(2100, 1200, "X", "1", "Lintel Type 5"), 991, 1909), 2300);
  EXPECT_EQ(panel.webbed_lintel_top_height(opening_record(2100, 1200, "X", "1", "Lintel Type 1"), 991, 1909), 0);
}

namespace {

// Webs of no width and no end extension meet exactly at their positions.
class Webs : public Openings {
 protected:
  void SetUp() override {
    Openings::SetUp();
    panel.materials[kWeb] = material("WEB", 0, 10, 0);
    build({{7, "200"}, {8, "150"}});  // top chord at 2200: webs stand on 2210
  }
  const std::string record = opening_record(2100, 1200, "X", "1", "Web Type 2");
};

}  // namespace

TEST_F(Webs, PairedWebsMeetInVsAtTheBayMiddles) {
  panel.lay_out_member_pattern_2(record, "X X", 1000, 2800);
  // n = 3 bays of 600: V pairs centred 300, 900 and 1500 from the start.
  EXPECT_EQ(members("WEB"), (Texts{"1300 2210 1000 2400", "1300 2210 1600 2400", "1900 2210 1600 2400",
                                   "1900 2210 2200 2400", "2500 2210 2200 2400", "2500 2210 2800 2400"}));
  EXPECT_EQ(member_texts("WEB")[0], panel.materials[kWeb] + " X X");
}

TEST_F(Webs, InvertedPairsMeetAtTheTop) {
  panel.lay_out_member_pattern_3(record, "X X", 1000, 2800);
  EXPECT_EQ(members("WEB"), (Texts{"1300 2400 1000 2210", "1300 2400 1600 2210", "1900 2400 1600 2210",
                                   "1900 2400 2200 2210", "2500 2400 2200 2210", "2500 2400 2800 2210"}));
}

TEST_F(Webs, NoSpacingOrNoRoomGivesNoWebs) {
  panel.load_record = "5 L X X X (0) 0 X 0 X EOL";
  panel.lay_out_member_pattern_2(record, "X X", 1000, 2800);
  panel.load_record = "5 L X X X (0) 600 X 0 X EOL";
  panel.lay_out_member_pattern_3(record, "X X", 1000, 1000);
  panel.load_record = "5 L X X X (0) 0.000001 X 0 X EOL";
  panel.lay_out_member_pattern_2(record, "X X", 1000, 2800);
  EXPECT_TRUE(members("WEB").empty());
}

TEST_F(Webs, SingleSlopeWebsRiseOneWayOrMirrorAtTheMiddle) {
  struct Case {
    const char* style;
    double web_width;
    Texts webs;
  } cases[] = {
      {"0", 0, {"651.25 2210 1148.75 2400", "1251.25 2210 1748.75 2400", "1851.25 2210 2348.75 2400"}},
      {"4", 0, {"651.25 2210 1148.75 2400", "1251.25 2210 1748.75 2400", "2348.75 2210 1851.25 2400"}},
      {"0", 200, {}},  // 497.5 apart is not more than 2.5 web widths
  };
  for (const Case& c : cases) {
    panel.members.clear();
    panel.materials[kWeb] = material("WEB", c.web_width, 10, 0);
    panel.x_positions = {600, 1200, 1800, 2400};  // jamb and head stud centres
    panel.lay_out_member_pattern_0(c.style, record, "X X", 600, 2400);
    EXPECT_EQ(members("WEB"), c.webs) << c.style << " " << c.web_width;
  }
  panel.members.clear();
  panel.x_positions = {600, 1200};
  panel.materials[kWeb] = material("WEB", 0, 10, 0);
  panel.lay_out_member_pattern_1("1", record, "X X", 600, 2400);
  EXPECT_EQ(members("WEB"), Texts{"1148.75 2210 651.25 2400"});
}

// An opening beside a frame end, with the studs the stud update leaves there: the end stud and, when
// there is room for it, the jamb. One stud width from the end the end stud is the jamb; two stud
// widths or more leave room for both; nearer, or between, the frame is refused naming the opening.
// Nothing narrows the opening.
TEST_F(Openings, BesideAFrameEndTheEndStudIsTheJambOrTheFrameIsRefused) {
  const struct {
    double gap;
    const char* refusal;  // empty: built, the opening between jamb faces at its edges
  } rows[] = {
      {0, "the opening W1 stands 0 mm from the frame's start, where its jamb and the end stud cannot both stand"},
      {25, "the opening W1 stands 25 mm from the frame's start"},
      {41, ""},
      {60, "the opening W1 stands 60 mm from the frame's start"},
      // Short of two stud widths by half a millimetre or less: the jamb would reach into the end
      // stud, and the distance is told as it is.
      {81.5,
       "the opening W1 stands 81.5 mm from the frame's start, where its jamb and the end stud cannot both "
       "stand: move it to 41 mm (the end stud its jamb) or 82 mm or more from that end"},
      {81.99, "the opening W1 stands 81.99 mm from the frame's start"},
      {82, ""},
      {-30, "the opening W1 reaches 30 mm past the frame's start"},
  };
  for (const auto& r : rows) {
    panel.studs.clear();
    panel.members.clear();
    panel.spans = {0, 6000};
    add_stud(0, 41, "E");
    if (r.gap >= 82) add_stud(r.gap - 41, r.gap);
    add_stud(r.gap + 900, r.gap + 941);
    add_stud(5959, 6000, "E");
    panel.openings.clear();
    add_opening(r.gap, r.gap + 900, opening_record(2100, 1200));
    std::string refused;
    try {
      panel.add_opening_members();
    } catch (const std::exception& e) {
      refused = e.what();
    }
    if (*r.refusal) {
      EXPECT_NE(refused.find(r.refusal), std::string::npos) << r.gap << ": " << refused;
      continue;
    }
    EXPECT_EQ(refused, "") << r.gap;
    EXPECT_EQ(panel.spans, (std::vector<double>{0, r.gap, r.gap + 900, 6000})) << r.gap;
  }
  // At the far end as at the start.
  panel.studs.clear();
  panel.openings.clear();
  add_stud(0, 41, "E");
  add_stud(5049, 5090);
  add_stud(5959, 6000, "E");
  add_opening(5090, 5990, opening_record(2100, 1200));
  EXPECT_THROW(panel.add_opening_members(), std::exception);
}
