/*
 * Checks how steel thicknesses, strengths and section profiles are looked up, stored and replaced.
 * The table test covers the fallback rows that a label without a match leads to. The stream test
 * fills a TSectionInfo with telling values, compares its bytes with a table written by hand, and
 * reads the same bytes back, once with a section ID that does not exist. The last test changes the
 * profiles of one TConfiguration step by step, so each call there starts from the state the
 * previous one left.
 */
#include "ConfigFixture.h"
#include "system/ByteStream.h"

namespace {

class SectionInfoTest : public ConfigTest {};

// Calls Store on the info directly, so the bytes begin with its first field and carry no type id.
std::vector<std::uint8_t> Stored(const TSectionInfo& info) {
  TDStream out(std::make_unique<TMemoryStream>(), false);
  info.Store(out);
  return static_cast<TMemoryStream&>(out.Stream()).Bytes();
}

}  // namespace

TEST(SectionTables, RowsAndFallbacks) {
  EXPECT_EQ(AvailableThicknesses_Metric().Count(), 7);
  EXPECT_EQ(AvailableThicknesses_Metric()[6].FaLabel, "1.95mm");
  EXPECT_EQ(AvailableThicknesses_Imperial()[2].FThickness, 1.37);
  EXPECT_EQ(AvailableStrengths_Metric()[2].FUltimate, 420);
  EXPECT_EQ(AvailableStrengths_Imperial()[0].FYield, 620);
  EXPECT_EQ(AvailableStrengths_Imperial()[0].FUltimate, 550);
  // Row 0 exists and row 1 must throw, so this table has one row. The catch is written out because
  // the text of the exception is checked too.
  try {
    (void)AvailableStrengths_Imperial()[1];
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Argument out of range");
  }

  // A label must match exactly, case included, within the table chosen by the flag. "0.95mm" is a
  // metric row, yet with imperial set it gives "33 mil"; "0.95MM" matches nothing and gives
  // "0.4mm". Update reports no failure, so a caller can only notice by comparing the label.
  const struct {
    const char* label;
    bool imperial;
    const char* wantLabel;
    double want;
  } thicknesses[] = {{"0.95mm", false, "0.95mm", 0.95},
                     {"0.95mm", true, "33 mil", 0.84},
                     {"54 mil", true, "54 mil", 1.37},
                     {"0.95MM", false, "0.4mm", 0.4}};
  for (const auto& c : thicknesses) {
    RThicknessInfo row;
    row.Update(c.label, c.imperial);
    EXPECT_EQ(row.FaLabel, c.wantLabel);
    EXPECT_EQ(row.FThickness, c.want);
  }
  RStrengthInfo grade;
  grade.Update("g550", false);
  EXPECT_EQ(grade.FaLabel, "G250");
  grade.Update("G550", false);
  EXPECT_EQ(grade.FYield, 550);
  grade.Update("G550", true);
  EXPECT_EQ(grade.FaLabel, "50ksi");
}

TEST_F(SectionInfoTest, StreamFormByteForByte) {
  auto info = TSectionInfo::CreateDefault();
  EXPECT_EQ(info->Fastener1, 20.5);
  EXPECT_EQ(info->Fastener2, 0);
  EXPECT_EQ(info->BaseMetal.FaLabel, "0.4mm");
  EXPECT_EQ(info->Strength.FaLabel, "G250");
  EXPECT_TRUE(info->SectionProfile->IsDefault());

  info->Boxable = true;
  info->BoxingPieceType = TBoxingPieceType::bptPlate;
  // Set away from its default although the stream leaves it out, so that the checks below can tell
  // a loaded info, which loses it, from a clone, which keeps it.
  info->UseCruciform = true;
  info->Fastener1 = 1;
  info->Fastener2 = 2;
  info->SectionProfile = TSectionInfo::SectionByID(7);
  info->Strength = RStrengthInfo::Create("G", 3, 4);
  info->BaseMetal = RThicknessInfo::Create("T", 5);
  // Numbers are stored low byte first: 1.0 ends in 0xF0, 0x3F and 3.0 in 8, 0x40. Labels hold two
  // bytes per character after a four-byte count of characters, so "G" is 1, 0, 0, 0, 'G', 0.
  // Changing the order or width of a field breaks the reading of infos already stored.
  const std::vector<std::uint8_t> want = {
      1,    2,    0,    0,    0,                                                    // Boxable, BoxingPieceType
      0,                                                                            // DoubleDimples
      0,    0,    0,    0,    0,   0, 0xF0, 0x3F, 0, 0, 0, 0, 0,    0,    0, 0x40,  // Fastener1, Fastener2
      0,                                                                            // UseChamfer
      0xFF, 0xFF, 0xFF, 0xFF, 7,   0, 0,    0,                                      // InvalidSectionID, section ID
      1,    0,    0,    0,    'G', 0, 0,    0,    0, 0, 0, 0, 8,    0x40, 0, 0,    0, 0, 0, 0, 0x10, 0x40,  // Strength
      1,    0,    0,    0,    'T', 0, 0,    0,    0, 0, 0, 0, 0x14, 0x40};                                  // BaseMetal
  EXPECT_EQ(Stored(*info), want);

  TDStream in(std::make_unique<TMemoryStream>(want), false);
  const TSectionInfo back(in);
  EXPECT_EQ(back.SectionProfile, TSectionInfo::SectionByID(7));
  EXPECT_FALSE(back.UseCruciform);  // not stored
  EXPECT_TRUE(TSectionInfo::Clone(*info)->UseCruciform);
  EXPECT_EQ(back.Strength.FYield, 4);
  EXPECT_EQ(back.BaseMetal.FThickness, 5);

  std::vector<std::uint8_t> unknown = want;
  // Byte 27 is the low byte of the section ID: 5 bytes up to BoxingPieceType, 1 for DoubleDimples,
  // 16 for the fasteners, 1 for UseChamfer and 4 for InvalidSectionID come before it. Loading
  // throws on an unknown ID and does not fall back to the default profile.
  unknown[27] = 99;
  TDStream unknownIn(std::make_unique<TMemoryStream>(unknown), false);
  try {
    TSectionInfo bad(unknownIn);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unable to assign Section 99 while loading a TSectionInfo");
  }
}

TEST_F(SectionInfoTest, ProfilesByIDAndByCaption) {
  TConfiguration c("Unassigned", TConfigType::ctDefault);
  // The plate's ID comes first, the stud's second. An unknown ID gives the default profile and is
  // remembered in InvalidSectionID, while -1 leaves that member as it was.
  c.UpdateSectionProfiles(9999, -1);
  EXPECT_TRUE(c.Plate->SectionProfile->IsDefault());
  EXPECT_EQ(c.Plate->InvalidSectionID, 9999);
  EXPECT_EQ(c.Stud->InvalidSectionID, -1);
  c.UpdateSectionProfiles(-1, 6);
  EXPECT_EQ(c.Stud->SectionProfile->ID(), 6u);
  EXPECT_EQ(c.Plate->InvalidSectionID, 9999);  // untouched

  // A caption that is found sets the profile and also clears the 9999 remembered from the first
  // call back to -1.
  c.UpdateSectionProfiles(std::string("89 U 41"), std::nullopt);
  EXPECT_EQ(c.Plate->SectionProfile->ID(), 7u);
  EXPECT_EQ(c.Plate->InvalidSectionID, -1);
  c.UpdateSectionProfiles(std::string("89 S 41"), std::string("Unassigned"));  // the default's caption is skipped
  EXPECT_EQ(c.Plate->SectionProfile->ID(), 7u);
  EXPECT_TRUE(c.Stud->SectionProfile->IsDefault());
  // A caption that matches no profile leaves the plate at 7, whereas an unknown ID would have
  // replaced its profile with the default.
  c.UpdateSectionProfiles(std::string("Unable to find Section ID 3"), std::nullopt);
  EXPECT_EQ(c.Plate->SectionProfile->ID(), 7u);
}
