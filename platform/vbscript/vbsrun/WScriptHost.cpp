#include "WScriptHost.h"

#include <iostream>

#include "automation/AutomationError.h"
#include "automation/ClassRegistry.h"
#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"
#include "vbscript/ScriptRuntimeObjects.h"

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

// "/name:value" or "/name" is a named argument; everything else is unnamed.
bool namedArgument(std::u16string_view a, std::u16string_view& name, std::u16string_view& value) {
  if (a.size() < 2 || a[0] != u'/') return false;
  std::size_t colon = a.find(u':');
  name = a.substr(1, colon == std::u16string_view::npos ? std::u16string_view::npos : colon - 1);
  value = colon == std::u16string_view::npos ? std::u16string_view() : a.substr(colon + 1);
  return !name.empty();
}

std::vector<std::u16string> unnamedArguments(const std::vector<std::u16string>& all) {
  std::vector<std::u16string> out;
  std::u16string_view n, v;
  for (const std::u16string& a : all) {
    if (!namedArgument(a, n, v)) out.push_back(a);
  }
  return out;
}

// A list of texts: Item(i), Count, Length and For Each.
class TextList final : public automation::NativeObject {
 public:
  explicit TextList(std::vector<std::u16string> items) : NativeObject(cls()), items_(std::move(items)) {}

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
    return std::make_unique<Walk>(items_);
  }

 private:
  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"WshUnnamed");
      auto count = [](Dispatch& self, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<int32_t>(static_cast<TextList&>(self).items_.size()));
      };
      k->getter(u"Item", automation::kDispIdValue, 1, 1, [](Dispatch& self, std::span<Variant> a, Variant& r) {
        const auto& items = static_cast<TextList&>(self).items_;
        int32_t i = automation::toLong(a[0].deref());
        if (i < 0 || static_cast<std::size_t>(i) >= items.size()) {
          throw automation::AutomationError(automation::err::SubscriptOutOfRange);
        }
        r = Variant(std::u16string_view(items[static_cast<std::size_t>(i)]));
      });
      k->getter(u"Count", automation::kDispIdUnknown, 0, 0, count);
      k->method(u"Count", automation::kDispIdUnknown, 0, 0, count);
      k->getter(u"Length", automation::kDispIdUnknown, 0, 0, count);
      return k;
    }();
    return c;
  }
  std::vector<std::u16string> items_;
};

// The named arguments: Item(name) (Empty when absent; "" for "/name"), Exists, Count, Length,
// and For Each over the names.
class NamedArguments final : public automation::NativeObject {
 public:
  explicit NamedArguments(const std::vector<std::u16string>& all) : NativeObject(cls()) {
    std::u16string_view n, v;
    for (const std::u16string& a : all) {
      if (!namedArgument(a, n, v)) continue;
      if (Entry* e = find(n)) {
        e->value = std::u16string(v);  // the last one given wins
      } else {
        entries_.push_back({std::u16string(n), std::u16string(v)});
      }
    }
  }

  std::unique_ptr<automation::Enumerator> enumerate() override {
    struct Walk : automation::Enumerator {
      std::vector<std::u16string> names;
      std::size_t i = 0;
      bool next(Variant& out) override {
        if (i >= names.size()) return false;
        out = Variant(std::u16string_view(names[i++]));
        return true;
      }
    };
    auto w = std::make_unique<Walk>();
    for (const Entry& e : entries_) w->names.push_back(e.name);
    return w;
  }

 private:
  struct Entry {
    std::u16string name, value;
  };
  Entry* find(std::u16string_view name) {
    for (Entry& e : entries_) {
      if (automation::equalsNoCase(e.name, name)) return &e;
    }
    return nullptr;
  }
  static NamedArguments& me(Dispatch& self) { return static_cast<NamedArguments&>(self); }

  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"WshNamed");
      auto count = [](Dispatch& self, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<int32_t>(me(self).entries_.size()));
      };
      k->getter(u"Item", automation::kDispIdValue, 1, 1, [](Dispatch& self, std::span<Variant> a, Variant& r) {
        const Entry* e = me(self).find(automation::toString(a[0].deref()).view());
        r = e ? Variant(std::u16string_view(e->value)) : Variant();
      });
      k->method(u"Exists", automation::kDispIdUnknown, 1, 1, [](Dispatch& self, std::span<Variant> a, Variant& r) {
        r = Variant(me(self).find(automation::toString(a[0].deref()).view()) != nullptr);
      });
      k->getter(u"Count", automation::kDispIdUnknown, 0, 0, count);
      k->method(u"Count", automation::kDispIdUnknown, 0, 0, count);
      k->getter(u"Length", automation::kDispIdUnknown, 0, 0, count);
      return k;
    }();
    return c;
  }
  std::vector<Entry> entries_;
};

// StdOut and StdErr: Write, WriteLine, WriteBlankLines; Close is accepted.
class TextOut final : public automation::NativeObject {
 public:
  explicit TextOut(std::ostream*& stream) : NativeObject(cls()), stream_(stream) {}

 private:
  static std::ostream& out(Dispatch& self) { return *static_cast<TextOut&>(self).stream_; }
  static std::string text(std::span<Variant> a) {
    return a.empty() || a[0].deref().isMissing() ? std::string() : echoText(a[0]);
  }
  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"TextStream");
      k->method(u"Write", automation::kDispIdUnknown, 1, 1,
                [](Dispatch& self, std::span<Variant> a, Variant&) { out(self) << text(a) << std::flush; });
      k->method(u"WriteLine", automation::kDispIdUnknown, 0, 1, [](Dispatch& self, std::span<Variant> a, Variant&) {
        out(self) << text(a) << '\n' << std::flush;
      });
      k->method(u"WriteBlankLines", automation::kDispIdUnknown, 1, 1,
                [](Dispatch& self, std::span<Variant> a, Variant&) {
                  int32_t n = automation::toLong(a[0].deref());
                  if (n < 0) throw automation::AutomationError(automation::err::InvalidCall);
                  for (int32_t i = 0; i < n; ++i) out(self) << '\n';
                  out(self) << std::flush;
                });
      k->method(u"Close", automation::kDispIdUnknown, 0, 0, [](Dispatch&, std::span<Variant>, Variant&) {});
      return k;
    }();
    return c;
  }
  std::ostream*& stream_;
};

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
      k->getter(u"Named", automation::kDispIdUnknown, 0, 0, [](Dispatch& self, std::span<Variant>, Variant& r) {
        automation::Ref<Dispatch> named(new NamedArguments(static_cast<Arguments&>(self).state_.arguments));
        r = Variant(named.get());
      });
      k->getter(u"Unnamed", automation::kDispIdUnknown, 0, 0, [](Dispatch& self, std::span<Variant>, Variant& r) {
        automation::Ref<Dispatch> list(new TextList(unnamedArguments(static_cast<Arguments&>(self).state_.arguments)));
        r = Variant(list.get());
      });
      return k;
    }();
    return c;
  }
  HostState& state_;
};

class WScript final : public automation::NativeObject {
 public:
  explicit WScript(HostState& s)
      : NativeObject(cls()),
        state_(s),
        args_(new Arguments(s)),
        stdOut_(new TextOut(s.out)),
        stdErr_(new TextOut(s.err)) {
    if (!s.err) s.err = &std::cerr;
  }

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
      k->getter(u"StdOut", automation::kDispIdUnknown, 0, 0, [](Dispatch& self, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<WScript&>(self).stdOut_.get());
      });
      k->getter(u"StdErr", automation::kDispIdUnknown, 0, 0, [](Dispatch& self, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<WScript&>(self).stdErr_.get());
      });
      k->getter(u"FullName", automation::kDispIdUnknown, 0, 0, [](Dispatch& self, std::span<Variant>, Variant& r) {
        r = Variant(std::u16string_view(st(self).hostFullName));
      });
      k->getter(u"Path", automation::kDispIdUnknown, 0, 0, [](Dispatch& self, std::span<Variant>, Variant& r) {
        std::u16string_view full = st(self).hostFullName;
        std::size_t slash = full.find_last_of(u"/\\");
        r = Variant(slash == std::u16string_view::npos ? std::u16string_view() : full.substr(0, slash));
      });
      // The object by program identifier; the second argument (event prefix) is accepted and unused.
      k->method(u"CreateObject", automation::kDispIdUnknown, 1, 2, [](Dispatch&, std::span<Variant> a, Variant& r) {
        automation::VString id = automation::toString(a[0].deref());
        automation::Ref<Dispatch> object = vbscript::scriptRuntimeObject(id.view());
        if (!object) object = automation::ClassRegistry::instance().create(id.view());
        r = Variant(object.get());
      });
      k->getter(u"Name", automation::kDispIdValue, 0, 0,
                [](Dispatch&, std::span<Variant>, Variant& r) { r = Variant(u"Windows Script Host"); });
      return k;
    }();
    return c;
  }
  HostState& state_;
  automation::Ref<Dispatch> args_;
  automation::Ref<Dispatch> stdOut_;
  automation::Ref<Dispatch> stdErr_;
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
