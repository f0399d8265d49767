// The operations of the interpreter that are too large to sit in its loop:
// assignments with their rules, indexing, member calls, arrays, loops.
#include <algorithm>
#include <vector>

#include "Builtins.h"
#include "ByteString.h"
#include "CompileStack.h"
#include "Parser.h"
#include "RegExpObject.h"
#include "Runtime.h"
#include "ScriptObject.h"
#include "automation/AutomationError.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "automation/VariantOps.h"

namespace vbscript {

using automation::AutomationError;
using automation::Dispatch;
using automation::SafeArray;
using automation::Variant;
namespace err = automation::err;

namespace {

void checkUnlocked(const Variant& dst) {
  if (dst.isArray() && dst.arrayValue() && dst.arrayValue()->locked()) throw AutomationError(err::ArrayLocked);
}

}  // namespace

void Runtime::letStoreSlow(Variant& dst, Variant& src) {
  if (src.isObject()) {
    Variant v = automation::valueOf(src);
    src = std::move(v);
  }
  checkUnlocked(dst);
  dst = std::move(src);
}

void Runtime::setStore(Variant& dst, Variant& src) {
  if (!src.isObject()) throw AutomationError(err::ObjectRequired);
  checkUnlocked(dst);
  dst = std::move(src);
}

Variant* Runtime::elementOf(SafeArray* array, Variant* args, uint32_t argc) {
  if (argc == 1 && array->dimensions() == 1) {
    const Variant& a = args[0].deref();
    int32_t i = a.vt() == automation::vtInteger ? a.integerValue()
                : a.vt() == automation::vtLong  ? a.longValue()
                                                : automation::toLong(a);
    if (Variant* e = array->element1(i)) return e;
    throw AutomationError(err::SubscriptOutOfRange);
  }
  if (static_cast<int>(argc) != array->dimensions()) throw AutomationError(err::SubscriptOutOfRange);
  int32_t idx[SafeArray::kMaxDimensions];
  for (uint32_t i = 0; i < argc; ++i) idx[i] = automation::toLong(args[i]);
  Variant* e = array->element(std::span<const int32_t>(idx, argc));
  if (!e) throw AutomationError(err::SubscriptOutOfRange);
  return e;
}

void Runtime::indexValue(const Variant& container, Variant* args, uint32_t argc, Variant& out) {
  const Variant& c = container.deref();
  if (c.isArray()) {
    out = *elementOf(c.arrayValue(), args, argc);
    return;
  }
  if (c.isObject()) {
    if (!c.object()) throw AutomationError(err::ObjectNotSet);
    automation::Ref<Dispatch> hold(c.object());
    Variant result;
    hold->invoke(automation::kDispIdValue, automation::kInvokeMethod | automation::kInvokeGet,
                 std::span<Variant>(args, argc), &result);
    out = std::move(result);
    return;
  }
  throw AutomationError(err::TypeMismatch);
}

void Runtime::storeIndexed(Variant& container, Variant* args, uint32_t argc, Variant& value, bool isSet) {
  Variant& c = container.deref();
  if (c.isArray()) {
    Variant* e = elementOf(c.arrayValue(), args, argc);
    if (isSet)
      setStore(*e, value);
    else if (value.isObject() || e->isArray())
      letStoreSlow(*e, value);
    else
      *e = std::move(value);
    return;
  }
  if (c.isObject()) {
    if (!c.object()) throw AutomationError(err::ObjectNotSet);
    if (isSet && !value.isObject()) throw AutomationError(err::ObjectRequired);
    if (!isSet && value.isObject()) value = automation::valueOf(value);
    automation::Ref<Dispatch> hold(c.object());
    // The value follows the arguments on the stack.
    hold->invoke(automation::kDispIdValue, isSet ? automation::kInvokePutRef : automation::kInvokePut,
                 std::span<Variant>(args, argc + 1), nullptr);
    return;
  }
  throw AutomationError(err::TypeMismatch);
}

void Runtime::refIndex(Variant& slot, uint32_t argc) {
  Variant* args = &slot + 1;
  Variant& target = slot.deref();
  Variant out;
  if (target.isArray()) {
    SafeArray* a = target.arrayValue();
    Variant* e = elementOf(a, args, argc);
    locks_.push_back(a);
    a->lock();
    out.putRef(e);
  } else {
    indexValue(target, args, argc, out);
  }
  for (uint32_t i = 0; i < argc; ++i) args[i].clear();
  slot = std::move(out);
}

bool Runtime::memberCall(MemberSite& site, Variant* objSlot, uint32_t argc, uint16_t kind, Frame& caller) {
  checkInterrupt();
  const Variant& ov = objSlot->deref();
  if (!ov.isObject()) throw AutomationError(err::ObjectRequired).about(site.name);
  Dispatch* d = ov.object();
  // A member of Nothing: there is no object to ask.
  if (!d) throw AutomationError(err::ObjectRequired).about(site.name);
  bool put = (kind & (automation::kInvokePut | automation::kInvokePutRef)) != 0;
  if (put && (kind & automation::kInvokePutRef) && !objSlot[1 + argc].isObject()) {
    throw AutomationError(err::ObjectRequired);
  }
  // A script class's own member takes a value assigned without Set as it comes: a field stores
  // the object's default value, a Property Let gets the object itself.
  const void* key = d->memberTableKey();
  if (key && key == site.cls) {
    return scriptMember(static_cast<ScriptObject*>(d), site.member, kind, objSlot, argc, caller);
  }
  if (!key || key != site.key) {
    ScriptObject* so = asScriptObject(d);
    if (so && &so->runtime() == this) {
      int32_t m = so->classDef().find(site.name);
      if (m < 0) throw AutomationError(err::NotSupported).about(site.name);
      site.cls = &so->classDef();
      site.member = m;
      return scriptMember(so, m, kind, objSlot, argc, caller);
    }
  }
  automation::DispId id;
  if (key && key == site.key) {
    id = site.id;
  } else {
    id = d->memberId(site.name);
    if (id == automation::kDispIdUnknown) throw AutomationError(err::NotSupported).about(site.name);
    if (key) {
      site.key = key;
      site.id = id;
    }
  }
  if (put && !(kind & automation::kInvokePutRef) && objSlot[1 + argc].isObject()) {
    objSlot[1 + argc] = automation::valueOf(objSlot[1 + argc]);
  }
  uint32_t n = argc + (put ? 1 : 0);
  Variant result;
  automation::Ref<Dispatch> hold(d);
  d->invoke(id, kind, std::span<Variant>(objSlot + 1, n), &result);
  for (uint32_t i = 1; i <= n; ++i) objSlot[i].clear();
  *objSlot = std::move(result);
  return false;
}

namespace {

// A field given arguments must hold an array or an object: otherwise the member takes none.
void checkIndexableField(const Variant& field, const ClassMember& m) {
  const Variant& f = field.deref();
  if (!f.isArray() && !f.isObject()) throw AutomationError(err::NotSupported).about(m.name);
}

}  // namespace

bool Runtime::scriptMember(ScriptObject* so, int32_t member, uint16_t kind, Variant* objSlot, uint32_t argc,
                           Frame& caller) {
  const ClassMember& m = so->classDef().members[static_cast<std::size_t>(member)];
  if (!m.isPublic && so != caller.me) throw AutomationError(err::NotSupported).about(m.name);
  bool put = (kind & (automation::kInvokePut | automation::kInvokePutRef)) != 0;
  bool isSet = (kind & automation::kInvokePutRef) != 0;
  switch (m.kind) {
    case ClassMember::Kind::Field: {
      Variant& field = so->fields()[m.field];
      Variant out;
      if (put) {
        Variant& value = objSlot[1 + argc];
        if (argc == 0) {
          if (isSet)
            setStore(field, value);
          else
            letStoreSlow(field, value);
        } else {
          checkIndexableField(field, m);
          storeIndexed(field, objSlot + 1, argc, value, isSet);
        }
        objSlot[1 + argc].clear();
      } else if (argc == 0) {
        out = field;
      } else {
        checkIndexableField(field, m);
        indexValue(field, objSlot + 1, argc, out);
      }
      for (uint32_t i = 1; i <= argc; ++i) objSlot[i].clear();
      *objSlot = std::move(out);
      return false;
    }
    case ClassMember::Kind::Method:
      if (put) throw AutomationError(err::NotSupported).about(m.name);
      enterProcedure(m.method, objSlot + 1, argc, so, objSlot, nullptr, false);
      return true;
    case ClassMember::Kind::Property: {
      const Procedure* p = isSet ? m.set : put ? m.let : m.get;
      if (!p || (!p->isPublic && so != caller.me)) {
        throw AutomationError(put ? err::WrongArgumentCount : err::NotSupported).about(m.name);
      }
      enterProcedure(p, objSlot + 1, argc + (put ? 1 : 0), so, objSlot, nullptr, false);
      return true;
    }
  }
  return false;
}

void Runtime::invokeMember(ScriptObject* so, int32_t member, uint16_t kind, std::span<Variant> args, Variant* result) {
  const ClassMember& m = so->classDef().members[static_cast<std::size_t>(member)];
  bool put = (kind & (automation::kInvokePut | automation::kInvokePutRef)) != 0;
  bool isSet = (kind & automation::kInvokePutRef) != 0;
  if (closed_) throw AutomationError(err::ObjectRequired);
  switch (m.kind) {
    case ClassMember::Kind::Field: {
      Variant& field = so->fields()[m.field];
      if (put) {
        if (args.empty()) throw AutomationError(err::WrongArgumentCount).about(m.name);
        Variant value = args.back().deref();
        uint32_t argc = static_cast<uint32_t>(args.size() - 1);
        if (argc == 0) {
          if (isSet)
            setStore(field, value);
          else
            letStoreSlow(field, value);
        } else {
          checkIndexableField(field, m);
          std::vector<Variant> tmp(args.begin(), args.end() - 1);
          tmp.push_back(std::move(value));
          storeIndexed(field, tmp.data(), argc, tmp.back(), isSet);
        }
        return;
      }
      Variant out;
      if (args.empty()) {
        out = field;
      } else {
        checkIndexableField(field, m);
        indexValue(field, args.data(), static_cast<uint32_t>(args.size()), out);
      }
      if (result) *result = std::move(out);
      return;
    }
    case ClassMember::Kind::Method: {
      if (put) throw AutomationError(err::NotSupported).about(m.name);
      Variant r = callProcedure(m.method, so, args);
      if (result) *result = std::move(r);
      return;
    }
    case ClassMember::Kind::Property: {
      const Procedure* p = isSet ? m.set : put ? m.let : m.get;
      if (put && !p) p = isSet ? m.let : m.set;
      if (!p || !p->isPublic) {
        throw AutomationError(put ? err::WrongArgumentCount : err::NotSupported).about(m.name);
      }
      Variant r = callProcedure(p, so, args);
      if (result && !put) *result = std::move(r);
      return;
    }
  }
}

void Runtime::resolveSite(NameSite& site) {
  if (site.generation == generation_) return;
  site.generation = generation_;
  site.kind = NameSite::Unresolved;
  if (const GlobalEntry* e = findGlobal(site.name)) {
    switch (e->kind) {
      case GlobalKind::Variable:
        site.kind = NameSite::Variable;
        site.index = e->index;
        return;
      case GlobalKind::Constant:
      case GlobalKind::NamedItem:
        site.kind = NameSite::ReadOnly;
        site.index = e->index;
        return;
      case GlobalKind::Procedure:
        site.kind = NameSite::Procedure;
        site.index = e->index;
        return;
      case GlobalKind::Class: return;
    }
  }
  for (const NamedItem& item : namedItems_) {
    if (!item.globalMembers) continue;
    Dispatch* d = global(item.slot).object();
    if (!d) continue;
    automation::DispId id = d->memberId(site.name);
    if (id != automation::kDispIdUnknown) {
      site.kind = NameSite::ItemMember;
      site.index = item.slot;
      site.dispId = id;
      return;
    }
  }
}

Variant* Runtime::dynamicOp(Op op, NameSite& site, Variant* sp, uint32_t argc, Frame& f, bool& pushed) {
  pushed = false;
  resolveSite(site);
  Variant* implicit = site.implicitSlot >= 0 ? &f.base[site.implicitSlot] : nullptr;
  bool isExplicit = f.proc->module && f.proc->module->optionExplicit;
  if (implicit && isExplicit) {
    // Undefined until an Execute text of this frame declares it.
    std::pair<std::size_t, uint32_t> key{frames_.size() - 1, static_cast<uint32_t>(site.implicitSlot)};
    if (std::find(executeDims_.begin(), executeDims_.end(), key) == executeDims_.end()) implicit = nullptr;
  }
  auto undefined = [&]() -> AutomationError { return AutomationError(err::VariableUndefined).about(site.name); };
  auto itemInvoke = [&](uint16_t kind, Variant* args, uint32_t n, Variant* out) {
    automation::Ref<Dispatch> item(global(site.index).object());
    if (!item) throw AutomationError(err::ObjectNotSet);
    item->invoke(site.dispId, kind, std::span<Variant>(args, n), out);
  };
  switch (op) {
    case Op::LoadDyn:
    case Op::RefDyn:
      switch (site.kind) {
        case NameSite::Variable:
          if (op == Op::RefDyn)
            sp->putRef(&global(site.index));
          else
            sp->initCopy(global(site.index));
          ++sp;
          return sp;
        case NameSite::ReadOnly:
          sp->initCopy(global(site.index));
          ++sp;
          return sp;
        case NameSite::Procedure:
          enterProcedure(procSlots_[site.index], sp, 0, nullptr, sp, nullptr, false);
          pushed = true;
          return sp;
        case NameSite::ItemMember: {
          Variant r;
          itemInvoke(automation::kInvokeMethod | automation::kInvokeGet, nullptr, 0, &r);
          *sp++ = std::move(r);
          return sp;
        }
        case NameSite::Unresolved:
          if (!implicit) {
            if (isExplicit) throw undefined();
            if (op == Op::LoadDyn) {
              ++sp;  // an undeclared name reads as Empty
              return sp;
            }
            implicit = &global(declareGlobal(site.name));
          }
          if (op == Op::RefDyn)
            sp->putRef(implicit);
          else
            sp->initCopy(*implicit);
          ++sp;
          return sp;
      }
      return sp;
    case Op::StoreDyn:
    case Op::SetDyn: {
      Variant& value = sp[-1];
      bool isSet = op == Op::SetDyn;
      Variant* dst = nullptr;
      switch (site.kind) {
        case NameSite::Variable: dst = &global(site.index); break;
        case NameSite::ReadOnly:
        case NameSite::Procedure: throw AutomationError(err::IllegalAssignment).about(site.name);
        case NameSite::ItemMember:
          itemInvoke(isSet ? automation::kInvokePutRef : automation::kInvokePut, &value, 1, nullptr);
          break;
        case NameSite::Unresolved:
          if (!implicit) {
            if (isExplicit) throw undefined();
            implicit = &global(declareGlobal(site.name));
          }
          dst = implicit;
          break;
      }
      if (dst) {
        if (isSet)
          setStore(*dst, value);
        else
          letStoreSlow(*dst, value);
      }
      (--sp)->clear();
      return sp;
    }
    default: {  // CallDyn
      Variant* args = sp - argc;
      Variant out;
      switch (site.kind) {
        case NameSite::Procedure:
          enterProcedure(procSlots_[site.index], args, argc, nullptr, args, nullptr, false);
          pushed = true;
          return sp;
        case NameSite::Variable:
        case NameSite::ReadOnly: indexValue(global(site.index), args, argc, out); break;
        case NameSite::ItemMember:
          itemInvoke(automation::kInvokeMethod | automation::kInvokeGet, args, argc, &out);
          break;
        case NameSite::Unresolved:
          if (isExplicit && !implicit) throw undefined();
          throw AutomationError(err::TypeMismatch).about(site.name);
      }
      for (uint32_t i = 0; i < argc; ++i) args[i].clear();
      args[0] = std::move(out);
      return args + 1;
    }
  }
}

namespace {

std::vector<automation::ArrayBound> boundsFrom(const int32_t* upper, uint32_t count) {
  std::vector<automation::ArrayBound> b;
  for (uint32_t i = 0; i < count; ++i) {
    if (upper[i] < -1) throw AutomationError(err::SubscriptOutOfRange);
    b.push_back({0, static_cast<uint32_t>(int64_t(upper[i]) + 1)});
  }
  return b;
}

// Walks the items of For Each: elements of an array (kept alive and locked
// against ReDim while the loop runs) or the items of a collection.
class ForEachState : public Dispatch {
 public:
  virtual bool step(Variant& out) = 0;
  automation::DispId memberId(std::u16string_view) override { return automation::kDispIdUnknown; }
  void invoke(automation::DispId, uint16_t, std::span<Variant>, Variant*) override {
    throw AutomationError(err::NotSupported);
  }
};

class ArrayWalk final : public ForEachState {
 public:
  explicit ArrayWalk(SafeArray* a) : array_(a) { array_->lock(); }
  ~ArrayWalk() override { array_->unlock(); }
  bool step(Variant& out) override {
    if (next_ >= array_->size()) return false;
    out = array_->data()[next_++];
    return true;
  }

 private:
  SafeArray* array_;
  std::size_t next_ = 0;
};

class CollectionWalk final : public ForEachState {
 public:
  explicit CollectionWalk(std::unique_ptr<automation::Enumerator> e) : e_(std::move(e)) {}
  bool step(Variant& out) override { return e_->next(out); }

 private:
  std::unique_ptr<automation::Enumerator> e_;
};

}  // namespace

void Runtime::dimArray(Variant& target, const uint32_t* words, uint32_t count, bool redeclares) {
  Variant& t = target.deref();
  if (t.isArray()) {
    // Reached again (a loop): the array stays. Declared again by a later text: refused.
    if (redeclares) throw AutomationError(err::TypeMismatch);
    return;
  }
  std::vector<int32_t> upper(count);
  for (uint32_t i = 0; i < count; ++i) upper[i] = static_cast<int32_t>(words[i]);
  SafeArray* a = SafeArray::create(boundsFrom(upper.data(), count));
  a->setFixed(count > 0);
  Variant v = Variant::array(a);
  checkUnlocked(t);
  t = std::move(v);
}

void Runtime::redim(Variant& target, Variant* bounds, uint32_t count, bool preserve) {
  std::vector<int32_t> upper(count);
  for (uint32_t i = 0; i < count; ++i) upper[i] = automation::toLong(bounds[i]);
  std::vector<automation::ArrayBound> b = boundsFrom(upper.data(), count);
  Variant& t = target.deref();
  if (t.isArray()) {
    SafeArray* a = t.arrayValue();
    if (a->fixed() || a->locked()) throw AutomationError(err::ArrayLocked);
    if (preserve) {
      a->redim(b, true);
      return;
    }
    Variant fresh = Variant::array(SafeArray::create(b));
    t = std::move(fresh);
    return;
  }
  if (preserve && !t.isEmpty()) throw AutomationError(err::TypeMismatch);
  Variant fresh = Variant::array(SafeArray::create(b));
  t = std::move(fresh);
}

void Runtime::erase(Variant& target) {
  Variant& t = target.deref();
  if (!t.isArray()) throw AutomationError(err::TypeMismatch);
  SafeArray* a = t.arrayValue();
  if (a->locked()) throw AutomationError(err::ArrayLocked);
  if (a->fixed()) {
    a->clearElements();
    return;
  }
  Variant fresh = Variant::array(SafeArray::create({}));
  t = std::move(fresh);
}

namespace {

Variant loopNumber(Variant& v) {
  Variant x = automation::valueOf(v);
  switch (x.vt()) {
    case automation::vtNull: throw AutomationError(err::InvalidUseOfNull);
    case automation::vtString: return Variant(automation::toDouble(x));
    case automation::vtEmpty: return Variant::integer(0);
    default:
      if (!x.isNumeric()) throw AutomationError(err::TypeMismatch);
      return x;
  }
}

bool loopContinues(const Variant& v, const Variant& to, const Variant& step) {
  bool down = automation::compare(step, Variant::integer(0)) == automation::Compare::Less;
  automation::Compare c = automation::compare(v, to);
  if (c == automation::Compare::Null) return false;
  return down ? c != automation::Compare::Less : c != automation::Compare::Greater;
}

bool smallInt(const Variant& v) { return v.vt() == automation::vtInteger || v.vt() == automation::vtLong; }
int64_t smallValue(const Variant& v) { return v.vt() == automation::vtInteger ? v.integerValue() : v.longValue(); }

}  // namespace

bool Runtime::forInit(Variant& var, Variant* limits, Variant* values) {
  Variant from = loopNumber(values[0]);
  Variant to = loopNumber(values[1]);
  Variant step = loopNumber(values[2]);
  Variant& v = var.deref();
  checkUnlocked(v);
  v = from;
  // The end's subtype is never seen: a Long spares the loop's step a test.
  if (to.vt() == automation::vtInteger) to = Variant(static_cast<int32_t>(to.integerValue()));
  limits[0] = std::move(to);
  limits[1] = std::move(step);
  return loopContinues(v, limits[0], limits[1]);
}

bool Runtime::forNext(Variant& var, Variant* limits) {
  const Variant& to = limits[0];
  const Variant& step = limits[1];
  if (step.isEmpty()) throw AutomationError(err::ForNotInitialized);
  Variant& v = var.deref();
  if (smallInt(v) && smallInt(step) && smallInt(to)) {
    int64_t n = smallValue(v) + smallValue(step);
    if (v.vt() == automation::vtInteger && step.vt() == automation::vtInteger && n >= -32768 && n <= 32767) {
      v.putInteger(static_cast<int16_t>(n));
    } else if (n >= INT32_MIN && n <= INT32_MAX) {
      v.putLong(static_cast<int32_t>(n));
    } else {
      v.putDouble(static_cast<double>(n));
      return loopContinues(v, to, step);
    }
    int64_t t = smallValue(to);
    return smallValue(step) < 0 ? n >= t : n <= t;
  }
  Variant next = automation::add(v, step);
  checkUnlocked(v);
  v = std::move(next);
  return loopContinues(v, to, step);
}

bool Runtime::forEachInit(Variant& var, Variant& state, Variant& collection) {
  Variant& c = collection.deref();
  if (c.isArray()) {
    state = Variant(new ArrayWalk(c.arrayValue()));
  } else if (c.isObject() && c.object()) {
    auto e = c.object()->enumerate();
    if (!e) throw AutomationError(err::NotACollection);
    state = Variant(new CollectionWalk(std::move(e)));
  } else if (c.isNothing()) {
    throw AutomationError(err::ObjectNotSet);
  } else {
    throw AutomationError(err::NotACollection);
  }
  return forEachNext(var, state);
}

bool Runtime::forEachNext(Variant& var, Variant& state) {
  // The state is Empty when the loop's header failed under On Error Resume
  // Next: the loop then ends at its Next, which has no collection to walk.
  if (!state.isObject() || !state.object()) throw AutomationError(err::NotACollection);
  auto* walk = static_cast<ForEachState*>(state.object());
  Variant item;
  bool more = walk->step(item);
  Variant& v = var.deref();
  checkUnlocked(v);
  // A loop that runs out leaves its variable Empty.
  v = std::move(item);
  return more;
}

namespace {

bool isSmallInt(const Variant& v) { return v.vt() == automation::vtInteger || v.vt() == automation::vtLong; }

// Integer and Long digits straight into the text, without a string of their own.
void appendInteger(automation::VString& s, const Variant& v) {
  char16_t digits[16];
  char16_t* const end = digits + 16;
  char16_t* p = end;
  const int32_t n = v.vt() == automation::vtInteger ? v.integerValue() : v.longValue();
  uint32_t u = n < 0 ? 0 - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  do {
    *--p = static_cast<char16_t>(u'0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (n < 0) *--p = u'-';
  s.append(std::u16string_view(p, static_cast<std::size_t>(end - p)));
}

std::size_t integerLength(const Variant& v) {
  int64_t n = v.vt() == automation::vtInteger ? v.integerValue() : v.longValue();
  uint64_t u = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::size_t len = n < 0 ? 2 : 1;
  for (; u >= 10; u /= 10) ++len;
  return len;
}

// Values whose text can be made at any time: it cannot fail and runs no script code.
bool plainText(const Variant& v) {
  switch (v.vt()) {
    case automation::vtEmpty:
    case automation::vtNull:
    case automation::vtString:
    case automation::vtInteger:
    case automation::vtLong:
    case automation::vtByte:
    case automation::vtBoolean:
    case automation::vtDouble:
    case automation::vtSingle:
    case automation::vtCurrency:
    case automation::vtDate:
    case automation::vtError: return true;
    default: return false;
  }
}

void resolveObject(Variant& operand) {
  const Variant& v = operand.deref();
  if (v.isObject()) {
    Variant value = automation::valueOf(v);
    operand = std::move(value);
  }
}

// Raises what making the text would raise (arrays); converts anything else.
void requireText(Variant& operand) {
  Variant text(automation::toString(operand));
  operand = std::move(text);
}

}  // namespace

// Leaves the operands of an & chain from the first not yet checked with values
// whose text is plain, working as a chain of pairs does: the first two
// operands get their values, then their errors; each further operand on its own.
void Runtime::concatCheck(Variant* operands, uint32_t count, uint32_t checked) {
  if (checked == 0) {
    checked = 2;
    if (!plainText(operands[0].deref()) || !plainText(operands[1].deref())) {
      resolveObject(operands[0]);
      resolveObject(operands[1]);
      if (!plainText(operands[0].deref())) requireText(operands[0]);
      if (!plainText(operands[1].deref())) requireText(operands[1]);
    }
  }
  for (uint32_t i = checked; i < count; ++i) {
    if (plainText(operands[i].deref())) continue;
    resolveObject(operands[i]);
    if (!plainText(operands[i].deref())) requireText(operands[i]);
  }
}

// The text of an & chain, made once at its final size. Null operands count as
// empty texts; the result is Null only when every operand is Null.
Variant Runtime::concatJoin(Variant* operands, uint32_t count, uint32_t checked) {
  concatCheck(operands, count, checked);
  std::size_t size = 0;
  bool text = false, bytes = false;
  for (uint32_t i = 0; i < count; ++i) {
    const Variant& v = operands[i].deref();
    if (v.isNull()) continue;
    text = true;
    if (v.isString()) {
      size += v.stringView().size();
      bytes = bytes || (i + 1 < count && endsWithOddByte(v.stringView()));
    } else if (isSmallInt(v)) {
      size += integerLength(v);
    } else {
      Variant t(automation::toString(v));
      operands[i] = std::move(t);
      size += operands[i].stringView().size();
    }
  }
  if (!text) return Variant::null();
  if (bytes) {
    // Byte strings of odd length join through the pairwise rules.
    Variant joined = operands[0];
    for (uint32_t i = 1; i < count; ++i) joined = concatText(joined, operands[i]);
    return joined;
  }
  automation::VString out = automation::VString::withCapacity(size);
  for (uint32_t i = 0; i < count; ++i) {
    const Variant& v = operands[i].deref();
    if (v.isString()) {
      out.append(v.stringView());
    } else if (isSmallInt(v)) {
      appendInteger(out, v);
    }
  }
  return Variant(std::move(out));
}

void Runtime::append(Variant& target, Variant& value) {
  Variant& t = target.deref();
  const Variant& v = value.deref();
  // Byte strings of odd length join through the & operator's own rules.
  if (t.isString() && (v.isString() || v.isNumeric() || v.isEmpty() || v.isNull()) &&
      !endsWithOddByte(t.stringView())) {
    automation::VString s = t.takeString();
    try {
      if (v.isString()) {
        s.append(v.stringView());
      } else if (isSmallInt(v)) {
        appendInteger(s, v);
      } else if (!v.isEmpty() && !v.isNull()) {
        s.append(automation::toString(v).view());
      }
    } catch (...) {
      t = Variant(std::move(s));
      throw;
    }
    t = Variant(std::move(s));
    return;
  }
  Variant r = concatText(t, v);
  letStoreSlow(t, r);
}

Variant Runtime::newObject(const Variant& className) {
  std::u16string_view name = className.stringView();
  const ClassDef* cls = findClass(name);
  if (!cls && automation::equalsNoCase(name, u"RegExp")) {
    automation::Ref<Dispatch> re = newRegExp(*this);
    return Variant(re.get());
  }
  if (!cls) throw AutomationError(err::ClassNotDefined).about(std::u16string(name));
  automation::Ref<ScriptObject> obj = createObject(*cls);
  return Variant(static_cast<Dispatch*>(obj.get()));
}

automation::Ref<ScriptObject> Runtime::createObject(const ClassDef& cls) {
  automation::Ref<ScriptObject> obj = ScriptObject::create(*this, cls);
  if (cls.initialize) callProcedure(cls.initialize, obj.get(), {});
  obj->armTerminate();
  return obj;
}

namespace {

AutomationError fromCompileError(const CompileError& e) {
  AutomationError a(e.error().number, e.error().description, std::u16string(kCompileErrorSource));
  a.about(e.error().subject);
  return a;
}

}  // namespace

void Runtime::executeText(const Variant& given, bool global, Frame& f) {
  // Only a text is run (an object's default value may be one): a number is not read as a
  // statement.
  Variant text = given.deref().isObject() ? automation::valueOf(given) : Variant(given.deref());
  if (!text.isString()) throw automation::AutomationError(automation::err::TypeMismatch);
  std::u16string src = automation::toString(text).str();
  bool inProcedure = !global && f.proc->role != ProcRole::GlobalCode;
  LocalScope scope{inProcedure ? f.proc : nullptr, inProcedure && f.me ? &f.me->classDef() : nullptr};
  CompiledScript compiled;
  try {
    onCompileStack(src.size(), [&] {
      ScriptAst ast = parseScript(src, true);
      compiled = compileScript(*this, ast, inProcedure ? &scope : nullptr);
    });
  } catch (const CompileError& e) {
    throw fromCompileError(e);
  }
  if (compiled.globals.empty()) {
    // Nothing global declared: the code runs once and goes.
    std::unique_ptr<Module> m = std::move(compiled.module);
    callProcedure(m->globalCode, inProcedure ? f.me : nullptr, {}, inProcedure ? f.base : nullptr);
    return;
  }
  Module* m = load(std::move(compiled));
  callProcedure(m->globalCode, inProcedure ? f.me : nullptr, {}, inProcedure ? f.base : nullptr);
}

Variant Runtime::evalText(const Variant& text, Frame& f) {
  std::u16string src = automation::toString(text).str();
  bool inProcedure = f.proc->role != ProcRole::GlobalCode;
  LocalScope scope{inProcedure ? f.proc : nullptr, inProcedure && f.me ? &f.me->classDef() : nullptr};
  CompiledScript compiled;
  try {
    onCompileStack(src.size(), [&] {
      ExprPtr e = parseExpression(src);
      compiled = compileEval(*this, *e, inProcedure ? &scope : nullptr);
    });
  } catch (const CompileError& e) {
    // A text that is no whole expression is a syntax error, wherever it stops.
    if (e.error().number == cerr::ExpectedExpression) {
      throw AutomationError(cerr::SyntaxError, errorText(cerr::SyntaxError), std::u16string(kCompileErrorSource));
    }
    throw fromCompileError(e);
  }
  std::unique_ptr<Module> m = std::move(compiled.module);
  return callProcedure(m->globalCode, inProcedure ? f.me : nullptr, {}, inProcedure ? f.base : nullptr);
}

void Runtime::callBuiltin(uint32_t index, Variant* args, uint32_t argc) {
  checkInterrupt();
  const BuiltinFunction& fn = BuiltinLibrary::standard().function(static_cast<int>(index));
  Variant result;
  BuiltinContext context{*this};
  fn.fn(context, std::span<Variant>(args, argc), result);
  for (uint32_t i = 0; i < argc; ++i) args[i].clear();
  args[0] = std::move(result);
}

}  // namespace vbscript
