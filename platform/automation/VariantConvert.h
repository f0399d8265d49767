// Conversions between the Variant subtypes, by the rules scripts follow:
// numbers round half to even when they become integers, texts read as numbers
// or dates, Null cannot become a plain value, objects give their default value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Variant.h"

namespace automation {

// Rounds half to even (2.5 -> 2, 3.5 -> 4), as conversions to integers do.
double roundHalfEven(double v) noexcept;

struct LocaleInfo;

// Reads a number the way a text converts to one: blanks around it, a sign
// before or after it, parentheses for a negative amount, the currency symbol
// before or after it, "&H" and "&O" forms, digits with group separators, a
// decimal separator and an exponent. nullopt when the text is no number.
// Without a locale, the United States forms ("$1,234.5").
std::optional<double> parseNumber(std::u16string_view text);
std::optional<double> parseNumber(std::u16string_view text, const LocaleInfo& locale);

// Each throws AutomationError: 94 for Null, 13 for a value that does not
// convert, 6 for one outside the range of the target. Texts are read and
// written in the thread's current locale (VariantLocale.h).
double toDouble(const Variant& v);
float toSingle(const Variant& v);
int32_t toLong(const Variant& v);
int16_t toInteger(const Variant& v);
uint8_t toByte(const Variant& v);
int64_t toCurrency(const Variant& v);  // ten-thousandths
bool toBool(const Variant& v);
double toDate(const Variant& v);
VString toString(const Variant& v);
// The value as the given subtype (CInt, CStr, ...); vtEmpty and vtNull are not targets.
Variant changeType(const Variant& v, VarType to);

// Texts of numbers as they convert to strings: 15 significant digits for
// Double, 7 for Single, switching to "1E+15" / "1E-05" forms outside the
// fixed range.
std::u16string formatDouble(double v);
std::u16string formatSingle(float v);
std::u16string formatCurrency(int64_t scaled);
std::u16string formatInteger(int64_t v);

// TypeName of a value: "Integer", "String", the class name of an object,
// "Variant()" for an array.
std::u16string typeName(const Variant& v);

}  // namespace automation
