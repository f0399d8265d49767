// The Fallon component files on frames drawn by hand: golden bytes whose positions are worked
// out in the comments from the fixture's geometry, the span rule against its worked examples,
// the files per profile, the kinds' minimum lengths and order, and names that cannot be written.
#include "OutputTestSupport.h"
#include "framing/output/zf_fallon.h"

namespace {

class Fallon : public OutputSession {
 protected:
  // Plates 41 deep along y = 0..41 and 2359..2400 (the bottom plate's inset 22.5), a jamb stud
  // 89 wide at x = 455.5..544.5 from y = -5 to 2405, a hole mark on the bottom plate's upper
  // edge at x = 250 and the panel text of frame W12 with service heights 1000, 0, 300.
  static void standard_frame(const std::string& profile = "C7510") {
    view(1, -100, -100, 1100, 2600, 40);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", profile)}});
    trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", profile)}});
    trace(500, -5, 500, 2405, 89, {{"detail material", material("JSTUD", "89", "0", "CNCS", profile)}});
    hole_mark(250, 41, "detail hhole");
    panel_text(100, 1500, "12", "1000 0 300", "100000", "FALLON");
  }
  // A jamb 41 wide at x = 600..641: the file's own hole where its first side moved 150 meets the
  // top plate, 750; the roll-former's 125 past its second side, 766, 16 from it, near enough for
  // the file's own to stand for it. With a stud at 699.5..740.5, notched 697.5..742.5 and 2 wider
  // each side, the own hole's edge (19.5 from its place) would run into that notch while the
  // roll-former's clears it (766 - 19.5 = 746.5): the roll-former's goes in its place. Written.
  static void jamb_41_frame(bool stud) {
    view(1, -100, -100, 1100, 2600, 40);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", "C7510")}});
    trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C7510")}});
    trace(620.5, -5, 620.5, 2405, 41, {{"detail material", material("JSTUD", "41", "0", "CNCS", "C7510")}});
    if (stud) trace(720, -5, 720, 2405, 41, {{"detail material", material("STUD", "41", "0", "CNCS", "C7510")}});
    panel_text(100, 1500, "12", "1000 0 300", "100000", "FALLON");
    zf_fallon writer;
    writer.write_output();
  }
  // The component names of a file, in file order.
  std::vector<std::string> names(const std::string& file) {
    std::vector<std::string> out;
    for (const std::string& l : crlf_lines(bytes(cnc(file))))
      if (l.rfind("COMPONENT,", 0) == 0) out.push_back(l.substr(10, l.find(',', 10) - 10));
    return out;
  }
  std::string line_named(const std::string& file, const std::string& name) {
    for (const std::string& l : crlf_lines(bytes(cnc(file))))
      if (l.rfind("COMPONENT," + name + ",", 0) == 0) return l;
    return "<none>";
  }
};

TEST_F(Fallon, OneProfileGivesOneFileWithPlatesFirstAndStudsLast) {
  standard_frame();
  zf_fallon writer;
  writer.write_output();
  // Bottom plate (c1 = (0, 41), side 1 the upper edge y = 41, side 2 y = 0):
  //   WEB: the hole mark's vertical y = 36..46 meets side 1 at 250 (15 < 250 < 985).
  //   DIMPLE: the stud's first side x = 455.5 moved 22.5 toward its second is x = 478, crossing
  //     the centre line 478 from its start; the top plate's moved side is parallel: none.
  //   NOTCH and LIP_CUT: the stud covers 455.5..544.5 of both edges; s = 453.5 + 24 = 477.5,
  //     e = 546.5 - 24 = 522.5, 45 / 48 gives n = 1: 477.5 and 522.5.
  // Top plate: SERVICE_HOLE beside the jamb where the roll-former's frame has it: the jamb's
  //   edge x = 544.5 meets the plate's second edge, 125 along the jamb's width is 669.5 (the
  //   file's own place, where the jamb's first side moved 150, x = 605.5, lies 64 from it, beyond
  //   the 60 one may stand for the other, and goes); DIMPLE 478; NOTCH (y = 2400) and LIP_CUT
  //   (y = 2359) as above; the hole mark is far from its upper edge.
  // Stud (S = (500, -5), length 2410): DIMPLE where the plates' upper sides moved 22.5 down
  //   (y = 18.5 and 2377.5) cross the centre line: 23.5 and 2382.5. SERVICE_HOLE: 1000 above the
  //   bottom plate's first side is y = 1041, 1046 up side 1; the 0 ends the heights. SWAGE: the
  //   bottom plate covers 5..46 of both sides, s = 3 + 24 = 27 > e = 48 - 24 = 24: one punch at
  //   24; the top plate 2364..2405, s = 2386 > e = 2407 - 24 = 2383: 2383. Its centre line is
  //   vertical, so no END_TRUSS.
  const std::string want =
      "UNIT,MILLIMETRE\r\n"
      "PROFILE,C7510,Standard Profile\r\n"
      "FRAMESET,WALL\r\n"
      "COMPONENT,W12-Bp-1,LABEL_NRM,1,1000.0,WEB,250.0,DIMPLE,478.0,NOTCH,477.5,NOTCH,522.5,"
      "LIP_CUT,477.5,LIP_CUT,522.5\r\n"
      "COMPONENT,W12-Tp-2,LABEL_NRM,1,1000.0,SERVICE_HOLE,669.5,DIMPLE,478.0,NOTCH,477.5,NOTCH,522.5,"
      "LIP_CUT,477.5,LIP_CUT,522.5\r\n"
      "COMPONENT,W12-St-3,LABEL_NRM,1,2410.0,DIMPLE,23.5,DIMPLE,2382.5,SERVICE_HOLE,1046.0,SWAGE,24.0,"
      "SWAGE,2383.0\r\n";
  EXPECT_EQ(bytes(cnc("Job7.csv")), want);
  EXPECT_EQ(bytes(cnc("Job7(1).csv")), "<missing>");
  // Python's csv module reads the same fields.
  std::string as_rows = want;
  for (std::size_t at; (at = as_rows.find("\r\n")) != std::string::npos;) as_rows.replace(at, 2, "\n");
  std::replace(as_rows.begin(), as_rows.end(), ',', '|');
  EXPECT_EQ(csv_rows(cnc("Job7.csv")), as_rows);
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "St3", "Tp2"}));
  EXPECT_NE(said().find("\nCNC in Progress...Ver 11.580...\n"), std::string::npos);
  EXPECT_NE(said().find("\nCNC in Now Complete...\n"), std::string::npos);
  // A second run writes the same file and leaves one mark per member.
  zf_fallon again;
  again.write_output();
  EXPECT_EQ(bytes(cnc("Job7.csv")), want);
  EXPECT_EQ(marks().size(), 3u);
}

TEST_F(Fallon, SpanRule) {
  expect_spans(
      &zf_fallon::divide_span,
      {
          {100, 190, 3000, {122, 168}},  // s = 122, e = 168, one step
          {190, 100, 3000, {122, 168}},  // either order
          {100, 120, 3000, {98}},        // e - s = -24: the lower end alone
          {0, 90, 3000, {24, 68}},       // a not above 2: s = 0 + 24
          {950, 1000, 1000, {972}},      // e held at the member's end: 976 - 972 = 4 < 5
          {100, 500, 3000, {122, 166.5, 211, 255.5, 300, 344.5, 389, 433.5, 478}},  // 356 / 48: n = 8, pitch 44.5
          {100, 144, 3000, {122}},  // s = e: one punch, never a 0 / 0 pitch
      });
}

TEST_F(Fallon, ProfilesGetFilesInOrderOfFirstUseAndMinimumsAreStrict) {
  view(1, -100, -100, 9100, 2600, 40);
  trace(0, 20.5, 9000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", "C7510")}});
  // Sills of 25 and 25.1 (only the longer is written), studs of 50 and 50.1 likewise.
  trace(100, 1000, 125, 1000, 41, {{"detail material", material("SILL", "41", "0", "CNCP", "C7510")}});
  trace(200, 1000, 225.1, 1000, 41, {{"detail material", material("SILL", "41", "0", "CNCP", "c7510")}});
  trace(300, 1000, 300, 1050, 41, {{"detail material", material("STUD", "41", "0", "CNCS", "C9010")}});
  trace(400, 1000, 400, 1050.1, 41, {{"detail material", material("STUD", "41", "0", "CNCS", "C9010")}});
  // A K brace crossing nothing: its line ends with END_TRUSS; a head crossing nothing ends with
  // its length; a "T_PLATE" of stud profile is written with the studs and gets no mark.
  trace(6000, 1500, 6800, 2100, 41, {{"detail material", material("KBRACE", "41", "0", "CNCP", "C7510")}});
  trace(7000, 1500, 7812.5, 1500, 41, {{"detail material", material("HEAD", "41", "0", "CNCP", "C7510")}});
  trace(8000, 1000, 8000, 1800, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCS", "C9010")}});
  panel_text(4000, 2500, "5", "0", "000000", "FALLON");
  view(2, 9900, -100, 11100, 2600, 40);  // a second frame numbers from 1 again
  trace(10000, 20.5, 11000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", "C7510")}});
  panel_text(10100, 1500, "6", "0", "000000", "FALLON");
  zf_fallon writer;
  writer.write_output();
  // The lower-case spelling of C7510 shares its file rather than falling out of every file.
  EXPECT_EQ(names("Job7.csv"), (std::vector<std::string>{"W5-Bp-1", "W5-Hd-2", "W5-Sl-3", "W5-Kb-4", "W6-Bp-1"}));
  EXPECT_EQ(names("Job7(1).csv"), (std::vector<std::string>{"W5-St-5", "W5-St-6"}));
  EXPECT_EQ(crlf_lines(bytes(cnc("Job7(1).csv")))[1], "PROFILE,C9010,Standard Profile");
  EXPECT_EQ(bytes(cnc("Job7(2).csv")), "<missing>");
  EXPECT_EQ(line_named("Job7.csv", "W5-Kb-4"), "COMPONENT,W5-Kb-4,LABEL_NRM,1,1000.0,END_TRUSS,0.0");
  EXPECT_EQ(line_named("Job7.csv", "W5-Hd-2"), "COMPONENT,W5-Hd-2,LABEL_NRM,1,812.5");
  EXPECT_EQ(line_named("Job7.csv", "W5-Sl-3"), "COMPONENT,W5-Sl-3,LABEL_NRM,1,25.1");
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "Bp1", "Hd2", "Kb4", "Sl3", "St5"}));
}

TEST_F(Fallon, NotchesCloseTogetherAreThinnedMoreOnTheBottomPlate) {
  standard_frame();
  // A second stud beside the first, covering 502.5..591.5: s = 524.5, e = 569.5. Its first
  // notch is 2 past the first stud's last (522.5): kept on the top plate (more than 1 apart),
  // dropped on the bottom plate (not more than 3).
  trace(547, -5, 547, 2405, 89, {{"detail material", material("STUD", "89", "0", "CNCS", "C7510")}});
  zf_fallon writer;
  writer.write_output();
  const std::string bottom = line_named("Job7.csv", "W12-Bp-1"), top = line_named("Job7.csv", "W12-Tp-2");
  EXPECT_NE(bottom.find(",NOTCH,477.5,NOTCH,522.5,NOTCH,569.5,LIP_CUT"), std::string::npos) << bottom;
  EXPECT_NE(top.find(",NOTCH,477.5,NOTCH,522.5,NOTCH,524.5,NOTCH,569.5,LIP_CUT"), std::string::npos) << top;
}

// A jamb 41 wide at x = 600..641: the file's own hole where its first side moved 150 meets the
// top plate, 750; the roll-former's 125 past its second side, 766, 16 from it, near enough for
// the file's own to stand for it. A stud at 699.5..740.5 is notched 697.5..742.5, 2 wider each
// side: the own hole's edge (19.5 from its place) would run into that notch, while the
// roll-former's clears it (766 - 19.5 = 746.5), so the roll-former's goes in its place.
TEST_F(Fallon, AJambHoleOfItsOwnThatWouldRunIntoAStudGivesWayToTheRollFormers) {
  jamb_41_frame(true);
  const std::string top = line_named("Job7.csv", "W12-Tp-2");
  EXPECT_NE(top.find(",SERVICE_HOLE,766.0,"), std::string::npos) << top;
  EXPECT_EQ(top.find(",750.0"), std::string::npos) << top;
}

TEST_F(Fallon, AJambHoleOfItsOwnNearTheRollFormersStandsForIt) {
  jamb_41_frame(false);
  const std::string top = line_named("Job7.csv", "W12-Tp-2");
  EXPECT_NE(top.find(",SERVICE_HOLE,750.0,"), std::string::npos) << top;
  EXPECT_EQ(top.find(",766.0"), std::string::npos) << top;
}

TEST_F(Fallon, ANameThatWouldShiftTheFieldsWritesNoFileAndSaysWhy) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", "C7510")}});
  panel_text(100, 1500, "1,2", "0", "000000", "FALLON");
  std::ofstream(cnc("Job7.csv"), std::ios::binary) << "old";
  zf_fallon writer;
  writer.write_output();
  EXPECT_EQ(bytes(cnc("Job7.csv")), "old");  // the earlier file stays as it was
  EXPECT_NE(said().find("Frame name \"W1,2\" holds a comma"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos);
}

// No frame written is no job done: the run is refused, not told complete.
TEST_F(Fallon, NoFrameWritesNoFile) {
  view(1, -100, -100, 1100, 2600, 40);  // no bottom plate
  trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C7510")}});
  panel_text(100, 1500, "1", "0", "000000", "FALLON");
  zf_fallon writer;
  writer.write_output();
  EXPECT_EQ(bytes(cnc("Job7.csv")), "<missing>");
  EXPECT_NE(said().find("No member of the frames found could be written"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos) << said();
}

}  // namespace
