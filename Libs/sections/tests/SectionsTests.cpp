/*
 * Checks the section classes at three levels: captions and editor rows in memory, the exact bytes
 * of each class in a stream, and whole sections files on disk. The stream tests put an object into
 * a memory stream, compare its bytes and read some of them back. The file tests run in a fixture
 * with a fresh directory per test, write collections with WriteSectionsFile and read them through
 * ReadSectionsFile or MakeSectionCollection. Refused files are judged by the type of the
 * exception, and in two tests also by its message.
 */
#include "compound/CompDoc.h"
#include "sections/Sections.h"
#include "system/ByteStream.h"
#include "system/SysErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Registers the classes on each call, so GetBack can rely on them whenever its bytes were made
// here. The cast holds because the stream was built over a TMemoryStream one line earlier.
Bytes PutBytes(const TObject& obj) {
  RegisterSectionTypes();
  TDStream out(std::make_unique<TMemoryStream>(), false);
  out.Put(&obj);
  return static_cast<TMemoryStream&>(out.Stream()).Bytes();
}

std::unique_ptr<TObject> GetBack(const Bytes& bytes) {
  TDStream in(std::make_unique<TMemoryStream>(bytes), false);
  return in.GetOwned();
}

// Copies each double as it lies in memory, so the expected bytes are in the byte order of the
// machine that runs the test.
Bytes Doubles(std::initializer_list<double> values) {
  Bytes b;
  for (double v : values) {
    std::uint8_t raw[8];
    std::memcpy(raw, &v, 8);
    b.insert(b.end(), raw, raw + 8);
  }
  return b;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(Sections, CaptionsAndFlanges) {
  // A caption is the web, the letter of the class and the larger flange: web 150 with flanges 41
  // and 45 gives "150 S 45".
  const TCSection c(41, 45, 150, 12, 3, false);
  EXPECT_EQ(c.Caption(), "150 S 45");
  EXPECT_EQ(c.Flange(), 45);
  EXPECT_EQ(TCSection().Caption(), "89 S 41");
  EXPECT_EQ(TUSection().Caption(), "89 U 41");
  EXPECT_EQ(TUSection(35.5, 35.5, 92.25, 1, false).Caption(), "92.25 U 35.5");
  EXPECT_EQ(TUSection(40, 41, 0.1 + 0.2, 1, false).Caption(), "0.3 U 41");  // 15 significant digits
  // Being the default rests on the ID alone: the default constructor leaves it 0, while c has the
  // ID 3.
  EXPECT_TRUE(TCSection().IsDefault());
  EXPECT_FALSE(c.IsDefault());
  // The exponent is written without a plus sign and without leading zeros.
  EXPECT_EQ(FormatG(1e20), "1E20");
  EXPECT_EQ(FormatG(-2.5e-7), "-2.5E-7");
  EXPECT_THROW(TSection(5, false).Caption(), EAbstractError);
  TKeyValueList rows;
  EXPECT_THROW(TLightGaugeSection(5, false).PopulateProps(rows), EAbstractError);
}

TEST(Sections, EditorRowsAndComparison) {
  TKeyValueList rows;
  TCSection().PopulateKeyProps(rows);
  EXPECT_EQ(rows.Rows(), (std::vector<std::pair<std::string, std::string>>{
                             {"Web", ""}, {"Left Flange", ""}, {"Right Flange", ""}, {"Lip", ""}}));
  // The list still holds the four rows from above; getting four again and not eight shows that
  // filling clears it first.
  TCSection(40, 41, 89, 10, 7, false).PopulateProps(rows);
  EXPECT_EQ(rows.Rows(), (std::vector<std::pair<std::string, std::string>>{
                             {"Web", "89"}, {"Left Flange", "40"}, {"Right Flange", "41"}, {"Lip", "10"}}));
  // Only the larger flange takes part: the default (41 and 40) equals 40 and 41.
  EXPECT_TRUE(TCSection().PropsEquals(rows));
  EXPECT_TRUE(TUSection().PropsEquals(rows));
  // Each of these three differs from the rows in one deciding size: lip 11 against 10, larger
  // flange 42 against 41, web 90 against 89.
  EXPECT_FALSE(TCSection(41, 40, 89, 11, 0, false).PropsEquals(rows));
  EXPECT_FALSE(TCSection(41, 42, 89, 10, 0, false).PropsEquals(rows));
  EXPECT_FALSE(TCSection(41, 40, 90, 10, 0, false).PropsEquals(rows));
  // Blanks around a number do not matter, but a word or an empty value raises an error instead of
  // counting as unequal.
  rows.SetValue("Lip", " 10 ");
  EXPECT_TRUE(TCSection().PropsEquals(rows));
  rows.SetValue("Lip", "ten");
  EXPECT_THROW(TCSection().PropsEquals(rows), EConvertError);
  EXPECT_TRUE(TUSection().PropsEquals(rows));  // a U section reads no lip
  rows.SetValue("Web", "");
  EXPECT_THROW(TUSection().PropsEquals(rows), EConvertError);
}

TEST(Sections, StreamForms) {
  // The body shared by the section classes: the ID 7 in four bytes, lowest first, then one byte
  // for the dual flag.
  const Bytes head7 = {0x07, 0x00, 0x00, 0x00, 0x01};
  // The two bytes in front are the type id, lowest first: 0x13A8 is 5032, and the following
  // classes count up to 0x13AC, 5036.
  EXPECT_EQ(PutBytes(TSection(7, true)), Cat({0xA8, 0x13}, head7));
  EXPECT_EQ(PutBytes(TSegmentableSection(7, true)), Cat({0xA9, 0x13}, head7));
  EXPECT_EQ(PutBytes(TLightGaugeSection(7, true)), Cat({0xAA, 0x13}, head7));  // exactly 5 bytes of body
  // The sizes follow in the order left flange, right flange, web, and for a C section the lip
  // last; the editor rows begin with the web instead.
  EXPECT_EQ(PutBytes(TUSection(41, 40.5, 89, 7, true)), Cat(Cat({0xAB, 0x13}, head7), Doubles({41, 40.5, 89})));
  EXPECT_EQ(PutBytes(TCSection(41, 40.5, 89, 12.5, 7, true)),
            Cat(Cat({0xAC, 0x13}, head7), Doubles({41, 40.5, 89, 12.5})));

  // An ID with all 32 bits set must come back unsigned and whole.
  auto back = GetBack(PutBytes(TCSection(41, 40.5, 89, 12.5, 0xFFFFFFFF, true)));
  auto* c = dynamic_cast<TCSection*>(back.get());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ID(), 0xFFFFFFFFu);
  EXPECT_TRUE(c->DualSection());
  EXPECT_EQ(c->LeftFlange(), 41);
  EXPECT_EQ(c->RightFlange(), 40.5);
  EXPECT_EQ(c->Web(), 89);
  EXPECT_EQ(c->Lip(), 12.5);
  auto lg = GetBack(PutBytes(TLightGaugeSection(9, false)));
  // Compares the exact class; a dynamic_cast would also accept a U or C section here.
  EXPECT_EQ(typeid(*lg), typeid(TLightGaugeSection));

  Bytes cut = PutBytes(TCSection());
  // Takes three bytes off the last double, the lip, so the type id and the other sizes are still
  // complete when reading fails.
  cut.resize(cut.size() - 3);
  EXPECT_THROW(GetBack(cut), EGetPutError);
}

class SectionsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "sections-XXXXXX").string();
    // mkdtemp replaces the X's in t with the name it made, so the path is taken from t only
    // afterwards. The sections file itself does not exist yet.
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
    file = (dir / "Sections.mvs").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string file;
};

TEST_F(SectionsFile, RoundTripPutsTheDefaultFirst) {
  {
    TDCollection stored(4, 2);
    stored.Insert(std::make_unique<TUSection>(38, 38, 75, 1, false));
    stored.Insert(std::make_unique<TCSection>(41, 45, 150, 12, 2, true));
    stored.Insert(std::make_unique<TUSection>(50, 45, 100, 3, true));
    stored.Insert(std::make_unique<TCSection>(42, 42, 92, 11, 4, false));
    stored.Insert(std::make_unique<TCSection>(45, 41, 150, 12.5, 5, false));
    WriteSectionsFile(file, stored);
  }
  TSectionTypeLists types;
  auto sections = MakeSectionCollection(file, &types);
  // Five stored sections and the default in front of them, so stored section n is found at
  // position n.
  ASSERT_EQ(sections->Count(), 6);
  auto* first = dynamic_cast<TCSection*>(sections->At(0));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsDefault());
  EXPECT_EQ(first->Caption(), "89 S 41");
  std::vector<std::string> captions;
  for (int i = 1; i < sections->Count(); ++i) captions.push_back(static_cast<TSection*>(sections->At(i))->Caption());
  // "150 S 45" comes twice, from flanges 41 and 45 and from 45 and 41: a caption does not identify
  // a section.
  EXPECT_EQ(captions, (std::vector<std::string>{"75 U 38", "150 S 45", "100 U 50", "92 S 42", "150 S 45"}));
  auto* dual = static_cast<TCSection*>(sections->At(2));
  EXPECT_EQ(dual->ID(), 2u);
  EXPECT_TRUE(dual->DualSection());
  EXPECT_EQ(dual->Lip(), 12);

  ASSERT_EQ(types.size(), 2u);  // grouped by class, in order of first appearance, without the default
  EXPECT_EQ(types[0].ClassName, "TUSection");
  EXPECT_EQ(types[1].ClassName, "TCSection");
  ASSERT_EQ(types[1].Sections.size(), 3u);
  EXPECT_EQ(types[1].Sections[2].first, "150 S 45");
  // The lists point into the collection and own nothing, so they are usable only while it lives.
  // The fifth stored section is at position 5 because the default moved it up by one.
  EXPECT_EQ(types[1].Sections[2].second, sections->At(5));

  // Every class goes through the file and back.
  TDCollection all(5, 5);
  all.Insert(std::make_unique<TSection>(11, true));
  all.Insert(std::make_unique<TSegmentableSection>(12, false));
  all.Insert(std::make_unique<TLightGaugeSection>(13, true));
  all.Insert(std::make_unique<TUSection>(1, 2, 3, 14, false));
  all.Insert(std::make_unique<TCSection>(1, 2, 3, 4, 15, true));
  WriteSectionsFile(file, all);
  auto back = ReadSectionsFile(file);
  ASSERT_EQ(back->Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(typeid(*back->At(i)), typeid(*all.At(i)));
    // The IDs run from 11 to 15 in the order of insertion, so this checks the order as well as the
    // values.
    EXPECT_EQ(static_cast<TSection*>(back->At(i))->ID(), 11u + i);
  }
}

TEST_F(SectionsFile, MissingFileGivesTheDefaultAlone) {
  TSectionTypeLists types;
  auto sections = MakeSectionCollection(file, &types);
  ASSERT_EQ(sections->Count(), 1);
  EXPECT_EQ(sections->Limit(), 10);
  EXPECT_EQ(sections->Delta(), 10);
  EXPECT_TRUE(static_cast<TSection*>(sections->At(0))->IsDefault());
  EXPECT_TRUE(types.empty());
}

TEST_F(SectionsFile, DamagedFilesAreRefused) {
  // Builds a sound compound file around the given bytes, so that a refusal comes from the stream's
  // contents. Stream and storage close when the lambda returns, before the file is read.
  auto writeInfo = [&](const Bytes& bytes) {
    TRootStorage root(file, amReadWrite, smExclusive, tmDirect, true);
    TStorageStream info("Info", &root, amReadWrite, true);
    info.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  };
  writeInfo({0x32, 0x00, 0x05, 0x00});  // a collection whose header stops short
  EXPECT_THROW(ReadSectionsFile(file), EGetPutError);
  writeInfo({0x32, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x32, 0x00, 0, 0, 0, 0, 0, 0});  // a list in the list
  EXPECT_THROW(ReadSectionsFile(file), EGetPutError);
  { TRootStorage root(file, amReadWrite, smExclusive, tmDirect, true); }
  EXPECT_THROW(ReadSectionsFile(file), ECDStreamError);  // no stream "Info"
}

// Two sections with one ID: a machine or a project naming it would get the first, whatever the
// second's sizes. Refused naming the file and both sections; one ID in each of two files is no copy.
TEST_F(SectionsFile, TwoSectionsWithOneIdAreRefusedNamingBoth) {
  TDCollection sections(10, 10);
  sections.Insert(std::make_unique<TCSection>(41, 41, 89, 12, 1, false));
  sections.Insert(std::make_unique<TCSection>(41, 41, 70, 10, 2, false));
  sections.Insert(std::make_unique<TCSection>(41, 41, 150, 15, 1, false));
  WriteSectionsFile(file, sections);
  try {
    ReadSectionsFile(file);
    ADD_FAILURE() << "read";
  } catch (const EGetPutError& e) {
    // The message counts sections from 1, while AtFree below counts from 0: its position 2 is the
    // third section, the second holder of ID 1.
    EXPECT_EQ(std::string(e.what()), "Sections file \"" + file + "\": sections 1 and 3 both have the ID 1");
  }
  sections.AtFree(2);
  WriteSectionsFile(file, sections);
  EXPECT_EQ(ReadSectionsFile(file)->Count(), 2);
}

// A section damaged into sizes no roll-former makes is refused by the file's name, not read into
// the sticks of the machines that roll it.
TEST_F(SectionsFile, SectionsOfNoRollFormedSizeAreRefusedNamingTheFile) {
  // Told is only the beginning of the expected message; the check below leaves the rest of the
  // text open.
  const struct {
    const char* Name;
    std::function<std::unique_ptr<TSection>()> Make;
    const char* Told;
  } cases[] = {
      {"a web of 27,392 mm", [] { return std::make_unique<TCSection>(41, 41, 27392, 12, 3, false); },
       "section 2 (ID 3) has a web of 27392 mm"},
      {"a flange of 0", [] { return std::make_unique<TUSection>(0, 41, 89, 4, false); },
       "section 2 (ID 4) has a left flange of 0 mm"},
      {"a flange not a number", [] { return std::make_unique<TUSection>(41, std::nan(""), 89, 5, false); },
       "section 2 (ID 5) has a right flange of NAN mm"},
      {"a negative lip", [] { return std::make_unique<TCSection>(41, 41, 89, -12, 6, false); },
       "section 2 (ID 6) has a lip of -12 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDCollection sections(10, 10);
    sections.Insert(std::make_unique<TCSection>(41, 41, 89, 12, 1, false));
    // The bad section comes second, after a good one with another ID, so the message has to point
    // at section 2 and the refusal cannot be about a repeated ID.
    sections.Insert(c.Make());
    // Writing accepts these sizes; they are refused when the file is read.
    WriteSectionsFile(file, sections);
    try {
      ReadSectionsFile(file);
      ADD_FAILURE() << "read";
    } catch (const EGetPutError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Sections file \"" + file + "\": " + c.Told, 0), 0u) << e.what();
    }
  }
  // A lip of 0 is a channel's own: read.
  TDCollection sections(10, 10);
  sections.Insert(std::make_unique<TCSection>(41, 41, 89, 0, 1, false));
  WriteSectionsFile(file, sections);
  EXPECT_EQ(ReadSectionsFile(file)->Count(), 1);
}
