// The parsed form of a script: expressions and statements as the parser reads
// them, before names are resolved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/Variant.h"

namespace vbscript {

enum class ExprKind {
  Literal,  // value
  Name,     // name
  Member,   // object.name; object null inside With means the With object
  Call,     // callee(args): a call, an index or a default member
  Me,
  New,      // New name
  Unary,    // op operand
  Binary,   // lhs op rhs
  Paren,    // (operand): passed by value
  Missing,  // an argument left out
};

enum class OpKind {
  Add,
  Sub,
  Mul,
  Div,
  IntDiv,
  Mod,
  Pow,
  Concat,
  Eq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  Is,
  And,
  Or,
  Xor,
  Eqv,
  Imp,
  Neg,
  Not,
  Plus,
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  Expr() = default;
  Expr(const Expr&) = delete;
  Expr& operator=(const Expr&) = delete;
  // Operator chains nest as deep as they are long: children are released
  // one by one, not recursively.
  ~Expr() {
    if (object || rhs || !args.empty()) releaseChildren();
  }

  ExprKind kind = ExprKind::Literal;
  int line = 0;
  int column = 0;
  automation::Variant value;
  bool literalConst = false;  // a number or text written as a literal (or a Const)
  std::u16string name;
  OpKind op = OpKind::Add;
  ExprPtr object;  // Member object, Call callee, Unary/Paren operand, Binary left
  ExprPtr rhs;     // Binary right
  std::vector<ExprPtr> args;
  bool parens = false;  // Call written with parentheses

 private:
  void releaseChildren() noexcept;
};

enum class StmtKind {
  Call,
  Assign,
  Dim,
  ReDim,
  Const,
  Erase,
  If,
  Select,
  For,
  ForEach,
  Do,
  With,
  Exit,
  OnError,
  Procedure,
  Class,
  Nop,
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using StmtList = std::vector<StmtPtr>;

struct Stmt {
  explicit Stmt(StmtKind k) : kind(k) {}
  virtual ~Stmt() = default;
  StmtKind kind;
  int line = 0;
  int column = 0;
};

struct CallStmt : Stmt {
  CallStmt() : Stmt(StmtKind::Call) {}
  ExprPtr call;  // Name, Member or Call
};

struct AssignStmt : Stmt {
  AssignStmt() : Stmt(StmtKind::Assign) {}
  ExprPtr target;
  ExprPtr value;
  bool isSet = false;
};

enum class Visibility { Default, Public, Private };

struct VarDecl {
  std::u16string name;
  bool isArray = false;
  std::vector<ExprPtr> bounds;  // upper bounds; Dim takes integer literals only
  int line = 0;
  int column = 0;
};

struct DimStmt : Stmt {
  DimStmt() : Stmt(StmtKind::Dim) {}
  Visibility visibility = Visibility::Default;
  std::vector<VarDecl> vars;
};

struct ReDimStmt : Stmt {
  ReDimStmt() : Stmt(StmtKind::ReDim) {}
  bool preserve = false;
  std::vector<VarDecl> vars;
};

struct ConstStmt : Stmt {
  ConstStmt() : Stmt(StmtKind::Const) {}
  Visibility visibility = Visibility::Default;
  std::vector<std::pair<std::u16string, ExprPtr>> items;
};

struct EraseStmt : Stmt {
  EraseStmt() : Stmt(StmtKind::Erase) {}
  std::vector<std::u16string> names;
};

struct IfBranch {
  ExprPtr condition;  // null for Else
  StmtList body;
  int line = 0;
  int column = 0;
};

struct IfStmt : Stmt {
  IfStmt() : Stmt(StmtKind::If) {}
  std::vector<IfBranch> branches;
};

struct CaseTest {
  enum Kind { Value, Range, Is } kind = Value;
  ExprPtr first;
  ExprPtr second;          // Range upper bound
  OpKind op = OpKind::Eq;  // Is comparison
};

struct CaseClause {
  bool isElse = false;
  std::vector<CaseTest> tests;
  StmtList body;
  int line = 0;
  int column = 0;
};

struct SelectStmt : Stmt {
  SelectStmt() : Stmt(StmtKind::Select) {}
  ExprPtr subject;
  std::vector<CaseClause> cases;
  int endLine = 0;
  int endColumn = 0;
};

struct ForStmt : Stmt {
  ForStmt() : Stmt(StmtKind::For) {}
  ExprPtr var;  // a Name
  ExprPtr from, to, step;
  StmtList body;
  int nextLine = 0;
  int nextColumn = 0;
};

struct ForEachStmt : Stmt {
  ForEachStmt() : Stmt(StmtKind::ForEach) {}
  ExprPtr var;
  ExprPtr collection;
  StmtList body;
  int nextLine = 0;
  int nextColumn = 0;
};

struct DoStmt : Stmt {
  DoStmt() : Stmt(StmtKind::Do) {}
  ExprPtr condition;  // may be null (endless)
  bool conditionFirst = true;
  bool until = false;
  bool isWhileWend = false;
  StmtList body;
  int loopLine = 0;
  int loopColumn = 0;
};

struct WithStmt : Stmt {
  WithStmt() : Stmt(StmtKind::With) {}
  ExprPtr object;
  StmtList body;
  int endLine = 0;
  int endColumn = 0;
};

enum class ExitKind { Do, For, Function, Sub, Property };

struct ExitStmt : Stmt {
  ExitStmt() : Stmt(StmtKind::Exit) {}
  ExitKind what = ExitKind::Do;
};

struct OnErrorStmt : Stmt {
  OnErrorStmt() : Stmt(StmtKind::OnError) {}
  bool resumeNext = true;
};

enum class ProcKind { Sub, Function, PropertyGet, PropertyLet, PropertySet };

struct Param {
  std::u16string name;
  bool byVal = false;
  bool isArray = false;
  int line = 0;
  int column = 0;
};

struct ProcDecl : Stmt {
  ProcDecl() : Stmt(StmtKind::Procedure) {}
  ProcKind procKind = ProcKind::Sub;
  std::u16string name;
  Visibility visibility = Visibility::Default;
  bool isDefault = false;
  std::vector<Param> params;
  StmtList body;
  int endLine = 0;
  int endColumn = 0;
};

struct ClassDecl : Stmt {
  ClassDecl() : Stmt(StmtKind::Class) {}
  std::u16string name;
  StmtList members;  // DimStmt, ConstStmt and ProcDecl in source order
};

// One parsed text: its statements (global code, procedures and classes in
// source order) and whether it asks for Option Explicit.
struct ScriptAst {
  StmtList statements;
  bool optionExplicit = false;
};

}  // namespace vbscript
