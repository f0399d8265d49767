// Turns parsed scripts into procedures of instructions with every name the
// compiler can see resolved to a slot: locals, parameters, fields of Me,
// globals, procedures, classes and built-ins. Names not known yet are looked
// up when the code runs (a procedure defined later by ExecuteGlobal).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ast.h"
#include "Program.h"

namespace vbscript {

enum class GlobalKind : uint8_t { Variable, Constant, Procedure, Class, NamedItem };

struct GlobalEntry {
  GlobalKind kind;
  uint32_t index;  // global slot for variables, constants and named items
};

// What the compiler asks of the global names already loaded.
class GlobalScope {
 public:
  virtual const GlobalEntry* findGlobal(std::u16string_view name) const = 0;
  virtual uint32_t globalSlotCount() const = 0;
  virtual uint32_t procedureSlotCount() const = 0;
  virtual uint32_t classSlotCount() const = 0;
  virtual const automation::Variant& globalValue(uint32_t slot) const = 0;
  virtual const Procedure* procedureAt(uint32_t slot) const = 0;

 protected:
  ~GlobalScope() = default;
};

// A global name a compiled text declares; loading the text enters it.
struct GlobalDeclaration {
  std::u16string name;
  GlobalKind kind = GlobalKind::Variable;
  uint32_t index = 0;
  bool isNew = true;          // false: the name exists already with this index
  automation::Variant value;  // constants
  Procedure* procedure = nullptr;
  ClassDef* cls = nullptr;
};

struct CompiledScript {
  std::unique_ptr<Module> module;
  std::vector<GlobalDeclaration> globals;
};

// The scope of a text run by Execute or Eval inside a procedure: its locals,
// and the class of Me, stay visible.
struct LocalScope {
  const Procedure* procedure = nullptr;
  const ClassDef* cls = nullptr;
};

// Throws CompileError.
CompiledScript compileScript(const GlobalScope& globals, const ScriptAst& ast, const LocalScope* scope = nullptr);
// An expression compiled as a procedure whose result is its value.
CompiledScript compileEval(const GlobalScope& globals, const Expr& expr, const LocalScope* scope);

}  // namespace vbscript
