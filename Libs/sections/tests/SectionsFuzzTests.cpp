// Damaged sections files: the compound file and its stream "Info" cut and mutated. Each is read
// as the sections it holds or refused with the reader's errors, naming the file.
#include "collections/Collections.h"
#include "compound/CompDoc.h"
#include "sections/Sections.h"
#include "system/ByteStream.h"
#include "testing/Fuzz.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace ts = testing_support;

namespace {

// Two runs share one check: first the whole file is damaged, then only the stream "Info", so that
// the reading of the collection itself is reached through an intact compound file.
TEST(SectionsFuzz, DamagedFilesAreReadOrRefused) {
  RegisterSectionTypes();
  std::string t = (fs::temp_directory_path() / "sectionsfuzz-XXXXXX").string();
  ASSERT_NE(mkdtemp(t.data()), nullptr);
  const fs::path dir = t;
  // The sections file the build writes beside the program, with every section class.
  const fs::path starter = fs::path(MV_BINARY_DIR) / "bin" / "Sections.mvs";
  ASSERT_TRUE(fs::exists(starter)) << starter;
  const std::string file = (dir / "Sections.mvs").string();
  auto write = [&](const std::string& b) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the reader opens the file.
    std::ofstream(file, std::ios::binary).write(b.data(), std::streamsize(b.size()));
  };
  auto read = [&](const ts::FuzzBytes& bytes, bool cut) {
    write(bytes);
    ts::FuzzOutcome o = ts::FuzzOutcome::Read;
    try {
      auto sections = ReadSectionsFile(file);
      for (TObject* s : *sections) EXPECT_NE(s, nullptr);
    } catch (const std::exception& e) {
      ts::ExpectNamesFile(e.what(), file);
      o = ts::FuzzOutcome::Refused;
    }
    // Checked for read and refused files alike: reading must leave the bytes on disk as they were.
    EXPECT_EQ(ts::ReadFuzzFile(file), bytes) << "the sections file was changed";
    // A cut input has lost data, so reading it without an error is a failure; a mutated one may go
    // either way.
    if (cut) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a sections file cut short was read";
    }
    return o;
  };

  ts::FuzzPlan plan;
  plan.Reader = "sections_file";
  plan.Seeds = {{"Sections.mvs", ts::ReadFuzzFile(starter)}};
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "sections_file");
  plan.Cases = 300;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& b, bool cut) { return read(b, cut); });

  // The stream "Info" damaged inside a sound compound file.
  plan.Reader = "sections_info";
  // The seeds stay from the first run, since the damage again starts from the starter file.
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "sections_info");
  plan.Cases = 400;
  plan.Make = [&](const ts::FuzzSeed& s, int, ts::FuzzMutator& mutate, bool cut) {
    write(s.Bytes);
    std::vector<std::uint8_t> info;
    {
      // The inner block closes the stream and then the storage before the file is removed and
      // built anew.
      TRootStorage root(file, amRead, smExclusive, tmDirect, false);
      TStorageStream in("Info", &root, amRead, false);
      info.resize(std::size_t(in.GetSize()));
      in.ReadBuffer(info.data(), std::int64_t(info.size()));
    }
    std::string b(info.begin(), info.end());
    // The damage is done to the stream's bytes alone; the storage built around them below is
    // written normally and fits their new length.
    b = cut ? mutate.Truncate(b) : mutate(b);
    fs::remove(file);
    {
      TRootStorage root(file, amReadWrite, smExclusive, tmDirect, true);
      TStorageStream out("Info", &root, amReadWrite, true);
      out.WriteBuffer(b.data(), std::int64_t(b.size()));
    }
    return ts::ReadFuzzFile(file);
  };
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& b, bool cut) { return read(b, cut); });
  fs::remove_all(dir);
}

}  // namespace
