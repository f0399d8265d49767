// Damaged drawings, text and binary DXF: each is opened as a drawing or refused with a message;
// a drawing that opens saves into a file that opens again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "cadfiles/DxfReader.h"
#include "host/DrawingIo.h"
#include "testing/Fuzz.h"

namespace ts = testing_support;

namespace {

ts::FuzzOutcome OpenDrawing(const ts::FuzzBytes& bytes) {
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
  ts::RunFuzz(plan, [](const std::string&, const ts::FuzzBytes& b, bool) { return OpenDrawing(b); });
}

TEST(DxfFuzz, DamagedBinaryDrawingsAreOpenedOrRefused) {
  ts::FuzzPlan plan;
  plan.Reader = "dxf_binary";
  plan.Seeds = {{"binary_r12.dxf", ts::ReadFuzzFile(std::string(MV_TEST_DATA_DIR) + "/binary_r12.dxf")},
                {"binary_r2000.dxf", ts::ReadFuzzFile(std::string(MV_TEST_DATA_DIR) + "/binary_r2000.dxf")}};
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/dxf_binary");
  plan.Cases = 500;
  ts::RunFuzz(plan, [](const std::string&, const ts::FuzzBytes& b, bool) { return OpenDrawing(b); });
}

}  // namespace
