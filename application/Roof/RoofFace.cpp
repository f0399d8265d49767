#include "RoofFace.h"

#include "collections/StreamTypeIds.h"
#include "config/AppSettings.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

#include <cmath>
#include <numbers>

namespace {

constexpr char kDefaults[] = "Panel Defaults";

// A typed length: a finite number.
bool NumberFromText(std::string_view Text, double& Value) {
  double v = 0;
  if (!TextToFloat(Text, v) || !std::isfinite(v)) return false;
  Value = v;
  return true;
}

}  // namespace

// ---- roof faces ------------------------------------------------------------------------------------

TRoofFace::TRoofFace(const TCoord2D& aCoord, double aPitchInDegs, double aEave, double aPitchingElevation)
    : TFace(aCoord, aPitchInDegs, RoofEdgeHeightDegs(aPitchInDegs, aEave, aPitchingElevation)),
      FEave(aEave),
      FPitchingElevation(aPitchingElevation) {
  SetName(TranslateText("RFace"));
  CalculateParameters();
}

TRoofFace::TRoofFace(const TObject2D& aPoly, double aPitchInDegs, double aEave, double aPitchingElevation)
    : TFace(aPoly, aPitchInDegs, RoofEdgeHeightDegs(aPitchInDegs, aEave, aPitchingElevation)),
      FEave(aEave),
      FPitchingElevation(aPitchingElevation) {
  SetName(TranslateText("RFace"));
  CalculateParameters();
}

TRoofFace::TRoofFace(TDStream& S) : TFace(S) {
  FPitchingElevation = S.ReadValue<double>();
  FEave = S.ReadValue<double>();
  if (!std::isfinite(FPitchingElevation) || !std::isfinite(FEave))
    throw EGetPutError("Roof face with an eave or pitching elevation that is not a number");
}

void TRoofFace::Store(TDStream& S) const {
  TFace::Store(S);
  S.WriteValue(FPitchingElevation);
  S.WriteValue(FEave);
}

void TRoofFace::UpdateLocalElevation() {
  SetLocalElevationOffset(RoofEdgeHeight(PitchInRads(), FEave, FPitchingElevation));
}

void TRoofFace::SetEave(double Value) {
  FEave = Value;
  UpdateLocalElevation();
}

void TRoofFace::SetPitchingElevation(double Value) {
  FPitchingElevation = Value;
  UpdateLocalElevation();
}

std::unique_ptr<TObject2D> TRoofFace::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TRoofFace(TEmpty{}));
}

std::unique_ptr<TObject2D> TRoofFace::Clone() const {
  std::unique_ptr<TObject2D> c = TFace::Clone();
  auto* f = static_cast<TRoofFace*>(c.get());
  f->FEave = FEave;
  f->FPitchingElevation = FPitchingElevation;
  return c;
}

void TRoofFace::CreatePropertyDialog(IObjectProperties& Properties) {
  TFace::CreatePropertyDialog(Properties);
  Properties.AddField("PITCHING_ELEVATION", TranslateText("Pitching Elevation:"), false,
                      FormatFixed(FPitchingElevation, 2));
  Properties.AddField("EAVE", TranslateText("Eave:"), false, FormatFixed(FEave, 2));
  Properties.AddButton(TranslateText("Set Defaults"), [this, &Properties] { SetDefaults(Properties); });
}

void TRoofFace::ApplyProperties(IObjectProperties& Properties) {
  double eave = 0, elevation = 0;
  if (NumberFromText(Properties.GetFieldValue("EAVE"), eave)) {
    SetEave(eave < 0 ? 0 : eave);
    if (NumberFromText(Properties.GetFieldValue("PITCHING_ELEVATION"), elevation)) SetPitchingElevation(elevation);
  }
  Properties.SetFieldValue("PITCHING_ELEVATION", FormatFixed(FPitchingElevation, 2));
  Properties.SetFieldValue("EAVE", FormatFixed(FEave, 2));
  TFace::ApplyProperties(Properties);
  // The plane keeps its height at the pitching line when the pitch changes in the same dialog.
  UpdateLocalElevation();
}

void TRoofFace::SetPropertyValue(std::string_view Key, std::string_view Value) {
  TFace::SetPropertyValue(Key, Value);
  double v = 0;
  if (Key == "PITCH") UpdateLocalElevation();
  if (Key == "EAVE" && NumberFromText(Value, v)) SetEave(v < 0 ? 0 : v);
  // "PITCHING_ELEVATION" is the dialog's field, which its "Apply to All" hands every selected face.
  if ((Key == "ELEVATION" || Key == "PITCHING_ELEVATION") && NumberFromText(Value, v)) SetPitchingElevation(v);
}

void TRoofFace::SetDefaults(IObjectProperties& Properties) {
  ApplyProperties(Properties);
  TUtf8Ini& ini = SystemIni();
  ini.WriteFloat(kDefaults, "Roof - Pitch", PitchInDegs());
  ini.WriteFloat(kDefaults, "Roof - Pitching Elevation", FPitchingElevation);
  ini.WriteFloat(kDefaults, "Roof - Eave", FEave);
}

// ---- ceiling faces ---------------------------------------------------------------------------------

TCeilingFace::TCeilingFace(const TCoord2D& aCoord, double aPitchInDegs, double aLocalElevation)
    : TFace(aCoord, aPitchInDegs, aLocalElevation) {
  SetName(TranslateText("CFace"));
  CalculateParameters();
}

TCeilingFace::TCeilingFace(const TObject2D& aPoly, double aPitchInDegs, double aLocalElevation)
    : TFace(aPoly, aPitchInDegs, aLocalElevation) {
  SetName(TranslateText("CFace"));
  CalculateParameters();
}

std::unique_ptr<TObject2D> TCeilingFace::CreateClone() const {
  return std::unique_ptr<TObject2D>(new TCeilingFace(TEmpty{}));
}

void TCeilingFace::CreatePropertyDialog(IObjectProperties& Properties) {
  TFace::CreatePropertyDialog(Properties);
  Properties.AddField("ELEVATION", FormatText(TranslateText("Elevation: %s"), {""}), false,
                      FormatFixed(LocalElevationOffset(), 2));
  Properties.AddButton(TranslateText("Set Defaults"), [this, &Properties] { SetDefaults(Properties); });
}

void TCeilingFace::ApplyProperties(IObjectProperties& Properties) {
  double v = 0;
  if (NumberFromText(Properties.GetFieldValue("ELEVATION"), v)) SetLocalElevationOffset(v);
  Properties.SetFieldValue("ELEVATION", FormatFixed(LocalElevationOffset(), 2));
  TFace::ApplyProperties(Properties);
}

void TCeilingFace::SetPropertyValue(std::string_view Key, std::string_view Value) {
  TFace::SetPropertyValue(Key, Value);
  double v = 0;
  if (Key == "ELEVATION" && NumberFromText(Value, v)) SetLocalElevationOffset(v);
}

void TCeilingFace::SetDefaults(IObjectProperties& Properties) {
  ApplyProperties(Properties);
  TUtf8Ini& ini = SystemIni();
  ini.WriteFloat(kDefaults, "Ceiling - Pitch", PitchInDegs());
  ini.WriteFloat(kDefaults, "Ceiling - Elevation", LocalElevationOffset());
}

void RegisterRoofFaceTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterFaceTypes();
  static const TStreamRec RRoofFace{StreamId::RoofFace, &typeid(TRoofFace), &LoadEntity<TRoofFace>,
                                    &StoreObject<TRoofFace>};
  static const TStreamRec RCeilingFace{StreamId::CeilingFace, &typeid(TCeilingFace), &LoadEntity<TCeilingFace>,
                                       &StoreObject<TCeilingFace>};
  RegisterType(RRoofFace);
  RegisterType(RCeilingFace);
  RegisterEntityClassName(typeid(TRoofFace), "TRoofFace");
  RegisterEntityClassName(typeid(TCeilingFace), "TCeilingFace");
}
