// The builder automation object: point texts, placing and the stick edits of frame-builder
// scripts.
#include "ScriptInterface.h"

#include "ApplicationState.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Plotwell/Dimension.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Rect2D.h"
#include "Plotwell/Text.h"
#include "automation/AutomationError.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/FrameEntities.h"
#include "framing/PlatesStuds.h"
#include "framing/Routes.h"
#include "framing/Stick.h"

namespace {

std::string Utf8(std::u16string_view Text) { return automation::VString(Text).toUtf8(); }

// A number in "." notation with optional blanks around it; anything else is no number.
std::optional<double> ParseNumber(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  double V = 0;
  const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), V);
  if (Text.empty() || Ec != std::errc() || End != Text.data() + Text.size() || !std::isfinite(V)) return std::nullopt;
  return V;
}

// Two numbers split at the first Separator.
std::optional<RPoint2D> SplitPair(std::string_view Text, char Separator) {
  const auto At = Text.find(Separator);
  if (At == std::string_view::npos) return std::nullopt;
  const auto A = ParseNumber(Text.substr(0, At));
  const auto B = ParseNumber(Text.substr(At + 1));
  if (!A || !B) return std::nullopt;
  return RPoint2D{*A, *B};
}

constexpr std::size_t kMaxPointText = 255;

}  // namespace

bool& ScriptCopyMode() { return AppState().CopyMode; }

void ResetScriptPlacingState() { AppState().ResetScriptSettings(); }

TScriptInterface::TScriptInterface(TScriptInterfaceContext& Context)
    : NativeObject(ScriptInterfaceClass()), Ctx(Context) {}

std::optional<RPoint2D> TScriptInterface::ReadPoint(std::u16string_view Text) {
  if (Text.empty() || Text.size() > kMaxPointText) return std::nullopt;
  std::string S = Utf8(Text);
  const bool Relative = S.front() == '@';
  if (Relative) S.erase(0, 1);
  std::optional<RPoint2D> P;
  if (Relative && S.empty()) {
    P = RPoint2D{0, 0};
  } else if (S.find('<') != std::string::npos) {
    if (const auto Polar = SplitPair(S, '<'); Polar && S.find('<', S.find('<') + 1) == std::string::npos) {
      const double A = Polar->Y * std::numbers::pi / 180.0;
      P = RPoint2D{Polar->X * std::cos(A), Polar->X * std::sin(A)};
    }
  } else if (S.find(',', S.find(',') + 1) == std::string::npos) {
    P = SplitPair(S, ',');
  }
  if (!P) return std::nullopt;
  if (Relative) P = RPoint2D{LastPoint.X + P->X, LastPoint.Y + P->Y};
  LastPoint = *P;
  return P;
}

// Plain "x,y" texts: no "@" or "<", and LastPoint stays.
int TScriptInterface::GetXY(std::u16string_view Text, double& X, double& Y) {
  if (Text.size() > kMaxPointText) return -1;
  const auto P = SplitPair(Utf8(Text), ',');
  if (!P) return -1;
  X = P->X;
  Y = P->Y;
  return 1;
}

// A text that is not a point counts as the origin.
double TScriptInterface::Distance(std::u16string_view Start, std::u16string_view End) {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  GetXY(Start, X1, Y1);
  GetXY(End, X2, Y2);
  return std::hypot(X2 - X1, Y2 - Y1);
}

TFrame* TScriptInterface::Frame() const {
  return Ctx.CurrentFrameDisplay ? Ctx.CurrentFrameDisplay->GetFrame() : nullptr;
}

TConfiguration* TScriptInterface::FrameConfiguration() const {
  TFrame* F = Frame();
  return F ? F->GetConfiguration() : nullptr;
}

int TScriptInterface::PlaceEntity(TBuildType Kind, const std::string& Name, std::u16string_view Start,
                                  std::u16string_view End, const std::string& LabelText, double LabelSize,
                                  double LabelAngle) {
  TFrameEntities* Ents = Ctx.ScriptEntities;
  if (!Ents) return -1;
  RSnapResult Snap;
  std::unique_ptr<TObject2D> E = NewEntity(Kind, Name, Start, End, LabelText, LabelSize, LabelAngle, Snap);
  if (!E) return -1;
  E->SetAutoPlaced(true);
  TObject2D* Placed = InsertEntity(*Ents, std::move(E));
  Ents->LastEntity = Placed;
  Ents->Changed();
  Placed->EndSnap(Snap, true);
  return Placed->ID();
}

// The entity of a placing member with both ends at the start point; Snap is left at the end point
// for the entity's end snap. Null when a point text does not read.
std::unique_ptr<TObject2D> TScriptInterface::NewEntity(TBuildType Kind, const std::string& Name,
                                                       std::u16string_view Start, std::u16string_view End,
                                                       const std::string& LabelText, double LabelSize,
                                                       double LabelAngle, RSnapResult& Snap) {
  const auto SP = ReadPoint(Start);
  if (!SP) return nullptr;
  const auto EP = ReadPoint(End);
  if (!EP) return nullptr;
  const std::string aName =
      Kind != TBuildType::btExplicit && EnvironmentOptions().UseUnicodeMachineFiles ? TranslateText(Name) : Name;
  Snap.Snapped = true;
  Snap.Where = *SP;
  const TFrameEntities* Ents = Ctx.ScriptEntities;
  const TConfiguration* Config = Ents && Ents->OwnerFrame ? Ents->OwnerFrame->GetConfiguration() : nullptr;
  std::unique_ptr<TObject2D> E;
  switch (Kind) {
    case TBuildType::btPlate: E = std::make_unique<TPlate>(aName, *SP, *SP, &Snap, Config); break;
    case TBuildType::btFlippedPlate: E = TPlate::CreateFlipped(aName, *SP, *SP, &Snap, Config); break;
    case TBuildType::btStud: E = std::make_unique<TStud>(aName, *SP, *SP, &Snap, Config); break;
    case TBuildType::btFlippedStud: E = TStud::CreateFlipped(aName, *SP, *SP, &Snap, Config); break;
    case TBuildType::btServiceHole: E = std::make_unique<TServiceRoute>(*SP, *SP); break;
    case TBuildType::btBoltHole: E = std::make_unique<TBoltHoleRoute>(*SP, *SP); break;
    case TBuildType::btLine: E = std::make_unique<TLine2D>(*SP, *SP); break;
    case TBuildType::btRect: E = std::make_unique<TRect2D>(*SP, *SP); break;
    case TBuildType::btLabel:
      E = std::make_unique<TText>(std::make_unique<TCoord2D>(SP->X, SP->Y), LabelText, LabelSize, LabelAngle);
      break;
    case TBuildType::btExplicit: E = std::make_unique<TExplicitRoute>(aName, *SP, *SP); break;
    case TBuildType::btNil: return nullptr;
  }
  Snap.Where = *EP;
  return E;
}

void TScriptInterface::PlaceDimension(std::u16string_view Start, std::u16string_view End, std::u16string_view Middle,
                                      int FixedExtensions, int Precision, double DimSize, std::u16string_view Style) {
  const auto SP = ReadPoint(Start);
  if (!SP) return;
  const auto EP = ReadPoint(End);
  if (!EP) return;
  const auto MP = ReadPoint(Middle);
  if (!MP || !Ctx.ActiveDrawer || !Ctx.ScriptEntities || Precision < -37 || Precision > 37) return;
  const std::string S = automation::upperCase(Style) == u"V" ? "V" : automation::upperCase(Style) == u"H" ? "H" : "A";
  const TDimensionStyle DS = S == "V"   ? TDimensionStyle::dsVertical
                             : S == "H" ? TDimensionStyle::dsHorizontal
                                        : TDimensionStyle::dsAligned;
  auto D =
      std::make_unique<TDimension>(std::make_unique<TCoord2D>(SP->X, SP->Y), std::make_unique<TCoord2D>(EP->X, EP->Y),
                                   DS, std::int8_t(Precision), FixedExtensions == 1, DimSize);
  TObject2D* Placed = InsertEntity(*Ctx.ScriptEntities, std::move(D));
  Placed->SetOnGrip(1);
  Placed->SetGrip(EP->X, EP->Y);
  Placed->SetOnGrip(2);
  Placed->SetGrip(MP->X, MP->Y);
}

TObject2D* TScriptInterface::EntityOrFail(int ID) const {
  TObject2D* E = Ctx.ScriptEntities ? Ctx.ScriptEntities->EntityByID(ID) : nullptr;
  if (!E)
    throw automation::AutomationError(automation::err::InvalidCall,
                                      u"No entity " + automation::utf8ToUtf16(std::to_string(ID)));
  return E;
}

TFrameObject* TScriptInterface::FramePart(int ID) const {
  auto* S = Ctx.ScriptEntities ? dynamic_cast<TFrameObject*>(Ctx.ScriptEntities->EntityByID(ID)) : nullptr;
  if (!S) throw std::runtime_error("Not a frame part \"" + std::to_string(ID) + "\"");
  return S;
}

TFrameObject* TScriptInterface::StickOrNull(int ID) const {
  return Ctx.ScriptEntities ? dynamic_cast<TFrameObject*>(Ctx.ScriptEntities->EntityByID(ID)) : nullptr;
}

TLine2D* TScriptInterface::LineAxis(int ID, const char* Message) const {
  auto* L = Ctx.ScriptEntities ? dynamic_cast<TLine2D*>(Ctx.ScriptEntities->EntityByID(ID)) : nullptr;
  if (!L) throw std::runtime_error(Message);
  return L;
}

int TScriptInterface::PlaceStickAxis(int ID, double Offset) {
  if (!Ctx.ScriptEntities) return -1;
  TFrameObject* S = FramePart(ID);
  auto L = std::make_unique<TLine2D>(S->GetWebSide()->StartPoint()->CoordToPoint(),
                                     S->GetWebSide()->EndPoint()->CoordToPoint());
  L->Offset(S->GetFlipped() ? Offset : -Offset, nullptr);
  return InsertEntity(*Ctx.ScriptEntities, std::move(L))->ID();
}

int TScriptInterface::Mirror(int ID, int Axis) {
  TObject2D* E = EntityOrFail(ID);
  const TLine2D* A = LineAxis(Axis, "Axis is not a line");
  if (!ScriptCopyMode()) {
    E->Mirror(*A);
    return -1;
  }
  auto C = E->Clone();
  C->Mirror(*A);
  return InsertEntity(*Ctx.ScriptEntities, std::move(C))->ID();
}

int TScriptInterface::Offset(int ID, double Amount) {
  if (!Ctx.ScriptEntities) return -1;
  TObject2D* E = EntityOrFail(ID);
  if (!ScriptCopyMode()) {
    E->Offset(-Amount, nullptr);
    return -1;
  }
  auto C = E->Clone();
  C->Offset(-Amount, nullptr);
  return InsertEntity(*Ctx.ScriptEntities, std::move(C))->ID();
}

void TScriptInterface::Translate(double DX, double DY) {
  if (Ctx.ScriptEntities) Ctx.ScriptEntities->Translate(DX, DY);
}

void TScriptInterface::Box(int ID) {
  TFrameObject* S = StickOrNull(ID);
  if (S && S->Configuration()->Boxable(*S)) S->SetBoxed(true);
}

void TScriptInterface::Reinforce(int ID, double Offset, double Length, bool Tight) {
  TFrameObject* S = StickOrNull(ID);
  if (!S || !S->Configuration()->Boxable(*S)) return;
  if (Length <= 100) throw std::runtime_error("Reinforcing too small");
  S->SetRForceOffset(Offset);
  S->SetRForceLength(Length);
  S->SetRForceTight(Tight || S->Configuration()->Dimple2(*S) == 0);
  S->SetReinforced(true);
}

void TScriptInterface::NoExport(int ID) {
  if (Ctx.ScriptEntities) FramePart(ID)->SetNoExport(true);
}

void TScriptInterface::UseDoubleDimple(int ID) {
  if (!Ctx.ScriptEntities) return;
  TFrameObject* S = FramePart(ID);
  S->SetDoubleDimple(S->Configuration()->Dimple2(*S) > 0);
}

void TScriptInterface::Chamfer(int ID, bool AtStart) {
  TFrameObject* S = StickOrNull(ID);
  if (!S) return;
  if (AtStart)
    S->SetExplicitChamferStart(true);
  else
    S->SetExplicitChamferEnd(true);
}

void TScriptInterface::Select(int ID) {
  if (Ctx.ScriptEntities) Ctx.ScriptEntities->SelectByID(ID);
}

void TScriptInterface::DeselectAll() {
  if (TEntities* D = FrameDrawing()) D->DeSelect();
}

void TScriptInterface::EraseConstructionLines() {
  if (!Ctx.ScriptEntities) return;
  const int L = Layers().LayerIndex("Construction");
  if (L >= 0) Ctx.ScriptEntities->DeleteObjectsOnLayer(L, nullptr);
}

TEntities* TScriptInterface::FrameDrawing() const {
  TFrame* F = Frame();
  return F ? &F->Drawing() : Ctx.ScriptEntities;
}
