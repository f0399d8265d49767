#include "WScriptHost.h"

#include "automation/AutomationError.h"
#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"

namespace vbsrun {

using automation::Dispatch;
using automation::Variant;

namespace {

std::string echoText(const Variant& in) {
  const Variant& v = in.deref();
  if (v.isNull()) return "Null";
  if (v.isObject()) {
    if (v.isNothing()) return "Nothing";
    return automation::toString(automation::valueOf(v)).toUtf8();
  }
  if (v.isArray()) throw automation::AutomationError(automation::err::TypeMismatch);
  return automation::toString(v).toUtf8();
}

class Arguments final : public automation::NativeObject {
 public:
  explicit Arguments(HostState& s) : NativeObject(cls()), state_(s) {}

  std::unique_ptr<automation::Enumerator> enumerate() override {
    struct Walk : automation::Enumerator {
      explicit Walk(const std::vector<std::u16string>& a) : items(a) {}
      bool next(Variant& out) override {
        if (i >= items.size()) return false;
        out = Variant(std::u16string_view(items[i++]));
        return true;
      }
      std::vector<std::u16string> items;
      std::size_t i = 0;
    };
    return std::make_unique<Walk>(state_.arguments);
  }

 private:
  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"IArguments2");
      auto count = [](Dispatch& self, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<int32_t>(static_cast<Arguments&>(self).state_.arguments.size()));
      };
      k->getter(u"Item", automation::kDispIdValue, 1, 1, [](Dispatch& self, std::span<Variant> a, Variant& r) {
        const auto& args = static_cast<Arguments&>(self).state_.arguments;
        int32_t i = automation::toLong(a[0].deref());
        if (i < 0 || static_cast<std::size_t>(i) >= args.size()) {
          throw automation::AutomationError(automation::err::SubscriptOutOfRange);
        }
        r = Variant(std::u16string_view(args[static_cast<std::size_t>(i)]));
      });
      k->getter(u"Count", automation::kDispIdUnknown, 0, 0, count);
      k->method(u"Count", automation::kDispIdUnknown, 0, 0, count);
      k->getter(u"Length", automation::kDispIdUnknown, 0, 0, count);
      return k;
    }();
    return c;
  }
  HostState& state_;
};

class WScript final : public automation::NativeObject {
 public:
  explicit WScript(HostState& s) : NativeObject(cls()), state_(s), args_(new Arguments(s)) {}

 private:
  static HostState& st(Dispatch& self) { return static_cast<WScript&>(self).state_; }

  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"WScript");
      k->method(u"Echo", automation::kDispIdUnknown, 0, -1, [](Dispatch& self, std::span<Variant> a, Variant&) {
        std::string line;
        for (std::size_t i = 0; i < a.size(); ++i) {
          if (i) line += ' ';
          line += echoText(a[i]);
        }
        // Each line leaves at once, so nothing printed is lost when the script ends abnormally.
        *st(self).out << line << '\n' << std::flush;
      });
      // WScript.Arguments(i) reads an item straight away.
      k->getter(u"Arguments", automation::kDispIdUnknown, 0, 1, [](Dispatch& self, std::span<Variant> a, Variant& r) {
        Dispatch* list = static_cast<WScript&>(self).args_.get();
        if (a.empty()) {
          r = Variant(list);
        } else {
          list->invoke(automation::kDispIdValue, automation::kInvokeGet, a, &r);
        }
      });
      k->method(u"Quit", automation::kDispIdUnknown, 0, 1, [](Dispatch& self, std::span<Variant> a, Variant&) {
        HostState& s = st(self);
        s.exitCode = a.empty() || a[0].deref().isMissing() ? 0 : automation::toLong(a[0].deref());
        s.quitting = true;
        throw vbscript::ScriptAbort();
      });
      k->getter(u"ScriptName", automation::kDispIdUnknown, 0, 0, [](Dispatch& self, std::span<Variant>, Variant& r) {
        r = Variant(std::u16string_view(st(self).scriptName));
      });
      k->getter(u"ScriptFullName", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& self, std::span<Variant>, Variant& r) {
                  r = Variant(std::u16string_view(st(self).scriptFullName));
                });
      k->getter(u"Name", automation::kDispIdValue, 0, 0,
                [](Dispatch&, std::span<Variant>, Variant& r) { r = Variant(u"Windows Script Host"); });
      return k;
    }();
    return c;
  }
  HostState& state_;
  automation::Ref<Dispatch> args_;
};

constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool validUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 99;
    if (n == 99 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
      if (n != 0) return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace

automation::Ref<Dispatch> makeWScript(HostState& state) { return automation::Ref<Dispatch>(new WScript(state)); }

std::u16string decodeScript(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      out +=
          static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    return out;
  }
  std::string_view body(bytes);
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  std::string text(body);
  if (validUtf8(text)) return automation::utf8ToUtf16(text);
  std::u16string out;
  out.reserve(text.size());
  for (unsigned char c : text) out += c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<char16_t>(c);
  return out;
}

}  // namespace vbsrun
