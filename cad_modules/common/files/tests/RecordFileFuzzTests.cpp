// Damaged library record files (the modules' wall, floor and truss system files): each reads as
// the lines it holds, and an editor writes back only a file that was read whole, keeping every
// line it did not edit; a file it cannot take stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "host/HostFiles.h"
#include "testing/Fuzz.h"

namespace ts = testing_support;

namespace {

class RecordFileFuzz : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    library_ = ::testing::TempDir() + "/record-file-fuzz-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  std::string library_;
};

TEST_F(RecordFileFuzz, DamagedFilesReadAsTheyStandAndAreWrittenBackOnlyWhole) {
  const std::string root = MV_SOURCE_DIR;
  struct Kind {
    record_file_kind kind;
    const char* seed;
  };
  const Kind kinds[] = {
      {{"wal", "wall system", header_rule::trailing_blanks_ignored},
       "/cad_modules/framing/layout/tests/data/Generic.wal"},
      {{"wal", "wall system", header_rule::trailing_blanks_ignored},
       "/cad_modules/framing/dialogs/tests/data/materials.wal"},
      {{"da7", "floor system", header_rule::exact}, "/cad_modules/floor/library/tests/data/Generic.da7"},
      {{"da7", "floor system", header_rule::exact}, "/cad_modules/floor/library/tests/data/Headers.da7"},
      {{"da6", "truss system", header_rule::trailing_blanks_ignored}, "/cad_modules/truss/model/tests/data/A.da6"},
  };
  const record_editor members{"MEMBER ", 1, {"[MEMBER]"}, false, false};
  ts::FuzzPlan plan;
  plan.Reader = "record_file";
  plan.Text = true;
  for (const Kind& k : kinds) {
    const std::filesystem::path p = root + k.seed;
    plan.Seeds.push_back({k.kind.extension + ":" + p.filename().string(), ts::ReadFuzzFile(p)});
  }
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/record_file");
  plan.Words = {"[MEMBER]", "[MEMBER] ", "\r\n",  "MEMBER \"C20015\" ",
                "\"",       "EOL",       "ENDMV", std::string(kModuleLineLength + 1, 'x')};
  plan.Cases = 500;
  ts::RunFuzz(plan, [&](const std::string& name, const ts::FuzzBytes& bytes, bool) {
    const std::string ext = name.substr(0, name.find(':'));
    const record_file_kind& kind =
        std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) { return k.kind.extension == ext; })->kind;
    const std::string file = library_ + "Case." + kind.extension;
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    const record_file_text text = read_record_file(kind, "Case");
    EXPECT_TRUE(text.opened);
    // The rule, told independently: the byte order mark dropped, then the first line that is too
    // long or holds a control character, or else a last line without its end, stops the reading.
    const std::string body = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
    const std::vector<std::string> lines = host::text_lines(body);
    auto damaged = [](const std::string& l) {
      return l.size() > kModuleLineLength || std::any_of(l.begin(), l.end(), [](char c) {
               return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7F';
             });
    };
    const auto first_damage = std::find_if(lines.begin(), lines.end(), damaged);
    const bool cut = !body.empty() && body.back() != '\n' && body.back() != '\r';
    EXPECT_EQ(text.whole, first_damage == lines.end() && !cut);
    EXPECT_EQ(text.sound(), text.whole && !body.empty());
    EXPECT_EQ(text.reason.empty(), text.sound());
    EXPECT_EQ(text.over_long, first_damage != lines.end() && first_damage->size() > kModuleLineLength);
    if (text.whole) {
      EXPECT_EQ(text.lines, lines) << "the file was not read as it stands";
    } else {
      const std::size_t held =
          first_damage == lines.end() ? lines.size() : std::size_t(first_damage - lines.begin()) + 1;
      EXPECT_EQ(text.lines.size(), held) << "the reading did not stop at the damage";
      if (text.lines.size() == held) {
        EXPECT_TRUE(std::equal(text.lines.begin(), text.lines.end() - 1, lines.begin()))
            << "a line before the damage changed";
      }
      EXPECT_NE(text.refusal().find(file), std::string::npos) << "the refusal names no file";
    }
    const bool stored = store_record(kind, "Case", members, "FUZZ", "MEMBER \"FUZZ\" 1 2 3");
    const std::string after = ts::ReadFuzzFile(file);
    if (!text.whole || !stored) {
      EXPECT_FALSE(stored && !text.whole) << "a file read in part was written back";
      EXPECT_EQ(after, bytes) << "a file the editor did not take was changed";
      return text.whole ? ts::FuzzOutcome::Read : ts::FuzzOutcome::Refused;
    }
    // No seed holds a record of that name: every line is kept, in order, and the new one is there.
    const std::vector<std::string> again = host::text_lines(after);
    std::vector<std::string> rest;
    bool found = false;
    for (const std::string& l : again)
      (l == "MEMBER \"FUZZ\" 1 2 3" && !found) ? void(found = true) : rest.push_back(l);
    EXPECT_TRUE(found);
    EXPECT_EQ(rest, lines) << "the editor lost or changed lines it did not edit";
    return ts::FuzzOutcome::Read;
  });
}

}  // namespace
