// The built-in functions and constants of the language, found by name when a
// script is compiled. The library is assembled from parts, each defined in its
// own source file, so further parts slot in beside the ones here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/VString.h"
#include "automation/Variant.h"

namespace vbscript {

class Runtime;

struct BuiltinContext {
  Runtime& runtime;
};

// args come in source order and may be references to the caller's variables;
// a function reads through them (conversions do) and writes its result.
using BuiltinFn = void (*)(BuiltinContext& context, std::span<automation::Variant> args, automation::Variant& result);

struct BuiltinFunction {
  std::u16string_view name;
  int minArgs;
  int maxArgs;
  BuiltinFn fn;
};

struct BuiltinConstant {
  std::u16string_view name;
  automation::Variant (*value)();
};

class BuiltinLibrary {
 public:
  static const BuiltinLibrary& standard();

  // The index of a function, or -1.
  int findFunction(std::u16string_view name) const;
  const BuiltinFunction& function(int index) const { return functions_[static_cast<std::size_t>(index)]; }
  // The value of a constant, or null.
  const automation::Variant* findConstant(std::u16string_view name) const;

 private:
  BuiltinLibrary();
  void add(std::span<const BuiltinFunction> part);
  void add(std::span<const BuiltinConstant> part);

  std::vector<BuiltinFunction> functions_;
  std::unordered_map<std::u16string, int, automation::NoCaseHash, automation::NoCaseEqual> functionIndex_;
  std::unordered_map<std::u16string, automation::Variant, automation::NoCaseHash, automation::NoCaseEqual> constants_;
};

// Parts of the library.
std::span<const BuiltinFunction> conversionFunctions();  // CBool ... CStr
std::span<const BuiltinFunction> inspectionFunctions();  // TypeName, VarType, Is..., LBound, UBound, Array
std::span<const BuiltinFunction> runtimeFunctions();     // Err, CreateObject
std::span<const BuiltinConstant> languageConstants();
std::span<const BuiltinFunction> stringFunctions();  // Left, Mid, InStr, Replace, Split, Join, Chr, Hex...
std::span<const BuiltinFunction> byteFunctions();    // LenB, LeftB, MidB, InStrB, AscB, ChrB...
std::span<const BuiltinFunction> mathFunctions();    // Abs, Int, Round, Sqr, Rnd, Randomize, RGB...
std::span<const BuiltinFunction> dateFunctions();    // Now, DateAdd, DateDiff, DatePart, Year...
std::span<const BuiltinFunction> formatFunctions();  // FormatNumber, FormatCurrency, FormatPercent, FormatDateTime
std::span<const BuiltinFunction> miscFunctions();    // IsNumeric, GetRef, ScriptEngine, locales, MsgBox, InputBox
std::span<const BuiltinConstant> miscConstants();    // compare modes, days, date formats, colours, message boxes

// The user interface MsgBox and InputBox show through; the host sets it. With
// none, MsgBox answers vbOK and InputBox its default text.
class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // The vbOK ... vbNo answer.
  virtual int messageBox(const std::u16string& prompt, int buttons, const std::u16string& title) = 0;
  // The text entered, or nullopt when cancelled.
  virtual std::optional<std::u16string> inputBox(const std::u16string& prompt, const std::u16string& title,
                                                 const std::u16string& defaultText) = 0;
};
void setUserInterface(UserInterface* ui);

// Names the compiler turns into statements of their own rather than calls.
inline constexpr std::u16string_view kEvalName = u"Eval";
inline constexpr std::u16string_view kExecuteName = u"Execute";
inline constexpr std::u16string_view kExecuteGlobalName = u"ExecuteGlobal";

}  // namespace vbscript
