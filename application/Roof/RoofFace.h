// Roof faces and ceiling faces: faces without frames that describe the roof planes and ceiling
// planes of a plan. A roof face fixes its plane by an eave distance and the height at the pitching
// line; a ceiling face by its elevation. Their property dialogs store the current values as the
// defaults of new faces ("Panel Defaults").
#pragma once

#include "Face.h"

class TRoofFace : public TFace {
 public:
  TRoofFace(const TCoord2D& aCoord, double aPitchInDegs, double aEave, double aPitchingElevation);
  TRoofFace(const TObject2D& aPoly, double aPitchInDegs, double aEave, double aPitchingElevation);
  // The face form, the pitching elevation and the eave; the height on the reference edge is
  // taken as stored.
  explicit TRoofFace(TDStream& S);
  void Store(TDStream& S) const;

  double Eave() const { return FEave; }
  double PitchingElevation() const { return FPitchingElevation; }
  // Both keep the height on the reference edge at pitching elevation - tan(pitch) * eave.
  void SetEave(double Value);
  void SetPitchingElevation(double Value);

  std::unique_ptr<TObject2D> CreateClone() const override;
  std::unique_ptr<TObject2D> Clone() const override;
  void CreatePropertyDialog(IObjectProperties& Properties) override;
  void ApplyProperties(IObjectProperties& Properties) override;
  void SetPropertyValue(std::string_view Key, std::string_view Value) override;
  // Applies the dialog's values and keeps them as the defaults of new roof faces.
  void SetDefaults(IObjectProperties& Properties);

 private:
  explicit TRoofFace(TEmpty E) : TFace(E) {}
  void UpdateLocalElevation();

  double FEave = 0;
  double FPitchingElevation = 0;
};

class TCeilingFace : public TFace {
 public:
  TCeilingFace(const TCoord2D& aCoord, double aPitchInDegs, double aLocalElevation);
  TCeilingFace(const TObject2D& aPoly, double aPitchInDegs, double aLocalElevation);
  explicit TCeilingFace(TDStream& S) : TFace(S) {}

  std::unique_ptr<TObject2D> CreateClone() const override;
  void CreatePropertyDialog(IObjectProperties& Properties) override;
  void ApplyProperties(IObjectProperties& Properties) override;
  void SetPropertyValue(std::string_view Key, std::string_view Value) override;
  // Applies the dialog's values and keeps them as the defaults of new ceiling faces.
  void SetDefaults(IObjectProperties& Properties);

 private:
  explicit TCeilingFace(TEmpty E) : TFace(E) {}
};

// Registers roof faces (5027) and ceiling faces (5028).
void RegisterRoofFaceTypes();
