// Damaged drawings, text and binary DXF: each is opened as a drawing or refused with a message;
// a drawing that opens saves into a file that opens again, in our reader and in ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "cadfiles/DxfReader.h"
#include "host/DrawingIo.h"
#include "testing/Fuzz.h"
#include "testing/RunCommand.h"

namespace ts = testing_support;

namespace {

namespace fs = std::filesystem;

// Where each saved drawing is kept for ezdxf, which reads them all at the end of a test (one run
// of it for all), beside the case it came from.
struct SavedDrawings {
  std::string Reader;
  fs::path Folder;
  int Count = 0;
  explicit SavedDrawings(const std::string& reader)
      : Reader(reader), Folder(fs::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-saved-" + reader)) {
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  ~SavedDrawings() { fs::remove_all(Folder); }
  void Keep(const std::string& saved, const ts::FuzzBytes& from) {
    const std::string name = "case-" + std::to_string(++Count);
    fs::copy_file(saved, Folder / (name + ".dxf"), fs::copy_options::overwrite_existing);
    std::ofstream(Folder / (name + ".from"), std::ios::binary).write(from.data(), std::streamsize(from.size()));
  }
  // ezdxf opens every drawing saved; the refused ones are named with why, and the cases they were
  // saved from kept as the fuzzing keeps a case that broke a rule.
  void ExpectEzdxfOpensThem() const {
    const auto r =
        ts::RunCommand("/usr/bin/python3 '" MV_TEST_DATA_DIR "/ezdxf_open_all.py' '" + Folder.string() + "' 2>&1");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, "") << "drawings saved from damaged ones that ezdxf refuses";
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("case-", 0) == 0 && line.find(".dxf:") != std::string::npos) {
        const std::string name = line.substr(0, line.find(".dxf:"));
        const std::string kept = ts::KeepFailedCase(Reader + "-ezdxf", std::stoi(name.substr(5)),
                                                    ts::ReadFuzzFile(Folder / (name + ".from")));
        std::fprintf(stderr, "%s: %s kept as %s\n", Reader.c_str(), name.c_str(), kept.c_str());
      }
  }
};

ts::FuzzOutcome OpenDrawing(const ts::FuzzBytes& bytes, SavedDrawings& kept) {
  const std::string path = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "-fuzz.dxf";
  const std::string again = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "-fuzz-again.dxf";
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  std::unique_ptr<host::Drawing> d;
  try {
    d = host::load_drawing(path, 1);
  } catch (const std::exception& e) {
    EXPECT_STRNE(e.what(), "");
    return ts::FuzzOutcome::Refused;
  }
  EXPECT_EQ(ts::ReadFuzzFile(path), bytes) << "the drawing opened was changed";
  host::save_drawing(*d, again);
  d.reset();
  kept.Keep(again, bytes);
  EXPECT_NO_THROW(host::load_drawing(again, 2)) << "a drawing read from a damaged file saves unreadably";
  return ts::FuzzOutcome::Read;
}

TEST(DxfFuzz, DamagedTextDrawingsAreOpenedOrRefused) {
  ts::FuzzPlan plan;
  plan.Reader = "dxf_text";
  for (auto& s : ts::FuzzFilesOf(MV_TEST_DATA_DIR, {".dxf"}))
    if (s.Name.rfind("binary_", 0) != 0) plan.Seeds.push_back(s);
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/dxf_text");
  plan.Text = true;
  plan.Words = {"0\nSECTION\n", "0\nENDSEC\n", "0\nEOF\n",      "0\nLINE\n",   "0\nINSERT\n2\n*D1\n",
                "0\nBLOCK\n",   "0\nENDBLK\n", "0\nPOLYLINE\n", "0\nSEQEND\n", "0\nLWPOLYLINE\n90\n",
                "5\n",          "330\n",       "1071\n"};
  plan.Cases = 500;
  SavedDrawings kept(plan.Reader);
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& b, bool) { return OpenDrawing(b, kept); });
  kept.ExpectEzdxfOpensThem();
}

TEST(DxfFuzz, DamagedBinaryDrawingsAreOpenedOrRefused) {
  ts::FuzzPlan plan;
  plan.Reader = "dxf_binary";
  plan.Seeds = {{"binary_r12.dxf", ts::ReadFuzzFile(std::string(MV_TEST_DATA_DIR) + "/binary_r12.dxf")},
                {"binary_r2000.dxf", ts::ReadFuzzFile(std::string(MV_TEST_DATA_DIR) + "/binary_r2000.dxf")}};
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/dxf_binary");
  plan.Cases = 500;
  SavedDrawings kept(plan.Reader);
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& b, bool) { return OpenDrawing(b, kept); });
  kept.ExpectEzdxfOpensThem();
}

// Damage the fuzzing found saved so that ezdxf refused the file: each such drawing is refused as
// it is opened, or saved so that ezdxf opens it.
TEST(DxfFuzz, DamageThatOtherReadersRefuseIsRefusedOrSavedReadably) {
  const std::string drawing = ts::ReadFuzzFile(std::string(MV_TEST_DATA_DIR) + "/viewport.dxf");
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string t = drawing;
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"a header variable without its \"$\"", changed("  9\n$ACADVER\n",
                                                      "  9\n\xE2\x80\x94"
                                                      "ACADVER\n")},
      {"the model space's block record renamed", changed("  2\n*Model_Space\n", "  2\n. *Model_Space\n")},
      {"the model space's block record renamed to a name a special block may have",
       changed("  2\n*Model_Space\n", "  2\n*]\n")},
      {"the model space's block renamed", changed("  2\n*Model_Space\n 70\n", "  2\n. *Model_Space\n 70\n")},
      {"every name of it",
       [&] {
         std::string t = drawing;
         for (auto at = t.find("\n*Model_Space\n"); at != std::string::npos; at = t.find("\n*Model_Space\n", at + 3))
           t.insert(at + 1, ". ");
         return t;
       }()},
      {"a layout without its plot settings marker", changed("100\nAcDbPlotSettings\n", "")},
      {"the entities' section renamed", changed("  2\nENTITIES\n", "  2\nEN((((TITIES\n")},
      {"an application's list not closed", changed("102\n{ACAD_REACTORS\n330\nE\n102\n}\n", "102\n{ACA\n330\nE\n")},
      {"a layout's plot settings marker damaged", changed("100\nAcDbPlotSettings\n", "100\nAcDbPlxtSettings\n")},
      // Other readers take 211 to 213 for the X of a point, as a leader's directions are.
      {"a real of an object turned into the X of a point without its Y",
       changed("143\n0.03937007874\n", "211\n0.03937007874\n")},
      {"the root dictionary renamed", changed("  0\nDICTIONARY\n", "  0\nDICTttIONARY\n")},
      {"an entity's layer name with a NUL",
       changed("AcDbEntity\n  8\n0\n100\nAcDbLine\n",
               "AcDbEntity\n  8\n0" + std::string(1, '\0') + "x\n100\nAcDbLine\n")},
  };
  SavedDrawings kept("damage-ezdxf-refused");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenDrawing(c.Bytes, kept);
  }
  kept.ExpectEzdxfOpensThem();
  // A name that cannot be written as it was read would put the entity on a layer, or make a
  // block, that no table holds.
  for (const auto& c : cases) {
    const std::string name = c.Name;
    if (name.find("NUL") != std::string::npos || name.find("renamed") != std::string::npos ||
        name.find("not closed") != std::string::npos) {
      EXPECT_EQ(OpenDrawing(c.Bytes, kept), ts::FuzzOutcome::Refused) << name;
    }
  }
}

}  // namespace
