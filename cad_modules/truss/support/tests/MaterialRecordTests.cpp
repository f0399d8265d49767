// The material section records: the shape question and the section calculator's input record.
#include <gtest/gtest.h>

#include "common/record_error.h"
#include "common/tests/CommonTestSupport.h"
#include "truss/support/material_records.h"

namespace {

// A MATERIAL_ record with the given depth, second dimension, shape code and format mark; field 13
// nests the further section values.
std::string material(const std::string& depth, const std::string& width, const std::string& shape,
                     const std::string& mark) {
  return "MATERIAL_C9010 " + depth + " " + width + " 1.0 " + shape +
         " 550 12.5 x 450 x x 34.5 0.75 (9.1 8.2 7.3 6.4 5.5 4.6 3.7) x x " + mark;
}

class SectionSpec : public HostSession {};

}  // namespace

TEST(MaterialShape, TheFormatMarkChoosesTheQuestion) {
  struct Case {
    std::string record;
    bool expected;
  } cases[] = {
      {material("90", "90", "LC", "2007"), false},  // equal dimensions
      {material("90", "95", "LC", "2007"), true},
      {material("90", "40", "OF", "2007"), false},  // the mark decides, not the code
      {material("90", "40", "LC", "x"), false},
      {material("90", "40", "OF", "x"), true},
      {material("90", "40", "LE", ""), true},
      {material("90", "40", "LF", ""), true},
      {material("90", "40", "OE", ""), true},
      {material("90", "40", "ZD", ""), false},
  };
  for (const Case& c : cases) EXPECT_EQ(material_shape_test(c.record), c.expected) << c.record;
}

TEST_F(SectionSpec, BuildsTheCalculatorRecordFieldByField) {
  const std::string first = "R1 1.16 x x 0.46 x 550 x 12.34 1.5 x x 2.26 75 91",
                    second = "R2 0.96 x x 0.5 x 450 x x x x x x x x";
  std::string zd = material("90", "40", "ZD", "2007");
  build_section_spec(zd, first, second);
  EXPECT_EQ(zd,
            "MATERIAL_C9010 90 8.2 1.0 550 \"40\" \"1 2\" \"1.2 1.0\" \"1.2 1.0\" 0 0 \"550 450\" \"12.5 34.5\" 4.6 "
            "3.7 1 \"0.5 0.5\" 5.34 90 \"5.5 5.5\" \"75 0\" \"2.3 0.0\" \"12.3 0.0\" \"91 0\" \"450\" 34.5 "
            "\"1.5 0.0\" 2 XXX 12 XXX");
  // An "LE" section takes field 0 of the nested record and the pair 2 2; an empty second record
  // is a member of one record: its values read 0 and the count ends the record as 1.
  std::string le = material("90", "40", "LE", "2007");
  build_section_spec(le, first, "");
  EXPECT_EQ(le,
            "MATERIAL_C9010 90 9.1 1.0 550 \"40\" \"2 2\" \"1.2 0.0\" \"1.2 0.0\" 0 0 \"550 0\" \"12.5 34.5\" 4.6 "
            "3.7 1 \"0.5 0.0\" 5.34 90 \"5.5 5.5\" \"75 0\" \"2.3 0.0\" \"12.3 0.0\" \"91 0\" \"450\" 34.5 "
            "\"1.5 0.0\" 1 XXX 12 XXX");
  // An answer cut before a property the record takes, or holding a word that is no number, is
  // refused, never built with 0 or its leading digits.
  for (const std::string& damaged :
       {std::string("R1 1.16 x x 0.46"), std::string("R1 1.16 x x 0.46 x 55O x 12.34 1.5 x x 2.26 75 91")}) {
    std::string copy = material("90", "40", "ZD", "2007");
    EXPECT_THROW(build_section_spec(copy, damaged, second), record_error) << damaged;
  }
}

// A material record's number is read whole: the intact value, none for no material, and each
// damage refused naming the record and the field, never read as its leading digits or 0.
TEST(MaterialNumber, ReadWholeOrRefusedNamingTheRecordAndField) {
  EXPECT_EQ(material_number(material("90", "40", "LC", "2007"), 1, "depth"), 90);
  EXPECT_EQ(material_number("", 1, "depth"), 0);
  const struct {
    std::string record;
    const char* refused;
  } cases[] = {
      {material("9OO", "40", "LC", "2007"), "the material record MATERIAL_C9010: field 1 (depth) \"9OO\" is no number"},
      {material("1,5", "40", "LC", "2007"), "field 1 (depth) \"1,5\" is no number"},
      {material("nan", "40", "LC", "2007"), "field 1 (depth) \"nan\" is no number"},
      {"MATERIAL_C9010", "the material record MATERIAL_C9010 is cut short: its field 1 (depth) is missing"},
  };
  for (const auto& c : cases) {
    std::string refused;
    try {
      material_number(c.record, 1, "depth");
    } catch (const record_error& e) {
      refused = e.what();
    }
    EXPECT_NE(refused.find(c.refused), std::string::npos) << c.record << "\n" << refused;
  }
  // A second dimension that is a damaged number where the shipped records hold the name does not
  // make the shape question read its leading digits; a damaged depth against a number is refused.
  EXPECT_FALSE(material_shape_test(material("90", "95x", "LC", "2007")));
  EXPECT_THROW(material_shape_test(material("9O", "95", "LC", "2007")), record_error);
}
