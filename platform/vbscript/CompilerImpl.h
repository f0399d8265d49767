// The compiler's working state, shared by its statement and expression halves.
#pragma once

#include <optional>
#include <unordered_map>

#include "Builtins.h"
#include "Compiler.h"
#include "ScriptError.h"

namespace vbscript {

// What a name stands for where it is used.
struct Resolved {
  enum Kind {
    Local,
    Param,
    Result,
    Global,
    ReadOnlyGlobal,
    Constant,
    Field,
    Outer,
    ClassMethod,
    GlobalProc,
    Builtin,
    Special,
    Dynamic,
  } kind = Dynamic;
  uint32_t index = 0;               // slot, field, member index, procedure slot, builtin, site
  automation::Variant value;        // constants
  const Procedure* proc = nullptr;  // known procedure (global or of the class)
  const ClassMember* member = nullptr;
};

class Compiler {
 public:
  Compiler(const GlobalScope& globals, const LocalScope* scope);
  CompiledScript script(const ScriptAst& ast);
  CompiledScript eval(const Expr& expr);

 private:
  struct LocalInfo {
    enum Kind { Slot, Param, Const, Implicit } kind = Slot;
    uint32_t slot = 0;
    int32_t site = -1;
    automation::Variant value;
  };
  struct LoopInfo {
    bool isFor = false;
    std::vector<uint32_t> exits;   // jump operands to patch with the loop's end
    std::size_t cleanupDepth = 0;  // hidden slots active when the loop began
  };
  struct ProcState {
    Procedure* proc = nullptr;
    const ProcDecl* decl = nullptr;
    const ClassDef* cls = nullptr;
    std::unordered_map<std::u16string, LocalInfo, automation::NoCaseHash, automation::NoCaseEqual> locals;
    int depth = 0;
    int maxDepth = 0;
    std::vector<LoopInfo> loops;
    std::vector<uint32_t> cleanup;  // hidden slots of With and For Each blocks, innermost last
    std::vector<uint32_t> withSlots;
    std::vector<uint32_t> exitJumps;  // Exit Sub/Function/Property
    std::vector<uint32_t> outerDims;  // slots of the procedure an Execute text declares with Dim
  };

  // ---- declarations (Compiler.cpp) ----
  void declareGlobals(const StmtList& statements, bool topLevel);
  void declareVariable(const std::u16string& name, int line, int column);
  void declareConstant(const std::u16string& name, const Expr& value, int line, int column);
  void declareProcedure(const ProcDecl& decl);
  void declareClass(const ClassDecl& decl);
  void addPending(GlobalDeclaration d, int line, int column);
  const GlobalDeclaration* pendingGlobal(std::u16string_view name) const;
  automation::Variant constantValue(const Expr& e);
  Procedure* newProcedure(const std::u16string& name, ProcKind kind, ProcRole role);
  void declareLocals(const StmtList& body);

  // ---- procedures and statements (Compiler.cpp) ----
  void compileGlobalCode(const StmtList& statements, ProcRole role);
  void compileProcedure(const ProcDecl& decl, Procedure* proc, const ClassDef* cls);
  void compileClass(const ClassDecl& decl, ClassDef* cls);
  void finish(Procedure* proc);
  void statements(const StmtList& list);
  void statement(const Stmt& s);
  void callStatement(const CallStmt& s);
  void assignment(const AssignStmt& s);
  void assignName(const Expr& target, const Expr* value, bool isSet);
  void assignIndexed(const Expr& target, const Expr& value, bool isSet);
  bool appendInPlace(const Expr& target, const Resolved& r, const Expr& value);
  bool letArithmetic(const Resolved& r, const Expr& value);
  // Whether a variable word can stand for r: a variable resolved when
  // compiled, or (for a source) a constant; and that word.
  static bool isOperand(const Resolved& r, bool source);
  uint32_t operandWord(const Resolved& r);
  bool isPure(const Expr& e);
  void dimStatement(const DimStmt& s);
  void redimStatement(const ReDimStmt& s);
  void eraseStatement(const EraseStmt& s);
  void ifStatement(const IfStmt& s);
  void selectStatement(const SelectStmt& s);
  void forStatement(const ForStmt& s);
  void forEachStatement(const ForEachStmt& s);
  void doStatement(const DoStmt& s);
  void withStatement(const WithStmt& s);
  void exitStatement(const ExitStmt& s);

  // ---- expressions (CompilerExpr.cpp) ----
  void expression(const Expr& e);
  void literal(const automation::Variant& v);
  void unary(const Expr& e);
  void binary(const Expr& e);
  bool concatChain(const Expr& e);
  void binaryOperator(const Expr& e);
  void elementReference(const Expr& e);
  void name(const Expr& e);
  void member(const Expr& e);
  void call(const Expr& e);
  void newObject(const Expr& e);
  // Pushes the arguments; returns true when a reference to an array element
  // was pushed (the caller brackets the call with a lock mark).
  enum class ArgMode { Values, Refs, RefsAndElements };
  void arguments(const std::vector<ExprPtr>& args, const Procedure* known, ArgMode mode);
  void argument(const Expr& arg, bool byRef, bool elements);
  bool needsLock(const std::vector<ExprPtr>& args, const Procedure* known);
  bool isElementRef(const Expr& arg);
  // The instruction of localOp's family (Local, Param, Global, Field, Outer)
  // for a variable resolved when compiled; false for any other name.
  bool variableOp(const Resolved& r, Op localOp, Op& op);
  // Pushes the arguments of an element of a variable, except an only index
  // held in a local, whose slot + 1 it returns (0 when all were pushed).
  uint32_t indexArguments(const std::vector<ExprPtr>& args);
  void reference(const Resolved& r, const Expr& at);  // pushes a reference to a variable
  void load(const Resolved& r, const Expr& at);
  void store(const Resolved& r, bool isSet, const Expr& at);
  bool isVariable(const Resolved& r) const;
  void callName(const Expr& callee, const std::vector<ExprPtr>& args, bool statement);
  void callSpecial(const Resolved& r, const std::vector<ExprPtr>& args, const Expr& at, bool statement);
  void withObject(const Expr& at);
  // flag when e is a literal (or, with constants, a Const of a number or text), else 0.
  bool letElementSum(const Resolved& r, const Expr& sum);
  unsigned literalFlag(const Expr& e, unsigned flag, bool constants = true);
  // forCall: the name is called, so a function's own name means the function;
  // implicit: an unknown name becomes an implicit variable.
  Resolved resolve(const std::u16string& name, const Expr* at, bool forCall = false, bool implicit = true);
  uint32_t nameSite(const std::u16string& name, int32_t implicitSlot);
  uint32_t memberSite(const std::u16string& name);
  uint32_t constant(automation::Variant v);

  // ---- emitting ----
  void emit(Op op, int delta);
  void emit(Op op, uint32_t a, int delta);
  void emit(Op op, uint32_t a, uint32_t b, int delta);
  uint32_t jump(Op op, int delta);  // returns the operand to patch
  void patch(uint32_t operand, uint32_t target);
  uint32_t here() const { return static_cast<uint32_t>(ps_->proc->code.size()); }
  void position(int line, int column, bool statement);
  uint32_t hidden();
  void raiseError(int32_t number, const std::u16string& subject);
  [[noreturn]] void fail(int32_t number, int line, int column, std::u16string subject = {});

  const GlobalScope& globals_;
  const LocalScope* scope_;
  const BuiltinLibrary& builtins_;
  CompiledScript out_;
  Module* module_ = nullptr;
  bool explicit_ = false;
  std::unordered_map<std::u16string, std::size_t, automation::NoCaseHash, automation::NoCaseEqual> pending_;
  uint32_t nextGlobalSlot_;
  uint32_t nextProcSlot_;
  uint32_t nextClassSlot_;
  ProcState* ps_ = nullptr;
  std::vector<std::pair<const ProcDecl*, Procedure*>> procBodies_;
  std::vector<std::pair<const ClassDecl*, ClassDef*>> classBodies_;
};

}  // namespace vbscript
