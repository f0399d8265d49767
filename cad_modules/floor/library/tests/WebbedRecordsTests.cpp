// The webbed beam record's default and the webbed records of the floor system file.
#include <gtest/gtest.h>

#include "FloorLibrarySession.h"
#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/webbed_records.h"

TEST_F(FloorLibrary, TheDefaultWebbedBeamHasItsTwentyOneFields) {
  const std::string record = last_webbed_beam();
  EXPECT_EQ(record, kDefaultWebbedBeam);
  struct Case {
    int field;
    const char* text;
  };
  const Case cases[] = {{wbeam_field::system, "Pelmorn_CJoist"},
                        {wbeam_field::kind, "Webbed Joist"},
                        {wbeam_field::beam_type, "RA2515"},
                        {wbeam_field::length, "4000"},
                        {wbeam_field::left_join, "???"},
                        {wbeam_field::supports, "0 4000"},
                        {wbeam_field::rake, "0.0"},
                        {wbeam_field::status, "x"},
                        {wbeam_field::quantity, "1"},
                        {wbeam_field::count, ""}};
  for (const Case& c : cases) EXPECT_EQ(get_record_field(record, c.field), c.text) << c.field;
  write_setting("Zeltfloor", "Last Wbeam", "Steel \"Webbed Joist\" RB30 5000 J2");
  EXPECT_EQ(get_record_field(last_webbed_beam(), wbeam_field::beam_type), "RB30");
}

TEST_F(FloorLibrary, WebbedTypesAndDataAreFoundInTheFile) {
  install("Generic.da7", "Generic");
  const floor_file_lines file = read_floor_system_file(settings_of("Generic"));
  ASSERT_EQ(webbed_beam_types(file.lines).size(), 1u);
  const std::string type = find_webbed_beam_type(file.lines, "RA2515");
  EXPECT_EQ(get_record_field(type, wbeam_type_field::fixing), "Tek 10g");
  EXPECT_EQ(get_record_field(type, wbeam_type_field::end_web), "W15");
  EXPECT_EQ(find_webbed_beam_type(file.lines, "RA25"), "");
  const std::vector<std::string> data = webbed_data_lines(file.lines);
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(webbed_data_for(data, "C20015"), "WBEAM_DATA C20015 a b");  // carried whole, the first of the name
  EXPECT_EQ(webbed_data_for(data, "C15015"), "");
}
