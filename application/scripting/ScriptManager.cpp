#include "ScriptManager.h"

#include "ApplicationState.h"
#include "LogFile.h"
#include "Plotwell/Object2D.h"
#include "automation/AutomationError.h"
#include "automation/VString.h"
#include "automation/VariantConvert.h"
#include "cipher/EZCrypt.h"
#include "config/AppSettings.h"
#include "framing/Script.h"
#include "gui/CaseText.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "system/AtomicFile.h"
#include "system/CodePage.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"
#include "vbscript/ScriptEngine.h"
#include "vbscript/TimeLimit.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;
using automation::Variant;

namespace {

constexpr std::string_view kHeader = "'[MVTA2000-0]";
constexpr std::string_view kNamedItems[] = {"CADInterface", "CmdCADInterface", "ProjectInterface", "PlanInterface"};
// Include files may include others, but not without end.
constexpr std::size_t kMaxIncludeDepth = 16;

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

using gui::Lower;

bool IsOptionExplicit(std::string_view Line) { return Lower(Trim(Line)) == "option explicit"; }

void DropOptionExplicit(std::vector<std::string>& Lines) { std::erase_if(Lines, IsOptionExplicit); }

TProjectObjectKindSet TagKinds(const std::string& Tag) {
  static const std::pair<std::string_view, TProjectObjectKindSet> Tags[] = {
      {"'[WALL]", KindBit(pkWall)},
      {"'[TRUSS]", KindBit(pkRoof)},
      {"'[SUBFLOOR]", KindBit(pkSubFloor)},
      {"'[MISC]", KindBit(pkMisc)},
      {"'[ALL]", TProjectObjectKindSet(0x1F)},
      {"'[PLAN]", KindBit(pkPlan)},
      {"'[PROJECT]", KindBit(pkProject)},
      {"'[PANEL]", KindBit(pkPanel)},
      {"'[WALLOBJECT]", KindBit(pkWallObject)},
  };
  for (const auto& [text, kinds] : Tags)
    if (Tag == text) return kinds;
  return 0;
}

// The working folder is changed while a script is parsed (scripts may open files by relative
// names) and put back on every path.
class TWorkingFolderGuard {
 public:
  explicit TWorkingFolderGuard(const std::string& Folder) {
    std::error_code ec;
    FSaved = fs::current_path(ec);
    if (!Folder.empty()) fs::current_path(Folder, ec);
  }
  ~TWorkingFolderGuard() {
    std::error_code ec;
    if (!FSaved.empty()) fs::current_path(FSaved, ec);
  }
  TWorkingFolderGuard(const TWorkingFolderGuard&) = delete;
  TWorkingFolderGuard& operator=(const TWorkingFolderGuard&) = delete;

 private:
  fs::path FSaved;
};

// The quoted text of an INCLUDE line naming an enciphered include file, or empty.
std::string IncludeName(const std::string& Line) {
  const std::string t = Upper(std::string(Line.substr(std::min(Line.size(), Line.find_first_not_of(" \t")))));
  if (t.rfind("INCLUDE ", 0) != 0) return {};
  const auto q1 = Line.find('"');
  const auto q2 = q1 == std::string::npos ? q1 : Line.find('"', q1 + 1);
  if (q2 == std::string::npos) return {};
  std::string quoted = Line.substr(q1 + 1, q2 - q1 - 1);
  return Upper(quoted).find(".INCX") == std::string::npos ? std::string() : quoted;
}

// Whether Path lies inside Folder (both made absolute and normal, links resolved where present).
bool Inside(const fs::path& Path, const std::string& Folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(Path, ec);
  const fs::path f = fs::weakly_canonical(Folder, ec);
  auto [fi, pi] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  while (fi != f.end() && fi->empty()) ++fi;  // the trailing separator's empty part
  return fi == f.end() && pi != p.end();
}

}  // namespace

bool HasMember(const TMemberList& List, std::string_view Name) {
  const std::string n = Lower(std::string(Name));
  return std::any_of(List.begin(), List.end(), [&](const TScriptMember& m) { return Lower(m.Name) == n; });
}

void SortTStrings(std::vector<std::string>& Lines) { std::sort(Lines.begin(), Lines.end()); }

// ---- creation and catalogue --------------------------------------------------------------------------

TScriptManager::TScriptManager(std::string ProgramFolder, std::string UserFolder)
    : FProgramFolder(sys::IncludeTrailingPathDelimiter(ProgramFolder)),
      FUserFolder(sys::IncludeTrailingPathDelimiter(UserFolder)) {
  FillScripts();
  InitEngine();
}

TScriptManager::~TScriptManager() {
  if (CurrentScript() && CurrentScript()->FDispatch) CurrentScript()->FDispatch = nullptr;
  FEngine.reset();
}

std::string TScriptManager::DefaultProgramFolder() { return ProgramScriptsDir(); }

std::string TScriptManager::DefaultUserFolder() { return UserScriptsDir(); }

void TScriptManager::FillScripts() {
  for (const std::string& folder : {FProgramFolder, FUserFolder})
    for (const char* ext : {".vbsx", ".vbs"}) {
      std::error_code ec;
      std::vector<std::string> found;
      for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ext) found.push_back(it->path().filename().string());
      std::sort(found.begin(), found.end());
      for (const std::string& f : found) AddScriptFor(f);
    }
}

void TScriptManager::AddScriptFor(const std::string& FileName) {
  const std::string name = fs::path(FileName).stem().string();
  if (HasScript(name) || !LoadText(name)) return;
  try {
    TProjectObjectKindSet kinds = 0;
    if (!FScriptText.empty() && Trim(FScriptText[0]) == kHeader) {
      for (std::size_t i = 1; i < FScriptText.size(); ++i) {
        const TProjectObjectKindSet k = TagKinds(Trim(FScriptText[i]));
        if (!k) break;
        kinds |= k;
      }
    }
    if (!(kinds & (KindBit(pkPlan) | KindBit(pkProject) | KindBit(pkPanel)))) kinds |= KindBit(pkWallObject);
    FScripts[name] = kinds;
  } catch (const std::exception& e) {
    ShowUserMessage(e.what(), TMessageKind::Error);
  }
}

bool TScriptManager::IsValidType(TProjectObjectKindSet R, TProjectObjectKindSet S) {
  if (S == 0) return true;
  const TProjectObjectKindSet planOrProject = KindBit(pkPlan) | KindBit(pkProject);
  return (R & S) == R && (S & planOrProject & ~R) == 0;
}

std::vector<std::pair<std::string, std::unique_ptr<TScript>>> TScriptManager::CreateFilteredList(
    TProjectObjectKindSet Required) const {
  std::vector<std::pair<std::string, std::unique_ptr<TScript>>> r;
  for (const auto& [name, kinds] : FScripts)  // the map keeps the names sorted
    if (IsValidType(Required, kinds)) r.emplace_back(name, std::make_unique<TScript>("<new>"));
  return r;
}

void TScriptManager::CopyScriptsTo(std::vector<std::string>& Lines, TProjectObjectKindSet Required) const {
  for (const auto& [name, kinds] : FScripts)
    if (IsValidType(Required, kinds)) Lines.push_back(name);
  SortTStrings(Lines);
}

// ---- loading -------------------------------------------------------------------------------------------

std::vector<std::string> TScriptManager::ReadScriptFile(const std::string& Path) const {
  if (fs::path(Path).extension() == ".vbs") return TextLines(sys::ReadFileOrThrow(Path));
  auto lines = FileDecrypt(Path, ScriptKey());
  if (!lines) throw EMorvantaException::CreateFmt(gui::Translate("Unable to decipher file \"%s\""), {Path});
  return std::move(*lines);
}

bool TScriptManager::LoadText(std::string_view Name) {
  FScriptText.clear();
  FActiveScriptPath.clear();
  try {
    for (const std::string& folder : {FProgramFolder, FUserFolder})
      for (const char* ext : {".vbsx", ".vbs"}) {
        const std::string path = folder + std::string(Name) + ext;
        if (!sys::FileExists(path)) continue;
        FScriptText = ReadScriptFile(path);
        if (std::string_view(ext) == ".vbsx") DropOptionExplicit(FScriptText);
        FActiveScriptPath = folder;
        std::vector<std::string> chain{fs::weakly_canonical(path).string()};
        ExpandIncludes(FScriptText, chain);
        return true;
      }
    ShowUserMessage(FormatText(gui::Translate("Unable to find file \"%0:s\" in directory \"%1:s\""),
                               {std::string(Name), FUserFolder}),
                    TMessageKind::Error);
  } catch (const std::exception& e) {
    FScriptText.clear();
    ShowUserMessage(e.what(), TMessageKind::Error);
  }
  return false;
}

std::string TScriptManager::FindIncludeFile(const std::string& Quoted) const {
  for (const std::string& folder : {FProgramFolder, FUserFolder}) {
    const fs::path path = fs::path(folder) / Quoted;
    if (!sys::FileExists(path.string())) continue;
    // A quoted path is relative to a script folder; one that leads out of it is refused.
    if (fs::path(Quoted).is_absolute() || !Inside(path, folder))
      throw EMorvantaException::CreateFmt(
          gui::Translate("The include file \"%s\" lies outside the script folders and is not included"), {Quoted});
    return fs::weakly_canonical(path).string();
  }
  return {};
}

void TScriptManager::ExpandIncludes(std::vector<std::string>& Lines, std::vector<std::string>& Chain) const {
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const std::string quoted = IncludeName(Lines[i]);
    if (quoted.empty()) continue;
    const std::string path = FindIncludeFile(quoted);
    if (path.empty()) continue;
    if (std::find(Chain.begin(), Chain.end(), path) != Chain.end())
      throw EMorvantaException::CreateFmt(gui::Translate("The include file \"%s\" includes itself"), {quoted});
    if (Chain.size() > kMaxIncludeDepth)
      throw EMorvantaException::CreateFmt(gui::Translate("Include files are nested too deeply at \"%s\""), {quoted});
    auto included = FileDecrypt(path, ScriptKey());
    if (!included) continue;
    DropOptionExplicit(*included);
    Chain.push_back(path);
    ExpandIncludes(*included, Chain);
    Chain.pop_back();
    Lines.erase(Lines.begin() + std::ptrdiff_t(i));
    Lines.insert(Lines.begin() + std::ptrdiff_t(i), included->begin(), included->end());
    i += included->size();
    --i;
  }
}

// ---- the engine ----------------------------------------------------------------------------------------

void TScriptManager::InitEngine() {
  FEngine = std::make_unique<vbscript::ScriptEngine>();
  FEngine->setErrorHandler([this](const vbscript::ScriptError& e) {
    if (FParseLimit && FParseLimit->expired()) return;  // ParseScript says why
    FSite.OnScriptError(e);
  });
}

int TScriptManager::ReadTimeLimit() { return std::max(0, SystemIni().ReadInteger("Scripting", "Time Limit", 0)); }

void TScriptManager::ScriptStopped() {
  WriteScriptPropertiesToLog();
  throw EMorvantaException::CreateFmt(
      gui::Translate("The script \"%s\" ran longer than %s seconds and was stopped."),
      {CurrentScript() ? CurrentScript()->Name : std::string(), std::to_string(FTimeLimit)});
}

void TScriptManager::CloseScript() {
  try {
    if (CurrentScript()) CurrentScript()->FDispatch = nullptr;
    if (FEngine) FEngine->close();
    InitEngine();
  } catch (...) {
  }
}

bool TScriptManager::ParseScript(std::string_view Name) {
  CloseScript();
  if (!LoadText(Name)) return false;
  try {
    const TWorkingFolderGuard folder(FActiveScriptPath);
    for (std::string_view item : kNamedItems)
      if (auto object = FSite.GetItemInfo(item)) FEngine->addNamedItem(automation::utf8ToUtf16(item), object);
    std::string text;
    for (const std::string& line : FScriptText) text += line + "\r\n";
    FTimeLimit = ReadTimeLimit();
    bool parsed = false, stopped = false;
    {
      const vbscript::TimeLimit limit(*FEngine, FTimeLimit);
      FParseLimit = &limit;
      // The engine is given the text in the system code page: characters it lacks are lost.
      parsed = FEngine->addCode(automation::utf8ToUtf16(AnsiToUtf8(Utf8ToAnsi(text))));
      FParseLimit = nullptr;
      stopped = !parsed && limit.expired();
    }
    if (stopped)
      ShowUserMessage(FormatText(gui::Translate("The script \"%s\" ran longer than %s seconds and was stopped."),
                                 {std::string(Name), std::to_string(FTimeLimit)}),
                      TMessageKind::Error);
    return parsed;
  } catch (...) {
    FParseLimit = nullptr;
    return false;
  }
}

automation::Ref<automation::Dispatch> TScriptManager::GetIDispatch() {
  if (!FEngine || FEngine->closed()) return nullptr;
  return FEngine->globalDispatch();
}

automation::DispId TScriptManager::GetDispID(automation::Dispatch& Disp, std::string_view Name) {
  const automation::DispId id = Disp.memberId(automation::utf8ToUtf16(Name));
  if (id == automation::kDispIdUnknown)
    ShowUserMessage(FormatText(gui::Translate("The function \"%s\" was not found in the script."), {std::string(Name)}),
                    TMessageKind::Error);
  return id;
}

namespace {

struct TRefusal {
  std::exception_ptr Error;
  std::string Text;
};

TRefusal& PendingRefusal() {
  static TRefusal R;
  return R;
}

// The refusal handed over, when the script failed with its text; none is kept either way.
std::exception_ptr TakeRefusal(const std::string& Description) {
  TRefusal r = std::exchange(PendingRefusal(), TRefusal{});
  return r.Error && r.Text == Description ? r.Error : nullptr;
}

}  // namespace

void HandOverRefusal(std::exception_ptr Refusal, std::string Text) {
  PendingRefusal() = {std::move(Refusal), std::move(Text)};
}

void TScriptManager::ScriptFailed(const std::exception& E) {
  if (const auto* p = dynamic_cast<const vbscript::PositionedError*>(&E)) {
    vbscript::ScriptError e;
    e.number = p->number();
    e.description = p->description();
    e.subject = p->subject();
    e.source = p->source().empty() ? std::u16string(vbscript::kRuntimeErrorSource) : p->source();
    e.line = p->line;
    e.column = p->column;
    FSite.OnScriptError(e);
  }
  WriteScriptPropertiesToLog();
  throw EMorvantaException::CreateFmt(
      gui::Translate(
          "Error while running script \"%s\". Please check the script properties before re-running the script."),
      {CurrentScript() ? CurrentScript()->Name : std::string()});
}

Variant TScriptManager::Call(automation::Dispatch& Disp, std::string_view Name, std::span<Variant> Args) {
  const automation::DispId id = GetDispID(Disp, Name);
  Variant result;
  bool stopped = false;
  try {
    const vbscript::TimeLimit limit(*FEngine, FTimeLimit);
    try {
      Disp.invoke(id, automation::kInvokeMethod, Args, &result);
    } catch (const vbscript::ScriptAbort&) {
      if (!limit.expired()) throw;
      stopped = true;
    }
  } catch (const vbscript::PositionedError& e) {
    if (std::exception_ptr refusal = TakeRefusal(automation::utf16ToUtf8(e.description())))
      std::rethrow_exception(refusal);
    ScriptFailed(e);
  }
  // A refusal the script itself got past is no longer anyone's.
  TakeRefusal({});
  if (stopped) ScriptStopped();
  return result;
}

Variant TScriptManager::Get(automation::Dispatch& Disp, std::string_view Name) {
  Variant result;
  Disp.invoke(GetDispID(Disp, Name), automation::kInvokeGet, {}, &result);
  return result;
}

void TScriptManager::Put(automation::Dispatch& Disp, std::string_view Name, const Variant& Value) {
  Variant arg = Value;
  Disp.invoke(GetDispID(Disp, Name), automation::kInvokePut, std::span<Variant>(&arg, 1), nullptr);
}

void TScriptManager::PutArray(automation::Dispatch& Disp, std::string_view Name, Variant& Value) {
  Variant arg = Variant::byRef(&Value);
  Disp.invoke(GetDispID(Disp, Name), automation::kInvokePut, std::span<Variant>(&arg, 1), nullptr);
}

void TScriptManager::GetMembers(automation::Dispatch& Disp, TMemberList* Functions, TMemberList* Variables) {
  std::vector<automation::MemberInfo> members;
  Disp.members(members);
  auto add = [](TMemberList* list, const automation::MemberInfo& m) {
    if (!list) return;
    for (const TScriptMember& e : *list)
      if (e.Id == m.id) return;
    list->push_back({automation::utf16ToUtf8(m.name), m.id});
  };
  for (const automation::MemberInfo& m : members) {
    if (m.kind == automation::MemberKind::Variable)
      add(Variables, m);
    else if (Functions)
      add(m.kind == automation::MemberKind::Method ? Functions : Variables, m);
  }
}

// ---- the log ---------------------------------------------------------------------------------------------

namespace {

void LogAttributes(const TVBClass& C, const std::string& Prefix) {
  for (const auto& [name, a] : C.Attributes) {
    if (a->IsArray() && !a->FIsEnumeratedList) {
      for (std::size_t i = 0; i < a->Elements.size(); ++i)
        LogFile().WriteLine(Prefix + name + " " + std::to_string(i), a->Elements[i]);
    } else {
      LogFile().WriteLine(Prefix + name, a->ValueAsString());
    }
  }
}

}  // namespace

void TScriptManager::WriteScriptPropertiesToLog() {
  const TScript* s = CurrentScript();
  if (!s) return;
  LogFile().WriteDateTime();
  LogFile().WriteLine("Script Name", s->Name);
  LogAttributes(*s->Builder, "");
  if (s->Features->Count() == 0) return;
  LogFile().WriteLine("Features");
  for (int i = 0; i < s->Features->Count(); ++i) {
    const TVBClass& f = *s->Feature(i);
    LogFile().WriteLine(f.FVBClassName + " " + std::to_string(i));
    LogFile().WriteLine(f.FName);
    LogAttributes(f, f.FName + " ");
  }
}

TScriptManager* FrameScriptManager() { return AppState().ScriptManager.get(); }
