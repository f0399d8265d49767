// The job files with scripted answers on sheets drawn through the host: the truss lines, member
// blocks with holes by boxing and material, and notches where webs cross only when asked for.
#include "TrussOutputSupport.h"
#include "truss/output/cnc_dmr.h"
#include "truss/output/cnc_gorsen.h"
#include "truss/output/cnc_kmsh.h"

namespace {

class JobFiles : public TrussOutputSession {
 protected:
  static apps member(const char* role, const std::string& mark, const std::string& ma, bool boxed = false) {
    apps a = {{role, "1"}, {"zt_mc", "CNCC"}, {"zt_cnc_mark", mark}, {"zt_ma", ma}};
    if (boxed) a.push_back({"zt_boxed", "1"});
    return a;
  }
  static void hole(double x, double y, const std::string& ma) { circle(x, y, 5, {{"zt_ma", ma}}); }
  // A bottom chord measured from x = 0, a web across it and across two horizontal chords of the
  // same corners, one boxed (measured from the other end).
  void gorsen_sheet() {
    h().drawing().path = folder_ + "job1.dwg";
    view(1, -500, -500, 3500, 1000);
    label_text(3300, 900, truss_record("T1", "2"));
    trace(3000, 0, 0, 0, 90, member("bottom_chord", "B1", "C75"));
    for (double x : {100, 105, 120}) hole(x, 0, "M10");  // 105 within 10 of 100
    hole(500, 0, "F12");                                 // a fixing: code 2
    trace(2000, 300, 0, 300, 90, member("hor_chord", "H1", "C75"));
    trace(2000, 300, 0, 300, 90, member("hor_chord", "H2", "C75", true));
    hole(400, 300, "M10");
    trace(1037.5, 0, 1037.5, 800, 75, member("web", "W1", "S75"));  // edges at x = 1000 and 1075
  }
};

TEST_F(JobFiles, GorsenBlocksWithWebNotchesOnlyForAYes) {
  gorsen_sheet();
  script("Y\n");
  cnc_gorsen writer;
  writer.run();
  // The web's stretch from 995 (85 long) spread over two steps and held 37 inside it: 1032, 1043;
  // the boxed chord's from 920: 957, 968.
  const std::vector<std::string> want = {
      "JOB1 ROOF",   " TRUSS T1 QTY=2", "  T1 B1 C75", "   00100 4", "   00120 4", "   00500 2",  "   01032 6",
      "   01043 6",  "   03000 1",      "  T1 H1 C75", "   00400 4", "   01032 6", "   01043 6",  "   02000 1",
      "  T1 H2 C75", "   01600 3",      "   00957 6",  "   00968 6", "   02000 1", "  T1 W1 S75", "   00800 1",
  };
  EXPECT_EQ(crlf_lines(bytes(cnc("JOB1-T.job"))), want);
  EXPECT_NE(said().find("CNC in Now Complete"), std::string::npos);
  for (const char* answer : {"N\n", "\n"}) {
    script(answer);
    cnc_gorsen again;
    again.run();
    EXPECT_EQ(bytes(cnc("JOB1-T.job")).find(" 6\r\n"), std::string::npos) << answer;
  }
}

TEST_F(JobFiles, DmrPassesByPrefixAndShapeEachMemberOnceWebNotchesUnlessN) {
  h().drawing().path = folder_ + "job1.dwg";
  view(1, -500, -500, 3500, 1000);
  label_text(3300, 900, truss_record("T1", "3"));  // no quantity on the truss line
  auto dmr = [](const char* role, const std::string& mark, const std::string& mc, const std::string& ma,
                const std::string& shape) {
    apps a = {{role, "1"}, {"zt_mc", mc}, {"zt_cnc_mark", mark}, {"zt_ma", ma}, {"zt_mt", "M 0 0 0 " + shape}};
    if (std::string(role) == "rail") a.push_back({"web", "1"});
    return a;
  };
  trace(3000, 0, 0, 0, 90, dmr("bottom_chord", "B1", "PCNC", "C75", "XX"));
  for (double x : {3, 7, 20}) circle(x, 0, 3, {});  // 3 and 7 not more than 5 past the one before
  circle(500, 0, 6, {});                            // a large hole
  // A shaped PCNC top chord: small holes under code 2 only.
  trace(2000, 300, 0, 300, 90, dmr("top_chord", "T5", "PCNC", "C75", "LE"));
  circle(100, 300, 3, {});
  // A web across the chord with its edges at 1000.5 and 1075.5: a stretch from 995.5, 85 long.
  trace(1038, 0, 1038, 800, 75, dmr("web", "W1", "SCNC", "S75", "XX"));
  // A shaped rail matching two passes (by "zt_ma" and by "zt_mc") and a web pass: written once.
  trace(1000, -300, 0, -300, 90, dmr("rail", "R1", "PCNC", "SCNC75", "LE"));
  const std::vector<std::string> with_notches = {
      "JOB1 ROOF",  " TRUSS T1",   "  T1 B1 C75", "   00500 4",     "   00020 3",
      "   01033 6", "   01043 6",  "   03000 1",  "  T1 T5 C75",    "   00100 2",
      "   02000 1", "  T1 W1 S75", "   00800 1",  "  T1 R1 SCNC75", "   01000 1",
  };
  for (const char* answer : {"Y\n", "\n", "N\n"}) {
    script(answer);
    cnc_dmr writer;
    writer.run();
    std::vector<std::string> want = with_notches;
    if (std::string(answer) == "N\n") want.erase(want.begin() + 4 + 1, want.begin() + 4 + 3);
    EXPECT_EQ(crlf_lines(bytes(cnc("JOB1-T.job"))), want) << answer;
  }
  // A stretch of 40 from 0 on a member 1000 long: one position, 37.5 in.
  sds_name member;
  trace(1000, 600, 0, 600, 90, {}, member);
  std::vector<double> spread;
  cnc_dmr writer;
  writer.spread(member, 0, 40, spread);
  EXPECT_EQ(spread, std::vector<double>{37.5});
}

// The chord turned right to left, so measured from x = 3000, corner 1 on its lower side.
TEST_F(JobFiles, KmshSectionsCopiesHolesCrossingsAndWebZones) {
  h().drawing().path = folder_ + "JOB12345.dwg";  // the file JOB12345T.cnc, the job JOB1
  view(1, -500, -1000, 3500, 1000);
  label_text(3300, 900, truss_record("T1", "2"));
  auto kmsh = [](const char* role, const std::string& mark, const std::string& mc) {
    return apps{{role, "1"}, {"zt_mc", mc}, {"zt_cnc_mark", mark}, {"zt_ma", mc[0] == 'S' ? "S7508" : "C8912"}};
  };
  trace(0, 0, 3000, 0, 89, kmsh("bottom_chord", "B1", "P89"));     // its crossing line at y = 3
  for (double at : {3, 50, 70, 120}) circle(3000 - at, 0, 3, {});  // 50 and 120
  circle(2500, 0, 4, {});                                          // radius 4: no small hole
  circle(2000, -46.5, 3.9, {});                                    // 2 outside the side: 1000
  // A stud web across it: crossing lines meet at (1509.5, 3), 1490.5 from the chord's start (written
  // 1491, the half rounded up); its edges at 1462 and 1538.
  trace(1500, -300, 1500, 300, 76, kmsh("web", "W1", "S75"));
  // An "R" code: header, small holes and length only.
  trace(0, -600, 3000, -600, 90, kmsh("bottom_chord", "B2", "RP1"));
  circle(2800, -600, 3, {});
  script("Y\n");
  cnc_kmsh writer;
  writer.run(27.5);
  const std::vector<std::string> plates = {
      " PLATES for T1",
      "  T1-B1 C8912",
      "   00050 2",
      "   00120 2",
      "   01000 2",
      "   01491 4",
      // web zone from 1457, 86 long: 1494 and 1506
      "   01494 6",
      "   01506 6",
      "   03000 1",
      "  T1-B2 C8912",
      "   00200 2",
      "   03000 1",
  };
  const std::vector<std::string> studs = {" STUDS for T1", "  T1-W1 S7508", "   00303 4", "   00600 1"};
  std::vector<std::string> want = {"TRUSS PLATE for JOB1"};
  for (int copy = 0; copy < 2; ++copy) want.insert(want.end(), plates.begin(), plates.end());
  want.push_back("TRUSS STUDS for JOB1");
  for (int copy = 0; copy < 2; ++copy) want.insert(want.end(), studs.begin(), studs.end());
  EXPECT_EQ(crlf_lines(bytes(cnc("JOB12345T.cnc"))), want);
  EXPECT_NE(said().find("CNC in Now Complete"), std::string::npos);
}

// A horizontal chord meeting a top chord near its end: the fasteners spread from just before the
// crossing to the end, as a top chord's end zone does.
TEST_F(JobFiles, KmshHorizontalChordEndZoneRunsFromTheCrossing) {
  h().drawing().path = folder_ + "JOB12345.dwg";
  view(1, -500, -1000, 3500, 1000);
  label_text(3300, 900, truss_record("T1", "1"));
  trace(0, 0, 3000, 0, 90, {{"top_chord", "1"}, {"zt_mc", "P89"}, {"zt_cnc_mark", "T1"}, {"zt_ma", "C8912"}});
  trace(2500, -300, 2500, 300, 90, {{"hor_chord", "1"}, {"zt_mc", "P89"}, {"zt_cnc_mark", "H1"}, {"zt_ma", "C8912"}});
  script("N\n");
  cnc_kmsh writer;
  writer.run(27.5);
  std::vector<std::string> fasteners;
  bool in_t1 = false;
  for (const std::string& line : crlf_lines(bytes(cnc("JOB12345T.cnc")))) {
    if (line.starts_with("  ") && !line.starts_with("   ")) in_t1 = line.starts_with("  T1-T1");
    if (in_t1 && line.ends_with(" 6")) fasteners.push_back(line);
  }
  // The horizontal chord's side (lengthened 10 at each end) at x 2455 meets the top chord's
  // second side: a stretch from 2450, 550 long, eight fasteners 68.75 apart from 2484.4, the
  // first held 37 into the stretch (2487), the last 37 from the end.
  EXPECT_EQ(fasteners, (std::vector<std::string>{"   02487 6", "   02553 6", "   02622 6", "   02691 6", "   02759 6",
                                                 "   02828 6", "   02897 6", "   02963 6"}))
      << bytes(cnc("JOB12345T.cnc"));
}

TEST_F(JobFiles, KmshLineMakersAndTheFilter) {
  cnc_kmsh writer;
  std::vector<std::string> out;
  EXPECT_TRUE(writer.add_spaced_lines({5, 49.9, 95}, "2", out));  // 5 is 45 past -40; 95 is 45.1 past 49.9
  EXPECT_TRUE(writer.add_fastener_lines({100, 103, 104.5, 109}, out));
  EXPECT_EQ(out, (std::vector<std::string>{"   00005 2", "   00095 2", "   00100 6", "   00109 6"}));
  EXPECT_EQ(cnc_kmsh::filtered({"TRUSS PLATE for J", "  T1-B1 C8912", " PLATES for T2", "", "x", "ok"}),
            (std::vector<std::string>{"TRUSS PLATE for J", " PLATES for T2", "ok"}));
}

}  // namespace
