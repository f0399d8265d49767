// Damaged machine configurations and tool action files: their deciphered text mutated line by
// line and number by number, and their enciphered bytes cut and damaged. Each is read as what it
// holds or refused with a message naming the file; the file is never written back.
#include "ConfigFixture.h"

#include "gui/SilentBackend.h"
#include "testing/Fuzz.h"

#include <sstream>

namespace ts = testing_support;

namespace {

// Refusals whose texts are fixed (tests, callers and translations match them) and do not name the
// file they were raised from.
bool FixedText(const std::string& Message) {
  for (const char* t : {"Invalid intersection in fastener actions.", "Duplicates not allowed: the tool",
                        "Bad action definition in configuration file"})
    if (Message.rfind(t, 0) == 0) return true;
  return false;
}

bool Unended(const std::string& Text) { return Text.empty() || (Text.back() != '\n' && Text.back() != '\r'); }

void ExpectRefusalNamesFile(const std::string& Message, const std::string& File) {
  EXPECT_STRNE(Message.c_str(), "");
  if (!FixedText(Message)) ts::ExpectNamesFile(Message, File);
}

class ConfigFuzz : public ConfigTest {
 protected:
  // The starter template beside the program (set aside by the fixture while it runs) and the
  // fixture's configuration that has every section the reader knows.
  std::vector<ts::FuzzSeed> MachineSeeds() {
    std::vector<ts::FuzzSeed> s{{"Machine.mcfgx", MachineText}};
    const std::string starter = StarterAside() + "/Template Machines/Standard 89.tmcfgx";
    if (fs::exists(starter)) s.push_back({"Standard 89.tmcfgx", Deciphered(starter)});
    return s;
  }
  std::vector<ts::FuzzSeed> ActionSeeds() {
    std::vector<ts::FuzzSeed> s{{"Fixture.tax", TaxText}};
    const std::string starter = StarterAside() + "/Tool Actions/Standard.tax";
    if (fs::exists(starter)) s.push_back({"Standard.tax", Deciphered(starter)});
    return s;
  }
  // The seed text enciphered; its bytes damaged when Raw (the case is then the enciphered file).
  static std::string Scrambled(const std::string& text) {
    std::string out(text.size(), '\0');
    MemoryEncrypt(text.data(), text.size(), out.data(), ConfigurationKey(), out.size());
    return out;
  }

  // Reads File as a saved configuration; Read or Refused with a message naming it.
  ts::FuzzOutcome ReadMachine(const std::string& File, const std::string& Bytes) {
    WritePlain(UserConfigDir() + File, Bytes);
    try {
      TConfiguration c(fs::path(File).stem().string(), TConfigType::ctSaved);
      EXPECT_EQ(ts::ReadFuzzFile(UserConfigDir() + File), Bytes) << "the configuration file was changed";
      return ts::FuzzOutcome::Read;
    } catch (const std::exception& e) {
      ExpectRefusalNamesFile(e.what(), File);
      return ts::FuzzOutcome::Refused;
    }
  }

  std::ostringstream shown;
  gui::TSilentBackend desk{&shown};
};

TEST_F(ConfigFuzz, DamagedMachineConfigurationsAreReadOrRefused) {
  gui::IBackend* previous = gui::SetBackend(&desk);
  services.AcceptAll = true;  // a damaged file may make the reader warn: every message is taken
  ts::FuzzPlan plan;
  plan.Reader = "machine_configuration";
  plan.Seeds = MachineSeeds();
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "machine_configuration");
  plan.Text = true;
  plan.Words = {"[GENERAL]\n",
                "[TOOLS]\n",
                "[FASTENER_ACTIONS]\n",
                "[TOOL_ACTION_FILES]\n",
                "[CHAMFER]\n",
                "=",
                "Frame_Mode=",
                "Kerf=",
                "dsBoltLine",
                "\n[",
                "]\n"};
  plan.Cases = 600;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& text, bool) {
    const ts::FuzzOutcome o = ReadMachine("Case.mcfgx", Scrambled(text));
    // A text that is empty or ends inside its last line cannot be all there.
    if (Unended(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a configuration that ends inside a line was read";
    }
    return o;
  });
  // The enciphered bytes themselves damaged.
  plan.Reader = "machine_configuration_bytes";
  for (auto& s : plan.Seeds) s.Bytes = Scrambled(s.Bytes);
  plan.Kept.clear();
  plan.Text = false;
  plan.Cases = 200;
  ts::RunFuzz(plan,
              [&](const std::string&, const ts::FuzzBytes& bytes, bool) { return ReadMachine("Case.mcfgx", bytes); });
  gui::SetBackend(previous);
}

TEST_F(ConfigFuzz, DamagedToolActionFilesAreReadOrRefused) {
  gui::IBackend* previous = gui::SetBackend(&desk);
  services.AcceptAll = true;
  WriteScrambled(UserConfigDir() + "Machine.mcfgx", MachineText);
  ts::FuzzPlan plan;
  plan.Reader = "tool_actions";
  plan.Seeds = ActionSeeds();
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "tool_actions");
  plan.Text = true;
  plan.Words = {"[GENERAL]\n", "[TOOL_ACTIONS]\n", "Orientation=", "&", ":", "@", "|", "-", ",", "d1d1", "ww-wl"};
  plan.Cases = 600;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& text, bool) {
    const std::string file = ToolActionsDir() + "Standard.tax";
    const std::string bytes = Scrambled(text);
    WritePlain(file, bytes);
    ts::FuzzOutcome o = ts::FuzzOutcome::Read;
    try {
      TConfiguration c("Machine", TConfigType::ctSaved);
      c.BuildActions("Standard");
    } catch (const std::exception& e) {
      ExpectRefusalNamesFile(e.what(), "Standard.tax");
      o = ts::FuzzOutcome::Refused;
    }
    EXPECT_EQ(ts::ReadFuzzFile(file), bytes) << "the tool action file was changed";
    if (Unended(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a tool action file that ends inside a line was read";
    }
    if (text.find("TOOL_ACTIONS") == std::string::npos) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a tool action file without its list of rows was read";
    }
    return o;
  });
  gui::SetBackend(previous);
}

}  // namespace
