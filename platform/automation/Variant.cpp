#include "Variant.h"

#include "Dispatch.h"
#include "SafeArray.h"

namespace automation {

Variant::Variant(VString s) noexcept : vt_(vtString) { u_.str = s.release(); }

Variant::Variant(Dispatch* object) noexcept : vt_(vtObject) {
  u_.i8 = 0;
  u_.obj = object;
  if (object) object->addRef();
}

Variant Variant::array(SafeArray* array) noexcept {
  Variant r = make(static_cast<VarType>(vtArray | vtVariant));
  r.u_.arr = array;
  return r;
}

Variant& Variant::operator=(const Variant& other) {
  if (this != &other) {
    Variant copy(other);
    swap(copy);
  }
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    // The old value goes last: releasing it may run script code that reads this Variant.
    Variant old;
    old.vt_ = vt_;
    old.u_ = u_;
    vt_ = other.vt_;
    u_ = other.u_;
    other.vt_ = vtEmpty;
  }
  return *this;
}

bool Variant::isNumeric() const noexcept {
  switch (vt_) {
    case vtInteger:
    case vtLong:
    case vtSingle:
    case vtDouble:
    case vtCurrency:
    case vtDate:
    case vtBoolean:
    case vtByte: return true;
    default: return false;
  }
}

VString Variant::stringValue() const noexcept {
  VString::addRef(u_.str);
  return VString::adopt(u_.str);
}

VString Variant::takeString() noexcept {
  VString s = VString::adopt(u_.str);
  vt_ = vtEmpty;
  return s;
}

void Variant::copyOwned() {
  if (vt_ == vtString) {
    VString::addRef(u_.str);
  } else if (vt_ == vtObject) {
    if (u_.obj) u_.obj->addRef();
  } else if (u_.arr) {
    try {
      u_.arr = u_.arr->clone();
    } catch (...) {
      vt_ = vtEmpty;
      throw;
    }
  }
}

void Variant::destroyOwned() noexcept {
  if (vt_ == vtString) {
    VString::releaseRep(u_.str);
  } else if (vt_ == vtObject) {
    if (u_.obj) u_.obj->release();
  } else if (u_.arr) {
    u_.arr->release();
  }
}

}  // namespace automation
