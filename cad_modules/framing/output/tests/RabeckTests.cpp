// The Rabeck component file on frames drawn by hand: golden bytes whose positions are worked out
// in the comments, the member numbering across kinds and frames, the span rule's worked cases,
// the marker lines and the thinning per kind.
#include "OutputTestSupport.h"
#include "framing/output/zf_rabeck.h"

namespace {

class Rabeck : public OutputSession {
 protected:
  std::vector<std::string> lines() { return crlf_lines(bytes(cnc("Job7.csv"))); }
  std::string line_named(const std::string& name) {
    for (const std::string& l : lines())
      if (l.rfind("COMPONENT," + name + ",", 0) == 0) return l;
    return "<none>";
  }
};

TEST_F(Rabeck, AFrameOfPlatesAndAStud) {
  view(1, -100, -100, 1100, 2600, 40);
  // The bottom plate is drawn toward -x, so once turned toward +x its first side is its lower
  // edge y = 0 (c1 = (0, 0), c2 = (0, 41)). The top plate is drawn toward +x: first side y = 2400.
  trace(1000, 20.5, 0, 20.5, 41, {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", "C7510")}});
  trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C7510")}});
  trace(500, 0, 500, 2400, 89, {{"detail material", material("STUD", "89", "0", "CNCS", "C7510")}});
  line(300, -50, 300, 100, {{"detail service", "1"}});
  line(700, 2300, 700, 2450, {{"detail swage", "1"}});
  hole_mark(250, 0, "detail hhole");
  panel_text(100, 1500, "1", "1000 0", "100000", "K19T");
  zf_rabeck writer;
  writer.write_output();
  // Bottom plate: the service line meets y = 0 at 300; the hole mark at 250 (the frame's hole
  //   flag is on); its first side moved 22.5 in (y = 22.5) meets the stud's centre line 500 from
  //   x = 0; the stud covers 455.5..544.5 of both edges: a' = 453.5 + 24 = 477.5,
  //   b' = 546.5 - 24 = 522.5, 45 / 48 gives one step: 477.5 and 522.5. Drawn clockwise: NRM.
  // Top plate: the swage line at 700 first; dimple 500 (y = 2377.5); notches and lip cuts as
  //   the bottom plate's. Anticlockwise: INV.
  // Stud (m1 = (500, 0)): the plates' first sides moved 22.5 in, y = 22.5 and 2377.5, so its
  //   foot standing on the bottom plate's first side gives a dimple at 22.5; the height 1000
  //   above the bottom plate's line meets side 1 at 1000; the plates' centre lines cross at 20.5
  //   (raised to 24) and 2379.5 (lowered to 2400 - 24 = 2376).
  const std::string want =
      "UNIT,MILLIMETRE\r\n"
      "PROFILE,S7510,Standard Profile\r\n"
      "FRAMESET,WALL\r\n"
      "COMPONENT,W1-Bp-1,LABEL_NRM,1,1000.0,SERVICE_HOLE,300.0,WEB,250.0,DIMPLE,500.0,NOTCH,477.5,NOTCH,522.5,"
      "LIP_CUT,477.5,LIP_CUT,522.5\r\n"
      "COMPONENT,W1-Tp-2,LABEL_INV,1,1000.0,SWAGE,700.0,DIMPLE,500.0,NOTCH,477.5,NOTCH,522.5,LIP_CUT,477.5,"
      "LIP_CUT,522.5\r\n"
      "COMPONENT,W1-St-3,LABEL_INV,1,2400.0,DIMPLE,22.5,DIMPLE,2377.5,SERVICE_HOLE,1000.0,SWAGE,24.0,"
      "SWAGE,2376.0\r\n";
  EXPECT_EQ(bytes(cnc("Job7.csv")), want);
  std::string as_rows = want;
  for (std::size_t at; (at = as_rows.find("\r\n")) != std::string::npos;) as_rows.replace(at, 2, "\n");
  std::replace(as_rows.begin(), as_rows.end(), ',', '|');
  EXPECT_EQ(csv_rows(cnc("Job7.csv")), as_rows);
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "St3", "Tp2"}));
  EXPECT_NE(said().find("\nCNC in Progress...Ver 11.526...\n"), std::string::npos);
  EXPECT_NE(said().find("\nCNC in Now Complete...\n"), std::string::npos);
}

TEST_F(Rabeck, MembersAreNumberedAcrossKindsAndAgainFromOneInEachFrame) {
  view(1, -100, -100, 9100, 2600, 40);
  for (int i = 0; i < 3; ++i)
    trace(1000.0 * i, 20.5, 1000.0 * i + 900, 20.5, 41,
          {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", "C7510")}});
  // Plates of 25 (left out) and 25.1; a K brace crossing nothing, drawn toward -x: its line ends
  // with its length and it gets no mark.
  trace(4000, 1000, 4025, 1000, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C7510")}});
  trace(4100, 1000, 4125.1, 1000, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C7510")}});
  trace(7812.5, 1500, 7000, 1500, 41, {{"detail material", material("KBRACE", "41", "0", "CNCP", "C7510")}});
  panel_text(5000, 2500, "1", "0", "000000", "K19T");
  view(2, 9900, -100, 11100, 2600, 40);
  trace(10000, 20.5, 11000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", "C7510")}});
  panel_text(10100, 1500, "2", "0", "000000", "K19T");
  zf_rabeck writer;
  writer.write_output();
  std::vector<std::string> names;
  for (const std::string& l : lines())
    if (l.rfind("COMPONENT,", 0) == 0) names.push_back(l.substr(10, l.find(',', 10) - 10));
  EXPECT_EQ(names, (std::vector<std::string>{"W1-Bp-1", "W1-Bp-2", "W1-Bp-3", "W1-Tp-4", "W1-Kb-5", "W2-Bp-1"}));
  EXPECT_EQ(line_named("W1-Kb-5"), "COMPONENT,W1-Kb-5,LABEL_NRM,1,812.5");
  EXPECT_EQ(line_named("W1-Tp-4"), "COMPONENT,W1-Tp-4,LABEL_INV,1,25.1");
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "Bp1", "Bp2", "Bp3", "Tp4"}));
}

TEST_F(Rabeck, SpanRule) {
  expect_spans(&zf_rabeck::divide_span,
               {
                   {100, 190, 3000, {122, 168}},                                             // one step of 46
                   {190, 100, 3000, {122, 168}},                                             // either order
                   {100, 120, 3000, {122}},                                                  // under 5: one punch at a'
                   {0, 90, 3000, {24, 68}},                                                  // a' held at 24
                   {950, 1000, 1000, {972}},                                                 // b' held at 1000 - 24
                   {100, 500, 3000, {122, 166.5, 211, 255.5, 300, 344.5, 389, 433.5, 478}},  // n = 8, step 44.5
                   {100, 144, 3000, {122}},                                                  // a' = b': no 0 / 0 step
               });
}

TEST_F(Rabeck, MarkerLinesAndThinningPerKind) {
  view(1, -100, -100, 3100, 2600, 40);
  trace(0, 20.5, 3000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "22.5", "CNCP", "C7510")}});
  trace(0, 2379.5, 3000, 2379.5, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C7510")}});
  trace(0, 1200, 3000, 1200, 41, {{"detail material", material("HEAD", "41", "0", "CNCP", "C7510")}});
  // Noggin markers 2 apart cross all three (kept on the top plate, tolerance 1; one on the
  // bottom plate, tolerance 3); a swage marker crosses the bottom plate; two web-hole lines at
  // one place cross the head, where web holes are written as collected.
  for (double x : {1000.0, 1002.0}) line(x, -100, x, 2500, {{"detail noggin", "1"}});
  line(2000, -50, 2000, 100, {{"detail swage", "1"}});
  for (int i = 0; i < 2; ++i) line(2500, 1100, 2500, 1300, {{"detail hhole", "1"}});
  panel_text(100, 1500, "1", "0", "000000", "K19T");
  zf_rabeck writer;
  writer.write_output();
  // Corners of members drawn toward +x: c1 on the upper edge (y = 41, 2400, 1220.5).
  EXPECT_EQ(line_named("W1-Bp-1"), "COMPONENT,W1-Bp-1,LABEL_INV,1,3000.0,NOTCH,1000.0,SWAGE,2000.0");
  EXPECT_EQ(line_named("W1-Tp-2"), "COMPONENT,W1-Tp-2,LABEL_INV,1,3000.0,NOTCH,1000.0,NOTCH,1002.0");
  EXPECT_EQ(line_named("W1-Hd-3"),
            "COMPONENT,W1-Hd-3,LABEL_INV,1,3000.0,NOTCH,1000.0,NOTCH,1002.0,WEB,2500.0,WEB,2500.0");
}

// A file of its header lines alone would reach the machine as a job of no frame: none is written.
TEST_F(Rabeck, ADrawingWithoutFramesWritesNoFile) {
  zf_rabeck writer;
  writer.write_output();
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7.csv")));
  EXPECT_NE(said().find("No panel sheet holds a detailed frame to write"), std::string::npos) << said();
}

}  // namespace
