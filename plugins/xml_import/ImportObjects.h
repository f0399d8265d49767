// The import objects: one per element of the XML import file that makes something in the
// project. Each is made from its element, consumes the element's children from the reader's
// cursor, and later builds itself through the automation interface.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FrameGeometry.h"
#include "ImportTypes.h"
#include "interface/PluginInterface.h"

struct TDomNode;
class TReadContext;

class TImportObject {
 public:
  TImportObject(TReadContext& R, const TDomNode& Node);
  virtual ~TImportObject() = default;
  TImportObject(const TImportObject&) = delete;
  TImportObject& operator=(const TImportObject&) = delete;

  virtual void Build(IPluginInterface& Plugin, IMorvanta& CAD) = 0;

  std::string AttList0;  // the value of the element's first attribute
  std::string Name;

 protected:
  // Reads a point "x, y, z" and converts it from inches when the file's units say so.
  TVector ReadImportPoint(const std::string& Text) const;
  // Reads "web, flange".
  static void ReadSectionPair(const std::string& Text, double& A, double& B);
  // Reads the VERTEX elements that follow into Points (replacing what it held).
  void ReadVertexElements(std::vector<TVector>& Points);
  TReadContext& FR;
};

using TImportObjects = std::vector<std::unique_ptr<TImportObject>>;

namespace ImportObjects {
class TFrame;
}

class TDrawingInfo : public TImportObject {
 public:
  TDrawingInfo(TReadContext& R, const TDomNode& Node);
  void Build(IPluginInterface&, IMorvanta&) override {}
  TUnits Units = unMetric;
  TStickReference StickReference = srCentre;
  TEnvelopeReference EnvelopeReference = erCentre;
  std::string Text;
};

namespace ImportObjects {

class TProject : public TImportObject {
 public:
  TProject(TReadContext& R, const TDomNode& Node);
  void Build(IPluginInterface& Plugin, IMorvanta& CAD) override;
  std::string Client, JobNumber;
  std::unique_ptr<TDrawingInfo> DrawingInfo;
};

class TPlan : public TImportObject {
 public:
  TPlan(TReadContext& R, const TDomNode& Node);
  void Build(IPluginInterface& Plugin, IMorvanta& CAD) override;
  // Throws, naming the frame, its section and the machine, when a frame with sticks is designed in
  // a section that the machine the project makes it on does not roll for its studs and plates.
  void CheckMachines(IPluginInterface& Plugin) const;
  std::string PlanType;
  double Elevation = 0;
  TImportObjects Entities;
};

class TFrame : public TImportObject {
 public:
  TFrame(TReadContext& R, const TDomNode& Node);
  void Build(IPluginInterface& Plugin, IMorvanta& CAD) override;
  // Finds the pitch, the base line and the transform from file to elevation coordinates.
  void Normalise();
  // The angle of the vector's pair on one coordinate plane, in [0, 2*pi).
  static double AbsVectorAngle(const TVector& V, int Axis);

  TImportObjects FrameEntities;
  TFrameKind FrameKind = fkExternalWall;
  TMatrix NormaliseTransform;
  double SectionWeb = 0, SectionFlange = 0;
  TVector BaseStart, BaseEnd;
  double Elevation = 0, Pitch = 0;
  std::vector<TVector> Envelope, Transformed;
  TEnvelopeReference EnvelopeReference = erCentre;  // of the file where the frame was read
  TStickReference StickReference = srCentre;

 private:
  bool ReadChild(const TDomNode& Child, int Depth);
  void ReadEnvelope();
  // Throws, naming the frame and the stick, when a stick could not be made as the file means it.
  void CheckSticks() const;
};

class TStick : public TImportObject {
 public:
  TStick(TReadContext& R, const TDomNode& Node, TFrame* Parent);
  void Build(IPluginInterface& Plugin, IMorvanta& CAD) override;
  bool Boxed = false, Flipped = false, ForceTight = false, Reinforced = false;
  TVector Start, Finish;
  double ForceLength = 0, ForceOffset = 0;
  TStickKind StickKind = skUnknown;
  TFrame* Parent = nullptr;
  // What the file gave, for the frame's checks of its sticks.
  std::string TypeText;
  bool HasStart = false, HasFinish = false;

 private:
  void ReadReinforced();
};

class TLine : public TImportObject {
 public:
  TLine(TReadContext& R, const TDomNode& Node, TFrame* Parent);
  void Build(IPluginInterface& Plugin, IMorvanta& CAD) override;
  std::string Layer;
  TFrame* Parent = nullptr;
  TVector StartP, EndP;
};

class TLabel : public TImportObject {
 public:
  TLabel(TReadContext& R, const TDomNode& Node, TFrame* Parent);
  void Build(IPluginInterface& Plugin, IMorvanta& CAD) override;
  std::string Layer, Text;
  TFrame* Parent = nullptr;
  TVector Location;
  double Angle = 0, Size = 0;
};

class TPolygon : public TImportObject {
 public:
  TPolygon(TReadContext& R, const TDomNode& Node, TFrame* Parent);
  void Build(IPluginInterface& Plugin, IMorvanta& CAD) override;
  std::string Layer;
  TFrame* Parent = nullptr;
  std::vector<TVector> Vertices;
};

}  // namespace ImportObjects

class TExplicit : public TImportObject {
 public:
  TExplicit(TReadContext& R, const TDomNode& Node, ImportObjects::TFrame* Parent);
  void Build(IPluginInterface& Plugin, IMorvanta& CAD) override;
  TVector Start, Finish;
  ImportObjects::TFrame* Parent = nullptr;
};
