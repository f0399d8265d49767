/*
 * Reads VARIANT arguments for the automation members and raises their errors; each reader follows
 * references first and leaves a failed conversion to the conversion routine.
 */
#include "MorvantaArgs.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "automation/VString.h"
#include "automation/VariantConvert.h"
#include "parser/MorvantaTypes.h"

namespace morvanta_args {

std::string Text(const automation::Variant& V) { return automation::toString(V.deref()).toUtf8(); }
double Num(const automation::Variant& V) { return automation::toDouble(V.deref()); }
int Int(const automation::Variant& V) { return automation::toLong(V.deref()); }
bool Flag(const automation::Variant& V) { return automation::toBool(V.deref()); }

// The index is tested first, so asking for an argument beyond the end of the list is allowed and
// answers false.
bool Given(Args A, std::size_t i) { return i < A.size() && !A[i].deref().isMissing(); }

void Fail(std::string_view Format, std::initializer_list<std::string_view> Values) {
  throw std::runtime_error(FormatText(Format, Values));
}

bool SameText(const std::string& A, const std::string& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
           // Compared byte by byte; the unsigned cast keeps bytes above 127 within the range
           // tolower accepts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace morvanta_args
