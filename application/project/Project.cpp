/*
 * Holds a job as a working root storage plus the plans and configurations read from it. Build
 * copies the source into that storage and loads it, or starts a new project there; the "Info"
 * stream carries the project's own fields, and each plan has a storage of its own beside it. Save
 * brings the working storage up to date, and SaveAll then copies it whole to the destination file.
 * ReadInfo and WriteInfo must agree on the order of fields, with file versions choosing between
 * older layouts. Configurations holds one entry per plan kind, which plans reach through
 * ProjectConfiguration, while exports, tallies and edits are passed on to the plans.
 */
#include "Project.h"

#include "FileVersion.h"
#include "JobInfo.h"
#include "MainWindowServices.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Object2D.h"
#include "ProjectFile.h"
#include "Roof/RoofTypes.h"
#include "compound/CompDoc.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "config/SectionInfo.h"
#include "framing/WallObject.h"
#include "gui/CaseText.h"
#include "gui/Translation.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

// One shared record, made at the first call; NewProject and ReloadConfigurations read it, so
// changes made through the reference affect projects started later.
TNewProjectDefaults& NewProjectDefaults() {
  static TNewProjectDefaults D;
  return D;
}

namespace {

// Every stored type a project file can hold.
void RegisterProjectTypes() {
  RegisterPlanEntitiesTypes();
  RegisterWallTypes();
  RegisterFrameTypes();
  RegisterRoofTypes();
}

double Now() {
  // Days since 30 December 1899 (the Unix epoch is day 25569).
  using namespace std::chrono;
  // The system clock counts from the epoch without a local time offset. Half a day after the epoch
  // is 43200 seconds, which gives 25569.5.
  const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  return 25569.0 + seconds / 86400.0;
}

template <class T>
T At(const std::vector<T>& V, std::size_t I) {
  // The default lists may differ in length: an index past the end gives an empty value, and an
  // empty label then leaves the configuration's own label alone in SetLabels.
  return I < V.size() ? V[I] : T{};
}

using gui::Lower;

void SetLabels(TConfiguration& C, const std::string& StudBMT, const std::string& PlateBMT,
               const std::string& StudStrength, const std::string& PlateStrength) {
  // Stud and plate are each optional, and an empty text means "keep what the configuration has",
  // so callers can pass what they know without testing it first.
  const bool imperial = UseImperial();
  if (C.Stud) {
    if (!StudBMT.empty()) C.Stud->BaseMetal.Update(StudBMT, imperial);
    if (!StudStrength.empty()) C.Stud->Strength.Update(StudStrength, imperial);
  }
  if (C.Plate) {
    if (!PlateBMT.empty()) C.Plate->BaseMetal.Update(PlateBMT, imperial);
    if (!PlateStrength.empty()) C.Plate->Strength.Update(PlateStrength, imperial);
  }
}

// Sets the file's version and layout switches while a project is read and puts both back to the
// running program's, however the read ends.
class TReadingVersion {
 public:
  explicit TReadingVersion(const TVersionEx& V) {
    SetFileVersion(V);
    SetSwitchesFromVersion(V);
  }
  ~TReadingVersion() {
    ResetFileVersion();
    SetSwitchesFromVersion(TVersionEx());
  }
  // Not copyable: the end of a copy would put the running program's switches back while the
  // original is still reading.
  TReadingVersion(const TReadingVersion&) = delete;
  TReadingVersion& operator=(const TReadingVersion&) = delete;
};

// The old-configuration reader reports to the project being read, and only while it is read.
class TOldConfigReport {
 public:
  TOldConfigReport(std::vector<std::string>& Missing, bool& MakeDirty) {
    OldConfigReading().MissingOldConfigs = &Missing;
    // The function keeps a reference to the caller's flag, and the line before keeps a pointer to
    // its list. Both must outlive this object, whose destructor detaches them even when reading
    // fails.
    OldConfigReading().MakeDirtyOnActivate = [&MakeDirty] { MakeDirty = true; };
  }
  ~TOldConfigReport() {
    OldConfigReading().MissingOldConfigs = nullptr;
    OldConfigReading().MakeDirtyOnActivate = nullptr;
  }
  TOldConfigReport(const TOldConfigReport&) = delete;
  TOldConfigReport& operator=(const TOldConfigReport&) = delete;
};

// The stored machines that cannot be used, collected while a project is read and shown once each.
class TUnusableMachinesReport {
 public:
  TUnusableMachinesReport() { OldConfigReading().UnusableMachines = &FWarnings; }
  ~TUnusableMachinesReport() { OldConfigReading().UnusableMachines = nullptr; }
  TUnusableMachinesReport(const TUnusableMachinesReport&) = delete;
  TUnusableMachinesReport& operator=(const TUnusableMachinesReport&) = delete;
  void Show() {
    // Detached before the loop, so that nothing can be added to the list while it is being walked.
    OldConfigReading().UnusableMachines = nullptr;
    for (const std::string& w : FWarnings) ShowUserMessage(w, UnusableMachineMessageKind());
    FWarnings.clear();
  }

 private:
  std::vector<std::string> FWarnings;
};

}  // namespace

TProject::TProject() { RegisterProjectTypes(); }

TProject::~TProject() {
  // Runs while all members are still there, since it may hide the properties shown for this
  // project. The plans go next, before the working storage in which their own storages were
  // opened.
  Deactivate();
  FreePlans();
  FWorking.reset();
  Configurations.clear();
}

void TProject::FreePlans() {
  FCurrentPlan = nullptr;
  // The items are plain pointers to plans that FPlans owns, so they and the current plan are
  // dropped before their targets are destroyed.
  FItems.clear();
  FPlans.clear();
}

// ---- building ------------------------------------------------------------------------------------------

void TProject::Build(TRootStorage* Source, IProjectTreeObserver* aTree) {
  FWorking = std::make_unique<TRootStorage>("", amReadWrite, smExclusive, tmDirect, true);
  // FWorking owns the storage; FStorage is a plain pointer to the same object and is valid only as
  // long as FWorking is.
  FStorage = FWorking.get();
  FTree = aTree;
  // The project's node has to exist before loading, because each plan created on the way puts its
  // node under it. The name is not known yet, which is why NotifyRenamed follows at the end.
  NotifyAdded(nullptr);
  try {
    if (Source) {
      Source->CopyTo(*FWorking);
      Load();
    } else {
      NewProject();
    }
  } catch (...) {
    // A failed load may leave some plans already created. They are freed before the project's node
    // is removed, and the caller gets the original error.
    FreePlans();
    DeleteNode();
    throw;
  }
  UpdateMachineFiles();
  NotifyRenamed();
  if (IMainWindowServices* main = MainWindowServices()) main->PostMessage(wmProjectLoaded, 0, 0);
}

void TProject::NewProject() {
  Text = gui::Translate("new");
  // Only makes the stream exist; its content is first written by Save.
  WriteStreamIfChanged(*FWorking, "Info", {});
  Client = gui::Translate("new client");
  CreateDate = Now();
  JobNum = gui::Translate("new job");
  ProjectConfigs().Clear();
  // Cleared before the resize because the resize alone would keep old entries. All entries are now
  // null, which tells ReloadConfigurations to fill them from the new-project defaults.
  Configurations.clear();
  Configurations.resize(NewProjectDefaults().Count());
  ReloadConfigurations();
}

// ---- reading -------------------------------------------------------------------------------------------

void TProject::Load() {
  std::unique_ptr<TDStream> s = OpenObjectStream(*FWorking, "Info");
  ReadNamedStream("The project's stream \"Info\"", [&] {
    // The version stands at the head of the stream and must be read and checked before the other
    // fields, whose presence and form depend on it.
    const TVersionEx v = ReadInfoVersion(*s);
    CheckFileVersion(v, TVersionEx());
    // Stays in force until ReadInfo returns, so the plans, which are loaded from inside it, are
    // read under the same file version.
    const TReadingVersion reading(v);
    ReadInfo(*s, v);
  });
}

void TProject::ReadInfo(TDStream& S, const TVersionEx& v) {
  TLayers& layers = Layers();
  if (v.GreaterThan_Equal("4.2.1.50")) {
    layers.SetCurrent(nullptr);
    layers.Load(S);
    layers.SetCurrent(layers.LayerByName("0"));
    layers.LoadDefaults(SystemIni(), false);
  } else {
    layers.FreeAll();
    layers.LoadDefaults(SystemIni(), true);
    layers.SetCurrent(layers.LayerByName("0"));
  }
  const bool unicode = TFlagManager::UseUnicode();
  // From here the order must match WriteInfo: name, next ID, client, job number, creation date,
  // number of configurations.
  Text = unicode ? S.ReadUnicodeStr() : S.ReadStr();
  FNextID = S.ReadValue<std::int32_t>();
  Client = unicode ? S.ReadUnicodeStr() : S.ReadStr();
  JobNum = unicode ? S.ReadUnicodeStr() : S.ReadStr();
  CreateDate = S.ReadValue<double>();
  const std::int32_t count = S.ReadValue<std::int32_t>();
  // The number comes from the file, so it is checked before ReadConfigurations sizes a vector with
  // it.
  S.CheckCount(count, 4);
  std::vector<std::string> missing;
  // If reading ends with an exception, Show is not reached and the collected warnings are dropped
  // with this object.
  TUnusableMachinesReport unusable;
  {
    // The inner block limits the report to the configurations and plans; the project
    // configurations further down are read with it detached.
    const TOldConfigReport report(missing, MakeDirtyOnActivate);
    // Emptied first, since reading the configurations and plans may add entries of its own, which
    // are merged further down.
    ProjectConfigs().Clear();
    // Before the plans, because a plan without a configuration of its own uses the project's. The
    // plans are read from their own storages, so the position in S is still right for the list of
    // project configurations that follows.
    ReadConfigurations(S, v, count);
    ReadPlans();
  }
  FUsingOldConfigs = !v.GreaterThan_Equal("4.8.0.0");
  if (!missing.empty()) {
    std::string text = FormatText(
        gui::Translate("Some older configuration files were unable to be found in %s.\r\n\r\nTo correct this "
                       "problem, make the following configuration files available in the above directory and "
                       "reload the job file\r\n"),
        {BackedUpOldConfigDir() + gui::Translate(" or ") + OldConfigDir()});
    for (std::size_t i = 0; i < missing.size(); ++i)
      text += FormatText("   %d :  %s\r\n", {std::to_string(i), missing[i] + ".cfg"});
    // Their frames stand on the default machine, which no export takes; a run with nobody to
    // make the files available ends with the error.
    ShowUserMessage(text, UnusableMachineMessageKind());
  }
  // Older files end here, without a list of project configurations, so whatever the reading added
  // stays as it is.
  if (!v.GreaterThan_Equal("4.8.0.0")) {
    unusable.Show();
    return;
  }
  // The stored project configurations come first; those that the configurations and plans just
  // read added follow.
  std::vector<std::pair<std::string, std::unique_ptr<TConfiguration>>> added;
  TProjectConfigs& configs = ProjectConfigs();
  // Clones are taken because Clear empties the list that holds the originals.
  for (int i = 0; i < configs.Count(); ++i)
    added.emplace_back(configs.Name(i), TConfiguration::Clone(configs.Config(i)));
  configs.Clear();
  // All names come first, then the configurations in the same order, as WriteInfo puts them.
  const std::vector<std::string> names = S.ReadStringList();
  for (const std::string& n : names) configs.Add(n, std::make_unique<TConfiguration>(S, v));
  // A stored configuration wins over an added one of the same name: stored A, B and added B, C
  // give A, B, C with B as stored.
  for (auto& [n, c] : added)
    if (configs.IndexOf(n) < 0) configs.Add(n, std::move(c));
  unusable.Show();
}

void TProject::ReadConfigurations(TDStream& S, const TVersionEx& v, std::int32_t Count) {
  Configurations.clear();
  Configurations.resize(std::size_t(Count));
  const bool current = v.GreaterThan_Equal("4.8.0.0");
  for (std::unique_ptr<TConfiguration>& c : Configurations) {
    if (current) {
      c = std::make_unique<TConfiguration>(S, v);
      // An entry that names an old configuration file but came out as the default is tried once
      // more by that name.
      if (c->OldConfigFile() && c->IsDefault()) c = TConfiguration::CreateFromOldFormat(c->Name());
    } else {
      const std::string name = TFlagManager::UseUnicode() ? S.ReadUnicodeStr() : S.AnsiReadStr();
      c = TConfiguration::CreateFromOldFormat(name);
    }
  }
}

void TProject::ReadPlans() {
  std::vector<std::string> names;
  FWorking->ListStorages(names);
  // Text order, not number order: "10" comes before "2". It fixes the order of the plans, whatever
  // order the storage lists them in.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    // Kind 255 tells Create to load the plan stored under this name instead of making a new one.
    FPlans.push_back(TPlan::Create(this, 255, n));
    AddItem(n, FPlans.back().get());
  }
}

// ---- saving --------------------------------------------------------------------------------------------

void TProject::WriteInfo(TDStream& S) {
  // Writes the running program's version and layout, whatever version the project was read from. A
  // field added here needs its counterpart in ReadInfo, at the same place and under a version
  // test.
  WriteInfoVersion(S, TVersionEx());
  Layers().Store(S);
  S.WriteUnicodeStr(Text);
  S.WriteValue(FNextID);
  S.WriteUnicodeStr(Client);
  S.WriteUnicodeStr(JobNum);
  S.WriteValue(CreateDate);
  S.WriteValue(std::int32_t(Configurations.size()));
  // A null entry is written as the built-in default instead of being skipped, since the number
  // written above must match and the position of an entry is its plan kind.
  for (const std::unique_ptr<TConfiguration>& c : Configurations) {
    if (c)
      c->Store(S);
    else
      TConfiguration("Unassigned", TConfigType::ctDefault).Store(S);
  }
  const TProjectConfigs& configs = ProjectConfigs();
  S.WriteStringList(configs.Names());
  for (int i = 0; i < configs.Count(); ++i) configs.Config(i).Store(S);
}

void TProject::Save() {
  // The working storage exists only once Build has made it.
  if (!FWorking) throw ECDStorageError("The project has no working storage");
  WriteStreamIfChanged(*FWorking, "Info", ObjectStreamBytes([this](TDStream& S) { WriteInfo(S); }, false));
  for (TPlan* p : Plans()) p->Save();
  // Reached only when the project's stream and all plans were written; an exception before this
  // leaves the project marked as changed.
  Dirty = false;
}

void TProject::SaveAll(const std::string& Dest) {
  // Brings the working storage up to date first, because the copy below takes its content from
  // there and not from the objects in memory.
  Save();
  // A transacted root leaves a file of that name as it was until the commit writes the whole
  // new file in one step. A new file that could not be written whole (a full disk) is removed:
  // it would not open.
  std::error_code ec;
  // Has to be asked before the root storage is opened, as opening creates the file and the answer
  // would then be lost.
  const bool existed = std::filesystem::exists(Dest, ec);
  try {
    // Declared inside the try block, so it is destroyed before a handler runs and no longer holds
    // the file that the handler removes.
    TRootStorage dest(Dest, amReadWrite, smExclusive, tmTransacted, true);
    FWorking->CopyTo(dest);
    dest.Commit();
  } catch (const ECompDocError& e) {
    if (!existed) std::filesystem::remove(Dest, ec);
    // The storage's words name no file: the user learns which file could not be written, and why
    // (a folder that may not be written, a full disk).
    throw ECDStorageError(FormatText(gui::Translate("The project \"%s\" cannot be saved: %s"), {Dest, e.Reason()}),
                          e.Status(), e.Reason());
  } catch (...) {
    // The error of the removal goes into ec and is ignored, so the user hears of the failure that
    // started it.
    if (!existed) std::filesystem::remove(Dest, ec);
    throw;
  }
}

// ---- activation ------------------------------------------------------------------------------------------

void TProject::Activate() {
  TProject_Object::Activate();
  if (IMainWindowServices* main = MainWindowServices()) {
    main->ShowProjectProperties(*this);
    main->ClearCurrentCADView();
  }
  // Reading an old configuration may ask for the project to be marked as changed. The request is
  // kept until activation, and the flag is then cleared so that a later activation does not repeat
  // it.
  if (MakeDirtyOnActivate) Changed();
  MakeDirtyOnActivate = false;
}

void TProject::Deactivate() {
  // FActive is looked at before the base class handles the deactivation. A project that is not
  // active leaves the properties alone, since they may show another one.
  if (IMainWindowServices* main = MainWindowServices(); FActive && main) main->HideProjectProperties();
  TProject_Object::Deactivate();
}

void TProject::UpdateForm() {
  if (IMainWindowServices* main = MainWindowServices(); FActive && main) main->ShowProjectProperties(*this);
}

// ---- plans ------------------------------------------------------------------------------------------------

TPlan* TProject::AddPlan(std::uint8_t aKind) {
  if (!FWorking) throw ECDStorageError("The project has no working storage");
  // Create makes the storage, the ID and the tree node. The plan joins the lists only when that
  // has succeeded, so an exception leaves both lists unchanged.
  FPlans.push_back(TPlan::Create(this, aKind));
  TPlan* p = FPlans.back().get();
  AddItem(std::to_string(p->ID), p);
  Changed();
  return p;
}

void TProject::DeletePlan(const TProject_Object* Selected) {
  // Compared by address, so any tree object may be passed; one that is not a plan of this project
  // changes nothing.
  auto it = std::find_if(FPlans.begin(), FPlans.end(), [&](const auto& p) { return p.get() == Selected; });
  if (it == FPlans.end()) return;
  TPlan* p = it->get();
  // All plain pointers to the plan are dropped first. Its storage and node are then removed while
  // the object still exists, and the erase, which destroys it, comes last.
  if (FCurrentPlan == p) FCurrentPlan = nullptr;
  RemoveItem(p);
  p->Deactivate();
  p->DeleteStorage();
  p->DeleteNode();
  FPlans.erase(it);
  Changed();
}

std::vector<TPlan*> TProject::Plans() const {
  std::vector<TPlan*> r;
  // The cast holds because ReadPlans and AddPlan, which fill the items, add nothing but plans; an
  // item of another type would break all callers of this method.
  for (const TItem& i : FItems) r.push_back(static_cast<TPlan*>(i.second));
  return r;
}

// ---- configurations ------------------------------------------------------------------------------------------

void TProject::ReloadConfigurations() {
  const TNewProjectDefaults& d = NewProjectDefaults();
  // One machine may serve every kind of plan: a machine that cannot be used is told once.
  std::vector<std::string> told;
  // The list of told messages lives for one call, so a later reload warns again about a machine
  // that still cannot be used.
  const auto Warn = [&](const std::string& Text) {
    if (std::find(told.begin(), told.end(), Text) != told.end()) return;
    told.push_back(Text);
    ShowUserMessage(Text, TMessageKind::Warning);
  };
  for (std::size_t i = 0; i < Configurations.size(); ++i) {
    std::unique_ptr<TConfiguration>& c = Configurations[i];
    // Three cases follow: a project configuration stays as it is, another existing one is made
    // again from its name, and a null entry is filled from the defaults for its plan kind.
    if (c && c->ConfigType == TConfigType::ctProject) continue;
    if (c) {
      TConfigType type = c->ConfigType;
      // A default that carries a real name is tried again as a saved configuration, while
      // "Unassigned" stays the built-in default.
      if (type == TConfigType::ctDefault && c->Name() != "Unassigned") type = TConfigType::ctSaved;
      std::unique_ptr<TConfiguration> n;
      // A machine file that cannot be used now leaves the project's copy as it is.
      try {
        // Built aside in n and moved into the list only when complete; -1 is passed for a section
        // the old configuration does not have.
        n = std::make_unique<TConfiguration>(c->Name(), type, c->Plate ? c->Plate->SectionID() : -1,
                                             c->Stud ? c->Stud->SectionID() : -1);
        if (!c->CurrentToolActions().empty()) n->SetCurrentToolActions(c->CurrentToolActions());
      } catch (const std::exception& e) {
        Warn(e.what());
        continue;
      }
      // The project's own base metal and strength labels are carried over, as they would otherwise
      // fall back to those of the newly made configuration.
      SetLabels(*n, c->Stud ? c->Stud->BaseMetal.FaLabel : "", c->Plate ? c->Plate->BaseMetal.FaLabel : "",
                c->Stud ? c->Stud->Strength.FaLabel : "", c->Plate ? c->Plate->Strength.FaLabel : "");
      c = std::move(n);
      continue;
    }
    const std::string file = At(d.ConfigFiles, i);
    const std::string ext = Lower(ExtractFileExt(file));
    // The extension decides the type: "X.TMCFG" is put in lower case and gives a template, while a
    // name with another extension or none gives a saved configuration.
    const TConfigType type = ext == ".tmcfgx" || ext == ".tmcfg" ? TConfigType::ctTemplate : TConfigType::ctSaved;
    // A default machine that cannot be used is not built with: the plans start on the built-in
    // default, which the export refuses, until a sound machine is chosen.
    try {
      c = std::make_unique<TConfiguration>(file, type, At(d.PlateSectionIDs, i), At(d.StudSectionIDs, i));
      if (const std::string actions = At(d.ToolActionFiles, i); !actions.empty()) c->SetCurrentToolActions(actions);
    } catch (const std::exception& e) {
      Warn(e.what());
      c = std::make_unique<TConfiguration>("Unassigned", TConfigType::ctDefault);
    }
    // Applies to the replacement made after a failure as well, as far as it has a stud and a
    // plate.
    SetLabels(*c, At(d.StudBMT, i), At(d.PlateBMT, i), At(d.StudStrength, i), At(d.PlateStrength, i));
  }
}

void TProject::UpdateConfigs(const TConfiguration& aNewConfig) {
  TProjectConfigs& configs = ProjectConfigs();
  if (aNewConfig.ConfigType == TConfigType::ctProject)
    if (const int i = configs.IndexOf(aNewConfig.Name()); i >= 0 && &configs.Config(i) != &aNewConfig) {
      const TConfiguration& old = configs.Config(i);
      // Sections and tool actions are the project's choices, not part of the edit. They are read
      // out before Replace discards the old configuration, and then set on the copy.
      const std::int32_t plate = old.Plate ? old.Plate->SectionID() : -1;
      const std::int32_t stud = old.Stud ? old.Stud->SectionID() : -1;
      const std::string actions = old.CurrentToolActions();
      std::unique_ptr<TConfiguration> copy = TConfiguration::Clone(aNewConfig);
      if (copy->Plate && copy->Stud) copy->UpdateSectionProfiles(plate, stud);
      if (!actions.empty()) copy->SetCurrentToolActions(actions);
      configs.Replace(i, std::move(copy));
    }
  for (std::unique_ptr<TConfiguration>& c : Configurations) ReplaceConfiguration(c, aNewConfig);
  for (TPlan* p : Plans()) p->UpdateConfigs(aNewConfig);
  // Comes last, so that the plans work with the configurations just put in place.
  UpdateMappedExplicits();
}

bool TProject::UsingConfig(const std::string& aConfigFileName) const {
  // Asks about the project's own entries alone, by exact file name; plans answer for theirs
  // through their own UsingConfig.
  for (const std::unique_ptr<TConfiguration>& c : Configurations)
    if (c && c->FileName(false) == aConfigFileName) return true;
  return false;
}

void TProject::UpdateMappedExplicits() {
  for (TPlan* p : Plans()) p->UpdateMappedExplicits();
}

std::vector<std::string> TProject::GetExplicitToolNames() {
  std::vector<std::string> names;
  for (TPlan* p : Plans())
    for (const std::string& n : p->GetExplicitToolNames())
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  return names;
}

bool TProject::ValidExport(std::string& aMessage) {
  aMessage = gui::Translate("You are unable to export for the following reasons: ");
  bool ok = true;
  for (const std::unique_ptr<TConfiguration>& c : Configurations)
    if (c && (c->IsDefault() || c->DefaultToolActions())) {
      aMessage += "\r\n" + gui::Translate("- The Project is using either a default configuration or tooling action");
      ok = false;
      break;
    }
  // The plan's call stands left of the && on purpose: each plan is asked and adds its reasons even
  // when ok is already false. The other way round, the first failure would silence the rest.
  for (TPlan* p : Plans()) ok = p->ValidExport(aMessage) && ok;
  return ok;
}

bool TProject::Export(const std::string& Root, RExportReport& Report, std::string& aMessage) {
  if (!ValidExport(aMessage)) return false;
  // ValidExport puts its heading into the message even when it finds nothing wrong, so the text is
  // removed before going on.
  aMessage.clear();
  // Each plan is named as its folder is: two plans of one name are told apart.
  const std::vector<TPlan*> plans = Plans();
  std::vector<std::string> taken, folders;
  // Folder names are made once and kept in plan order, so folders[i] belongs to plans[i] in the
  // message and in the export alike. Two plans named "Ground" get "Ground" and "Ground (2)".
  for (TPlan* p : plans) folders.push_back(ExportFolderName(p->Text, taken));
  std::string empty;
  for (std::size_t i = 0; i < plans.size(); ++i)
    for (TFrame* f : plans[i]->PlanFrames())
      if (FrameIsBuilt(*f) && f->HoldsNoStick()) empty += "\r\n   " + folders[i] + "-" + f->FullName();
  if (!empty.empty()) {
    aMessage = WrapText(gui::Translate("Nothing was exported: these frames are built but hold no stick, so their "
                                       "machine files would cut nothing. Build each with a builder script (its Frame "
                                       "Script, in its properties):")) +
               empty;
    return false;
  }
  for (std::size_t i = 0; i < plans.size(); ++i)
    plans[i]->Export((std::filesystem::path(Root) / folders[i]).string(), Report);
  return true;
}

bool TProject::ObjectOnLayer(int aLayerIndex) {
  for (TPlan* p : Plans())
    if (p->ObjectOnLayer(aLayerIndex, true)) return true;
  return false;
}

TConfiguration* TProject::ProjectConfiguration(int Kind) {
  // The negative test must come first, since the conversion to an unsigned size would turn -1 into
  // a huge number. A null answer means the project has no entry for the kind.
  if (Kind < 0 || std::size_t(Kind) >= Configurations.size()) return nullptr;
  return Configurations[std::size_t(Kind)].get();
}

// ---- tallies ------------------------------------------------------------------------------------------------------

bool TProject::MatchesKind(const TPlan& P, std::uint8_t aKind) const {
  // Plans of kind pkWall can also hold external walls, so they are included when external walls
  // are asked for. The reverse does not hold: asking for pkWall leaves out pkWallExt plans.
  return P.Kind() == aKind || (aKind == pkWallExt && P.Kind() == pkWall);
}

int TProject::TallyFasteners(std::uint8_t aKind) {
  int n = 0;
  for (TPlan* p : Plans())
    if (MatchesKind(*p, aKind)) n += p->TallyFasteners(aKind);
  return n;
}

double TProject::TallyMaterial(std::uint8_t aKind, bool Plate) {
  double m = 0;
  for (TPlan* p : Plans())
    if (MatchesKind(*p, aKind)) m += p->TallyMaterial(aKind, Plate);
  return m;
}

int TProject::TallySticks() {
  int n = 0;
  for (TPlan* p : Plans()) n += p->TallySticks();
  return n;
}

RProjectData TProject::ProjectData() {
  RProjectData r;
  r.Name = Text;
  r.Client = Client;
  r.JobNum = JobNum;
  r.CreateDate = CreateDate;
  // Each figure walks the plans anew and nothing is kept between calls, so the record shows the
  // frames as they are now and has to be fetched again after a change.
  r.IntFloorFasteners = TallyFasteners(pkWall);
  r.ExtFloorFasteners = TallyFasteners(pkWallExt);
  r.RoofFasteners = TallyFasteners(pkRoof);
  r.SubfloorFasteners = TallyFasteners(pkSubFloor);
  r.MiscellaneousFasteners = TallyFasteners(pkMisc);
  r.PlateMaterialFloorExt = TallyMaterial(pkWallExt, true);
  r.PlateMaterialFloorInt = TallyMaterial(pkWall, true);
  r.PlateMaterialRoof = TallyMaterial(pkRoof, true);
  r.PlateMaterialSubfloor = TallyMaterial(pkSubFloor, true);
  r.PlateMaterialMiscellaneous = TallyMaterial(pkMisc, true);
  r.StudMaterialFloorExt = TallyMaterial(pkWallExt, false);
  r.StudMaterialFloorInt = TallyMaterial(pkWall, false);
  r.StudMaterialRoof = TallyMaterial(pkRoof, false);
  r.StudMaterialSubfloor = TallyMaterial(pkSubFloor, false);
  r.StudMaterialMiscellaneous = TallyMaterial(pkMisc, false);
  return r;
}

void TProject::VRML(std::ostream& File) {
  // Null stands for no choice of frames: each plan writes all of its own, plan after plan in item
  // order.
  for (TPlan* p : Plans()) p->VRML(File, nullptr);
}
