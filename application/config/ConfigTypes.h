// Enumerations and records declared with the machine configuration and shared with the tooling:
// configuration kinds, frame orientations, the 26 stick-intersection kinds and the intersection
// facts the tooling calculator hands to the classifier.
#pragma once

#include "Plotwell/Primitives.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TObject2D;
class TFastener;

enum class TConfigType : std::int32_t { ctTemplate, ctProject, ctSaved, ctDefault };

// Kept with the width of the files, so that an ordinal read from a file that names no
// orientation stays what it was instead of becoming an invalid value.
enum class TFrameOrientation : std::int32_t { foOnFlat, foOnEdge, foBackToBack };

enum class TSectionType : std::uint8_t { stNull, stStud, stPlate };

enum class TCoordType : std::uint8_t { ctDontCare, ctLip, ctWeb };

// Files name intersection kinds by their text, streams store the ordinal. itInvalid (255) is
// what a text that names no kind converts to.
enum class TIntersectionType : std::uint8_t {
  ww,
  wl,
  lw,
  ll,
  we,
  le,
  ew,
  el,
  wend,
  lend,
  d1d1,
  d1d2,
  d2d2,
  d2d1,
  dn,
  cc,
  sh,
  bt,
  explicit_,
  mh,
  nmh,
  is90,
  at,
  apl,
  apr,
  ee,
  itInvalid = 255
};
inline constexpr int IntersectionTypeCount = 26;

// The kind's name as files write it ("ww", ..., "explicit", ..., "ee"); "" for itInvalid.
std::string IntersectionTypeName(TIntersectionType Kind);
// The kind a text names, compared without letter case; itInvalid when it names none.
TIntersectionType IntersectionTypeFromName(std::string_view Name);
// A stored ordinal: itself when it names a kind, else itInvalid.
TIntersectionType IntersectionTypeFromOrdinal(std::int64_t Ordinal);

struct RIntersection {
  RPoint2D Coord;
  bool Valid = false;
  bool AtEnd = false;
  TCoordType CoordType = TCoordType::ctDontCare;
  bool AtOthersEnd = false;
};

// Indexed by the ordinal of TIntersectionType.
using TIntersections = std::vector<RIntersection>;

struct RMatingConnection {
  TObject2D* Connectee = nullptr;
  RPoint2D Coord;
  TFastener* Fastener = nullptr;  // not owned
};
using PMatingConnection = RMatingConnection*;

struct RTrussConnection {
  RPoint2D Coord;
  double DistanceToEnd = 0;
};

// Letter case ignored (ASCII letters), as tool names, tool-action file names and intersection
// kinds compare.
bool SameText(std::string_view A, std::string_view B);
// Index of the first item equal to Text without letter case, or -1.
int IndexOfText(const std::vector<std::string>& List, std::string_view Text);
