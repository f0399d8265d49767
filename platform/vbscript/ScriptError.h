// Errors of scripts: compile errors found before a script runs and runtime
// errors, each with the number and text scripts see, the source and the
// position (zero-based line and column within the text given to the engine).
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "automation/AutomationError.h"

namespace vbscript {

// Compile error numbers.
namespace cerr {
constexpr int32_t OutOfMemory = 1001;
constexpr int32_t SyntaxError = 1002;
constexpr int32_t ExpectedColon = 1003;
constexpr int32_t ExpectedLParen = 1005;
constexpr int32_t ExpectedRParen = 1006;
constexpr int32_t ExpectedRBracket = 1007;
constexpr int32_t ExpectedIdentifier = 1010;
constexpr int32_t ExpectedEquals = 1011;
constexpr int32_t ExpectedIf = 1012;
constexpr int32_t ExpectedTo = 1013;
constexpr int32_t ExpectedEnd = 1014;
constexpr int32_t ExpectedFunction = 1015;
constexpr int32_t ExpectedSub = 1016;
constexpr int32_t ExpectedThen = 1017;
constexpr int32_t ExpectedWend = 1018;
constexpr int32_t ExpectedLoop = 1019;
constexpr int32_t ExpectedNext = 1020;
constexpr int32_t ExpectedCase = 1021;
constexpr int32_t ExpectedSelect = 1022;
constexpr int32_t ExpectedExpression = 1023;
constexpr int32_t ExpectedStatement = 1024;
constexpr int32_t ExpectedEndOfStatement = 1025;
constexpr int32_t ExpectedInteger = 1026;
constexpr int32_t ExpectedWhileOrUntil = 1027;
constexpr int32_t ExpectedWhileUntilOrEnd = 1028;
constexpr int32_t ExpectedWith = 1029;
constexpr int32_t IdentifierTooLong = 1030;
constexpr int32_t InvalidNumber = 1031;
constexpr int32_t InvalidCharacter = 1032;
constexpr int32_t UnterminatedString = 1033;
constexpr int32_t InvalidMe = 1037;
constexpr int32_t LoopWithoutDo = 1038;
constexpr int32_t InvalidExit = 1039;
constexpr int32_t InvalidForControl = 1040;
constexpr int32_t NameRedefined = 1041;
constexpr int32_t MustBeFirstStatement = 1042;
constexpr int32_t AssignToNonByVal = 1043;
constexpr int32_t ParenthesesOnSubCall = 1044;
constexpr int32_t ExpectedLiteral = 1045;
constexpr int32_t ExpectedIn = 1046;
constexpr int32_t ExpectedClass = 1047;
constexpr int32_t MustBeInsideClass = 1048;
constexpr int32_t ExpectedLetSetGet = 1049;
constexpr int32_t ExpectedProperty = 1050;
constexpr int32_t InconsistentPropertyArgs = 1051;
constexpr int32_t MultipleDefault = 1052;
constexpr int32_t InitTerminateArgs = 1053;
constexpr int32_t LetSetNeedsArgument = 1054;
constexpr int32_t UnexpectedNext = 1055;
constexpr int32_t DefaultOnlyOnProcedure = 1056;
constexpr int32_t DefaultNeedsPublic = 1057;
constexpr int32_t DefaultOnlyOnGet = 1058;
}  // namespace cerr

// The texts scripts see in Err.Source.
inline constexpr std::u16string_view kRuntimeErrorSource = u"Microsoft VBScript runtime error";
inline constexpr std::u16string_view kCompileErrorSource = u"Microsoft VBScript compilation error";

// The text of a compile or runtime error number ("Unknown runtime error" when none).
std::u16string errorText(int32_t number);

struct ScriptError {
  int32_t number = 0;
  std::u16string description;  // without the subject
  std::u16string source;
  std::u16string subject;  // name the error is about, may be empty
  int line = 0;            // zero-based
  int column = 0;          // zero-based
  bool compileError = false;
  // The description with its subject: "Type mismatch: 'x'".
  std::u16string message() const;
};

// Thrown by the lexer and parser; carries its position.
class CompileError : public std::exception {
 public:
  CompileError(int32_t number, int line, int column, std::u16string subject = {});
  const ScriptError& error() const noexcept { return error_; }
  const char* what() const noexcept override;

 private:
  ScriptError error_;
  mutable std::string what_;
};

// A runtime error that has left a script, with the position (zero-based) of
// the statement that raised it.
class PositionedError : public automation::AutomationError {
 public:
  PositionedError(const automation::AutomationError& e, int line, int column)
      : automation::AutomationError(e), line(line), column(column) {}
  int line;
  int column;
};

// An error raised by Err.Raise: it keeps the help file and context given.
class RaisedError : public automation::AutomationError {
 public:
  RaisedError(int32_t number, std::u16string description, std::u16string source, std::u16string helpFile,
              int32_t helpContext)
      : automation::AutomationError(number, std::move(description), std::move(source)),
        helpFile(std::move(helpFile)),
        helpContext(helpContext) {}
  std::u16string helpFile;
  int32_t helpContext;
};

// The number a script sees for a status code: the error numbers the language
// defines come back out of their status form (&H800A0005 is 5), and the
// common system and automation failures become the language's own errors
// (&H8007000E, out of memory, is 7). Other numbers stay as they are.
int32_t scriptErrorNumber(int32_t status) noexcept;

// Thrown when the host stops a script (interrupt): no error handler in the
// script can catch it. Deliberately no std::exception, so that host code
// between script levels that catches those lets it pass.
class ScriptAbort {};

}  // namespace vbscript
