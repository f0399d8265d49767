// Where the builder automation object reaches the automatic truss builders. The truss builder
// places and extends its verticals and heel webs through the object itself, so they are the
// script's own sticks, placed with the object's extension settings.
#include <charconv>

#include "Roof/AutoTruss.h"
#include "Roof/AutoTrussTemplate.h"
#include "ScriptInterface.h"
#include "framing/Frame.h"
#include "framing/FrameDisplay.h"
#include "framing/FrameEntities.h"
#include "framing/PlatesStuds.h"

namespace {

// A point text the object reads back exactly: the shortest form of each number.
std::u16string PointText(const RPoint2D& P) {
  char Buf[64];
  auto R = std::to_chars(Buf, Buf + 30, P.X);
  *R.ptr++ = ',';
  R = std::to_chars(R.ptr, Buf + sizeof Buf, P.Y);
  return std::u16string(Buf, R.ptr);
}

class TScriptTrussHost final : public IAutoTrussHost {
 public:
  TScriptTrussHost(TScriptInterface& Object, TFrameEntities& Entities, TFrameEntities& FrameDrawing)
      : FObject(Object), FEntities(Entities), FFrameDrawing(FrameDrawing) {}

  TExtendCode& ExtendCode() override { return FObject.ExtendCode; }
  bool& ExtendToRay() override { return FObject.ExtendToRay; }
  void Extend(TFrameObject& Stick, TObject2D& Boundary) override { FObject.Extend(Stick.ID(), Boundary.ID()); }
  TFrameObject* PlaceStud(const char* Name, const RPoint2D& A, const RPoint2D& B, bool Flipped) override {
    const int ID =
        FObject.PlaceEntity(Flipped ? TBuildType::btFlippedStud : TBuildType::btStud, Name, PointText(A), PointText(B));
    return ID < 0 ? nullptr : dynamic_cast<TFrameObject*>(FEntities.EntityByID(ID));
  }
  // The nearest plate or stud a line from P meets, as the object's own query finds it.
  TFrameObject* ClosestStick(const RPoint2D& P, double AngleDeg) override {
    automation::Variant Dist;
    const automation::Variant ID = FObject.ClosestStick(P.X, P.Y, AngleDeg, Dist);
    const std::int32_t Found = ID.longValue();  // ClosestStick answers a long, -1 when nothing is met
    return Found >= 0 ? dynamic_cast<TFrameObject*>(FFrameDrawing.EntityByID(Found)) : nullptr;
  }
  void ExtendToWeb(TFrameObject& Stick, TFrameObject& Target) override {
    FObject.ExtendToWeb(Stick.ID(), Target.ID(), 0.01);
  }
  void DeleteStick(TFrameObject& Stick) override { FEntities.Release(&Stick); }

 private:
  TScriptInterface& FObject;
  TFrameEntities& FEntities;
  TFrameEntities& FFrameDrawing;
};

}  // namespace

void RunAutoTrussBuilder(const RAutoTrussRequest& Request) {
  TFrame* Frame = Request.CurrentFrameDisplay ? Request.CurrentFrameDisplay->GetFrame() : nullptr;
  if (!Request.Interface || !Frame || !Request.ScriptEntities) return;
  RAutoTrussBuilderData Data;
  Data.CurrentFrameDisplay = Request.CurrentFrameDisplay;
  Data.ExtendCode = Request.ExtendCode;
  Data.ExtendToRay = Request.ExtendToRay;
  Data.LeftEave = Request.LeftEave;
  Data.MaxBotDist = Request.MaxBotDist;
  Data.MaxTopDist = Request.MaxTopDist;
  Data.RightEave = Request.RightEave;
  Data.ScriptEntities = Request.ScriptEntities;
  TScriptTrussHost Host(*Request.Interface, *Request.ScriptEntities, Frame->Drawing());
  AutoTruss(&Host, Data);
}

void RunAutoTrussTemplateBuilder(double LeftEave, double RightEave, const automation::Variant& IgnoreIDs,
                                 IFrameDisplay* FrameDisplay) {
  UpdateAutoTrussTemplate(automation::Variant(LeftEave), automation::Variant(RightEave), IgnoreIDs, FrameDisplay);
}
