// The Vorex stud take-off on plates and studs drawn by hand with their marker records: the
// spacing lines worked out below, the file split, and a plate number that does not fit.
#include <filesystem>
#include <fstream>

#include "OutputTestSupport.h"
#include "framing/output/writer_registry.h"
#include "framing/output/zf_vorex.h"

namespace {

class Vorex : public OutputSession {
 protected:
  // A stud 90 wide and 200 long standing across y = `y`: the side the take-off measures (corner
  // 1 to 3, the smaller x) at x - 45.
  static void stud(double x, double y) { trace(x, y - 100, x, y + 100, 90, {{"vd_cstud", "1"}}); }
  static void plate(double x0, double y, double x1, const char* kind, const char* number) {
    sds_name e;
    trace(x0, y, x1, y, 40, {{kind, "1"}}, e);
    if (*number) set_xdata_text(e, "vd_nu", number);
  }
  void run() {
    zf_vorex writer;
    writer.write_output();
  }
};

// Top plate 7 along y = 0, 2000 long (its side c2-c4 at y = -20, extended to x = 2010): studs
// measured at 40 (not more than 40: ignored), 600 twice (the second moved to 640), 1200 and 2005
// (past L - 40: counted at 1960). Bottom plate without number or stud. Head 12, 500 long: studs
// at 470 and 480 both kept at 460; the second's zero gap is dropped and not counted.
TEST_F(Vorex, SpacingLines) {
  plate(0, 0, 2000, "vd_tplate", "7");
  for (double side : {40.0, 600.0, 600.0, 1200.0, 2005.0}) stud(side + 45, 0);
  plate(0, 1000, 1000, "vd_bplate", "");
  plate(0, 2000, 500, "vd_head", "12");
  for (double side : {470.0, 480.0}) stud(side + 45, 2000);
  run();
  EXPECT_EQ(bytes(cnc("Job7-1P.csv")), "007-TP,4,600,40,560,760\r\n000-BP,\r\n012-TH,1,460\r\n");
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7-2P.csv")));
  EXPECT_NE(said().find("\nProcessing of CNC Complete...\n"), std::string::npos);
}

TEST_F(Vorex, NinetyLinesFillTheFirstFileAndOpenAnEmptySecond) {
  stud(-5000, 0);
  for (int i = 0; i < 90; ++i) plate(0, 100.0 * i, 500, "vd_sill", "1");
  run();
  const std::string first = bytes(cnc("Job7-1P.csv"));
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 90);
  EXPECT_EQ(first.substr(0, 9), "001-BH,\r\n");
  EXPECT_TRUE(std::filesystem::exists(cnc("Job7-2P.csv")));
  EXPECT_EQ(bytes(cnc("Job7-2P.csv")), "");
}

// A four-digit plate number used to lose its first digit (1234 as 234, colliding with plate 234).
TEST_F(Vorex, APlateNumberThatDoesNotFitWritesNoFile) {
  std::ofstream(cnc("Job7-1P.csv"), std::ios::binary) << "previous run\r\n";
  stud(645, 0);
  plate(0, 0, 2000, "vd_tplate", "1234");
  reset_writer_registry();
  ASSERT_EQ(writer_for("VOREX150"), "zf_vorex");
  run_writer("zf_vorex", "VOREX150");
  EXPECT_EQ(bytes(cnc("Job7-1P.csv")), "previous run\r\n");
  EXPECT_NE(said().find("1234 does not fit a 3-character field"), std::string::npos) << said();
}

}  // namespace
