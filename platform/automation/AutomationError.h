// Errors raised by automation objects and by the Variant rules: a number as a
// script sees it in Err.Number, a description and the source that raised it.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace automation {

// Error numbers of the automation layer and of the script runtime, as scripts see them.
namespace err {
constexpr int32_t InvalidCall = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t ArrayLocked = 10;
constexpr int32_t DivisionByZero = 11;
constexpr int32_t TypeMismatch = 13;
constexpr int32_t OutOfStringSpace = 14;
constexpr int32_t OutOfStackSpace = 28;
constexpr int32_t SubNotDefined = 35;
constexpr int32_t InternalError = 51;
constexpr int32_t ObjectNotSet = 91;
constexpr int32_t ForNotInitialized = 92;
constexpr int32_t InvalidUseOfNull = 94;
constexpr int32_t ObjectRequired = 424;
constexpr int32_t CannotCreateObject = 429;
constexpr int32_t NotSupported = 438;
constexpr int32_t AutomationFailure = 440;
constexpr int32_t ActionNotSupported = 445;
constexpr int32_t NamedArgsNotSupported = 446;
constexpr int32_t ArgumentNotOptional = 449;
constexpr int32_t WrongArgumentCount = 450;
constexpr int32_t NotACollection = 451;
constexpr int32_t UnsupportedType = 458;
constexpr int32_t VariableUndefined = 500;
constexpr int32_t IllegalAssignment = 501;
constexpr int32_t ClassNotDefined = 506;
constexpr int32_t ExceptionOccurred = 507;
// The base of numbers that objects define for their own errors.
constexpr int32_t ObjectErrorBase = static_cast<int32_t>(0x80040000u);
}  // namespace err

// The standard text of a runtime error number; empty for a number without one.
std::u16string_view standardErrorText(int32_t number);

class AutomationError : public std::exception {
 public:
  // A description left empty takes the standard text of the number.
  explicit AutomationError(int32_t number, std::u16string description = {}, std::u16string source = {});

  int32_t number() const noexcept { return number_; }
  const std::u16string& description() const noexcept { return description_; }
  const std::u16string& source() const noexcept { return source_; }
  // The name the error is about (a variable, member or value), shown after the
  // description in error reports: "Type mismatch: 'x'".
  const std::u16string& subject() const noexcept { return subject_; }
  AutomationError& about(std::u16string subject) {
    subject_ = std::move(subject);
    return *this;
  }
  void setSource(std::u16string source) { source_ = std::move(source); }

  const char* what() const noexcept override;

 private:
  int32_t number_;
  std::u16string description_;
  std::u16string source_;
  std::u16string subject_;
  mutable std::string what_;
};

[[noreturn]] void raise(int32_t number);

}  // namespace automation
