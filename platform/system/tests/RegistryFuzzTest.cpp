// A damaged registry file (the modules' settings): read as the values it holds, and a value
// written afterwards changes none of the others.
#include <gtest/gtest.h>

#include <map>

#include "system/Registry.h"
#include "testing/Fuzz.h"

using namespace sys;
namespace ts = testing_support;

namespace {

using TValues = std::map<std::string, std::pair<std::uint32_t, std::vector<std::uint8_t>>>;

void Collect(Registry& r, const std::string& path, TValues& out, int depth = 0) {
  if (depth > 32) return;
  for (const std::string& n : r.ValueNames(RegRoot::CurrentUser, path)) {
    const auto v = r.GetValue(RegRoot::CurrentUser, path, n);
    if (v) out[path + "|" + n] = {v->Type, v->Data};
  }
  for (const std::string& k : r.SubKeys(RegRoot::CurrentUser, path))
    Collect(r, path.empty() ? k : path + "\\" + k, out, depth + 1);
}

TEST(RegistryFuzz, DamagedFilesAreReadAndKeptWhenAValueIsWritten) {
  const std::string file = ::testing::TempDir() + "/registry-fuzz.txt";
  Registry& r = Registry::Instance();
  ts::FuzzPlan plan;
  plan.Reader = "registry";
  plan.Seeds = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/registry");
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/registry");
  plan.Text = true;
  plan.Words = {"[HKEY_CURRENT_USER\\",
                "[HKCU\\Software]\n",
                "\"=sz:\"",
                "=dword:",
                "=hex:",
                "=hex(7):",
                "\\x4",
                "\\\"",
                ",",
                "\n[",
                "]\n"};
  plan.Cases = 500;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& bytes, bool) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    r.SetFile(file);
    TValues before, after;
    // From the top and from "Software": a file may name a key without the keys above it.
    Collect(r, "", before);
    Collect(r, "Software", before);
    EXPECT_TRUE(r.CreateKey(RegRoot::CurrentUser, "Software\\Fuzz"));
    EXPECT_TRUE(r.SetValue(RegRoot::CurrentUser, "Software\\Fuzz", "written", RegValue::Dword(7)));
    r.Reset();
    Collect(r, "", after);
    Collect(r, "Software", after);
    after.erase("Software\\Fuzz|written");
    before.erase("Software\\Fuzz|written");
    EXPECT_EQ(after, before) << "writing one value changed others";
    return ts::FuzzOutcome::Read;
  });
  r.SetFile("");
  std::remove(file.c_str());
}

}  // namespace
