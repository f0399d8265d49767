#include "Divide.h"

#include <algorithm>
#include <cmath>
#include <limits>

TDivideSpace DivideSpace(double MaxGap, double Length) {
  TDivideSpace r;
  r.GapLength = Length;
  if (!(Length > 0) || !(MaxGap > 0) || !std::isfinite(Length)) return r;
  // The count that the one-by-one search ends at, found directly: n gaps are short enough when
  // Length / n <= MaxGap. Start just below it and step up, so rounding cannot skip the answer.
  const double estimate = std::floor(Length / MaxGap);
  if (estimate >= double(std::numeric_limits<std::int32_t>::max() - 2)) return r;
  std::int32_t n = std::max<std::int32_t>(1, std::int32_t(estimate) - 1);
  while (Length / n > MaxGap) ++n;
  while (n > 1 && Length / (n - 1) <= MaxGap) --n;
  r.numGaps = n;
  r.GapLength = Length / n;
  return r;
}
