// The members of "CADInterface" as scripts call them, with their dispatch identifiers. An error
// inside a member reaches the script as an automation error carrying the error's message.
#include <exception>
#include <string>

#include "Roof/AutoTruss.h"
#include "ScriptInterface.h"
#include "ScriptManager.h"
#include "automation/AutomationError.h"
#include "automation/VariantConvert.h"
#include "config/EnvironmentOptions.h"
#include "framing/Stick.h"

using automation::Dispatch;
using automation::Variant;
using Args = std::span<Variant>;

namespace {

TScriptInterface& Me(Dispatch& D) { return static_cast<TScriptInterface&>(D); }
const Variant& Arg(Args A, std::size_t I) { return A[I].deref(); }
int32_t Long(Args A, std::size_t I) { return automation::toLong(Arg(A, I)); }
double Dbl(Args A, std::size_t I) { return automation::toDouble(Arg(A, I)); }
std::u16string Text(Args A, std::size_t I) { return automation::toString(Arg(A, I)).str(); }
std::string Utf8(Args A, std::size_t I) { return automation::toString(Arg(A, I)).toUtf8(); }
Variant TextVariant(const std::string& S) { return Variant(automation::VString::fromUtf8(S)); }

using Body = std::function<void(TScriptInterface&, Args, Variant&)>;

// Every member runs through this: model errors become automation errors with their message.
automation::NativeClass::Handler Guard(Body Fn) {
  return [Fn = std::move(Fn)](Dispatch& Self, Args A, Variant& R) {
    try {
      Fn(Me(Self), A, R);
    } catch (const automation::AutomationError&) {
      throw;
    } catch (const ETrussCannotBear& E) {
      HandOverRefusal(std::current_exception(), E.what());
      throw automation::AutomationError(automation::err::ObjectErrorBase, automation::utf8ToUtf16(E.what()),
                                        u"CADInterface");
    } catch (const ETrussJointHasNoRoom& E) {
      HandOverRefusal(std::current_exception(), E.what());
      throw automation::AutomationError(automation::err::ObjectErrorBase, automation::utf8ToUtf16(E.what()),
                                        u"CADInterface");
    } catch (const std::exception& E) {
      throw automation::AutomationError(automation::err::ObjectErrorBase, automation::utf8ToUtf16(E.what()),
                                        u"CADInterface");
    }
  };
}

void AddPlacing(automation::NativeClass& C) {
  struct RPlace {
    const char16_t* Name;
    automation::DispId Id;
    TBuildType Kind;
  };
  for (const RPlace& P :
       {RPlace{u"PlacePlate", 1, TBuildType::btPlate}, RPlace{u"PlaceFlippedPlate", 4, TBuildType::btFlippedPlate},
        RPlace{u"PlaceStud", 6, TBuildType::btStud}, RPlace{u"PlaceFlippedStud", 7, TBuildType::btFlippedStud},
        RPlace{u"PlaceExplicitTool", 43, TBuildType::btExplicit}}) {
    C.method(P.Name, P.Id, 3, 3, Guard([Kind = P.Kind](TScriptInterface& S, Args A, Variant& R) {
               R = Variant(int32_t(S.PlaceEntity(Kind, Utf8(A, 0), Text(A, 1), Text(A, 2))));
             }));
  }
  for (const RPlace& P :
       {RPlace{u"PlaceLine", 9, TBuildType::btLine}, RPlace{u"PlaceServiceHoles", 32, TBuildType::btServiceHole},
        RPlace{u"PlaceBoltHoles", 34, TBuildType::btBoltHole}}) {
    C.method(P.Name, P.Id, 2, 2, Guard([Kind = P.Kind](TScriptInterface& S, Args A, Variant& R) {
               R = Variant(int32_t(S.PlaceEntity(Kind, "", Text(A, 0), Text(A, 1))));
             }));
  }
  C.method(u"PlaceLabel", 44, 4, 4, Guard([](TScriptInterface& S, Args A, Variant& R) {
             const std::u16string W = Text(A, 1);
             R = Variant(int32_t(S.PlaceEntity(TBuildType::btLabel, "", W, W, Utf8(A, 0), Long(A, 2), Long(A, 3))));
           }));
  C.method(u"PlaceDimension", 218, 7, 7, Guard([](TScriptInterface& S, Args A, Variant&) {
             S.PlaceDimension(Text(A, 0), Text(A, 1), Text(A, 2), Long(A, 3), Long(A, 4), Dbl(A, 5), Text(A, 6));
           }));
  C.method(u"PlaceStickAxis", 25, 2, 2, Guard([](TScriptInterface& S, Args A, Variant& R) {
             R = Variant(int32_t(S.PlaceStickAxis(Long(A, 0), Dbl(A, 1))));
           }));
}

void AddEdits(automation::NativeClass& C) {
  C.method(u"Mirror", 14, 2, 2, Guard([](TScriptInterface& S, Args A, Variant& R) {
             R = Variant(int32_t(S.Mirror(Long(A, 0), Long(A, 1))));
           }));
  C.method(u"Offset", 15, 2, 2, Guard([](TScriptInterface& S, Args A, Variant& R) {
             R = Variant(int32_t(S.Offset(Long(A, 0), Dbl(A, 1))));
           }));
  C.method(u"Translate", 40, 2, 2, Guard([](TScriptInterface& S, Args A, Variant&) {
             S.Translate(automation::toSingle(Arg(A, 0)), automation::toSingle(Arg(A, 1)));
           }));
  C.method(u"Box", 35, 1, 1, Guard([](TScriptInterface& S, Args A, Variant&) { S.Box(Long(A, 0)); }));
  C.method(u"Reinforce", 36, 4, 4, Guard([](TScriptInterface& S, Args A, Variant&) {
             S.Reinforce(Long(A, 0), automation::toSingle(Arg(A, 1)), automation::toSingle(Arg(A, 2)),
                         automation::toBool(Arg(A, 3)));
           }));
  C.method(u"NoExport", 46, 1, 1, Guard([](TScriptInterface& S, Args A, Variant&) { S.NoExport(Long(A, 0)); }));
  C.method(u"UseDoubleDimple", 203, 1, 1,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.UseDoubleDimple(Long(A, 0)); }));
  C.method(u"ChamferStart", 242, 1, 1,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.Chamfer(Long(A, 0), true); }));
  C.method(u"ChamferEnd", 243, 1, 1,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.Chamfer(Long(A, 0), false); }));
  C.method(u"Select", 8, 1, 1, Guard([](TScriptInterface& S, Args A, Variant&) { S.Select(Long(A, 0)); }));
  C.method(u"DeselectAll", 214, 0, 0, Guard([](TScriptInterface& S, Args, Variant&) { S.DeselectAll(); }));
  C.method(u"EraseConstructionLines", 24, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant&) { S.EraseConstructionLines(); }));
  C.getter(u"ClipRef", 5, 0, 0, Guard([](TScriptInterface&, Args, Variant& R) {
             R = Variant::byteValue(static_cast<uint8_t>(StickyDragRef()));
           }));
  C.setter(u"ClipRef", 5, 0, 0, Guard([](TScriptInterface&, Args A, Variant&) {
             const uint8_t V = automation::toByte(Arg(A, 0));
             if (V > 2) throw automation::AutomationError(automation::err::InvalidCall);
             StickyDragRef() = static_cast<TDragRef>(V);
           }));
  C.getter(u"CopyMode", 10, 0, 0,
           Guard([](TScriptInterface&, Args, Variant& R) { R = Variant::byteValue(ScriptCopyMode() ? 1 : 0); }));
  C.setter(u"CopyMode", 10, 0, 0,
           Guard([](TScriptInterface&, Args A, Variant&) { ScriptCopyMode() = automation::toByte(Arg(A, 0)) != 0; }));
}

void AddExtension(automation::NativeClass& C) {
  C.method(u"Extend", 11, 2, 2, Guard([](TScriptInterface& S, Args A, Variant&) { S.Extend(Long(A, 0), Long(A, 1)); }));
  C.method(u"ExtendToWeb", 12, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.ExtendToWeb(Long(A, 0), Long(A, 1), 0.01); }));
  C.method(u"ExtendToInsideWeb", 41, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.ExtendToWeb(Long(A, 0), Long(A, 1), 2.0); }));
  C.method(u"ExtendToLip", 13, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.ExtendToLip(Long(A, 0), Long(A, 1)); }));
  C.method(u"ExtendToFurthest", 233, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.ExtendToFurthest(Long(A, 0), Long(A, 1)); }));
  C.method(u"ExtendToWebEx", 234, 3, 3,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.ExtendToWebEx(Long(A, 0), Long(A, 1), Dbl(A, 2)); }));
  C.method(u"ExtendToLipEx", 235, 3, 3,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.ExtendToLipEx(Long(A, 0), Long(A, 1), Dbl(A, 2)); }));
  C.method(u"UpdateStickLength", 240, 4, 4, Guard([](TScriptInterface& S, Args A, Variant&) {
             S.UpdateStickLength(Long(A, 0), Dbl(A, 1), Long(A, 2), Long(A, 3));
           }));
  C.getter(u"ExtendToRay", 201, 0, 0, Guard([](TScriptInterface& S, Args, Variant& R) { R = Variant(S.ExtendToRay); }));
  C.setter(u"ExtendToRay", 201, 0, 0,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.ExtendToRay = automation::toBool(Arg(A, 0)); }));
  C.getter(u"ExtendCode", 202, 0, 0, Guard([](TScriptInterface& S, Args, Variant& R) {
             R = Variant(int32_t(static_cast<uint8_t>(S.ExtendCode)));
           }));
  C.setter(u"ExtendCode", 202, 0, 0, Guard([](TScriptInterface& S, Args A, Variant&) {
             const int32_t V = Long(A, 0);
             if (V < 0 || V > 2) throw automation::AutomationError(automation::err::InvalidCall);
             S.ExtendCode = static_cast<TExtendCode>(V);
           }));
  C.getter(u"AutoExtend", 26, 0, 0,
           Guard([](TScriptInterface&, Args, Variant& R) { R = Variant::byteValue(AutoExtendEnabled() ? 1 : 0); }));
  C.setter(u"AutoExtend", 26, 0, 0, Guard([](TScriptInterface&, Args A, Variant&) {
             const bool V = automation::toByte(Arg(A, 0)) != 0;
             if (V != AutoExtendEnabled()) SetAutoExtendEnabled(V);
           }));
}

void AddQueries(automation::NativeClass& C) {
  C.method(u"Intersection", 2, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant& R) { R = S.Intersection(Long(A, 0), Long(A, 1)); }));
  C.method(u"Intersects", 211, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant& R) { R = Variant(S.Intersects(Long(A, 0), Long(A, 1))); }));
  C.method(u"Length", 30, 1, 1,
           Guard([](TScriptInterface& S, Args A, Variant& R) { R = Variant(S.Length(Long(A, 0))); }));
  C.method(u"GetXY", 215, 3, 3, Guard([](TScriptInterface&, Args A, Variant& R) {
             double X = 0, Y = 0;
             const int Ok = TScriptInterface::GetXY(Text(A, 0), X, Y);
             if (Ok == 1) {
               A[1].deref() = Variant(X);
               A[2].deref() = Variant(Y);
             }
             R = Variant(int32_t(Ok));
           }));
  C.method(u"Distance", 217, 2, 2, Guard([](TScriptInterface&, Args A, Variant& R) {
             R = Variant(TScriptInterface::Distance(Text(A, 0), Text(A, 1)));
           }));
  C.method(u"DrawingExtents", 213, 4, 4, Guard([](TScriptInterface& S, Args A, Variant&) {
             S.DrawingExtents(A[0].deref(), A[1].deref(), A[2].deref(), A[3].deref());
           }));
  C.method(u"IsStick", 216, 1, 1,
           Guard([](TScriptInterface& S, Args A, Variant& R) { R = Variant(int32_t(S.IsStick(Text(A, 0)))); }));
  C.method(u"StickHit", 230, 1, 1,
           Guard([](TScriptInterface& S, Args A, Variant& R) { R = Variant(int32_t(S.StickHit(Text(A, 0)))); }));
  C.method(u"ClosestStick", 212, 4, 4, Guard([](TScriptInterface& S, Args A, Variant& R) {
             R = S.ClosestStick(Dbl(A, 0), Dbl(A, 1), Dbl(A, 2), A[3].deref());
           }));
  C.method(u"StickOverFeature", 20, 2, 2, Guard([](TScriptInterface& S, Args A, Variant& R) {
             R = Variant(int32_t(S.StickOverFeature(Text(A, 0), Text(A, 1))));
           }));
  C.method(u"GetEnvelope", 209, 0, 0, Guard([](TScriptInterface& S, Args, Variant& R) { R = S.GetEnvelope(); }));
  C.method(u"SelectedAutoTriples", 221, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = S.SelectedAutoTriples(); }));
  C.method(u"IDToName", 227, 2, 2, Guard([](TScriptInterface& S, Args A, Variant& R) {
             R = S.IDToName(Long(A, 0), automation::toBool(Arg(A, 1)));
           }));
}

void AddFrameData(automation::NativeClass& C) {
  C.method(u"FrameLength", 3, 0, 1, Guard([](TScriptInterface& S, Args, Variant& R) { R = S.FrameLength(); }));
  struct RSection {
    const char16_t* Name;
    automation::DispId Id;
    bool Stud;
    int What;
  };
  for (const RSection& P : {RSection{u"StudFlange", 16, true, 0}, RSection{u"StudWeb", 17, true, 1},
                            RSection{u"PlateFlange", 18, false, 0}, RSection{u"PlateWeb", 19, false, 1},
                            RSection{u"PlateDimple1", 28, false, 2}, RSection{u"StudDimple1", 29, true, 2}}) {
    C.getter(P.Name, P.Id, 0, 0,
             Guard([P](TScriptInterface& S, Args, Variant& R) { R = S.SectionValue(P.Stud, P.What); }));
  }
  C.getter(u"AltPlateFlange", 37, 0, 0, Guard([](TScriptInterface&, Args, Variant& R) { R = Variant(false); }));
  C.getter(u"AltStudFlange", 38, 0, 0, Guard([](TScriptInterface&, Args, Variant& R) { R = Variant(false); }));
  C.setter(u"UseAltFlange", 39, 0, 0, Guard([](TScriptInterface&, Args, Variant&) {}));
  C.getter(u"FrameElevation", 47, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = Variant(S.FrameElevation()); }));
  C.setter(u"FrameElevation", 47, 0, 0,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.SetFrameElevation(Dbl(A, 0)); }));
  C.getter(u"FramePitch", 48, 0, 0, Guard([](TScriptInterface& S, Args, Variant& R) { R = Variant(S.FramePitch()); }));
  C.setter(u"FramePitch", 48, 0, 0, Guard([](TScriptInterface& S, Args A, Variant&) { S.SetFramePitch(Dbl(A, 0)); }));
  C.method(u"PlanWidth", 231, 0, 0, Guard([](TScriptInterface& S, Args, Variant& R) { R = S.PlanWidth(); }));
  C.method(u"FrameWidth", 232, 0, 0, Guard([](TScriptInterface& S, Args, Variant& R) { R = S.PlanWidth(); }));
  C.method(u"PlateElevationWidth", 237, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = S.ElevationWidth(false); }));
  C.method(u"StudElevationWidth", 238, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = S.ElevationWidth(true); }));
  C.method(u"FrameOrientation", 239, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = S.FrameOrientation(); }));
  C.method(u"EndClearance", 241, 0, 0,
           Guard([](TScriptInterface&, Args, Variant& R) { R = Variant(EnvironmentOptions().End_Clearance); }));
  C.getter(u"IsImperial", 206, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = Variant(S.Context().ImperialUnits); }));
  C.getter(u"Version", 207, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = TextVariant(S.Context().ProductVersion); }));
  C.getter(u"TextWidth", 205, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant& R) { R = Variant(S.TextWidth(Text(A, 0), Long(A, 1))); }));
  C.getter(u"CurrentLayer", 204, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = TextVariant(S.CurrentLayer()); }));
  C.setter(u"CurrentLayer", 204, 0, 0,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.SetCurrentLayer(Utf8(A, 0)); }));
  C.method(u"GetConfigData", 236, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant& R) { R = S.GetConfigData(Utf8(A, 0), Utf8(A, 1)); }));
}

void AddPicks(automation::NativeClass& C) {
  struct RPickMember {
    const char16_t* Name;
    automation::DispId Id;
    TPick Pick;
    bool RefEdge;
  };
  for (const RPickMember& P :
       {RPickMember{u"PickOffsetWidth", 21, TPick::ptOffsetWidth, false},
        RPickMember{u"PickCenter", 22, TPick::ptCenter, false}, RPickMember{u"PickStick", 23, TPick::ptStick, false},
        RPickMember{u"PickOffset", 27, TPick::ptOffset, false},
        RPickMember{u"PickFrameReference", 31, TPick::ptFrameReference, false},
        RPickMember{u"PickRefEdgeReference", 229, TPick::ptFrameReference, true},
        RPickMember{u"PickDistanceToPoint", 42, TPick::ptPointDistance, false},
        RPickMember{u"PickDistanceToPointEx", 45, TPick::ptPointDistanceEx, false},
        RPickMember{u"PickFace", 225, TPick::ptFace, false}}) {
    C.method(P.Name, P.Id, 1, 1,
             Guard([P](TScriptInterface& S, Args A, Variant& R) { R = S.RunPick(P.Pick, Utf8(A, 0), P.RefEdge, 1); }));
  }
  C.method(u"PickElevationPoints", 208, 2, 2, Guard([](TScriptInterface& S, Args A, Variant& R) {
             R = S.RunPick(TPick::ptElevationPoints, Utf8(A, 1), false, Long(A, 0));
           }));
}

void AddFeatures(automation::NativeClass& C) {
  C.method(u"AddFeature", 219, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.AddFeature(Utf8(A, 0), Utf8(A, 1)); }));
  C.method(u"ChangeAttribute", 220, 4, 4, Guard([](TScriptInterface& S, Args A, Variant&) {
             S.ChangeAttribute(Arg(A, 0), Arg(A, 1), Utf8(A, 2), Utf8(A, 3));
           }));
  C.method(u"DeleteFeature", 222, 2, 2,
           Guard([](TScriptInterface& S, Args A, Variant&) { S.DeleteFeature(Utf8(A, 0), Utf8(A, 1)); }));
  C.method(u"GetListIndex", 33, 2, 2, Guard([](TScriptInterface& S, Args A, Variant& R) {
             const Variant& Class = Arg(A, 0);
             R = Variant(int32_t(S.GetListIndex(Class.isObject() ? Class.object() : nullptr, Utf8(A, 1))));
           }));
  C.method(u"AddStringToArrayList", 226, 1, 1,
           Guard([](TScriptInterface&, Args A, Variant&) { TScriptInterface::AddStringToArrayList(Utf8(A, 0)); }));
  C.method(u"DeleteAllArrayValues", 228, 0, 0,
           Guard([](TScriptInterface&, Args, Variant&) { TScriptInterface::DeleteAllArrayValues(); }));
  C.getter(u"TemplateManager", 210, 0, 0,
           Guard([](TScriptInterface& S, Args, Variant& R) { R = S.TemplateManager(); }));
}

void AddTrusses(automation::NativeClass& C) {
  C.method(u"AutoTruss", 223, 4, 4, Guard([](TScriptInterface& S, Args A, Variant&) {
             S.AutoTruss(Dbl(A, 0), Dbl(A, 1), Dbl(A, 2), Dbl(A, 3));
           }));
  C.method(u"UpdateAutoTrussTemplate", 224, 3, 3, Guard([](TScriptInterface& S, Args A, Variant&) {
             S.UpdateAutoTrussTemplate(Dbl(A, 0), Dbl(A, 1), Arg(A, 2));
           }));
}

}  // namespace

std::shared_ptr<const automation::NativeClass> ScriptInterfaceClass() {
  static const std::shared_ptr<const automation::NativeClass> Class = [] {
    auto C = std::make_shared<automation::NativeClass>(u"IScriptInterface");
    AddPlacing(*C);
    AddEdits(*C);
    AddExtension(*C);
    AddQueries(*C);
    AddFrameData(*C);
    AddPicks(*C);
    AddFeatures(*C);
    AddTrusses(*C);
    return C;
  }();
  return Class;
}
