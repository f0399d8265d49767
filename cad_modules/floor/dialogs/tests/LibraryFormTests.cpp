// The library editors as the designer drives them: what each form opens on, what Add/Update
// writes and remembers, the double click, Delete and the section pictures.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "floor/dialogs/zj_member.h"
#include "floor/dialogs/zj_parts.h"
#include "floor/dialogs/zj_section.h"
#include "floor/library/tests/FloorLibrarySession.h"
#include "gui/Headless.h"

using gui::TFormDriver;

namespace {

class LibraryForms : public FloorLibrary {
 protected:
  void SetUp() override {
    FloorLibrary::SetUp();
    set_sysvar_integer("dimzin", 0);
    write_setting("Zeltfloor", "Zf_main", settings_of("Generic"));
  }
  void TearDown() override {
    EXPECT_EQ(driver_.Report(), "");
    FloorLibrary::TearDown();
  }
  void choose(TFormDriver& u, const char* button, const std::string& item) {
    driver_.OnModal("zj_options", [item](TFormDriver& l) { l.Choose("1033", item).Click(1); });
    u.Click(button);
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    const std::string bytes = file_bytes("Generic");
    std::size_t start = 0;
    for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
      out.push_back(bytes.substr(start, at - start));
    return out;
  }
  static std::string items(TFormDriver& u) {
    std::string text;
    const gui::TControl& list = u["1033"];
    for (int i = 0; i < list.ItemCount(); ++i) text += list.Item(i).Caption + "|";
    return text;
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

TEST_F(LibraryForms, TheMemberFormOpensOnTheBuiltInRecordAndWritesItBelowTheHeader) {
  install("Headers.da7", "Generic");
  driver_.OnModal("zj_member", [&](TFormDriver& u) {
    auto& d = static_cast<zj_member&>(u.Form());
    const char* const shown[][2] = {{"1000", "C20015"}, {"1001", "Lipped Cee"}, {"1002", "200"},   {"1003", "75"},
                                    {"1004", "75"},     {"1006", "4.44"},       {"1007", "10000"}, {"1013", "0"},
                                    {"1014", "0"},      {"1008", "255"},        {"1015", "0000"},  {"1012", "NA"}};
    for (const auto& s : shown) EXPECT_EQ(u[s[0]].Text(), s[1]) << s[0];
    for (const char* box : {"1016", "1022", "1024", "1025"}) EXPECT_TRUE(u[box].Checked()) << box;
    EXPECT_EQ(u["1019"].Caption(), "Generic\nFloor System");
    EXPECT_EQ(d.picture, 143);
    u.Click(zj_member::kAdd);
    EXPECT_EQ(items(u), "C20015|C20015|");  // one below each header, the old record gone
    u.Click(zj_member::kClose);
  });
  zj_member::run_jam();
  const std::string record =
      "MEMBER \"C20015\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV";
  EXPECT_EQ(lines().at(2), record);  // right after the first "[MEMBER]"
  std::string remembered;
  read_setting("Zeltfloor", "last member", remembered);
  EXPECT_EQ(remembered, record);
  EXPECT_NE(transcript().find("\nSectional Details Added..."), std::string::npos);
}

TEST_F(LibraryForms, MemberEntriesTypesPicturesAndTheDoubleClick) {
  write_file("Generic",
             "[MEMBER]\r\nMEMBER \"JOIST\" \"Zed\" 75 10000 0 0 0 0 0 255 200 J 0000 NA 4.44 75 1 x ENDMV\r\n");
  driver_.OnModal("zj_member", [&](TFormDriver& u) {
    auto& d = static_cast<zj_member&>(u.Form());
    u.Type("1000", "C25024").Type("1002", "200.6").Type("1013", "10").Type("1014", "5");
    choose(u, "1010", "Ubeam");
    EXPECT_EQ(d.picture, 149);
    EXPECT_EQ(u["1002"].Text(), "200.6");  // what was typed stays through the choice
    choose(u, "1010", "Zed");
    EXPECT_EQ(d.picture, 144);
    u.Check("1016", false).Check("1022", false).Check("1024", false);
    u.Click(zj_member::kAdd);
    // A record with the four letters, then one with "J" alone: only the joist box stays ticked.
    u.Check("1016", true).Check("1022", true).Check("1024", true).Check("1025", true).Type("1000", "C");
    u.Click(zj_member::kAdd);
    u.Choose("1033", "C").DblClick("1033");
    u.Choose("1033", "JOIST").DblClick("1033");
    EXPECT_FALSE(u["1016"].Checked() || u["1022"].Checked() || u["1024"].Checked());
    EXPECT_TRUE(u["1025"].Checked());
    EXPECT_EQ(u["1001"].Text(), "Zed");
    // The loaded record's entries (clearances 0) with a new name and a height that is no number:
    // refused, the form left open on what was typed and nothing stored.
    u.Type("1002", "2OO").Type("1000", "C30024");
    u.Click(zj_member::kAdd);
    EXPECT_EQ(u["1002"].Text(), "2OO");
    EXPECT_EQ(items(u), "C|C25024|JOIST|");
    u.Click(zj_member::kClose);
  });
  zj_member::run_jam();
  const std::vector<std::string> l = lines();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1], "MEMBER \"C\" \"Zed\" 75 10000 10 5 10 5 0 255 201 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV");
  EXPECT_EQ(l[2], "MEMBER \"C25024\" \"Zed\" 75 10000 10 5 10 5 0 255 201 J 0000 \"NA\" 4.44 75 1 x ENDMV");
  EXPECT_NE(transcript().find("\nSorry...The \"Material Height\" is not a number..."), std::string::npos);
  std::string remembered;
  read_setting("Zeltfloor", "last member", remembered);
  EXPECT_EQ(get_record_field(remembered, 1), "C");  // the refused record is not remembered either
}

TEST_F(LibraryForms, DeleteRemovesTheFirstRecordOfTheNameOnly) {
  install("Generic.da7", "Generic");
  driver_.OnModal("zj_member", [&](TFormDriver& u) {
    u.Click(zj_member::kDelete);  // nothing selected: nothing happens
    u.Choose("1033", "C20015").Click(zj_member::kDelete);
    EXPECT_EQ(items(u), "C15015|C20015|");
    u.Click(zj_member::kClose);
  });
  zj_member::run_jam();
  const std::vector<std::string> l = lines();
  EXPECT_NE(l.at(1).find("\"Old Cee\""), std::string::npos);
  EXPECT_NE(transcript().find("\nSelected Item Now Removed..."), std::string::npos);
}

TEST_F(LibraryForms, AnEntryThatWouldShiftTheFieldsIsRefusedAndNothingWritten) {
  install("Generic.da7", "Generic");
  const std::string before = file_bytes("Generic");
  driver_.OnModal("zj_member",
                  [&](TFormDriver& u) { u.Type("1015", "00 00").Click(zj_member::kAdd).Click(zj_member::kClose); });
  zj_member::run_jam();
  EXPECT_EQ(file_bytes("Generic"), before);
  EXPECT_NE(transcript().find("\"Orientations\" would not read back as one field"), std::string::npos);
}

TEST_F(LibraryForms, ThePartsFormWritesItsRecordAndFindsPartsByCodeAndName) {
  write_file("Generic", "[PARTS]\r\nFIXING T \"Tek\" \"P\" 1.0 \"ea\" 10 x x ENDPD\r\n");
  driver_.OnModal("zj_parts", [&](TFormDriver& u) {
    const char* const shown[][2] = {{"1000", "SCX"}, {"1001", "Tek Screw #12x35"},
                                    {"1012", "P/N"}, {"1002", "1.0"},
                                    {"1003", "ea"},  {"1004", "10"}};
    for (const auto& s : shown) EXPECT_EQ(u[s[0]].Text(), s[1]) << s[0];
    EXPECT_EQ(u["1019"].Caption(), "Generic Floor System");
    u.Click(zj_parts::kAdd);
    EXPECT_EQ(items(u), "SCX    Tek Screw #12x35|T    Tek|");
    u.Type("1001", "Other").Type("1002", "2").Type("1004", "2.5").Click(zj_parts::kAdd);
    // A one-letter code that also begins the name: the key is that code and the whole name.
    u.Choose("1033", "T    Tek").DblClick("1033");
    EXPECT_EQ(u["1001"].Text(), "Tek");
    u.Choose("1033", "SCX    Tek Screw #12x35").Click(zj_parts::kDelete);
    EXPECT_EQ(items(u), "SCX    Other|T    Tek|");
    u.Click(zj_parts::kClose);
  });
  zj_parts::run_jap();
  const std::vector<std::string> l = lines();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1], "FIXING SCX \"Other\" \"P/N\" 2.0 \"ea\" 3 x x ENDPD");
  std::string remembered;
  read_setting("Zeltfloor", "last part", remembered);
  EXPECT_EQ(remembered, l[1]);
}

TEST_F(LibraryForms, TheSectionFormStaysOpenOnAddAndWritesItsDecimals) {
  install("Generic.da7", "Generic");
  driver_.OnModal("zj_section", [&](TFormDriver& u) {
    auto& d = static_cast<zj_section&>(u.Form());
    EXPECT_EQ(u["1000"].Text() + " " + u["1001"].Text() + " " + u["1002"].Text() + " " + u["1003"].Text() + " " +
                  u["1004"].Text() + " " + u["1005"].Text() + " " + u["1006"].Text(),
              "C15015 Lipped Cee 152 64 15.5 1.5 444");
    EXPECT_EQ(d.picture, 143);
    u.Type("1017", "1.07e9").Type("1005", "0.75");
    u.Key(gui::VK_RETURN);  // the default button adds; the form stays open
    EXPECT_EQ(items(u), "C15015|");
    choose(u, "1010", "SHS");
    EXPECT_EQ(d.picture, 148);
    u.Choose("1033", "C15015").DblClick("1033");
    EXPECT_EQ(d.picture, 143);
    u.Click(zj_section::kClose);
  });
  zj_section::run_jas();
  const std::vector<std::string> l = lines();
  const auto header = std::find(l.begin(), l.end(), "[SECTIONAL PROPERTIES]");
  ASSERT_NE(header, l.end());
  EXPECT_EQ(*(header + 1),
            "PROPERTIES \"C15015\" \"Lipped Cee\" 152 64 16 0.8 444.0 1610000 237000 60.2 23.1 18.4 26.0 46.9 0.0 "
            "332.0 1070000000 17100 267.0 450 450 255 \"NA\" ENDSP");
}
