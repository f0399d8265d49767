// The sheet frame of a panel build against the host in-process: sheet sizes and text heights
// against numbers worked by hand, the grid of sheets, and the saved drawing as ezdxf reads it.
#include <gtest/gtest.h>

#include "common/host_sysvars.h"
#include "common/tests/HelperTestSupport.h"
#include "framing/panel_detailing/zf_panel_border.h"
#include "host/DrawingIo.h"
#include "testing/RunCommand.h"

namespace {

class PanelBorder : public HostSession {
 protected:
  zf_panel_border border_;
  void sheet(double factor, double length, double height) {
    border_.factor = factor;
    border_.length = length;
    border_.height = height;
    border_.next_sheet();
  }
};

}  // namespace

// Worked by hand from the sizing rule: m = 750 (1200 unless the factor is 1), A = max(m + L,
// H / 0.707, 2000), h0 = A / 120, X = max(m + L, 2000) + 40 h0, Y = max(H, 2000) + 43 h0,
// Z = max(X, Y / 0.707), sheet Z by 0.707 Z.
TEST_F(PanelBorder, SheetSizeAndTextHeight) {
  struct Case {
    double factor, length, height, width, sheet_height, text, origin_y;
  } cases[] = {
      // A = 6750, h0 = 56.25, X = 6750 + 2250 = 9000, Y = 2400 + 2418.75;
      // oy = 3 h0 + (6363 - 3 h0 - 2400) / 2 = 168.75 + 1897.125
      {1.0, 6000, 2400, 9000, 6363, 56.25, 2065.875},
      // A = 7200, h0 = 60, X = 9600 mm, drawn / 25.4
      {1 / 25.4, 6000, 2400, 377.953, 267.213, 2.3622, 0},
      // A = 3000 / 0.707 = 4243.28, h0 = 35.361, Y = 3000 + 1520.51, Z = 4520.51 / 0.707 = 6393.93
      {1.0, 500, 3000, 6393.93, 4520.51, 35.361, 0},
  };
  for (const Case& c : cases) {
    host::Host::reset();
    border_ = zf_panel_border{};
    sheet(c.factor, c.length, c.height);
    EXPECT_NEAR(border_.upper_right[0] - border_.lower_left[0], c.width, 0.01) << c.length;
    EXPECT_NEAR(border_.upper_right[1] - border_.lower_left[1], c.sheet_height, 0.01) << c.length;
    EXPECT_NEAR(border_.text_height, c.text, 0.001) << c.length;
    EXPECT_NEAR(border_.origin[0], 20 * border_.text_height, 1e-9);
    if (c.origin_y != 0) {
      EXPECT_NEAR(border_.origin[1], c.origin_y, 1e-6);
    }
  }
}

TEST_F(PanelBorder, TenSheetsToAColumn) {
  border_.start_build();
  double widest = 0;
  for (int i = 1; i <= 11; ++i) {
    sheet(1.0, i == 4 ? 9000 : 6000, 2400);  // the fourth sheet is the widest of the column
    if (i <= 10) widest = std::max(widest, border_.upper_right[0] - border_.lower_left[0]);
    if (i == 2) {
      EXPECT_DOUBLE_EQ(border_.lower_left[1], 6363 + 500);
    }
    if (i == 10) {
      EXPECT_DOUBLE_EQ(border_.lower_left[0], 0);
    }
  }
  EXPECT_EQ(border_.sheet, 11);
  EXPECT_DOUBLE_EQ(border_.lower_left[0], widest + 500);
  EXPECT_DOUBLE_EQ(border_.lower_left[1], 0);
  EXPECT_GT(widest, 9000);
}

TEST_F(PanelBorder, SavedSheetsAsEzdxfReadsThem) {
  std::string drawing;
  get_sysvar_string("dwgname", drawing);
  ASSERT_GT(drawing.size(), 4u);
  const std::string name = drawing.substr(0, drawing.size() - 4);
  border_.start_build();
  border_.total = 2;
  border_.job_record = "Acme \"Big Client\" J-7 x x x x EOL";
  sheet(1.0, 6000, 2400);
  sheet(1.0, 6000, 2400);
  const std::string path = ::testing::TempDir() + "/panel_sheets_" + std::to_string(::getpid()) + ".dxf";
  host::save_drawing(h().drawing(), path);
  const std::string read =
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_sheets.py '" + path + "' 2>&1");
  std::remove(path.c_str());
  // Second sheet: Y0 = 6363 + 500, text height 56.25, title line at Y0 + 84.375.
  const std::string expected =
      "border Border 2 1 0.00,0.00 0.00,6363.00 9000.00,6363.00 9000.00,0.00 0.00,0.00 0.00,168.75 "
      "9000.00,168.75\n"
      "border Border 2 2 0.00,6863.00 0.00,13226.00 9000.00,13226.00 9000.00,6863.00 0.00,6863.00 0.00,7031.75 "
      "9000.00,7031.75\n"
      "view 1 0 9050.00 6413.00 4500.00,3181.50 56.250000000000\n"
      "view 2 0 9050.00 6413.00 4500.00,10044.50 56.250000000000\n"
      "text border_text 0 2 70.312 56.25,84.38 'Acme' bor7_company=Acme\n"
      "text border_text 0 2 70.312 2250.00,84.38 'View 1 of 2' bor7_view=1\n"
      "text border_text 2 2 70.312 4500.00,84.38 'Dwg " +
      name + "' bor7_dwg=" + name +
      "\n"
      "text border_text 0 2 70.312 4781.25,84.38 'Client Big Client' bor7_client=Big Client\n"
      "text border_text 2 2 70.312 8943.75,84.38 'Job J-7' bor7_job=J-7\n";
  EXPECT_EQ(read.substr(0, expected.size()), expected);
  EXPECT_NE(read.find("'View 2 of 2' bor7_view=2"), std::string::npos) << read;
  EXPECT_NE(read.find("audit errors 0"), std::string::npos) << read;
}
