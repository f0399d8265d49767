// The DMR -W.job file on frames drawn by hand from marker records: golden bytes with the
// positions worked out below, members sorted by their code's first letters, lintels that cross
// nothing, stud-coded braces in the stud section, and plate-coded braces' holes.
#include <fstream>

#include "OutputTestSupport.h"
#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "framing/output/cnc_dmr.h"
#include "framing/output/writer_registry.h"

namespace {

class Dmr : public OutputSession {
 protected:
  static void member(double x0, double y0, double x1, double y1, double width, const char* code,
                     std::initializer_list<const char*> kinds, sds_name out = nullptr) {
    sds_name e;
    trace(x0, y0, x1, y1, width, {{"vd_mc", code}, {"vd_lt", "West"}, {"vd_nu", "1"}}, e);
    for (const char* k : kinds) set_xdata_text(e, k, "1");
    if (out) out[0] = e[0], out[1] = e[1];
  }
  std::string run() {
    cnc_dmr writer;
    writer.write_output();
    return bytes(cnc("Job7-W.job"));
  }
};

// Wall W1: a bottom plate 41 wide along y = 0 (first edge y = 20.5, reference 20.5 in: y = 0)
// with floor points (0, 0) and (1000, 0), so the floor line raised 300 runs at y = 300; a lintel
// head 40 wide along y = 800 (reference y = 799.5); a stud "S75" at x = 500 and a stud-coded brace
// at x = 200, both 89 wide from y = -10 to 1010 (references 17.5 in: x = 473 and 173; first
// edges x = 455.5 and 155.5); a hole mark line across the bottom plate at x = 300 and a hole
// mark drawn as a trace at x = 350; a bottom plate coded "X75" written by nothing.
//   Bottom: hole 300; crossings 173 and 473 (the view's order: brace, stud); centres 200, 500.
//   Head: its own crossings 173 and 473 and centres 200 and 500 are written.
//   Stud and brace: the bottom plate's reference 10 up theirs; the lintel gives nothing; the
//   floor line 310 up their first edges; the brace has no code-5 lines.
TEST_F(Dmr, TheJobFile) {
  view(1, -100, -100, 1300, 2800, -1);
  sds_name bottom;
  member(0, 0, 1000, 0, 41, "P75", {"vd_bplate"}, bottom);
  sds_point f1 = {0, 0, 0}, f2 = {1000, 0, 0};
  set_xdata_point(bottom, "vd_pt1", f1);
  set_xdata_point(bottom, "vd_pt2", f2);
  set_xdata_point(bottom, "vd_pt3", f1);
  set_xdata_point(bottom, "vd_pt4", f2);
  member(0, 800, 1000, 800, 40, "P75", {"vd_head", "vd_lintel"});
  member(500, -10, 500, 1010, 89, "S75", {"vd_cstud"});
  member(200, -10, 200, 1010, 89, "S75", {"vd_brace"});
  member(0, 2000, 1000, 2000, 41, "X75", {"vd_bplate"});
  line(300, -50, 300, 50, {{"vd_hmark", "1"}});
  trace(350, -50, 350, 50, 4, {{"vd_hmark", "1"}});
  set_sysvar_real("DIMTXT", 40);
  EXPECT_EQ(run(),
            "WALL PLATES for Job7\r\n WALL W1\r\n"
            "  W1-1 BOTTOM P75\r\n   0300 4\r\n   0173 2\r\n   0473 2\r\n   0200 5\r\n   0500 5\r\n   1000 1\r\n"
            "  W1-1 HEAD P75\r\n   0173 2\r\n   0473 2\r\n   0200 5\r\n   0500 5\r\n   1000 1\r\n"
            "WALL STUDS for Job7\r\n WALL W1\r\n"
            "  W1-1 STUD S75\r\n   0010 2\r\n   0310 3\r\n   1020 1\r\n"
            "  W1-1 BRACE S75\r\n   0010 2\r\n   0310 3\r\n   1020 1\r\n");
  // The stud's number 0.325 x 40 above its far end; the brace's 0.4225 x 40 beside its first edge.
  EXPECT_EQ(numbers(), (std::vector<std::string>{"1@139,500", "1@500,1023"}));
}

// A plate-coded brace along y = 500, 40 wide and 1000 long (reference y = 499.5), one stud 90
// wide crossing it; the brace ends with one length line, as it has neither lead nor tail.
TEST_F(Dmr, PlateBraceHolesOnlyInTheHalvesMembersCross) {
  struct Case {
    double stud_x;
    const char* lines;
  };
  const Case cases[] = {
      // Second edge x = 105.25: A = 108.25, holes 88, 48 and 20; reference 32.75; no crossing in
      // the second half, so no holes there.
      {60.25, "   0088 5\r\n   0048 5\r\n   0020 5\r\n   0033 2\r\n   1000 1\r\n"},
      // Nothing in the first half; second edge 985.25, A = 982.25: one hole, kept at 1000 - 20.
      {940.25, "   0980 5\r\n   0913 2\r\n   1000 1\r\n"},
  };
  for (const Case& c : cases) {
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    view(1, -100, -100, 1300, 1200, -1);
    member(0, 500, 1000, 500, 40, "P75", {"vd_brace"});
    member(c.stud_x, -10, c.stud_x, 1010, 90, "S75", {"vd_cstud"});
    const std::string file = run();
    const std::string heading = "  W1-1 BRACE P75\r\n";
    const std::size_t at = file.find(heading);
    ASSERT_NE(at, std::string::npos) << file;
    EXPECT_EQ(file.substr(at + heading.size(), file.find("WALL STUDS") - at - heading.size()), c.lines) << c.stud_x;
  }
}

TEST_F(Dmr, AValueThatDoesNotFitFourDigitsWritesNoFileAndTheKeywordRunsIt) {
  std::ofstream(cnc("Job7-W.job"), std::ios::binary) << "previous run\r\n";
  view(1, -100, -100, 13000, 200, -1);
  member(0, 0, 12345, 0, 40, "LP75", {"vd_bplate"});
  reset_writer_registry();
  ASSERT_EQ(writer_for("DMR-75"), "cnc_dmr");
  run_writer("cnc_dmr", "DMR-75");
  EXPECT_TRUE(stand_in_runs().empty());
  EXPECT_EQ(bytes(cnc("Job7-W.job")), "previous run\r\n");
  EXPECT_NE(said().find("Frame W1, member 1: 12345 does not fit a four-digit field"), std::string::npos) << said();
}

}  // namespace
