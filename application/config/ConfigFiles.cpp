#include "ConfigFiles.h"

#include "AppSettings.h"
#include "Configuration.h"
#include "Plotwell/Object2D.h"
#include "cipher/EZCrypt.h"
#include "framing/Routes.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "sections/Sections.h"
#include "system/AtomicFile.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

std::size_t LastSeparator(std::string_view Path) { return Path.find_last_of("/\\"); }

}  // namespace

std::string WithoutExt(const std::string& Name) { return Name.substr(0, Name.size() - ExtractFileExt(Name).size()); }

bool IsPlainFileName(std::string_view Name) {
  return Name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string ExtractFileName(std::string_view Path) {
  const auto Sep = LastSeparator(Path);
  return std::string(Sep == std::string_view::npos ? Path : Path.substr(Sep + 1));
}

std::string ExtractFileExt(std::string_view Path) {
  const std::string Name = ExtractFileName(Path);
  const auto Dot = Name.rfind('.');
  return Dot == std::string::npos ? std::string() : Name.substr(Dot);
}

std::string ExistingConfigFile(const std::string& Folder, const std::string& Name, const std::string& Ext) {
  if (!IsPlainFileName(Name)) return {};
  const std::string Wanted = Name + Ext;
  if (sys::FileExists(Folder + Wanted)) return Folder + Wanted;
  namespace fs = std::filesystem;
  std::error_code Error;
  std::vector<std::string> Matches;
  for (fs::directory_iterator It(Folder, Error), End; !Error && It != End; It.increment(Error)) {
    const std::string Found = It->path().filename().string();
    std::error_code TypeError;
    if (SameText(Found, Wanted) && It->is_regular_file(TypeError)) Matches.push_back(Found);
  }
  if (Matches.empty()) return {};
  return Folder + *std::min_element(Matches.begin(), Matches.end());
}

std::string ToolActionFileName(const std::string& Name) { return ExistingConfigFile(ToolActionsDir(), Name, ".tax"); }

std::string JoinLines(const std::vector<std::string>& Lines) {
  std::string Text;
  for (const std::string& Line : Lines) {
    Text += Line;
    Text += '\n';
  }
  return Text;
}

std::unique_ptr<TMultiSectionUtf8Ini> ReadEncipheredIni(const std::string& FileName, const std::string& FailureText) {
  const auto Lines = FileDecrypt(FileName, ConfigurationKey());
  if (!Lines) throw std::runtime_error(FailureText + " \"" + ExtractFileName(FileName) + "\"");
  return std::make_unique<TMultiSectionUtf8Ini>(TUtf8Ini::TFromText{JoinLines(*Lines)});
}

std::string ReadWholeEncipheredText(const std::string& FileName, const std::string& FailureText) {
  const auto Text = FileDecryptText(FileName, ConfigurationKey());
  const std::string Name = ExtractFileName(FileName);
  if (!Text) throw std::runtime_error(FailureText + " \"" + Name + "\"");
  if (Text->empty()) throw std::runtime_error(FormatText(gui::Translate("The file \"%s\" is empty"), {Name}));
  if (Text->back() != '\n' && Text->back() != '\r')
    throw std::runtime_error(FormatText(gui::Translate("The file \"%s\" is not whole: it ends inside a line"), {Name}));
  return IniLineEnds(*Text);
}

std::string IniLineEnds(std::string_view Text) {
  std::string Lines;
  Lines.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C != '\r')
      Lines += C;
    else if (I + 1 == Text.size() || Text[I + 1] != '\n')
      Lines += '\n';
  }
  return Lines;
}

std::string ShownText(std::string_view Text, std::size_t Most) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Out;
  std::size_t I = 0;
  for (; I < Text.size() && Out.size() < Most;) {
    const std::size_t N = Utf8SequenceLength(Text, I);
    auto B = static_cast<unsigned char>(Text[I]);
    const bool C1 = N == 2 && B == 0xC2 && static_cast<unsigned char>(Text[I + 1]) < 0xA0;
    if (C1) B = static_cast<unsigned char>(Text[I + 1]);
    if (N == 0 || (B < 0x20 && B != '\t') || B == 0x7F || C1) {
      Out += "\\x";
      Out += Hex[B >> 4];
      Out += Hex[B & 15];
      I += C1 ? 2 : 1;
    } else {
      Out.append(Text.substr(I, N));
      I += N;
    }
  }
  if (I < Text.size()) Out += "...";
  return Out;
}

namespace {

bool IsControl(unsigned char C) { return (C < 0x20 && C != '\t') || C == 0x7F; }

std::string LowerCase(std::string_view S) {
  std::string Out(S);
  for (char& C : Out)
    if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
  return Out;
}

std::string_view Trimmed(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
  return S;
}

[[noreturn]] void BadValue(std::string_view Section, std::string_view Key, const std::string& Value, const char* What) {
  throw std::runtime_error(FormatText(gui::Translate(What), {ShownText(Value), ShownText(Key), ShownText(Section)}));
}

// The value of the key in the section, or none when the key is not there.
bool ValueText(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, std::string& Value) {
  if (!Ini.ValueExists(Section, Key)) return false;
  Value = Ini.ReadString(Section, Key, "");
  return true;
}

}  // namespace

void CheckConfigurationText(std::string_view Text) {
  if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
  std::string Section;
  bool InSection = false;
  std::size_t Number = 0;
  // Where each section's header and each of its keys stand (names without letter case, as the
  // reader compares them): a reader takes one of two copies without a word, so a file holding a
  // section or a key twice says two things and neither can be taken for what was meant.
  std::map<std::string, std::size_t> Headers;
  std::map<std::string, std::map<std::string, std::size_t>> KeysOf;
  for (std::size_t Start = 0; Start < Text.size();) {
    std::size_t End = Text.find('\n', Start);
    if (End == std::string_view::npos) End = Text.size();
    const std::string_view Line = Text.substr(Start, End - Start);
    Start = End + 1;
    ++Number;
    const std::string_view Bare = Trimmed(Line);
    const bool Header = Bare.size() >= 2 && Bare.front() == '[' && Bare.back() == ']';
    const auto Eq = Line.find('=');
    // Where the line stands: its number, and the section and key it would give.
    const auto Where = [&] {
      std::string W = FormatText(gui::Translate("line %s"), {std::to_string(Number)});
      if (Header || !InSection) return W;
      if (Eq == std::string_view::npos) return W + " ([" + ShownText(Section) + "])";
      return W + " ([" + ShownText(Section) + "] \"" + ShownText(Trimmed(Line.substr(0, Eq))) + "\")";
    };
    if (Line.size() > MaxConfigLineLength)
      throw std::runtime_error(FormatText(gui::Translate("%s is longer than %s characters"),
                                          {Where(), std::to_string(MaxConfigLineLength)}));
    for (std::size_t I = 0; I < Line.size();) {
      const std::size_t N = Utf8SequenceLength(Line, I);
      // The text is decoded before it comes here: bytes that were no UTF-8 come as U+FFFD.
      if (N == 0 || Line.substr(I, N) == "\xEF\xBF\xBD")
        throw std::runtime_error(FormatText(gui::Translate("%s holds bytes that are no UTF-8 text"), {Where()}));
      // C0 and C1 control characters, DEL among them.
      const auto B = static_cast<unsigned char>(Line[I]);
      if (IsControl(B) || (B == 0xC2 && static_cast<unsigned char>(Line[I + 1]) < 0xA0))
        throw std::runtime_error(FormatText(gui::Translate("%s holds a control character"), {Where()}));
      I += N;
    }
    if (Bare.empty() || Bare.front() == ';') continue;
    if (Header) {
      Section = std::string(Trimmed(Bare.substr(1, Bare.size() - 2)));
      InSection = true;
      const auto [It, New] = Headers.emplace(LowerCase(Section), Number);
      if (!New)
        throw std::runtime_error(
            FormatText(gui::Translate("%s: the section [%s] is given twice (lines %s and %s)"),
                       {Where(), ShownText(Section), std::to_string(It->second), std::to_string(Number)}));
    } else if (Eq == std::string_view::npos) {
      throw std::runtime_error(FormatText(gui::Translate("%s is neither a section header nor a key=value line: \"%s\""),
                                          {Where(), ShownText(Bare)}));
    } else if (!InSection) {
      // The reader drops such a line: what it says would be lost.
      throw std::runtime_error(FormatText(gui::Translate("%s: \"%s\" stands outside any section"),
                                          {Where(), ShownText(Trimmed(Line.substr(0, Eq)))}));
    } else {
      const std::string Key(Trimmed(Line.substr(0, Eq)));
      const auto [It, New] = KeysOf[LowerCase(Section)].emplace(LowerCase(Key), Number);
      if (!New)
        throw std::runtime_error(FormatText(
            gui::Translate("%s: \"%s\" is given twice in [%s] (lines %s and %s)"),
            {Where(), ShownText(Key), ShownText(Section), std::to_string(It->second), std::to_string(Number)}));
    }
  }
}

double ConfigFloat(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, double Default) {
  std::string Text;
  if (!ValueText(Ini, Section, Key, Text)) return Default;
  double Value = 0;
  if (!IniTextToFloat(Text, Value) || !std::isfinite(Value))
    BadValue(Section, Key, Text, "the value \"%s\" of \"%s\" in [%s] is not a number");
  return Value;
}

int ConfigInteger(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, int Default, int Least,
                  int Most) {
  std::string Text;
  if (!ValueText(Ini, Section, Key, Text)) return Default;
  int Value = 0;
  // Decimal digits only: the files' writer writes no other form, and "0x10" or "$10" read as
  // sixteen would send the roll-former a tool number the file never meant.
  const std::string_view Digits = Trimmed(Text);
  const std::size_t Sign = !Digits.empty() && (Digits.front() == '-' || Digits.front() == '+') ? 1 : 0;
  const bool Decimal = Digits.size() > Sign && std::all_of(Digits.begin() + std::ptrdiff_t(Sign), Digits.end(),
                                                           [](char C) { return C >= '0' && C <= '9'; });
  if (!Decimal || !IniTextToInt(Digits, Value))
    BadValue(Section, Key, Text, "the value \"%s\" of \"%s\" in [%s] is not a whole number");
  if (Value < Least || Value > Most)
    throw std::runtime_error(
        FormatText(gui::Translate("the value \"%s\" of \"%s\" in [%s] is not one of %s to %s"),
                   {ShownText(Text), ShownText(Key), ShownText(Section), std::to_string(Least), std::to_string(Most)}));
  return Value;
}

bool ConfigBool(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, bool Default) {
  // The writer writes 0 or 1: any other number ("2", "-5000") is no answer the file was given.
  const int Value = ConfigInteger(Ini, Section, Key, Default ? 1 : 0);
  if (Value != 0 && Value != 1)
    BadValue(Section, Key, Ini.ReadString(Section, Key, ""),
             "the value \"%s\" of \"%s\" in [%s] is neither 0 (no) nor 1 (yes)");
  return Value == 1;
}

namespace {

// The first section of the list that holds the key, or the first of the list (which then lacks it).
std::string_view SectionOf(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections,
                           std::string_view Key) {
  for (const std::string& S : Sections)
    if (Ini.ValueExists(S, Key)) return S;
  return Sections.empty() ? std::string_view() : std::string_view(Sections.front());
}

}  // namespace

double ConfigFloat(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections, std::string_view Key,
                   double Default) {
  return ConfigFloat(Ini, SectionOf(Ini, Sections, Key), Key, Default);
}

int ConfigInteger(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections, std::string_view Key,
                  int Default, int Least, int Most) {
  return ConfigInteger(Ini, SectionOf(Ini, Sections, Key), Key, Default, Least, Most);
}

bool ConfigBool(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections, std::string_view Key,
                bool Default) {
  return ConfigBool(Ini, SectionOf(Ini, Sections, Key), Key, Default);
}

double ConfigLength(const TUtf8Ini& Ini, std::string_view Section, std::string_view Key, double Default, double Most) {
  const double Value = ConfigFloat(Ini, Section, Key, Default);
  // Under a hundredth of a millimetre is no length a roll-former sets (a damaged "1e-320" would
  // move every dimple onto the web's edge): none, or one of at least that.
  constexpr double Least = 0.01;
  if (Value < 0 || Value > Most || (Value > 0 && Value < Least)) {
    char Limit[32];
    std::snprintf(Limit, sizeof Limit, "%g", Most);
    throw std::runtime_error(
        FormatText(gui::Translate("the value \"%s\" of \"%s\" in [%s] is not a length a roll-former can have "
                                  "(0, or 0.01 to %s mm)"),
                   {ShownText(Ini.ReadString(Section, Key, "")), ShownText(Key), ShownText(Section), Limit}));
  }
  return Value;
}

double ConfigLength(const TMultiSectionUtf8Ini& Ini, const std::vector<std::string>& Sections, std::string_view Key,
                    double Default, double Most) {
  return ConfigLength(Ini, SectionOf(Ini, Sections, Key), Key, Default, Most);
}

void WriteEncipheredText(const std::string& FileName, const std::string& Text) {
  std::string Scrambled(Text.size(), '\0');
  MemoryEncrypt(Text.data(), Text.size(), Scrambled.data(), ConfigurationKey(), Scrambled.size());
  sys::WriteFileOrThrow(FileName, Scrambled.data(), Scrambled.size());
}

std::vector<std::string> FindConfigFiles(const std::string& aDir, const std::string& aExt) {
  namespace fs = std::filesystem;
  std::vector<std::string> Names;
  std::error_code Error;
  for (fs::directory_iterator It(aDir, Error), End; !Error && It != End; It.increment(Error)) {
    std::error_code TypeError;
    if (!It->is_regular_file(TypeError)) continue;
    const std::string Name = It->path().filename().string();
    if (Name.size() <= aExt.size() || !SameText(std::string_view(Name).substr(Name.size() - aExt.size()), aExt))
      continue;
    Names.push_back(Name.substr(0, Name.size() - aExt.size()));
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

// ---- machine series lists ---------------------------------------------------------------------

namespace {

struct TSeriesLists {
  std::vector<TMachineSeriesEntry> Files;
  std::vector<std::string> Names;
};

TSeriesLists& SeriesLists() {
  static TSeriesLists Lists;
  return Lists;
}

int IndexOfSeries(const std::string& Series) {
  const auto& Files = MachineSeriesFiles();
  for (std::size_t I = 0; I < Files.size(); ++I)
    if (SameText(Files[I].Series, Series)) return int(I);
  return -1;
}

// Lists the name under "Any" and under its series, unless "Any" lists it already.
void AddToSeries(const std::string& Name, const std::string& Series) {
  auto& Files = MachineSeriesFiles();
  if (Files.empty()) Files.push_back({gui::Translate("Any"), {}});
  if (IndexOfText(Files[0].Names, Name) >= 0) return;
  Files[0].Names.push_back(Name);
  int I = IndexOfSeries(Series);
  if (I < 0) {
    Files.push_back({Series, {}});
    I = int(Files.size()) - 1;
  }
  Files[std::size_t(I)].Names.push_back(Name);
}

void AddSeriesName(const std::string& Series) {
  auto& Names = MachineSeriesNames();
  if (IndexOfText(Names, Series) < 0) Names.push_back(Series);
}

}  // namespace

std::vector<TMachineSeriesEntry>& MachineSeriesFiles() { return SeriesLists().Files; }
std::vector<std::string>& MachineSeriesNames() { return SeriesLists().Names; }

void ClearMachineSeries() {
  MachineSeriesFiles().clear();
  MachineSeriesNames().clear();
}

void UpdateMachineFiles(const std::string& aSeries, const std::string& aName) {
  if (!aSeries.empty() && !aName.empty()) {
    AddToSeries(aName, aSeries);
    AddSeriesName(aSeries);
    return;
  }
  ClearMachineSeries();
  const std::string Any = gui::Translate("Any");
  MachineSeriesFiles().push_back({Any, {}});
  MachineSeriesNames().push_back(Any);
  for (const std::string& Name : FindConfigFiles(UserConfigDir(), ".mcfgx")) {
    const auto Ini = ReadEncipheredIni(UserConfigDir() + Name + ".mcfgx", "Unable to unencrypt configuration file");
    const std::string Series = Ini->ReadString("GENERAL", "MachineSeries", "Unassigned");
    AddToSeries(Name + ".mcfgx", Series);
    AddSeriesName(Series);
  }
  const TProjectConfigs& Configs = ProjectConfigs();
  for (int I = 0; I < Configs.Count(); ++I) AddToSeries(Configs.Name(I), Configs.Config(I).GetMachineSeries());
}

TOldConfigReading& OldConfigReading() {
  static TOldConfigReading Reading;
  return Reading;
}

TMessageKind UnusableMachineMessageKind() {
  return OldConfigReading().UnusableMachinesAreErrors ? TMessageKind::Error : TMessageKind::Warning;
}

void WarnOfUnusableMachine(const std::string& Text) {
  if (std::vector<std::string>* Warnings = OldConfigReading().UnusableMachines) {
    if (std::find(Warnings->begin(), Warnings->end(), Text) == Warnings->end()) Warnings->push_back(Text);
  } else {
    ShowUserMessage(Text, UnusableMachineMessageKind());
  }
}

std::string MissingToolActionFileText(const std::string& Machine, const std::string& ToolActions) {
  return FormatText(gui::Translate("The machine \"%s\" cannot be used: its tool action file \"%s.tax\" is not in the "
                                   "folder \"%s\""),
                    {Machine, ToolActions, ToolActionsDir()});
}

// ---- old plain configuration files ------------------------------------------------------------

namespace {

// The first channel section other than the default one with this web and either flange.
TUSection* SectionBySize(double Web, double Flange) {
  TDCollection* Sections = SectionCollection();
  for (int I = 1; Sections && I < Sections->Count(); ++I) {
    auto* S = dynamic_cast<TUSection*>(Sections->At(I));
    if (S && S->Web() == Web && (S->LeftFlange() == Flange || S->RightFlange() == Flange)) return S;
  }
  return nullptr;
}

// One section information from PLATE_DATA or STUD_DATA; returns its section ID (-1: found by size).
// Its values are read under the rule of a current machine's: a number as a whole, a length a
// roll-former can have.
std::int32_t ReadOldSectionData(const TUtf8Ini& Ini, const std::string& Section, TSectionInfo& Info) {
  Info.BoxingPieceType = static_cast<TBoxingPieceType>(ConfigInteger(Ini, Section, "BoxingPieceType", 0, 0, 2));
  Info.Boxable = ConfigBool(Ini, Section, "Boxable", false);
  Info.UseCruciform = ConfigBool(Ini, Section, "Cruciform", false);
  Info.UseChamfer = ConfigBool(Ini, Section, "Has_Chamfer", false);
  Info.DoubleDimples = ConfigBool(Ini, Section, "DoubleDimples", false);
  Info.Fastener1 = ConfigLength(Ini, Section, Ini.ValueExists(Section, "Dimple") ? "Dimple" : "Dimple1", 15);
  Info.Fastener2 = ConfigLength(Ini, Section, "Dimple2", 0);
  const std::int32_t ID = ConfigInteger(Ini, Section, "Section_ID", -1, -1);
  if (ID == -1) {
    TUSection* Found = SectionBySize(ConfigLength(Ini, Section, "Web", 89), ConfigLength(Ini, Section, "Flange", 41));
    Info.SectionProfile = Found ? Found : TSectionInfo::DefaultSection();
    Info.InvalidSectionID = -1;
  }
  return ID;
}

// The text of an old plain configuration file that is to be used whole: its writer ended every
// line, so an empty file or one ending inside a line was cut short or is no configuration.
std::string ReadWholeOldText(const std::string& File) {
  std::ifstream In(File, std::ios::binary);
  if (!In) throw std::runtime_error(gui::Translate("the file cannot be read"));
  std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (Text.empty()) throw std::runtime_error(gui::Translate("the file is empty"));
  if (Text.back() != '\n' && Text.back() != '\r')
    throw std::runtime_error(gui::Translate("the file ends inside its last line: it was cut short"));
  // Written on Windows, as the program's own machine files are, its lines end in CR LF.
  return IniLineEnds(Text);
}

// What the old file's tools and rows are read from is there: a lost [TOOLS] would leave the
// machine without a tool, a lost [TOOL_ACTIONS] or row section every joint without its actions.
void CheckOldSections(const TMultiSectionUtf8Ini& Ini) {
  std::vector<std::string> Present;
  Ini.ReadSections(Present);
  for (const char* Section : {"GENERAL", "TOOLS", "TOOL_ACTIONS"})
    if (IndexOfText(Present, Section) < 0)
      throw std::runtime_error(FormatText(gui::Translate("the section [%s] is missing"), {Section}));
  std::vector<std::string> Keys;
  Ini.ReadSection("TOOL_ACTIONS", Keys);
  for (const std::string& Key : Keys) {
    const std::string Section = Ini.ReadString("TOOL_ACTIONS", Key, "");
    if (!Section.empty() && IndexOfText(Present, Section) < 0)
      throw std::runtime_error(FormatText(gui::Translate("the section [%s] that \"%s\" in [TOOL_ACTIONS] names is "
                                                         "missing"),
                                          {ShownText(Section), ShownText(Key)}));
  }
}

}  // namespace

std::unique_ptr<TConfiguration> TConfiguration::CreateFromOldFormat(const std::string& aFileName) {
  std::unique_ptr<TConfiguration> C(new TConfiguration());
  C->FOldConfigFile = true;
  C->ChamferDetail = {{10, 0}, {0, 10}};
  C->FMachineSeries = "Unassigned";
  // Only the file name counts, so the name a project gives cannot lead to another folder.
  const std::string Base = WithoutExt(ExtractFileName(aFileName));
  TOldConfigReading& Reading = OldConfigReading();
  if (Reading.MakeDirtyOnActivate) Reading.MakeDirtyOnActivate();

  std::string File = ExistingConfigFile(BackedUpOldConfigDir(), Base, ".cfg");
  if (File.empty()) File = ExistingConfigFile(OldConfigDir(), Base, ".cfg");
  if (File.empty()) {
    C->MakeAsDefault(Base);
    if (Reading.MissingOldConfigs && IndexOfText(*Reading.MissingOldConfigs, Base) < 0)
      Reading.MissingOldConfigs->push_back(Base);
    return C;
  }
  // An old machine goes through the checks a current one does. One that cannot be used is named
  // by its own file, and its frames keep the default machine under its name, which no export
  // takes: the roll-former never gets sticks without the operations the file meant.
  try {
    const std::string Text = ReadWholeOldText(File);
    CheckConfigurationText(Text);
    const TMultiSectionUtf8Ini Ini(TUtf8Ini::TFromText{Text});
    C->ConfigType = TConfigType::ctProject;
    C->FName = Base + gui::Translate(" (Old Config)");
    C->ReadOldFile(Ini);
  } catch (const std::exception& E) {
    WarnOfUnusableMachine(FormatText(gui::Translate("The machine file \"%s\" cannot be used: %s. The project's "
                                                    "frames on \"%s\" use the default machine until another machine "
                                                    "is chosen for them."),
                                     {File, E.what(), Base}));
    C->CreateCollections();
    C->MakeAsDefault(Base);
    C->FOldConfigFile = true;
    return C;
  }
  ProjectConfigs().AddCopy(C->FName, *C);
  return C;
}

void TConfiguration::ReadOldFile(const TMultiSectionUtf8Ini& Ini) {
  CheckOldSections(Ini);
  OnFlySwage = ConfigBool(Ini, "GENERAL", "OnFlySwage", false);
  TripleWebHoleWithBolt = !ConfigBool(Ini, "GENERAL", "TripleWebHole", true);
  TripleHoleSpacing = ConfigLength(Ini, "GENERAL", "TripleHoleSpacing", 24.5);
  TabHeight = ConfigLength(Ini, "GENERAL", "TabHeight", 50);
  Bolt_Web2Center = ConfigLength(Ini, "GENERAL", "Bolt_Web2Center", 22.8);
  Kerf = ConfigLength(Ini, "GENERAL", "Kerf", 3, MaxKerf);
  Boxing_Offset = ConfigLength(Ini, "GENERAL", "BoxingOffset", 2);
  FlangeHoleHeight = ConfigLength(Ini, "GENERAL", "FlangeHoleHeight", 29.5);
  DualSection = ConfigBool(Ini, "GENERAL", "DualSection", false);
  if (ConfigBool(Ini, "GENERAL", "GWNTruss", false))
    FFrameOrientation = TFrameOrientation::foOnEdge;
  else if (ConfigBool(Ini, "GENERAL", "Back_To_Back", false))
    FFrameOrientation = TFrameOrientation::foBackToBack;
  else
    FFrameOrientation = TFrameOrientation::foOnFlat;
  ExtraChamfers = true;

  Plate = TSectionInfo::CreateDefault();
  Stud = TSectionInfo::CreateDefault();
  const std::int32_t PlateID = ReadOldSectionData(Ini, "PLATE_DATA", *Plate);
  const std::int32_t StudID = ReadOldSectionData(Ini, "STUD_DATA", *Stud);
  UpdateSectionProfiles(PlateID, StudID);

  AllowedPlateTypes = {"TCSection", "TUSection"};
  AllowedStudTypes = {"TCSection", "TUSection"};
  ToolActionFiles = {"Old tooling"};
  ReadOldTools(Ini);
  CheckToolNumbers(Ini);
  CheckToolLengths(Ini, ToolList_All, "TOOL_LENGTH_DATA");
  FDefaultToolActions = false;
  FCurrentToolActions = "Old tooling";
  std::vector<std::string> Missing;
  ActionDefs = ReadActionRows(Ini, &Missing, false);
  if (!Missing.empty()) {
    std::string Names;
    for (const std::string& M : Missing) Names += (Names.empty() ? "\"" : ", \"") + M + "\"";
    throw std::runtime_error(FormatText(
        gui::Translate("its tool actions name tools [TOOLS] does not list (%s), and it has no tool \"Bad\""), {Names}));
  }
  BuildFastenerArray(Ini);
  CheckFastenerSection(Ini, ToolList_All, ActionDefs);
  FrameMode = "Stud";
}

void TConfiguration::ReadOldTools(const TMultiSectionUtf8Ini& Ini) {
  std::vector<std::string> Names;
  Ini.ReadSection("TOOLS", Names);
  TToolList Read;  // refuses a name listed twice
  for (const std::string& Name : Names) Read.Add(Name);
  for (const std::string& Name : Names) ToolList_Fixed.push_back(Name);
  for (const std::string& Name : Names) {
    const int ID = ConfigToolNumber(Ini, "TOOLS", Name);
    auto Tool = std::make_unique<TToolData>(
        Name, ID >= 0 ? std::uint8_t(ID) : 255, ConfigLength(Ini, "TOOL_LENGTH_DATA", Name, 0),
        ToolDrawStyleFromName(Ini.ReadString("TOOL_DRAW_STYLE", Name, "dsUnknown")));
    const std::string NewName = TExplicitRoute::UpdateToolName(Name);
    Tool->SetName(NewName);
    auto Copy = TToolData::Clone(*Tool);
    ToolList_Active.Add(NewName, std::move(Tool));
    ToolList_All.Add(NewName, std::move(Copy));
    ToolList_Fixed.push_back(NewName);
  }
}
