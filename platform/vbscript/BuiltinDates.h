// Date helpers shared by the date and formatting parts of the built-in library.
#pragma once

#include <cstdint>
#include <span>

#include "automation/Variant.h"
#include "automation/VariantDate.h"

namespace vbscript::builtin {

long dayNumber(const automation::DateParts& p);
// Seconds on a linear time line, and back to a serial (invalid call when out of range).
int64_t linearSeconds(double serial);
double serialFromLinear(int64_t seconds);
// 1..7 counted from firstDay (1 = Sunday).
int weekdayOf(const automation::DateParts& p, int firstDay);
int firstDayArg(std::span<automation::Variant> args, std::size_t i);
int weekOfYear(const automation::DateParts& p, int firstDay, int firstWeek);

}  // namespace vbscript::builtin
