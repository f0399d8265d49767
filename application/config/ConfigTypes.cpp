/*
 * Converts stick-intersection kinds between enum value, file text and stored ordinal, with the
 * caseless text comparison that the name lookup relies on.
 */
#include "ConfigTypes.h"

namespace {

// Indexed by ordinal, so the order must match TIntersectionType; a missing entry would leave a
// null pointer at the end.
constexpr const char* IntersectionNames[IntersectionTypeCount] = {
    "ww",   "wl", "lw", "ll", "we", "le",       "ew", "el",  "wend", "lend", "d1d1", "d1d2", "d2d2",
    "d2d1", "dn", "cc", "sh", "bt", "explicit", "mh", "nmh", "is90", "at",   "apl",  "apr",  "ee"};

char Lower(char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; }

}  // namespace

std::string IntersectionTypeName(TIntersectionType Kind) {
  const auto I = static_cast<std::size_t>(Kind);
  // itInvalid (255) fails this bound and gives the empty name.
  return I < std::size_t(IntersectionTypeCount) ? IntersectionNames[I] : "";
}

TIntersectionType IntersectionTypeFromName(std::string_view Name) {
  for (int I = 0; I < IntersectionTypeCount; ++I)
    if (SameText(Name, IntersectionNames[I])) return static_cast<TIntersectionType>(I);
  return TIntersectionType::itInvalid;
}

TIntersectionType IntersectionTypeFromOrdinal(std::int64_t Ordinal) {
  // The range is tested before narrowing: 256 cast to the 8-bit enum would wrap to 0, ww.
  return Ordinal >= 0 && Ordinal < IntersectionTypeCount ? static_cast<TIntersectionType>(Ordinal)
                                                         : TIntersectionType::itInvalid;
}

bool SameText(std::string_view A, std::string_view B) {
  // Equal sizes keep B[I] in range below.
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (Lower(A[I]) != Lower(B[I])) return false;
  return true;
}

int IndexOfText(const std::vector<std::string>& List, std::string_view Text) {
  for (std::size_t I = 0; I < List.size(); ++I)
    if (SameText(List[I], Text)) return int(I);
  return -1;
}
