// The tooling classifier: turns the intersection facts of one pair of a frame (a framing stick, the
// connector, and another entity, the connectee) into tool operations on the connector. Three
// sources of rules come from the machine configuration: its fasteners (a tool wherever a kind of
// intersection exists), the tool of an explicit tool line, and the action tables, which select an
// action set by the kinds of the two sticks, whether each is reinforced there and which of the
// four side crossings exist. On machines whose sticks stand on edge it finally asks for the
// pair's truss holes.
#pragma once

#include "config/ConfigTypes.h"

#include <array>
#include <cstdint>

class TConfiguration;
class TDCollection;
class TFrameObject;
class TObject2D;
class TToolData;
struct RAction;
struct RActionRecs;
class TToolActions;

// The facts of one pair, as the tooling calculator hands them over. Connector is null when the
// pair does not meet (or cannot be classified); the 26 intersections are indexed by
// TIntersectionType.
struct RClassification {
  TFrameObject* Connector = nullptr;
  TObject2D* Connectee = nullptr;
  // Connectee when it is a framing stick, as the classification found it (nil: look again).
  TFrameObject* ConnecteeStick = nullptr;
  std::int32_t ConnecteeID = 0;
  TSectionType ConnectorType = TSectionType::stNull;
  TSectionType ConnecteeType = TSectionType::stNull;
  TToolData* ExplicitTool = nullptr;
  std::array<RIntersection, IntersectionTypeCount> Intersections{};

  RIntersection& operator[](TIntersectionType K) { return Intersections[std::size_t(K)]; }
  const RIntersection& operator[](TIntersectionType K) const { return Intersections[std::size_t(K)]; }
  // A kind's intersection is present (itInvalid never is).
  bool Valid(TIntersectionType K) const { return std::size_t(K) < Intersections.size() && (*this)[K].Valid; }
};

class TToolingClassifier {
 public:
  // Inserts the operations of the pair into Dest (the connector's operations). An action naming
  // a tool that the active tools lack shows "Bad tool action. Check configuration files." and is
  // raised again.
  static void MakeOperations(TConfiguration& Config, const RClassification& Data, TDCollection& Dest);
  // 0 to 15: bit 0 ww, bit 1 wl, bit 2 lw, bit 3 ll.
  static int ClassifyIntersectionType(const RClassification& Data);
  // The row of the action table: bit 0 connectee a stud, bit 1 connector a stud, bit 2 the
  // connectee reinforced where they meet, bit 3 the connector reinforced there.
  static int ActionRow(const RClassification& Data, const TConfiguration& Config);
  // A is strengthened where one of A's sides (as lines) crosses one of B's sides.
  static bool SubjectReinforced(const TFrameObject& A, const TFrameObject& B, const TConfiguration& Config);

 private:
  explicit TToolingClassifier(TConfiguration& aConfig) : Config(aConfig) {}
  void Run(const RClassification& Data, TDCollection& Dest);
  void Fasteners(const RClassification& Data, TDCollection& Dest);
  void ExplicitTool(const RClassification& Data, TDCollection& Dest);
  void Process(TToolActions* Actions, const RClassification& Data, TDCollection& Dest);
  // Whether the action's tool may be placed: anything but a tab, or a tab clear of the stick's
  // ends and of the other tabs.
  bool CheckTab(const RAction& Action, const RClassification& Data, const TDCollection& Dest) const;

  TConfiguration& Config;
};
