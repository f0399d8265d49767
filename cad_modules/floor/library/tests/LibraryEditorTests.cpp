// The library editors' working copy and the member library's record.
#include <gtest/gtest.h>

#include "FloorLibrarySession.h"
#include "common/data_records.h"
#include "floor/library/library_editor.h"

TEST_F(FloorLibrary, TheDefaultMemberFormWritesTheBuiltInRecordBelowTheHeader) {
  install("Headers.da7", "Generic");
  library_editor editor(settings_of("Generic"), kMemberRecords);
  std::string refusal;
  const std::string record = member_record_text(member_form{}, refusal);
  EXPECT_EQ(record, "MEMBER \"C20015\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV");
  ASSERT_TRUE(editor.add_update(record));
  EXPECT_EQ(editor.lines().at(1), "[MEMBER]");
  EXPECT_EQ(editor.lines().at(2), record);
  EXPECT_EQ(editor.names(), (std::vector<std::string>{"C20015", "C20015"}));  // one below each header
  // The form reads back from the record as it was filled.
  const member_form back = member_form_of(record);
  EXPECT_EQ(back.part_number, "NA");
  EXPECT_TRUE(back.end_bearer && back.side_bearer && back.internal_bearer && back.joist);
}

TEST_F(FloorLibrary, MemberEntriesAreWrittenAsTheirFields) {
  struct Case {
    void (*change)(member_form&);
    int field;
    const char* text;
  };
  const Case cases[] = {
      {[](member_form& f) { f.height = "200.6"; }, 11, "201"},
      {[](member_form& f) { f.height = "abc"; }, 11, "0"},
      {[](member_form& f) { f.weight = "4.4449"; }, 15, "4.44"},
      {[](member_form& f) { f.end_bearer = f.side_bearer = f.internal_bearer = false; }, 12, "J"},
      {[](member_form& f) { f.type = "Open Cee"; }, 2, "Open Cee"},
  };
  for (const Case& c : cases) {
    member_form f;
    c.change(f);
    std::string refusal;
    const std::string record = member_record_text(f, refusal);
    EXPECT_EQ(get_record_field(record, c.field), c.text) << record;
    EXPECT_EQ(get_record_field(record, 19), "ENDMV") << record;
  }
  member_form f;
  f.bearer_clearance = "10";
  f.joist_clearance = "5";
  std::string refusal;
  const std::string record = member_record_text(f, refusal);
  EXPECT_NE(record.find(" 75 10000 10 5 10 5 0 255 "), std::string::npos) << record;
}

TEST_F(FloorLibrary, EntriesThatWouldShiftTheFieldsAreRefused) {
  const std::pair<void (*)(member_form&), const char*> cases[] = {
      {[](member_form& f) { f.name = "C20\"015"; }, "Member Name"},
      {[](member_form& f) { f.colour = ""; }, "Drafting Colour"},
      {[](member_form& f) { f.orientations = "00 00"; }, "Orientations"},
      {[](member_form& f) { f.part_number = "(A)"; }, "Part No. or CNC Code"},
      {[](member_form& f) { f.end_bearer = f.side_bearer = f.internal_bearer = f.joist = false; }, "Allowed Usage"},
  };
  for (const auto& [change, label] : cases) {
    member_form f;
    change(f);
    std::string refusal;
    EXPECT_EQ(member_record_text(f, refusal), "") << label;
    EXPECT_EQ(refusal, label);
  }
}

TEST_F(FloorLibrary, DeleteRemovesTheFirstRecordOfTheNameAndWritesAtOnce) {
  install("Generic.da7", "Generic");
  library_editor editor(settings_of("Generic"), kMemberRecords);
  EXPECT_EQ(editor.names(), (std::vector<std::string>{"C15015", "C20015", "C20015"}));
  ASSERT_TRUE(editor.remove({"C20015"}));
  EXPECT_EQ(editor.names(), (std::vector<std::string>{"C15015", "C20015"}));
  EXPECT_EQ(get_record_field(editor.find({"C20015"}), 2), "Old Cee");
  EXPECT_EQ(file_bytes("Generic").find("Lipped Cee\" 75 10000"), std::string::npos);
  // The member writer drops the short lines of the file.
  EXPECT_EQ(file_bytes("Generic").find("\r\nx\r\n"), std::string::npos);
}
