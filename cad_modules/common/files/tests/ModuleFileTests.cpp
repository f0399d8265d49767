#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "host/HostPaths.h"

namespace {

class ModuleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ::testing::TempDir() + "/module-files-drives-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/c/zeltwall/cnc");
    host::set_windows_root(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::string bytes(const std::string& native) {
    std::ifstream in(native, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string root_;
};

}  // namespace

TEST_F(ModuleFiles, WritesCrLfThroughTheWindowsMapping) {
  ASSERT_TRUE(write_module_text("C:\\ZeltWall\\CNC\\Out.txt", "one\ntwo\n"));
  EXPECT_EQ(bytes(root_ + "/c/zeltwall/cnc/Out.txt"), "one\r\ntwo\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(read_module_lines("c:\\zeltwall\\cnc\\OUT.TXT", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(read_module_lines("c:\\zeltwall\\cnc\\missing.txt", lines));
  EXPECT_FALSE(write_module_text("c:\\zeltwall\\cnc\\no-such-folder\\x.txt", "x"));
}

// Report lines end in CR LF, exchange files keep LF; a file that cannot be written answers false.
TEST_F(ModuleFiles, LineFilesAndTheirFields) {
  ASSERT_TRUE(write_report_lines("c:\\zeltwall\\cnc\\bom.csv", {"A,1", csv_field("x,\"y\"")}));
  EXPECT_EQ(bytes(root_ + "/c/zeltwall/cnc/bom.csv"), "A,1\r\n\"x,\"\"y\"\"\"\r\n");
  ASSERT_TRUE(write_module_text_lf("c:\\zeltwall\\cnc\\floor.txt", "one\ntwo\n"));
  EXPECT_EQ(bytes(root_ + "/c/zeltwall/cnc/floor.txt"), "one\ntwo\n");
  EXPECT_FALSE(write_module_text_lf("c:\\zeltwall\\cnc\\no-such-folder\\x.txt", "x"));
  EXPECT_EQ(csv_field("plain"), "plain");
  EXPECT_EQ(csv_field("two\nlines"), "\"two\nlines\"");
}

TEST_F(ModuleFiles, LongLinesAreCutToTheModuleBuffer) {
  std::ofstream(root_ + "/c/zeltwall/cnc/long.txt") << std::string(2000, 'x') << "\nshort";
  std::string first;
  ASSERT_TRUE(read_module_first_line("c:\\zeltwall\\cnc\\long.txt", first));
  EXPECT_EQ(first.size(), 1509u);
}

TEST_F(ModuleFiles, ListCopyAndDelete) {
  for (const char* name : {"A.WAL", "b.wal", "c.wall", "d.txt"})
    std::ofstream(root_ + "/c/zeltwall/cnc/" + name) << name;
  EXPECT_EQ(list_module_files("c:\\zeltwall\\cnc\\", "*.wal"), (std::vector<std::string>{"A.WAL", "b.wal"}));
  EXPECT_EQ(list_module_files("c:\\zeltwall\\cnc\\", "?.WAL*"), (std::vector<std::string>{"A.WAL", "b.wal", "c.wall"}));
  EXPECT_TRUE(list_module_files("c:\\nowhere\\", "*").empty());

  EXPECT_TRUE(copy_module_file("c:\\zeltwall\\cnc\\A.WAL", "c:\\zeltwall\\cnc\\e.wal"));
  EXPECT_EQ(bytes(root_ + "/c/zeltwall/cnc/e.wal"), "A.WAL");
  EXPECT_FALSE(copy_module_file("c:\\zeltwall\\cnc\\d.txt", "c:\\zeltwall\\cnc\\e.wal"));  // no overwrite
  EXPECT_EQ(bytes(root_ + "/c/zeltwall/cnc/e.wal"), "A.WAL");
  EXPECT_TRUE(delete_module_file("c:\\zeltwall\\cnc\\E.WAL"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/c/zeltwall/cnc/e.wal"));
}

// Names from files or the keyboard that could lead a written or deleted path out of its folder.
TEST(FileNameRefusal, OnlyPlainNamesPass) {
  for (const char* plain : {"Corner", "SNX 90.a", "wall-1"}) EXPECT_EQ(file_name_refusal(plain), "") << plain;
  for (const char* bad : {"", "../evil", "a/b", "a\\b", "c:x", "..", "a\x01"})
    EXPECT_NE(file_name_refusal(bad), "") << bad;
}
