// The string of a Variant: UTF-16 code units, as scripts count and index them,
// shared by reference count and copied only when changed while shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace automation {

struct StringRep;

class VString {
 public:
  VString() noexcept = default;
  VString(std::u16string_view text);  // NOLINT: texts convert freely
  VString(const char16_t* text) : VString(std::u16string_view(text)) {}
  static VString fromUtf8(std::string_view utf8);
  // An empty string that can grow to capacity code units without reallocating.
  static VString withCapacity(std::size_t capacity);

  VString(const VString& other) noexcept;
  VString(VString&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
  VString& operator=(const VString& other) noexcept;
  VString& operator=(VString&& other) noexcept;
  ~VString();

  std::u16string_view view() const noexcept;
  operator std::u16string_view() const noexcept { return view(); }  // NOLINT
  std::size_t size() const noexcept;
  bool empty() const noexcept { return size() == 0; }
  const char16_t* data() const noexcept;
  std::u16string str() const { return std::u16string(view()); }
  std::string toUtf8() const;

  // Appends in place when this handle is the only owner, growing geometrically,
  // so that building a string piece by piece is linear.
  void append(std::u16string_view text);

  // The representation, for Variant's storage.
  StringRep* release() noexcept {
    StringRep* r = rep_;
    rep_ = nullptr;
    return r;
  }
  static VString adopt(StringRep* rep) noexcept {
    VString s;
    s.rep_ = rep;
    return s;
  }
  static void addRef(StringRep* rep) noexcept;
  static void releaseRep(StringRep* rep) noexcept;
  static std::u16string_view viewOf(const StringRep* rep) noexcept;
  static bool isUnique(const StringRep* rep) noexcept;

 private:
  StringRep* rep_ = nullptr;
};

inline bool operator==(const VString& a, const VString& b) noexcept { return a.view() == b.view(); }

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Letter case of the ASCII range and of Latin-1, the way script names compare.
char16_t foldCase(char16_t c) noexcept;
bool equalsNoCase(std::u16string_view a, std::u16string_view b) noexcept;
std::u16string lowerCase(std::u16string_view text);
std::u16string upperCase(std::u16string_view text);
// A hash that ignores letter case, for name tables.
std::size_t hashNoCase(std::u16string_view text) noexcept;

struct NoCaseHash {
  std::size_t operator()(std::u16string_view s) const noexcept { return hashNoCase(s); }
};
struct NoCaseEqual {
  bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return equalsNoCase(a, b); }
};

}  // namespace automation
