// The Pilo take-off file on frames drawn by hand from marker records: golden bytes, the frame
// name from the marker entity, and length fields that refuse a value instead of cutting it.
#include <fstream>

#include "OutputTestSupport.h"
#include "common/data_records.h"
#include "framing/output/writer_registry.h"
#include "framing/output/zf_pilo.h"

namespace {

class Pilo : public OutputSession {
 protected:
  static void member(double x0, double y0, double x1, double y1, double width, const char* code,
                     sds_name out = nullptr) {
    trace(x0, y0, x1, y1, width, {{"vd_mc", code}}, out);
  }
  // The frame marker on the member: vd_lt "West", vd_nu "12", vd_wl and the points, less pt4
  // when `complete` is false.
  static void marker(const sds_name ent, bool complete) {
    set_xdata_text(ent, "vd_lt", "West");
    set_xdata_text(ent, "vd_nu", "12");
    set_xdata_text(ent, "vd_wl", "L");
    sds_point p = {0, 0, 0};
    for (const char* app : {"vd_pt1", "vd_pt2", "vd_pt3", "vd_pt4"})
      if (complete || std::string(app) != "vd_pt4") set_xdata_point(ent, app, p);
  }
  std::string run() {
    zf_pilo writer;
    writer.write_output();
    return bytes(cnc("Job7.mas"));
  }
};

// Views 1 to 11 are empty; view 12 holds plates 40 wide along y = 0 and 2400, a noggin from x = 50
// to 950 and studs 40 wide at x = 20, 500 and 980 from y = 0 to 2400, a hole mark line (selected,
// not written), a plate 50 long and a member coded "X7510" (neither written). In the view's
// order (up-left first) the top plate comes before the bottom plate and the studs by x.
TEST_F(Pilo, TheTakeOffFileAndTheFrameName) {
  struct Case {
    bool complete;
    const char* frame;
  };
  for (const Case& c : {Case{true, "W12"}, Case{false, "12"}}) {
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    for (int n = 1; n <= 11; ++n) view(n, 5000 + 100 * n, 0, 5050 + 100 * n, 50, -1);
    view(12, -100, -100, 1300, 2600, -1);
    sds_name bottom;
    member(0, 0, 1000, 0, 40, "P7510", bottom);
    marker(bottom, c.complete);
    member(0, 2400, 1000, 2400, 40, "P7510");
    member(50, 1200, 950, 1200, 40, "N7510");
    for (double x : {20.0, 500.0, 980.0}) member(x, 0, x, 2400, 40, "C7510");
    line(300, -50, 300, 50, {{"vd_hmark", "1"}});
    member(100, 600, 150, 600, 40, "P7510");
    member(100, 700, 900, 700, 40, "X7510");
    const std::string label = std::string(" Job7           ") + c.frame + "-";
    EXPECT_EQ(run(),
              "0006\r\n"
              "0001 01000.0 00000 P7510" +
                  label +
                  "P1\r\n"
                  "0001 01000.0 00000 P7510" +
                  label +
                  "P2\r\n"
                  "0001 00900.0 00000 N7510" +
                  label +
                  "N3\r\n"
                  "0001 02400.0 00000 C7510" +
                  label +
                  "S1\r\n"
                  "0001 02400.0 00000 C7510" +
                  label +
                  "S2\r\n"
                  "0001 02400.0 00000 C7510" +
                  label + "S3\r\n")
        << c.frame;
    EXPECT_NE(said().find("\nRunning CNC Takeoff on View 12...\nCNC in Now Complete...\n"), std::string::npos)
        << said();
  }
}

TEST_F(Pilo, ALengthThatDoesNotFitSevenCharactersWritesNoFile) {
  std::ofstream(cnc("Job7.mas"), std::ios::binary) << "previous run\r\n";
  view(1, -100, -100, 200000, 200, -1);
  sds_name plate;
  member(0, 0, 123456.7, 0, 40, "P7510", plate);
  marker(plate, true);
  EXPECT_EQ(run(), "previous run\r\n");
  EXPECT_NE(said().find("123456.7 does not fit a 7-character field"), std::string::npos) << said();
}

TEST_F(Pilo, OnlyTheWholeKeywordRunsIt) {
  reset_writer_registry();
  EXPECT_EQ(writer_for("PILO"), "zf_pilo");
  EXPECT_NE(writer_for("PILO2"), "zf_pilo");
  run_writer("zf_pilo", "PILO");
  EXPECT_TRUE(stand_in_runs().empty());
  // The drawing holds no frame: the writer ran and wrote no file of no member line.
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7.mas")));
  EXPECT_NE(said().find("No panel sheet holds a plate, noggin or stud to write"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos) << said();
}

}  // namespace
