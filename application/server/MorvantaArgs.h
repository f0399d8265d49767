// Argument helpers of the application's automation objects: values given as VARIANT are read
// with the usual automation conversions, through any reference.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "automation/Variant.h"

namespace morvanta_args {

using Args = std::span<automation::Variant>;

// The argument as UTF-8 text, a number, a whole number or a flag.
std::string Text(const automation::Variant& V);
double Num(const automation::Variant& V);
int Int(const automation::Variant& V);
bool Flag(const automation::Variant& V);
// Whether argument i was given (present and not left out).
bool Given(Args A, std::size_t i);
// Raises the failure of a member: the formatted message becomes the error's description.
[[noreturn]] void Fail(std::string_view Format, std::initializer_list<std::string_view> Values);
// Letter case ignored.
bool SameText(const std::string& A, const std::string& B);

}  // namespace morvanta_args
