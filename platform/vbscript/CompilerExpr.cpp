/*
 * Lowers expression trees to stack instructions appended to the code of the procedure in ps_. The
 * dispatcher picks a routine by node kind, and each expression it compiles leaves one value on the
 * operand stack; the last argument of emit is the change in stack depth, so every path has to keep
 * that count right. Names go through resolve, whose Resolved result then selects the load,
 * reference, store or indexing instruction. Resolving can itself add an implicit local and a name
 * site, so code that merely asks about a name passes implicit as false. Some errors stop
 * compilation through fail, while others go through raiseError and are followed by whatever push
 * keeps the depth right.
 */
#include <algorithm>

#include "CompilerImpl.h"
#include "automation/AutomationError.h"
#include "automation/VariantOps.h"

namespace vbscript {

using automation::Variant;

namespace {

// Sees through any depth of parentheses, so "((5))" is still found to be a literal. Argument
// passing does not use it: there "(x)" must stay a Paren node, which makes it a value and not a
// reference.
const Expr& unwrap(const Expr& e) {
  const Expr* p = &e;
  while (p->kind == ExprKind::Paren) p = p->object.get();
  return *p;
}

// The default stands for Ge alone, because binaryOperator calls this for the six comparisons only.
Op compareOp(OpKind k) {
  switch (k) {
    case OpKind::Eq: return Op::Eq;
    case OpKind::Ne: return Op::Ne;
    case OpKind::Lt: return Op::Lt;
    case OpKind::Le: return Op::Le;
    case OpKind::Gt: return Op::Gt;
    default: return Op::Ge;
  }
}

}  // namespace

void Compiler::expression(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Literal: literal(e.value); return;
    case ExprKind::Name: name(e); return;
    case ExprKind::Member: member(e); return;
    case ExprKind::Call: call(e); return;
    case ExprKind::Me:
      // Me without a class is refused while compiling, unlike a leading dot outside With, which
      // withObject turns into a raised error.
      if (!ps_->cls) fail(cerr::InvalidMe, e.line, e.column);
      emit(Op::LoadMe, 1);
      return;
    case ExprKind::New: newObject(e); return;
    case ExprKind::Unary: unary(e); return;
    case ExprKind::Binary: binary(e); return;
    case ExprKind::Paren: expression(*e.object); return;
    case ExprKind::Missing: emit(Op::PushMissing, 1); return;
  }
}

// Common values have instructions of their own; the rest, such as strings, go to the constant
// table and are pushed by index. Constants found by resolve come through here too, so a Const
// costs the same as the literal.
void Compiler::literal(const Variant& v) {
  switch (v.vt()) {
    case automation::vtEmpty: emit(Op::PushEmpty, 1); return;
    case automation::vtNull: emit(Op::PushNull, 1); return;
    case automation::vtBoolean: emit(v.boolValue() ? Op::PushTrue : Op::PushFalse, 1); return;
    case automation::vtObject:
      // Of the object values only Nothing has an instruction; another object falls to the constant
      // table.
      if (v.isNothing()) {
        emit(Op::PushNothing, 1);
        return;
      }
      break;
    case automation::vtInteger:
      // The value is widened with its sign before it becomes an operand word, so -1 is stored as
      // 0xFFFFFFFF and reads back as -1 when taken as a signed 32-bit number.
      emit(Op::PushInt, static_cast<uint32_t>(static_cast<int32_t>(v.integerValue())), 1);
      return;
    default: break;
  }
  emit(Op::PushConst, constant(v), 1);
}

void Compiler::unary(const Expr& e) {
  const Expr& operand = unwrap(*e.object);
  // Unary plus adds no instruction: the operand's value passes through unchanged.
  if (e.op == OpKind::Plus) {
    expression(*e.object);
    return;
  }
  if (e.op == OpKind::Neg) {
    // A minus before a number literal is folded, so "-5" is pushed as one literal with no Neg. If
    // negate throws, control falls to the general way below and the Neg instruction is emitted.
    if (operand.kind == ExprKind::Literal && operand.value.isNumeric()) {
      try {
        literal(automation::negate(operand.value));
        return;
      } catch (const automation::AutomationError&) {
        // left for run time, where it raises
      }
    }
    expression(*e.object);
    emit(Op::Neg, 0);
    return;
  }
  // Any operator other than Plus and Neg is compiled as Not.
  expression(*e.object);
  emit(Op::Not, 0);
}

// Returns flag when the operand is a literal marked literalConst or, if constants is set, a name
// that resolves to a numeric or string constant; otherwise 0. Returning the bit itself lets a
// caller combine the answers for two sides with |.
unsigned Compiler::literalFlag(const Expr& e, unsigned flag, bool constants) {
  const Expr& u = unwrap(e);
  if (u.kind == ExprKind::Literal) return u.literalConst ? flag : 0;
  if (constants && u.kind == ExprKind::Name) {
    // Asking must not declare anything: implicit is false, so an unknown name comes back as
    // Dynamic and creates no local.
    Resolved r = resolve(u.name, &u, false, false);
    if (r.kind == Resolved::Constant && (r.value.isNumeric() || r.value.isString())) return flag;
  }
  return 0;
}

// "a & b & c ...": the operands are pushed in order and joined by one
// instruction at the text's final size. A pair of & converts its operands
// (default properties of objects, errors for arrays) as soon as its right
// operand is known; ConcatCheck does that work before each operand whose
// evaluation could be seen (a call, a variable, an expression), so that side
// effects and errors come in the order and at the operand they always did.
bool Compiler::concatChain(const Expr& e) {
  // The walk goes down the left side, so operands are gathered from last to first and then
  // reversed: "a & b & c" gives c, b, then a. Parentheses end the walk, so in "a & (b & c)" the
  // right side is a single operand.
  std::vector<const Expr*> operands;
  const Expr* left = &e;
  while (left->kind == ExprKind::Binary && left->op == OpKind::Concat) {
    operands.push_back(left->rhs.get());
    left = left->object.get();
  }
  // Only right operands are counted here. A plain "a & b" has one, so it is left to binary and its
  // Concat instruction.
  if (operands.size() < 2) return false;
  operands.push_back(left);
  std::reverse(operands.begin(), operands.end());
  // A very long chain joins in groups, so that it needs few operand slots.
  constexpr uint32_t kGroup = 64;
  // count is how many operands of the current group are on the stack, checked how many of those
  // are already converted. For variables a & b & c & d, ConcatCheck 2,0 comes before c,
  // ConcatCheck 3,2 before d, and ConcatJoin 4,3 ends the chain with a depth change of -3.
  uint32_t count = 0, checked = 0;
  for (const Expr* operand : operands) {
    // With fewer than two operands pushed there is no complete pair yet, so nothing is due for
    // conversion.
    if (count >= 2 && checked < count && !literalFlag(*operand, 1)) {
      emit(Op::ConcatCheck, count, checked, 0);
      checked = count;
    }
    expression(*operand);
    if (++count == kGroup) {
      // The 64 operands become one text, a change of -63. That text is the first operand of the
      // next group and counts as checked, since it is already converted.
      emit(Op::ConcatJoin, count, checked, 1 - static_cast<int>(count));
      count = checked = 1;
    }
  }
  // The last operand may have just filled a group, as with 64 or 127 operands; the joined text is
  // then already the result.
  if (count == 1) return true;
  emit(Op::ConcatJoin, count, checked, 1 - static_cast<int>(count));
  return true;
}

void Compiler::binary(const Expr& e) {
  if (e.op == OpKind::Concat && concatChain(e)) return;
  // A long operator chain is a deep left spine: it is walked, not recursed.
  std::vector<const Expr*> spine;
  // Nodes are collected from the outermost inwards and replayed in reverse. "a - b - c" gives a,
  // b, Sub, c, Sub, which keeps evaluation left to right. Chains of & met on this spine under
  // another operator are emitted pair by pair, because concatChain looks only at the top node.
  const Expr* left = &e;
  while (left->kind == ExprKind::Binary) {
    spine.push_back(left);
    left = left->object.get();
  }
  expression(*left);
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    expression(*(*it)->rhs);
    binaryOperator(**it);
  }
}

// Expects both operands on the stack, left below right, and replaces them with one result, hence
// -1 throughout.
void Compiler::binaryOperator(const Expr& e) {
  switch (e.op) {
    case OpKind::Add: emit(Op::Add, -1); return;
    case OpKind::Sub: emit(Op::Sub, -1); return;
    case OpKind::Mul: emit(Op::Mul, -1); return;
    case OpKind::Div: emit(Op::Div, -1); return;
    case OpKind::IntDiv: emit(Op::IntDiv, -1); return;
    case OpKind::Mod: emit(Op::Mod, -1); return;
    case OpKind::Pow: emit(Op::Pow, -1); return;
    case OpKind::Concat: emit(Op::Concat, -1); return;
    case OpKind::And: emit(Op::And, -1); return;
    case OpKind::Or: emit(Op::Or, -1); return;
    case OpKind::Xor: emit(Op::Xor, -1); return;
    case OpKind::Eqv: emit(Op::Eqv, -1); return;
    case OpKind::Imp: emit(Op::Imp, -1); return;
    case OpKind::Is: emit(Op::Is, -1); return;
    case OpKind::Eq:
    case OpKind::Ne:
    case OpKind::Lt:
    case OpKind::Le:
    case OpKind::Gt:
    case OpKind::Ge: {
      // A text meets a number written in the comparison by the literal rules; a Const is a value.
      unsigned flags = literalFlag(*e.object, automation::kLeftLiteral, false) |
                       literalFlag(*e.rhs, automation::kRightLiteral, false);
      emit(compareOp(e.op), flags, -1);
      return;
    }
    default: fail(cerr::SyntaxError, e.line, e.column);
  }
}

void Compiler::name(const Expr& e) { load(resolve(e.name, &e), e); }

// Pushes the object of the innermost With from the slot that holds it. Outside a With it raises an
// error instead, and the PushEmpty stands in for the object so that the member access after it
// finds the depth it counts on.
void Compiler::withObject(const Expr& at) {
  if (ps_->withSlots.empty()) {
    raiseError(505, at.name);
    emit(Op::PushEmpty, 1);
    return;
  }
  emit(Op::LoadLocal, ps_->withSlots.back(), 1);
}

void Compiler::member(const Expr& e) {
  if (e.object) {
    expression(*e.object);
  } else {
    withObject(e);
  }
  // The object is replaced by the member's result, so the depth does not change.
  emit(Op::CallMember, memberSite(e.name), 0, 0);
}

// The class is named by a string constant rather than a slot; no lookup of the class takes place
// here.
void Compiler::newObject(const Expr& e) { emit(Op::New, constant(Variant(std::u16string_view(e.name))), 1); }

// Tells which names can be passed by reference. Dynamic counts, as the name may prove to be a
// variable at run time; a read-only global does not and is loaded as a value.
bool Compiler::isVariable(const Resolved& r) const {
  switch (r.kind) {
    case Resolved::Local:
    case Resolved::Param:
    case Resolved::Result:
    case Resolved::Global:
    case Resolved::Field:
    case Resolved::Outer:
    case Resolved::Dynamic: return true;
    default: return false;
  }
}

// True for "a(i)" where a is already known to be a variable. A Dynamic name is excluded because
// "a(i)" might then be a procedure call. Resolving for a call also keeps a function's own name
// from being taken for its result variable.
bool Compiler::isElementRef(const Expr& arg) {
  if (arg.kind != ExprKind::Call || !arg.parens || arg.object->kind != ExprKind::Name) return false;
  Resolved r = resolve(arg.object->name, arg.object.get(), true, false);
  return r.kind != Resolved::Dynamic && isVariable(r);
}

// Tells whether an argument will be passed as a reference to an array element. The test for ByVal
// parameters has to agree with the one in arguments; otherwise an element reference could be
// pushed with no LockMark before it.
bool Compiler::needsLock(const std::vector<ExprPtr>& args, const Procedure* known) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (known && i < known->byVal.size() && known->byVal[i]) continue;
    if (isElementRef(*args[i])) return true;
  }
  return false;
}

// Pushes the arguments from left to right. Values passes no references, Refs passes bare variables
// by reference, and RefsAndElements adds array elements. With no known procedure, or for an
// argument beyond its parameter list, ByRef is assumed.
void Compiler::arguments(const std::vector<ExprPtr>& args, const Procedure* known, ArgMode mode) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    bool byRef = mode != ArgMode::Values && !(known && i < known->byVal.size() && known->byVal[i]);
    argument(*args[i], byRef, byRef && mode == ArgMode::RefsAndElements);
  }
}

void Compiler::argument(const Expr& arg, bool byRef, bool elements) {
  if (arg.kind == ExprKind::Missing) {
    emit(Op::PushMissing, 1);
    return;
  }
  if (byRef && arg.kind == ExprKind::Name) {
    Resolved r = resolve(arg.name, &arg);
    if (isVariable(r)) {
      reference(r, arg);
      return;
    }
    load(r, arg);
    return;
  }
  // The array reference and its indexes are folded into one element reference: for "a(1, 2)" three
  // entries are pushed and RefIndex takes the depth down by 2. The indexes themselves are passed
  // as values.
  if (elements && isElementRef(arg)) {
    Resolved r = resolve(arg.object->name, arg.object.get(), true);
    reference(r, *arg.object);
    arguments(arg.args, nullptr, ArgMode::Values);
    emit(Op::RefIndex, static_cast<uint32_t>(arg.args.size()), -static_cast<int>(arg.args.size()));
    return;
  }
  expression(arg);
}

// Returns 0 when the indexes were pushed, or slot + 1 when the one index is a local that the
// instruction can read by itself. The shift by one keeps slot 0 apart from "pushed": slot 0
// returns 1, slot 3 returns 4.
uint32_t Compiler::indexArguments(const std::vector<ExprPtr>& args) {
  if (args.size() == 1 && args[0]->kind == ExprKind::Name) {
    Resolved r = resolve(args[0]->name, args[0].get());
    if (r.kind == Resolved::Local || r.kind == Resolved::Result) return r.index + 1;
    load(r, *args[0]);
    return 0;
  }
  arguments(args, nullptr, ArgMode::Values);
  return 0;
}

// Finds the member of an instruction family by offset from its local form: a Global gives localOp
// + 2. The order in enum Op must match these offsets. Other kinds, such as Dynamic and read-only
// globals, return false and leave op unset.
bool Compiler::variableOp(const Resolved& r, Op localOp, Op& op) {
  // The five follow each other in the same order for each family.
  int at;
  switch (r.kind) {
    case Resolved::Local:
    case Resolved::Result: at = 0; break;
    case Resolved::Param: at = 1; break;
    case Resolved::Global: at = 2; break;
    case Resolved::Field: at = 3; break;
    case Resolved::Outer: at = 4; break;
    default: return false;
  }
  op = static_cast<Op>(static_cast<uint32_t>(localOp) + static_cast<uint32_t>(at));
  return true;
}

// Constants and read-only globals may be read but not assigned, so they pass only when source is
// true. Outer and Dynamic names fail either way and take the general way.
bool Compiler::isOperand(const Resolved& r, bool source) {
  switch (r.kind) {
    case Resolved::Local:
    case Resolved::Result:
    case Resolved::Param:
    case Resolved::Global:
    case Resolved::Field: return true;
    case Resolved::ReadOnlyGlobal:
    case Resolved::Constant: return source;
    default: return false;
  }
}

// Call it only after isOperand has accepted the name: the default encodes everything else as a
// local slot, which would be a wrong address for an Outer or Dynamic name.
uint32_t Compiler::operandWord(const Resolved& r) {
  switch (r.kind) {
    case Resolved::Global:
    case Resolved::ReadOnlyGlobal: return variableWord(VariableKind::Global, r.index);
    case Resolved::Field: return variableWord(VariableKind::Field, r.index);
    case Resolved::Constant: return variableWord(VariableKind::Constant, constant(r.value));
    case Resolved::Param: return variableWord(VariableKind::Param, r.index);
    default: return variableWord(VariableKind::Local, r.index);
  }
}

// "x = a + b" (or a - b, a * b) where x, a and b are variables known when
// compiled or constants: one instruction. Reading a or b has no effect, so
// nothing can be seen to happen in another order.
bool Compiler::letArithmetic(const Resolved& r, const Expr& value) {
  const Expr& e = unwrap(value);
  if (e.kind != ExprKind::Binary || !isOperand(r, false)) return false;
  // A sum with an array element is tried first, since the operands below can only be literals and
  // names.
  if (e.op == OpKind::Add && letElementSum(r, e)) return true;
  Op op;
  switch (e.op) {
    case OpKind::Add: op = Op::AddLet; break;
    case OpKind::Sub: op = Op::SubLet; break;
    case OpKind::Mul: op = Op::MulLet; break;
    default: return false;
  }
  Resolved operands[2];
  for (int i = 0; i < 2; ++i) {
    const Expr& operand = unwrap(i == 0 ? *e.object : *e.rhs);
    if (operand.kind == ExprKind::Literal) {
      operands[i].kind = Resolved::Constant;
      operands[i].value = operand.value;
    } else if (operand.kind == ExprKind::Name) {
      // Nothing may be declared while the form is still being tested. An undeclared name gives
      // Dynamic, is refused below, and is resolved again by the general way, which may then create
      // it.
      operands[i] = resolve(operand.name, &operand, false, false);
    }
    if (!isOperand(operands[i], true)) return false;
  }
  // Target, left, right is the order the instruction reads. The words are built only once both
  // operands are accepted, because a constant operand adds to the constant table. The test below
  // relies on local words being smaller than those of any other kind, and on the Locals
  // instructions following the order Add, Sub, Mul.
  const uint32_t words[3] = {operandWord(r), operandWord(operands[0]), operandWord(operands[1])};
  // Locals of the frame only: the instruction that reads its words as slots.
  if (std::all_of(std::begin(words), std::end(words),
                  [](uint32_t w) { return w < variableWord(VariableKind::Param, 0); }))
    op = static_cast<Op>(static_cast<uint32_t>(op) +
                         (static_cast<uint32_t>(Op::AddLetLocals) - static_cast<uint32_t>(Op::AddLet)));
  emit(op, 0);
  auto& code = ps_->proc->code;
  code.insert(code.end(), std::begin(words), std::end(words));
  // Values other than numbers take the general way: both pushed, the operator, the Let.
  ps_->maxDepth = std::max(ps_->maxDepth, ps_->depth + 2);
  return true;
}

// "x = y + a(i)" or "x = a(i) + y" where x, y, a and i are locals of the frame (the sum of
// a loop over an array): one instruction. Reading y, a or i has no effect; the element is
// read where it stands in the sum.
bool Compiler::letElementSum(const Resolved& r, const Expr& sum) {
  // A function's result lives in a frame slot like a local, so it can serve as x, y or i. The
  // array is held to a stricter test below and must be a true local.
  auto local = [](const Resolved& v) { return v.kind == Resolved::Local || v.kind == Resolved::Result; };
  if (!local(r)) return false;
  const Expr* sides[2] = {&unwrap(*sum.object), &unwrap(*sum.rhs)};
  // Each side is tried as the element with the other as the plain variable; k == 0 means the
  // element stands on the left.
  for (int k = 0; k < 2; ++k) {
    const Expr& element = *sides[k];
    const Expr& other = *sides[1 - k];
    if (element.kind != ExprKind::Call || !element.object || element.object->kind != ExprKind::Name ||
        element.args.size() != 1 || element.args[0]->kind != ExprKind::Name || other.kind != ExprKind::Name) {
      continue;
    }
    Resolved array = resolve(element.object->name, element.object.get(), true, false);
    Resolved index = resolve(element.args[0]->name, element.args[0].get(), false, false);
    Resolved y = resolve(other.name, &other, false, false);
    if (array.kind != Resolved::Local || !local(index) || !local(y)) continue;
    emit(Op::AddLetElementLocals, 0);
    auto& code = ps_->proc->code;
    // With x, y, a and i in slots 0 to 3, "x = y + a(i)" stores 0, 1, 2, 3, and "x = a(i) + y"
    // stores the same words with kElementOnLeft set in the third. The flag shares a word with the
    // array's slot, so slot numbers must stay clear of it.
    code.insert(code.end(), {r.index, y.index, array.index | (k == 0 ? kElementOnLeft : 0u), index.index});
    // Values other than an element of an array and numbers take the general way: both pushed
    // in their order, the operator, the Let.
    ps_->maxDepth = std::max(ps_->maxDepth, ps_->depth + 2);
    return true;
  }
  return false;
}

// Pushes a reference to a variable; a name that is not one falls back to its value. Read-only
// globals arrive here when callName indexes them, not as arguments.
void Compiler::reference(const Resolved& r, const Expr& at) {
  switch (r.kind) {
    case Resolved::Local:
    case Resolved::Result: emit(Op::RefLocal, r.index, 1); return;
    case Resolved::Param: emit(Op::RefParam, r.index, 1); return;
    case Resolved::Global:
    case Resolved::ReadOnlyGlobal: emit(Op::RefGlobal, r.index, 1); return;
    case Resolved::Field: emit(Op::RefField, r.index, 1); return;
    case Resolved::Outer: emit(Op::RefOuter, r.index, 1); return;
    case Resolved::Dynamic: emit(Op::RefDyn, r.index, 1); return;
    default: load(r, at); return;
  }
}

// Every branch leaves one value. A bare name of a procedure or method is a call with no arguments,
// so reading it can run code.
void Compiler::load(const Resolved& r, const Expr& at) {
  switch (r.kind) {
    case Resolved::Local:
    case Resolved::Result: emit(Op::LoadLocal, r.index, 1); return;
    case Resolved::Param: emit(Op::LoadParam, r.index, 1); return;
    case Resolved::Global:
    case Resolved::ReadOnlyGlobal: emit(Op::LoadGlobal, r.index, 1); return;
    case Resolved::Field: emit(Op::LoadField, r.index, 1); return;
    case Resolved::Outer: emit(Op::LoadOuter, r.index, 1); return;
    case Resolved::Dynamic: emit(Op::LoadDyn, r.index, 1); return;
    case Resolved::Constant: literal(r.value); return;
    case Resolved::GlobalProc: emit(Op::CallProc, r.index, 0, 1); return;
    case Resolved::ClassMethod: emit(Op::CallMe, r.index, 0, 1); return;
    case Resolved::Builtin: {
      const BuiltinFunction& f = builtins_.function(static_cast<int>(r.index));
      // A built-in named without arguments can be called only if it needs none. Otherwise the
      // error is left for run time, and the PushEmpty keeps the depth right for the code that
      // follows.
      if (f.minArgs > 0) {
        raiseError(automation::err::WrongArgumentCount, at.name);
        emit(Op::PushEmpty, 1);
        return;
      }
      emit(Op::CallBuiltin, r.index, 0, 1);
      return;
    }
    case Resolved::Special:
      raiseError(automation::err::WrongArgumentCount, at.name);
      emit(Op::PushEmpty, 1);
      return;
  }
}

// Expects the value on top of the stack and takes it off in every branch; isSet chooses the Set
// form over the Let form.
void Compiler::store(const Resolved& r, bool isSet, const Expr& at) {
  switch (r.kind) {
    case Resolved::Local:
    case Resolved::Result: emit(isSet ? Op::SetLocal : Op::StoreLocal, r.index, -1); return;
    case Resolved::Param: emit(isSet ? Op::SetParam : Op::StoreParam, r.index, -1); return;
    case Resolved::Global: emit(isSet ? Op::SetGlobal : Op::StoreGlobal, r.index, -1); return;
    case Resolved::Field: emit(isSet ? Op::SetField : Op::StoreField, r.index, -1); return;
    case Resolved::Outer: emit(isSet ? Op::SetOuter : Op::StoreOuter, r.index, -1); return;
    case Resolved::Dynamic: emit(isSet ? Op::SetDyn : Op::StoreDyn, r.index, -1); return;
    default:
      // The value has been computed, side effects included, before the assignment is refused. It
      // is dropped first so that the depth matches the other branches.
      emit(Op::Pop, -1);
      raiseError(automation::err::IllegalAssignment, at.name);
      return;
  }
}

void Compiler::call(const Expr& e) {
  const Expr& callee = *e.object;
  uint32_t argc = static_cast<uint32_t>(e.args.size());
  if (callee.kind == ExprKind::Name) {
    callName(callee, e.args, false);
    return;
  }
  if (callee.kind == ExprKind::Member) {
    bool lock = needsLock(e.args, nullptr);
    // The mark lies below the object and the arguments. After CallMember the stack holds mark and
    // result, and LockRelease takes one entry away, leaving the result.
    if (lock) emit(Op::LockMark, 1);
    if (callee.object)
      expression(*callee.object);
    else
      withObject(callee);
    arguments(e.args, nullptr, ArgMode::RefsAndElements);
    emit(Op::CallMember, memberSite(callee.name), argc, -static_cast<int>(argc));
    if (lock) emit(Op::LockRelease, -1);
    return;
  }
  // Any other callee, such as the first call in "f(1)(2)", is evaluated to a value that is then
  // indexed.
  expression(callee);
  arguments(e.args, nullptr, ArgMode::Values);
  emit(Op::Index, argc, -static_cast<int>(argc));
}

namespace {

bool isConversion(std::u16string_view name) {
  for (std::u16string_view c : {u"CBool", u"CByte", u"CCur", u"CDate", u"CDbl", u"CInt", u"CLng", u"CSng", u"CStr"}) {
    if (automation::equalsNoCase(c, name)) return true;
  }
  return false;
}

}  // namespace

// Compiles "name(args)" for a procedure, method, built-in, constant or variable. As an expression
// it leaves one value; as a statement it leaves none. Resolving for a call makes a function's own
// name a recursive call here instead of its result variable.
void Compiler::callName(const Expr& callee, const std::vector<ExprPtr>& args, bool statement) {
  Resolved r = resolve(callee.name, &callee, true);
  uint32_t argc = static_cast<uint32_t>(args.size());
  // The arguments are replaced by one result: three arguments give -2, none gives +1.
  int delta = 1 - static_cast<int>(argc);
  switch (r.kind) {
    case Resolved::GlobalProc:
    case Resolved::ClassMethod:
    case Resolved::Dynamic: {
      const Procedure* known = r.proc;
      bool lock = needsLock(args, known);
      if (lock) emit(Op::LockMark, 1);
      arguments(args, known, ArgMode::RefsAndElements);
      if (r.kind == Resolved::GlobalProc)
        emit(Op::CallProc, r.index, argc, delta);
      else if (r.kind == Resolved::ClassMethod)
        emit(Op::CallMe, r.index, argc, delta);
      else
        emit(Op::CallDyn, r.index, argc, delta);
      if (lock) emit(Op::LockRelease, -1);
      break;
    }
    case Resolved::Builtin: {
      const BuiltinFunction& f = builtins_.function(static_cast<int>(r.index));
      // The count is tested before any argument is compiled, so a call with the wrong number
      // raises without evaluating them.
      if (static_cast<int>(argc) < f.minArgs || static_cast<int>(argc) > f.maxArgs) {
        raiseError(automation::err::WrongArgumentCount, callee.name);
        emit(Op::PushEmpty, 1);
        break;
      }
      arguments(args, nullptr, ArgMode::Refs);
      emit(Op::CallBuiltin, r.index, argc, delta);
      if (statement && isConversion(f.name)) {
        // A conversion called as a statement has nowhere to put its value; a conversion that
        // fails says why first.
        emit(Op::Pop, -1);
        raiseError(automation::err::UnsupportedType, callee.name);
        return;
      }
      break;
    }
    case Resolved::Special: callSpecial(r, args, callee, statement); return;
    case Resolved::Constant:
      literal(r.value);
      arguments(args, nullptr, ArgMode::Values);
      emit(Op::Index, argc, -static_cast<int>(argc));
      break;
    default:
      if (Op op; variableOp(r, Op::IndexLocal, op)) {
        // The variable is read once its arguments are there, as through a reference.
        uint32_t at = indexArguments(args);
        // at tells how the index was passed. For "a(i)" with i in local slot 3 it is 4, nothing
        // was pushed, and the depth grows by 1; for "a(i, j)" it is 0 and two indexes become one
        // element, -1. The word added next belongs to this instruction and must directly follow
        // it.
        emit(op, r.index, argc, at ? 1 : delta);
        ps_->proc->code.push_back(at);
        break;
      }
      reference(r, callee);
      arguments(args, nullptr, ArgMode::Values);
      emit(Op::IndexRef, argc, -static_cast<int>(argc));
      break;
  }
  if (statement) emit(Op::Pop, -1);
}

// Handles Eval (index 0), Execute (1) and ExecuteGlobal (2), which take exactly one argument. Eval
// turns the text into a value; the other two consume it and yield none, so Empty is pushed when
// the call is used as an expression.
void Compiler::callSpecial(const Resolved& r, const std::vector<ExprPtr>& args, const Expr& at, bool statement) {
  if (args.size() != 1) {
    raiseError(automation::err::WrongArgumentCount, at.name);
    if (!statement) emit(Op::PushEmpty, 1);
    return;
  }
  expression(*args[0]);
  if (r.index == 0) {
    emit(Op::Eval, 0);
    if (statement) emit(Op::Pop, -1);
    return;
  }
  emit(Op::Execute, r.index == 2 ? 1 : 0, -1);
  if (!statement) emit(Op::PushEmpty, 1);
}

// Adds a new site on each call; resolve keeps it to one per implicit name by remembering the index
// in locals. An implicitSlot of -1 means that no local slot backs the name.
uint32_t Compiler::nameSite(const std::u16string& name, int32_t implicitSlot) {
  NameSite site;
  site.name = name;
  site.implicitSlot = implicitSlot;
  ps_->proc->names.push_back(std::move(site));
  return static_cast<uint32_t>(ps_->proc->names.size() - 1);
}

// Each use gets a site of its own: "a.b + a.b" adds two.
uint32_t Compiler::memberSite(const std::u16string& name) {
  MemberSite site;
  site.name = name;
  ps_->proc->members.push_back(std::move(site));
  return static_cast<uint32_t>(ps_->proc->members.size() - 1);
}

// The first match wins: locals, the function's own result, the procedure around an Execute text,
// members and constants of the class, globals of this text, loaded globals, Eval and Execute, then
// built-ins. Moving a step changes which name hides which; a script's own procedure, for instance,
// hides a built-in of the same name.
Resolved Compiler::resolve(const std::u16string& name, const Expr*, bool forCall, bool implicit) {
  Resolved r;
  if (ps_) {
    auto it = ps_->locals.find(name);
    if (it != ps_->locals.end()) {
      const LocalInfo& l = it->second;
      switch (l.kind) {
        case LocalInfo::Slot:
          r.kind = Resolved::Local;
          r.index = l.slot;
          return r;
        case LocalInfo::Param:
          r.kind = Resolved::Param;
          r.index = l.slot;
          return r;
        case LocalInfo::Const:
          r.kind = Resolved::Constant;
          r.value = l.value;
          return r;
        case LocalInfo::Implicit:
          r.kind = Resolved::Dynamic;
          r.index = static_cast<uint32_t>(l.site);
          return r;
      }
    }
    // Inside Function Area, "Area = 3" means the result slot, while "Area(3)" skips this and is
    // found later as the procedure.
    if (!forCall && ps_->decl &&
        (ps_->decl->procKind == ProcKind::Function || ps_->decl->procKind == ProcKind::PropertyGet) &&
        automation::equalsNoCase(name, ps_->decl->name)) {
      r.kind = Resolved::Result;
      r.index = ps_->proc->resultSlot();
      return r;
    }
    // An Execute text reaches the variables of the procedure it runs in by their slot there. Slots
    // with an empty name are passed over.
    if (ps_->proc->role == ProcRole::Chunk && scope_ && scope_->procedure) {
      const Procedure* outer = scope_->procedure;
      for (uint32_t i = 0; i < outer->localNames.size(); ++i) {
        if (!outer->localNames[i].empty() && automation::equalsNoCase(outer->localNames[i], name)) {
          r.kind = Resolved::Outer;
          r.index = i;
          return r;
        }
      }
      if ((outer->kind == ProcKind::Function || outer->kind == ProcKind::PropertyGet) &&
          outer->role == ProcRole::Procedure && automation::equalsNoCase(outer->name, name) && !forCall) {
        r.kind = Resolved::Outer;
        r.index = outer->resultSlot();
        return r;
      }
    }
    if (const ClassDef* cls = ps_->cls) {
      int32_t m = cls->find(name);
      if (m >= 0) {
        const ClassMember& cm = cls->members[static_cast<std::size_t>(m)];
        // The index is first the member's position in the class; a field replaces it with its
        // field number, while a method or property keeps it for CallMe.
        r.member = &cm;
        r.index = static_cast<uint32_t>(m);
        if (cm.kind == ClassMember::Kind::Field) {
          r.kind = Resolved::Field;
          r.index = cm.field;
        } else {
          r.kind = Resolved::ClassMethod;
          // The procedure chosen here supplies the ByVal flags for arguments; a property offers
          // its Get before its Let.
          r.proc = cm.method ? cm.method : cm.get ? cm.get : cm.let;
        }
        return r;
      }
      auto c = cls->constants.find(name);
      if (c != cls->constants.end()) {
        r.kind = Resolved::Constant;
        r.value = c->second;
        return r;
      }
    }
  }
  // A name this text declares comes before a loaded one. Class names leave both switches without a
  // result, so they go on to the built-ins and may end as Dynamic.
  if (const GlobalDeclaration* d = pendingGlobal(name)) {
    switch (d->kind) {
      case GlobalKind::Variable:
        r.kind = Resolved::Global;
        r.index = d->index;
        return r;
      case GlobalKind::Constant:
        r.kind = Resolved::Constant;
        r.value = d->value;
        return r;
      case GlobalKind::Procedure:
        r.kind = Resolved::GlobalProc;
        r.index = d->index;
        r.proc = d->procedure;
        return r;
      default: break;
    }
  } else if (const GlobalEntry* g = globals_.findGlobal(name)) {
    switch (g->kind) {
      case GlobalKind::Variable:
        r.kind = Resolved::Global;
        r.index = g->index;
        return r;
      case GlobalKind::Constant:
        r.kind = Resolved::Constant;
        // The value itself goes into the Resolved, so compiled code holds the constant and not its
        // global slot.
        r.value = globals_.globalValue(g->index);
        return r;
      case GlobalKind::NamedItem:
        r.kind = Resolved::ReadOnlyGlobal;
        r.index = g->index;
        return r;
      case GlobalKind::Procedure:
        r.kind = Resolved::GlobalProc;
        r.index = g->index;
        r.proc = globals_.procedureAt(g->index);
        return r;
      default: break;
    }
  }
  if (automation::equalsNoCase(name, kEvalName)) {
    r.kind = Resolved::Special;
    r.index = 0;
    return r;
  }
  if (automation::equalsNoCase(name, kExecuteName) || automation::equalsNoCase(name, kExecuteGlobalName)) {
    r.kind = Resolved::Special;
    r.index = automation::equalsNoCase(name, kExecuteName) ? 1 : 2;
    return r;
  }
  int b = builtins_.findFunction(name);
  if (b >= 0) {
    r.kind = Resolved::Builtin;
    r.index = static_cast<uint32_t>(b);
    return r;
  }
  if (const Variant* c = builtins_.findConstant(name)) {
    r.kind = Resolved::Constant;
    r.value = *c;
    return r;
  }
  r.kind = Resolved::Dynamic;
  // Here the index is not yet a name site, so a caller that passed implicit as false must not emit
  // an instruction from this result.
  if (!implicit || !ps_) return r;
  // In a procedure an undeclared name is an implicit local, unless a global of
  // that name exists when the code runs; in global code the variable is made
  // when first assigned.
  int32_t slot = -1;
  // Under Option Explicit a procedure keeps a slot too, for an Execute text
  // that declares the name with Dim.
  ProcRole role = ps_->proc->role;
  // Without Option Explicit every role but global code gets a hidden slot; with it, only a
  // procedure does. In the remaining cases slot stays -1.
  if ((!explicit_ && role != ProcRole::GlobalCode) || (explicit_ && role == ProcRole::Procedure)) {
    slot = static_cast<int32_t>(hidden());
  }
  LocalInfo info;
  info.kind = LocalInfo::Implicit;
  info.site = static_cast<int32_t>(nameSite(name, slot));
  // Naming the slot lets the Outer lookup above find this variable from an Execute text.
  if (slot >= 0) ps_->proc->localNames[static_cast<std::size_t>(slot)] = name;
  // Later uses of the name in this procedure meet this entry first and share the same site and
  // slot.
  ps_->locals.emplace(name, info);
  r.index = static_cast<uint32_t>(info.site);
  return r;
}

}  // namespace vbscript
