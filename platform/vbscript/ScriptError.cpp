#include "ScriptError.h"

#include "automation/AutomationError.h"
#include "automation/VString.h"

namespace vbscript {

namespace {

struct CompileText {
  int32_t number;
  std::u16string_view text;
};

constexpr CompileText kCompileTexts[] = {
    {1001, u"Out of memory"},
    {1002, u"Syntax error"},
    {1003, u"Expected ':'"},
    {1005, u"Expected '('"},
    {1006, u"Expected ')'"},
    {1007, u"Expected ']'"},
    {1010, u"Expected identifier"},
    {1011, u"Expected '='"},
    {1012, u"Expected 'If'"},
    {1013, u"Expected 'To'"},
    {1014, u"Expected 'End'"},
    {1015, u"Expected 'Function'"},
    {1016, u"Expected 'Sub'"},
    {1017, u"Expected 'Then'"},
    {1018, u"Expected 'Wend'"},
    {1019, u"Expected 'Loop'"},
    {1020, u"Expected 'Next'"},
    {1021, u"Expected 'Case'"},
    {1022, u"Expected 'Select'"},
    {1023, u"Expected expression"},
    {1024, u"Expected statement"},
    {1025, u"Expected end of statement"},
    {1026, u"Expected integer constant"},
    {1027, u"Expected 'While' or 'Until'"},
    {1028, u"Expected 'While', 'Until' or end of statement"},
    {1029, u"Expected 'With'"},
    {1030, u"Identifier too long"},
    {1031, u"Invalid number"},
    {1032, u"Invalid character"},
    {1033, u"Unterminated string constant"},
    {1037, u"Invalid use of 'Me' keyword"},
    {1038, u"'loop' without 'do'"},
    {1039, u"Invalid 'exit' statement"},
    {1040, u"Invalid 'for' loop control variable"},
    {1041, u"Name redefined"},
    {1042, u"Must be first statement on the line"},
    {1043, u"Cannot assign to non-ByVal argument"},
    {1044, u"Cannot use parentheses when calling a Sub"},
    {1045, u"Expected literal constant"},
    {1046, u"Expected 'In'"},
    {1047, u"Expected 'Class'"},
    {1048, u"Must be defined inside a Class"},
    {1049, u"Expected Let or Set or Get in property declaration"},
    {1050, u"Expected 'Property'"},
    {1051, u"Number of arguments must be consistent across property declarations"},
    {1052, u"Cannot have multiple default property/method in a Class"},
    {1053, u"Class initialize or terminate do not have arguments"},
    {1054, u"Property set or let must have at least one argument"},
    {1055, u"Unexpected 'Next'"},
    {1056, u"'Default' can be specified only on 'Property' or 'Function' or 'Sub'"},
    {1057, u"'Default' declaration must also specify 'Public'"},
    {1058, u"'Default' declaration can only be on Property Get"},
};

}  // namespace

std::u16string errorText(int32_t number) {
  for (const CompileText& t : kCompileTexts) {
    if (t.number == number) return std::u16string(t.text);
  }
  std::u16string_view runtime = automation::standardErrorText(number);
  if (!runtime.empty()) return std::u16string(runtime);
  return u"Unknown runtime error";
}

std::u16string ScriptError::message() const {
  if (subject.empty()) return description;
  return description + u": '" + subject + u"'";
}

CompileError::CompileError(int32_t number, int line, int column, std::u16string subject) {
  error_.number = number;
  error_.description = errorText(number);
  error_.source = std::u16string(kCompileErrorSource);
  error_.subject = std::move(subject);
  error_.line = line;
  error_.column = column;
  error_.compileError = true;
}

const char* CompileError::what() const noexcept {
  try {
    if (what_.empty()) what_ = automation::utf16ToUtf8(error_.message());
  } catch (...) {
    return "compile error";
  }
  return what_.c_str();
}

int32_t scriptErrorNumber(int32_t status) noexcept {
  uint32_t u = static_cast<uint32_t>(status);
  if ((u & 0xFFFF0000u) == 0x800A0000u) return static_cast<int32_t>(u & 0xFFFFu);
  struct Mapping {
    uint32_t status;
    int32_t number;
  };
  static constexpr Mapping kMappings[] = {
      {0x8007000Eu, 7},    // out of memory
      {0x80070057u, 5},    // invalid argument
      {0x80070005u, 70},   // access denied: permission denied
      {0x80004001u, 445},  // not implemented: object doesn't support this action
      {0x80004002u, 430},  // no such interface: class doesn't support Automation
      {0x80020003u, 438},  // member not found
      {0x80020004u, 448},  // parameter not found: named argument not found
      {0x80020006u, 438},  // unknown name
      {0x80020005u, 13},   // type mismatch
      {0x80020008u, 458},  // bad variable type
      {0x80020007u, 446},  // no named arguments
      {0x8002000Au, 6},    // overflow
      {0x8002000Bu, 9},    // bad index
      {0x8002000Cu, 447},  // unknown locale
      {0x8002000Du, 10},   // array is locked
      {0x8002000Eu, 450},  // wrong number of arguments
      {0x8002000Fu, 449},  // argument not optional
      {0x80020011u, 451},  // not a collection
      {0x80020012u, 11},   // division by zero
      {0x80020001u, 430},  // unknown interface: class doesn't support Automation
      {0x80030002u, 432},  // file not found: file or class name not found during Automation operation
      {0x80040154u, 429},  // class not registered
      {0x800401F3u, 429},  // invalid class string
      {0x800706BAu, 462},  // server unavailable: the remote server machine does not exist or is unavailable
      {0x80080005u, 429},  // server execution failed: can't create object
  };
  for (const Mapping& m : kMappings) {
    if (m.status == u) return m.number;
  }
  return status;
}

}  // namespace vbscript
