/*
 * Builds wall objects for the plan commands and keeps the table of name prefixes they draw on.
 * FrameKindToName turns a kind into a prefix through the order of Keys, and the CreateFrame
 * overloads and CreateFrameFromLine add the configuration that fits the kind. The names live in
 * one static object, which loading, saving and resetting all work on.
 */
#include "FrameFactory.h"

#include "framing/WallObject.h"
#include "parser/MorvantaTypes.h"
#include "project/Plan.h"
#include "project/ProjectObject.h"
#include "utf8ini/Utf8Ini.h"

#include <array>
#include <utility>

namespace {

constexpr const char* Section = "FrameNames";

// The settings key and the name field of each kind, in kind order.
std::array<std::pair<const char*, std::string TFrameNames::*>, 5> Keys() {
  // FrameKindToName uses the kind as an index here, so a new kind needs its entry at the matching
  // place and the array size raised.
  return {{{"External", &TFrameNames::External},
           {"Internal", &TFrameNames::Internal},
           {"Truss", &TFrameNames::Truss},
           {"Subfloor", &TFrameNames::Subfloor},
           {"Misc", &TFrameNames::Misc}}};
}

}  // namespace

TFrameNames& FrameNames() {
  // Built on first use, so the default names are there even before LoadFrameNames has run.
  static TFrameNames Names;
  return Names;
}

void LoadFrameNames(const TUtf8Ini& Ini) {
  // The fallbacks come from a fresh object, not from the current names, so loading again resets a
  // name whose key is missing.
  const TFrameNames defaults;
  for (const auto& [key, field] : Keys()) FrameNames().*field = Ini.ReadString(Section, key, defaults.*field);
}

void WriteFrameNames(TUtf8Ini& Ini) {
  for (const auto& [key, field] : Keys()) Ini.WriteString(Section, key, FrameNames().*field);
}

// Changes the names in memory only; the settings follow at the next WriteFrameNames.
void ResetFrameNames() { FrameNames() = TFrameNames(); }

std::string FrameKindToName(int aKind) {
  // Drops the bits above the lower seven: 0x82 becomes 2 and gives the truss prefix. The result is
  // never negative, so the upper bound is the only test needed; -1 becomes 127 and throws.
  const int kind = aKind & 0x7F;
  if (kind > pkMisc) throw EMorvantaException("Error: Invalid Kind in FrameFactory.FrameKindToName");
  return FrameNames().*(Keys()[std::size_t(kind)].second);
}

std::unique_ptr<TWallObject> CreateFrame(TPlan& aPlan, const RPoint2D& Start, const RPoint2D& End,
                                         const RSnapResult* SnapData, int aKind) {
  return CreateFrame(FrameKindToName(aKind), aPlan, Start, End, SnapData, aKind);
}

namespace {

const TConfiguration* ConfigurationFor(TPlan& aPlan, int aKind) {
  return aKind == pkWallExt ? aPlan.GetExtConfiguration() : aPlan.GetConfiguration();
}

}  // namespace

// Takes the name as given and does not check the kind; the overload above does so through
// FrameKindToName.
std::unique_ptr<TWallObject> CreateFrame(std::string_view aName, TPlan& aPlan, const RPoint2D& Start,
                                         const RPoint2D& End, const RSnapResult* SnapData, int aKind) {
  return std::make_unique<TWallObject>(aName, std::uint8_t(aKind), ConfigurationFor(aPlan, aKind), SnapData, End,
                                       Start);
}

std::unique_ptr<TWallObject> CreateFrameFromLine(TPlan& aPlan, const TLine2D& aLine, const TCoord2D& aPoint,
                                                 int aKind) {
  // Looked up first, so that an invalid kind throws before a wall is built.
  const std::string name = FrameKindToName(aKind);
  return TWallObject::CreateFromLine(name, std::uint8_t(aKind), ConfigurationFor(aPlan, aKind), &aPoint, aLine);
}
