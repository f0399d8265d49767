// The pick form of builder scripts.
#include "PickDistance.h"

#include <algorithm>
#include <cmath>

#include "Plotwell/CADDraw.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CommandLine.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "Roof/Face.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "config/AppSettings.h"
#include "forms/WindowPosition.h"
#include "framing/Stick.h"
#include "utf8ini/Utf8Ini.h"

using automation::Variant;

namespace {

constexpr const char* kPlace = "Pick Window";

Variant NumberArray(const std::vector<double>& Values) {
  std::vector<Variant> Items(Values.begin(), Values.end());
  return Variant::array(automation::SafeArray::fromValues(Items));
}

}  // namespace

TfrmPickDistance::TfrmPickDistance() : gui::TForm("frmPickDistance", "Pick distance"), tmrExecute(200, false) {
  SetKeyPreview(true);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  SetWindowState(gui::TWindowState::wsMaximized);
  CAD = std::make_unique<TCmdCADView>(*this);
  CAD->Initialise([]() -> TUtf8Ini& { return SystemIni(); });
  tmrExecute.OnTimer = [this](gui::TTimer&) {
    tmrExecute.SetEnabled(false);
    RunPick();
  };
  OnShow = [this](gui::TControl&) {
    RestoreWindowFromIni(*this, SystemIni(), kPlace);
    CAD->RestoreSnaps(SystemIni(), Name());
    CAD->CommandLine().ClearAllHistory();
    Activated();
  };
  // The view takes every typed character, wherever the focus is.
  OnKeyPress = [this](gui::TControl&, char32_t& Key) {
    CAD->KeyPress(Key);
    Key = 0;
  };
  OnKeyUp = [this](gui::TControl&, int& Key, gui::TShiftState) { KeyReleased(Key); };
}

TfrmPickDistance::~TfrmPickDistance() = default;

Variant TfrmPickDistance::Execute(const RPickRequest& Request, const Variant& Prompts) {
  if (!Request.Entities) return Variant();
  auto Form = std::make_unique<TfrmPickDistance>();
  Form->Create();
  Form->SetCaption(TranslateText(Form->Caption()));
  Form->Pick = Request.Pick;
  Form->Count = Request.Count;
  Form->FPrompts = Prompts;
  Form->UseRefEdge = Request.UseRefEdge;
  Form->Entity = Request.Entity;
  IOwnsEntities* Owner = Request.Entities->Owner();
  Form->Prepare(*Request.Entities, Request.Prompt);
  Form->ShowModal();
  // The next pick comes up where the user left this one.
  SaveWindowToIni(*Form, SystemIni(), kPlace);
  Form->CAD->SaveSnaps(SystemIni(), Form->Name());
  Form->CAD->SetEntities(nullptr);
  Request.Entities->SetOwner(Owner);
  return Form->Data;
}

void TfrmPickDistance::Prepare(TEntities& Entities, const std::string& Prompt) {
  CAD->Inserting = true;
  CAD->SetReadOnly(true);
  CAD->SetFontSize(80);
  CAD->SetEntities(&Entities);
  CAD->SetSnap();
  Entities.DeSelect();
  Entities.UnhighlightAll();
  CAD->Mode = TDrawMode::dmGetPoint;
  CAD->HideAllToolActions();
  CAD->CommandLine().SetFixedText(TranslateText(Prompt) + ":");
}

void TfrmPickDistance::Activated() {
  if (Pick == TPick::ptElevationPoints || !Entity)
    CAD->ZoomAll();
  else
    CAD->ZoomEntity(*Entity);
  CAD->Resize();
  tmrExecute.SetEnabled(true);
}

void TfrmPickDistance::KeyReleased(int& Key) {
  switch (Key) {
    case gui::VK_F9:
    case gui::VK_F10: {
      const gui::TPoint At = CAD->CursorPosition;
      CAD->CADMouseWheel(0, At, Key == gui::VK_F9 ? 360 : -360);
      if (Key == gui::VK_F10) Key = 0;
      break;
    }
    case gui::VK_F11: CAD->ZoomWindow(); break;
    case gui::VK_F12: CAD->ZoomAll(); break;
    default: break;
  }
}

bool TfrmPickDistance::PointPicked(RPoint2D& P) { return CAD->GetPoint(P, this); }

void TfrmPickDistance::Finish(bool Ok) {
  if (!Ok) Data = Variant();
  SetModalResult(Ok ? gui::mrOk : gui::mrCancel);
}

void TfrmPickDistance::RunPick() {
  Data = Variant();
  CAD->DrawAreaControl().SetFocus();
  auto* S = dynamic_cast<TStick*>(Entity);
  switch (Pick) {
    case TPick::ptFrameReference: return PickFrameReference();
    case TPick::ptElevationPoints: return PickElevationPoints();
    case TPick::ptFace: return PickFace();
    case TPick::ptStick:
      if (!S) return Finish(false);
      return PickStick(*S);
    default:
      if (!S) return Finish(false);
      return PickOnStick(*S);
  }
}

// The picks measured along or across the stick itself.
void TfrmPickDistance::PickOnStick(TStick& S) {
  RPoint2D P, Q;
  if (!PointPicked(P)) return Finish(false);
  const double FP = S.PointFromStart(P);
  const double D1 = S.Side1()->PointToLineDistance(P), D2 = S.Side2()->PointToLineDistance(P);
  switch (Pick) {
    case TPick::ptOffset: Data = NumberArray({std::min(FP, S.Length() - FP)}); return Finish(true);
    case TPick::ptPointDistance: Data = Variant(std::min(D1, D2)); return Finish(true);
    case TPick::ptPointDistanceEx:
      Data = NumberArray({std::min(D1, D2), std::max(D1, D2), D1, D2});
      return Finish(true);
    default: break;
  }
  if (!PointPicked(Q)) return Finish(false);
  const double Low = std::min(FP, S.PointFromStart(Q)), Width = P.DistanceTo(Q);
  if (Pick == TPick::ptCenter)
    Data = Variant(Low + Width / 2);
  else
    Data = NumberArray({Low, Width});
  Finish(true);
}

void TfrmPickDistance::PickStick(TStick& S) {
  TObject2D* Hit = nullptr;
  RPoint2D Where;
  if (!CAD->GetEntity(Hit, Where)) return Finish(false);
  auto* O = dynamic_cast<TStick*>(Hit);
  if (!O || O == &S) return Finish(false);
  RPoint2D P11, P12, P21, P22;
  const RLine2D Own1 = S.Side1()->AsInfiniteLine(), Own2 = S.Side2()->AsInfiniteLine();
  const RLine2D Other1 = O->Side1()->AsInfiniteLine(), Other2 = O->Side2()->AsInfiniteLine();
  if (!Own1.TryGetIntersection(Other1, P11) || !Own1.TryGetIntersection(Other2, P12) ||
      !Own2.TryGetIntersection(Other1, P21) || !Own2.TryGetIntersection(Other2, P22))
    return Finish(false);
  const RPoint2D OtherStart = O->Side1()->StartPoint()->CoordToPoint();
  double Offset;
  if (OtherStart.DistanceTo(P21) >= OtherStart.DistanceTo(P11)) {
    const RPoint2D From = S.Side1()->StartPoint()->CoordToPoint();
    Offset = std::min(From.DistanceTo(P11), From.DistanceTo(P12));
  } else {
    const RPoint2D From = S.Side2()->StartPoint()->CoordToPoint();
    Offset = std::min(From.DistanceTo(P21), From.DistanceTo(P22));
  }
  Data = NumberArray({Offset, P11.DistanceTo(P12)});
  Finish(true);
}

// From the reference line: its distance with the reference-edge flag, else the signed distance
// along it from its first point to the point's projection.
void TfrmPickDistance::PickFrameReference() {
  TLine2D* Ref = nullptr;
  if (auto* S = dynamic_cast<TStick*>(Entity))
    Ref = S->Side2();
  else if (auto* F = dynamic_cast<TFace*>(Entity))
    Ref = F->GetRefEdge();
  if (!Ref) return Finish(false);
  RPoint2D P;
  if (!PointPicked(P)) return Finish(false);
  if (UseRefEdge) {
    Data = Variant(Ref->PointToLineDistance(P));
    return Finish(true);
  }
  // The projection onto the endless line, measured from the first point along the line's direction.
  const RPoint2D A = Ref->StartPoint()->CoordToPoint(), B = Ref->EndPoint()->CoordToPoint();
  const double Len = A.DistanceTo(B);
  if (Len == 0) return Finish(false);
  const double Along = ((P.X - A.X) * (B.X - A.X) + (P.Y - A.Y) * (B.Y - A.Y)) / Len;
  Data = Variant(Along);
  Finish(true);
}

void TfrmPickDistance::PickElevationPoints() {
  std::vector<double> Values;
  automation::SafeArray* Prompts = FPrompts.deref().isArray() ? FPrompts.deref().arrayValue() : nullptr;
  for (int I = 0; I < Count; ++I) {
    const Variant* Prompt =
        Prompts && Prompts->dimensions() == 1 ? Prompts->element1(Prompts->bound(0).lower + I) : nullptr;
    if (Prompt) CAD->CommandLine().SetFixedText(TranslateText(automation::toString(*Prompt).toUtf8()) + ":");
    RPoint2D P;
    if (!PointPicked(P)) return Finish(false);
    Values.push_back(P.X);
    Values.push_back(P.Y);
  }
  Data = NumberArray(Values);
  Finish(true);
}

void TfrmPickDistance::PickFace() {
  TObject2D* Hit = nullptr;
  RPoint2D Where;
  if (!CAD->GetEntity(Hit, Where)) return Finish(false);
  auto* F = dynamic_cast<TFace*>(Hit);
  if (!F || Hit == Entity) return Finish(false);
  Data = Variant(int32_t(F->ID()));
  Finish(true);
}
