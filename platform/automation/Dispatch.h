// Reference-counted automation objects: members found by case-insensitive
// name and invoked by member number as a method, property read, property write
// or object property write, with arguments that may be passed by reference.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Variant.h"

namespace automation {

using DispId = int32_t;
constexpr DispId kDispIdValue = 0;     // the default member
constexpr DispId kDispIdUnknown = -1;  // no member of that name
constexpr DispId kDispIdNewEnum = -4;  // the enumerator of a collection

// How a member is invoked; a script's plain read of obj.x asks for method or get.
enum InvokeKind : uint16_t {
  kInvokeMethod = 1,
  kInvokeGet = 2,
  kInvokePut = 4,
  kInvokePutRef = 8,
};

enum class MemberKind { Method, PropertyGet, PropertyPut, PropertyPutRef, Variable };

struct MemberInfo {
  DispId id = kDispIdUnknown;
  std::u16string name;
  MemberKind kind = MemberKind::Method;
  int requiredParams = 0;
  int optionalParams = 0;
};

// Walks the items of a collection (For Each).
class Enumerator {
 public:
  virtual ~Enumerator() = default;
  // The next item into out; false when there is none left.
  virtual bool next(Variant& out) = 0;
};

class Dispatch {
 public:
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;

  void addRef() noexcept { ++refs_; }
  void release() noexcept {
    if (--refs_ == 0) lastReleased();
  }
  uint32_t refCount() const noexcept { return refs_; }

  // The member number of a name (letter case ignored), or kDispIdUnknown.
  virtual DispId memberId(std::u16string_view name) = 0;
  // Invokes a member. args come in source order; an argument may be a
  // reference (Variant::byRef) that the member may write through but must not
  // keep. For a property write the last argument is the value written.
  // result may be null when the caller wants none. Failures throw AutomationError.
  virtual void invoke(DispId id, uint16_t kind, std::span<Variant> args, Variant* result) = 0;
  // The members with their kinds and numbers; a property with reader and
  // writer is listed once per kind.
  virtual void members(std::vector<MemberInfo>& out);
  // The class name TypeName reports.
  virtual std::u16string typeName();
  // The items of a collection, or null when the object is none.
  virtual std::unique_ptr<Enumerator> enumerate();
  // Objects that return the same non-null key map names to the same member
  // numbers, so callers may cache a look-up per key.
  virtual const void* memberTableKey() const noexcept { return nullptr; }

 protected:
  Dispatch() = default;
  virtual ~Dispatch() = default;
  // Called when the last reference goes; frees the object.
  virtual void lastReleased() noexcept { delete this; }

 private:
  uint32_t refs_ = 0;
};

// An owning pointer that holds one reference.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}  // NOLINT
  explicit Ref(T* p) noexcept : p_(p) {
    if (p_) p_->addRef();
  }
  Ref(const Ref& o) noexcept : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) noexcept : Ref(static_cast<T*>(o.get())) {}  // NOLINT
  template <class U>
  Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}  // NOLINT
  ~Ref() {
    if (p_) p_->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  T* detach() noexcept { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> makeRef(A&&... args) {
  return Ref<T>(new T(std::forward<A>(args)...));
}

// The value of a Variant with objects replaced by their default member's value
// (repeatedly, as long as that is an object). Throws 91 for Nothing and 438 for
// an object without a default member.
Variant valueOf(const Variant& v);
// Invokes a member by name; throws 438 when the object has no such member.
void invokeByName(Dispatch& object, std::u16string_view name, uint16_t kind, std::span<Variant> args, Variant* result);
// A property read or method call by name with no arguments.
Variant getProperty(Dispatch& object, std::u16string_view name);
void putProperty(Dispatch& object, std::u16string_view name, Variant value);

}  // namespace automation
