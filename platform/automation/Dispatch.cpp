#include "Dispatch.h"

#include "AutomationError.h"

namespace automation {

void Dispatch::members(std::vector<MemberInfo>&) {}

std::u16string Dispatch::typeName() { return u"Object"; }

namespace {

// Walks a collection through the enumerator object its _NewEnum member hands out.
class NewEnumWalker : public Enumerator {
 public:
  explicit NewEnumWalker(Ref<Dispatch> source) : source_(std::move(source)) {}
  bool next(Variant& out) override {
    DispId id = source_->memberId(u"Next");
    if (id == kDispIdUnknown) return false;
    Variant result;
    source_->invoke(id, kInvokeMethod | kInvokeGet, {}, &result);
    if (result.isEmpty()) return false;
    out = std::move(result);
    return true;
  }

 private:
  Ref<Dispatch> source_;
};

}  // namespace

std::unique_ptr<Enumerator> Dispatch::enumerate() {
  Variant e;
  try {
    invoke(kDispIdNewEnum, kInvokeMethod | kInvokeGet, {}, &e);
  } catch (const AutomationError&) {
    return nullptr;
  }
  if (!e.isObject() || e.isNothing()) return nullptr;
  return std::make_unique<NewEnumWalker>(Ref<Dispatch>(e.object()));
}

Variant valueOf(const Variant& v) {
  const Variant& d = v.deref();
  if (!d.isObject()) return d;
  Variant current = d;
  for (int depth = 0; current.isObject(); ++depth) {
    if (current.isNothing()) throw AutomationError(err::ObjectNotSet);
    if (depth > 64) throw AutomationError(err::OutOfStackSpace);
    Variant next;
    Ref<Dispatch> hold(current.object());
    hold->invoke(kDispIdValue, kInvokeMethod | kInvokeGet, {}, &next);
    current = std::move(next);
  }
  return current;
}

void invokeByName(Dispatch& object, std::u16string_view name, uint16_t kind, std::span<Variant> args, Variant* result) {
  DispId id = object.memberId(name);
  if (id == kDispIdUnknown) {
    throw AutomationError(err::NotSupported).about(std::u16string(name));
  }
  object.invoke(id, kind, args, result);
}

Variant getProperty(Dispatch& object, std::u16string_view name) {
  Variant r;
  invokeByName(object, name, kInvokeMethod | kInvokeGet, {}, &r);
  return r;
}

void putProperty(Dispatch& object, std::u16string_view name, Variant value) {
  invokeByName(object, name, value.isObject() ? kInvokePutRef : kInvokePut, std::span<Variant>(&value, 1), nullptr);
}

}  // namespace automation
