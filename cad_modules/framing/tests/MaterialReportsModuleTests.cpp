// End to end: cadhost loads zeltseries.so and runs the material report commands on a layout made
// by ezdxf; the line files are read back as bytes and the drawing's tables by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/tests/cadhost_runner.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"
#include "testing/ScopedEnvironment.h"

namespace {

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

class MaterialReportsModule : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "/material-reports-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/config/Morvanta");
    std::filesystem::create_directories(dir_ + "/tmp");
    std::filesystem::create_directories(dir_ + "/cnc");
    config_home_.Set(dir_ + "/config");
    tmpdir_.Set(dir_ + "/tmp");
    sys::Registry::Instance().SetFile(dir_ + "/config/Morvanta/Registry.txt");
    set_registry("Zeltseries", "cnc path", dir_ + "/cnc/");
    drawing_ = dir_ + "/layout.dxf";
    python("make_material_reports.py", "'" + drawing_ + "'");
  }
  void TearDown() override {
    sys::Registry::Instance().SetFile("");
    std::filesystem::remove_all(dir_);
  }
  void set_registry(const std::string& section, const std::string& name, const std::string& value) {
    const std::string key = "Software\\Pellion\\" + section;
    sys::Registry& r = sys::Registry::Instance();
    ASSERT_TRUE(r.CreateKey(sys::RegRoot::CurrentUser, key) &&
                r.SetValue(sys::RegRoot::CurrentUser, key, name, sys::RegValue::Text(value)));
  }
  std::string stored(const std::string& section, const std::string& name) {
    sys::Registry::Instance().Reset();
    auto v = sys::Registry::Instance().GetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\" + section, name);
    return v ? v->AsText() : "<none>";
  }
  // Runs the script on the layout; answers the transcript.
  std::string cadhost(const std::string& script) {
    const cadhost_run r = run_cadhost({dir_, "run", script, {MODULE_PATH}, drawing_});
    EXPECT_EQ(r.exit_code, 0) << r.transcript;
    return r.transcript;
  }
  std::string temp(const std::string& name) const {
    return dir_ + "/tmp/cadhost-" + std::to_string(::getuid()) + "/" + name;
  }
  std::string saved() const { return dir_ + "/run.dxf"; }
  std::string dir_, drawing_;
  testing_support::ScopedEnvironmentVariable config_home_{"XDG_CONFIG_HOME"}, tmpdir_{"TMPDIR"};
};

TEST_F(MaterialReportsModule, BomWritesTheLayoutFileInThePerUserTemporaryFolder) {
  std::string said = cadhost("bom\n");
  EXPECT_NE(said.find("BOM Now Complete"), std::string::npos) << said;
  // Numbers are the host's conversions, which drop trailing zeros in this drawing (DIMZIN 8).
  const std::string wall = "WALL,L1,Loadbearing Wall,3000,1,2400,2400,7.2,W35,Concrete,0,0,0,0,0,0,0,0,0,0,\r\n";
  EXPECT_EQ(read(temp("bom_layout.tmp")), "Acme ,Client Name ,J7 ,\r\n" + wall + wall +
                                              "BEAM,B3,C150,3000,1,\r\nBEAM,B12,C150,2000,1,\r\n"
                                              "POST,12,SHS89,2700,1,\r\nPOST,3,SHS89,2400,1,\r\n");
}

TEST_F(MaterialReportsModule, BomOfAPanelSheetWritesThePanelFileInstead) {
  python("make_material_reports.py", "'" + drawing_ + "' border");
  cadhost("bom\n");
  EXPECT_EQ(read(temp("bom_panels.tmp")), "Acme ,Client Name ,J7 ,\r\nPANEL MEMBER,7,C89,2400,1,\r\n");
  EXPECT_EQ(read(temp("bom_layout.tmp")), "<missing>");
}

TEST_F(MaterialReportsModule, PostTableAtACentredPointIsOneGroupAndTheAlignmentIsKept) {
  // Texts are DIMTXT high (2.5 in this drawing).
  cadhost("zoom\nc\n5000,5000\n1000\npop\nC\n5000,9000\n");
  EXPECT_EQ(stored("Zeltwall", "Onpage align"), "C");
  EXPECT_EQ(python("read_material_reports.py", "'" + saved() + "'"),
            "frame 11 open colour 41\n"
            "text 1 2 2.5 %%uPost Summary\n"
            "text 0 2 2.5 P3\ntext 0 2 2.5 SHS89\ntext 2 2 2.5 2400\n"
            "text 0 2 2.5 P12\ntext 0 2 2.5 SHS89\ntext 2 2 2.5 2700\n"
            "group 8 True\n");
}

TEST_F(MaterialReportsModule, BrxDeliveryAndEstimateFiles) {
  std::string said = cadhost("sprt\n\nbrxest\n");
  EXPECT_NE(said.find("BRX Special Outputs Complete"), std::string::npos) << said;
  EXPECT_EQ(read(temp("delivery_wall.tmp")),
            "QTY      TYPE      FLOOR     BRACE     OPENING\r\n"
            "1        INT       STEEL     0         0\r\n"
            // Three BRX walls and the layout's two walls coded external on a slab.
            "5        EXT       SLAB      0         0\r\n");
  // (3000 + 400) / cos 60.
  EXPECT_NE(read(temp("delivery_beam.tmp")).find("1        C75       6800      R1\r\n"), std::string::npos);
  EXPECT_EQ(read(dir_ + "/cnc/J7BRXWalls.txt"), "P1,X,2400,3600,EXT,0,0,0,0,0,0\r\nPY,X,2400,3600,INT,0,0,0,0,0,0\r\n");
}

// Escape at the item selection of c:sprt (and of c:bcnc, which runs it after its beam file) keeps
// the delivery files of the last run byte for byte, says nothing is complete and fails the run.
TEST_F(MaterialReportsModule, EscapeAtTheSelectionKeepsTheLastDeliveryFiles) {
  cadhost("sprt\n\n");
  const char* const files[] = {"delivery_client.tmp", "delivery_truss.tmp", "delivery_roof.tmp",
                               "delivery_beam.tmp",   "delivery_post.tmp",  "delivery_wall.tmp"};
  std::vector<std::string> before;
  for (const char* f : files) before.push_back(read(temp(f)));
  EXPECT_NE(before[5].find("EXT       SLAB"), std::string::npos) << before[5];
  for (const char* command : {"sprt\n<esc>\n", "bcnc\n<esc>\n"}) {
    const cadhost_run r = run_cadhost({dir_, "escaped", command, {MODULE_PATH}, drawing_});
    EXPECT_EQ(r.exit_code, 1) << command << r.transcript;
    EXPECT_EQ(r.transcript.find("BRX Special Outputs Complete"), std::string::npos) << command << r.transcript;
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(read(temp(files[k])), before[k]) << command << files[k];
  }
}

}  // namespace
