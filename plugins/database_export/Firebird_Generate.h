// The row writer of the roll-former database: one row per project, plan, frame and stick, linked
// by the identifiers the database assigns, with the build-order counters of each parent.
#pragma once

#include <cstdint>
#include <string>

#include "interface/PluginInterface.h"

class TdmSQL;

// The 89-byte packed drawing record: eleven little-endian doubles, then the AllowChange byte.
std::string DwgDataAsString(const RDwgData& Data);

class TFirebirdGenerate {
 public:
  explicit TFirebirdGenerate(TdmSQL& Data) : FData(Data) {}

  // Each writes its row (a stick possibly a PROFILE row too) and raises EDatabaseError on the
  // first failure; the export then stops and nothing of it is kept.
  void Project(const RProjectData& R);
  void Plan(const RPlanData& R);
  void Frame(const RFrameData& R);
  void Stick(const RStickData& R);

  std::uint32_t ProjectID = 0, PlanID = 0, FrameID = 0;
  std::int32_t FrameQuantity = 0;
  int PlanOrder = 0, FrameOrder = 0, StickOrder = 0;

 private:
  std::int64_t LookupProfile(std::int32_t SectionID);
  TdmSQL& FData;
};
