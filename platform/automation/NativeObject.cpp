#include "NativeObject.h"

#include "AutomationError.h"
#include "VariantLocale.h"

namespace automation {

NativeClass::NativeClass(std::u16string typeName) : typeName_(std::move(typeName)) {}

NativeClass& NativeClass::add(std::u16string_view name, DispId id, MemberKind kind, int minArgs, int maxArgs,
                              Handler fn) {
  auto known = ids_.find(std::u16string(name));
  if (known != ids_.end()) {
    id = known->second;
  } else {
    if (id == kDispIdUnknown) id = nextId_;
    ids_.emplace(std::u16string(name), id);
  }
  if (id >= nextId_) nextId_ = id + 1;
  entries_.push_back(Entry{std::u16string(name), id, kind, minArgs, maxArgs, std::move(fn)});
  return *this;
}

NativeClass& NativeClass::method(std::u16string_view name, DispId id, int minArgs, int maxArgs, Handler fn) {
  return add(name, id, MemberKind::Method, minArgs, maxArgs, std::move(fn));
}
NativeClass& NativeClass::getter(std::u16string_view name, DispId id, int minArgs, int maxArgs, Handler fn) {
  return add(name, id, MemberKind::PropertyGet, minArgs, maxArgs, std::move(fn));
}
NativeClass& NativeClass::setter(std::u16string_view name, DispId id, int minArgs, int maxArgs, Handler fn) {
  return add(name, id, MemberKind::PropertyPut, minArgs, maxArgs, std::move(fn));
}
NativeClass& NativeClass::setterRef(std::u16string_view name, DispId id, int minArgs, int maxArgs, Handler fn) {
  return add(name, id, MemberKind::PropertyPutRef, minArgs, maxArgs, std::move(fn));
}

NativeClass& NativeClass::defaultMember(std::u16string_view name) {
  defaultId_ = find(name);
  return *this;
}

DispId NativeClass::find(std::u16string_view name) const {
  auto it = ids_.find(std::u16string(name));
  return it == ids_.end() ? kDispIdUnknown : it->second;
}

const NativeClass::Entry* NativeClass::entryFor(DispId id, uint16_t kind) const {
  if (id == kDispIdValue && defaultId_ != kDispIdUnknown) id = defaultId_;
  const Entry* fallback = nullptr;
  for (const Entry& e : entries_) {
    if (e.id != id) continue;
    switch (e.kind) {
      case MemberKind::Method:
        if (kind & (kInvokeMethod | kInvokeGet)) return &e;
        break;
      case MemberKind::PropertyGet:
      case MemberKind::Variable:
        if (kind & (kInvokeMethod | kInvokeGet)) return &e;
        break;
      case MemberKind::PropertyPut:
        if (kind & kInvokePut) return &e;
        if (kind & kInvokePutRef) fallback = &e;
        break;
      case MemberKind::PropertyPutRef:
        if (kind & kInvokePutRef) return &e;
        if (kind & kInvokePut) fallback = &e;
        break;
    }
  }
  return fallback;
}

void NativeClass::invoke(Dispatch& self, DispId id, uint16_t kind, std::span<Variant> args, Variant* result) const {
  // Members written in C++ convert by the default conventions whoever calls
  // them: a script's SetLocale changes how the script reads and writes its
  // texts, not what a host object writes to its files or reads from its
  // arguments. A script the member runs in turn makes its own locale current.
  LocaleScope defaultConventions(nullptr);
  const Entry* e = entryFor(id, kind);
  if (!e) {
    // A member that exists but not for this kind of access is an invalid assignment.
    if (id != kDispIdUnknown && (id != kDispIdValue || defaultId_ != kDispIdUnknown)) {
      for (const Entry& any : entries_) {
        if (any.id == id) throw AutomationError(err::WrongArgumentCount).about(any.name);
      }
    }
    throw AutomationError(err::NotSupported);
  }
  int passed = static_cast<int>(args.size());
  if (kind & (kInvokePut | kInvokePutRef)) --passed;
  bool read = (kind & (kInvokePut | kInvokePutRef)) == 0;
  if (read && e->maxArgs == 0 && passed > 0) {
    // obj.List(i) on a property without parameters indexes the value it returns.
    Variant value;
    e->fn(self, {}, value);
    if (value.isObject() && value.object()) {
      Ref<Dispatch> hold(value.object());
      Variant local;
      hold->invoke(kDispIdValue, kInvokeMethod | kInvokeGet, args, result ? result : &local);
      return;
    }
  }
  if (passed < e->minArgs || (e->maxArgs >= 0 && passed > e->maxArgs)) {
    throw AutomationError(err::WrongArgumentCount).about(e->name);
  }
  Variant local;
  e->fn(self, args, result ? *result : local);
}

void NativeClass::members(std::vector<MemberInfo>& out) const {
  for (const Entry& e : entries_) {
    int optional = e.maxArgs < 0 ? 0 : e.maxArgs - e.minArgs;
    out.push_back(MemberInfo{e.id, e.name, e.kind, e.minArgs, optional});
  }
}

}  // namespace automation
