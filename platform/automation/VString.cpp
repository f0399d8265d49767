#include "VString.h"

#include <cstring>
#include <new>

#include "AutomationError.h"
#include "MemoryBudget.h"

namespace automation {

struct StringRep {
  uint32_t refs;
  uint32_t size;
  uint32_t capacity;
  char16_t data[1];
};

namespace {

// The longest string a script may build, in code units (as the Windows string type allows).
constexpr std::size_t kMaxLength = 0x3FFFFFF0u;

std::size_t repBytes(std::size_t capacity) { return offsetof(StringRep, data) + (capacity + 1) * sizeof(char16_t); }

StringRep* allocate(std::size_t capacity) {
  if (capacity > kMaxLength) throw AutomationError(err::OutOfStringSpace);
  std::size_t bytes = repBytes(capacity);
  chargeMemory(bytes);
  void* p = ::operator new(bytes, std::nothrow);
  if (!p) {
    releaseMemory(bytes);
    throw AutomationError(err::OutOfMemory);
  }
  auto* rep = static_cast<StringRep*>(p);
  rep->refs = 1;
  rep->size = 0;
  rep->capacity = static_cast<uint32_t>(capacity);
  rep->data[0] = 0;
  return rep;
}

void freeRep(StringRep* rep) noexcept {
  releaseMemory(repBytes(rep->capacity));
  ::operator delete(rep);
}

}  // namespace

VString::VString(std::u16string_view text) {
  if (text.empty()) return;
  rep_ = allocate(text.size());
  std::memcpy(rep_->data, text.data(), text.size() * sizeof(char16_t));
  rep_->size = static_cast<uint32_t>(text.size());
  rep_->data[text.size()] = 0;
}

VString VString::fromUtf8(std::string_view utf8) { return VString(utf8ToUtf16(utf8)); }

VString VString::withCapacity(std::size_t capacity) {
  VString s;
  if (capacity > 0) s.rep_ = allocate(capacity);
  return s;
}

VString::VString(const VString& other) noexcept : rep_(other.rep_) {
  if (rep_) ++rep_->refs;
}

VString& VString::operator=(const VString& other) noexcept {
  if (other.rep_) ++other.rep_->refs;
  StringRep* old = rep_;
  rep_ = other.rep_;
  releaseRep(old);
  return *this;
}

VString& VString::operator=(VString&& other) noexcept {
  if (this != &other) {
    StringRep* old = rep_;
    rep_ = other.rep_;
    other.rep_ = nullptr;
    releaseRep(old);
  }
  return *this;
}

VString::~VString() { releaseRep(rep_); }

void VString::addRef(StringRep* rep) noexcept {
  if (rep) ++rep->refs;
}

void VString::releaseRep(StringRep* rep) noexcept {
  if (rep && --rep->refs == 0) freeRep(rep);
}

std::u16string_view VString::viewOf(const StringRep* rep) noexcept {
  return rep ? std::u16string_view(rep->data, rep->size) : std::u16string_view();
}

bool VString::isUnique(const StringRep* rep) noexcept { return rep && rep->refs == 1; }

std::u16string_view VString::view() const noexcept { return viewOf(rep_); }
std::size_t VString::size() const noexcept { return rep_ ? rep_->size : 0; }
const char16_t* VString::data() const noexcept { return rep_ ? rep_->data : u""; }
std::string VString::toUtf8() const { return utf16ToUtf8(view()); }

void VString::append(std::u16string_view text) {
  if (text.empty()) return;
  std::size_t oldSize = size();
  if (oldSize + text.size() > kMaxLength) throw AutomationError(err::OutOfStringSpace);
  std::size_t newSize = oldSize + text.size();
  if (rep_ && rep_->refs == 1 && newSize <= rep_->capacity) {
    std::memmove(rep_->data + oldSize, text.data(), text.size() * sizeof(char16_t));
  } else {
    std::size_t capacity = newSize;
    if (rep_ && rep_->refs == 1) capacity = std::max(newSize, std::min(kMaxLength, oldSize * 2));
    StringRep* rep = allocate(capacity);
    if (oldSize) std::memcpy(rep->data, rep_->data, oldSize * sizeof(char16_t));
    // The text may live inside the old representation: copy before letting it go.
    std::memcpy(rep->data + oldSize, text.data(), text.size() * sizeof(char16_t));
    releaseRep(rep_);
    rep_ = rep;
  }
  rep_->size = static_cast<uint32_t>(newSize);
  rep_->data[newSize] = 0;
}

std::u16string utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
    } else if ((c >> 4) == 0xE) {
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      if (i + len > s.size()) {
        len = 1;
      } else {
        uint32_t v = c & (0x7F >> len);
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
          auto cc = static_cast<unsigned char>(s[i + k]);
          if ((cc & 0xC0) != 0x80) {
            ok = false;
            break;
          }
          v = (v << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && v >= kMin[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
          cp = v;
        } else {
          len = 1;
        }
      }
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

char16_t foldCase(char16_t c) noexcept {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  return c;
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

std::u16string lowerCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = foldCase(c);
  return out;
}

std::u16string upperCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<char16_t>(c - 32);
  }
  return out;
}

std::size_t hashNoCase(std::u16string_view text) noexcept {
  std::size_t h = 1469598103934665603ull;
  for (char16_t c : text) {
    h ^= foldCase(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace automation
