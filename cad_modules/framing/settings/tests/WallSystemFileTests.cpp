// Wall system files: names that may not leave the library folder, the readers' keyword rules,
// and the editors' rewrite on CR LF files.
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsTestSupport.h"
#include "common/record_error.h"
#include "framing/settings/wall_system_file.h"

// A system file of these lines: a record given twice, as `said` names it (empty: the file is sound),
// stops the record readers and the dialogs' lines, and is told; the editors get every line.
class WallSystemFile : public LibrarySession {
 protected:
  void expect_refused_to_its_users(const std::vector<std::string>& lines, const std::string& said) {
    h().transcript.clear();
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    write_file("T", text);
    std::string thrown;
    try {
      wall_system_records("T");
    } catch (const record_error& e) {
      thrown = e.what();
    }
    EXPECT_EQ(thrown, said);
    EXPECT_EQ(wall_system_lines("T").size(), said.empty() ? lines.size() : 0u);
    EXPECT_EQ(h().transcript.text().find(said.empty() ? "given twice" : said) != std::string::npos, !said.empty())
        << h().transcript.text();
    EXPECT_EQ(wall_system_editor_lines("T").size(), lines.size());
    EXPECT_EQ(wall_system_refusal("T"), said);
  }
};

namespace {

const record_editor kBeams{"BEAM ", 1, {"[BEAM LIST]", "[BEAM DATA]"}, false, false};
const record_editor kPosts{"POST", 5, {"[POST DATA]"}, false, false};

std::string crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

}  // namespace

TEST_F(WallSystemFile, NamesThatCouldLeaveTheLibraryFolderAreRefused) {
  std::string path, error;
  ASSERT_TRUE(wall_system_path("C150 Steel", path, error));
  EXPECT_EQ(path, library_ + "C150 Steel.wal");
  for (const char* bad : {"", "..", "a/b", "a\\b", "c:evil", "..\\up", "tab\there"}) {
    EXPECT_FALSE(wall_system_path(bad, path, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_TRUE(read_lines("..\\systems").lines.empty());
  EXPECT_FALSE(write_lines("../x", {"BEAM"}));
  EXPECT_NE(h().transcript.text().find("Sorry...Wall system \"../x\" refused"), std::string::npos);
}

TEST_F(WallSystemFile, ReadersMatchTheirOwnKeywordSpellingAndFirstOrLastLine) {
  install("systems.wal", "S");
  std::vector<std::string> lines = read_lines("S").lines;
  ASSERT_EQ(lines.size(), 13u);  // the empty line before the final break is a line
  EXPECT_EQ(matching_records(lines, {"BEAM "}).size(), 2u);
  EXPECT_EQ(matching_records(lines, {"BEAM"}).size(), 3u);  // "BEAMS not a beam" too
  EXPECT_EQ(first_record("S", {"BUILD_SETTINGS"}).substr(0, 20), "BUILD_SETTINGS first");
  EXPECT_EQ(first_record("S", {"POST"}).substr(0, 8), "POST 90 ");
  EXPECT_EQ(last_record("S", {"POST"}), "POST 75 3000 75 S \"P75\" last");
  EXPECT_EQ(last_record("S", {"MODEL"}), "");
  EXPECT_EQ(available_values(lines, "AVAILABLE_LOAD"), (std::vector<std::string>{"Sheet", "Tile"}));
  EXPECT_EQ(available_values(lines, "AVAILABLE_WIND"), (std::vector<std::string>{"N1", "N2", "W35"}));
  EXPECT_TRUE(available_values(lines, "AVAILABLE_").empty());  // field 0 must be the whole keyword
  EXPECT_TRUE(read_lines("missing").lines.empty());
  EXPECT_FALSE(read_lines("missing").opened);
  EXPECT_EQ(list_systems(), std::vector<std::string>{"S"});
}

TEST_F(WallSystemFile, EditorsMoveTheStoredRecordBelowItsHeaderAndKeepEveryOtherLine) {
  const std::string original =
      crlf({"BEAM \"B0\" before the header", "[BEAM LIST]", "BEAM \"B1\" one", "free text", "BEAM \"B2\" two",
            "BEAMS \"B2\" not a beam", "", "[POST DATA]  ", "POST 1 2 3 S \"P1\" NA", "[BEAM DATA]"});
  struct Case {
    const char* what;
    const record_editor* editor;
    const char* name;
    const char* record;  // empty: delete
    std::string expected;
  };
  const Case cases[] = {
      {"replace", &kBeams, "B2", "BEAM \"B2\" new",
       crlf({"BEAM \"B0\" before the header", "[BEAM LIST]", "BEAM \"B2\" new", "BEAM \"B1\" one", "free text",
             "BEAMS \"B2\" not a beam", "", "[POST DATA]  ", "POST 1 2 3 S \"P1\" NA", "[BEAM DATA]"})},
      {"add", &kBeams, "B9", "BEAM \"B9\" nine",
       crlf({"BEAM \"B0\" before the header", "[BEAM LIST]", "BEAM \"B9\" nine", "BEAM \"B1\" one", "free text",
             "BEAM \"B2\" two", "BEAMS \"B2\" not a beam", "", "[POST DATA]  ", "POST 1 2 3 S \"P1\" NA",
             "[BEAM DATA]"})},
      {"delete", &kBeams, "B0", "",
       crlf({"[BEAM LIST]", "BEAM \"B1\" one", "free text", "BEAM \"B2\" two", "BEAMS \"B2\" not a beam", "",
             "[POST DATA]  ", "POST 1 2 3 S \"P1\" NA", "[BEAM DATA]"})},
      // A header with trailing blanks still takes the record below it.
      {"header with blanks", &kPosts, "P1", "POST 4 5 6 R \"P1\" NA",
       crlf({"BEAM \"B0\" before the header", "[BEAM LIST]", "BEAM \"B1\" one", "free text", "BEAM \"B2\" two",
             "BEAMS \"B2\" not a beam", "", "[POST DATA]  ", "POST 4 5 6 R \"P1\" NA", "[BEAM DATA]"})},
  };
  for (const Case& c : cases) {
    write_file("S", original);
    EXPECT_TRUE(store_record("S", *c.editor, c.name, c.record)) << c.what;
    EXPECT_EQ(file_bytes("S"), c.expected) << c.what;
  }

  // Below every header for the libraries that keep one copy per section.
  write_file("D", crlf({"[DETAIL DWG]", "x", "[DETAIL DWG]"}));
  record_editor details{"CON_DWG", 1, {"[DETAIL DWG]"}, true, true};
  EXPECT_TRUE(store_record("D", details, "a", "CON_DWG \"A\" \"d\""));
  EXPECT_EQ(file_bytes("D"), crlf({"[DETAIL DWG]", "CON_DWG \"A\" \"d\"", "x", "[DETAIL DWG]", "CON_DWG \"A\" \"d\""}));
}

TEST_F(WallSystemFile, NothingIsWrittenWhenTheRecordHasNowhereToGo) {
  const std::string original = crlf({"[POST DATA]", "free"});
  write_file("S", original);
  EXPECT_FALSE(store_record("S", kBeams, "B1", "BEAM \"B1\" x"));  // no beam header
  EXPECT_EQ(file_bytes("S"), original);

  // A file that cannot be replaced is reported and left alone.
  std::filesystem::create_directory(library_ + "Dir.wal");
  EXPECT_FALSE(ensure_header("Dir", "[POST DATA]", kDefaultPostRecords));
  EXPECT_TRUE(std::filesystem::is_directory(library_ + "Dir.wal"));
}

TEST_F(WallSystemFile, MissingHeadersAreAppendedOnceWithTheDefaultPosts) {
  EXPECT_TRUE(ensure_header("New", "[POST DATA]", kDefaultPostRecords));
  EXPECT_TRUE(ensure_header("New", "[POST DATA]", kDefaultPostRecords));
  EXPECT_EQ(file_bytes("New"),
            crlf({"[POST DATA]", "POST 90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP",
                  "POST 75 3000 75 S \"75 x 75 x 2.5 SHS\" \"NA\" 5.566 RL HEIGHT LABEL BB TB ENDP",
                  "POST 65 3000 65 S \"65 x 65 x 2.5 SHS\" \"NA\" 4.780 RL HEIGHT LABEL BB TB ENDP"}));
  write_file("Old", crlf({"BEAM \"B\" x", "[SPECIAL DWG] "}));
  EXPECT_TRUE(ensure_header("Old", "[SPECIAL DWG]"));
  EXPECT_EQ(file_bytes("Old"), crlf({"BEAM \"B\" x", "[SPECIAL DWG] "}));
  EXPECT_TRUE(ensure_header("Old", "[DETAIL DWG]"));
  EXPECT_EQ(file_bytes("Old"), crlf({"BEAM \"B\" x", "[SPECIAL DWG] ", "[DETAIL DWG]"}));
  EXPECT_TRUE(append_line("Old", "SNX \"n\""));
  EXPECT_EQ(file_bytes("Old"), crlf({"BEAM \"B\" x", "[SPECIAL DWG] ", "[DETAIL DWG]", "SNX \"n\""}));
}

TEST_F(WallSystemFile, LongLinesAndTheFinalLineBreak) {
  install("systems.wal", "S");
  const std::string original = file_bytes("S");
  EXPECT_TRUE(write_lines("S", read_lines("S").lines));
  EXPECT_EQ(file_bytes("S"), original);

  std::string longest = "BEAM \"L\" " + std::string(1500, 'x');
  ASSERT_EQ(longest.size(), 1509u);
  write_file("L", crlf({"[BEAM LIST]", longest.c_str()}));
  wall_system_text text = read_lines("L");
  EXPECT_TRUE(text.whole);
  EXPECT_EQ(text.lines.at(1), longest);

  // One character more: the reading stops there and no editor rewrites the file.
  std::string longer = longest + "y";
  const std::string with_longer = crlf({"[BEAM LIST]", longer.c_str(), "BEAM \"after\" x"});
  write_file("L", with_longer);
  text = read_lines("L");
  EXPECT_FALSE(text.whole);
  ASSERT_EQ(text.lines.size(), 2u);
  EXPECT_EQ(text.lines[1], longest);
  EXPECT_FALSE(store_record("L", kBeams, "N", "BEAM \"N\" x"));
  EXPECT_FALSE(append_line("L", "x"));
  EXPECT_EQ(file_bytes("L"), with_longer);
}

// A record given twice for the same thing (letter case aside) stops every reader that uses the
// records, naming the file, both lines and the record; a dialog's lines are none and the refusal
// is told; the library editors still get the lines, so that the user can mend the file there.
// Several materials of one kind under other names, and stud data of another load, stay a list.
TEST_F(WallSystemFile, ARecordGivenTwiceIsRefusedToItsUsersButNotToTheEditors) {
  const struct {
    const char* second;
    const char* said;  // empty: the file is sound
  } cases[] = {
      {"MATERIAL XXXX STUD 2 41 0 0 CNCS D st75 X 0.75 LC \"75 41 11 1 0.75 550 550\" EOL",
       "lines 3 and 5: the MATERIAL record \"XXXX STUD st75\" is given twice"},
      {"MATERIAL XXXX STUD 1 41 0 0 CNCS D ST89 X 0.95 LC \"89 41 11 1 0.95 550 550\" EOL", ""},
      {"STUD_DATA NLB xxxx X 1200 1 450 3 A B 0 0 0 0 0 0 0 \"1 0 0 0 1 0 75\" EOL",
       "lines 2 and 5: the STUD_DATA record \"NLB xxxx X\" is given twice"},
      {"STUD_DATA LB XXXX X 1200 1 450 3 A B 0 0 0 0 0 0 0 \"1 0 0 0 1 0 75\" EOL", ""},
      {"NOGGIN_SETTING 2 X 3 1200 1 X X X X 0 EOL", "lines 1 and 5: the NOGGIN_SETTING record is given twice"},
      {"AVAILABLE_WIND N1 N2", "lines 4 and 5: the AVAILABLE_WIND record is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    expect_refused_to_its_users({"NOGGIN_SETTING 1 X 3 1200 1 X X X X 0 EOL",
                                 "STUD_DATA NLB XXXX X 600 1 450 3 A B 0 0 0 0 0 0 0 \"1 0 0 0 1 0 75\" EOL",
                                 "MATERIAL XXXX STUD 1 41 0 0 CNCS D ST75 X 0.75 LC \"75 41 11 1 0.75 550 550\" EOL",
                                 "AVAILABLE_WIND N3", c.second},
                                *c.said ? library_ + "T.wal, " + c.said : std::string());
  }
}

// The library records the openings, posts, beams, braces, fixings, drawings and frame codes find
// by name: each given twice under that name (letter case aside) is refused naming both
// lines; two of one kind under other names stay a list.
TEST_F(WallSystemFile, ALibraryRecordGivenTwiceUnderItsNameIsRefused) {
  const struct {
    const char* first;
    const char* second;
    const char* said;  // empty: the file is sound
  } cases[] = {
      {"LINTEL 35 200 3 0 XXX 3 \"Plate Lintel\" X 2.8 LP \"200 0 0 0 1 450 450\" Single",
       "LINTEL 70 200 3 0 XXX 3 \"plate lintel\" X 2.8 LP \"200 0 0 0 1 450 450\" Single",
       "the LINTEL record \"plate lintel\" is given twice"},
      {"LINTEL 35 200 3 0 XXX 3 \"Plate Lintel\" X 2.8 LP \"200 0 0 0 1 450 450\" Single",
       "LINTEL 35 250 3 0 XXX 3 \"L250\" X 2.8 LP \"250 0 0 0 1 450 450\" Single", ""},
      {"PHEAD X 120 15 X X X PH2000 X X X (0 0 0 0 0) EOL", "PHEAD X 240 15 X X X PH2000 X X X (0 0 0 0 0) EOL",
       "the PHEAD record \"PH2000\" is given twice"},
      {"POST 90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP",
       "POST 180 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP",
       "the POST record \"90 x 90 x 2.5 SHS\" is given twice"},
      {"POST 90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP",
       "POST 75 3000 75 S \"75 x 75 x 2.5 SHS\" \"NA\" 5.566 RL HEIGHT LABEL BB TB ENDP", ""},
      {"BEAM \"LB 200\" \"P-1\" 200 75 10 \"Lipped Cee\" \"None\" \"None\" 0 \"Sys\" 2440 5",
       "BEAM \"lb 200\" \"P-1\" 400 75 10 \"Lipped Cee\" \"None\" \"None\" 0 \"Sys\" 2440 5",
       "the BEAM record \"lb 200\" is given twice"},
      {"BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 4000 4000 4000 X X 1",
       "BRACE_MATERIAL XXXX STRAP 0 X 60 60 1000 SJ10-4 4000 4000 4000 X X 1",
       "the BRACE_MATERIAL record \"XXXX STRAP\" is given twice"},
      {"BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 4000 4000 4000 X X 1",
       "BRACE_MATERIAL L STRAP 0 X 30 60 1000 SJ10-4 4000 4000 4000 X X 1", ""},
      {"BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 4000 4000 4000 X X 1",
       "BRACE_MATERIAL XXXX SOLID 0 X 3 500 1000 SCREW 4000 4000 4000 X X 1", ""},
      {"BRACE_OPTIONS OSBBOARD 4000 6000 1200 3500 3500 3500 \"12mm OSB Board\" EOL",
       "BRACE_OPTIONS OSBBOARD 8000 6000 1200 3500 3500 3500 \"12mm OSB Board\" EOL",
       "the BRACE_OPTIONS record \"OSBBOARD\" is given twice"},
      {"BRACE_CLAD \"Nominal Brick\" 500 1200 3500 3500 3500 EOL",
       "BRACE_CLAD \"Nominal Brick\" 1000 1200 3500 3500 3500 EOL",
       "the BRACE_CLAD record \"Nominal Brick\" is given twice"},
      {"COMPONENT TEK x \"Tek screw\" x 1 x 10 C", "COMPONENT TEK x \"Tek screw\" x 2 x 10 C",
       "the COMPONENT record \"TEK\" is given twice"},
      {"COMPONENT TEK x \"Tek screw\" x 1 x 10 C", "COMPONENT BRK x \"Bracket\" x 1 x 10 C", ""},
      {"CON_DWG \"Corner\" \"A corner\"", "CON_DWG \"Corner\" \"Another\"",
       "the CON_DWG record \"Corner\" is given twice"},
      {"CON_DWG \"Corner\" \"A corner\"", "FAB_DWG \"Corner\" \"A corner\"", ""},
      {"MODEL-M1 One SOM NZS NZS 70 70 5000 0 1 1 0 0 0 5 M1 80 80 EOL",
       "MODEL-M1 Two SOM NZS NZS 140 70 5000 0 1 1 0 0 0 5 M1 80 80 EOL", "the MODEL-M1 record is given twice"},
      {"MODEL-M1 One SOM NZS NZS 70 70 5000 0 1 1 0 0 0 5 M1 80 80 EOL",
       "MODEL-M12 one SOM NZS NZS 70 70 5000 0 1 1 0 0 0 5 M12 80 80 EOL", "the MODEL record \"one\" is given twice"},
      {"MODEL-M1 One SOM NZS NZS 70 70 5000 0 1 1 0 0 0 5 M1 80 80 EOL",
       "MODEL-M12 Twelve SOM NZS NZS 70 70 5000 0 1 1 0 0 0 5 M12 80 80 EOL", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    expect_refused_to_its_users(
        {"MATERIAL XXXX STUD 1 41 0 0 CNCS D ST75 X 0.75 LC \"75 41 11 1 0.75 550 550\" EOL", c.first, c.second},
        *c.said ? library_ + "T.wal, lines 2 and 3: " + c.said : std::string());
  }
}

// A command whose pages each read the file tells a refusal once while it lasts; outside it, each
// reading tells it again.
TEST_F(WallSystemFile, ARefusalIsToldOnceWhileOneCommandReadsTheFileAgain) {
  write_file("T", "COMPONENT TEK x 1\r\nCOMPONENT TEK x 2\r\n");
  const auto told = [&] {
    const std::string text = h().transcript.text();
    std::size_t count = 0;
    for (std::size_t at = text.find("is given twice"); at != std::string::npos;
         at = text.find("is given twice", at + 1))
      ++count;
    return count;
  };
  {
    const wall_refusals_told_once once;
    for (int page = 0; page < 4; ++page) EXPECT_TRUE(wall_system_lines("T").empty());
    EXPECT_EQ(told(), 1u);
  }
  EXPECT_TRUE(wall_system_lines("T").empty());
  EXPECT_EQ(told(), 2u);
}
