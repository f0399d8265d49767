// The Fintrow files on frames drawn by hand: golden machine, part and component files whose
// numbers are worked out in the comments, the cut into part files, the marks, and the records
// that cannot be written as they stand.
#include "OutputTestSupport.h"
#include "framing/output/zf_fintrow.h"

namespace {

class Fintrow : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    h().drawing().path = folder_ + "ab.dwg";
  }
  // "detail material" with the widths in fields 1 and 2 and the profile code in field 5.
  static std::string fmat(const std::string& kind, const std::string& w1, const std::string& w2,
                          const std::string& profile) {
    return kind + " " + w1 + " " + w2 + " 0 0 " + profile + " 0 x EOL";
  }
  // Plates 41 deep along y = 0..41 and 2359..2400 (profile P7510), an S-family stud 89 wide at
  // x = 455.5..544.5 from y = -5 to 2405 (fields 1 and 2: 89 and 41), frame W12 with the
  // service heights 1000 and 0.
  static void s_frame() {
    view(1, -100, -100, 1100, 2600, 40);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", fmat("B_PLATE", "41", "41", "P7510")}});
    trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", fmat("T_PLATE", "41", "41", "P7510")}});
    trace(500, -5, 500, 2405, 89, {{"detail material", fmat("STUD", "89", "41", "S7510")}});
    panel_text(100, 1500, "12", "1000 0", "000000", "FINTROW");
  }
};

TEST_F(Fintrow, AnSFamilyFrameGivesTheMachinePartAndComponentFiles) {
  s_frame();
  zf_fintrow writer;
  writer.write_output();
  // Bottom plate (c1 = (0, 41), c2 = (0, 0)): its dimple line 23.5 inside the first side
  //   (y = 17.5) meets the stud's centre line 500 from its start. The stud crosses the first side
  //   at 500; the notch width is the smaller of the stud's fields, 41, for an upright stud on a
  //   level plate, so over 35: h = (41 - 30) / 2 = 5.5 and notches at 494.5 and 505.5.
  // Top plate (first side y = 2400): the same three; no jamb stud, no truss mark.
  // Stud (numbered from 1 again): the plates' dimple lines, y = 17.5 and 2376.5, lie 22.5 and
  //   2381.5 from its foot (y = -5); the height 1000 above the bottom plate's first side
  //   (y = 1041) crosses its first side 1046 from c1.
  const std::string records =
      "0001 01000.0 00003 P751 ab     BPlate W12-1\r\n"
      "0001 00500.0\r\n"
      "0005 00494.5\r\n"
      "0005 00505.5\r\n"
      "0001 01000.0 00003 P751 ab     TPlate W12-2\r\n"
      "0001 00500.0\r\n"
      "0005 00494.5\r\n"
      "0005 00505.5\r\n"
      "0001 02410.0 00003 S751 ab     Stud   W12-1\r\n"
      "0004 00022.5\r\n"
      "0004 02381.5\r\n"
      "0003 01046.0\r\n";
  EXPECT_EQ(bytes(cnc("ab-W.mas")), "3\r\n" + records);
  EXPECT_EQ(bytes(cnc("ab1-W.mas")), "0003\r\n" + records);
  EXPECT_EQ(bytes(cnc("ab2-W.mas")), "<missing>");
  const std::string csv =
      "VERSION 16.0.0\r\n"
      "DETAILS,Client Name ,??? \r\n"  // the job record's fields as it holds them
      "COMPONENT,W12-1,P7510,Bottom Plate,RIGHT,1,0,1000.0,0.0,41.0,1000.0,41.0,41.0,DIMPLE,500.0,NOTCH,494.5,"
      "NOTCH,505.5,\r\n"
      "COMPONENT,W12-2,P7510,Top Plate,RIGHT,1,0,1000.0,0.0,2400.0,1000.0,2400.0,41.0,DIMPLE,500.0,NOTCH,494.5,"
      "NOTCH,505.5,\r\n"
      "COMPONENT,W12-1,S7510,Stud,RIGHT,1,0,2410.0,455.5,-5.0,455.5,2405.0,89.0,DIMPLE,22.5,DIMPLE,2381.5,"
      "SERVICE,1046.0,\r\n";
  EXPECT_EQ(bytes(cnc("ab.csv")), csv);
  // Python's csv module counts 13 fields, the operation pairs and the empty field after the last comma.
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 -c \"import csv,sys\n"
                                           "print([len(r) for r in csv.reader(open(sys.argv[1], newline=''))])\" '" +
                                           cnc("ab.csv") + "' 2>&1"),
            "[1, 3, 20, 20, 20]\n");
  EXPECT_EQ(mark_properties(), (std::vector<std::string>{"1 CNC_Mark 41", "1 CNC_Mark 41", "2 CNC_Mark 41"}));
  EXPECT_NE(said().find("\nCNC Generation Is Now Complete..."), std::string::npos);
  zf_fintrow again;
  again.write_output();
  EXPECT_EQ(bytes(cnc("ab-W.mas")), "3\r\n" + records);
  EXPECT_EQ(mark_properties().size(), 3u);  // one mark per member after a second run
}

TEST_F(Fintrow, PartsHoldAtMost199ThenAt200MemberRecords) {
  struct row {
    int members;
    std::vector<int> want;
  };
  const row rows[] = {{450, {199, 200, 51}}, {199, {199}}, {200, {199, 1}}, {0, {0}}};
  const std::string member(35, 'm'), operation = "0021 00450.5";
  for (const row& r : rows) {
    std::vector<std::string> lines;
    for (int i = 0; i < r.members; ++i) lines.push_back(member), lines.push_back(operation);
    std::vector<int> got;
    for (const std::vector<std::string>& part : zf_fintrow::cut_into_parts(lines)) {
      got.push_back(zf_fintrow::count_member_records(part));
      if (!part.empty()) {
        EXPECT_EQ(part.front(), member);  // operations stay with their member
      }
    }
    EXPECT_EQ(got, r.want) << r.members;
  }
}

TEST_F(Fintrow, CFamilyMembersAreWrittenOnceEach) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", fmat("B_PLATE", "41", "41", "C7510")}});
  // A record naming both STUD and WEB is written by the stud pass only.
  trace(500, -5, 500, 2405, 89, {{"detail material", fmat("WEBSTUD", "89", "41", "C7510")}});
  panel_text(100, 1500, "3", "0", "000000", "FINTROW");
  zf_fintrow writer;
  writer.write_output();
  // The stud's centre line meets the plate's first side moved 22.5 in (y = 18.5) 23.5 from its
  // foot: a dimple and a swage there; upright, so no mitres. The plate: the stud runs across its
  // centre line and first side at 500 (a notch); its second side is crossed upright (no lip).
  EXPECT_EQ(bytes(cnc("ab-W.mas")),
            "2\r\n"
            "0001 02410.0 00002 C751 ab     Stud   W3-1\r\n"
            "0021 00023.5\r\n"
            "0031 00023.5\r\n"
            "0001 01000.0 00001 C751 ab     BPlate W3-2\r\n"
            "0022 00500.0\r\n");
}

// The frame as the panel sheet draws it: studs from the base (y = 0) to 2400, the line their ends
// take, and the top plate drawn above it (first side, left to right, the lower one). The frame has
// the plate under that line, where the studs' ends sit in it as they sit in the bottom plate: the
// top plate takes the operations the bottom plate does, in both families.
TEST_F(Fintrow, ATopPlateDrawnAboveTheStudsEndsTakesTheBottomPlatesOperations) {
  const struct {
    const char *plate, *stud, *records;
  } families[] = {
      // The default CSV file's codes, a C family here: each plate's first side (the bottom
      // plate's y = 41, the top plate's, laid, y = 2359) and centre line are crossed at 500: a
      // notch. The stud meets each first side moved 22.5 in (y = 18.5 and 2381.5): a dimple and
      // a swage there.
      {"CNCP", "CNCS",
       "4\r\n"
       "0001 02400.0 00004 CNCS ab     Stud   W3-1\r\n"
       "0021 00018.5\r\n"
       "0021 02381.5\r\n"
       "0031 00018.5\r\n"
       "0031 02381.5\r\n"
       "0001 01000.0 00001 CNCP ab     BPlate W3-2\r\n"
       "0022 00500.0\r\n"
       "0001 01000.0 00001 CNCP ab     TPlate W3-3\r\n"
       "0022 00500.0\r\n"
       "0001 00041.0 00000 CNCP ab     Noggin W3-4\r\n"},
      // S family: each plate's dimple line 23.5 inside its first side (y = 17.5, 2382.5) meets the
      // stud at 500; the stud (41 wide both ways, over 35) is notched at 500 -+ 5.5 in each.
      {"P7510", "S7510",
       "4\r\n"
       "0001 01000.0 00003 P751 ab     BPlate W3-1\r\n"
       "0001 00500.0\r\n"
       "0005 00494.5\r\n"
       "0005 00505.5\r\n"
       "0001 01000.0 00003 P751 ab     TPlate W3-2\r\n"
       "0001 00500.0\r\n"
       "0005 00494.5\r\n"
       "0005 00505.5\r\n"
       "0001 00041.0 00000 P751 ab     Noggin W3-3\r\n"
       "0001 02400.0 00002 S751 ab     Stud   W3-1\r\n"
       "0004 00017.5\r\n"
       "0004 02382.5\r\n"},
  };
  for (const auto& f : families) {
    SCOPED_TRACE(f.plate);
    h().new_drawing().path = folder_ + "ab.dwg";
    view(1, -100, -100, 1100, 2600, 40);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", fmat("B_PLATE", "41", "41", f.plate)}});
    trace(1000, 2420.5, 0, 2420.5, 41, {{"detail material", fmat("T_PLATE", "41", "41", f.plate)}});
    trace(500, 0, 500, 2400, 41, {{"detail material", fmat("STUD", "41", "41", f.stud)}});
    // A noggin piece off the stud, so that every member kind the test reads stands in the file.
    trace(700, 1200, 741, 1200, 41, {{"detail material", fmat("N_NOGGIN", "41", "41", f.plate)}});
    panel_text(100, 1500, "3", "0", "000000", "FINTROW");
    zf_fintrow writer;
    writer.write_output();
    EXPECT_EQ(bytes(cnc("ab-W.mas")), f.records);
  }
}

// The file has no operation code for a bolt hole. A frame whose system machines the hold-down holes
// of its wall kind (bdata field 22, "1" at the kind's place) is refused, naming the member and its
// holes, in both families and with one hole or two, and no file is written; with the kind's holes
// off the same frame is written without them.
TEST_F(Fintrow, HoldDownHolesTheFileCannotPlaceRefuseTheRun) {
  const struct {
    const char *plate, *stud, *flags;
    std::vector<double> holes;
    const char* told;  // none: written
  } cases[] = {
      // The bottom plate (first side y = 41, from x = 0) is member 1 of the S family's plates.
      {"P7510",
       "S7510",
       "100000",
       {250, 750},
       "Frame W3, member W3-1 (Bottom Plate, P7510): its 2 bolt holes (the first at 250.0) have no operation code"},
      // In the C family the stud comes first: the plate is member 2.
      {"CNCP",
       "CNCS",
       "100000",
       {750},
       "Frame W3, member W3-2 (Bottom Plate, CNCP): its bolt hole at 750.0 has no operation code"},
      // A hole 25 or less from the plate's end is not one a writer places.
      {"P7510", "S7510", "100000", {20}, nullptr},
      {"P7510", "S7510", "010000", {250, 750}, nullptr},
      {"CNCP", "CNCS", "000000", {750}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.plate) + " " + c.flags);
    h().new_drawing().path = folder_ + "ab.dwg";
    view(1, -100, -100, 1100, 2600, 40);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", fmat("B_PLATE", "41", "41", c.plate)}});
    trace(500, 0, 500, 2400, 41, {{"detail material", fmat("STUD", "41", "41", c.stud)}});
    for (double x : c.holes) hole_mark(x, 41, "detail hhole");
    panel_text(100, 1500, "3", "0", c.flags, "FINTROW");
    const std::size_t before = said().size();
    zf_fintrow writer;
    writer.write_output();
    const std::string run = said().substr(before);
    if (c.told) {
      EXPECT_NE(run.find(c.told), std::string::npos) << run;
      EXPECT_NE(run.find("put 0 at the wall kind's place in field 22 of the system's BUILD_SETTINGS line"),
                std::string::npos);
      EXPECT_NE(run.find("\nCNC Generation NOT Complete..."), std::string::npos);
      for (const char* file : {"ab-W.mas", "ab1-W.mas", "ab.csv"}) EXPECT_EQ(bytes(cnc(file)), "<missing>") << file;
    } else {
      EXPECT_EQ(run.find("bolt hole"), std::string::npos) << run;
      EXPECT_NE(bytes(cnc("ab-W.mas")).rfind("2\r\n0001 ", 0), std::string::npos) << bytes(cnc("ab-W.mas"));
    }
    for (const char* file : {"ab-W.mas", "ab1-W.mas", "ab.csv"}) std::filesystem::remove(cnc(file));
  }
}

TEST_F(Fintrow, AValueTooLongForItsFieldWritesNoFile) {
  view(1, -100, -100, 124000, 2600, 40);
  trace(0, 20.5, 123456.7, 20.5, 41, {{"detail material", fmat("B_PLATE", "41", "41", "P7510")}});
  panel_text(100, 1500, "4", "0", "000000", "FINTROW");
  zf_fintrow writer;
  writer.write_output();
  EXPECT_EQ(bytes(cnc("ab-W.mas")), "<missing>");
  EXPECT_EQ(bytes(cnc("ab1-W.mas")), "<missing>");
  EXPECT_NE(said().find("123456.7 does not fit a 7-character field"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC Generation NOT Complete..."), std::string::npos);
}

TEST_F(Fintrow, AFrameWithoutItsRecordsIsSkippedWithAMessage) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", fmat("B_PLATE", "41", "41", "P7510")}});
  view(2, 1900, -100, 3100, 2600, 40);
  trace(2000, 20.5, 3000, 20.5, 41, {{"detail material", fmat("B_PLATE", "41", "41", "P7510")}});
  panel_text(2100, 1500, "5", "0", "000000", "FINTROW");
  zf_fintrow writer;
  writer.write_output();
  EXPECT_EQ(bytes(cnc("ab-W.mas")),
            "1\r\n"
            "0001 01000.0 00000 P751 ab     BPlate W5-1\r\n");
  EXPECT_NE(said().find("\nView 1 holds no frame records; its frame is not written...\n"), std::string::npos);
}

}  // namespace
