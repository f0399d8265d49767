/*
 * Turns the parsed form of one script text, or of one Eval expression, into a module of word codes
 * with jump targets, source positions and constants, plus a list of global declarations that refer
 * to existing slots or claim new ones. Names are declared first and bodies compiled later, so code
 * can use a procedure or class written further down. While a body is compiled, ps_ points at the
 * state of that procedure: its locals, open loops, hidden slots and running stack depth. Statement
 * methods emit code through emit, jump and patch, and tell emit how each instruction changes the
 * stack. Errors in the text itself are thrown as CompileError, while many illegal targets become
 * Raise instructions that fail only when reached.
 */
#include "CompilerImpl.h"

#include "automation/AutomationError.h"
#include "automation/VariantConvert.h"
#include "automation/VariantOps.h"

namespace vbscript {

using automation::Variant;

// One Compiler serves one text: its result is moved out at the end, so an instance cannot be used
// a second time.
CompiledScript compileScript(const GlobalScope& globals, const ScriptAst& ast, const LocalScope* scope) {
  return Compiler(globals, scope).script(ast);
}

CompiledScript compileEval(const GlobalScope& globals, const Expr& expr, const LocalScope* scope) {
  return Compiler(globals, scope).eval(expr);
}

// The slot counters start at the counts the scope already has, so new names are numbered after the
// existing ones: with 5 global slots in use, the first new variable gets index 5. The scope itself
// is const here and is not changed; the new names travel in out_.globals.
Compiler::Compiler(const GlobalScope& globals, const LocalScope* scope)
    : globals_(globals),
      scope_(scope),
      builtins_(BuiltinLibrary::standard()),
      nextGlobalSlot_(globals.globalSlotCount()),
      nextProcSlot_(globals.procedureSlotCount()),
      nextClassSlot_(globals.classSlotCount()) {
  out_.module = std::make_unique<Module>();
  // module_ stays valid when out_ is moved to the caller, because moving the unique_ptr does not
  // move the Module. The procedures and classes keep this pointer too.
  module_ = out_.module.get();
}

CompiledScript Compiler::script(const ScriptAst& ast) {
  explicit_ = ast.optionExplicit;
  module_->optionExplicit = explicit_;
  // A text run inside a procedure is a chunk: its variables become locals through declareLocals,
  // so declareGlobals is told to leave them out. Its procedures and classes are still declared
  // globally. A scope without a procedure compiles as ordinary global code.
  bool chunk = scope_ && scope_->procedure;
  ProcRole role = chunk ? ProcRole::Chunk : ProcRole::GlobalCode;
  module_->globalCode = newProcedure(u"", ProcKind::Sub, role);
  declareGlobals(ast.statements, !chunk);
  compileGlobalCode(ast.statements, role);
  // This list also holds the member procedures of classes, queued by declareClass. They are passed
  // no class here and find theirs through proc->owner.
  for (auto& [decl, proc] : procBodies_) compileProcedure(*decl, proc, nullptr);
  for (auto& [decl, cls] : classBodies_) compileClass(*decl, cls);
  return std::move(out_);
}

CompiledScript Compiler::eval(const Expr& expr) {
  Procedure* proc = newProcedure(u"", ProcKind::Function, ProcRole::Chunk);
  module_->globalCode = proc;
  ProcState ps;
  ps.proc = proc;
  ps.cls = scope_ ? scope_->cls : nullptr;
  ps_ = &ps;
  proc->localCount = 1;  // the result
  proc->localNames.assign(1, u"");
  position(expr.line, expr.column, true);
  expression(expr);
  emit(Op::StoreLocal, proc->resultSlot(), -1);
  finish(proc);
  ps_ = nullptr;
  return std::move(out_);
}

// Does not return, which is why callers such as constantValue have paths that end in this call
// without a return statement.
void Compiler::fail(int32_t number, int line, int column, std::u16string subject) {
  throw CompileError(number, line, column, std::move(subject));
}

// The module owns the procedure through a unique_ptr, so the raw pointer handed back stays good
// while the list of procedures grows.
Procedure* Compiler::newProcedure(const std::u16string& name, ProcKind kind, ProcRole role) {
  auto p = std::make_unique<Procedure>();
  p->name = name;
  p->kind = kind;
  p->role = role;
  p->module = module_;
  Procedure* raw = p.get();
  module_->procedures.push_back(std::move(p));
  return raw;
}

// ---- global declarations ----

const GlobalDeclaration* Compiler::pendingGlobal(std::u16string_view name) const {
  auto it = pending_.find(std::u16string(name));
  // The map holds positions in out_.globals rather than pointers, since that list grows. For the
  // same reason the returned pointer should not be kept across a call of addPending.
  return it == pending_.end() ? nullptr : &out_.globals[it->second];
}

void Compiler::addPending(GlobalDeclaration d, int line, int column) {
  // A name may be declared only once per text, whatever its kind. The one exception, a repeated
  // procedure, is handled by declareProcedure before it gets here.
  if (pending_.count(d.name)) fail(cerr::NameRedefined, line, column, d.name);
  // Must come before the push_back: the size at this point is the position the new declaration
  // will take.
  pending_.emplace(d.name, out_.globals.size());
  out_.globals.push_back(std::move(d));
}

// Walks into the bodies of blocks as well, because a declaration inside an If or a loop belongs to
// the whole text and not to the block. With variables false, only procedures and classes are
// gathered.
void Compiler::declareGlobals(const StmtList& list, bool variables) {
  for (const StmtPtr& s : list) {
    switch (s->kind) {
      case StmtKind::Dim:
        if (variables) {
          for (const VarDecl& v : static_cast<const DimStmt&>(*s).vars) declareVariable(v.name, v.line, v.column);
        }
        break;
      case StmtKind::Const:
        if (variables) {
          for (const auto& [name, value] : static_cast<const ConstStmt&>(*s).items) {
            declareConstant(name, *value, s->line, s->column);
          }
        }
        break;
      case StmtKind::ReDim:
        if (variables) {
          for (const VarDecl& v : static_cast<const ReDimStmt&>(*s).vars) {
            // ReDim declares a name only if neither this text nor an earlier one has it. The walk
            // follows text order, so ReDim x followed by Dim x in one text fails with
            // NameRedefined at the Dim, while Dim x followed by ReDim x is accepted.
            if (!pendingGlobal(v.name) && !globals_.findGlobal(v.name)) declareVariable(v.name, v.line, v.column);
          }
        }
        break;
      case StmtKind::Procedure: declareProcedure(static_cast<const ProcDecl&>(*s)); break;
      case StmtKind::Class: declareClass(static_cast<const ClassDecl&>(*s)); break;
      case StmtKind::If:
        for (const IfBranch& b : static_cast<const IfStmt&>(*s).branches) declareGlobals(b.body, variables);
        break;
      case StmtKind::Select:
        for (const CaseClause& c : static_cast<const SelectStmt&>(*s).cases) declareGlobals(c.body, variables);
        break;
      case StmtKind::For: declareGlobals(static_cast<const ForStmt&>(*s).body, variables); break;
      case StmtKind::ForEach: declareGlobals(static_cast<const ForEachStmt&>(*s).body, variables); break;
      case StmtKind::Do: declareGlobals(static_cast<const DoStmt&>(*s).body, variables); break;
      case StmtKind::With: declareGlobals(static_cast<const WithStmt&>(*s).body, variables); break;
      default: break;
    }
  }
}

void Compiler::declareVariable(const std::u16string& name, int line, int column) {
  GlobalDeclaration d;
  d.name = name;
  d.kind = GlobalKind::Variable;
  if (const GlobalEntry* e = globals_.findGlobal(name)) {
    // A later text declaring a variable by a constant's name leaves the constant as it is.
    if (e->kind == GlobalKind::Constant) return;
    if (e->kind != GlobalKind::Variable) fail(cerr::NameRedefined, line, column, name);
    // A variable that exists already keeps its slot, so code compiled earlier and this text share
    // it; isNew tells the two cases apart.
    d.index = e->index;
    d.isNew = false;
  } else {
    d.index = nextGlobalSlot_++;
  }
  addPending(std::move(d), line, column);
}

void Compiler::declareConstant(const std::u16string& name, const Expr& value, int line, int column) {
  GlobalDeclaration d;
  d.name = name;
  d.kind = GlobalKind::Constant;
  // The value is worked out before the name becomes pending, so a constant cannot refer to itself;
  // such a name finds an earlier declaration or fails.
  d.value = constantValue(value);
  if (const GlobalEntry* e = globals_.findGlobal(name)) {
    // Constants and variables are numbered from the same counter, so a Const may take over the
    // slot of an existing variable. Procedures and classes have counters of their own and cannot
    // be replaced this way.
    if (e->kind != GlobalKind::Constant && e->kind != GlobalKind::Variable) {
      fail(cerr::NameRedefined, line, column, name);
    }
    d.index = e->index;
    d.isNew = false;
  } else {
    d.index = nextGlobalSlot_++;
  }
  addPending(std::move(d), line, column);
}

// Works out a constant expression while compiling. Only literals, parentheses, signs and names of
// known constants are accepted: -(5) goes from Unary through Paren to the literal 5 and comes back
// as -5. A name is sought among the constants of the procedure, then of this text, then of the
// global scope, then among the built-in ones.
Variant Compiler::constantValue(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Literal: return e.value;
    case ExprKind::Paren: return constantValue(*e.object);
    case ExprKind::Unary: {
      Variant v = constantValue(*e.object);
      if (e.op == OpKind::Plus) return v;
      try {
        return automation::negate(v);
      } catch (const automation::AutomationError&) {
        // A value that cannot be negated is reported as a compile error at the sign, so no
        // AutomationError leaves the compiler from here.
        fail(cerr::ExpectedLiteral, e.line, e.column);
      }
    }
    case ExprKind::Name: {
      if (ps_) {
        auto it = ps_->locals.find(e.name);
        if (it != ps_->locals.end() && it->second.kind == LocalInfo::Const) return it->second.value;
      }
      // Constants become pending in text order, so one may use only those written before it: Const
      // A = B ahead of Const B = 2 fails unless an earlier text or the library defines B.
      if (const GlobalDeclaration* d = pendingGlobal(e.name)) {
        if (d->kind == GlobalKind::Constant) return d->value;
      }
      if (const GlobalEntry* g = globals_.findGlobal(e.name)) {
        if (g->kind == GlobalKind::Constant) return globals_.globalValue(g->index);
      }
      if (const Variant* c = builtins_.findConstant(e.name)) return *c;
      fail(cerr::ExpectedLiteral, e.line, e.column);
    }
    default: fail(cerr::ExpectedLiteral, e.line, e.column);
  }
}

// Creates the procedure with its signature only; the body is queued in procBodies_ and compiled
// once all global names of the text are known.
void Compiler::declareProcedure(const ProcDecl& decl) {
  Procedure* p = newProcedure(decl.name, decl.procKind, ProcRole::Procedure);
  p->line = decl.line;
  p->isPublic = decl.visibility != Visibility::Private;
  p->paramCount = static_cast<uint32_t>(decl.params.size());
  for (const Param& prm : decl.params) p->byVal.push_back(prm.byVal ? 1 : 0);
  for (uint8_t b : p->byVal) p->anyByVal = p->anyByVal || b;
  procBodies_.emplace_back(&decl, p);
  // A procedure declared again in the same text replaces the earlier one.
  auto again = pending_.find(decl.name);
  // Only the pointer in the declaration changes. The replaced procedure stays in the module and in
  // the queue, so its body is still compiled and errors in it are still reported. An earlier name
  // of another kind is not replaced and makes addPending fail.
  if (again != pending_.end() && out_.globals[again->second].kind == GlobalKind::Procedure) {
    out_.globals[again->second].procedure = p;
    return;
  }
  GlobalDeclaration d;
  d.name = decl.name;
  d.kind = GlobalKind::Procedure;
  d.procedure = p;
  if (const GlobalEntry* e = globals_.findGlobal(decl.name)) {
    if (e->kind != GlobalKind::Procedure) fail(cerr::NameRedefined, decl.line, decl.column, decl.name);
    d.index = e->index;
    d.isNew = false;
  } else {
    d.index = nextProcSlot_++;
  }
  addPending(std::move(d), decl.line, decl.column);
}

namespace {

bool isNamed(const std::u16string& a, std::u16string_view b) { return automation::equalsNoCase(a, b); }

}  // namespace

// Builds the class from its members in text order, then checks that property accessors agree, and
// last declares the class name. Constants are kept apart from the members and take no member id.
void Compiler::declareClass(const ClassDecl& decl) {
  auto owned = std::make_unique<ClassDef>();
  ClassDef* c = owned.get();
  c->name = decl.name;
  c->module = module_;
  module_->classes.push_back(std::move(owned));
  auto addMember = [&](ClassMember m, int line, int column) -> ClassMember& {
    if (c->byName.count(m.name)) fail(cerr::NameRedefined, line, column, m.name);
    // Ids are the position plus one, while byName holds the plain position: the first member has
    // id 1 and position 0. Id 0, which Automation reserves for the default member, is therefore
    // never given out.
    m.id = static_cast<automation::DispId>(c->members.size() + 1);
    c->byName.emplace(m.name, static_cast<uint32_t>(c->members.size()));
    c->members.push_back(std::move(m));
    // The reference points into the list of members and holds only until the next member is added.
    return c->members.back();
  };
  for (const StmtPtr& s : decl.members) {
    if (s->kind == StmtKind::Dim) {
      const auto& dim = static_cast<const DimStmt&>(*s);
      for (const VarDecl& v : dim.vars) {
        FieldDef f;
        f.name = v.name;
        f.isArray = v.isArray;
        // The bound is read from the value of its node without evaluating anything, so it has to
        // be a literal already.
        for (const ExprPtr& b : v.bounds) f.upperBounds.push_back(automation::toLong(b->value));
        ClassMember m;
        m.name = v.name;
        m.kind = ClassMember::Kind::Field;
        m.isPublic = dim.visibility != Visibility::Private;
        // Fields are numbered on their own, apart from members: a field that follows two methods
        // is member 2 but field 0.
        m.field = static_cast<uint32_t>(c->fields.size());
        c->fields.push_back(std::move(f));
        addMember(std::move(m), v.line, v.column);
      }
    } else if (s->kind == StmtKind::Const) {
      for (const auto& [name, value] : static_cast<const ConstStmt&>(*s).items) {
        if (c->byName.count(name) || c->constants.count(name)) fail(cerr::NameRedefined, s->line, s->column, name);
        c->constants.emplace(name, constantValue(*value));
      }
    } else if (s->kind == StmtKind::Procedure) {
      const auto& pd = static_cast<const ProcDecl&>(*s);
      Procedure* p = newProcedure(pd.name, pd.procKind, ProcRole::Procedure);
      p->line = pd.line;
      p->owner = c;
      p->isPublic = pd.visibility != Visibility::Private;
      p->paramCount = static_cast<uint32_t>(pd.params.size());
      for (const Param& prm : pd.params) p->byVal.push_back(prm.byVal ? 1 : 0);
      for (uint8_t b : p->byVal) p->anyByVal = p->anyByVal || b;
      procBodies_.emplace_back(&pd, p);
      ClassMember* m = nullptr;
      bool isProperty = pd.procKind == ProcKind::PropertyGet || pd.procKind == ProcKind::PropertyLet ||
                        pd.procKind == ProcKind::PropertySet;
      int32_t existing = c->find(pd.name);
      // Property Get, Let and Set of one name share a single member, each filling its own pointer.
      // Any other second use of the name goes to addMember and fails there.
      if (isProperty && existing >= 0 &&
          c->members[static_cast<std::size_t>(existing)].kind == ClassMember::Kind::Property) {
        m = &c->members[static_cast<std::size_t>(existing)];
      } else {
        ClassMember nm;
        nm.name = pd.name;
        nm.kind = isProperty ? ClassMember::Kind::Property : ClassMember::Kind::Method;
        nm.isPublic = p->isPublic;
        m = &addMember(std::move(nm), pd.line, pd.column);
      }
      Procedure** slot = pd.procKind == ProcKind::PropertyGet   ? &m->get
                         : pd.procKind == ProcKind::PropertyLet ? &m->let
                         : pd.procKind == ProcKind::PropertySet ? &m->set
                                                                : &m->method;
      // A filled slot means the same accessor was declared twice, such as two Property Get of one
      // name.
      if (*slot) fail(cerr::NameRedefined, pd.line, pd.column, pd.name);
      *slot = p;
      // One public accessor is enough to make the member public; each procedure still keeps its
      // own isPublic.
      if (p->isPublic) m->isPublic = true;
      if (pd.isDefault) {
        // A class has at most one default member, and marking a second procedure fails even if it
        // is another accessor of the same property.
        if (c->defaultMember >= 0) fail(cerr::MultipleDefault, pd.line, pd.column);
        c->defaultMember = c->find(pd.name);
      }
      if (pd.procKind == ProcKind::Sub && isNamed(pd.name, u"Class_Initialize")) c->initialize = p;
      if (pd.procKind == ProcKind::Sub && isNamed(pd.name, u"Class_Terminate")) c->terminate = p;
    }
  }
  // A property's writers take one argument more than its reader.
  for (const ClassMember& m : c->members) {
    if (m.kind != ClassMember::Kind::Property) continue;
    // getArgs is the number of index arguments, or -1 while unknown. A Get with 1 parameter
    // requires a Let with 2. Without a Get, the Let sets the number for the Set: a Let with 3
    // parameters gives 2, so the Set must have 3 as well.
    int getArgs = m.get ? static_cast<int>(m.get->paramCount) : -1;
    for (const Procedure* w : {m.let, m.set}) {
      if (!w) continue;
      if (getArgs >= 0 && static_cast<int>(w->paramCount) != getArgs + 1) {
        fail(cerr::InconsistentPropertyArgs, w->line, 0);
      }
      getArgs = static_cast<int>(w->paramCount) - 1;
    }
  }
  GlobalDeclaration d;
  d.name = decl.name;
  d.kind = GlobalKind::Class;
  d.cls = c;
  if (const GlobalEntry* e = globals_.findGlobal(decl.name)) {
    if (e->kind != GlobalKind::Class) fail(cerr::NameRedefined, decl.line, decl.column, decl.name);
    d.index = e->index;
    d.isNew = false;
  } else {
    d.index = nextClassSlot_++;
  }
  addPending(std::move(d), decl.line, decl.column);
  classBodies_.emplace_back(&decl, c);
}

// ---- procedures ----

void Compiler::declareLocals(const StmtList& body) {
  // Gives slots to the variables of a body before any of its code is emitted, going into nested
  // blocks, since a Dim in a block holds for the whole procedure. Parameters are in locals
  // already, so a Dim with the name of a parameter fails as redefined.
  Procedure* proc = ps_->proc;
  auto addSlot = [&](const std::u16string& name, int line, int column) {
    if (ps_->locals.count(name)) fail(cerr::NameRedefined, line, column, name);
    // Dim in an Execute text declares the variable in the procedure it runs in
    // when that procedure names it.
    if (proc->role == ProcRole::Chunk) {
      Resolved r = resolve(name, nullptr, false, false);
      if (r.kind == Resolved::Outer) {
        // No local slot is made in this case. The outer slot is remembered, and compileGlobalCode
        // emits a DeclareOuter for it ahead of the first statement.
        ps_->outerDims.push_back(r.index);
        return;
      }
    }
    LocalInfo info;
    // localCount and localNames must grow together, as the position in localNames is the slot
    // number.
    info.slot = proc->localCount++;
    proc->localNames.push_back(name);
    ps_->locals.emplace(name, info);
  };
  for (const StmtPtr& s : body) {
    switch (s->kind) {
      case StmtKind::Dim:
        for (const VarDecl& v : static_cast<const DimStmt&>(*s).vars) addSlot(v.name, v.line, v.column);
        break;
      case StmtKind::Const:
        for (const auto& [name, value] : static_cast<const ConstStmt&>(*s).items) {
          if (ps_->locals.count(name)) fail(cerr::NameRedefined, s->line, s->column, name);
          LocalInfo info;
          info.kind = LocalInfo::Const;
          // A local constant takes no slot; its value lives only in the compiler's table.
          // Constants declared earlier in the same body can be used here, because constantValue
          // looks in locals first.
          info.value = constantValue(*value);
          ps_->locals.emplace(name, std::move(info));
        }
        break;
      case StmtKind::ReDim:
        for (const VarDecl& v : static_cast<const ReDimStmt&>(*s).vars) {
          if (ps_->locals.count(v.name)) continue;
          Resolved r = resolve(v.name, nullptr, false, false);
          // ReDim of a name declared nowhere declares it here.
          if (r.kind == Resolved::Dynamic) addSlot(v.name, v.line, v.column);
        }
        break;
      case StmtKind::If:
        for (const IfBranch& b : static_cast<const IfStmt&>(*s).branches) declareLocals(b.body);
        break;
      case StmtKind::Select:
        for (const CaseClause& c : static_cast<const SelectStmt&>(*s).cases) declareLocals(c.body);
        break;
      case StmtKind::For: declareLocals(static_cast<const ForStmt&>(*s).body); break;
      case StmtKind::ForEach: declareLocals(static_cast<const ForEachStmt&>(*s).body); break;
      case StmtKind::Do: declareLocals(static_cast<const DoStmt&>(*s).body); break;
      case StmtKind::With: declareLocals(static_cast<const WithStmt&>(*s).body); break;
      default: break;
    }
  }
}

// Plain variables need no code, as their slots exist from the start. An array is made each time
// control reaches its Dim.
void Compiler::dimStatement(const DimStmt& s) {
  for (const VarDecl& v : s.vars) {
    if (!v.isArray) continue;
    // An otherwise empty expression that only carries the source position for resolve and
    // reference.
    Expr at;
    at.line = v.line;
    at.column = v.column;
    reference(resolve(v.name, &at), at);
    // A later script text declaring an array the running scripts declared already.
    const GlobalDeclaration* g = ps_->locals.count(v.name) ? nullptr : pendingGlobal(v.name);
    uint32_t flags = g && !g->isNew ? kDimRedeclares : 0;
    // The first operand holds the number of dimensions combined with the redeclaration flag; the
    // bounds follow. Dim a(2, 3) of a new name gives the operands 2, 2, 3.
    std::vector<uint32_t> ops{static_cast<uint32_t>(v.bounds.size()) | flags};
    for (const ExprPtr& b : v.bounds) ops.push_back(static_cast<uint32_t>(automation::toLong(b->value)));
    emit(Op::DimArray, -1);
    // The number of operands varies, so they are appended directly. They must follow the opcode at
    // once, with no emit in between.
    for (uint32_t w : ops) ps_->proc->code.push_back(w);
  }
}

void Compiler::compileGlobalCode(const StmtList& list, ProcRole role) {
  ProcState ps;
  ps.proc = module_->globalCode;
  ps_ = &ps;
  if (role == ProcRole::Chunk) {
    ps.cls = scope_->cls;
    ps.proc->localCount = 1;  // unused result slot keeps the layout of procedures
    ps.proc->localNames.assign(1, u"");
    // Has to run before any code is emitted, because it fixes the slots of the named locals and
    // fills outerDims, which is read below.
    declareLocals(list);
  }
  if (!list.empty()) position(list.front()->line, list.front()->column, false);
  for (uint32_t slot : ps.outerDims) emit(Op::DeclareOuter, slot, 0);
  statements(list);
  finish(ps.proc);
  ps_ = nullptr;
}

// Lays out the slots as parameters, result, named locals, then hidden ones. With 2 parameters,
// they take slots 0 and 1, the result takes 2 and the first Dim takes 3.
void Compiler::compileProcedure(const ProcDecl& decl, Procedure* proc, const ClassDef* cls) {
  ProcState ps;
  ps.proc = proc;
  ps.decl = &decl;
  ps.cls = cls ? cls : proc->owner;
  ps_ = &ps;
  for (uint32_t i = 0; i < decl.params.size(); ++i) {
    const Param& prm = decl.params[i];
    if (ps.locals.count(prm.name)) fail(cerr::NameRedefined, prm.line, prm.column, prm.name);
    LocalInfo info;
    info.kind = LocalInfo::Param;
    info.slot = i;
    ps.locals.emplace(prm.name, info);
    proc->localNames.push_back(prm.name);
  }
  proc->localCount = proc->paramCount + 1;
  proc->localNames.push_back(u"");
  declareLocals(decl.body);
  position(decl.line, decl.column, false);
  statements(decl.body);
  // Gives the final Return the position of the closing line, so that it does not count as part of
  // the last statement.
  position(decl.endLine, decl.endColumn, true);
  finish(proc);
  ps_ = nullptr;
}

void Compiler::compileClass(const ClassDecl&, ClassDef*) {
  // Member procedures are compiled with the other procedures (their owner set).
}

void Compiler::finish(Procedure* proc) {
  // The jumps that exitStatement left for leaving the procedure all land on the one Return emitted
  // next.
  for (uint32_t j : ps_->exitJumps) patch(j, here());
  emit(Op::Return, 0);
  proc->maxStack = static_cast<uint32_t>(ps_->maxDepth) + 1;
}

// ---- statements ----

void Compiler::statements(const StmtList& list) {
  for (const StmtPtr& s : list) {
    // Declarations inside a list produce no code where they stand; their bodies were queued while
    // declaring.
    if (s->kind == StmtKind::Procedure || s->kind == StmtKind::Class) continue;
    statement(*s);
  }
}

void Compiler::statement(const Stmt& s) {
  position(s.line, s.column, true);
  switch (s.kind) {
    case StmtKind::Call: callStatement(static_cast<const CallStmt&>(s)); break;
    case StmtKind::Assign: assignment(static_cast<const AssignStmt&>(s)); break;
    case StmtKind::Dim: dimStatement(static_cast<const DimStmt&>(s)); break;  // arrays are made where reached
    case StmtKind::Const: break;
    case StmtKind::ReDim: redimStatement(static_cast<const ReDimStmt&>(s)); break;
    case StmtKind::Erase: eraseStatement(static_cast<const EraseStmt&>(s)); break;
    case StmtKind::If: ifStatement(static_cast<const IfStmt&>(s)); break;
    case StmtKind::Select: selectStatement(static_cast<const SelectStmt&>(s)); break;
    case StmtKind::For: forStatement(static_cast<const ForStmt&>(s)); break;
    case StmtKind::ForEach: forEachStatement(static_cast<const ForEachStmt&>(s)); break;
    case StmtKind::Do: doStatement(static_cast<const DoStmt&>(s)); break;
    case StmtKind::With: withStatement(static_cast<const WithStmt&>(s)); break;
    case StmtKind::Exit: exitStatement(static_cast<const ExitStmt&>(s)); break;
    case StmtKind::OnError:
      emit(static_cast<const OnErrorStmt&>(s).resumeNext ? Op::OnErrorResumeNext : Op::OnErrorGoto0, 0);
      break;
    case StmtKind::Nop:
    case StmtKind::Procedure:
    case StmtKind::Class: break;
  }
  // A statement must leave the evaluation stack as it found it, and bodies of blocks also start at
  // depth 0, so the check holds for nested statements. A wrong depth change given to emit shows up
  // here at compile time.
  if (ps_->depth != 0) throw CompileError(automation::err::InternalError, s.line, s.column);
}

// A call by plain name goes to callName with the flag for a statement, after which no value may
// remain on the stack. Other forms are compiled as expressions and their value is popped.
void Compiler::callStatement(const CallStmt& s) {
  const Expr& e = *s.call;
  switch (e.kind) {
    case ExprKind::Name: callName(e, {}, true); return;
    case ExprKind::Call:
      if (e.object->kind == ExprKind::Name) {
        callName(*e.object, e.args, true);
        return;
      }
      expression(e);
      emit(Op::Pop, -1);
      return;
    default:
      expression(e);
      emit(Op::Pop, -1);
      return;
  }
}

void Compiler::assignment(const AssignStmt& s) {
  const Expr& target = *s.target;
  switch (target.kind) {
    case ExprKind::Name: assignName(target, s.value.get(), s.isSet); return;
    case ExprKind::Member: {
      if (target.object) {
        if (target.object->kind == ExprKind::Me)
          emit(Op::LoadMe, 1);
        else
          expression(*target.object);
      } else {
        withObject(target);
      }
      // The object is evaluated before the value. The store takes both and leaves one result,
      // hence the change of -1 and the Pop after it.
      expression(*s.value);
      emit(s.isSet ? Op::SetMember : Op::PutMember, memberSite(target.name), 0, -1);
      emit(Op::Pop, -1);
      return;
    }
    case ExprKind::Call: assignIndexed(target, *s.value, s.isSet); return;
    default:
      // The value is still evaluated, with its side effects and errors, before the illegal
      // assignment is raised at run time.
      expression(*s.value);
      emit(Op::Pop, -1);
      raiseError(automation::err::IllegalAssignment, {});
      return;
  }
}

void Compiler::assignName(const Expr& target, const Expr* value, bool isSet) {
  Resolved r = resolve(target.name, &target);
  if (r.kind == Resolved::ClassMethod) {
    expression(*value);
    if (r.member->kind != ClassMember::Kind::Property) {
      emit(Op::Pop, -1);
      raiseError(automation::err::IllegalAssignment, target.name);
      return;
    }
    // The operand packs the member's position into the low 24 bits and the accessor above them, 1
    // for Let and 2 for Set: a Set on member 5 gives 0x02000005. The call replaces the one
    // argument with its result, so the depth does not change.
    emit(Op::CallMe, r.index | ((isSet ? 2u : 1u) << 24), 1, 0);
    emit(Op::Pop, -1);
    return;
  }
  // The special forms are tried for plain assignments only. appendInPlace emits nothing when it
  // answers false, so the general path can start afresh.
  if (!isSet && (appendInPlace(target, r, *value) || letArithmetic(r, *value))) return;
  expression(*value);
  store(r, isSet, target);
}

// "s = s & a & b": the pieces are appended to the variable's own text, so
// that building a text piece by piece takes linear time. Only when the pieces
// cannot change the variable while they are worked out.
bool Compiler::appendInPlace(const Expr& target, const Resolved& r, const Expr& value) {
  if (!isVariable(r) || r.kind == Resolved::Dynamic) return false;
  std::vector<const Expr*> pieces;
  const Expr* e = &value;
  // The & operator groups to the left, so s & a & b is (s & a) & b. Walking down the left side
  // collects b, then a, and ends at s, which must be the assigned variable. The loop that emits
  // the appends therefore runs backwards, to append a before b.
  while (e->kind == ExprKind::Binary && e->op == OpKind::Concat) {
    pieces.push_back(e->rhs.get());
    e = e->object.get();
  }
  if (pieces.empty() || e->kind != ExprKind::Name || !automation::equalsNoCase(e->name, target.name)) {
    return false;
  }
  for (const Expr* p : pieces) {
    if (!isPure(*p)) return false;
  }
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    reference(r, target);
    expression(**it);
    emit(Op::Append, -2);
  }
  return true;
}

// Accepts constants, declared variables, operators and calls of built-in functions whose arguments
// are accepted too. Anything else answers false, including script procedures, members and names
// known only at run time; for the callers here that merely selects the general code.
bool Compiler::isPure(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Literal: return true;
    case ExprKind::Name: {
      Resolved r = resolve(e.name, &e, false, false);
      return r.kind == Resolved::Constant || (isVariable(r) && r.kind != Resolved::Dynamic);
    }
    case ExprKind::Paren:
    case ExprKind::Unary: return isPure(*e.object);
    case ExprKind::Binary: return isPure(*e.object) && isPure(*e.rhs);
    case ExprKind::Call: {
      if (e.object->kind != ExprKind::Name) return false;
      Resolved r = resolve(e.object->name, e.object.get(), true, false);
      if (r.kind != Resolved::Builtin) return false;
      for (const ExprPtr& a : e.args) {
        if (!isPure(*a)) return false;
      }
      return true;
    }
    default: return false;
  }
}

void Compiler::assignIndexed(const Expr& target, const Expr& value, bool isSet) {
  const Expr& callee = *target.object;
  uint32_t argc = static_cast<uint32_t>(target.args.size());
  if (callee.kind == ExprKind::Name) {
    Resolved r = resolve(callee.name, &callee);
    if (r.kind == Resolved::ClassMethod && r.member->kind == ClassMember::Kind::Property) {
      arguments(target.args, nullptr, ArgMode::Values);
      expression(value);
      // The call takes the indices and the value, argc + 1 in all, and leaves one result. With 2
      // indices the stack goes up by 3 and down by 2, and the Pop removes the last.
      emit(Op::CallMe, r.index | ((isSet ? 2u : 1u) << 24), argc + 1, -static_cast<int>(argc));
      emit(Op::Pop, -1);
      return;
    }
    if (Op op; !isSet && variableOp(r, Op::StoreIndexLocal, op)) {
      // An index left in its local is read after the value: only a value that
      // cannot change the local may leave it there.
      uint32_t at = 0;
      if (isPure(value))
        at = indexArguments(target.args);
      else
        arguments(target.args, nullptr, ArgMode::Values);
      expression(value);
      // A nonzero at means the index was left in its local, so only the value is on the stack and
      // the change is -1. Otherwise the indices and the value are taken, -3 for two indices. The
      // word at itself is appended as the last operand.
      emit(op, r.index, argc, at ? -1 : -static_cast<int>(argc) - 1);
      ps_->proc->code.push_back(at);
      return;
    }
    if (isVariable(r)) {
      reference(r, callee);
      arguments(target.args, nullptr, ArgMode::Values);
      expression(value);
      // Takes the reference, the indices and the value, and leaves nothing.
      emit(isSet ? Op::SetIndex : Op::StoreIndex, argc, -static_cast<int>(argc) - 2);
      return;
    }
    raiseError(automation::err::IllegalAssignment, callee.name);
    return;
  }
  if (callee.kind == ExprKind::Member) {
    if (callee.object) {
      if (callee.object->kind == ExprKind::Me)
        emit(Op::LoadMe, 1);
      else
        expression(*callee.object);
    } else {
      withObject(callee);
    }
    arguments(target.args, nullptr, ArgMode::Values);
    expression(value);
    // Object, indices and value are taken and one result is left, so the change is argc + 1
    // downwards, and the Pop clears the result.
    emit(isSet ? Op::SetMember : Op::PutMember, memberSite(callee.name), argc, -static_cast<int>(argc) - 1);
    emit(Op::Pop, -1);
    return;
  }
  if (callee.kind == ExprKind::Call) {
    // x(0)(1) = v stores into the array inside x(0) in place; the outer
    // arrays stay locked against ReDim until the store is done.
    emit(Op::LockMark, 1);
    elementReference(callee);
    arguments(target.args, nullptr, ArgMode::Values);
    expression(value);
    emit(isSet ? Op::SetIndex : Op::StoreIndex, argc, -static_cast<int>(argc) - 2);
    // The mark is still on the stack after the store. An Empty is pushed on top of it, LockRelease
    // brings the two down to one entry, and the Pop removes that one.
    emit(Op::PushEmpty, 1);
    emit(Op::LockRelease, -1);
    emit(Op::Pop, -1);
    return;
  }
  raiseError(automation::err::IllegalAssignment, {});
}

// A reference to an element of a variable's array, or of an element's array
// in turn; any other expression gives its value.
void Compiler::elementReference(const Expr& e) {
  // For x(0)(1) = v this is called with x(0): it pushes a reference to x, then the index 0, and
  // RefIndex turns the two into a reference to the element. The caller adds the index 1 and v for
  // the store.
  if (e.kind == ExprKind::Name) {
    Resolved r = resolve(e.name, &e);
    if (isVariable(r))
      reference(r, e);
    else
      load(r, e);
    return;
  }
  if (e.kind == ExprKind::Call && e.parens && (e.object->kind == ExprKind::Name || e.object->kind == ExprKind::Call)) {
    elementReference(*e.object);
    arguments(e.args, nullptr, ArgMode::Values);
    emit(Op::RefIndex, static_cast<uint32_t>(e.args.size()), -static_cast<int>(e.args.size()));
    return;
  }
  expression(e);
}

void Compiler::redimStatement(const ReDimStmt& s) {
  for (const VarDecl& v : s.vars) {
    Expr at;
    at.line = v.line;
    at.column = v.column;
    Resolved r = resolve(v.name, &at);
    if (!isVariable(r)) {
      // A name that cannot be redimensioned fails only when the statement runs, and the remaining
      // names of the statement are still compiled.
      raiseError(automation::err::IllegalAssignment, v.name);
      continue;
    }
    reference(r, at);
    // Unlike those of Dim, these bounds are ordinary expressions worked out each time the
    // statement runs.
    for (const ExprPtr& b : v.bounds) expression(*b);
    emit(Op::ReDim, static_cast<uint32_t>(v.bounds.size()), s.preserve ? 1 : 0, -static_cast<int>(v.bounds.size()) - 1);
  }
}

void Compiler::eraseStatement(const EraseStmt& s) {
  for (const std::u16string& n : s.names) {
    Expr at;
    at.line = s.line;
    at.column = s.column;
    Resolved r = resolve(n, &at);
    if (!isVariable(r)) {
      raiseError(automation::err::TypeMismatch, n);
      continue;
    }
    reference(r, at);
    emit(Op::Erase, -1);
  }
}

void Compiler::ifStatement(const IfStmt& s) {
  std::vector<uint32_t> ends;
  for (std::size_t i = 0; i < s.branches.size(); ++i) {
    const IfBranch& b = s.branches[i];
    bool last = i + 1 == s.branches.size();
    // A branch without a condition is the Else and ends the chain; it needs no jump, as the code
    // after the If follows it directly.
    if (!b.condition) {
      statements(b.body);
      break;
    }
    if (i > 0) position(b.line, b.column, false);
    expression(*b.condition);
    uint32_t skip = jump(Op::JmpFalse, -1);
    statements(b.body);
    if (!last) {
      position(s.branches[i + 1].line, s.branches[i + 1].column, true);
      // A finished branch jumps over the remaining ones, under the position of the next branch
      // line. The last branch falls through, so an If with one ElseIf and no Else has a single
      // such jump.
      ends.push_back(jump(Op::Jmp, 0));
    }
    patch(skip, here());
  }
  for (uint32_t j : ends) patch(j, here());
}

void Compiler::selectStatement(const SelectStmt& s) {
  // The subject is evaluated once and kept in a hidden local, which each test loads again.
  uint32_t subject = hidden();
  uint32_t headerStart = here();
  expression(*s.subject);
  emit(Op::StoreLocal, subject, -1);
  // Keeps the position in the list, not a reference, because a Select nested in one of the cases
  // adds spans and may move the earlier ones.
  std::size_t span = ps_->proc->resumeSpans.size();
  ps_->proc->resumeSpans.push_back(ResumeSpan{headerStart, here(), 0, 0});
  // The value tested is held aside, so it counts as no literal even when written as one.
  unsigned subjectFlag = 0;
  std::vector<uint32_t> ends;
  for (std::size_t i = 0; i < s.cases.size(); ++i) {
    const CaseClause& c = s.cases[i];
    if (c.isElse) {
      statements(c.body);
      break;
    }
    position(c.line, c.column, false);
    std::vector<uint32_t> toBody;
    for (const CaseTest& t : c.tests) {
      unsigned flags = subjectFlag | literalFlag(*t.first, automation::kRightLiteral, false);
      emit(Op::LoadLocal, subject, 1);
      expression(*t.first);
      if (t.kind == CaseTest::Value) {
        emit(Op::Eq, flags, -1);
        toBody.push_back(jump(Op::JmpTrue, -1));
      } else if (t.kind == CaseTest::Range) {
        // A range takes two tests: for Case 3 To 5 and a subject of 7, 7 >= 3 holds and 7 <= 5
        // fails, so control goes on to the next test. If the first test fails, the upper end is
        // not evaluated.
        emit(Op::Ge, flags, -1);
        uint32_t skip = jump(Op::JmpFalse, -1);
        emit(Op::LoadLocal, subject, 1);
        expression(*t.second);
        emit(Op::Le, subjectFlag | literalFlag(*t.second, automation::kRightLiteral, false), -1);
        toBody.push_back(jump(Op::JmpTrue, -1));
        patch(skip, here());
      } else {
        Op op = t.op == OpKind::Eq   ? Op::Eq
                : t.op == OpKind::Ne ? Op::Ne
                : t.op == OpKind::Lt ? Op::Lt
                : t.op == OpKind::Le ? Op::Le
                : t.op == OpKind::Gt ? Op::Gt
                                     : Op::Ge;
        emit(op, flags, -1);
        toBody.push_back(jump(Op::JmpTrue, -1));
      }
    }
    // Reached when no test of this clause matched. It is patched to the start of the next clause,
    // or to the end of the Select after the last one.
    uint32_t next = jump(Op::Jmp, 0);
    for (uint32_t j : toBody) patch(j, here());
    statements(c.body);
    if (i + 1 < s.cases.size())
      position(s.cases[i + 1].line, s.cases[i + 1].column, true);
    else
      position(s.endLine, s.endColumn, true);
    ends.push_back(jump(Op::Jmp, 0));
    patch(next, here());
  }
  for (uint32_t j : ends) patch(j, here());
  // The target is set ahead of the ClearLocal, so the hidden slot is cleared on this way out too.
  ps_->proc->resumeSpans[span].target = here();
  emit(Op::ClearLocal, subject, 0);
}

void Compiler::forStatement(const ForStmt& s) {
  Resolved r = resolve(s.var->name, s.var.get());
  if (!isVariable(r)) fail(cerr::InvalidForControl, s.var->line, s.var->column);
  // The step must take the slot right after limits, since it is cleared below as limits + 1. No
  // other hidden slot may be taken between these two calls.
  uint32_t limits = hidden();
  hidden();  // the step
  reference(r, *s.var);
  expression(*s.from);
  expression(*s.to);
  if (s.step)
    expression(*s.step);
  else
    literal(Variant::integer(1));
  // Takes the reference, start, end and step, four entries. Its second operand is the address to
  // go to when the body is not to run, unknown as yet and patched below.
  emit(Op::ForInit, limits, 0, -4);
  uint32_t exitOperand = here() - 1;
  uint32_t top = here();
  ps_->loops.push_back(LoopInfo{true, {}, ps_->cleanup.size()});
  statements(s.body);
  position(s.nextLine, s.nextColumn, true);
  // For a local variable the slot goes into the instruction, whose operands are variable, limits
  // and top, so no reference is pushed on each round.
  if (r.kind == Resolved::Local) {
    emit(Op::ForNextLocal, r.index, 0);
    ps_->proc->code.push_back(limits);
    ps_->proc->code.push_back(top);
  } else {
    reference(r, *s.var);
    emit(Op::ForNext, limits, top, -1);
  }
  // Both the ended loop and Exit For arrive at the two ClearLocal instructions, so the hidden
  // slots are emptied either way.
  patch(exitOperand, here());
  for (uint32_t j : ps_->loops.back().exits) patch(j, here());
  ps_->loops.pop_back();
  emit(Op::ClearLocal, limits, 0);
  emit(Op::ClearLocal, limits + 1, 0);
}

void Compiler::forEachStatement(const ForEachStmt& s) {
  Resolved r = resolve(s.var->name, s.var.get());
  if (!isVariable(r)) fail(cerr::InvalidForControl, s.var->line, s.var->column);
  uint32_t state = hidden();
  reference(r, *s.var);
  // An array variable is walked in place (and locked while the loop runs).
  argument(*s.collection, true, false);
  // Takes the reference to the loop variable and the collection. The second operand is the exit
  // address, patched once the end of the loop is known.
  emit(Op::ForEachInit, state, 0, -2);
  uint32_t exitOperand = here() - 1;
  // A collection that could not be had (under On Error Resume Next) enters the body once with
  // its own error; the Next then fails as "not a collection" and goes on after the loop.
  uint32_t top = here();
  ps_->cleanup.push_back(state);
  // Its own state is cleared where the loop ends, which Exit For jumps to.
  ps_->loops.push_back(LoopInfo{true, {}, ps_->cleanup.size()});
  statements(s.body);
  position(s.nextLine, s.nextColumn, true);
  reference(r, *s.var);
  emit(Op::ForEachNext, state, top, -1);
  uint32_t exit = here();
  emit(Op::ClearLocal, state, 0);
  patch(exitOperand, exit);
  for (uint32_t j : ps_->loops.back().exits) patch(j, exit);
  ps_->loops.pop_back();
  ps_->cleanup.pop_back();
}

void Compiler::doStatement(const DoStmt& s) {
  ps_->loops.push_back(LoopInfo{false, {}, ps_->cleanup.size()});
  uint32_t top = here();
  std::vector<uint32_t> exits;
  if (s.condition && s.conditionFirst) {
    expression(*s.condition);
    exits.push_back(jump(s.until ? Op::JmpTrue : Op::JmpFalse, -1));
    statements(s.body);
    position(s.loopLine, s.loopColumn, true);
    // A backward jump can be patched at once, since top is known. It goes to the condition, which
    // is tested again before each round.
    patch(jump(Op::Jmp, 0), top);
  } else if (s.condition) {
    statements(s.body);
    position(s.loopLine, s.loopColumn, true);
    expression(*s.condition);
    // At the foot of the loop the jump goes back rather than out, so its sense is the reverse of
    // the one above: Until repeats on False and While repeats on True.
    patch(jump(s.until ? Op::JmpFalse : Op::JmpTrue, -1), top);
  } else {
    statements(s.body);
    position(s.loopLine, s.loopColumn, true);
    patch(jump(Op::Jmp, 0), top);
  }
  for (uint32_t j : exits) patch(j, here());
  for (uint32_t j : ps_->loops.back().exits) patch(j, here());
  ps_->loops.pop_back();
}

void Compiler::withStatement(const WithStmt& s) {
  uint32_t slot = hidden();
  expression(*s.object);
  emit(Op::SetLocal, slot, -1);
  // The innermost With is last in withSlots, and must be there only while its body is compiled.
  // The slot is also put in cleanup, so that an Exit leaving a loop around this With clears it.
  ps_->withSlots.push_back(slot);
  ps_->cleanup.push_back(slot);
  statements(s.body);
  ps_->cleanup.pop_back();
  ps_->withSlots.pop_back();
  position(s.endLine, s.endColumn, true);
  emit(Op::ClearLocal, slot, 0);
}

// Finds the nearest loop of the wanted kind and passes over others between: Exit Do inside a For
// leaves the Do around it. For and For Each both count as For.
void Compiler::exitStatement(const ExitStmt& s) {
  if (s.what == ExitKind::Do || s.what == ExitKind::For) {
    bool isFor = s.what == ExitKind::For;
    for (auto it = ps_->loops.rbegin(); it != ps_->loops.rend(); ++it) {
      if (it->isFor != isFor) continue;
      // Clears the slots of blocks opened inside the loop being left, innermost first. For Exit Do
      // within a For Each within a Do, cleanup holds 1 entry and the Do recorded 0, so one
      // ClearLocal is emitted.
      for (std::size_t k = ps_->cleanup.size(); k > it->cleanupDepth; --k) {
        emit(Op::ClearLocal, ps_->cleanup[k - 1], 0);
      }
      it->exits.push_back(jump(Op::Jmp, 0));
      return;
    }
    fail(cerr::InvalidExit, s.line, s.column);
  }
  ps_->exitJumps.push_back(jump(Op::Jmp, 0));
}

// ---- emitting ----

void Compiler::emit(Op op, int delta) {
  // The delta is the net change of the evaluation stack. Depth is counted in the order code is
  // emitted, without following jumps, so the paths that meet at a jump target must arrive with
  // equal depth. The highest depth seen sizes the stack in finish.
  ps_->proc->code.push_back(static_cast<uint32_t>(op));
  ps_->depth += delta;
  if (ps_->depth > ps_->maxDepth) ps_->maxDepth = ps_->depth;
}

// The last argument is the depth change in each of the overloads; those before it are operands.
// With two arguments, emit(op, 1) therefore writes no operand.
void Compiler::emit(Op op, uint32_t a, int delta) {
  emit(op, delta);
  ps_->proc->code.push_back(a);
}

void Compiler::emit(Op op, uint32_t a, uint32_t b, int delta) {
  emit(op, delta);
  ps_->proc->code.push_back(a);
  ps_->proc->code.push_back(b);
}

// Emits a jump with 0 as a placeholder target and returns the index of that operand for patch. It
// is an index because the code may move in memory as it grows.
uint32_t Compiler::jump(Op op, int delta) {
  emit(op, 0, delta);
  return here() - 1;
}

void Compiler::patch(uint32_t operand, uint32_t target) { ps_->proc->code[operand] = target; }

void Compiler::position(int line, int column, bool statement) {
  auto& positions = ps_->proc->positions;
  uint32_t pc = here();
  if (!positions.empty() && positions.back().pc == pc) {
    // Several positions at one code address become one entry with the latest line and column. The
    // statement mark is kept once set, so a later call with false does not lose the start of a
    // statement.
    positions.back() = CodePosition{pc, line, column, statement || positions.back().statement};
    return;
  }
  positions.push_back(CodePosition{pc, line, column, statement});
}

// Takes a slot with an empty name that is not entered in locals, so script code cannot name it.
// Slots are not reused: two Select blocks in a row take two.
uint32_t Compiler::hidden() {
  ps_->proc->localNames.push_back(u"");
  return ps_->proc->localCount++;
}

void Compiler::raiseError(int32_t number, const std::u16string& subject) {
  // The number is carried as an unsigned word with its bits unchanged, and the subject goes into
  // the table of constants, because operands are single words.
  emit(Op::Raise, static_cast<uint32_t>(number), constant(Variant(std::u16string_view(subject))), 0);
}

// Appends without looking for an equal value, so the same literal used twice takes two entries.
// The table belongs to the current procedure, and an index means nothing in another one.
uint32_t Compiler::constant(Variant v) {
  ps_->proc->constants.push_back(std::move(v));
  return static_cast<uint32_t>(ps_->proc->constants.size() - 1);
}

}  // namespace vbscript
