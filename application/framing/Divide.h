// Equal spacing of a length.
#pragma once

#include <cstdint>

struct TDivideSpace {
  std::int32_t numGaps = 1;
  double GapLength = 0;
};

// The smallest number of equal gaps of Length none of which is longer than MaxGap (a gap equal to
// it is accepted). A length of 0 or less gives one gap of that length. MaxGap must be positive;
// one that is not gives one gap of the whole length rather than counting for ever.
TDivideSpace DivideSpace(double MaxGap, double Length);
