// The operators of the script language on Variants: result subtypes widen as
// needed (an Integer sum that overflows becomes a Long, a Long one a Double),
// Null spreads through arithmetic, objects take part by their default value.
#pragma once

#include <cstdint>
#include <string_view>

#include "Variant.h"

namespace automation {

Variant add(const Variant& a, const Variant& b);        // +  (two texts concatenate)
Variant subtract(const Variant& a, const Variant& b);   // -
Variant multiply(const Variant& a, const Variant& b);   // *
Variant divide(const Variant& a, const Variant& b);     // /
Variant intDivide(const Variant& a, const Variant& b);  // "\"
Variant modulo(const Variant& a, const Variant& b);     // Mod
Variant power(const Variant& a, const Variant& b);      // ^
Variant negate(const Variant& a);                       // unary -
Variant concat(const Variant& a, const Variant& b);     // &
Variant logicalNot(const Variant& a);
Variant logicalAnd(const Variant& a, const Variant& b);
Variant logicalOr(const Variant& a, const Variant& b);
Variant logicalXor(const Variant& a, const Variant& b);
Variant logicalEqv(const Variant& a, const Variant& b);
Variant logicalImp(const Variant& a, const Variant& b);

enum class Compare : uint8_t { Less, Equal, Greater, Null };

// Flags of a comparison. An operand written as a literal in the script keeps its
// type: a literal number against a text reads the text as a number (a text
// that is no number is a type mismatch), a literal text against a number
// compares the number's text. Otherwise a number is less than any text.
enum CompareFlags : unsigned {
  kLeftLiteral = 1,
  kRightLiteral = 2,
  kTextCompare = 4,  // letter case ignored
};
Compare compare(const Variant& a, const Variant& b, unsigned flags = 0);
// -1, 0 or 1.
int compareStrings(std::u16string_view a, std::u16string_view b, bool ignoreCase) noexcept;

// A condition of If, While and Until: Null and Empty are false.
bool isTrue(const Variant& condition);
// The Is operator: both sides must be objects.
bool sameObject(const Variant& a, const Variant& b);

}  // namespace automation
