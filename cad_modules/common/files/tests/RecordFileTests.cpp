// The library record files every module's library keeps: the kind's extension and header rule,
// the refused names, and the editors' rewrite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files/record_file.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"

namespace {

const record_file_kind kFloor = {"da9", "floor system", header_rule::exact};
const record_file_kind kWall = {"wal", "wall system", header_rule::trailing_blanks_ignored};
const record_editor kMembers{"MEMBER ", 1, {"[MEMBER]"}, false, false};

class RecordFile : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    library_ = ::testing::TempDir() + "/record-file-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  void write(const std::string& file, const std::string& bytes) {
    std::ofstream(library_ + file, std::ios::binary) << bytes;
  }
  std::string bytes(const std::string& file) const {
    std::ifstream in(library_ + file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string library_;
};

}  // namespace

// The kind names the extension and the word of the refusal; the names that could leave the
// library folder are refused for every kind.
TEST_F(RecordFile, TheKindNamesTheFileAndTheRefusal) {
  std::string path, error;
  ASSERT_TRUE(record_file_path(kFloor, "Joists 2", path, error));
  EXPECT_EQ(path, library_ + "Joists 2.da9");
  EXPECT_FALSE(record_file_path(kFloor, "", path, error));
  EXPECT_EQ(error, "no floor system is named");
  for (const char* bad : {"..", "a/b", "a\\b", "c:x"}) EXPECT_FALSE(record_file_path(kFloor, bad, path, error)) << bad;
  EXPECT_FALSE(write_record_file(kFloor, "../x", {"MEMBER"}));
  EXPECT_NE(h().transcript.text().find("Sorry...Floor system \"../x\" refused"), std::string::npos);
  write(std::string("A.da9"), "x\r\n");
  write(std::string("B.wal"), "x\r\n");
  EXPECT_EQ(list_record_files(kFloor), std::vector<std::string>{"A"});
}

// "[MEMBER] " is the header of a wall file but no header of a floor file: the floor editor finds
// no header to store below and leaves the file as it was; ensure_header then adds its own.
TEST_F(RecordFile, TheHeaderRuleDecidesWhetherTrailingBlanksCount) {
  EXPECT_TRUE(is_header_line("[MEMBER] ", "[MEMBER]", header_rule::trailing_blanks_ignored));
  EXPECT_FALSE(is_header_line("[MEMBER] ", "[MEMBER]", header_rule::exact));
  EXPECT_TRUE(is_header_line("[MEMBER]", "[MEMBER]", header_rule::exact));
  EXPECT_FALSE(is_header_line("[MEMBER]X", "[MEMBER]", header_rule::trailing_blanks_ignored));
  const std::string file = "[MEMBER] \r\nMEMBER A 1\r\n";
  write("S.wal", file);
  write("S.da9", file);
  EXPECT_TRUE(store_record(kWall, "S", kMembers, "A", "MEMBER A 2"));
  EXPECT_EQ(bytes("S.wal"), "[MEMBER] \r\nMEMBER A 2\r\n");
  EXPECT_FALSE(store_record(kFloor, "S", kMembers, "A", "MEMBER A 2"));
  EXPECT_EQ(bytes("S.da9"), file);
  EXPECT_TRUE(ensure_header(kWall, "S", "[MEMBER]"));
  EXPECT_EQ(bytes("S.wal"), "[MEMBER] \r\nMEMBER A 2\r\n");
  EXPECT_TRUE(ensure_header(kFloor, "S", "[MEMBER]", {"MEMBER B 1"}));
  EXPECT_EQ(bytes("S.da9"), file + "[MEMBER]\r\nMEMBER B 1\r\n");
  EXPECT_TRUE(delete_record(kFloor, "S", kMembers, "A"));
  EXPECT_EQ(bytes("S.da9"), "[MEMBER] \r\n[MEMBER]\r\nMEMBER B 1\r\n");
}

// A file with a line longer than a record is read up to that line and never rewritten.
TEST_F(RecordFile, AFileNotReadWholeIsNotRewritten) {
  const std::string file = "[MEMBER]\r\n" + std::string(2000, 'x') + "\r\nMEMBER A 1\r\n";
  write("L.da9", file);
  const record_file_text text = read_record_file(kFloor, "L");
  EXPECT_TRUE(text.opened);
  EXPECT_FALSE(text.whole);
  EXPECT_EQ(text.lines.size(), 2u);
  EXPECT_FALSE(store_record(kFloor, "L", kMembers, "B", "MEMBER B 1"));
  EXPECT_FALSE(append_record_line(kFloor, "L", "MEMBER C 1"));
  EXPECT_EQ(bytes("L.da9"), file);
  EXPECT_FALSE(read_record_file(kFloor, "missing").opened);
}
