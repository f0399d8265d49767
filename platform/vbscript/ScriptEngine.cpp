/*
 * Runs script text against one shared Runtime and turns failures into ScriptError values for the
 * host. Running code, evaluating, calling and creating objects all go through guarded(), which
 * refuses a closed runtime, catches exceptions and passes them to report(). Text is first parsed
 * and compiled inside onCompileStack, then executed outside it. The engine and each GlobalDispatch
 * hold their own reference on the Runtime, so a dispatch object may outlive the engine and must
 * check for closure itself.
 */
#include "ScriptEngine.h"

#include "CompileStack.h"
#include "Parser.h"
#include "ScriptObject.h"
#include "automation/AutomationError.h"
#include "automation/SafeArray.h"

namespace vbscript {

using automation::AutomationError;
using automation::Variant;

namespace {

// Empty description and source fields get defaults, so a host sees text even when the thrower gave
// only a number. Line and column are filled only when the dynamic type is also a PositionedError;
// otherwise they keep ScriptError's initial values.
ScriptError fromRuntimeError(const AutomationError& e) {
  ScriptError s;
  s.number = e.number();
  s.description = e.description().empty() ? errorText(e.number()) : e.description();
  s.source = e.source().empty() ? std::u16string(kRuntimeErrorSource) : e.source();
  s.subject = e.subject();
  if (const auto* p = dynamic_cast<const PositionedError*>(&e)) {
    s.line = p->line;
    s.column = p->column;
  }
  return s;
}

// The script's global code seen as an object: members are the global names.
class GlobalDispatch final : public automation::Dispatch {
 public:
  explicit GlobalDispatch(Runtime* rt) : rt_(rt) { rt_->addRef(); }
  ~GlobalDispatch() override { rt_->release(); }

  // Procedures take numbers above this; variables and constants their slot + 1.
  static constexpr automation::DispId kProcedureBase = 0x10000;

  automation::DispId memberId(std::u16string_view name) override {
    const GlobalEntry* e = rt_->findGlobal(name);
    if (!e) return automation::kDispIdUnknown;
    switch (e->kind) {
      case GlobalKind::Procedure: return kProcedureBase + static_cast<automation::DispId>(e->index);
      case GlobalKind::Variable:
      case GlobalKind::Constant:
      case GlobalKind::NamedItem: return static_cast<automation::DispId>(e->index) + 1;
      // Classes get no id, so members() leaves them out too.
      case GlobalKind::Class: return automation::kDispIdUnknown;
    }
    return automation::kDispIdUnknown;
  }

  // Undoes the numbering of memberId(): ids from kProcedureBase up are calls, lower positive ids
  // read or assign a global. Ids come from the caller, so both slot ranges are checked before use.
  void invoke(automation::DispId id, uint16_t kind, std::span<Variant> args, Variant* result) override {
    if (rt_->closed() || id <= 0) throw AutomationError(automation::err::NotSupported);
    bool put = (kind & (automation::kInvokePut | automation::kInvokePutRef)) != 0;
    if (id >= kProcedureBase) {
      uint32_t slot = static_cast<uint32_t>(id - kProcedureBase);
      if (slot >= rt_->procedureSlotCount() || put) throw AutomationError(automation::err::NotSupported);
      Variant r = rt_->callProcedure(rt_->procedureAt(slot), nullptr, args);
      if (result) *result = std::move(r);
      return;
    }
    uint32_t slot = static_cast<uint32_t>(id - 1);
    if (slot >= rt_->globalSlotCount()) throw AutomationError(automation::err::NotSupported);
    Variant& v = rt_->global(slot);
    if (!put) {
      // Reading a global takes no arguments, so an indexed read such as x(1) fails here, even if x
      // holds an array.
      if (!args.empty()) throw AutomationError(automation::err::WrongArgumentCount);
      if (result) *result = v;
      return;
    }
    if (args.size() != 1 || !isWritable(slot)) throw AutomationError(automation::err::IllegalAssignment);
    // Strips a by-reference wrapper, so the global receives the value and not a link to the
    // caller's variable.
    Variant value = args[0].deref();
    // A reference put demands an object and stores it as is; a plain put given an object stores
    // what valueOf() yields for it.
    if (kind & automation::kInvokePutRef) {
      if (!value.isObject()) throw AutomationError(automation::err::ObjectRequired);
    } else if (value.isObject()) {
      value = automation::valueOf(value);
    }
    // An array being walked or passed by reference keeps its place.
    if (v.isArray() && v.arrayValue()->locked()) throw AutomationError(automation::err::ArrayLocked);
    v = std::move(value);
  }

  void members(std::vector<automation::MemberInfo>& out) override {
    for (const auto& [name, e] : rt_->globalNames()) {
      automation::MemberInfo m;
      m.name = name;
      m.id = memberId(name);
      if (m.id == automation::kDispIdUnknown) continue;
      if (e.kind == GlobalKind::Procedure) {
        m.kind = automation::MemberKind::Method;
        m.requiredParams = static_cast<int>(rt_->procedureAt(e.index)->paramCount);
      } else {
        m.kind = automation::MemberKind::Variable;
      }
      out.push_back(std::move(m));
    }
  }

  std::u16string typeName() override { return u"Object"; }

 private:
  // A slot number doesn't tell its kind, so this searches the names. Procedures and classes are
  // skipped because their index may equal a variable's slot: procedure 2 and variable 2 can both
  // exist. Constants, named items and unmatched slots are not writable.
  bool isWritable(uint32_t slot) const {
    for (const auto& [name, e] : rt_->globalNames()) {
      if (e.index == slot && e.kind != GlobalKind::Procedure && e.kind != GlobalKind::Class) {
        return e.kind == GlobalKind::Variable;
      }
    }
    return false;
  }

  Runtime* rt_;
};

}  // namespace

ScriptEngine::ScriptEngine(const EngineLimits& limits) : runtime_(new Runtime(limits)) { runtime_->addRef(); }

ScriptEngine::~ScriptEngine() {
  close();
  runtime_->release();
}

void ScriptEngine::report(ScriptError error) {
  // Stored before the handler runs, so lastError_ is already current inside it.
  lastError_ = error;
  if (handler_) handler_(error);
}

template <class Body>
bool ScriptEngine::guarded(Body&& body) {
  if (runtime_->closed()) {
    ScriptError e;
    e.number = automation::err::ObjectRequired;
    e.description = errorText(e.number);
    e.source = std::u16string(kRuntimeErrorSource);
    report(std::move(e));
    return false;
  }
  try {
    body();
    return true;
  } catch (const CompileError& e) {
    report(e.error());
  } catch (const AutomationError& e) {
    // Err is set only when no script is still running; in a nested call the outer script's Err is
    // left alone here.
    if (!runtime_->running()) runtime_->setErr(e);
    report(fromRuntimeError(e));
  } catch (const ScriptAbort&) {
    // Swallowing the abort here would let the outer script carry on after its nested call had been
    // stopped.
    if (runtime_->running()) throw;  // unwinds to the outermost call
    ScriptError e;
    e.number = automation::err::ExceptionOccurred;
    e.description = errorText(e.number);
    e.source = std::u16string(kRuntimeErrorSource);
    report(std::move(e));
  } catch (const std::exception& ex) {
    ScriptError e;
    e.number = static_cast<int32_t>(0x80004005u);
    e.description = automation::utf8ToUtf16(ex.what());
    e.source = std::u16string(kRuntimeErrorSource);
    report(std::move(e));
  }
  return false;
}

void ScriptEngine::addNamedItem(std::u16string_view name, automation::Ref<automation::Dispatch> object,
                                bool globalMembers) {
  runtime_->addNamedItem(name, std::move(object), globalMembers);
}

bool ScriptEngine::addCode(std::u16string_view text) {
  return guarded([&] {
    CompiledScript compiled;
    onCompileStack(text.size(), [&] {
      ScriptAst ast = parseScript(text);
      compiled = compileScript(*runtime_, ast);
    });
    // Loading comes after a successful compile, so a syntax error adds no module. A runtime error
    // in the global code comes after loading.
    Module* m = runtime_->load(std::move(compiled));
    runtime_->runGlobalCode(*m);
  });
}

// Compiles and discards the result: nothing is loaded, run or sent to report(). Only a
// CompileError becomes a return value; other exceptions reach the caller.
std::optional<ScriptError> ScriptEngine::check(std::u16string_view text) const {
  try {
    onCompileStack(text.size(), [&] {
      ScriptAst ast = parseScript(text);
      compileScript(*runtime_, ast);
    });
  } catch (const CompileError& e) {
    return e.error();
  }
  return std::nullopt;
}

bool ScriptEngine::evaluate(std::u16string_view expression, Variant& result) {
  return guarded([&] {
    CompiledScript c;
    onCompileStack(expression.size(), [&] {
      ExprPtr e = parseExpression(expression);
      c = compileEval(*runtime_, *e, nullptr);
    });
    // The module is never loaded into the runtime; this local owns it and must live until
    // callProcedure() returns, as globalCode is run from it.
    std::unique_ptr<Module> m = std::move(c.module);
    result = runtime_->callProcedure(m->globalCode, nullptr, {});
  });
}

bool ScriptEngine::call(std::u16string_view name, std::span<Variant> args, Variant* result) {
  return guarded([&] {
    const Procedure* p = runtime_->findProcedure(name);
    if (!p) throw AutomationError(automation::err::SubNotDefined).about(std::u16string(name));
    Variant r = runtime_->callProcedure(p, nullptr, args);
    if (result) *result = std::move(r);
  });
}

// On failure the error goes through report() and the returned reference is still empty, so callers
// must test it.
automation::Ref<automation::Dispatch> ScriptEngine::newObject(std::u16string_view className) {
  automation::Ref<automation::Dispatch> object;
  guarded([&] {
    const ClassDef* cls = runtime_->findClass(className);
    if (!cls) throw AutomationError(automation::err::ClassNotDefined).about(std::u16string(className));
    object = runtime_->createObject(*cls);
  });
  return object;
}

automation::Ref<automation::Dispatch> ScriptEngine::globalDispatch() {
  return automation::Ref<automation::Dispatch>(new GlobalDispatch(runtime_));
}

void ScriptEngine::interrupt() noexcept { runtime_->interrupt(); }

void ScriptEngine::close() {
  // Does nothing while a script is running, so a script that reaches close() through the host
  // doesn't lose its runtime mid-call. The host must call again later. Repeated calls are
  // harmless.
  if (!runtime_->closed() && !runtime_->running()) runtime_->close();
}

bool ScriptEngine::closed() const noexcept { return runtime_->closed(); }

}  // namespace vbscript
