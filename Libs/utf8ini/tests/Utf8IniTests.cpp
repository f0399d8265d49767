#include "system/AtomicFile.h"
#include "utf8ini/Utf8Ini.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "initest-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
    file = (dir / "Settings.ini").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  void Save(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  std::string Disk() const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir;
  std::string file;
};

}  // namespace

TEST_F(IniTest, ReadsForeignFileAndWritesItBackInItsOwnForm) {
  // No byte-order mark, non-ASCII text, blanks everywhere, all three line ends, a comment, a
  // line before the first section, a line without "=" and a section repeated in other case.
  Save(
      "orphan=1\n"
      "  [Größen]  \r\n"
      "  Breite  =  41 mm  \r"
      "; a comment\n"
      "\n"
      "just a line\n"
      "[other]\n"
      "k=v=w\n"
      "[GRÖßEN]\n"
      "Höhe=straße\n");
  TUtf8Ini ini(file);
  EXPECT_EQ(ini.ReadString("größen", "breite", "?"), "41 mm");
  EXPECT_EQ(ini.ReadString("Größen", "HÖHE", "?"), "straße");
  EXPECT_EQ(ini.ReadString("other", "k", "?"), "v=w");
  EXPECT_EQ(ini.ReadString("Größen", "orphan", "?"), "?");
  std::vector<std::string> names = {"stale"};
  ini.ReadSections(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Größen", "other"}));
  ini.ReadSection("Größen", names);
  EXPECT_EQ(names, (std::vector<std::string>{"Breite", "Höhe"}));

  ini.WriteString("other", "K", "new");
  ini.WriteInteger("Third", "n", -3);
  EXPECT_EQ(Disk(),
            "\xEF\xBB\xBF"
            "[Größen]\r\nBreite=41 mm\r\njust a line\r\nHöhe=straße\r\n\r\n"
            "[other]\r\nK=new\r\n\r\n"
            "[Third]\r\nn=-3\r\n\r\n");
  TUtf8Ini again(file);
  EXPECT_EQ(again.ReadString("GRÖßEN", "breite", "?"), "41 mm");
}

TEST_F(IniTest, TypedValues) {
  struct Case {
    const char* text;
    int asInt;
    bool asBool;
    double asFloat;
  };
  const Case cases[] = {
      {"12", 12, true, 12},
      {"$1F", 31, true, -1},
      {"0x1F", 31, true, -1},
      {"0X1f", 31, true, -1},
      {"0x", -1, true, -1},
      {"$", -1, true, -1},
      {"-5", -5, true, -5},
      {"0", 0, false, 0},
      {"abc", -1, true, -1},
      {"2147483647", 2147483647, true, 2147483647.0},
      {"2147483648", -1, true, 2147483648.0},
      {"-2147483648", -2147483647 - 1, true, -2147483648.0},
      {"$FFFFFFFF", -1, true, -1},
      {"1.5", -1, true, 1.5},
      {"-0.25", -1, true, -0.25},
      {"1e3", -1, true, 1000},
      {"1,5", -1, true, -1},
      {"1.5x", -1, true, -1},
      {"", -1, true, -1},
  };
  TUtf8Ini ini(file);
  for (const auto& c : cases) {
    ini.WriteString("S", "v", c.text);
    EXPECT_EQ(ini.ReadInteger("S", "v", -1), c.asInt) << c.text;
    EXPECT_EQ(ini.ReadBool("S", "v", true), c.asBool) << c.text;
    EXPECT_EQ(ini.ReadFloat("S", "v", -1), c.asFloat) << c.text;
  }
  EXPECT_EQ(ini.ReadString("S", "v", "default"), "");  // present but empty is not the default
  EXPECT_EQ(ini.ReadString("S", "missing", "default"), "default");

  for (double d : {0.1, -2.5, 1.0 / 3.0, 1e300, 4.9e-324, HUGE_VAL}) {
    ini.WriteFloat("F", "d", d);
    EXPECT_EQ(TUtf8Ini(file).ReadFloat("F", "d", 0), d) << ini.ReadString("F", "d", "");
  }
  ini.WriteFloat("F", "d", 0.1);
  EXPECT_EQ(ini.ReadString("F", "d", ""), "0.1");
  ini.WriteBool("F", "b", true);
  EXPECT_EQ(ini.ReadString("F", "b", ""), "1");
}

TEST_F(IniTest, MultiSectionLookUp) {
  Save("[A]\nonlyA=1\nboth=2\nbad=x\nempty=\n[B]\nonlyB=3\nboth=4\nbad=5\nempty=6\n");
  TMultiSectionUtf8Ini ini(file);
  const std::vector<std::string> ab = {"A", "B"};
  EXPECT_EQ(ini.ReadInteger(ab, "onlyB", 7), 3);
  EXPECT_EQ(ini.ReadInteger(ab, "both", 7), 2);
  EXPECT_EQ(ini.ReadInteger(ab, "neither", 7), 7);
  EXPECT_EQ(ini.ReadInteger(ab, "bad", 7), 7);  // A holds it, so B is never asked
  EXPECT_EQ(ini.FindSection(ab, "empty"), "A");
  EXPECT_EQ(ini.ReadString(ab, "empty", "d"), "");
  EXPECT_EQ(ini.FindSection(ab, "neither"), "");
  EXPECT_EQ(ini.ReadFloat(ab, "onlyB", 0), 3.0);
  EXPECT_TRUE(ini.ReadBool(ab, "onlyA", false));

  std::vector<std::string> keys = {"kept"};
  ini.ReadSection(ab, keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"kept", "onlyA", "both", "bad", "empty", "onlyB", "both", "bad", "empty"}));
  keys = {"kept"};
  ini.AppendSection("B", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"kept", "onlyB", "both", "bad", "empty"}));
  ini.ReadSection("B", keys);  // the single-section read clears first
  EXPECT_EQ(keys.size(), 4u);
}

TEST_F(IniTest, RemovalsReachTheDiskOnlyWithTheNextWrite) {
  Save("[A]\nk=1\n[B]\nx=2\n[Empty]\n");
  TUtf8Ini ini(file);
  EXPECT_FALSE(ini.SectionExists("Empty"));
  EXPECT_TRUE(ini.SectionExists("a"));
  ini.DeleteKey("A", "k");
  ini.EraseSection("B");
  EXPECT_FALSE(ini.ValueExists("A", "k"));
  EXPECT_NE(Disk().find("k=1"), std::string::npos);
  EXPECT_NE(Disk().find("x=2"), std::string::npos);
  ini.UpdateFile();
  EXPECT_EQ(Disk(), "\xEF\xBB\xBF[A]\r\n\r\n[Empty]\r\n\r\n");
}

TEST_F(IniTest, WritesReplaceTheFileWhole) {
  Save("[A]\nk=old\n");
  TUtf8Ini ini(file);
  // Whoever has the old file open keeps reading the old content whole: a write never truncates
  // and refills the file in place.
  const int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ini.WriteString("A", "k", "new");
  char buf[64] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
  ::close(fd);
  EXPECT_EQ(std::string(buf, n > 0 ? n : 0), "[A]\nk=old\n");
  EXPECT_NE(Disk().find("k=new"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left

  TUtf8Ini lost((dir / "no such folder" / "x.ini").string());
  EXPECT_THROW(lost.WriteString("A", "k", "v"), EFCreateError);
  EXPECT_EQ(lost.ReadString("A", "k", ""), "v");  // the value stays changed in memory
}

TEST_F(IniTest, TextInMemoryNeverTouchesTheDisk) {
  const fs::path cwd = fs::current_path();
  fs::current_path(dir);  // a write to a file of empty name would land here
  TMultiSectionUtf8Ini ini(TUtf8Ini::TFromText{"\xEF\xBB\xBF[A]\nk = 1\n[B]\nk=2\n"});
  EXPECT_TRUE(ini.InMemory());
  EXPECT_EQ(ini.ReadInteger(std::vector<std::string>{"B", "A"}, "k", 0), 2);
  ini.WriteString("C", "new", "v");
  ini.UpdateFile();
  fs::current_path(cwd);
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n\r\n[C]\r\nnew=v\r\n\r\n");
  EXPECT_FALSE(TUtf8Ini(file).InMemory());
}

// What is a whole UTF-8 sequence: the forms a reader must refuse are each told as none.
TEST(Utf8Sequence, WholeSequencesAndTheFormsThatAreNone) {
  const struct {
    std::string Text;
    std::size_t At, Length;
  } cases[] = {
      {"a", 0, 1},
      {"\xC3\xA9", 0, 2},
      {"x\xE2\x82\xAC", 1, 3},     // the euro sign
      {"\xF0\x9F\x98\x80", 0, 4},  // U+1F600
      {"\xF4\x8F\xBF\xBF", 0, 4},  // U+10FFFF, the last
      {"\xA9", 0, 0},              // a continuation byte alone
      {"\xC3", 0, 0},              // cut short at the end
      {"\xE2\x82", 0, 0},
      {"\xC3(", 0, 0},     // no continuation byte
      {"\xC0\xAF", 0, 0},  // overlong
      {"\xE0\x80\xAF", 0, 0},
      {"\xED\xA0\x80", 0, 0},          // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},      // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", 0, 0},  // no lead byte of four or fewer
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8SequenceLength(c.Text, c.At), c.Length) << ::testing::PrintToString(c.Text);
}
