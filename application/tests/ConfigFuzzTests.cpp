// Damaged machine configurations and tool action files: their deciphered text mutated line by
// line and number by number, and their enciphered bytes cut and damaged. Each is read as what it
// holds or refused with a message naming the file; the file is never written back.
#include "ConfigFixture.h"

#include "gui/SilentBackend.h"
#include "testing/Fuzz.h"

#include <sstream>

namespace ts = testing_support;

namespace {

bool Unended(const std::string& Text) { return Text.empty() || (Text.back() != '\n' && Text.back() != '\r'); }

void ExpectRefusalNamesFile(const std::string& Message, const std::string& File) {
  EXPECT_STRNE(Message.c_str(), "");
  ts::ExpectNamesFile(Message, File);
}

// Section names are read without regard to letter case: a text that holds the name in no case
// at all cannot hold the section.
bool MentionsSection(const std::string& Text, const std::string& Name) {
  const auto lower = [](std::string t) {
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  return lower(Text).find(lower(Name)) != std::string::npos;
}

// A machine that was read can tool every joint its action sets name: each tool is one it has.
void ExpectUsable(const TConfiguration& c) {
  for (const TActionRow& row : c.ActionDefs)
    for (const auto& set : row)
      if (set)
        for (const RActionRecs& r : set->ActionArray)
          for (const RAction& a : r.Actions)
            EXPECT_NE(c.ToolList_Active.Find(a.Action), nullptr)
                << "a machine read names the tool " << a.Action << ", which it lacks";
}

class ConfigFuzz : public ConfigTest {
 protected:
  // The starter template beside the program and the
  // fixture's configuration that has every section the reader knows.
  std::vector<ts::FuzzSeed> MachineSeeds() {
    std::vector<ts::FuzzSeed> s{{"Machine.mcfgx", MachineText}};
    const std::string starter = ShippedConfigurations() + "/Template Machines/Standard 89.tmcfgx";
    if (fs::exists(starter)) s.push_back({"Standard 89.tmcfgx", Deciphered(starter)});
    return s;
  }
  std::vector<ts::FuzzSeed> ActionSeeds() {
    std::vector<ts::FuzzSeed> s{{"Fixture.tax", TaxText}};
    const std::string starter = ShippedConfigurations() + "/Tool Actions/Standard.tax";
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
      ExpectUsable(c);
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
  // The starter tool actions, so that a machine's tools are checked against what they must punch.
  const std::string actions = ShippedConfigurations() + "/Tool Actions/Standard.tax";
  if (fs::exists(actions)) fs::copy_file(actions, ToolActionsDir() + "Standard.tax");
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
      ExpectUsable(c);
    } catch (const std::exception& e) {
      ExpectRefusalNamesFile(e.what(), "Standard.tax");
      o = ts::FuzzOutcome::Refused;
    }
    EXPECT_EQ(ts::ReadFuzzFile(file), bytes) << "the tool action file was changed";
    if (Unended(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a tool action file that ends inside a line was read";
    }
    if (!MentionsSection(text, "TOOL_ACTIONS")) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a tool action file without its list of rows was read";
    }
    return o;
  });
  gui::SetBackend(previous);
}

}  // namespace
