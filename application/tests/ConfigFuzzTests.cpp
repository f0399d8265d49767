// Damaged machine configurations and tool action files: their deciphered text mutated line by
// line and number by number, and their enciphered bytes cut and damaged. Each is read as what it
// holds or refused with a message naming the file; the file is never written back.
#include "ConfigFixture.h"

#include "gui/SilentBackend.h"
#include "testing/Fuzz.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace ts = testing_support;

namespace {

bool Unended(const std::string& Text) { return Text.empty() || (Text.back() != '\n' && Text.back() != '\r'); }

std::vector<std::string> LinesOf(const std::string& Text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '\r' && Text[i] != '\n') {
      line += Text[i];
      continue;
    }
    if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The rule of the library files, told independently: a line holding a control character (a tab
// aside) or longer than any line a writer makes cannot be read as what was written.
bool Garbled(const std::string& Text) {
  for (const std::string& l : LinesOf(Text)) {
    if (l.size() > MaxConfigLineLength) return true;
    for (char c : l)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7F') return true;
  }
  return false;
}

std::string Bare(std::string t) {
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.erase(0, 1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.pop_back();
  return t;
}

std::string Lower(std::string t) {
  for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// A general value of the machine that its reader takes (from [GENERAL] before
// [GENERAL_OPTIONAL], the first line of a key) and that is no number as a whole.
bool GeneralValueIsNoNumber(const std::string& Text) {
  std::map<std::string, std::map<std::string, std::string>> first;  // section, key: value
  std::string section;
  for (const std::string& raw : LinesOf(Text)) {
    const std::string l = Bare(raw);
    if (l.size() >= 2 && l.front() == '[' && l.back() == ']') {
      section = Lower(Bare(l.substr(1, l.size() - 2)));
      continue;
    }
    const auto eq = l.find('=');
    if (eq == std::string::npos || section.empty()) continue;
    first[section].emplace(Lower(Bare(l.substr(0, eq))), Bare(l.substr(eq + 1)));
  }
  for (const char* key :
       {"tripleholespacing", "kerf", "boxingoffset", "tabheight", "bolt_web2center", "flangeholeheight"})
    for (const char* sec : {"general", "general_optional"})
      if (auto it = first[sec].find(key); it != first[sec].end()) {
        const std::string& v = it->second;
        char* end = nullptr;
        const double d = v.empty() ? 0 : std::strtod(v.c_str(), &end);
        if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(d) ||
            v.find_first_of("xXpP") != std::string::npos)
          return true;
        break;
      }
  return false;
}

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
  plan.Words = {"[GENERAL]\n", "[TOOLS]\n", "[FASTENER_ACTIONS]\n", "[TOOL_ACTION_FILES]\n",
                "[CHAMFER]\n", "=",         "Frame_Mode=",          "Kerf=",
                "Dimple1=",    "30,5",      std::string(1, '\0'),   "dsBoltLine",
                "\n[",         "]\n"};
  plan.Cases = 600;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& text, bool) {
    const ts::FuzzOutcome o = ReadMachine("Case.mcfgx", Scrambled(text));
    // A text that is empty or ends inside its last line cannot be all there.
    if (Unended(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a configuration that ends inside a line was read";
    }
    if (Garbled(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a configuration with a garbled line was read";
    }
    if (GeneralValueIsNoNumber(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a configuration with a general value that is no number was read";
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
  plan.Words = {"[GENERAL]\n",
                "[TOOL_ACTIONS]\n",
                "Orientation=",
                "&",
                ":",
                "@",
                "|",
                "-",
                ",",
                "d1d1",
                "ww-wl",
                std::string(1, '\0'),
                std::string(MaxConfigLineLength + 1, 'x')};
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
    if (Garbled(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a tool action file with a garbled line was read";
    }
    if (!MentionsSection(text, "TOOL_ACTIONS")) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "a tool action file without its list of rows was read";
    }
    return o;
  });
  gui::SetBackend(previous);
}

}  // namespace
