// The host interface of the script engine: what a program that runs scripts
// needs. Create an engine, give it named items, add script texts (each is
// compiled whole, so compile errors come before any of it runs, then its
// global code runs), call the script's procedures, read and write its
// variables through its global dispatch object, and close.
//
// Errors of scripts go to the error handler with their number, text, source
// and position; the calls that met them answer false. An engine and the
// objects it hands out belong to the thread that uses it; interrupt() alone
// may be called from another thread.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "Runtime.h"
#include "ScriptError.h"
#include "automation/Dispatch.h"

namespace vbscript {

using ErrorHandler = std::function<void(const ScriptError&)>;

class ScriptEngine {
 public:
  explicit ScriptEngine(const EngineLimits& limits = {});
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  void setErrorHandler(ErrorHandler handler) { handler_ = std::move(handler); }

  // The object becomes reachable by name; with globalMembers its members are
  // reachable by their own names too.
  void addNamedItem(std::u16string_view name, automation::Ref<automation::Dispatch> object, bool globalMembers = false);

  // Compiles the text and runs its global code.
  bool addCode(std::u16string_view text);
  // Compiles the text without running it: its compile error, if any.
  std::optional<ScriptError> check(std::u16string_view text) const;
  // The value of an expression over the global names.
  bool evaluate(std::u16string_view expression, automation::Variant& result);
  // Calls a global procedure; an argument given as Variant::byRef receives
  // what a ByRef parameter is set to.
  bool call(std::u16string_view name, std::span<automation::Variant> args, automation::Variant* result = nullptr);
  // A new object of a script class (Class_Initialize run); null, with the
  // error reported, when there is no such class or its initialisation fails.
  automation::Ref<automation::Dispatch> newObject(std::u16string_view className);
  // The script's global code as an object: procedures are methods, global
  // variables and constants are properties.
  automation::Ref<automation::Dispatch> globalDispatch();

  // Stops the running script at its next loop turn or call.
  void interrupt() noexcept;
  // Releases the script's globals (running Class_Terminate) and its code.
  void close();
  bool closed() const noexcept;

  // The last error reported.
  const std::optional<ScriptError>& lastError() const noexcept { return lastError_; }
  Runtime& runtime() noexcept { return *runtime_; }

 private:
  template <class Body>
  bool guarded(Body&& body);
  void report(ScriptError error);

  Runtime* runtime_;
  ErrorHandler handler_;
  std::optional<ScriptError> lastError_;
};

}  // namespace vbscript
