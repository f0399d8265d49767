// Helpers of the stream tests: objects to bytes and back, and a builder for
// fixtures written by hand from the stored layouts.
#pragma once

#include "Plotwell/PlotwellTypes.h"
#include "collections/Collections.h"
#include "system/ByteStream.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

inline TBytes StoreBytes(const TObject* Obj, bool References = false) {
  RegisterPlotwellTypes();
  TDStream S(std::make_unique<TMemoryStream>(), References);
  S.Put(Obj);
  return static_cast<TMemoryStream&>(S.Stream()).Bytes();
}

template <class T>
std::unique_ptr<T> LoadBytes(const TBytes& Bytes) {
  RegisterPlotwellTypes();
  TDStream S(std::make_unique<TMemoryStream>(Bytes), false);
  auto Obj = S.GetOwnedAs<T>();
  if (S.Remaining() != 0) throw std::runtime_error("bytes left after the object");
  return Obj;
}

// Little-endian fields appended one by one.
class TFixture {
 public:
  TBytes Bytes;
  template <class T>
  TFixture& Raw(T Value) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &Value, sizeof(T));
    Bytes.insert(Bytes.end(), b, b + sizeof(T));
    return *this;
  }
  TFixture& U8(std::uint8_t v) { return Raw(v); }
  TFixture& U16(std::uint16_t v) { return Raw(v); }
  TFixture& I16(std::int16_t v) { return Raw(v); }
  TFixture& I32(std::int32_t v) { return Raw(v); }
  TFixture& F32(float v) { return Raw(v); }
  TFixture& F64(double v) { return Raw(v); }
  // Unicode string of ASCII text: count of UTF-16 units, then UTF-16LE.
  TFixture& UStr(const std::string& Ascii) {
    I32(std::int32_t(Ascii.size()));
    for (char c : Ascii) U16(std::uint16_t(std::uint8_t(c)));
    return *this;
  }
  // ANSI string: byte count, then the bytes.
  TFixture& AStr(const std::string& Text) {
    I32(std::int32_t(Text.size()));
    Bytes.insert(Bytes.end(), Text.begin(), Text.end());
    return *this;
  }
  // Short string: length byte, then the bytes.
  TFixture& SStr(const std::string& Text) {
    U8(std::uint8_t(Text.size()));
    Bytes.insert(Bytes.end(), Text.begin(), Text.end());
    return *this;
  }
  TFixture& Append(const TBytes& More) {
    Bytes.insert(Bytes.end(), More.begin(), More.end());
    return *this;
  }
};
