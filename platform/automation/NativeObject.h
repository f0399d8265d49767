// Automation objects written in C++: a class describes its members once (names,
// numbers, kinds, argument counts and handlers) and every object of the class
// answers through that table.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "Dispatch.h"

namespace automation {

class NativeClass {
 public:
  // self is the object invoked; args are in source order and may be references
  // (see Dispatch::invoke); a property writer gets the written value as its last
  // argument.
  using Handler = std::function<void(Dispatch& self, std::span<Variant> args, Variant& result)>;

  explicit NativeClass(std::u16string typeName);

  // Members; id kDispIdUnknown takes the next free number. minArgs and maxArgs
  // count the arguments before a written value.
  NativeClass& method(std::u16string_view name, DispId id, int minArgs, int maxArgs, Handler fn);
  NativeClass& getter(std::u16string_view name, DispId id, int minArgs, int maxArgs, Handler fn);
  NativeClass& setter(std::u16string_view name, DispId id, int minArgs, int maxArgs, Handler fn);
  NativeClass& setterRef(std::u16string_view name, DispId id, int minArgs, int maxArgs, Handler fn);
  // Makes the member with this number answer as the default member too.
  NativeClass& defaultMember(std::u16string_view name);

  const std::u16string& typeName() const noexcept { return typeName_; }
  DispId find(std::u16string_view name) const;
  void invoke(Dispatch& self, DispId id, uint16_t kind, std::span<Variant> args, Variant* result) const;
  void members(std::vector<MemberInfo>& out) const;

 private:
  struct Entry {
    std::u16string name;
    DispId id;
    MemberKind kind;
    int minArgs;
    int maxArgs;
    Handler fn;
  };
  NativeClass& add(std::u16string_view name, DispId id, MemberKind kind, int minArgs, int maxArgs, Handler fn);
  const Entry* entryFor(DispId id, uint16_t kind) const;

  std::u16string typeName_;
  std::vector<Entry> entries_;
  std::unordered_map<std::u16string, DispId, NoCaseHash, NoCaseEqual> ids_;
  DispId nextId_ = 1;
  DispId defaultId_ = kDispIdUnknown;
};

class NativeObject : public Dispatch {
 public:
  explicit NativeObject(std::shared_ptr<const NativeClass> cls) : class_(std::move(cls)) {}

  DispId memberId(std::u16string_view name) override { return class_->find(name); }
  void invoke(DispId id, uint16_t kind, std::span<Variant> args, Variant* result) override {
    class_->invoke(*this, id, kind, args, result);
  }
  void members(std::vector<MemberInfo>& out) override { class_->members(out); }
  std::u16string typeName() override { return class_->typeName(); }
  const void* memberTableKey() const noexcept override { return class_.get(); }

 private:
  std::shared_ptr<const NativeClass> class_;
};

}  // namespace automation
