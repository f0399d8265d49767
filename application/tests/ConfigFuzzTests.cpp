// Damaged machine configurations and tool action files: their deciphered text mutated line by
// line and number by number, and their enciphered bytes cut and damaged. Each is read as what it
// holds or refused with a message naming the file; the file is never written back. A machine that
// is read frames a wall into the same stick records as the intact machine, or differs only where
// the damaged file itself says something other than the intact one.
#include "ConfigFixture.h"
#include "FramingFixture.h"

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
          for (const RAction& a : r.Actions) {
            EXPECT_NE(c.ToolList_Active.Find(a.Action), nullptr)
                << "a machine read names the tool " << a.Action << ", which it lacks";
          }
}

// The stick records a wall of the machine makes: a 3000 long wall of two plates, four studs and a
// noggin across them, each record's name, length and machine operations (tool @ position).
std::string StickRecords(TConfiguration& machine) {
  TTestFrame frame;
  frame.Config = &machine;
  TFrameEntities drawing(10, 10, nullptr, &frame);
  InsertEntity(drawing, std::make_unique<TPlate>("B", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, &machine));
  InsertEntity(drawing, std::make_unique<TPlate>("T", RPoint2D{0, 2400}, RPoint2D{3000, 2400}, nullptr, &machine));
  for (double x : {20.5, 956.0, 1912.0, 2979.5})
    InsertEntity(drawing, std::make_unique<TStud>("S", RPoint2D{x, -20.5}, RPoint2D{x, 2420.5}, nullptr, &machine));
  InsertEntity(drawing, std::make_unique<TStud>("N", RPoint2D{0, 1200}, RPoint2D{3000, 1200}, nullptr, &machine));
  try {
    drawing.GenerateOperations();
  } catch (const std::exception& e) {
    return std::string("not tooled: ") + e.what();
  }
  std::string out;
  for (int i = 0; i < drawing.Count(); ++i)
    if (auto* s = dynamic_cast<TFrameObject*>(drawing.Entity(i))) {
      const RStickData d = s->StickData();
      out += d.Name + " " + std::to_string(d.Length) + ": " + d.Operations + "\n";
    }
  return out;
}

// An ini text read on its own: each line's section (lower case), key (lower case) and value, in
// file order.
struct IniLine {
  std::string Section, Key, Value;
};
std::vector<IniLine> IniLines(const std::string& Text) {
  std::vector<IniLine> out;
  std::string section;
  for (std::string raw : LinesOf(Text)) {
    if (raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
    const std::string l = Bare(raw);
    if (l.empty() || l.front() == ';') continue;
    if (l.size() >= 2 && l.front() == '[' && l.back() == ']') {
      section = Lower(Bare(l.substr(1, l.size() - 2)));
      continue;
    }
    const auto eq = l.find('=');
    if (eq == std::string::npos) continue;
    std::string value = Bare(l.substr(eq + 1));
    // A tool without a number of the machine is written 255 and may be given as -1.
    if ((section == "tools" || section == "tools_optional_on" || section == "tools_optional_off") && value == "-1")
      value = "255";
    out.push_back({section, Lower(Bare(l.substr(0, eq))), value});
  }
  return out;
}

// Values the same as numbers (each part of a point), else as texts without letter case.
bool SameValue(const std::string& a, const std::string& b) {
  const auto parts = [](const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) out.push_back(Bare(part));
    return out;
  };
  const std::vector<std::string> pa = parts(a), pb = parts(b);
  bool numbers = pa.size() == pb.size() && !pa.empty(), same = true;
  for (std::size_t i = 0; i < pa.size() && numbers; ++i) {
    char *ea = nullptr, *eb = nullptr;
    const double da = std::strtod(pa[i].c_str(), &ea), db = std::strtod(pb[i].c_str(), &eb);
    numbers = !pa[i].empty() && !pb[i].empty() && *ea == '\0' && *eb == '\0';
    same = same && da == db;
  }
  return numbers ? same : Lower(a) == Lower(b);
}

// The sections a reader takes one key from either of.
std::string Group(const std::string& section) {
  for (const std::string g : {"general", "plate", "stud"})
    if (section == g || section == g + "_optional") return g;
  return section;
}
// Sections whose keys are only places in a list.
bool ListSection(const std::string& section) {
  return section == "tool_action_files" || section == "plate_types" || section == "stud_types" || section == "chamfer";
}

// Where a machine read from Damaged writes (Read) otherwise than the intact one (Intact), the
// damaged file says so: each line of Read that Intact lacks stands in the damaged text, and a key
// of Intact that Read lacks altogether stands nowhere in it. Returns what breaks that, or "".
std::string NotAsTheFileSays(const std::string& Damaged, const std::string& Read, const std::string& Intact) {
  const std::vector<IniLine> file = IniLines(Damaged), read = IniLines(Read), intact = IniLines(Intact);
  const auto in = [](const std::vector<IniLine>& lines, const IniLine& l, bool anyValue) {
    return std::any_of(lines.begin(), lines.end(), [&](const IniLine& o) {
      if (Group(o.Section) != Group(l.Section)) return false;
      if (ListSection(l.Section)) return SameValue(o.Value, l.Value);
      return o.Key == l.Key && (anyValue || SameValue(o.Value, l.Value));
    });
  };
  for (const IniLine& l : read)
    if (!in(intact, l, false) && !in(file, l, false))
      return "[" + l.Section + "] " + l.Key + "=" + l.Value + " was read, which the file does not say";
  for (const IniLine& l : intact)
    if (!ListSection(l.Section) && !in(read, l, true) && in(file, l, true))
      return "[" + l.Section + "] " + l.Key + " is in the file but was not read";
  return "";
}

// A tool action file as it reads on its own: its orientation, then each row (in TOOL_ACTIONS
// order) with every key and value of its section.
std::vector<std::string> ActionRows(const std::string& Text) {
  const std::vector<IniLine> lines = IniLines(Text);
  std::vector<std::string> rows{"orientation"};
  for (const IniLine& l : lines)
    if (l.Section == "general" && l.Key == "orientation") rows[0] += "=" + l.Value;
  for (const IniLine& r : lines) {
    if (r.Section != "tool_actions") continue;
    std::string row = r.Value + ":";
    for (const IniLine& l : lines)
      if (!r.Value.empty() && l.Section == Lower(r.Value)) row += " " + l.Key + "=" + l.Value;
    rows.push_back(row);
  }
  return rows;
}

class ConfigFuzz : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    ResetFileVersion();
    ResetEnvironmentOptions();
    RegisterFramingTypes();
    MakeFramingLayers();
  }
  void TearDown() override {
    TLayers::ReleaseInstance();
    ResetEnvironmentOptions();
    ConfigTest::TearDown();
  }
  // The tool action file each machine seed is read with: the fixture's machine with the
  // fixture's actions, the starter machine with the starter actions.
  void ActionsFor(const std::string& Case) {
    const std::string starter = ShippedConfigurations() + "/Tool Actions/Standard.tax";
    if (Case.rfind("Standard 89.tmcfgx", 0) == 0 && fs::exists(starter))
      fs::copy_file(starter, ToolActionsDir() + "Standard.tax", fs::copy_options::overwrite_existing);
    else
      WriteScrambled(ToolActionsDir() + "Standard.tax", TaxText);
  }
  // Each machine seed as it is read intact: what its machine writes and the sticks it makes.
  std::map<std::string, std::pair<std::string, std::string>> IntactMachines;
  // A check of a machine read from the case Name of damaged Text: it frames the wall as the
  // intact machine does, or its file says otherwise.
  std::function<void(TConfiguration&)> Compared(const std::string& Name, const std::string& Text) {
    return [this, Name, Text](TConfiguration& c) {
      const auto it = IntactMachines.find(Name.substr(0, Name.find(" #")));
      if (it == IntactMachines.end() || StickRecords(c) == it->second.second) return;
      // A machine naming no tool action file is read with the warning that it has none, and so
      // without its tools: the file was cut before them.
      if (c.ToolActionFiles.empty()) return;
      const std::string written = c.FileText();
      EXPECT_EQ(NotAsTheFileSays(Text, written, it->second.first), "")
          << "a damaged machine was read and makes other sticks";
      EXPECT_NE(written, it->second.first) << "the same machine values make other sticks";
    };
  }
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

  // Reads File as a saved configuration; Read or Refused with a message naming it. A machine read
  // is handed to Read.
  ts::FuzzOutcome ReadMachine(const std::string& File, const std::string& Bytes,
                              const std::function<void(TConfiguration&)>& Read = {}) {
    WritePlain(UserConfigDir() + File, Bytes);
    try {
      TConfiguration c(fs::path(File).stem().string(), TConfigType::ctSaved);
      EXPECT_EQ(ts::ReadFuzzFile(UserConfigDir() + File), Bytes) << "the configuration file was changed";
      ExpectUsable(c);
      if (Read) Read(c);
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
  for (const ts::FuzzSeed& seed : MachineSeeds()) {
    ActionsFor(seed.Name);
    ASSERT_EQ(ReadMachine("Case.mcfgx", Scrambled(seed.Bytes),
                          [&](TConfiguration& c) {
                            IntactMachines[seed.Name] = {c.FileText(), StickRecords(c)};
                          }),
              ts::FuzzOutcome::Read)
        << seed.Name;
  }
  // The starter machine tools the wall: its swages (tool 5) reach the records.
  if (const auto starter = IntactMachines.find("Standard 89.tmcfgx"); starter != IntactMachines.end()) {
    EXPECT_NE(starter->second.second.find(";5@"), std::string::npos) << starter->second.second;
  }
  plan.Reader = "machine_configuration";
  plan.Seeds = MachineSeeds();
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "machine_configuration");
  plan.Text = true;
  plan.Words = {"[GENERAL]\n", "[TOOLS]\n", "[FASTENER_ACTIONS]\n", "[TOOL_ACTION_FILES]\n",
                "[CHAMFER]\n", "=",         "Frame_Mode=",          "Kerf=",
                "Dimple1=",    "30,5",      std::string(1, '\0'),   "dsBoltLine",
                "\n[",         "]\n"};
  plan.Cases = 600;
  ts::RunFuzz(plan, [&](const std::string& name, const ts::FuzzBytes& text, bool) {
    ActionsFor(name);
    const ts::FuzzOutcome o = ReadMachine("Case.mcfgx", Scrambled(text), Compared(name, text));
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
  ts::RunFuzz(plan, [&](const std::string& name, const ts::FuzzBytes& bytes, bool) {
    ActionsFor(name);
    std::string text(bytes.size(), '\0');
    MemoryDecrypt(bytes.data(), bytes.size(), text.data(), ConfigurationKey(), text.size());
    return ReadMachine("Case.mcfgx", bytes, Compared(name, text));
  });
  gui::SetBackend(previous);
}

TEST_F(ConfigFuzz, DamagedToolActionFilesAreReadOrRefused) {
  gui::IBackend* previous = gui::SetBackend(&desk);
  services.AcceptAll = true;
  // The fixture's actions on the fixture's machine, the starter actions on the starter machine.
  WriteScrambled(UserConfigDir() + "Machine.mcfgx", MachineText);
  const std::string starter = ShippedConfigurations() + "/Template Machines/Standard 89.tmcfgx";
  WriteScrambled(UserConfigDir() + "Starter.mcfgx", fs::exists(starter) ? Deciphered(starter) : MachineText);
  const auto machineOf = [](const std::string& name) {
    return name.rfind("Standard.tax", 0) == 0 ? "Starter" : "Machine";
  };
  const std::vector<ts::FuzzSeed> seeds = ActionSeeds();
  std::map<std::string, std::string> intact;  // each seed's stick records
  for (const ts::FuzzSeed& seed : seeds) {
    WriteScrambled(ToolActionsDir() + "Standard.tax", seed.Bytes);
    TConfiguration c(machineOf(seed.Name), TConfigType::ctSaved);
    intact[seed.Name] = StickRecords(c);
  }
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
  ts::RunFuzz(plan, [&](const std::string& name, const ts::FuzzBytes& text, bool) {
    const std::string file = ToolActionsDir() + "Standard.tax";
    const std::string bytes = Scrambled(text);
    // The machine is read with its intact actions, then given the damaged ones.
    const std::string seedName = name.substr(0, name.find(" #"));
    const auto seed = std::find_if(seeds.begin(), seeds.end(), [&](const auto& s) { return s.Name == seedName; });
    WriteScrambled(file, seed != seeds.end() ? seed->Bytes : TaxText);
    TConfiguration c(machineOf(name), TConfigType::ctSaved);
    WritePlain(file, bytes);
    ts::FuzzOutcome o = ts::FuzzOutcome::Read;
    try {
      c.BuildActions("Standard");
      ExpectUsable(c);
      // Other sticks come only from a file whose rows say other than the intact file's.
      if (seed != seeds.end() && StickRecords(c) != intact[seedName]) {
        EXPECT_NE(ActionRows(text), ActionRows(seed->Bytes))
            << "a tool action file whose rows say what the intact one says makes other sticks";
      }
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

// The starter machine with its fastener rows lost under a kept header, or its tool action file cut
// after the [TOOL_ACTIONS] header, would send every stick without its dimples, or its notches and
// swages: each is refused naming the tool or the rows, where the intact pair tools the wall.
TEST_F(ConfigFuzz, LostFastenerAndToolActionRowsOfTheStarterMachineAreRefused) {
  gui::IBackend* previous = gui::SetBackend(&desk);
  services.AcceptAll = true;
  const std::string machine = ShippedConfigurations() + "/Template Machines/Standard 89.tmcfgx";
  const std::string actions = ShippedConfigurations() + "/Tool Actions/Standard.tax";
  ASSERT_TRUE(fs::exists(machine) && fs::exists(actions));
  const std::string text = Deciphered(machine), tax = Deciphered(actions);
  const auto without = [](std::string t, const std::string& line) {
    const auto at = t.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return at == std::string::npos ? t : t.erase(at, line.size());
  };
  const auto read = [&](const std::string& Machine, const std::string& Actions) -> std::string {
    WriteScrambled(ToolActionsDir() + "Standard.tax", Actions);
    WriteScrambled(UserConfigDir() + "Starter.mcfgx", Machine);
    try {
      TConfiguration c("Starter", TConfigType::ctSaved);
      return StickRecords(c);
    } catch (const std::exception& e) {
      return std::string("refused: ") + e.what();
    }
  };
  // Intact: dimples (tool 1), notches (3, 4) and swages (5) reach the records.
  const std::string intact = read(text, tax);
  for (const char* tool : {";1@", ";3@", ";4@", ";5@"}) EXPECT_NE(intact.find(tool), std::string::npos) << intact;
  const std::string machineRefusal =
      "refused: The machine file \"Starter.mcfgx\" cannot be used: the machine's tool \"Dimple1\" in [TOOLS] places "
      "fasteners, but no key of [FASTENER_ACTIONS] names it";
  EXPECT_EQ(read(without(text, "d1d1=Dimple1\n"), tax), machineRefusal);
  EXPECT_EQ(read(without(without(text, "d1d1=Dimple1\n"), "sh=Service\n"), tax), machineRefusal);
  // Its service holes are placed by the explicit mapping of an imported frame as well.
  EXPECT_NE(read(without(text, "sh=Service\n"), tax).rfind("refused", 0), 0u);
  const std::string cut = tax.substr(0, tax.find("[TOOL_ACTIONS]\n") + 15);
  ASSERT_EQ(std::count(cut.begin(), cut.end(), '\n'), 3);
  EXPECT_EQ(read(text, cut),
            "refused: The machine file \"Starter.mcfgx\" cannot be used: The tool action file \"Standard.tax\" cannot "
            "be used: [TOOL_ACTIONS] names no row that places the machine's tools \"WebNotch\", \"LipNotch\", "
            "\"Swage\": it lacks the rows PlatePlate, PlateStud, StudPlate, StudStud");
  // Rows in another order still make the intact sticks.
  std::string reversed = tax;
  const std::string rows =
      "PlatePlate=PlateOnPlate\nPlateStud=PlateOnStud\nStudPlate=StudOnPlate\nStudStud=StudOnStud\n";
  ASSERT_NE(reversed.find(rows), std::string::npos) << reversed;
  reversed.replace(reversed.find(rows), rows.size(),
                   "StudStud=StudOnStud\nStudPlate=StudOnPlate\nPlateStud=PlateOnStud\nPlatePlate=PlateOnPlate\n");
  EXPECT_EQ(read(text, reversed), intact);
  gui::SetBackend(previous);
}

// An old plain machine as its writer left it: the starter machine's tools, sections and rows.
const char* const OldMachineText =
    "[GENERAL]\n"
    "Kerf=3\n"
    "TabHeight=45\n"
    "TripleWebHole=1\n"
    "[PLATE_DATA]\n"
    "Web=89\n"
    "Flange=41\n"
    "Dimple1=20.5\n"
    "[STUD_DATA]\n"
    "Web=89\n"
    "Flange=41\n"
    "Dimple1=20.5\n"
    "[TOOLS]\n"
    "Dimple1=1\n"
    "Service=2\n"
    "WebNotch=3\n"
    "LipNotch=4\n"
    "Swage=5\n"
    "Bad=255\n"
    "[TOOL_LENGTH_DATA]\n"
    "WebNotch=45\n"
    "LipNotch=45\n"
    "Swage=45\n"
    "[TOOL_DRAW_STYLE]\n"
    "Dimple1=dsDimpleHole\n"
    "[TOOL_ACTIONS]\n"
    "PlatePlate=PlateOnPlate\n"
    "PlateStud=PlateOnStud\n"
    "StudPlate=StudOnPlate\n"
    "StudStud=StudOnStud\n"
    "[PlateOnPlate]\n"
    "[PlateOnStud]\n"
    "15=WebNotch@ww-wl,LipNotch@lw-ll\n"
    "[StudOnPlate]\n"
    "2=Swage@wl-wend\n"
    "3=Swage@ww-wl\n"
    "15=Swage@ww-wl\n"
    "[StudOnStud]\n"
    "15=LipNotch@ww-wl\n"
    "[FASTENER_ACTIONS]\n"
    "d1d1=Dimple1\n"
    "sh=Service\n";

// The entries of two ini texts the same, in file order (the old rows stand in file order).
bool SameEntries(const std::string& A, const std::string& B) {
  const std::vector<IniLine> a = IniLines(A), b = IniLines(B);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Section != b[i].Section || a[i].Key != b[i].Key || !SameValue(a[i].Value, b[i].Value)) return false;
  return true;
}

// Damaged old plain machines: each is read, making the intact machine's sticks unless the file says
// something else, or named by its file and left as the default machine under its name.
TEST_F(ConfigFuzz, DamagedOldPlainMachinesAreReadOrRefused) {
  gui::IBackend* previous = gui::SetBackend(&desk);
  services.AcceptAll = true;
  const std::string file = OldConfigDir() + "Old1.cfg";
  fs::create_directories(OldConfigDir());
  const auto read = [&](const std::string& Text, std::string& Sticks) {
    WritePlain(file, Text);
    ProjectConfigs().Clear();
    const std::size_t shown = services.Shown.size();
    const auto c = TConfiguration::CreateFromOldFormat("Old1.cfg");
    EXPECT_EQ(ts::ReadFuzzFile(file), Text) << "the old machine file was changed";
    if (c->IsDefault()) {
      EXPECT_TRUE(c->OldConfigFile());
      EXPECT_EQ(c->Name(), "Old1");
      EXPECT_EQ(services.Shown.size(), shown + 1) << "an old machine was refused without a word";
      if (services.Shown.size() > shown) ExpectRefusalNamesFile(services.Shown.back().Text, "Old1.cfg");
      return ts::FuzzOutcome::Refused;
    }
    ExpectUsable(*c);
    Sticks = StickRecords(*c);
    return ts::FuzzOutcome::Read;
  };
  std::string intact;
  ASSERT_EQ(read(OldMachineText, intact), ts::FuzzOutcome::Read);
  for (const char* tool : {";1@", ";3@", ";4@", ";5@"}) EXPECT_NE(intact.find(tool), std::string::npos) << intact;
  ts::FuzzPlan plan;
  plan.Reader = "old_machine_configuration";
  plan.Seeds = {{"Old1.cfg", OldMachineText}};
  plan.Kept = ts::FuzzFilesOf(fs::path(MV_TEST_DATA_DIR) / "fuzz" / "old_machine_configuration");
  plan.Text = true;
  plan.Words = {"[GENERAL]\n",
                "[TOOLS]\n",
                "[FASTENER_ACTIONS]\n",
                "[TOOL_ACTIONS]\n",
                "=",
                "Kerf=",
                "Dimple1=",
                "20,5",
                "1e19",
                "0x10",
                std::string(1, '\0'),
                "\n[",
                "]\n"};
  plan.Cases = 400;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& text, bool) {
    std::string sticks;
    const ts::FuzzOutcome o = read(text, sticks);
    if (o == ts::FuzzOutcome::Read && sticks != intact) {
      EXPECT_FALSE(SameEntries(text, OldMachineText))
          << "an old machine saying what the intact one says makes other sticks";
    }
    if (Unended(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "an old machine that ends inside a line was read";
    }
    if (Garbled(text)) {
      EXPECT_EQ(o, ts::FuzzOutcome::Refused) << "an old machine with a garbled line was read";
    }
    return o;
  });
  gui::SetBackend(previous);
}

}  // namespace
