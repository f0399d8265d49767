// The company and drafter file: names, category records and the rewrites of Add/Update and
// Delete, checked on the file's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/tests/CommonTestSupport.h"
#include "roof/drafting/company_file.h"

using namespace zeltroof;

namespace {

class CompanyFile : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    path_ =
        ::testing::TempDir() + "/vd_0002-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".da1";
    std::filesystem::remove(path_);
  }
  void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string bytes() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string path_;
};

const std::string kRecord = "Set_Roof \"Arial\" Text_250 BL 250 0 1 3 1";

}  // namespace

TEST_F(CompanyFile, AddUpdateKeepsOneRecordAfterEachHeaderAndEveryOtherLine) {
  write(
      "COMPANY_NAME Acme Roofing\r\n\r\n[Catagory]\r\nSet_Roof Romant Text_100 M 100 0 0 2 0\r\n"
      "TEXT Roof Gutter  detail\r\nSet_Roofline Romant Text_100 M 100 0 0 2 0\r\n[Catagory] second\r\n"
      "Set_Roof old again\r\nDRAFTER_NAME Jo\r\n");
  ASSERT_TRUE(write_with_category(path_, "Roof", kRecord));
  EXPECT_EQ(bytes(), "COMPANY_NAME Acme Roofing\r\n\r\n[Catagory]\r\n" + kRecord +
                         "\r\nTEXT Roof Gutter  detail\r\nSet_Roofline Romant Text_100 M 100 0 0 2 0\r\n"
                         "[Catagory] second\r\n" +
                         kRecord + "\r\nDRAFTER_NAME Jo\r\n");
  ASSERT_TRUE(write_without_category(path_, "Roof"));
  EXPECT_EQ(bytes(),
            "COMPANY_NAME Acme Roofing\r\n\r\n[Catagory]\r\nTEXT Roof Gutter  detail\r\n"
            "Set_Roofline Romant Text_100 M 100 0 0 2 0\r\n[Catagory] second\r\nDRAFTER_NAME Jo\r\n");
}

// A file without the header gets it and the record instead of losing the name's record.
TEST_F(CompanyFile, AFileWithoutTheHeaderGetsItAndTheRecord) {
  write("COMPANY_NAME Acme\r\nSet_Roof Romant Text_100 M 100 0 0 2 0\r\n");
  ASSERT_TRUE(write_with_category(path_, "Roof", kRecord));
  EXPECT_EQ(bytes(), "COMPANY_NAME Acme\r\n[Catagory]\r\n" + kRecord + "\r\n");
  std::filesystem::remove(path_);
  ASSERT_TRUE(write_with_category(path_, "Roof", kRecord));  // a missing file is made
  EXPECT_EQ(bytes(), "[Catagory]\r\n" + kRecord + "\r\n");
}

// A line longer than a reader takes: the file is not rewritten from what was read of it.
TEST_F(CompanyFile, AFileNotReadWholeIsNotRewritten) {
  const std::string text = "[Catagory]\r\nTEXT Roof " + std::string(1600, 'x') + "\r\nTEXT Roof after\r\n";
  write(text);
  EXPECT_FALSE(write_with_category(path_, "Roof", kRecord));
  EXPECT_FALSE(write_without_category(path_, "Roof"));
  EXPECT_FALSE(append_company_name(path_, "Acme"));
  EXPECT_EQ(bytes(), text);
}

TEST_F(CompanyFile, LoadingTakesTheLastRecordWithColourNamesAndDefaults) {
  const std::vector<std::string> lines{"Set_Roof Romant Text_100 M 100 0 0 2 0",
                                       "Set_Roof \"Arial Narrow\" Text_250 BR 250 1 1 magenta",
                                       "Set_Wall Romant Text_349 X 349 0 1 white 1", "Set_Hip x"};
  EXPECT_EQ(category_names(lines), (std::vector<std::string>{"Roof", "Roof", "Wall", "Hip"}));
  text_category c;
  load_category(find_category_record(lines, "Roof"), c);
  EXPECT_EQ(c.font, "Arial Narrow");
  EXPECT_EQ(c.alignment, "Right");
  EXPECT_EQ(c.height_mm, 250);
  EXPECT_EQ(c.rotation_choice, 1);
  EXPECT_EQ(c.colour, 6);
  EXPECT_EQ(c.height_mode, 0);  // no field 8
  // A colour that is neither a name nor a number is refused, the form's values left as they were.
  text_category kept = c;
  EXPECT_EQ(load_category(find_category_record(lines, "Wall"), c), "its colour \"WHITE\" is no number");
  EXPECT_EQ(c.font, kept.font);
  load_category(find_category_record(lines, "Hip"), c);  // under 11 characters: nothing changes
  EXPECT_EQ(c.font, kept.font);
  EXPECT_EQ(find_category_record(lines, "Ridge"), "");
}

// A height that is no number is refused whole, the form's values left as they were: never its
// leading digits or 0.
TEST_F(CompanyFile, ACategoryWhoseHeightIsNoNumberIsNotLoaded) {
  const char* const cases[][2] = {{"Set_Roof Romant Text_250 M 25O 1 1 3 1", "its height \"25O\" is no number"},
                                  {"Set_Roof Romant Text_250 M 2,5 1 1 3 1", "its height \"2,5\" is no number"},
                                  {"Set_Roof Romant Text_250 M nan 1 1 3 1", "its height \"nan\" is no number"},
                                  {"Set_Roof Romant Text_250 M", "it is cut short: it has 4 fields; it needs 8"},
                                  {"Set_Roof Romant Text_250 M 250 1O 1 3 1", "its rotation \"1O\" is no number"},
                                  {"Set_Roof Romant Text_250 M 250 1 1 1,5 1", "its colour \"1,5\" is no number"},
                                  {"Set_Roof Romant Text_250 M 250 1 1 3 nan", "its height mode \"nan\" is no number"}};
  for (const auto& [record, why] : cases) {
    text_category c;
    c.font = "Arial";
    EXPECT_EQ(load_category(record, c), why) << record;
    EXPECT_EQ(c.font, "Arial") << record;
    EXPECT_EQ(c.height_mm, 200) << record;
    EXPECT_EQ(c.rotation_choice, 0) << record;
  }
  text_category c;
  EXPECT_EQ(load_category("Set_Roof Romant Text_250 M 2.5e2 1 1 3 1", c), "");
  EXPECT_EQ(c.height_mm, 250);
  EXPECT_EQ(c.height_mode, 1);
}

TEST_F(CompanyFile, RecordsAndNamesAsTheEditorWritesThem) {
  text_category c;
  c.font = "Arial";
  c.alignment = "Left";
  c.height_mm = 249.6;
  c.underline = 1;
  c.colour = 3;
  c.height_mode = 1;
  EXPECT_EQ(build_category_record("Roof", c), kRecord);
  c.alignment = "Anything";
  EXPECT_NE(build_category_record("Roof", c).find(" M 250 "), std::string::npos);
  EXPECT_TRUE(acceptable_category_name("Roof"));
  EXPECT_FALSE(acceptable_category_name("Ro"));
  EXPECT_FALSE(acceptable_category_name("Roof plan"));
  EXPECT_FALSE(acceptable_category_name("Add Name Here"));
}

TEST_F(CompanyFile, CompanyAndDrafterNamesAreAppendedAndReadInOrder) {
  write("COMPANY_NAME Acme\r\nDRAFTER_NAME Jo\r\n");
  ASSERT_TRUE(append_drafter_name(path_, "Jo"));
  ASSERT_TRUE(append_company_name(path_, "Zelt Roofs"));
  std::vector<std::string> companies, drafters;
  read_company_names(path_, companies);
  read_drafter_names(path_, drafters);
  EXPECT_EQ(companies, (std::vector<std::string>{"Acme", "Zelt Roofs"}));
  EXPECT_EQ(drafters, (std::vector<std::string>{"Jo", "Jo"}));
  EXPECT_EQ(bytes(), "COMPANY_NAME Acme\r\nDRAFTER_NAME Jo\r\nDRAFTER_NAME Jo\r\nCOMPANY_NAME Zelt Roofs\r\n");
}
