// The floor system file: its record grammar, its lines, and the editors' replace, delete and
// write-back over CR LF fixtures.
#include <gtest/gtest.h>

#include <filesystem>

#include "FloorLibrarySession.h"
#include "common/data_records.h"
#include "common/tests/output_records.h"
#include "floor/library/floor_system_file.h"

namespace {

const char* const kMember =
    "MEMBER \"C20015\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 ESIJ 0000 NA 4.44 75 1 x ENDMV";
const char* const kNewMember =
    "MEMBER \"C20015\" \"New Cee\" 75 12000 0 0 0 0 0 255 200 ESIJ 0000 NA 4.44 75 1 x ENDMV";

std::vector<std::string> split_crlf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(bytes.substr(at, end - at));
  EXPECT_EQ(at, bytes.size()) << "every line ends in CR LF";
  return lines;
}

}  // namespace

TEST_F(FloorLibrary, RecordsSplitIntoFieldsByTheGrammar) {
  install("grammar.da7", "Grammar");
  const floor_file_lines file = read_floor_system_file(settings_of("Grammar"));
  ASSERT_TRUE(file.opened);
  struct Case {
    int line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {0, {"one", "two three", "four"}},  // parentheses group
      {1, {"one", "two"}},                // a run of blanks is one separator
      {2, {"left", "right"}},             // bars quote
      {3, {"one", " ", "two"}},           // "" reads as one blank
      {4, {"one", "", "two", "three"}},   // an unclosed quote: an empty field, then the words
  };
  for (const Case& c : cases) {
    const std::string& line = file.lines.at(c.line);
    for (std::size_t n = 0; n < c.fields.size(); ++n)
      EXPECT_EQ(get_record_field(line, static_cast<int>(n)), c.fields[n]) << line << " field " << n;
    EXPECT_EQ(get_record_field(line, static_cast<int>(c.fields.size())), "") << line;
  }
  const std::string& member = file.lines.at(5);
  EXPECT_EQ(member, kMember);
  EXPECT_EQ(get_record_field(member, 1), "C20015");
  EXPECT_EQ(get_record_field(member, 2), "Lipped Cee");
  EXPECT_EQ(get_record_field(member, 12), "ESIJ");
  EXPECT_EQ(get_record_field(member, 19), "ENDMV");
  EXPECT_EQ(get_record_field(member, 20), "");
}

TEST_F(FloorLibrary, TheFinalLineBreakReadsAsAnEmptyEntry) {
  // Every line end a library file may come with (it may come from Windows, or an old Mac), a byte
  // order mark, and the damage that must not be read as a whole file: each named with its file.
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
    bool whole;
    const char* refusal;
  };
  const Case cases[] = {
      {"a\r\nb\r\nc\r\n", {"a", "b", "c", ""}, true, ""},
      {"a\nb\r\nc\n", {"a", "b", "c", ""}, true, ""},  // a bare LF ends a line too
      {"a\rb\rc\r", {"a", "b", "c", ""}, true, ""},    // and a bare CR: no CR is left in a line
      {"\xEF\xBB\xBF"
       "a\r\nb\r\n",
       {"a", "b", ""},
       true,
       ""},
      {"a\r\nb\r\nc",
       {"a", "b", "c"},
       false,
       "Lines.da7: the last line (line 3) has no line end: the file was cut short"},
      {"", {""}, true, "Lines.da7: the file is empty"},
      {"a\r\nb\x01\x02\r\nc\r\n",
       {"a", "b\x01\x02"},
       false,
       "Lines.da7: line 2 holds the control character 0x01: the file is binary or damaged"},
      // A record given twice for the same thing (a member by its name, a part by name and kind) is
      // refused to the readers; the editors may still write the file, to take one copy out.
      {"MEMBER \"C20015\" a 75\r\nMEMBER \"C15015\" a 75\r\nMEMBER \"c20015\" a 150\r\n",
       {"MEMBER \"C20015\" a 75", "MEMBER \"C15015\" a 75", "MEMBER \"c20015\" a 150", ""},
       true,
       "Lines.da7, lines 1 and 3: the MEMBER record \"c20015\" is given twice"},
      {"FIXING TEK screw 1\r\nFIXING TEK bolt 1\r\nFIXING BOLT screw 1\r\n",
       {"FIXING TEK screw 1", "FIXING TEK bolt 1", "FIXING BOLT screw 1", ""},
       true,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    write_file("Lines", c.bytes);
    const floor_file_lines file = read_floor_system_file(settings_of("Lines"));
    EXPECT_TRUE(file.opened);
    EXPECT_EQ(file.whole, c.whole);
    EXPECT_EQ(file.lines, c.lines);
    if (*c.refusal)
      EXPECT_NE(file.refusal.find(c.refusal), std::string::npos) << file.refusal;
    else
      EXPECT_EQ(file.refusal, "");
  }
  const floor_file_lines missing = read_floor_system_file(settings_of("Nowhere"));
  EXPECT_FALSE(missing.opened);
  EXPECT_TRUE(missing.lines.empty());
}

TEST_F(FloorLibrary, AWriteBackKeepsTheFileAsItWasRead) {
  install("Generic.da7", "Generic");
  const std::string before = file_bytes("Generic");
  // Saved twice by a writer that keeps short lines: no empty line grows at the end.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(write_floor_system_file(settings_of("Generic"), read_floor_system_file(settings_of("Generic")), false));
    EXPECT_EQ(file_bytes("Generic"), before);
  }
  // A writer that drops short lines drops the empty and the one-character line.
  ASSERT_TRUE(write_floor_system_file(settings_of("Generic"), read_floor_system_file(settings_of("Generic")), true));
  std::vector<std::string> lines = split_crlf(file_bytes("Generic"));
  for (const std::string& line : lines) EXPECT_GE(line.size(), 2u) << line;
  EXPECT_EQ(lines.size(), split_crlf(before).size() - 2);
}

TEST_F(FloorLibrary, ReplacingAMemberKeepsOneRecordOfItsExactName) {
  install("Generic.da7", "Generic");
  floor_file_lines file = read_floor_system_file(settings_of("Generic"));
  replace_library_record(file.lines, kMemberRecords, kNewMember);
  ASSERT_TRUE(write_floor_system_file(settings_of("Generic"), file, true));
  std::vector<std::string> lines = split_crlf(file_bytes("Generic"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[MEMBER]");
  EXPECT_EQ(lines[1], kNewMember);  // both adjacent "C20015" records went
  EXPECT_EQ(get_record_field(lines[2], 1), "C15015");
  EXPECT_EQ(list_record_names(lines, kMemberRecords), (std::vector<std::string>{"C20015", "C15015"}));

  // A lower-case name is another member.
  std::string lower = kNewMember;
  lower.replace(lower.find("C20015"), 6, "c20015");
  replace_library_record(lines, kMemberRecords, lower);
  EXPECT_EQ(lines[1], lower);
  EXPECT_EQ(lines[2], kNewMember);
  EXPECT_EQ(find_library_record(lines, kMemberRecords, {"C20015"}), kNewMember);
}

TEST_F(FloorLibrary, TheRecordGoesBelowEveryExactHeaderOrAtTheEnd) {
  install("Headers.da7", "Headers");
  floor_file_lines file = read_floor_system_file(settings_of("Headers"));
  replace_library_record(file.lines, kMemberRecords, kNewMember);
  ASSERT_TRUE(write_floor_system_file(settings_of("Headers"), file, false));
  // "[MEMBER] " with its blank is no header; the old record of the name is gone.
  EXPECT_EQ(
      split_crlf(file_bytes("Headers")),
      (std::vector<std::string>{"WBEAM_TYPE RA2515 C25", "[MEMBER]", kNewMember, "[MEMBER] ", "[MEMBER]", kNewMember}));

  // No header at all: the header and the record are appended after the last line.
  write_file("Bare", "WBEAM_TYPE RA2515 C25\r\n[MEMBER] \r\n");
  file = read_floor_system_file(settings_of("Bare"));
  replace_library_record(file.lines, kMemberRecords, kNewMember);
  ASSERT_TRUE(write_floor_system_file(settings_of("Bare"), file, true));
  EXPECT_EQ(file_bytes("Bare"),
            "WBEAM_TYPE RA2515 C25\r\n[MEMBER] \r\n[MEMBER]\r\n" + std::string(kNewMember) + "\r\n");

  // A system without a file gets one holding the header and the record.
  file = read_floor_system_file(settings_of("Fresh"));
  replace_library_record(file.lines, kMemberRecords, kMember);
  ASSERT_TRUE(write_floor_system_file(settings_of("Fresh"), file, true));
  EXPECT_EQ(file_bytes("Fresh"), "[MEMBER]\r\n" + std::string(kMember) + "\r\n");
}

TEST_F(FloorLibrary, DeleteRemovesTheFirstRecordOfTheKeysOnly) {
  install("Generic.da7", "Generic");
  floor_file_lines file = read_floor_system_file(settings_of("Generic"));
  EXPECT_EQ(list_record_names(file.lines, kFixingRecords),
            (std::vector<std::string>{"B12    Bolt M12", "B12    Washer"}));
  ASSERT_TRUE(delete_library_record(file.lines, kMemberRecords, {"C20015"}));
  EXPECT_NE(transcript().find("\nSelected Item Now Removed..."), std::string::npos);
  EXPECT_EQ(get_record_field(find_library_record(file.lines, kMemberRecords, {"C20015"}), 2), "Old Cee");
  ASSERT_TRUE(delete_library_record(file.lines, kFixingRecords, {"B12", "Washer"}));
  EXPECT_EQ(list_record_names(file.lines, kFixingRecords), (std::vector<std::string>{"B12    Bolt M12"}));
  const std::size_t count = file.lines.size();
  EXPECT_FALSE(delete_library_record(file.lines, kMemberRecords, {"c15015"}));
  EXPECT_EQ(file.lines.size(), count);
}

TEST_F(FloorLibrary, AFileNotReadWholeOrNotWritableIsLeftAsItWas) {
  // A line over the longest record: the lines after it must not be lost by a rewrite.
  const std::string bytes = "[MEMBER]\r\n" + std::string(1600, 'A') + "\r\nMEMBER \"C1\" x ENDMV\r\n";
  write_file("Long", bytes);
  floor_file_lines file = read_floor_system_file(settings_of("Long"));
  EXPECT_FALSE(file.whole);
  replace_library_record(file.lines, kMemberRecords, kMember);
  EXPECT_FALSE(write_floor_system_file(settings_of("Long"), file, true));
  EXPECT_EQ(file_bytes("Long"), bytes);
  EXPECT_NE(transcript().find("Long.da7: line 2 is longer than 1509 characters; it is not rewritten"),
            std::string::npos)
      << transcript();

  // A write that fails says so and answers false.
  std::filesystem::create_directories(library_ + "Folder.da7");
  file = read_floor_system_file(settings_of("Folder"));
  replace_library_record(file.lines, kMemberRecords, kMember);
  EXPECT_FALSE(write_floor_system_file(settings_of("Folder"), file, true));
  EXPECT_NE(transcript().find("could not be written"), std::string::npos);

  // A name that would leave the library folder is refused.
  EXPECT_FALSE(write_floor_system_file(settings_of("../Out"), file, true));
  EXPECT_FALSE(std::filesystem::exists(library_ + "../Out.da7"));
}

TEST_F(FloorLibrary, SystemsAreTheFilesOfTheLibraryFolder) {
  install("Generic.da7", "Generic");
  install("Headers.da7", "Steel Deck");
  write_file("notes", "");
  std::filesystem::rename(library_ + "notes.da7", library_ + "notes.txt");
  std::vector<std::string> systems = list_floor_systems();
  std::sort(systems.begin(), systems.end());
  EXPECT_EQ(systems, (std::vector<std::string>{"Generic", "Steel Deck"}));
  EXPECT_EQ(floor_system_path(settings_of("Steel Deck")), library_ + "Steel Deck.da7");
}
