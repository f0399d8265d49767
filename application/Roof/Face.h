// A plane surface of the building drawn in plan as a closed polygon: a roof
// plane, a ceiling plane or the outline of a panel. Its plane is fixed by the
// reference edge (vertex 0 to vertex 1), a pitch across that edge and the
// height of the plane along it.
#pragma once

#include "Plotwell/Polygon.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class TLine2D;
class TCoord2D;
class TCoord3D;
class TPlane;
class TText;
class TDStream;
class TCADDraw;

// The heights of one vertex of a face.
struct TFaceInfo {
  std::uint32_t PointIndex = 0;
  double PlanHeight = 0;       // height of the plane above the vertex
  double ElevationHeight = 0;  // slope distance of the vertex from the reference edge
};

class TFace : public TPolygon {
 public:
  // Pitches below this become flat; above MaxPitch they are held at it.
  static constexpr double MinPitch = 0.1;
  static constexpr double MaxPitch = 89;

  TFace(const TCoord2D& aCoord, double aPitchInDegs, double aLocalElevation);
  TFace(const TObject2D& aPoly, double aPitchInDegs, double aLocalElevation);
  // Loading constructor: the identification text, the polygon body, the
  // pitch in degrees and the local elevation.
  explicit TFace(TDStream& S);
  ~TFace() override;
  void Store(TDStream& S) const;

  static double ClampPitch(double Degs);
  // The height on the reference edge of a roof plane fixed by the eave distance in from that edge
  // and the height at the pitching line.
  static double RoofEdgeHeight(double PitchInRads, double Eave, double PitchingElevation) {
    return PitchingElevation - std::tan(PitchInRads) * Eave;
  }
  static double RoofEdgeHeightDegs(double PitchInDegs, double Eave, double PitchingElevation);

  virtual void SetDegsPitch(double Value);
  virtual void SetRadsPitch(double Value);
  virtual void UpdateElevationView();

  double LocalElevationOffset() const { return FLocalElevationOffset; }
  void SetLocalElevationOffset(double Value) { FLocalElevationOffset = Value; }
  double PitchInDegs() const { return FPitchInDegs; }
  double PitchInRads() const { return FPitchInRads; }
  // Marked new until a plan drawing numbers it among the faces of its name.
  bool IsNewObject() const { return FIsNewObject; }
  void SetNewObject(bool Value) { FIsNewObject = Value; }
  bool DrawRefArrow() const { return FDrawRefArrow; }
  const std::vector<TFaceInfo>& PointInfo() const { return FPointInfo; }
  // The face unfolded into its plane; nil until built.
  TPolygon* ElevationView() const { return FElevationView.get(); }

  // The reference edge, refreshed from vertices 0 and 1.
  TLine2D* GetRefEdge();
  // Height of the plane above P; -1 for no point.
  double PlanViewHeight(const TCoord2D* P);
  // Slope distance of P from the reference edge; -1 for no point.
  double ElevationViewHeight(const TCoord2D* P);
  // The plan point of an elevation point; owned by the caller.
  std::unique_ptr<TCoord2D> ElevationToPlan(const TCoord2D& E);
  void UpdateFaceInfo();

  // Where the face's edges, lifted onto its plane, cross aPlane, in edge
  // order; empty when none does.
  std::vector<std::unique_ptr<TCoord3D>> GetIntersections(const TPlane& aPlane);
  std::vector<std::unique_ptr<TCoord3D>> GetIntersections(const TCoord3D& PlanePos1, const TCoord3D& PlanePos2,
                                                          const TCoord3D& PlanePos3);
  // The face as a red VRML shape, in metres.
  std::string GetVRMLTxt();

  // The name followed by the reference number.
  std::string GetText() const override;
  void SetName(std::string_view Value) override;
  void SetRefNum(std::int16_t Value) override;
  void SetOwner(TDCollection* Value) override;
  std::unique_ptr<TObject2D> CreateClone() const override;
  std::unique_ptr<TObject2D> Clone() const override;
  void CalculateParameters() override;
  void Draw(TCADDraw& aCAD) override;
  // Moves the whole face across the edge that P picks; nothing moves when P
  // picks no edge.
  void Offset(double aDist, const TCoord2D* P) override;
  void CreatePropertyDialog(IObjectProperties& Properties) override;
  void ApplyProperties(IObjectProperties& Properties) override;
  void SetPropertyValue(std::string_view Key, std::string_view Value) override;
  // Tells the owner's window that an entity was inserted.
  void RaiseEntityInsert();
  TText* IDLabel() const { return FIDLabel.get(); }

 protected:
  // An empty face for cloning.
  struct TEmpty {};
  explicit TFace(TEmpty);
  void SetDrawRefArrow(bool Value) { FDrawRefArrow = Value; }

 private:
  // Distance of P from the reference edge's line, positive towards the inside.
  double SignedRefDistance(const TCoord2D& P);
  void InitFace(double aPitchInDegs, double aLocalElevation);
  TFace(TDStream& S, std::unique_ptr<TText> Label);
  void MakeLabel();
  void RefreshLabelText();
  void PlaceLabel();

  std::unique_ptr<TText> FIDLabel;

  double FLocalElevationOffset = 0;
  std::unique_ptr<TPolygon> FElevationView;
  bool FIsNewObject = true;
  double FPitchInDegs = 0;
  double FPitchInRads = 0;
  std::vector<TFaceInfo> FPointInfo;
  std::unique_ptr<TLine2D> FRefEdge;
  bool FDrawRefArrow = true;
};

// Where a truss plane meets a face (built by the truss template builder).
struct TFaceIntersection {
  TFace* aFace = nullptr;           // not owned
  std::unique_ptr<TCoord3D> Where;  // owned
  TFaceIntersection();
  TFaceIntersection(TFace* Face, std::unique_ptr<TCoord3D> aWhere);
  ~TFaceIntersection();
};

// Registers the stream types of faces.
void RegisterFaceTypes();
