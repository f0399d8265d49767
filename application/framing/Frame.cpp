/*
 * Keeps one frame of a plan: its drawing of sticks, its builder script, its build status and its
 * link to the frame it may be a clone of. Load reads a stored frame, SetOwner ties it to a plan,
 * and Save writes it to the plan's storage under its ID. A clone takes its configuration, its
 * tallies and its status from its source, which GetCloner finds by ID, and SetStatus hands a new
 * status on to the clones. Build runs the script while global pointers name this frame as the one
 * being built, and puts the old entities back if the script throws. The fields SaveToStream writes
 * must keep the order in which the stream constructor and LoadStored read them.
 */
#include "Frame.h"

#include "FrameDisplay.h"
#include "FrameObject.h"
#include "FrameStream.h"
#include "PlatesStuds.h"
#include "Plotwell/Circle.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Object2D.h"
#include "Plotwell/PolyLine.h"
#include "Plotwell/Rect2D.h"
#include "Plotwell/Text.h"
#include "Routes.h"
#include "Script.h"
#include "collections/StreamTypeIds.h"
#include "config/AppSettings.h"
#include "config/ConfigFiles.h"
#include "config/Configuration.h"
#include "config/SectionInfo.h"
#include "gui/Translation.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "project/FileVersion.h"
#include "project/ProjectFile.h"
#include "version/Version.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>

// Returned by reference so that Build can set it and later put the former value back. It is null
// until a build sets it.
TFrameEntities*& BuildingFrameEntities() {
  static TFrameEntities* P = nullptr;
  return P;
}
IFrameDisplay*& BuildingFrameDisplay() {
  static IFrameDisplay* P = nullptr;
  return P;
}
IFrameDisplay*& CurrentFrameDisplay() {
  static IFrameDisplay* P = nullptr;
  return P;
}

// ---- creation and stream form ------------------------------------------------------------------------

TFrame::TFrame() : Script(std::make_unique<TScript>("<new>")) {}

// The entity is borrowed. Its ID and text are copied here, and SetOwner takes the ID again in case
// it has changed since.
TFrame::TFrame(TObject2D* aEntity, std::uint8_t aKind)
    : Script(std::make_unique<TScript>("<new>")),
      FDrawing(std::make_unique<TFrameEntities>(200, 200, nullptr, this)),
      FEntity(aEntity),
      FKind(aKind) {
  if (aEntity) {
    ID = aEntity->ID();
    Text = aEntity->GetText();
  }
}

// Reads the layout SaveToStream writes, with no version checks; LoadStored is the one that knows
// the older layouts.
TFrame::TFrame(TDStream& S) {
  Text = TFlagManager::UseUnicode() ? S.ReadUnicodeStr() : S.ReadStr();
  ID = S.ReadValue<std::int32_t>();
  // A negative ID is taken as its low 16 bits, so -1 becomes 65535 and -32768 becomes 32768.
  if (ID < 0) ID = std::int32_t(std::uint16_t(ID & 0xFFFF));
  S.ReadValue<std::int32_t>();  // the ID counter: the drawing keeps its own
  const std::uint8_t status = S.ReadValue<std::uint8_t>();
  // Checked before the cast, which would accept a number that names no status.
  if (status > 3) throw EGetPutError("A frame's build status is out of range");
  FStatus = TBuildStatus(status);
  Quantity = S.ReadValue<std::int32_t>();
  FKind = S.ReadValue<std::uint8_t>();
  Pitch = S.ReadValue<double>();
  CloneID = S.ReadValue<std::int32_t>();
  CloneLinkChanged();
  Elevation = S.ReadValue<double>();
  FDrawing = S.GetOwnedAs<TFrameEntities>();
  if (!FDrawing) throw EGetPutError("A frame without its drawing");
  // The pointer back to the frame is not in the stream, so whoever takes over a drawing must set
  // it.
  FDrawing->OwnerFrame = this;
  Script = S.GetOwnedAs<TScript>();
  if (!Script) Script = std::make_unique<TScript>("<new>");
  // The name serves only as a mark here: if it is not empty, a whole configuration follows.
  const std::string configName = S.ReadUnicodeStr();
  if (!configName.empty()) FConfiguration = std::make_unique<TConfiguration>(S);
}

std::unique_ptr<TConfiguration> LoadStoredConfiguration(TDStream& S, const TVersionEx& v) {
  if (!v.GreaterThan_Equal("4.2.0.90")) return nullptr;
  const std::string name = TFlagManager::UseUnicode() ? S.ReadUnicodeStr() : S.AnsiReadStr();
  if (name.empty()) return nullptr;
  if (v.GreaterThan_Equal("4.8.0.0")) return std::make_unique<TConfiguration>(S, v);
  // Older files name a configuration file of the old format; a missing or unusable one becomes the
  // built-in default under its name (told, and kept from every export).
  try {
    return TConfiguration::CreateFromOldFormat(OldConfigDir() + name);
  } catch (const std::exception& e) {
    WarnOfUnusableMachine(FormatText(gui::Translate("The machine \"%s\" cannot be used: %s. The project's frames on "
                                                    "\"%s\" use the default machine until another machine is chosen "
                                                    "for them."),
                                     {name, e.what(), name}));
    auto c = std::make_unique<TConfiguration>(name, TConfigType::ctDefault);
    // Together with the default type, this mark is what RollFormerRefusal looks for to refuse the
    // frame and name the old machine.
    c->FOldConfigFile = true;
    return c;
  }
}

// Renews a stored copy of a machine from aNewConfig, but only when both have the same name and
// type. An empty slot, or the very same object, is left alone.
void ReplaceConfiguration(std::unique_ptr<TConfiguration>& Slot, const TConfiguration& aNewConfig) {
  if (!Slot || Slot.get() == &aNewConfig || Slot->Name() != aNewConfig.Name() ||
      Slot->ConfigType != aNewConfig.ConfigType)
    return;
  // The choices made in the slot are read first, because the assignment below frees the old
  // configuration. They are then applied to the new copy, so that renewing a machine does not
  // reset its sections and tool actions.
  const std::int32_t plate = Slot->Plate ? Slot->Plate->SectionID() : -1;
  const std::int32_t stud = Slot->Stud ? Slot->Stud->SectionID() : -1;
  const std::string actions = Slot->CurrentToolActions();
  Slot = TConfiguration::Clone(aNewConfig);
  if (Slot->Plate && Slot->Stud) Slot->UpdateSectionProfiles(plate, stud);
  if (!actions.empty()) Slot->SetCurrentToolActions(actions);
}

// Reads a frame as any file version stored it. A field that came later is read only when the
// version has it, since one read too many would shift everything after it.
std::unique_ptr<TFrame> TFrame::LoadStored(TDStream& S, std::uint8_t aPlanKind) {
  const TVersionEx& v = FileVersion();
  std::unique_ptr<TFrame> f(new TFrame());
  f->Text = TFlagManager::UseUnicode() ? S.ReadUnicodeStr() : S.ReadStr();
  f->ID = S.ReadValue<std::int32_t>();
  if (f->ID < 0) f->ID = std::int32_t(std::uint16_t(f->ID & 0xFFFF));
  S.ReadValue<std::int32_t>();  // the ID counter: the drawing keeps its own
  const std::uint8_t status = S.ReadValue<std::uint8_t>();
  if (status > 3) throw EGetPutError("A frame's build status is out of range");
  f->FStatus = TBuildStatus(status);
  f->Quantity = S.ReadValue<std::int32_t>();
  if (v.GreaterThan_Equal("4.8.4.10"))
    f->FKind = S.ReadValue<std::uint8_t>();
  else if (v.GreaterThan_Equal("1.2.?.?"))
    f->FKind = S.ReadValue<std::uint8_t>() != 0 ? 0 : aPlanKind;
  else
    f->FKind = 0;
  if (v.GreaterThan_Equal("1.5.?.?")) f->Pitch = ReadReal(S);
  f->CloneID = v.GreaterThan_Equal("1.6.?.?") ? S.ReadValue<std::int32_t>() : -1;
  CloneLinkChanged();
  if (v.GreaterThan_Equal("2.3.?.?")) f->Elevation = S.ReadValue<double>();
  f->FDrawing = S.GetOwnedAs<TFrameEntities>();
  if (!f->FDrawing) throw EGetPutError("A frame without its drawing");
  f->FDrawing->OwnerFrame = f.get();
  f->Script = S.GetOwnedAs<TScript>();
  if (!f->Script) f->Script = std::make_unique<TScript>("<new>");
  f->FConfiguration = LoadStoredConfiguration(S, v);
  return f;
}

TFrame::~TFrame() = default;

// FOwner is still null when this returns, so until it is set GetConfiguration finds only the
// frame's own configuration, and GetCloner finds no source.
std::unique_ptr<TFrame> TFrame::Load(IFrameOwner& aOwner, const std::string& StreamName) {
  TStorage* storage = aOwner.PlanStorage();
  if (!storage) throw ECDStorageError("Frame " + StreamName + ": the plan has no storage");
  std::unique_ptr<TDStream> s = OpenObjectStream(*storage, StreamName);
  std::unique_ptr<TFrame> f = LoadStored(*s, aOwner.PlanKind());
  f->FStorage = storage;
  f->FTree = aOwner.PlanTree();
  f->BuildOperations();
  return f;
}

// Without storage nothing is written and Dirty stays as it was. The stream is named by the ID, so
// the ID must be settled before a save.
void TFrame::Save() {
  if (!FStorage) return;
  const std::vector<std::uint8_t> bytes = ObjectStreamBytes([this](TDStream& S) { SaveToStream(S); }, true);
  WriteStreamIfChanged(*FStorage, std::to_string(ID), bytes);
  Dirty = false;
}

// Puts the frame in a plan or, with null, takes it out and deletes its stored stream. The stream
// must go before FStorage is cleared, as that is the only way to reach it.
void TFrame::SetOwner(IFrameOwner* aOwner) {
  if (!aOwner) {
    if (FStorage) DeleteStreamIfPresent(*FStorage, std::to_string(ID));
    DeleteNode();
    FTree = nullptr;
    FStorage = nullptr;
    FOwner = nullptr;
    return;
  }
  FOwner = aOwner;
  FTree = aOwner->PlanTree();
  FStorage = aOwner->PlanStorage();
  // Must come before Save, which uses the ID as the name of the stream.
  if (FEntity) ID = FEntity->ID();
  // The entity completes what depends on the frame's configuration (a panel's frame elevation),
  // known only now that the frame has a plan; a loaded plan does the same when it links them.
  if (auto* display = dynamic_cast<IFrameDisplay*>(FEntity); display && display->GetFrame() == this)
    display->FrameLinked();
  Save();
  CreateNode();
}

// Lets go of the plan without deleting the stored stream, as SetOwner with null would do.
void TFrame::Detach() {
  TProject_Object::Destroy();
  FOwner = nullptr;
  FTree = nullptr;
  FStorage = nullptr;
  FCloner = nullptr;
}

void TFrame::CreateNode() {
  TProject_Object* plan = FOwner ? FOwner->PlanObject() : nullptr;
  // The node waits for the plan's own: a plan that is not in the tree yet gives nothing to hang it
  // on.
  if (plan && plan->InTree()) NotifyAdded(plan);
}

std::string TFrame::TreeText() {
  std::string text = FullName();
  if (TFrame* source = GetCloner()) text += " (" + source->FullName() + ")";
  return text;
}

void TFrame::Activate() {
  TProject_Object::Activate();
  if (FEntity)
    if (auto* d = dynamic_cast<TEntities*>(FEntity->Owner())) d->SetHighlightedEntity(FEntity);
}

// The highlight is cleared only while it is still on this entity. If another frame was activated
// first, its highlight must survive.
void TFrame::Deactivate() {
  if (FEntity)
    if (auto* d = dynamic_cast<TEntities*>(FEntity->Owner()); d && d->HighlightedEntity() == FEntity)
      d->SetHighlightedEntity(nullptr);
  TProject_Object::Deactivate();
}

namespace {
// The corners and label of a frame's entity on its plan, as plug-ins read them.
RDwgData EntityDrawing(TObject2D& E) {
  RDwgData d;
  RPoint2D* corners[] = {&d.P1, &d.P2, &d.P3, &d.P4};
  // An entity with fewer than four points leaves the other corners at their defaults, and points
  // past the fourth are ignored.
  for (int i = 0; i < 4 && i < E.PointCount(); ++i) *corners[i] = E.Point(i)->CoordToPoint();
  if (auto* s = dynamic_cast<TStick*>(&E); s && s->IDLabel()) {
    d.TextPosition = s->IDLabel()->Point(0)->CoordToPoint();
    d.TextAngle = s->IDLabel()->Angle();
  }
  return d;
}
}  // namespace

RFrameData TFrame::FrameData() {
  RFrameData r;
  r.ID = ID;
  r.Name = FullName();
  r.FrameType = KindString();
  r.ExternalWall = ExternalWall();
  r.Quantity = Quantity;
  r.Pitch = Pitch;
  r.Elevation = Elevation;
  if (auto* s = dynamic_cast<TStick*>(FEntity)) r.Angle = s->Side1()->Angle();
  // A borrowed pointer, which for a clone leads to the source frame's drawing. The data must not
  // be used after that drawing is gone.
  r.Sticks = &SourceDrawing();
  r.FrameExtents = StickExtents();
  if (FEntity) {
    for (int i = 0; i < FEntity->PointCount(); ++i) {
      const RPoint2D p = FEntity->Point(i)->CoordToPoint();
      r.Envelope.push_back(FloatToStr(p.X) + "," + FloatToStr(p.Y));
    }
    r.Plan = EntityDrawing(*FEntity);
  }
  if (const TConfiguration* c = GetConfiguration()) r.Mode = c->FrameMode;
  return r;
}

// Writes the current layout. A change of order or type here must be matched in the stream
// constructor and, behind a version check, in LoadStored.
void TFrame::SaveToStream(TDStream& S) {
  S.WriteUnicodeStr(Text);
  S.WriteValue(ID);
  S.WriteValue(std::int32_t(FDrawing->LastID()));
  S.WriteValue(std::uint8_t(FStatus));
  S.WriteValue(Quantity);
  S.WriteValue(FKind);
  S.WriteValue(Pitch);
  // The source may have been given a new ID since the link was made, so the number is taken from
  // it afresh. With no source found, -1 is stored.
  if (TFrame* source = GetCloner())
    CloneID = source->ID;
  else
    CloneID = -1;
  S.WriteValue(CloneID);
  S.WriteValue(Elevation);
  S.Put(FDrawing.get());
  S.Put(Script.get());
  // An empty name tells the reader that no configuration follows.
  S.WriteUnicodeStr(FConfiguration ? FConfiguration->Name() : std::string());
  if (FConfiguration) FConfiguration->Store(S);
}

void TFrame::RestoreFrom(TDStream& S) {
  // Everything is read into a temporary first, so a bad stream throws before this frame has
  // changed. The entity, owner and storage are not part of the stream and stay as they are.
  TFrame saved(S);
  Text = std::move(saved.Text);
  ID = saved.ID;
  FStatus = saved.FStatus;
  Quantity = saved.Quantity;
  FKind = saved.FKind;
  Pitch = saved.Pitch;
  CloneID = saved.CloneID;
  CloneLinkChanged();
  Elevation = saved.Elevation;
  FDrawing = std::move(saved.FDrawing);
  // The drawing still points at the temporary, which dies when this method returns.
  FDrawing->OwnerFrame = this;
  Script = std::move(saved.Script);
  FConfiguration = std::move(saved.FConfiguration);
  FCloner = nullptr;  // found again by CloneID
  BuildOperations();
  UpdateStateImage();
  UpdateNodeText();
}

// ---- IFrame ----------------------------------------------------------------------------------------------

TConfiguration* TFrame::GetConfiguration() {
  // The order of choice is the source's configuration for a clone, then the frame's own, then the
  // plan's for external or other walls. The result is borrowed, and it is null for a frame with
  // neither its own nor a plan.
  if (TFrame* source = GetCloner()) return source->GetConfiguration();
  if (FConfiguration) return FConfiguration.get();
  if (!FOwner) return nullptr;
  return ExternalWall() ? FOwner->PlanExtConfiguration() : FOwner->PlanConfiguration();
}

std::string TFrame::FullName() {
  if (FEntity) return FEntity->GetText();
  return "<" + gui::Translate("no entity") + ">";
}

std::string TFrame::TitleText() { return FOwner ? FOwner->ProjectName() + "/" + FOwner->PlanName() : std::string("/"); }

// ---- configuration --------------------------------------------------------------------------------------

void TFrame::SetConfiguration(std::unique_ptr<TConfiguration> Value) {
  if (Value.get() == FConfiguration.get()) return;
  TConfiguration* before = GetConfiguration();
  // The name is copied because the assignment below may free the configuration it belongs to. What
  // counts is the name in effect, so giving a frame its own copy of the plan's machine does not
  // call for a rebuild.
  const std::string oldName = before ? before->Name() : std::string();
  FConfiguration = std::move(Value);
  TConfiguration* after = GetConfiguration();
  if ((after ? after->Name() : std::string()) != oldName) SetRebuildFrameStatus();
}

bool TFrame::UsingPlansConfig() {
  if (TFrame* source = GetCloner()) return source->UsingPlansConfig();
  return !FConfiguration;
}

// Compares the bare file name: a configuration called "machines/A.cfg" matches "A.cfg". A frame
// that uses the plan's configuration answers false, whatever the plan uses.
bool TFrame::UsingConfig(const std::string& aConfigFileName) {
  TFrame* f = GetCloner() ? GetCloner() : this;
  if (!f->FConfiguration) return false;
  std::string name = f->FConfiguration->Name();
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return name == aConfigFileName;
}

bool TFrame::ValidExport(std::string& aMessage) {
  const TConfiguration* c = GetConfiguration();
  if (c && !c->IsDefault() && !c->DefaultToolActions()) return true;
  // Added to what is already there, so that a caller can collect the complaints of many frames in
  // one message.
  aMessage += "\r\n" + FormatText(gui::Translate("- The Frame \"%s\" on Plan \"%s\" is using either a default "
                                                 "configuration or tooling action"),
                                  {FullName(), FOwner ? FOwner->PlanName() : std::string()});
  return false;
}

bool TFrame::HoldsNoStick() {
  TFrame* source = Cloned() ? GetCloner() : this;
  return !source->FDrawing || !source->FDrawing->HasExportedStick();
}

// Gives the reason a frame may not be cut, or an empty string if there is none. The first reason
// that holds is the one told: an unusable old machine, then no sticks, then sticks that are out of
// date.
std::string TFrame::RollFormerRefusal() {
  const TConfiguration* c = GetConfiguration();
  if (c && c->IsDefault() && c->OldConfigFile())
    return FormatText(gui::Translate("The frame \"%s\" on plan \"%s\" is tooled by the old machine \"%s\", which "
                                     "cannot be used: choose another machine for it"),
                      {FullName(), FOwner ? FOwner->PlanName() : std::string(), c->Name()});
  if (HoldsNoStick())
    return FormatText(gui::Translate("The frame \"%s\" on plan \"%s\" holds no stick to cut: build it with a builder "
                                     "script (its Frame Script, in its properties)"),
                      {FullName(), FOwner ? FOwner->PlanName() : std::string()});
  // The sticks of a frame to be rebuilt were made for what has changed since (its last build
  // failed, leaving them, or its machine or width changed).
  const TFrame* source = Cloned() ? GetCloner() : this;
  if (source->FStatus == TBuildStatus::bsRebuild)
    return FormatText(gui::Translate("The frame \"%s\" on plan \"%s\" is to be rebuilt: its sticks were made for "
                                     "what has changed since (its last build failed, or its machine changed), so "
                                     "they are not to be cut. Build it again"),
                      {FullName(), FOwner ? FOwner->PlanName() : std::string()});
  return {};
}

// ---- clones and status -------------------------------------------------------------------------------------

TFrame* TFrame::GetCloner() {
  // Finds the source on first need and remembers it; a negative CloneID means the frame is no
  // clone. Until the plan is loaded the source may not be in its list yet, so the answer is null
  // and the next call tries again. Leaving out this frame matters, because a frame that was its
  // own source would send GetConfiguration round without end.
  if (FCloner || CloneID < 0) return FCloner;
  if (!FOwner || !FOwner->PlanLoaded()) return nullptr;
  for (TFrame* f : FOwner->PlanFrames())
    if (f != this && f->ID == CloneID) {
      FCloner = f;
      CloneLinkChanged();
      break;
    }
  return FCloner;
}

// Null drops only the pointer: CloneID stays, and GetCloner can find the same source again.
// ResetClone is what ends the link for good.
void TFrame::SetCloner(TFrame* Value) {
  FCloner = Value;
  CloneLinkChanged();
  if (Value) {
    CloneID = Value->ID;
    FStatus = Value->FStatus;
  }
  UpdateStateImage();
  UpdateNodeText();
}

void TFrame::FindCloner(TFrame& aFrame) {
  if (aFrame.ID == CloneID && &aFrame != this) {
    FCloner = &aFrame;
    CloneLinkChanged();
  }
}

void TFrame::ResetClone(TFrame& Item) {
  // Called on the source, and does nothing for a frame that is not its clone.
  if (Item.GetCloner() != this) return;
  Item.FCloner = nullptr;
  // Needed along with the null pointer, or GetCloner would find the source again by its ID.
  Item.CloneID = -1;
  Item.FStatus = TBuildStatus::bsUnbuilt;
  Item.Script = std::make_unique<TScript>("<new>");
  Item.UpdateStateImage();
  Item.UpdateNodeText();
}

// Copies the drawing, script and own configuration, so that the two frames share none of them. The
// copy has ID -1 and no plan until SetOwner gives it the ID of its entity and saves it.
std::unique_ptr<TFrame> TFrame::Clone(TObject2D* newEntity) const {
  std::unique_ptr<TFrame> f(new TFrame());
  f->FDrawing = std::make_unique<TFrameEntities>(200, 200, FDrawing->CAD(), f.get());
  f->FDrawing->Flags = FDrawing->Flags;
  for (int i = 0; i < FDrawing->Count(); ++i) InsertEntity(*f->FDrawing, FDrawing->Entity(i)->Clone());
  f->Elevation = Elevation;
  f->Pitch = Pitch;
  f->Quantity = Quantity;
  f->FKind = FKind;
  f->CloneID = CloneID;
  CloneLinkChanged();
  f->Text = Text;
  f->FStatus = FStatus;
  f->Script = Script->Clone();
  if (FConfiguration) f->FConfiguration = TConfiguration::Clone(*FConfiguration);
  f->ID = -1;
  f->FEntity = newEntity;
  return f;
}

void TFrame::SetStatus(TBuildStatus Value) {
  // A clone has no status of its own: whatever is passed in gives way to that of its source.
  if (TFrame* source = GetCloner()) Value = source->FStatus;
  FStatus = Value;
  UpdateStateImage();
  // A preprocessed frame leaves the drawing's validity as it was.
  if (Value == TBuildStatus::bsUnbuilt || Value == TBuildStatus::bsBuilt) FDrawing->SetValid(true);
  if (Value == TBuildStatus::bsRebuild) FDrawing->SetValid(false);
  UpdateClonees();
}

bool IFrameOwner::AnyMayBeCloneOf(const TFrame& Source) {
  for (TFrame* f : PlanFrames())
    if (f->MayBeCloneOf(Source)) return true;
  return false;
}

void TFrame::UpdateClonees() {
  // Nearly always no frame is a clone: the plan says so without a list of its frames made for
  // each stick a frame is given.
  if (!FOwner || !FOwner->AnyMayBeCloneOf(*this)) return;
  // Each clone's SetStatus comes back here for its own clones, so a chain is followed to its end.
  // The links must therefore never form a ring.
  for (TFrame* f : FOwner->PlanFrames())
    if (f != this && f->GetCloner() == this) f->SetStatus(FStatus);
}

void TFrame::SetRebuildFrameStatus() {
  // An unbuilt frame has no sticks to go out of date, and one already marked needs no second round
  // through its clones.
  if (FStatus == TBuildStatus::bsBuilt || FStatus == TBuildStatus::bsPreProcessed) SetStatus(TBuildStatus::bsRebuild);
}

bool TFrame::GetSuppressID() const { return FDrawing->Flags & flgSuppressID; }

void TFrame::SetSuppressID(bool Value) {
  if (Value)
    FDrawing->Flags |= flgSuppressID;
  else
    FDrawing->Flags &= std::uint8_t(~flgSuppressID);
  // Each stick is given its own name again, so that what SetName does follows the new flag. The
  // name is copied first, to keep the argument apart from the text being replaced.
  for (int i = 0; i < FDrawing->Count(); ++i)
    if (auto* s = dynamic_cast<TFrameObject*>(FDrawing->At(i))) s->SetName(std::string(s->Name()));
  UpdateNodeText();
}

// ---- tallies and queries ------------------------------------------------------------------------------------

TFrameEntities& TFrame::SourceDrawing() {
  TFrame* source = GetCloner();
  return source ? *source->FDrawing : *FDrawing;
}

int TFrame::TallyFasteners(std::uint8_t aKind) {
  if (!MatchesPlanType(aKind)) return 0;
  int n = 0;
  for (TObject* o : SourceDrawing())
    if (auto* s = dynamic_cast<TFrameObject*>(o)) n += s->GetFastenings();
  const TConfiguration* c = GetConfiguration();
  // The sum is halved, not each stick's count: sticks with 3 and 5 fastenings give 4, where
  // halving them one by one would give 1 + 2 = 3. The result is for one frame and leaves Quantity
  // out, unlike TallySticks.
  if (c && (c->OnEdge() || c->BackToBack())) n /= 2;
  return n;
}

double TFrame::TallyMaterial(std::uint8_t aKind, bool Plate) {
  if (!MatchesPlanType(aKind)) return 0;
  double m = 0;
  for (TObject* o : SourceDrawing())
    if (auto* s = dynamic_cast<TFrameObject*>(o); s && s->IsPlate() == Plate) m += s->GetMaterial();
  return m;
}

// A boxed or reinforced stick counts as two, for its second section. Five sticks, two of them
// boxed, in a frame with Quantity 3 give 7 x 3 = 21.
int TFrame::TallySticks() {
  int n = 0;
  for (TObject* o : SourceDrawing())
    if (auto* s = dynamic_cast<TFrameObject*>(o)) n += (s->Boxed() || s->Reinforced()) ? 2 : 1;
  return n * Quantity;
}

double TFrame::DistToNearestDimple(const RPoint2D& Where) {
  // Also the answer when the frame holds no stick, so a caller's "further than" test passes.
  double best = MaxDistance;
  for (TObject* o : *FDrawing)
    if (auto* s = dynamic_cast<TFrameObject*>(o)) best = std::min(best, s->DistToNearestDimple(Where));
  return best;
}

TBox TFrame::StickExtents() const {
  // The box starts inside out, so that the first stick sets all four sides. Without sticks it is
  // returned that way, with Left greater than Right.
  TBox b{MaxDistance, -MaxDistance, -MaxDistance, MaxDistance};
  for (TObject* o : *FDrawing)
    if (auto* s = dynamic_cast<TFrameObject*>(o)) {
      b.Left = std::min(b.Left, s->Extent().Left);
      b.Bottom = std::min(b.Bottom, s->Extent().Bottom);
      b.Top = std::max(b.Top, s->Extent().Top);
      b.Right = std::max(b.Right, s->Extent().Right);
    }
  return b;
}

// ---- script and plug-in services ----------------------------------------------------------------------------

namespace {
TObject2D* OnConstruction(TFrameEntities& D, std::unique_ptr<TObject2D> E) {
  // Build clears UseCurrentLayer, so what a script draws through these calls goes to the
  // Construction layer, one of those Build keeps when the template is to be preserved. Without
  // such a layer the entity keeps its own.
  if (!Layers().UseCurrentLayer)
    if (TLayer* l = Layers().LayerByName("Construction")) E->SetLayer(l);
  return InsertEntity(D, std::move(E));
}
}  // namespace

void TFrame::AddObject(std::unique_ptr<TObject2D> aObject) { InsertEntity(*FDrawing, std::move(aObject)); }

TObject2D* TFrame::AddLineEntity(const RPoint2D& startPoint, const RPoint2D& endPoint) {
  return OnConstruction(*FDrawing, std::make_unique<TLine2D>(startPoint, endPoint));
}

TObject2D* TFrame::AddRectEntity(const RPoint2D& startPoint, const RPoint2D& endPoint) {
  return OnConstruction(*FDrawing, std::make_unique<TRect2D>(startPoint, endPoint));
}

TObject2D* TFrame::AddCircleEntity(const RPoint2D& centrePoint, double aRadius) {
  return OnConstruction(*FDrawing, std::make_unique<TCircle>(centrePoint, aRadius));
}

TObject2D* TFrame::AddPolyLineEntity(const TPolyLine& aPolyLine2Clone) {
  // The caller keeps its polyline and the drawing owns a copy. Unlike lines, rectangles and
  // circles, it is not moved to the Construction layer.
  return InsertEntity(*FDrawing, aPolyLine2Clone.Clone());
}

std::vector<TObject2D*> TFrame::GetObjectsOnLayer(const std::string& aLayerName) {
  std::vector<TObject2D*> r;
  const TLayer* l = Layers().LayerByName(aLayerName);
  if (!l) return r;
  for (int i = 0; i < FDrawing->Count(); ++i)
    if (FDrawing->Entity(i)->Layer() == l) r.push_back(FDrawing->Entity(i));
  return r;
}

void TFrame::DeleteObjectsOnLayer(const std::string& aLayerName) {
  const int index = Layers().LayerIndex(aLayerName);
  if (index >= 0) FDrawing->DeleteObjectsOnLayer(index, nullptr);
}

TObject2D* TFrame::GetClosestIntersection(const TCoord2D& ReferenceCoord, const TLine2D& TestLine, double& Distance,
                                          const TClassArray& OfType) {
  return FDrawing->ClosestIntersection(ReferenceCoord, TestLine, Distance, OfType);
}

void TFrame::UpdateMappedExplicits() {
  const TConfiguration* c = GetConfiguration();
  for (TObject* o : *FDrawing)
    if (auto* r = dynamic_cast<TExplicitRoute*>(o)) {
      // The mapped name is stored in the route, so this has to run again when the machine or its
      // mapping changes. A route keeps "Unmapped" if there is no machine or no entry for its tool.
      std::string mapped = "Unmapped";
      if (c)
        if (auto it = c->ExplicitToolMapping.find(r->OriginalToolName()); it != c->ExplicitToolMapping.end())
          mapped = it->second;
      r->MappedToolName = mapped;
    }
}

std::vector<std::string> TFrame::GetExplicitToolNames() const {
  std::vector<std::string> names;
  for (TObject* o : *FDrawing)
    if (auto* r = dynamic_cast<TExplicitRoute*>(o))
      if (std::find(names.begin(), names.end(), r->OriginalToolName()) == names.end())
        names.push_back(r->OriginalToolName());
  return names;
}

void TFrame::ResetWidth() {
  TConfiguration* c = GetConfiguration();
  if (auto* s = dynamic_cast<TStick*>(FEntity)) s->ResetWidth(s->GetWidth(c));
  for (TObject* o : *FDrawing)
    if (auto* s = dynamic_cast<TFrameObject*>(o)) s->ResetWidth(s->GetWidth(c));
}

// ---- build -----------------------------------------------------------------------------------------------------

std::string TFrame::GetDefaultScript() {
  if (!FOwner) return "Manual";
  const std::string cls = FEntity ? EntityClassName(*FEntity) : std::string();
  return FOwner->ReadDefaultScript(cls);
}

bool TFrame::AskKeepChanges() {
  const std::string q =
      FormatText(gui::Translate("Frame %s has been manually altered. Do you wish to keep the changes?"), {FullName()});
  return ConfirmWithUser(WrapText(q), false);
}

namespace {

// What a build changes outside the drawing's entities, put back when the script fails.
struct TBuildState {
  // The members copy the globals at the moment the object is made, so Build must make it before
  // changing any of them. Nothing is restored by a destructor: Build does so by hand on both of
  // its ways out.
  TFrameEntities* Entities = BuildingFrameEntities();
  IFrameDisplay* Display = BuildingFrameDisplay();
  IFrameDisplay* Current = CurrentFrameDisplay();
  TLayer* Layer = Layers().Current();
  bool UseCurrent = Layers().UseCurrentLayer;

  void RestoreLayers() const {
    Layers().SetCurrent(Layer);
    Layers().UseCurrentLayer = UseCurrent;
  }
};

}  // namespace

// Replaces what earlier builds made with what the script makes now. If the script throws, its
// entities are removed, the old ones, the flags and the script name are put back, and the
// exception goes on to the caller.
void TFrame::Build() {
  // The history of manual edits does not survive a rebuild: its records name entities the build
  // replaces.
  if (TUndoRedoManagerBase* history = FDrawing->UndoRedoManager()) history->Clear();
  const TBuildState saved;
  const std::string oldScriptName = Script->Name;
  const std::uint8_t oldFlags = FDrawing->Flags;
  BuildingFrameEntities() = FDrawing.get();
  BuildingFrameDisplay() = CurrentFrameDisplay() = dynamic_cast<IFrameDisplay*>(FEntity);
  // A frame never given a script takes the default for its entity. A failed build puts "<new>"
  // back, so the next one chooses the default afresh.
  if (Script->Name == "<new>") {
    Script->Name = GetDefaultScript();
    Script->TakeDefaults = true;
  }
  // Asked only for a drawing altered by hand, and before anything is taken out of it.
  const bool keep = (FDrawing->Flags & flgModified) && AskKeepChanges();
  const bool preserve = FDrawing->Flags & flgPreserveTemplate;
  std::vector<const TLayer*> kept;
  for (const char* name : {"Template", "Auto Template", "Construction", "DXFImport", "BuildRefLine"})
    if (const TLayer* l = Layers().LayerByName(name)) kept.push_back(l);
  // The entities the build replaces are taken out, not freed, until the script has succeeded.
  std::vector<std::unique_ptr<TObject>> removed;
  std::set<const TObject2D*> before;
  // Runs from the end, because taking an entity out moves those after it down.
  for (int i = FDrawing->Count() - 1; i >= 0; --i) {
    TObject2D* e = FDrawing->Entity(i);
    // Entities are known by address here. This works because those taken out stay alive in
    // removed, so a new entity cannot be given the address of an old one and be mistaken for it.
    before.insert(e);
    // When the changes are kept, only automatically placed entities go. Otherwise everything goes,
    // except, with the template preserved, what lies on the layers listed above.
    const bool goes =
        keep ? e->AutoPlaced() : (!preserve || std::find(kept.begin(), kept.end(), e->Layer()) == kept.end());
    if (goes) removed.push_back(FDrawing->AtRemove(i));
  }
  try {
    if (TLayer* l = Layers().LayerByName("Construction")) Layers().SetCurrent(l);
    Layers().UseCurrentLayer = false;
    Script->Execute("Build");
  } catch (...) {
    // What the script had added before it failed is not in before and is freed first, leaving the
    // entities that were never taken out.
    for (int i = FDrawing->Count() - 1; i >= 0; --i)
      if (!before.count(FDrawing->Entity(i))) FDrawing->AtFree(i);
    // These entities are not new, so their return is not announced. They were taken out from the
    // end, and going through removed backwards restores their order: numbers 4 and 2 taken out
    // return as 2, then 4.
    const bool allowed = FDrawing->AllowedToSendInsertMessage;
    FDrawing->AllowedToSendInsertMessage = false;
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) FDrawing->Insert(std::move(*it));
    FDrawing->AllowedToSendInsertMessage = allowed;
    FDrawing->Flags = oldFlags;
    Script->Name = oldScriptName;
    Script->TakeDefaults = false;
    // The sticks put back are those of the build before, made for what has changed since: a
    // frame that was built is to be rebuilt, so that neither export sends them unconfirmed.
    if (FStatus != TBuildStatus::bsUnbuilt) SetStatus(TBuildStatus::bsRebuild);
    saved.RestoreLayers();
    BuildingFrameEntities() = saved.Entities;
    BuildingFrameDisplay() = saved.Display;
    CurrentFrameDisplay() = saved.Current;
    throw;
  }
  removed.clear();
  SetStatus(TBuildStatus::bsBuilt);
  // After a build that kept manual changes the flag stays set, so the next build asks again.
  if (keep)
    FDrawing->Flags |= flgModified;
  else
    FDrawing->Flags &= std::uint8_t(~flgModified);
  saved.RestoreLayers();
  BuildingFrameEntities() = saved.Entities;
  BuildingFrameDisplay() = saved.Display;
  CurrentFrameDisplay() = nullptr;
}

void TFrame::WriteProperties(std::ostream& File) {
  File << "Entity name - " << FullName() << "\n";
  if (!Script->Builder->Attributes.empty()) {
    File << "Script name - " << Script->Name << "\n\n";
    for (const auto& [name, a] : Script->Builder->Attributes) {
      // Names are padded on the left to 20 characters so that the equals signs line up: "Height"
      // gets 14 spaces. A longer name is written whole.
      std::string padded = name.size() < 20 ? std::string(20 - name.size(), ' ') + name : name;
      File << padded << " = " << a->ValueAsString() << "\n";
    }
  }
  File << "\n";
}

// May be called repeatedly; only the first call registers. The framing and script types are
// included because a frame's stream holds its drawing and script as objects of their own.
void RegisterFrameTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterFramingTypes();
  RegisterScriptTypes();
  static const TStreamRec RFrame{StreamId::Frame, &typeid(TFrame), &LoadObject<TFrame>, &StoreObject<TFrame>};
  RegisterType(RFrame);
}
