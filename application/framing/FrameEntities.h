// The drawing of a frame: the plan drawing container that holds a frame's sticks, routes,
// dimensions and notes, with its link back to the frame. The sticks find their machine
// configuration through it; it makes the tool operations of all its sticks at once, writes the
// frame's machine output and the 3D model of its sticks.
#pragma once

#include "project/PlanEntities.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class TConfiguration;
class TFrameObject;

// What a frame drawing asks of the frame that owns it.
class IFrame {
 public:
  virtual ~IFrame();
  // The frame's machine configuration, or null when it has none.
  virtual TConfiguration* GetConfiguration() = 0;
  // The text of the frame's entity.
  virtual std::string FullName() = 0;
  // "<project name>/<plan name>".
  virtual std::string TitleText() = 0;
};

class TFrameEntities : public TPlanEntities {
 public:
  IFrame* OwnerFrame = nullptr;  // not owned; set by the frame when it loads its drawing

  TFrameEntities(int aLimit, int aDelta, TCADDraw* aCAD, IFrame* aOwnerFrame);
  explicit TFrameEntities(TDStream& S) : TPlanEntities(S) {}

  // Numbers the sticks, makes their operations, then draws every entity.
  void Draw() override;

  // Makes the tool operations of every framing stick anew, in drawing order, after invalidating
  // them all (a stick made earlier may leave truss-hole requests for a later one).
  void GenerateOperations();
  // The framing stick with the leftmost extent (the first of equals), or nil.
  TFrameObject* GetLeftMostStick() const;
  // Whether any framing stick goes to the machine (one that is not marked No Export): a frame
  // without one writes a machine file that cuts nothing.
  bool HasExportedStick() const;
  // Writes the machine output collection: the job header "<title>/<full name>" (of Clonee when
  // given, else of the owner frame), then one record per exported stick and one per reinforcing
  // piece, each made for aQty frames.
  void ExportRFM(TDStream& S, std::uint16_t aQty, bool AltExport, IFrame* Clonee);
  // Every framing stick as VRML 2.0 nodes, in drawing order.
  void VRML(std::ostream& F) const;
};
