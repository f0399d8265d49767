// The library record files every module's library keeps: the kind's extension and header rule,
// the refused names, and the editors' rewrite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/record_error.h"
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

// One rule for every damaged library file: the reading stops at the damage, the reason names the
// line, and the refusal names the file. A byte order mark and CR LF ends are no damage.
TEST_F(RecordFile, DamagedFilesAreRefusedNamingFileAndLine) {
  using lines = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string bytes;
    bool whole, sound;
    lines read;
    std::string reason;
  };
  const Case cases[] = {
      {"CR LF", "A 1\r\nB 2\r\n", true, true, {"A 1", "B 2"}, ""},
      {"LF and CR", "A 1\nB 2\rC\n", true, true, {"A 1", "B 2", "C"}, ""},
      {"byte order mark", "\xEF\xBB\xBFLCH_SET a\r\n", true, true, {"LCH_SET a"}, ""},
      {"tab", "A\t1\r\n", true, true, {"A\t1"}, ""},
      {"empty", "", true, false, {}, "the file is empty"},
      {"only a byte order mark", "\xEF\xBB\xBF", true, false, {}, "the file is empty"},
      {"cut inside the last line",
       "A 1\r\nLCH_RIDGE \"Ridge Capping\" 240",
       false,
       false,
       {"A 1", "LCH_RIDGE \"Ridge Capping\" 240"},
       "the last line (line 2) has no line end: the file was cut short"},
      {"NUL",
       std::string("A 1\r\nB\0 2\r\nC\r\n", 12),
       false,
       false,
       {"A 1", std::string("B\0 2", 4)},
       "line 2 holds the control character 0x00: the file is binary or damaged"},
      {"end-of-file mark",
       "A 1\r\n\x1A",
       false,
       false,
       {"A 1", "\x1A"},
       "line 2 holds the control character 0x1A: the file is binary or damaged"},
      {"DEL",
       "A\x7F\r\n",
       false,
       false,
       {"A\x7F"},
       "line 1 holds the control character 0x7F: the file is binary or damaged"},
      {"over-long line",
       "A\r\n" + std::string(kModuleLineLength + 1, 'x') + "\r\nB\r\n",
       false,
       false,
       {"A", std::string(kModuleLineLength, 'x')},
       "line 2 is longer than 1509 characters"},
  };
  for (const Case& c : cases) {
    write("D.da9", c.bytes);
    const record_file_text text = read_record_file(kFloor, "D");
    EXPECT_TRUE(text.opened) << c.what;
    EXPECT_EQ(text.whole, c.whole) << c.what;
    EXPECT_EQ(text.sound(), c.sound) << c.what;
    EXPECT_EQ(text.lines, c.read) << c.what;
    EXPECT_EQ(text.reason, c.reason) << c.what;
    EXPECT_EQ(text.refusal(), c.reason.empty() ? "" : library_ + "D.da9: " + c.reason) << c.what;
    // An editor never rewrites a file it could not read whole; an empty file it may fill.
    EXPECT_EQ(append_record_line(kFloor, "D", "MEMBER X 1"), c.whole) << c.what;
    if (!c.whole) {
      EXPECT_EQ(bytes("D.da9"), c.bytes) << c.what;
    }
    if (c.sound) {
      EXPECT_NO_THROW(require_sound(text)) << c.what;
    } else {
      EXPECT_THROW(require_sound(text), record_error) << c.what;
    }
  }
  const record_file_text missing = read_record_file(kFloor, "missing");
  EXPECT_FALSE(missing.sound());
  EXPECT_EQ(missing.refusal(), library_ + "missing.da9 cannot be read");
}

// A record short of fields, and a field that is no number or lies outside its range, are refused
// naming the file, the line, the record and the field; nothing is read as 0.
TEST_F(RecordFile, RecordsShortOfFieldsAndFieldsThatAreNoNumberAreRefused) {
  write("R.wal",
        "[SHAPE]\r\nSHAPE_STD 1 2\r\nNOGGIN \"A B\" 12 -0.5 2.4e3 +3 .5 abc 12abc nan inf 1e999 . 1,5 0x10 \"\" 0.001 "
        "1e-320 6000 5000 1 1e-3\r\n");
  const record_file_text text = read_record_file(kWall, "R");
  ASSERT_TRUE(text.sound());
  const std::vector<library_record> shapes = library_records(text, {"SHAPE_STD", true});
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].line, 2u);
  std::string error;
  EXPECT_TRUE(has_fields(shapes[0], 3, error));
  EXPECT_FALSE(has_fields(shapes[0], 4, error));
  EXPECT_EQ(error, library_ + "R.wal, line 2: the SHAPE_STD record has 3 fields; it needs 4");
  EXPECT_THROW(require_fields(shapes[0], 4), record_error);
  EXPECT_FALSE(has_fields(library_record_at(text, 5), 1, error));
  EXPECT_EQ(error, library_ + "R.wal, line 6: the empty record has 0 fields; it needs 1");

  const library_record noggin = library_records(text, {"NOGGIN", true}).at(0);
  const std::string at = library_ + "R.wal, line 3: field ";
  const number_range spacing{1, 5000};
  struct Case {
    int field;
    number_range range;
    bool read;
    double value;
    std::string error;
  };
  const Case cases[] = {
      {2, {}, true, 12, ""},
      {3, {}, true, -0.5, ""},
      {4, {}, true, 2400, ""},
      {5, {}, true, 3, ""},
      {6, {}, true, 0.5, ""},
      {1, {}, false, 0, "1 of the NOGGIN record (\"A B\") is no number"},
      {7, {}, false, 0, "7 of the NOGGIN record (\"abc\") is no number"},
      {8, {}, false, 0, "8 of the NOGGIN record (\"12abc\") is no number"},
      {9, {}, false, 0, "9 of the NOGGIN record (\"nan\") is no number"},
      {10, {}, false, 0, "10 of the NOGGIN record (\"inf\") is no number"},
      {11, {}, false, 0, "11 of the NOGGIN record (\"1e999\") is too large"},
      {12, {}, false, 0, "12 of the NOGGIN record (\".\") is no number"},
      {13, {}, false, 0, "13 of the NOGGIN record (\"1,5\") is no number"},
      {14, {}, false, 0, "14 of the NOGGIN record (\"0x10\") is no number"},
      {15, {}, false, 0, "15 of the NOGGIN record (\" \") is no number"},
      {16, spacing, false, 0, "16 of the NOGGIN record (\"0.001\") is less than 1"},
      {17, spacing, false, 0, "17 of the NOGGIN record (\"1e-320\") is less than 1"},
      {18, spacing, false, 0, "18 of the NOGGIN record (\"6000\") is more than 5000"},
      {19, spacing, true, 5000, ""},
      {20, spacing, true, 1, ""},
      {21, {}, true, 0.001, ""},
      {22, {}, false, 0, "22 of the NOGGIN record is missing"},
  };
  for (const Case& c : cases) {
    double value = -7;
    error.clear();
    EXPECT_EQ(record_number(noggin, c.field, value, error, c.range), c.read) << c.field;
    EXPECT_EQ(value, c.read ? c.value : -7) << c.field;
    EXPECT_EQ(error, c.error.empty() ? "" : at + c.error) << c.field;
    if (c.read)
      EXPECT_EQ(require_number(noggin, c.field, c.range), c.value) << c.field;
    else
      EXPECT_THROW(require_number(noggin, c.field, c.range), record_error) << c.field;
  }
}
