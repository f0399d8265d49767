// The automatic truss builder: fills a truss frame with sticks from its template (the outline on
// the layer "Auto Template"): a chord plate along every edge, tie rods under the apexes, verticals
// at the corners and centred on even marks along the chords, a web in each heel panel and a web
// across every panel between verticals, and the heel chords run out to the eaves. Every stick
// ends inside the outline, and a symmetric outline gets a symmetric truss. The sticks a script
// owns are placed and extended through the builder automation object, reached here through
// IAutoTrussHost.
#pragma once

#include "Plotwell/Object2D.h"
#include "Plotwell/Primitives.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class IFrameDisplay;
class TEntities;
class TFrameObject;

// How far inside every edge of the convex polygon P (counter-clockwise) a point can stand: the
// radius of the largest circle in it, the room a screw has in the lap of two sticks. The best
// point is held by three edges; each three are tried.
double RoomIn(const std::vector<RPoint2D>& P);

// What the builder hands over of the automation object's state.
struct RAutoTrussBuilderData {
  IFrameDisplay* CurrentFrameDisplay = nullptr;
  TExtendCode ExtendCode = TExtendCode::ecNull;
  bool ExtendToRay = false;
  double LeftEave = 0;
  double MaxBotDist = 0;
  double MaxTopDist = 0;
  double RightEave = 0;
  TEntities* ScriptEntities = nullptr;
};

// The builder automation object's operations the builder uses. Extend and ExtendToWeb read the
// object's own end code and ray flag, which the builder sets before each extension and puts back
// after.
class IAutoTrussHost {
 public:
  virtual TExtendCode& ExtendCode() = 0;
  virtual bool& ExtendToRay() = 0;
  // Trims or extends Stick to Boundary (an entity of the script's entities).
  virtual void Extend(TFrameObject& Stick, TObject2D& Boundary) = 0;
  // A new stud of the script from A to B (flipped or not), or nil.
  virtual TFrameObject* PlaceStud(const char* Name, const RPoint2D& A, const RPoint2D& B, bool Flipped) = 0;
  // The plate or stud nearest P looking in the direction (degrees), or nil.
  virtual TFrameObject* ClosestStick(const RPoint2D& P, double AngleDeg) = 0;
  // Trims or extends Stick to Target's web side, by the object's end code.
  virtual void ExtendToWeb(TFrameObject& Stick, TFrameObject& Target) = 0;
  virtual void DeleteStick(TFrameObject& Stick) = 0;

 protected:
  ~IAutoTrussHost() = default;
};

// A truss refused because the roof stands too low over a wall for its heel: the frame's name and
// the height above the wall the roof needs there, for a build of many trusses to tell them all
// at once.
class ETrussCannotBear : public std::runtime_error {
 public:
  ETrussCannotBear(std::string Frame, double Need, const std::string& Message)
      : std::runtime_error(Message), FrameName(std::move(Frame)), HeelNeeded(Need) {}
  std::string FrameName;
  double HeelNeeded;
};

// A truss refused because a joint has no room for its screw: the vertical under a break of its
// top chord cannot lap both chords there with the screw's edge distance clear of their ends and
// edges (a roof too steep over a hip end's break). The frame's name, for a build of many trusses
// to tell them all at once.
class ETrussJointHasNoRoom : public std::runtime_error {
 public:
  ETrussJointHasNoRoom(std::string Frame, std::string Where, const std::string& Message)
      : std::runtime_error(Message), FrameName(std::move(Frame)), Break(std::move(Where)) {}
  std::string FrameName;
  std::string Break;  // where the break stands and the room its laps hold
};

class TAutoTrussBuilder {
 public:
  // Nothing without a host or a frame display; nothing when the frame has no template.
  static void AutoTruss(IAutoTrussHost* aHost, const RAutoTrussBuilderData& aData);

  // How many equal parts a stretch of length L is split into so that each is below Limit: 1 when
  // L does not exceed it, else the smallest count of 2 or more.
  static int SplitCount(double L, double Limit);

  // The tie rod under an apex with its neighbours Prev and Next (both below it): h is its depth
  // below A, where the chords' inner faces (End Clearance in from the edges) meet; 200 long
  // unless that sits it closer than 80 to A.
  struct RTieRod {
    RPoint2D A;
    RPoint2D Start;  // on the edge towards Prev
    RPoint2D End;    // on the edge towards Next
    double H = 0;
  };
  static RTieRod TieRod(const RPoint2D& Apex, const RPoint2D& Prev, const RPoint2D& Next, double EndClearance);
};

// The entry the builder automation object calls.
inline void AutoTruss(IAutoTrussHost* aHost, const RAutoTrussBuilderData& aData) {
  TAutoTrussBuilder::AutoTruss(aHost, aData);
}
