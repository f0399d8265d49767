#include "Plan.h"

#include "FileVersion.h"
#include "MainWindowServices.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "ProjectFile.h"
#include "Roof/Face.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "framing/FrameDisplay.h"
#include "framing/FrameObject.h"
#include "framing/Routes.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "gui/Translation.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "scripting/ScriptManager.h"
#include "system/AtomicFile.h"
#include "system/ByteStream.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

namespace fs = std::filesystem;

TPlan::TPlan(IPlanProject* aProject, std::uint8_t aKind)
    : FProject(aProject), FDrawing(std::make_unique<TPlanEntities>(200, nullptr, 200)), FKind(aKind) {
  Text = gui::Translate("new");
  FItems.push_back({"NULL", nullptr});
  HookDrawing();
  Loaded = true;
  if (TProject_Object* project = aProject ? aProject->ProjectObject() : nullptr) {
    TProject_Object::FOwner = project;
    FTree = project->Tree();
  }
}

void TPlan::HookDrawing() {
  FDrawing->OnInsert = [this](TObject2D& e) { AddFrame(e); };
  FDrawing->OnDelete = [this](TObject2D& e, int anID) { DeleteFrame(e, anID); };
}

std::unique_ptr<TPlan> TPlan::Load(IPlanProject* aProject, TDStream& Info, std::vector<RStoredFrame>& Frames) {
  const TVersionEx& v = FileVersion();
  std::unique_ptr<TPlan> p(new TPlan(aProject, 0));
  p->FDrawing->OnInsert = nullptr;
  p->FDrawing->OnDelete = nullptr;
  p->Loaded = false;
  p->FItems.clear();
  p->Text = TFlagManager::UseUnicode() ? Info.ReadUnicodeStr() : Info.ReadStr();
  p->FKind = Info.ReadValue<std::uint8_t>();
  p->ID = std::int32_t(Info.ReadValue<std::uint32_t>());
  Info.ReadValue<std::int32_t>();  // the ID counter: the drawing keeps its own
  if (v.GreaterThan_Equal("1.5.?.?"))
    p->Elevation = TFlagManager::UseSingles() ? double(Info.ReadValue<float>()) : Info.ReadValue<double>();
  p->FDrawing = Info.GetOwnedAs<TPlanEntities>();
  if (!p->FDrawing) throw EGetPutError("A plan without its drawing");
  TPlan* self = p.get();
  p->HookDrawing();
  if (v.LessThan("1.11.0.0")) p->FDrawing->GenerateIDs();
  p->FConfiguration = LoadStoredConfiguration(Info, v);
  if (v.GreaterThan_Equal("4.7.0.1")) p->FExtConfiguration = LoadStoredConfiguration(Info, v);
  // Each frame goes to the first entity of the drawing that holds frames under its ID: the
  // entities are looked up once, not searched for every frame (a plan of thousands of walls).
  std::unordered_map<std::int32_t, IFrameDisplay*> holders;
  holders.reserve(std::size_t(p->FDrawing->Count()));
  for (int i = 0; i < p->FDrawing->Count(); ++i)
    if (auto* holder = dynamic_cast<IFrameDisplay*>(p->FDrawing->Entity(i)))
      holders.emplace(std::int32_t(p->FDrawing->Entity(i)->ID()), holder);
  for (RStoredFrame& stored : Frames) {
    std::unique_ptr<TFrame> f;
    ReadNamedStream("Plan \"" + p->Text + "\", stream \"" + stored.StreamName + "\"",
                    [&] { f = TFrame::LoadStored(*stored.Stream, p->FKind); });
    std::string name = stored.StreamName;
    if (!name.empty() && name[0] == '-') name = stored.NewName = std::to_string(f->ID);
    TFrame* raw = f.get();
    raw->SetOwner(self);
    const auto found = holders.find(raw->ID);
    IFrameDisplay* display = found == holders.end() ? nullptr : found->second;
    if (display && !display->GetFrame()) {
      raw->SetEntity(display->AsObject());
      display->SetFrame(std::move(f));
      display->SetIsNewObject(false);
    } else {
      p->FUnlinked.push_back(std::move(f));
    }
    p->FItems.push_back({name, raw});
    TFrame::CloneLinkChanged();
  }
  std::stable_sort(p->FItems.begin(), p->FItems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  p->FItems.push_back({"Info", nullptr});
  p->Loaded = true;
  for (TFrame* f : p->PlanFrames()) f->BuildOperations();
  if (v.LessThan("4.7.2.0"))
    for (TFrame* f : p->PlanFrames()) {
      const TConfiguration* c = f->GetConfiguration();
      if (!c || !(c->OnEdge() || c->BackToBack())) continue;
      for (TObject* o : f->Drawing())
        if (auto* r = dynamic_cast<TExplicitRoute*>(o)) {
          if (r->OriginalToolName() == "LeftFlange")
            r->SetToolName("RightFlange");
          else if (r->OriginalToolName() == "RightFlange")
            r->SetToolName("LeftFlange");
        }
    }
  return p;
}

void TPlan::SaveInfo(TDStream& S) {
  S.WriteUnicodeStr(Text);
  S.WriteValue(FKind);
  S.WriteValue(std::uint32_t(ID));
  S.WriteValue(std::int32_t(FDrawing->LastID()));
  S.WriteValue(Elevation);
  S.Put(FDrawing.get());
  for (const std::unique_ptr<TConfiguration>* c : {&FConfiguration, &FExtConfiguration}) {
    S.WriteUnicodeStr(*c ? (*c)->Name() : std::string());
    if (*c) (*c)->Store(S);
  }
}

TPlan::~TPlan() {
  Deactivate();
  if (FDrawing) {
    FDrawing->OnInsert = nullptr;
    FDrawing->OnDelete = nullptr;
    FDrawing->FOnGenerateIDs = nullptr;
  }
  // The frames live on with their entities until the drawing goes: they only forget the plan.
  for (TFrame* f : PlanFrames()) f->Detach();
  for (const std::unique_ptr<TFrame>& f : FUnlinked) f->Detach();
}

// ---- storage, tree and activation ----------------------------------------------------------------------

std::unique_ptr<TPlan> TPlan::Create(IPlanProject* anOwner, std::uint8_t aKind, const std::string& Source) {
  TProject_Object* project = anOwner ? anOwner->ProjectObject() : nullptr;
  if (!project || !project->Storage()) throw ECDStorageError("A plan needs a project with a storage");
  std::unique_ptr<TPlan> p;
  if (aKind == 255) {
    auto storage = std::make_unique<TStorage>(Source, project->Storage(), amReadWrite, tmDirect, false);
    std::vector<std::string> names;
    storage->ListStreams(names);
    if (std::find(names.begin(), names.end(), "Info") == names.end())
      throw ECDStorageError("Plan " + Source + ": its information stream is missing");
    std::unique_ptr<TDStream> info = OpenObjectStream(*storage, "Info");
    std::vector<RStoredFrame> frames;
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
      if (n == "Info") continue;
      RStoredFrame f;
      f.StreamName = n;
      f.Stream = OpenObjectStream(*storage, n);
      frames.push_back(std::move(f));
    }
    ReadNamedStream("Plan " + Source + ", stream \"Info\"", [&] { p = Load(anOwner, *info, frames); });
    info.reset();
    for (RStoredFrame& f : frames) {
      f.Stream.reset();
      if (f.NewName.empty()) continue;
      // Two streams of one frame ID only come from a damaged file: the second keeps its name
      // rather than replace the first.
      std::vector<std::string> now;
      storage->ListStreams(now);
      if (std::find(now.begin(), now.end(), f.NewName) == now.end()) storage->RenameElement(f.StreamName, f.NewName);
    }
    p->TProject_Object::FOwner = project;
    p->FTree = project->Tree();
    p->FOwnStorage = std::move(storage);
  } else {
    p.reset(new TPlan(anOwner, aKind));
    p->ID = project->ReadNextID();
    p->FOwnStorage = std::make_unique<TStorage>(std::to_string(p->ID), project->Storage(), amReadWrite, tmDirect, true);
    WriteStreamIfChanged(*p->FOwnStorage, "Info", {});
  }
  p->FStorage = p->FOwnStorage.get();
  for (TFrame* f : p->PlanFrames()) f->SetStorageAndTree(p->FStorage, p->FTree);
  p->CreateNode();
  return p;
}

int TPlan::PlanImage(std::uint8_t aKind) {
  switch (aKind) {
    case pkWall: return 1;
    case pkRoof: return 2;
    case pkSubFloor: return 10;
    case pkMisc: return 11;
    default: return -1;
  }
}

void TPlan::CreateNode() {
  TProject_Object* project = TProject_Object::FOwner;
  if (InTree() || !project || !project->InTree()) return;
  NotifyAdded(project);
  for (TFrame* f : PlanFrames()) f->CreateNode();
  NotifySelectRequested();
}

void TPlan::Save() {
  if (!FStorage) return;
  WriteStreamIfChanged(*FStorage, "Info", ObjectStreamBytes([this](TDStream& S) { SaveInfo(S); }, true));
  for (TFrame* f : PlanFrames()) f->Save();
  Dirty = false;
}

void TPlan::DeleteStorage() {
  for (TFrame* f : PlanFrames()) f->Detach();
  FStorage = nullptr;
  FOwnStorage.reset();
  TProject_Object* project = TProject_Object::FOwner;
  if (project && project->Storage()) project->Storage()->DeleteElement(std::to_string(ID));
}

void TPlan::Activate() {
  TProject_Object::Activate();
  IMainWindowServices* main = MainWindowServices();
  if (!main) return;
  main->ShowPlanTools(FKind);
  FDrawing->FOnGenerateIDs = [main](TPlanEntities& Sender) { main->OnGenerateIDs(Sender); };
  main->ShowCAD(*FDrawing, [this] { Cancel(); });
}

void TPlan::Deactivate() {
  if (FActive && FDrawing) {
    if (IMainWindowServices* main = MainWindowServices()) main->ReleaseCAD();
    FDrawing->FOnGenerateIDs = nullptr;
    CurrentFrameDisplay() = nullptr;
  }
  TProject_Object::Deactivate();
}

void TPlan::Cancel() { NotifySelectRequested(); }

void TPlan::StickSelect() { NotifyStateChanged(); }

void TPlan::FocusSpecCoord() {
  if (IMainWindowServices* main = MainWindowServices()) main->FocusCAD();
}

RPlanData TPlan::PlanData() {
  RPlanData r;
  r.ID = ID;
  r.Name = Text;
  r.PlanType = PlanKindToStr(FKind);
  r.Elevation = Elevation;
  for (TFrame* f : PlanFrames()) r.Frames.push_back({f->FullName(), static_cast<IFrameData*>(f)});
  return r;
}

// ---- frames ------------------------------------------------------------------------------------------------

void TPlan::AddFrame(TObject2D& Sender) {
  // A new or pasted face is numbered among the faces of its name; one inserted again (an undone
  // delete) keeps its number.
  if (auto* face = dynamic_cast<TFace*>(&Sender); face && !dynamic_cast<IFrameDisplay*>(&Sender)) {
    if (face->IsNewObject()) {
      face->SetRefNum(FDrawing->GetNextRefnum(face->Name()));
      face->SetNewObject(false);
    }
    return;
  }
  auto* display = dynamic_cast<IFrameDisplay*>(&Sender);
  if (!display || !display->GetFrame()) return;
  TFrame* f = display->GetFrame();
  // An entity put back in its place in the drawing (a panel drawn vertex by vertex, once
  // closed) comes in again without having left: its frame is the plan's already, and listed
  // twice it would be exported, counted and shown twice.
  for (std::size_t i = 0; i + 1 < FItems.size(); ++i)
    if (FItems[i].second == f) return;
  // A new entity is numbered first, so that its frame's node shows and sorts by the number.
  if (display->GetIsNewObject()) {
    Sender.SetRefNum(FDrawing->GetNextRefnum(Sender.Name()));
    display->SetIsNewObject(false);
  }
  f->ID = Sender.ID();
  f->SetOwner(this);
  f->SetSuppressID(GetSuppressID());
  display->SetOnSelect([this](TObject2D&) { StickSelect(); });
  AddItem(std::to_string(f->ID), f);
  // The frame joining may be a clone. A plan seen without clones stays so when it is none: a
  // clone link is a frame's own, so looking through the plan again for each wall of an import
  // would make it grow with the walls squared.
  const bool noClones = FNoClonesAt && *FNoClonesAt == TFrame::CloneLinkChanges();
  TFrame::CloneLinkChanged();
  if (noClones && !f->MayBeClone()) FNoClonesAt = TFrame::CloneLinkChanges();
  f->UpdateNodeText();
}

void TPlan::DeleteFrame(TObject2D& Sender, int anID) {
  auto* display = dynamic_cast<IFrameDisplay*>(&Sender);
  if (!display) return;
  for (std::size_t i = 0; i + 1 < FItems.size(); ++i) {
    auto* f = static_cast<TFrame*>(FItems[i].second);
    if (f->ID != anID) continue;
    FItems.erase(FItems.begin() + std::ptrdiff_t(i));
    Departed();
    for (TFrame* other : PlanFrames()) f->ResetClone(*other);
    f->SetOwner(nullptr);
    break;
  }
  Changed();
  if (CurrentFrameDisplay() == display) CurrentFrameDisplay() = nullptr;
}

std::vector<TFrame*> TPlan::PlanFrames() {
  std::vector<TFrame*> r;
  for (std::size_t i = 0; i + 1 < FItems.size(); ++i) r.push_back(static_cast<TFrame*>(FItems[i].second));
  return r;
}

bool TPlan::AnyMayBeCloneOf(const TFrame& Source) {
  // A plan seen without clones has none until a frame may have become one: looking at every frame
  // for each stick placed made an import grow with the number of frames squared.
  if (FNoClonesAt && *FNoClonesAt == TFrame::CloneLinkChanges()) return false;
  bool clones = false;
  for (std::size_t i = 0; i + 1 < FItems.size(); ++i) {
    const auto* f = static_cast<const TFrame*>(FItems[i].second);
    if (f->MayBeCloneOf(Source)) return true;
    clones = clones || f->MayBeClone();
  }
  if (!clones) FNoClonesAt = TFrame::CloneLinkChanges();
  return false;
}

void TPlan::ForEachFrame(const std::function<void(TFrame&)>& Proc) {
  for (TFrame* f : PlanFrames()) Proc(*f);
}

void TPlan::AddFramesToList(std::vector<std::pair<std::string, TFrame*>>& AList, const TFrame* AFrameToExclude) {
  IFrameDisplay* current = CurrentFrameDisplay();
  const TObject2D* like = current ? current->AsObject() : nullptr;
  for (TFrame* f : PlanFrames()) {
    const TObject2D* e = f->Entity();
    if (f == AFrameToExclude || f->Cloned() || (e && e->Selected())) continue;
    if (like && (!e || typeid(*e) != typeid(*like))) continue;
    AList.emplace_back(Text + "-" + f->FullName(), f);
  }
}

std::vector<TFrame*> TPlan::SortedFrames(int& numExternal) {
  std::vector<TFrame*> ext, rest;
  for (TFrame* f : PlanFrames()) (f->ExternalWall() ? ext : rest).push_back(f);
  auto byName = [](TFrame* a, TFrame* b) { return a->FullName() < b->FullName(); };
  std::stable_sort(ext.begin(), ext.end(), byName);
  std::stable_sort(rest.begin(), rest.end(), byName);
  numExternal = int(ext.size());
  ext.insert(ext.end(), rest.begin(), rest.end());
  return ext;
}

bool TPlan::ContainsFrameType(int aPlanKind, int aFrameKind) {
  return aPlanKind == aFrameKind || (aPlanKind == 2 && (aFrameKind == 10 || aFrameKind == 9)) ||
         (aPlanKind == 3 && aFrameKind == 11);
}

// ---- clipboard --------------------------------------------------------------------------------------------

int TPlan::Copy(TDStream& S) {
  std::unique_ptr<TDCollectionView> selected = FDrawing->BuildSelectedCollection();
  const int count = selected->Count();
  std::vector<TFrame*> frames;
  for (TObject* o : *selected)
    if (auto* d = dynamic_cast<IFrameDisplay*>(o); d && d->GetFrame()) frames.push_back(d->GetFrame());
  try {
    S.Put(selected.get());
  } catch (...) {
    selected->DeleteAll();
    throw;
  }
  selected->DeleteAll();
  S.WriteValue(std::int32_t(frames.size()));
  for (TFrame* f : frames) S.Put(f);
  return count;
}

void TPlan::Paste(TDStream& S, std::vector<TObject2D*>* addedItems) {
  TUseDefaultsGuard layout;  // written by this program: its own layout
  std::unique_ptr<TDCollection> entities = S.GetOwnedAs<TDCollection>();
  if (!entities) return;
  std::vector<std::unique_ptr<TObject2D>> pasted;
  while (entities->Count() > 0) {
    std::unique_ptr<TObject> owned = entities->AtRemove(0);
    if (!dynamic_cast<TObject2D*>(owned.get()))
      throw EGetPutError("The clipboard holds something other than drawing entities");
    pasted.push_back(OwnedAs<TObject2D>(std::move(owned)));
  }
  const std::int32_t n = S.ReadValue<std::int32_t>();
  S.CheckCount(n, 2);
  std::vector<std::unique_ptr<TFrame>> frames;
  for (std::int32_t i = 0; i < n; ++i) {
    frames.push_back(S.GetOwnedAs<TFrame>());
    if (!frames.back()) throw EGetPutError("A frame of the clipboard is missing");
  }
  // Everything is read: from here on the drawing changes.
  bool newConfigs = false;
  for (std::unique_ptr<TFrame>& f : frames)
    if (const TConfiguration* c = f->OwnConfiguration();
        c && c->ConfigType == TConfigType::ctProject && !ProjectConfigs().Find(c->Name())) {
      ProjectConfigs().AddCopy(c->Name(), *c);
      newConfigs = true;
    }
  if (newConfigs) UpdateMachineFiles();
  for (std::unique_ptr<TObject2D>& e : pasted)
    if (auto* face = dynamic_cast<TFace*>(e.get()); face && !dynamic_cast<IFrameDisplay*>(e.get())) {
      face->SetRefNum(0);
      face->SetNewObject(true);
    }
  for (std::unique_ptr<TFrame>& f : frames)
    for (std::unique_ptr<TObject2D>& e : pasted) {
      auto* d = dynamic_cast<IFrameDisplay*>(e.get());
      if (!d || e->ID() != f->ID || d->GetFrame()) continue;
      f->SetEntity(e.get());
      d->SetFrame(std::move(f));
      d->SetIsNewObject(true);
      e->SetRefNum(0);
      break;
    }
  frames.clear();  // frames without their entity
  Loaded = true;
  std::vector<TFrame*> added;
  for (std::unique_ptr<TObject2D>& e : pasted) {
    TObject2D* raw = e.get();
    raw->SetOwner(nullptr);
    InsertEntity(*FDrawing, std::move(e));
    raw->SetSelected(true);
    if (addedItems) addedItems->push_back(raw);
    if (auto* d = dynamic_cast<IFrameDisplay*>(raw); d && d->GetFrame()) added.push_back(d->GetFrame());
  }
  for (TFrame* f : added)
    for (TFrame* other : PlanFrames()) f->FindCloner(*other);
}

// ---- configuration ----------------------------------------------------------------------------------------

TConfiguration* TPlan::GetConfiguration() {
  if (FConfiguration) return FConfiguration.get();
  return FProject ? FProject->ProjectConfiguration(FKind) : nullptr;
}

TConfiguration* TPlan::GetExtConfiguration() {
  if (FExtConfiguration) return FExtConfiguration.get();
  return FProject ? FProject->ProjectConfiguration(0) : nullptr;
}

void TPlan::ConfigurationChanged(bool External) {
  for (int i = 0; i < FDrawing->Count(); ++i) {
    auto* display = dynamic_cast<IFrameDisplay*>(FDrawing->Entity(i));
    TFrame* f = display ? display->GetFrame() : nullptr;
    if (!f || !f->UsingPlansConfig()) continue;
    const bool isWall = dynamic_cast<TWallObject*>(FDrawing->Entity(i)) != nullptr;
    if (isWall && f->ExternalWall() != External) continue;
    if (auto* w = dynamic_cast<TWallObject*>(FDrawing->Entity(i))) w->ResetWidth(w->GetWidth(f->GetConfiguration()));
    f->SetRebuildFrameStatus();
  }
  if (IOwnsEntities* owner = FDrawing->Owner())
    if (IMessageWindow* window = owner->GetHandle()) window->PostMessage(wmPlanConfigChanged, 0, 0);
}

void TPlan::SetConfiguration(std::unique_ptr<TConfiguration> Value) {
  if (Value.get() == FConfiguration.get()) return;
  FConfiguration = std::move(Value);
  ConfigurationChanged(false);
}

void TPlan::SetExtConfiguration(std::unique_ptr<TConfiguration> Value) {
  if (Value.get() == FExtConfiguration.get()) return;
  FExtConfiguration = std::move(Value);
  ConfigurationChanged(true);
}

bool TPlan::ValidExport(std::string& aMessage) {
  bool ok = true;
  for (TConfiguration* c : {GetConfiguration(), GetExtConfiguration()})
    if (!c || c->IsDefault() || c->DefaultToolActions()) ok = false;
  if (!ok)
    aMessage += "\r\n" + FormatText(gui::Translate("- The Plan \"%s\" is using either a default configuration or "
                                                   "tooling action"),
                                    {Text});
  for (TFrame* f : PlanFrames()) ok = f->ValidExport(aMessage) && ok;
  return ok;
}

void TPlan::SetSuppressID(bool Value) {
  if (Value)
    FDrawing->Flags |= flgSuppressID;
  else
    FDrawing->Flags &= std::uint8_t(~flgSuppressID);
  for (TFrame* f : PlanFrames()) f->SetSuppressID(Value);
  // Every frame's place in the order may have changed at once: the views sort the plan anew.
  NotifyRenamed();
}

bool TPlan::ObjectOnLayer(int aLayerIndex, bool IncludeFrameSearch) {
  if (FDrawing->ObjectOnLayer(aLayerIndex)) return true;
  if (!IncludeFrameSearch) return false;
  for (int i = 0; i < FDrawing->Count(); ++i)
    if (auto* d = dynamic_cast<IFrameDisplay*>(FDrawing->Entity(i)); d && d->GetFrame())
      if (d->GetFrame()->Drawing().ObjectOnLayer(aLayerIndex)) return true;
  return false;
}

bool TPlan::UsingConfig(const std::string& aConfigFileName) {
  if (FConfiguration) {
    std::string name = FConfiguration->Name();
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (name == aConfigFileName) return true;
  }
  for (TFrame* f : PlanFrames())
    if (f->UsingConfig(aConfigFileName)) return true;
  return false;
}

void TPlan::UpdateConfigs(const TConfiguration& aNewConfig) {
  ReplaceConfiguration(FConfiguration, aNewConfig);
  ReplaceConfiguration(FExtConfiguration, aNewConfig);
  for (TFrame* f : PlanFrames()) f->UpdateConfigs(aNewConfig);
}

void TPlan::ConvertSavedConfigs() {
  for (TConfiguration* c : {FConfiguration.get(), FExtConfiguration.get()})
    if (c && c->ConfigType == TConfigType::ctSaved) c->ConfigType = TConfigType::ctProject;
  for (TFrame* f : PlanFrames())
    if (TConfiguration* c = f->OwnConfiguration(); c && c->ConfigType == TConfigType::ctSaved)
      c->ConfigType = TConfigType::ctProject;
}

void TPlan::UpdateMappedExplicits() {
  for (TFrame* f : PlanFrames()) f->UpdateMappedExplicits();
}

std::vector<std::string> TPlan::GetExplicitToolNames() {
  std::vector<std::string> names;
  for (TFrame* f : PlanFrames())
    for (const std::string& n : f->GetExplicitToolNames())
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  return names;
}

void TPlan::AddStuds(TDCollection& Dest, int aLayer) {
  TLayer* layer = Layers().LayerByIndex(aLayer);
  for (TFrame* f : PlanFrames()) {
    if (f->Status() != TBuildStatus::bsBuilt && f->Status() != TBuildStatus::bsPreProcessed) continue;
    auto* wall = dynamic_cast<TStick*>(f->Entity());
    if (!wall) continue;
    TFrame* source = f->GetCloner() ? f->GetCloner() : f;
    const double a = wall->Side1()->Angle();
    for (TObject* o : source->Drawing()) {
      auto* s = dynamic_cast<TFrameObject*>(o);
      if (!s) continue;
      const double angle = s->Side1()->Angle();
      if (angle < 1.5690509975429022897 || angle > 1.5725416560468909487) continue;
      const double along = s->Point(0)->X + s->Width() / 2;
      auto line =
          std::make_unique<TLine2D>(wall->End1()->Point(0)->CoordToPoint(), wall->End1()->Point(1)->CoordToPoint());
      line->Translate(along * std::cos(a), along * std::sin(a));
      if (layer) line->SetLayer(layer);
      Dest.Insert(std::move(line));
    }
  }
}

// ---- tallies ------------------------------------------------------------------------------------------------

int TPlan::TallyFasteners(std::uint8_t aKind) {
  int n = 0;
  for (TFrame* f : PlanFrames()) n += f->TallyFasteners(aKind);
  return n;
}

double TPlan::TallyMaterial(std::uint8_t aKind, bool Plate) {
  double m = 0;
  for (TFrame* f : PlanFrames()) m += f->TallyMaterial(aKind, Plate);
  return m;
}

int TPlan::TallySticks() {
  int n = 0;
  for (TFrame* f : PlanFrames()) n += f->TallySticks();
  return n;
}

// ---- walls meeting a wall -------------------------------------------------------------------------------------

namespace {
bool Cross(const TLine2D& A, const TLine2D& B, RPoint2D& X) {
  if (A.IsParallel(B)) return false;
  return RLine2D{A.Point(0)->CoordToPoint(), A.Point(1)->CoordToPoint()}.TryGetIntersection(
      RLine2D{B.Point(0)->CoordToPoint(), B.Point(1)->CoordToPoint()}, X);
}
bool In(const TBox& B, const RPoint2D& P) { return P.X >= B.Left && P.X <= B.Right && P.Y >= B.Bottom && P.Y <= B.Top; }
bool FarFromEnds(const TLine2D& L, const RPoint2D& P, double Tol) {
  return P.DistanceTo(L.Point(0)->CoordToPoint()) > Tol && P.DistanceTo(L.Point(1)->CoordToPoint()) > Tol;
}
}  // namespace

void TPlan::FindFrameIntersections(TWallObject& Subject, TFrameIntersectionArray& Result) {
  FindFrameIntersections(Subject, Result, SystemIni().ReadFloat("frmMain", "AutoTripDist", 10));
}

void TPlan::FindFrameIntersections(TWallObject& Subject, TFrameIntersectionArray& Result, double Tolerance) {
  TBox box = Subject.BareExtent();
  box = {box.Left - 5, box.Top + 5, box.Right + 5, box.Bottom - 5};
  for (int i = 0; i < FDrawing->Count(); ++i) {
    auto* W = dynamic_cast<TWallObject*>(FDrawing->Entity(i));
    if (!W || W == &Subject) continue;
    RPoint2D p1, p2, p3, p4;
    if (!Cross(*Subject.Side1(), *W->Side1(), p1) || !Cross(*Subject.Side1(), *W->Side2(), p2) ||
        !Cross(*Subject.Side2(), *W->Side1(), p3) || !Cross(*Subject.Side2(), *W->Side2(), p4))
      continue;
    if (!In(box, p1) || !In(box, p2)) continue;
    RFrameIntersection r;
    r.Width = p1.DistanceTo(p2);
    const RPoint2D w1 = W->Side1()->Point(0)->CoordToPoint();
    if (p3.DistanceTo(w1) < p1.DistanceTo(w1)) {
      if (FarFromEnds(*W->Side2(), p4, Tolerance) && FarFromEnds(*W->Side1(), p3, Tolerance)) continue;
      const RPoint2D s = Subject.Side2()->Point(0)->CoordToPoint();
      r.Offset = std::min(p3.DistanceTo(s), p4.DistanceTo(s));
    } else {
      if (FarFromEnds(*W->Side2(), p2, Tolerance) && FarFromEnds(*W->Side1(), p1, Tolerance)) continue;
      const RPoint2D s = Subject.Side1()->Point(0)->CoordToPoint();
      r.Offset = std::min(p1.DistanceTo(s), p2.DistanceTo(s));
    }
    Result.push_back(r);
  }
}

// ---- per-user script defaults ---------------------------------------------------------------------------------

std::unique_ptr<TUtf8Ini> TPlan::GetDefaultsFile() {
  const std::string file = ScriptDefaultsDir() + "Scripts.dflt";
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    fs::create_directories(ScriptDefaultsDir(), ec);
    std::string folder = SystemIni().ReadString("Directories", "Script Defaults", ScriptDefaultsDir());
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string source = folder + "Scripts.dflt";
    std::vector<std::uint8_t> bytes;
    if (source != file && fs::exists(source, ec)) sys::ReadWholeFile(source, bytes, 1 << 24);
    if (sys::WriteFileAtomic(file, bytes.data(), bytes.size()) != 0) return nullptr;
  }
  if (!fs::exists(file, ec)) return nullptr;
  return std::make_unique<TUtf8Ini>(file);
}

namespace {
std::string DefaultsKey(std::uint8_t Kind, const std::string& aClassName) {
  static const char* const Names[] = {"External Walls", "Internal Walls", "Trusses", "Sub Floors", "Miscellaneous"};
  std::string key = Kind < 5 ? Names[Kind] : std::to_string(Kind);
  if (!aClassName.empty()) key += " - " + aClassName;
  return key;
}
}  // namespace

TPlan::TPlanScripts& TPlan::Scripts() {
  if (!FScriptsListed)
    if (const TScriptManager* M = FrameScriptManager()) {
      FScripts = M->CreateFilteredList(KindBit(FKind) | KindBit(pkPlan));
      FScriptsListed = true;
    }
  return FScripts;
}

std::string TPlan::ReadDefaultScript(const std::string& aClassName) {
  std::unique_ptr<TUtf8Ini> ini = GetDefaultsFile();
  if (!ini) return "Manual";
  return ini->ReadString("Script Defaults", DefaultsKey(FKind, aClassName), "Manual");
}

void TPlan::WriteDefaultScript(const std::string& aValue, const std::string& aClassName) {
  if (std::unique_ptr<TUtf8Ini> ini = GetDefaultsFile())
    ini->WriteString("Script Defaults", DefaultsKey(FKind, aClassName), aValue);
}

// ---- property dump ---------------------------------------------------------------------------------------------

namespace {
// A user's text as a name in a folder: separators and a leading dot become '_' so that the file
// stays in its folder.
std::string SafeFileName(std::string Name) {
  for (char& c : Name)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') c = '_';
  if (Name.empty() || Name[0] == '.') Name.insert(0, "_");
  return Name;
}

// Name, or Name with " (2)", " (3)", ... when Taken already holds it (letter case ignored).
std::string FreeName(const std::string& Name, const std::string& Ext, std::vector<std::string>& Taken) {
  auto lower = [](std::string t) {
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  std::string candidate = Name + Ext;
  for (int n = 2; std::find(Taken.begin(), Taken.end(), lower(candidate)) != Taken.end(); ++n)
    candidate = Name + " (" + std::to_string(n) + ")" + Ext;
  Taken.push_back(lower(candidate));
  return candidate;
}
}  // namespace

std::string TPlan::PropertiesFileName() const { return SafeFileName(Text) + "_Properties.txt"; }

std::string ExportFolderName(const std::string& PlanName, std::vector<std::string>& Taken) {
  return FreeName(SafeFileName(PlanName), "", Taken);
}

bool FrameIsBuilt(TFrame& Frame) {
  TFrame* source = Frame.Cloned() ? Frame.GetCloner() : &Frame;
  const TBuildStatus status = source->Status();
  return status == TBuildStatus::bsBuilt || status == TBuildStatus::bsPreProcessed;
}

void TPlan::Export(const std::string& Folder, RExportReport& Report) {
  const std::string folderName = std::filesystem::path(Folder).filename().string();
  std::vector<std::string> taken;
  for (TFrame* f : PlanFrames()) {
    TFrame* source = f->Cloned() ? f->GetCloner() : f;
    if (!FrameIsBuilt(*f)) {
      Report.NotBuilt.push_back(folderName + "-" + f->FullName());
      continue;
    }
    if (taken.empty()) std::filesystem::create_directories(Folder);
    TDStream out(std::make_unique<TMemoryStream>(), false);
    const std::uint16_t qty = std::uint16_t(std::clamp<std::int32_t>(f->Quantity, 0, 65535));
    source->Drawing().ExportRFM(out, qty, false, source == f ? nullptr : f);
    const std::vector<std::uint8_t>& bytes = static_cast<TMemoryStream&>(out.Stream()).Bytes();
    const std::string path =
        (std::filesystem::path(Folder) / FreeName(SafeFileName(f->FullName()), ".rfm", taken)).string();
    sys::WriteFileOrThrow(path, bytes.data(), bytes.size());
    Report.Files.push_back(path);
  }
}

void TPlan::WriteProperties(const std::string& Folder) {
  std::ostringstream out;
  out << "Plan name - " << Text << "\n\n";
  for (TFrame* f : PlanFrames()) f->WriteProperties(out);
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string text = out.str();
  sys::WriteFileOrThrow(folder + PropertiesFileName(), text.data(), text.size());
}
