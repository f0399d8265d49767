// The library editors' working copy and the member library's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "FloorLibrarySession.h"
#include "common/data_records.h"
#include "common/tests/output_records.h"
#include "floor/library/library_editor.h"

TEST_F(FloorLibrary, TheDefaultMemberFormWritesTheBuiltInRecordBelowTheHeader) {
  install("Headers.da7", "Generic");
  library_editor editor(settings_of("Generic"), kMemberRecords);
  entry_refusal refusal;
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
      {[](member_form& f) { f.height = " 200 "; }, 11, "200"},
      {[](member_form& f) { f.weight = "4.4449"; }, 15, "4.44"},
      {[](member_form& f) { f.end_bearer = f.side_bearer = f.internal_bearer = false; }, 12, "J"},
      {[](member_form& f) { f.type = "Open Cee"; }, 2, "Open Cee"},
  };
  for (const Case& c : cases) {
    member_form f;
    c.change(f);
    entry_refusal refusal;
    const std::string record = member_record_text(f, refusal);
    EXPECT_EQ(get_record_field(record, c.field), c.text) << record;
    EXPECT_EQ(get_record_field(record, 19), "ENDMV") << record;
  }
  member_form f;
  f.bearer_clearance = "10";
  f.joist_clearance = "5";
  entry_refusal refusal;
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
    entry_refusal refusal;
    EXPECT_EQ(member_record_text(f, refusal), "") << label;
    EXPECT_EQ(refusal.label, label);
    EXPECT_EQ(refusal.why, "");
  }
}

// A number entry that is no number makes no record, naming the entry: never its leading digits or 0.
TEST_F(FloorLibrary, NumberEntriesThatAreNoNumberAreRefused) {
  const char* const damaged[][2] = {{"abc", "is not a number"},   {"9OO", "is not a number"},
                                    {"1,5", "is not a number"},   {"nan", "is not a number"},
                                    {"1e999", "is not a number"}, {"", "is empty"}};
  for (const auto& [typed, why] : damaged) {
    const std::pair<void (*)(member_form&, const char*), const char*> members[] = {
        {[](member_form& f, const char* t) { f.height = t; }, "Material Height"},
        {[](member_form& f, const char* t) { f.weight = t; }, "Member Weight"},
        {[](member_form& f, const char* t) { f.max_length = t; }, "Maximum Length"},
        {[](member_form& f, const char* t) { f.joist_clearance = t; }, "Clearance as Joist"},
        {[](member_form& f, const char* t) { f.actual_width = t; }, "Material Actual Width"},
    };
    for (const auto& [change, label] : members) {
      member_form f;
      change(f, typed);
      entry_refusal refusal;
      EXPECT_EQ(member_record_text(f, refusal), "") << label << " " << typed;
      EXPECT_EQ(refusal.label, label) << typed;
      EXPECT_EQ(refusal.why, why) << label << " " << typed;
    }
    part_form p;
    p.rounding = typed;
    entry_refusal refusal;
    EXPECT_EQ(part_record_text(p, refusal), "") << typed;
    EXPECT_EQ(refusal.label, "Rounding Quantity");
    section_form s = section_form_of(kDefaultSection);
    s.fields[7] = typed;  // Ixx
    EXPECT_EQ(section_record_text(s, refusal), "") << typed;
    EXPECT_EQ(refusal.label, "Moment of Area Ixx");
    EXPECT_EQ(refusal.why, why);
  }
  // A section record cut short loads empty entries, which are refused rather than written as 0.
  entry_refusal refusal;
  EXPECT_EQ(section_record_text(section_form_of("PROPERTIES C15015 \"Lipped Cee\" 152 64"), refusal), "");
  EXPECT_EQ(refusal.label, "Material Lip Length");
  EXPECT_EQ(refusal.why, "is empty");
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

TEST_F(FloorLibrary, ThePartsFormWritesItsRecordAndFindsItFromItsListEntry) {
  install("Generic.da7", "Generic");
  library_editor editor(settings_of("Generic"), kFixingRecords);
  entry_refusal refusal;
  const std::string record = part_record_text({}, refusal);
  EXPECT_EQ(record, "FIXING SCX \"Tek Screw #12x35\" \"P/N\" 1.0 \"ea\" 10 x x ENDPD");
  ASSERT_TRUE(editor.add_update(record));
  auto header = std::find(editor.lines().begin(), editor.lines().end(), "[PARTS]");
  ASSERT_NE(header, editor.lines().end());
  EXPECT_EQ(*(header + 1), record);
  part_form other;
  other.name = "Tek Screw #10x16";
  other.quantity = "2";
  other.rounding = "2.5";
  const std::string second = part_record_text(other, refusal);
  EXPECT_EQ(get_record_field(second, 4), "2.0");
  EXPECT_EQ(get_record_field(second, 6), "3");
  ASSERT_TRUE(editor.add_update(second));
  EXPECT_EQ(editor.find(part_key_of_entry("SCX    Tek Screw #12x35")), record);  // still there
  // A one-letter code that also begins the name comes back whole from its entry.
  EXPECT_EQ(part_key_of_entry("T    Tek"), (std::vector<std::string>{"T", "Tek"}));
  part_form blank;
  blank.code = "SC X";
  EXPECT_EQ(part_record_text(blank, refusal), "");
  EXPECT_EQ(refusal.label, "Part Code");
}

TEST_F(FloorLibrary, TheSectionFormWritesItsDecimals) {
  entry_refusal refusal;
  section_form f = section_form_of(kDefaultSection);
  const std::string record = section_record_text(f, refusal);
  EXPECT_EQ(record.rfind("PROPERTIES \"C15015\" \"Lipped Cee\" 152 64 16 1.5 444.0 1610000 ", 0), 0u) << record;
  EXPECT_TRUE(record.ends_with(" 450 450 255 \"NA\" ENDSP")) << record;
  f.fields[5] = "0.75";     // thickness
  f.fields[16] = "1.07e9";  // warping constant
  const std::string changed = section_record_text(f, refusal);
  EXPECT_EQ(get_record_field(changed, 6), "0.8");
  EXPECT_EQ(get_record_field(changed, 17), "1070000000");
  // The built-in area agrees with its own second moment and radius of gyration.
  const double area = std::atof(get_record_field(kDefaultSection, 7).c_str());
  EXPECT_NEAR(1610000 / (60.2 * 60.2), area, 1);
  EXPECT_NEAR(237000 / (23.1 * 23.1), area, 1);

  // The properties writer keeps short lines: a file read with its final break gains no empty line.
  install("Generic.da7", "Generic");
  library_editor editor(settings_of("Generic"), kPropertiesRecords);
  ASSERT_TRUE(editor.add_update(record));
  EXPECT_NE(file_bytes("Generic").find("\r\n\r\nx\r\n"), std::string::npos);  // the short lines stay
  EXPECT_TRUE(file_bytes("Generic").ends_with("[SECTIONAL PROPERTIES]\r\n" + record + "\r\n"));
  ASSERT_TRUE(editor.remove({"C15015"}));
  EXPECT_TRUE(file_bytes("Generic").ends_with("[SECTIONAL PROPERTIES]\r\n"));
}
