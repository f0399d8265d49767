// The interpreter loop: one flat loop runs nested script calls on the engine's
// own frame stack, so script recursion does not grow the native stack.
#include <cassert>
#include <cmath>
#include <new>
#include <optional>

#include "ByteString.h"
#include "Runtime.h"
#include "ScriptObject.h"
#include "automation/AutomationError.h"
#include "automation/MemoryBudget.h"
#include "automation/SafeArray.h"
#include "automation/VariantLocale.h"
#include "automation/VariantOps.h"

namespace vbscript {

using automation::AutomationError;
using automation::Variant;
namespace err = automation::err;

namespace {

inline bool smallInts(const Variant& a, const Variant& b) {
  return (a.vt() == automation::vtInteger || a.vt() == automation::vtLong) &&
         (b.vt() == automation::vtInteger || b.vt() == automation::vtLong);
}

inline int64_t smallInt(const Variant& v) { return v.vt() == automation::vtInteger ? v.integerValue() : v.longValue(); }

// An Integer or Long subtype.
inline bool isSmallType(uint16_t t) { return static_cast<uint16_t>(t - automation::vtInteger) <= 1; }
// All of them Integer or Long: one test.
template <typename... T>
inline bool allSmallTypes(T... t) {
  return static_cast<uint16_t>((static_cast<uint16_t>(t - automation::vtInteger) | ...)) <= 1;
}
inline int64_t smallOf(const Variant& v, uint16_t t) {
  return t == automation::vtInteger ? v.integerValue() : v.longValue();
}

// E_FAIL as scripts see it: what a native failure without a number becomes.
constexpr int32_t kUnspecifiedError = static_cast<int32_t>(0x80004005u);

// Words of each instruction (DimArray's vary and never end a call).
struct LengthTable {
  uint8_t length[256] = {};
  LengthTable() {
    for (int op = 0; op <= static_cast<int>(Op::Return); ++op) {
      int n = operandCount(static_cast<Op>(op));
      length[op] = static_cast<uint8_t>(1 + (n < 0 ? 0 : n));
    }
  }
};
const LengthTable kLengths;

inline bool isNumber(const Variant& v) {
  return v.vt() == automation::vtDouble || v.vt() == automation::vtInteger || v.vt() == automation::vtLong;
}

inline double numberValue(const Variant& v) {
  return v.vt() == automation::vtDouble ? v.doubleValue() : static_cast<double>(smallInt(v));
}

inline void putInt(Variant& dst, int64_t v, bool bothInteger) {
  if (bothInteger && v >= -32768 && v <= 32767)
    dst.putInteger(static_cast<int16_t>(v));
  else if (v >= INT32_MIN && v <= INT32_MAX)
    dst.putLong(static_cast<int32_t>(v));
  else
    dst.putDouble(static_cast<double>(v));
}

// a + b (a - b, a * b) on two Integers or Longs: an Integer when both are and
// it fits, else a Long when it fits, else a Double.
template <Op op>
[[gnu::always_inline]] inline void integerResult(int64_t x, int64_t y, bool bothInteger, Variant& out) {
  putInt(out, op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y, bothInteger);
}

template <Op op>
[[gnu::always_inline]] inline void doubleResult(double x, double y, Variant& out) {
  const double r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
  if (!std::isfinite(r)) throw AutomationError(err::Overflow);
  out.putDouble(r);
}

// a + b (a - b, a * b) when both are numbers of the subtypes worked on here
// (Integer, Long, Double), into out, which must hold nothing to release (it
// may be a or b); false for any other operands, which the general operators
// take. After the small integers, a Double meets a Double or a Long first: a
// sum in a loop turns Double while its counter stays a Long.
template <Op op>
[[gnu::always_inline]] inline bool numeric(const Variant& a, const Variant& b, Variant& out) {
  const uint16_t ta = a.vt(), tb = b.vt();
  if (allSmallTypes(ta, tb)) {
    integerResult<op>(smallOf(a, ta), smallOf(b, tb), ta == automation::vtInteger && tb == automation::vtInteger, out);
    return true;
  }
  double x, y;
  if (ta == automation::vtDouble) {
    x = a.doubleValue();
    if (tb == automation::vtLong)
      y = b.longValue();
    else if (tb == automation::vtDouble)
      y = b.doubleValue();
    else if (tb == automation::vtInteger)
      y = b.integerValue();
    else
      return false;
  } else if (tb == automation::vtDouble && isSmallType(ta)) {
    x = static_cast<double>(smallOf(a, ta));
    y = b.doubleValue();
  } else {
    return false;
  }
  doubleResult<op>(x, y, out);
  return true;
}

// The binary operators for any subtypes, objects' default members included.
Variant generalOperator(Op op, const Variant& a, const Variant& b) {
  switch (op) {
    case Op::Add:
    case Op::AddLet:
    case Op::AddLetLocals: return automation::add(a, b);
    case Op::Sub:
    case Op::SubLet:
    case Op::SubLetLocals: return automation::subtract(a, b);
    case Op::Mul:
    case Op::MulLet:
    case Op::MulLetLocals: return automation::multiply(a, b);
    case Op::Div: return automation::divide(a, b);
    case Op::IntDiv: return automation::intDivide(a, b);
    case Op::Mod: return automation::modulo(a, b);
    case Op::Pow: return automation::power(a, b);
    case Op::And: return automation::logicalAnd(a, b);
    case Op::Or: return automation::logicalOr(a, b);
    case Op::Xor: return automation::logicalXor(a, b);
    case Op::Eqv: return automation::logicalEqv(a, b);
    case Op::Imp: return automation::logicalImp(a, b);
    default: return Variant(automation::sameObject(a, b));
  }
}

// Holds a number, a date, Empty or Null: nothing to release when overwritten.
inline bool holdsPlainValue(const Variant& v) { return v.vt() < automation::vtString; }

// The order of two numbers of the subtypes worked on here; none for others.
inline std::optional<automation::Compare> compareNumbers(const Variant& a, const Variant& b) {
  using automation::Compare;
  if (smallInts(a, b)) {
    const int64_t x = smallInt(a), y = smallInt(b);
    return x < y ? Compare::Less : x > y ? Compare::Greater : Compare::Equal;
  }
  if (isNumber(a) && isNumber(b)) {
    const double x = numberValue(a), y = numberValue(b);
    return x < y ? Compare::Less : x > y ? Compare::Greater : Compare::Equal;
  }
  return std::nullopt;
}

// The comparison operators' rules over the automation layer's order: an array is no value
// even against Null, and a Single meets a Double at the Single's precision (CSng(0.1) = 0.1).
automation::Compare compareValues(const Variant& x, const Variant& y, unsigned flags) {
  const Variant& a = x.deref();
  const Variant& b = y.deref();
  if ((a.isArray() && b.isNull()) || (a.isNull() && b.isArray())) throw AutomationError(err::TypeMismatch);
  const uint16_t ta = a.vt(), tb = b.vt();
  if ((ta == automation::vtSingle && tb == automation::vtDouble) ||
      (ta == automation::vtDouble && tb == automation::vtSingle)) {
    const float p = ta == automation::vtSingle ? a.singleValue() : static_cast<float>(a.doubleValue());
    const float q = tb == automation::vtSingle ? b.singleValue() : static_cast<float>(b.doubleValue());
    return p < q ? automation::Compare::Less : p > q ? automation::Compare::Greater : automation::Compare::Equal;
  }
  return automation::compare(a, b, flags);
}

inline bool compareResult(automation::Compare c, Op op) {
  using automation::Compare;
  switch (op) {
    case Op::Eq: return c == Compare::Equal;
    case Op::Ne: return c != Compare::Equal;
    case Op::Lt: return c == Compare::Less;
    case Op::Le: return c != Compare::Greater;
    case Op::Gt: return c == Compare::Greater;
    default: return c != Compare::Less;
  }
}

// What a comparison instruction leaves in place of its left operand.
inline void putComparison(Variant& slot, automation::Compare c, Op op) {
  if (c == automation::Compare::Null) {
    slot = Variant::null();
    return;
  }
  const bool r = compareResult(c, op);
  if (slot.ownsResource())
    slot = Variant(r);
  else
    slot.putBool(r);
}

}  // namespace

Variant* Runtime::nextFrameBase() const noexcept {
  if (frames_.empty()) return stack_;
  const Frame& t = frames_.back();
  return t.base + t.proc->frameSize();
}

void Runtime::ensureConstructed(Variant* end) {
  while (constructedEnd_ < end) new (constructedEnd_++) Variant();
}

void Runtime::releaseLocks(uint32_t mark) noexcept {
  while (locks_.size() > mark) {
    automation::SafeArray* a = locks_.back();
    locks_.pop_back();
    a->unlock();
  }
}

[[gnu::always_inline]] inline Frame& Runtime::pushFrame(const Procedure* proc, Variant* base, uint32_t argc,
                                                        ScriptObject* me, Variant* resultSlot, Variant* outer,
                                                        bool boundary) {
  // Every call is a place a stopped script stops: recursion runs no loop.
  checkInterrupt();
  if (argc != proc->paramCount && proc->role == ProcRole::Procedure) {
    throw AutomationError(err::WrongArgumentCount).about(proc->name);
  }
  if (frames_.size() >= limits_.maxCallDepth) throw AutomationError(err::OutOfStackSpace);
  Variant* end = base + proc->frameSize();
  // Slots are constructed up to the stack's end at most: only a frame that
  // reaches beyond them can reach beyond the stack.
  if (end > constructedEnd_) {
    if (end > stackEnd_) throw AutomationError(err::OutOfStackSpace);
    ensureConstructed(end);
  }
  // Parameters declared ByVal get their own copy of what a reference points at.
  if (proc->anyByVal) {
    for (uint32_t i = 0; i < argc; ++i) {
      if (proc->byVal[i] && base[i].isByRef()) {
        Variant v = *base[i].refTarget();
        base[i] = std::move(v);
      }
    }
  }
  return frames_.push(Frame{.proc = proc,
                            .code = proc->code.data(),
                            .pc = 0,
                            .base = base,
                            .sp = base + proc->localCount,
                            .me = me,
                            .outer = outer,
                            .resultSlot = resultSlot,
                            .lockMark = static_cast<uint32_t>(locks_.size()),
                            .resumeNext = false,
                            .boundary = boundary});
}

void Runtime::enterProcedure(const Procedure* proc, Variant* base, uint32_t argc, ScriptObject* me, Variant* resultSlot,
                             Variant* outer, bool boundary) {
  pushFrame(proc, base, argc, me, resultSlot, outer, boundary);
}

void Runtime::popFrame() noexcept {
  Frame& f = frames_.back();
  Variant* end = f.base + f.proc->frameSize();
  for (Variant* p = f.base; p < end; ++p) p->clear();
  releaseLocks(f.lockMark);
  frames_.pop_back();
  while (!executeDims_.empty() && executeDims_.back().first >= frames_.size()) executeDims_.pop_back();
}

void Runtime::unwindTo(std::size_t depth) noexcept {
  while (frames_.size() > depth) popFrame();
}

Variant Runtime::callProcedure(const Procedure* proc, ScriptObject* me, std::span<Variant> args, Variant* outer,
                               Entry entry) {
  if (nativeDepth_ >= limits_.maxNativeDepth) throw AutomationError(err::OutOfStackSpace);
  std::optional<automation::MemoryLimitScope> memoryLimit;
  if (nativeDepth_ == 0) {
    memoryLimit.emplace(limits_.maxMemory ? automation::memoryInUse() + limits_.maxMemory : 0);
    // A new run from the host forgets an earlier stop; a terminator that runs after the
    // script was stopped (while its objects are released) is no new run.
    if (entry == Entry::Host) interrupted_.store(false, std::memory_order_relaxed);
  }
  checkInterrupt();
  struct DepthGuard {
    uint32_t& d;
    explicit DepthGuard(uint32_t& depth) : d(depth) { ++d; }
    ~DepthGuard() { --d; }
  } guard(nativeDepth_);
  // Texts convert by the engine's locale while its code runs, SetLocale's
  // changes included; whatever was current returns with the call.
  automation::LocaleScope locale(&library_.localeInfo);
  Variant* base = nextFrameBase();
  if (args.size() != proc->paramCount && proc->role == ProcRole::Procedure) {
    throw AutomationError(err::WrongArgumentCount).about(proc->name);
  }
  if (base + proc->frameSize() > stackEnd_ || base + args.size() > stackEnd_) {
    throw AutomationError(err::OutOfStackSpace);
  }
  ensureConstructed(base + std::max<std::size_t>(proc->frameSize(), args.size()));
  for (std::size_t i = 0; i < args.size(); ++i) base[i] = args[i];
  std::size_t depth = frames_.size();
  try {
    enterProcedure(proc, base, static_cast<uint32_t>(args.size()), me, nullptr, outer, true);
  } catch (...) {
    for (std::size_t i = 0; i < args.size(); ++i) base[i].clear();
    throw;
  }
  lastPositionValid_ = false;
  try {
    execute(depth);
  } catch (const PositionedError&) {
    throw;
  } catch (const AutomationError& e) {
    // The error leaves the script here: it takes the position it was raised at.
    if (lastPositionValid_) throw PositionedError(e, lastLine_, lastColumn_);
    throw;
  }
  Variant result = std::move(boundaryResult_);
  return result;
}

void Runtime::runGlobalCode(const Module& module) { callProcedure(module.globalCode, nullptr, {}); }

bool Runtime::handleError(AutomationError& e, std::size_t stopDepth) {
  int line = 0, column = 0;
  if (const auto* p = dynamic_cast<const PositionedError*>(&e)) {
    line = p->line;
    column = p->column;
  } else if (const CodePosition* pos = frames_.back().proc->positionOf(frames_.back().pc)) {
    line = pos->line;
    column = pos->column;
  }
  for (;;) {
    Frame& f = frames_.back();
    if (f.resumeNext) {
      int32_t number = 0;
      uint32_t resumeAt = f.proc->resumePoint(f.pc, &number);
      if (number) {
        AutomationError instead(number);
        setErr(instead);
      } else {
        setErr(e);
      }
      Variant* end = f.base + f.proc->frameSize();
      for (Variant* p = f.base + f.proc->localCount; p < end; ++p) p->clear();
      releaseLocks(f.lockMark);
      f.pc = resumeAt;
      f.sp = f.base + f.proc->localCount;
      return true;
    }
    bool boundary = f.boundary;
    popFrame();
    if (boundary || frames_.size() <= stopDepth) {
      lastLine_ = line;
      lastColumn_ = column;
      lastPositionValid_ = true;
      return false;
    }
  }
}

[[gnu::always_inline]] inline Variant& Runtime::variable(uint32_t word, const Frame& f, Variant* L) const {
  if (word < variableWord(VariableKind::Param, 0)) [[likely]]
    return L[word];
  const uint32_t i = word & kVariableIndexMask;
  if (word < variableWord(VariableKind::Global, 0)) return L[i].deref();
  if (word < variableWord(VariableKind::Field, 0)) return global(i);
  return f.me->fields()[i];
}

[[gnu::always_inline]] inline const Variant& Runtime::operand(uint32_t word, const Frame& f, Variant* L) const {
  if (word < variableWord(VariableKind::Param, 0)) [[likely]]
    return L[word];
  if (word < variableWord(VariableKind::Global, 0)) return L[word & kVariableIndexMask].deref();
  if (word >= variableWord(VariableKind::Constant, 0)) return f.proc->constants[word & kVariableIndexMask];
  return variable(word, f, L);
}

[[gnu::always_inline]] inline void Runtime::letStore(Variant& dst, Variant& src) {
  if (src.isObject() || dst.isArray())
    letStoreSlow(dst, src);
  else if (!dst.ownsResource())
    dst.takeFrom(src);
  else
    dst = std::move(src);
}

template <Op op>
[[gnu::always_inline]] inline bool Runtime::letNumbers(const uint32_t* operands, const Frame& f, Variant* L) {
  Variant& dst = variable(operands[0], f, L);
  return holdsPlainValue(dst) && numeric<op>(operand(operands[1], f, L), operand(operands[2], f, L), dst);
}

// Index and IndexRef: [value or reference, arguments] -> [the element, or
// what the default member gives]; returns the new operand top.
[[gnu::always_inline]] inline Variant* Runtime::indexOnStack(Variant* target, uint32_t argc) {
  const Variant& c = target->deref();
  if (argc == 1 && c.isArray()) {
    const Variant& index = target[1];
    Variant* e = nullptr;
    if (index.vt() == automation::vtInteger || index.vt() == automation::vtLong) {
      e = c.arrayValue()->element1(static_cast<int32_t>(smallInt(index)));
    }
    if (!e) e = elementOf(c.arrayValue(), target + 1, 1);
    // Copy before anything is released: a release may run script code.
    Variant v;
    v.initCopy(*e);
    target[1].clear();
    if (target->ownsResource())
      *target = std::move(v);
    else
      target->takeFrom(v);
  } else {
    Variant out;
    indexValue(c, target + 1, argc, out);
    for (uint32_t i = 1; i <= argc; ++i) target[i].clear();
    *target = std::move(out);
  }
  return target + 1;
}

// IndexLocal and its kin when the fast way (an element of a one-dimensional
// array by a number) does not serve; returns the new operand top.
Variant* Runtime::indexVariable(const Variant& c, Variant* args, uint32_t argc, bool inLocal, Variant* sp) {
  Variant out;
  if (inLocal) {
    Variant index(*args);  // what a default member is given is a value, not the local
    if (c.isArray())
      out.initCopy(*elementOf(c.arrayValue(), &index, 1));
    else
      indexValue(c, &index, 1, out);
    *sp++ = std::move(out);
  } else {
    if (argc == 1 && c.isArray())
      out.initCopy(*elementOf(c.arrayValue(), args, 1));  // copied before anything is released
    else
      indexValue(c, args, argc, out);
    for (uint32_t i = 0; i < argc; ++i) args[i].clear();
    *args = std::move(out);
    sp = args + 1;
  }
  return sp;
}

// The Let of an element of a variable (StoreIndexLocal and its kin): [arguments
// unless inLocal, value] -> []; returns the new operand top.
[[gnu::always_inline]] inline Variant* Runtime::storeIndexVariable(Variant& c, Variant* args, uint32_t argc,
                                                                   bool inLocal, Variant* sp) {
  Variant& value = sp[-1];
  Variant* e = nullptr;
  if (argc == 1 && c.isArray() && !value.isObject()) {
    const uint16_t t = args[0].vt();
    if (t == automation::vtInteger)
      e = c.arrayValue()->element1(args[0].integerValue());
    else if (t == automation::vtLong)
      e = c.arrayValue()->element1(args[0].longValue());
  }
  if (e && !e->isArray()) {
    if (e->ownsResource())
      *e = std::move(value);
    else
      e->takeFrom(value);
    if (!inLocal) args[0].clear();  // a number: nothing to release
  } else if (inLocal) {
    // The index and the value side by side, as a default member takes them.
    Variant pair[2] = {*args, std::move(value)};
    storeIndexed(c, pair, 1, pair[1], false);
  } else {
    storeIndexed(c, args, argc, value, false);
    for (Variant* p = args; p < sp; ++p) p->clear();
  }
  return inLocal ? sp - 1 : args;
}

#define OPERAND(i) ip[1 + (i)]
// Test builds check that the compiler's count of operand slots holds.
#define DISPATCH() goto* kTargets[*ip]
#define NEXT(n)                                        \
  do {                                                 \
    assert(sp >= L && sp <= L + f->proc->frameSize()); \
    ip += 1 + (n);                                     \
    DISPATCH();                                        \
  } while (false)

void Runtime::execute(std::size_t stopDepth) {
  Frame* f = nullptr;
  // The instruction running; its position in the procedure is what frames keep.
  const uint32_t* ip = nullptr;
  const uint32_t* code = nullptr;  // the procedure's first instruction
  Variant* L = nullptr;
  Variant* sp = nullptr;
  Variant* container = nullptr;  // the variable an instruction family works on
#define reload()       \
  f = &frames_.back(); \
  code = f->code;      \
  ip = code + f->pc;   \
  L = f->base;         \
  sp = f->sp
// The first instruction of the frame f just pushed.
#define enter()                \
  code = f->proc->code.data(); \
  ip = code;                   \
  L = f->base;                 \
  sp = f->sp
#define pcOf() static_cast<uint32_t>(ip - code)
#define suspend() \
  f->pc = pcOf(); \
  f->sp = sp
  static const void* const kTargets[] = {
#define VBS_OP_TARGET(name) &&op_##name,
      VBS_OPCODES(VBS_OP_TARGET)
#undef VBS_OP_TARGET
  };
  reload();
  for (;;) {
    try {
      DISPATCH();
      {
      op_PushEmpty:
        ++sp;
        NEXT(0);
      op_PushNull:
        *sp++ = Variant::null();
        NEXT(0);
      op_PushNothing:
        *sp++ = Variant::nothing();
        NEXT(0);
      op_PushTrue:
        (sp++)->putBool(true);
        NEXT(0);
      op_PushFalse:
        (sp++)->putBool(false);
        NEXT(0);
      op_PushMissing:
        *sp++ = Variant::missing();
        NEXT(0);
      op_PushInt:
        (sp++)->putInteger(static_cast<int16_t>(static_cast<int32_t>(OPERAND(0))));
        NEXT(1);
      op_PushConst:
        sp->initCopy(f->proc->constants[OPERAND(0)]);
        ++sp;
        NEXT(1);
      op_Pop:
        (--sp)->clear();
        NEXT(0);

      op_LoadLocal:
        sp->initCopy(L[OPERAND(0)]);
        ++sp;
        NEXT(1);
      op_LoadParam:
        sp->initCopy(L[OPERAND(0)].deref());
        ++sp;
        NEXT(1);
      op_LoadGlobal:
        sp->initCopy(global(OPERAND(0)));
        ++sp;
        NEXT(1);
      op_LoadField:
        sp->initCopy(f->me->fields()[OPERAND(0)]);
        ++sp;
        NEXT(1);
      op_LoadOuter:
        sp->initCopy(f->outer[OPERAND(0)].deref());
        ++sp;
        NEXT(1);
      op_LoadMe:
        *sp++ = Variant(static_cast<automation::Dispatch*>(f->me));
        NEXT(0);

      op_StoreLocal:
        container = &L[OPERAND(0)];
        goto store_variable;
      op_StoreParam:
        container = &L[OPERAND(0)].deref();
        goto store_variable;
      op_StoreGlobal:
        container = &global(OPERAND(0));
        goto store_variable;
      op_StoreField:
        container = &f->me->fields()[OPERAND(0)];
        goto store_variable;
      op_StoreOuter:
        container = &f->outer[OPERAND(0)].deref();
      store_variable:
        letStore(*container, sp[-1]);
        --sp;
        NEXT(1);
      op_SetLocal:
      op_SetParam:
      op_SetGlobal:
      op_SetField:
      op_SetOuter : {
        Op op = static_cast<Op>(*ip);
        uint32_t n = OPERAND(0);
        Variant& dst = op == Op::SetLocal    ? L[n]
                       : op == Op::SetParam  ? L[n].deref()
                       : op == Op::SetGlobal ? global(n)
                       : op == Op::SetField  ? f->me->fields()[n]
                                             : f->outer[n].deref();
        setStore(dst, sp[-1]);
        --sp;
        NEXT(1);
      }
      op_RefLocal:
        (sp++)->putRef(&L[OPERAND(0)]);
        NEXT(1);
      op_RefParam : {
        Variant& p = L[OPERAND(0)];
        (sp++)->putRef(p.isByRef() ? p.refTarget() : &p);
        NEXT(1);
      }
      op_RefGlobal:
        (sp++)->putRef(&global(OPERAND(0)));
        NEXT(1);
      op_RefField:
        (sp++)->putRef(&f->me->fields()[OPERAND(0)]);
        NEXT(1);
      op_RefOuter : {
        Variant& p = f->outer[OPERAND(0)];
        (sp++)->putRef(p.isByRef() ? p.refTarget() : &p);
        NEXT(1);
      }

      op_LoadDyn:
      op_StoreDyn:
      op_SetDyn:
      op_RefDyn:
      op_CallDyn : {
        Op op = static_cast<Op>(*ip);
        uint32_t argc = op == Op::CallDyn ? OPERAND(1) : 0;
        suspend();
        if (op == Op::CallDyn) f->sp = sp - argc;
        bool pushed;
        sp = dynamicOp(op, f->proc->names[OPERAND(0)], sp, argc, *f, pushed);
        if (pushed) {
          reload();
          DISPATCH();
        }
        NEXT(op == Op::CallDyn ? 2 : 1);
      }

      op_Add:
        if (numeric<Op::Add>(sp[-2], sp[-1], sp[-2])) {
          (--sp)->clear();
          NEXT(0);
        }
        goto general_operator;
      op_Sub:
        if (numeric<Op::Sub>(sp[-2], sp[-1], sp[-2])) {
          (--sp)->clear();
          NEXT(0);
        }
        goto general_operator;
      op_Mul:
        if (numeric<Op::Mul>(sp[-2], sp[-1], sp[-2])) {
          (--sp)->clear();
          NEXT(0);
        }
        goto general_operator;
      op_IntDiv:
      op_Mod:
        if (smallInts(sp[-2], sp[-1]) && smallInt(sp[-1]) != 0) {
          Variant& a = sp[-2];
          Variant& b = sp[-1];
          int64_t x = smallInt(a), y = smallInt(b);
          int64_t r = static_cast<Op>(*ip) == Op::Mod ? x % y : x / y;
          bool ints = a.vt() == automation::vtInteger && b.vt() == automation::vtInteger;
          if (r >= INT32_MIN && r <= INT32_MAX) {
            putInt(a, r, ints);
            (--sp)->clear();
            NEXT(0);
          }
        }
        // Anything else: the general operator.
      op_Div:
      op_Pow:
      op_And:
      op_Or:
      op_Xor:
      op_Eqv:
      op_Imp:
      op_Is:
      general_operator : {
        suspend();
        Variant r = generalOperator(static_cast<Op>(*ip), sp[-2], sp[-1]);
        sp[-2] = std::move(r);
        (--sp)->clear();
        NEXT(0);
      }
      op_AddLet:
        if (letNumbers<Op::Add>(ip + 1, *f, L)) NEXT(3);
        goto let_arithmetic;
      op_SubLet:
        if (letNumbers<Op::Sub>(ip + 1, *f, L)) NEXT(3);
        goto let_arithmetic;
      op_MulLet:
        if (letNumbers<Op::Mul>(ip + 1, *f, L)) NEXT(3);
        goto let_arithmetic;
      op_AddLetLocals:
        if (holdsPlainValue(L[OPERAND(0)]) && numeric<Op::Add>(L[OPERAND(1)], L[OPERAND(2)], L[OPERAND(0)])) NEXT(3);
        goto let_arithmetic;
      op_SubLetLocals:
        if (holdsPlainValue(L[OPERAND(0)]) && numeric<Op::Sub>(L[OPERAND(1)], L[OPERAND(2)], L[OPERAND(0)])) NEXT(3);
        goto let_arithmetic;
      op_MulLetLocals:
        if (holdsPlainValue(L[OPERAND(0)]) && numeric<Op::Mul>(L[OPERAND(1)], L[OPERAND(2)], L[OPERAND(0)])) NEXT(3);
      let_arithmetic : {
        // Anything but numbers (into a variable holding a number) goes the
        // way of the instructions this one stands for: both values pushed,
        // the operator, the Let.
        (sp++)->initCopy(operand(OPERAND(1), *f, L));
        (sp++)->initCopy(operand(OPERAND(2), *f, L));
        suspend();
        Variant r = generalOperator(static_cast<Op>(*ip), sp[-2], sp[-1]);
        sp[-2] = std::move(r);
        (--sp)->clear();
        letStore(variable(OPERAND(0), *f, L), sp[-1]);
        --sp;
        NEXT(3);
      }
      op_AddLetElementLocals : {
        const uint32_t arrayWord = OPERAND(2);
        const bool elementLeft = (arrayWord & kElementOnLeft) != 0;
        const Variant& c = L[arrayWord & ~kElementOnLeft];
        const Variant& index = L[OPERAND(3)];
        Variant* e = nullptr;
        if (c.isArray()) {
          const uint16_t t = index.vt();
          if (t == automation::vtLong)
            e = c.arrayValue()->element1(index.longValue());
          else if (t == automation::vtInteger)
            e = c.arrayValue()->element1(index.integerValue());
        }
        Variant& dst = L[OPERAND(0)];
        if (e && holdsPlainValue(dst) &&
            (elementLeft ? numeric<Op::Add>(*e, L[OPERAND(1)], dst) : numeric<Op::Add>(L[OPERAND(1)], *e, dst)))
          NEXT(4);
        // Anything else: the instructions this one stands for, the operands pushed in the
        // order of the sum.
        suspend();
        if (!elementLeft) (sp++)->initCopy(L[OPERAND(1)]);
        sp = indexVariable(c, &L[OPERAND(3)], 1, true, sp);
        if (elementLeft) (sp++)->initCopy(L[OPERAND(1)]);
        f->sp = sp;
        Variant r = automation::add(sp[-2], sp[-1]);
        sp[-2] = std::move(r);
        (--sp)->clear();
        letStore(L[OPERAND(0)], sp[-1]);
        --sp;
        NEXT(4);
      }
      op_Concat : {
        suspend();
        // A text built by a chain of & grows in place instead of being copied at each link.
        if (sp[-2].isString()) {
          append(sp[-2], sp[-1]);
        } else {
          Variant r = concatText(sp[-2], sp[-1]);
          sp[-2] = std::move(r);
        }
        (--sp)->clear();
        NEXT(0);
      }
      op_ConcatCheck:
        suspend();
        concatCheck(sp - OPERAND(0), OPERAND(0), OPERAND(1));
        NEXT(2);
      op_ConcatJoin : {
        suspend();
        Variant* first = sp - OPERAND(0);
        Variant r = concatJoin(first, OPERAND(0), OPERAND(1));
        while (sp > first + 1) (--sp)->clear();
        *first = std::move(r);
        NEXT(2);
      }
      op_Neg : {
        Variant& a = sp[-1];
        Variant r = automation::negate(a);
        a = std::move(r);
        NEXT(0);
      }
      op_Not : {
        Variant& a = sp[-1];
        if (a.vt() == automation::vtBoolean) {
          a.putBool(!a.boolValue());
        } else {
          Variant r = automation::logicalNot(a);
          a = std::move(r);
        }
        NEXT(0);
      }
      op_Eq:
      op_Ne:
      op_Lt:
      op_Le:
      op_Gt:
      op_Ge : {
        std::optional<automation::Compare> c = compareNumbers(sp[-2], sp[-1]);
        if (!c) {
          suspend();
          c = compareValues(sp[-2], sp[-1], OPERAND(0));
        }
        (--sp)->clear();
        putComparison(sp[-1], *c, static_cast<Op>(*ip));
        NEXT(1);
      }

      op_Jmp : {
        const uint32_t* target = code + OPERAND(0);
        if (target <= ip) checkInterrupt();
        ip = target;
        DISPATCH();
      }
      op_JmpFalse:
      op_JmpTrue : {
        Variant& c = sp[-1];
        bool t;
        if (c.vt() == automation::vtBoolean) {
          t = c.boolValue();
        } else {
          suspend();
          t = automation::isTrue(c);
        }
        (--sp)->clear();
        if (t == (static_cast<Op>(*ip) == Op::JmpTrue)) {
          const uint32_t* target = code + OPERAND(0);
          if (target <= ip) checkInterrupt();
          ip = target;
          DISPATCH();
        }
        NEXT(1);
      }

      op_CallProc : {
        const Procedure* callee = procSlots_[OPERAND(0)];
        uint32_t argc = OPERAND(1);
        Variant* args = sp - argc;
        suspend();
        f->sp = args;
        f = &pushFrame(callee, args, argc, nullptr, args, nullptr, false);
        enter();
        DISPATCH();
      }
      op_CallMe : {
        uint32_t word = OPERAND(0);
        uint32_t argc = OPERAND(1);
        const ClassMember& m = f->me->classDef().members[word & 0xFFFFFF];
        uint32_t access = word >> 24;
        const Procedure* callee = access == 0 ? (m.method ? m.method : m.get) : access == 1 ? m.let : m.set;
        if (!callee) {
          throw AutomationError(access == 0 ? err::NotSupported : err::WrongArgumentCount).about(m.name);
        }
        Variant* args = sp - argc;
        suspend();
        f->sp = args;
        f = &pushFrame(callee, args, argc, f->me, args, nullptr, false);
        enter();
        DISPATCH();
      }
      op_CallBuiltin : {
        uint32_t argc = OPERAND(1);
        Variant* args = sp - argc;
        suspend();
        callBuiltin(OPERAND(0), args, argc);
        sp = args + 1;
        NEXT(2);
      }
      op_CallMember:
      op_PutMember:
      op_SetMember : {
        Op op = static_cast<Op>(*ip);
        uint32_t argc = OPERAND(1);
        MemberSite& site = f->proc->members[OPERAND(0)];
        Variant* objSlot = sp - argc - (op == Op::CallMember ? 1 : 2);
        suspend();
        f->sp = objSlot;
        // A public method of a script object seen here before: straight in.
        if (op == Op::CallMember && objSlot->vt() == automation::vtObject && site.cls) {
          automation::Dispatch* d = objSlot->object();
          if (d && d->memberTableKey() == site.cls) {
            const ClassMember& m = site.cls->members[static_cast<std::size_t>(site.member)];
            if (m.kind == ClassMember::Kind::Method && m.isPublic) {
              f = &pushFrame(m.method, objSlot + 1, argc, static_cast<ScriptObject*>(d), objSlot, nullptr, false);
              enter();
              DISPATCH();
            }
          }
        }
        uint16_t kind = op == Op::CallMember  ? automation::kInvokeMethod | automation::kInvokeGet
                        : op == Op::PutMember ? automation::kInvokePut
                                              : automation::kInvokePutRef;
        if (memberCall(site, objSlot, argc, kind, *f)) {
          reload();
          DISPATCH();
        }
        sp = objSlot + 1;
        NEXT(2);
      }
      op_Index:
      op_IndexRef:
        suspend();
        sp = indexOnStack(sp - OPERAND(0) - 1, OPERAND(0));
        NEXT(1);
      op_IndexLocal:
        container = &L[OPERAND(0)];
        goto index_variable;
      op_IndexParam:
        container = &L[OPERAND(0)].deref();
        goto index_variable;
      op_IndexGlobal:
        container = &global(OPERAND(0));
        goto index_variable;
      op_IndexField:
        container = &f->me->fields()[OPERAND(0)];
        goto index_variable;
      op_IndexOuter:
        container = &f->outer[OPERAND(0)].deref();
      index_variable : {
        const uint32_t argc = OPERAND(1);
        const uint32_t at = OPERAND(2);
        const Variant& c = *container;
        // The arguments: on the stack, or the only index in a local.
        Variant* args = at ? &L[at - 1] : sp - argc;
        Variant* e = nullptr;
        if (argc == 1 && c.isArray()) {
          const uint16_t t = args[0].vt();
          if (t == automation::vtInteger)
            e = c.arrayValue()->element1(args[0].integerValue());
          else if (t == automation::vtLong)
            e = c.arrayValue()->element1(args[0].longValue());
        }
        if (e) {
          // The index was a number: nothing to release in its slot.
          if (at) {
            (sp++)->initCopy(*e);
          } else {
            args[0].initCopy(*e);
            sp = args + 1;
          }
          NEXT(3);
        }
        suspend();
        sp = indexVariable(*container, args, argc, at != 0, sp);
        NEXT(3);
      }
      op_StoreIndexLocal:
        container = &L[OPERAND(0)];
        goto store_index_variable;
      op_StoreIndexParam:
        container = &L[OPERAND(0)].deref();
        goto store_index_variable;
      op_StoreIndexGlobal:
        container = &global(OPERAND(0));
        goto store_index_variable;
      op_StoreIndexField:
        container = &f->me->fields()[OPERAND(0)];
        goto store_index_variable;
      op_StoreIndexOuter:
        container = &f->outer[OPERAND(0)].deref();
      store_index_variable : {
        const uint32_t argc = OPERAND(1);
        const uint32_t at = OPERAND(2);
        // The arguments: on the stack, or the only index in a local (the value
        // then cannot have changed it).
        Variant* args = at ? &L[at - 1] : sp - argc - 1;
        suspend();
        sp = storeIndexVariable(*container, args, argc, at != 0, sp);
        NEXT(3);
      }
      op_StoreIndex:
      op_SetIndex : {
        uint32_t argc = OPERAND(0);
        Variant* target = sp - argc - 2;
        suspend();
        storeIndexed(*target, target + 1, argc, sp[-1], static_cast<Op>(*ip) == Op::SetIndex);
        for (Variant* p = target; p < sp; ++p) p->clear();
        sp = target;
        NEXT(1);
      }
      op_RefIndex : {
        uint32_t argc = OPERAND(0);
        Variant* target = sp - argc - 1;
        suspend();
        refIndex(*target, argc);
        sp = target + 1;
        NEXT(1);
      }
      op_New : {
        suspend();
        Variant obj = newObject(f->proc->constants[OPERAND(0)]);
        *sp++ = std::move(obj);
        NEXT(1);
      }
      op_LockMark:
        (sp++)->putLong(static_cast<int32_t>(locks_.size()));
        NEXT(0);
      op_LockRelease : {
        releaseLocks(static_cast<uint32_t>(sp[-2].longValue()));
        sp[-2] = std::move(sp[-1]);
        --sp;
        NEXT(0);
      }
      op_DimArray : {
        uint32_t count = OPERAND(0) & kDimCountMask;
        suspend();
        dimArray(sp[-1], &OPERAND(1), count, (OPERAND(0) & kDimRedeclares) != 0);
        (--sp)->clear();
        NEXT(1 + count);
      }
      op_ReDim : {
        uint32_t count = OPERAND(0);
        Variant* target = sp - count - 1;
        suspend();
        redim(*target, target + 1, count, OPERAND(1) != 0);
        for (Variant* p = target; p < sp; ++p) p->clear();
        sp = target;
        NEXT(2);
      }
      op_Erase : {
        suspend();
        erase(sp[-1]);
        (--sp)->clear();
        NEXT(0);
      }
      op_ForInit : {
        Variant* target = sp - 4;
        suspend();
        bool go = forInit(*target, &L[OPERAND(0)], target + 1);
        for (Variant* p = target; p < sp; ++p) p->clear();
        sp = target;
        if (!go) {
          ip = code + OPERAND(1);
          DISPATCH();
        }
        NEXT(2);
      }
      op_ForNext : {
        suspend();
        bool go = forNext(sp[-1], &L[OPERAND(0)]);
        (--sp)->clear();
        if (go) {
          checkInterrupt();
          ip = code + OPERAND(1);
          DISPATCH();
        }
        NEXT(2);
      }
      op_ForNextLocal : {
        Variant& v = L[OPERAND(0)];
        Variant* limits = &L[OPERAND(1)];
        const uint16_t tv = v.vt(), ts = limits[1].vt();
        // A Long counter that stays within the end (a Long) stays a Long:
        // only its value changes.
        if (tv == automation::vtLong && limits[0].vt() == automation::vtLong && isSmallType(ts)) [[likely]] {
          const int64_t step = ts == automation::vtLong ? limits[1].longValue() : limits[1].integerValue();
          const int64_t n = v.longValue() + step, to = limits[0].longValue();
          if (step >= 0 ? n <= to : n >= to) {
            v.putLong(static_cast<int32_t>(n));
            checkInterrupt();
            ip = code + OPERAND(2);
            DISPATCH();
          }
        }
        if (allSmallTypes(tv, ts) && limits[0].vt() == automation::vtLong) {
          const int64_t step = smallOf(limits[1], ts), to = limits[0].longValue();
          const int64_t n = smallOf(v, tv) + step;
          putInt(v, n, tv == automation::vtInteger && ts == automation::vtInteger);
          if (step < 0 ? n >= to : n <= to) {
            checkInterrupt();
            ip = code + OPERAND(2);
            DISPATCH();
          }
          NEXT(3);
        }
        suspend();
        if (forNext(v, limits)) {
          checkInterrupt();
          ip = code + OPERAND(2);
          DISPATCH();
        }
        NEXT(3);
      }
      op_Append : {
        suspend();
        append(sp[-2], sp[-1]);
        (--sp)->clear();
        (--sp)->clear();
        NEXT(0);
      }
      op_ForEachInit : {
        Variant* target = sp - 2;
        suspend();
        bool go = forEachInit(*target, L[OPERAND(0)], target[1]);
        target[1].clear();
        target[0].clear();
        sp = target;
        if (!go) {
          ip = code + OPERAND(1);
          DISPATCH();
        }
        NEXT(2);
      }
      op_ForEachNext : {
        suspend();
        bool go = forEachNext(sp[-1], L[OPERAND(0)]);
        (--sp)->clear();
        if (go) {
          checkInterrupt();
          ip = code + OPERAND(1);
          DISPATCH();
        }
        NEXT(2);
      }
      op_ClearLocal:
        L[OPERAND(0)].clear();
        NEXT(1);
      op_DeclareOuter:
        // The Execute text runs in a frame right above the procedure's.
        executeDims_.emplace_back(frames_.size() - 2, OPERAND(0));
        NEXT(1);
      op_OnErrorResumeNext:
        f->resumeNext = true;
        clearErr();
        NEXT(0);
      op_OnErrorGoto0:
        f->resumeNext = false;
        clearErr();
        NEXT(0);
      op_Raise : {
        suspend();
        AutomationError e(static_cast<int32_t>(OPERAND(0)));
        e.about(std::u16string(f->proc->constants[OPERAND(1)].stringView()));
        throw e;
      }
      op_Execute : {
        suspend();
        executeText(sp[-1], OPERAND(0) != 0, *f);
        (--sp)->clear();
        NEXT(1);
      }
      op_Eval : {
        suspend();
        Variant r = evalText(sp[-1], *f);
        sp[-1] = std::move(r);
        NEXT(0);
      }
      op_Return : {
        const Procedure* proc = f->proc;
        Variant result;
        Variant& r = L[proc->resultSlot()];
        if (proc->kind == ProcKind::Function || proc->kind == ProcKind::PropertyGet) result.takeFrom(r);
        Variant* slot = f->resultSlot;
        bool boundary = f->boundary;
        Variant* end = L + proc->localCount;
        for (Variant* p = L; p < end; ++p) p->clear();
        if (locks_.size() > f->lockMark) releaseLocks(f->lockMark);
        frames_.pop_back();
        if (boundary) {
          boundaryResult_ = std::move(result);
          return;
        }
        // The caller's frame lies right below in the frame stack.
        --f;
        code = f->code;
        ip = code + f->pc;
        L = f->base;
        if (slot->ownsResource())
          *slot = std::move(result);
        else
          slot->takeFrom(result);
        sp = slot + 1;
        ip += kLengths.length[*ip & 255];
        DISPATCH();
      }
      }
    } catch (AutomationError& e) {
      f->pc = pcOf();
      if (!handleError(e, stopDepth)) throw;
      reload();
    } catch (const ScriptAbort&) {
      unwindTo(stopDepth);
      throw;
    } catch (const std::bad_alloc&) {
      f->pc = pcOf();
      AutomationError e(err::OutOfMemory);
      if (!handleError(e, stopDepth)) throw e;
      reload();
    } catch (const std::exception& ex) {
      f->pc = pcOf();
      AutomationError e(kUnspecifiedError, automation::utf8ToUtf16(ex.what()));
      if (!handleError(e, stopDepth)) throw e;
      reload();
    } catch (...) {
      unwindTo(stopDepth);
      throw;
    }
  }
}

#undef OPERAND
#undef NEXT
#undef DISPATCH
#undef reload
#undef enter
#undef suspend
#undef pcOf

}  // namespace vbscript
