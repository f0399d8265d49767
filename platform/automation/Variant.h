// The Variant: one value of any of the script subtypes, an array of Variants,
// or a reference to another Variant (an argument passed by reference).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "VString.h"

namespace automation {

class Dispatch;
class SafeArray;

// Subtype numbers, as VarType reports them.
enum VarType : uint16_t {
  vtEmpty = 0,
  vtNull = 1,
  vtInteger = 2,
  vtLong = 3,
  vtSingle = 4,
  vtDouble = 5,
  vtCurrency = 6,
  vtDate = 7,
  vtString = 8,
  vtObject = 9,
  vtError = 10,
  vtBoolean = 11,
  vtVariant = 12,
  vtByte = 17,
  vtArray = 0x2000,
  vtByRef = 0x4000,
};

// The error value that stands for an argument left out of a call.
constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004u);

class Variant {
 public:
  Variant() noexcept : vt_(vtEmpty) { u_.i8 = 0; }
  Variant(const Variant& other) : vt_(other.vt_), u_(other.u_) {
    if (owns()) copyOwned();
  }
  Variant(Variant&& other) noexcept : vt_(other.vt_), u_(other.u_) { other.vt_ = vtEmpty; }
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant() {
    if (owns()) destroyOwned();
  }

  // Values of each subtype.
  Variant(bool b) noexcept : vt_(vtBoolean) {
    u_.i8 = 0;
    u_.b = b;
  }  // NOLINT
  Variant(int32_t v) noexcept : vt_(vtLong) {
    u_.i8 = 0;
    u_.i4 = v;
  }                                                          // NOLINT
  Variant(double v) noexcept : vt_(vtDouble) { u_.r8 = v; }  // NOLINT
  Variant(VString s) noexcept;                               // NOLINT
  Variant(std::u16string_view s) : Variant(VString(s)) {}    // NOLINT
  Variant(const char16_t* s) : Variant(VString(s)) {}        // NOLINT
  Variant(Dispatch* object) noexcept;                        // NOLINT: adds a reference
  Variant(const char*) = delete;                             // narrow texts go through fromUtf8
  static Variant null() noexcept { return make(vtNull); }
  static Variant integer(int16_t v) noexcept {
    Variant r = make(vtInteger);
    r.u_.i2 = v;
    return r;
  }
  static Variant longValue(int32_t v) noexcept { return Variant(v); }
  static Variant single(float v) noexcept {
    Variant r = make(vtSingle);
    r.u_.r4 = v;
    return r;
  }
  // A Currency value from its count of ten-thousandths.
  static Variant currency(int64_t scaled) noexcept {
    Variant r = make(vtCurrency);
    r.u_.i8 = scaled;
    return r;
  }
  static Variant date(double serial) noexcept {
    Variant r = make(vtDate);
    r.u_.r8 = serial;
    return r;
  }
  static Variant byteValue(uint8_t v) noexcept {
    Variant r = make(vtByte);
    r.u_.ui1 = v;
    return r;
  }
  static Variant error(int32_t scode) noexcept {
    Variant r = make(vtError);
    r.u_.i4 = scode;
    return r;
  }
  static Variant missing() noexcept { return error(kParamNotFound); }
  static Variant nothing() noexcept { return make(vtObject); }
  static Variant fromUtf8(std::string_view utf8) { return Variant(VString::fromUtf8(utf8)); }
  // Takes ownership of the array.
  static Variant array(SafeArray* array) noexcept;
  // A reference to target, which must outlive the reference.
  static Variant byRef(Variant* target) noexcept {
    Variant r = make(static_cast<VarType>(vtByRef | vtVariant));
    r.u_.ref = target;
    return r;
  }

  // The subtype: vtArray | vtVariant for arrays, vtByRef | vtVariant for references.
  uint16_t vt() const noexcept { return vt_; }
  VarType type() const noexcept { return static_cast<VarType>(vt_); }
  bool isEmpty() const noexcept { return vt_ == vtEmpty; }
  bool isNull() const noexcept { return vt_ == vtNull; }
  bool isObject() const noexcept { return vt_ == vtObject; }
  bool isNothing() const noexcept { return vt_ == vtObject && u_.obj == nullptr; }
  bool isString() const noexcept { return vt_ == vtString; }
  bool isArray() const noexcept { return (vt_ & vtArray) != 0 && (vt_ & vtByRef) == 0; }
  bool isByRef() const noexcept { return (vt_ & vtByRef) != 0; }
  bool isMissing() const noexcept { return vt_ == vtError && u_.i4 == kParamNotFound; }
  // Integer, Long, Single, Double, Currency, Date, Boolean or Byte.
  bool isNumeric() const noexcept;

  // The value a reference points at (itself when it is no reference).
  const Variant& deref() const noexcept { return isByRef() ? *u_.ref : *this; }
  Variant& deref() noexcept { return isByRef() ? *u_.ref : *this; }
  Variant* refTarget() const noexcept { return u_.ref; }

  // Raw access to the stored value; the subtype must match.
  int16_t integerValue() const noexcept { return u_.i2; }
  int32_t longValue() const noexcept { return u_.i4; }
  float singleValue() const noexcept { return u_.r4; }
  double doubleValue() const noexcept { return u_.r8; }
  int64_t currencyValue() const noexcept { return u_.i8; }
  double dateValue() const noexcept { return u_.r8; }
  bool boolValue() const noexcept { return u_.b; }
  uint8_t byteValue() const noexcept { return u_.ui1; }
  int32_t errorValue() const noexcept { return u_.i4; }
  Dispatch* object() const noexcept { return u_.obj; }
  SafeArray* arrayValue() const noexcept { return u_.arr; }
  std::u16string_view stringView() const noexcept { return VString::viewOf(u_.str); }
  VString stringValue() const noexcept;
  // The string stored in place, for appending when this Variant is its only owner.
  VString takeString() noexcept;

  void clear() noexcept {
    if (owns()) {
      Variant old(std::move(*this));  // released after this Variant is Empty
    } else {
      vt_ = vtEmpty;
    }
  }

  // Fast stores for the interpreter, into a Variant known to hold no string,
  // object or array (nothing to release).
  void putInteger(int16_t v) noexcept {
    vt_ = vtInteger;
    u_.i8 = 0;
    u_.i2 = v;
  }
  void putLong(int32_t v) noexcept {
    vt_ = vtLong;
    u_.i8 = 0;
    u_.i4 = v;
  }
  void putDouble(double v) noexcept {
    vt_ = vtDouble;
    u_.r8 = v;
  }
  void putBool(bool v) noexcept {
    vt_ = vtBoolean;
    u_.i8 = 0;
    u_.b = v;
  }
  void putRef(Variant* target) noexcept {
    vt_ = static_cast<uint16_t>(vtByRef | vtVariant);
    u_.ref = target;
  }
  void initCopy(const Variant& o) {
    vt_ = o.vt_;
    u_ = o.u_;
    if (owns()) copyOwned();
  }
  bool ownsResource() const noexcept { return owns(); }
  // Takes src's value, leaving it Empty; this Variant must hold nothing to release.
  void takeFrom(Variant& src) noexcept {
    vt_ = src.vt_;
    u_ = src.u_;
    src.vt_ = vtEmpty;
  }
  void swap(Variant& other) noexcept {
    std::swap(vt_, other.vt_);
    std::swap(u_, other.u_);
  }

 private:
  union Payload {
    int64_t i8;
    double r8;
    float r4;
    int32_t i4;
    int16_t i2;
    uint8_t ui1;
    bool b;
    StringRep* str;
    Dispatch* obj;
    SafeArray* arr;
    Variant* ref;
  };

  static Variant make(VarType vt) noexcept {
    Variant r;
    r.vt_ = vt;
    return r;
  }
  // Numbers, dates, Empty and Null (below vtString) are the common case and own nothing.
  bool owns() const noexcept { return vt_ >= vtString && (vt_ <= vtObject || (vt_ & (vtArray | vtByRef)) == vtArray); }
  void copyOwned();
  void destroyOwned() noexcept;

  uint16_t vt_;
  Payload u_;
};

static_assert(sizeof(Variant) == 16, "Variant stays two words");

}  // namespace automation
