// The RegExp object (New RegExp) with Pattern, Global, IgnoreCase,
// Multiline, Execute, Test and Replace, and the Matches, Match and
// SubMatches objects Execute returns.
#include <memory>

#include "RegExp.h"
#include "RegExpObject.h"
#include "Runtime.h"
#include "automation/AutomationError.h"
#include "automation/NativeObject.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"

namespace vbscript {

using automation::Dispatch;
using automation::Variant;

namespace {

using Handler = automation::NativeClass::Handler;

// A read-only list of Variants: the Matches and SubMatches collections.
class ValueList final : public automation::NativeObject {
 public:
  ValueList(std::shared_ptr<const automation::NativeClass> cls, std::vector<Variant> items)
      : NativeObject(std::move(cls)), items_(std::move(items)) {}

  std::unique_ptr<automation::Enumerator> enumerate() override {
    struct Walk : automation::Enumerator {
      std::vector<Variant> items;
      std::size_t i = 0;
      bool next(Variant& out) override {
        if (i >= items.size()) return false;
        out = items[i++];
        return true;
      }
    };
    auto w = std::make_unique<Walk>();
    w->items = items_;
    return w;
  }

  static std::shared_ptr<const automation::NativeClass> makeClass(std::u16string name) {
    auto k = std::make_shared<automation::NativeClass>(std::move(name));
    k->getter(u"Item", automation::kDispIdValue, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
      auto& me = static_cast<ValueList&>(d);
      int32_t i = automation::toLong(a[0].deref());
      if (i < 0 || static_cast<std::size_t>(i) >= me.items_.size())
        throw automation::AutomationError(automation::err::InvalidCall);
      r = me.items_[static_cast<std::size_t>(i)];
    });
    k->getter(u"Count", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      r = Variant(static_cast<int32_t>(static_cast<ValueList&>(d).items_.size()));
    });
    return k;
  }

 private:
  std::vector<Variant> items_;
};

std::shared_ptr<const automation::NativeClass> matchesClass() {
  static auto c = ValueList::makeClass(u"IMatchCollection2");
  return c;
}

// A match: the text searched (shared, not copied) and where the match and
// each group begin and end. Its strings are made when a script reads them.
class MatchObject final : public automation::NativeObject {
 public:
  MatchObject(automation::VString text, const std::vector<int>& caps)
      : NativeObject(cls()), text_(std::move(text)), caps_(caps) {}

  std::size_t groups() const { return caps_.size() / 2 - 1; }
  int32_t firstIndex() const { return caps_[0]; }
  std::u16string_view value() const { return part(0); }
  // Group g from 1; Empty for a group that took no part.
  Variant group(std::size_t g) const {
    int s = caps_[2 * g], e = caps_[2 * g + 1];
    return s >= 0 && e >= s ? Variant(part(g)) : Variant();
  }

 private:
  std::u16string_view part(std::size_t g) const {
    int s = caps_[2 * g], e = caps_[2 * g + 1];
    return text_.view().substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s));
  }

  static MatchObject& self(Dispatch& d) { return static_cast<MatchObject&>(d); }
  static std::shared_ptr<const automation::NativeClass> cls();

  automation::VString text_;
  std::vector<int> caps_;
};

// The SubMatches collection of a match: its groups, read from the match.
class SubMatchList final : public automation::NativeObject {
 public:
  explicit SubMatchList(MatchObject* match) : NativeObject(cls()), match_(match) {}

  std::unique_ptr<automation::Enumerator> enumerate() override {
    struct Walk : automation::Enumerator {
      automation::Ref<MatchObject> match;
      std::size_t g = 1;
      bool next(Variant& out) override {
        if (g > match->groups()) return false;
        out = match->group(g++);
        return true;
      }
    };
    auto w = std::make_unique<Walk>();
    w->match = match_;
    return w;
  }

 private:
  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"ISubMatches");
      k->getter(u"Item", automation::kDispIdValue, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        const MatchObject& m = *static_cast<SubMatchList&>(d).match_;
        int32_t i = automation::toLong(a[0].deref());
        if (i < 0 || static_cast<std::size_t>(i) >= m.groups())
          throw automation::AutomationError(automation::err::InvalidCall);
        r = m.group(static_cast<std::size_t>(i) + 1);
      });
      k->getter(u"Count", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<int32_t>(static_cast<SubMatchList&>(d).match_->groups()));
      });
      return k;
    }();
    return c;
  }

  automation::Ref<MatchObject> match_;
};

std::shared_ptr<const automation::NativeClass> MatchObject::cls() {
  static auto c = [] {
    auto k = std::make_shared<automation::NativeClass>(u"IMatch2");
    k->getter(u"Value", automation::kDispIdValue, 0, 0,
              [](Dispatch& d, std::span<Variant>, Variant& r) { r = Variant(self(d).value()); });
    k->getter(u"FirstIndex", automation::kDispIdUnknown, 0, 0,
              [](Dispatch& d, std::span<Variant>, Variant& r) { r = Variant(self(d).firstIndex()); });
    k->getter(u"Length", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      r = Variant(static_cast<int32_t>(self(d).value().size()));
    });
    k->getter(u"SubMatches", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
      automation::Ref<Dispatch> list(new SubMatchList(&self(d)));
      r = Variant(list.get());
    });
    return k;
  }();
  return c;
}

class RegExpObject final : public automation::NativeObject {
 public:
  explicit RegExpObject(Runtime& rt) : NativeObject(cls()), runtime_(&rt) { runtime_->addRef(); }
  ~RegExpObject() override { runtime_->release(); }
  const std::atomic<bool>* stop() const { return &runtime_->interruptFlag(); }

 private:
  static RegExpObject& self(Dispatch& d) { return static_cast<RegExpObject&>(d); }

  std::shared_ptr<const regex::Regex> compiled() {
    if (!regex_) regex_ = std::make_shared<const regex::Regex>(pattern_, regex::Flags{ignoreCase_, multiline_});
    return regex_;
  }

  // Every match (one unless Global), after an empty match moving on by one.
  // The call works with the pattern and flags it began with: a replacement
  // function may change them for the calls that follow.
  template <class Visit>
  void forEachMatch(std::u16string_view text, Visit visit) {
    const std::shared_ptr<const regex::Regex> re = compiled();
    const bool global = global_;
    std::vector<int> caps;
    std::size_t from = 0;
    while (from <= text.size() && re->search(text, from, caps, stop())) {
      visit(caps);
      if (!global) break;
      from = static_cast<std::size_t>(caps[1] == caps[0] ? caps[1] + 1 : caps[1]);
    }
  }

  // The replacement text with $1..$99, $&, $`, $' and $$ filled in.
  static void expand(std::u16string_view with, std::u16string_view text, const std::vector<int>& caps,
                     automation::VString& out) {
    int groups = static_cast<int>(caps.size() / 2) - 1;
    auto part = [&](int g) {
      int s = caps[static_cast<std::size_t>(2 * g)], e = caps[static_cast<std::size_t>(2 * g + 1)];
      if (s >= 0 && e >= s) out.append(text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)));
    };
    for (std::size_t i = 0; i < with.size(); ++i) {
      char16_t c = with[i];
      if (c != u'$' || i + 1 >= with.size()) {
        out.append(with.substr(i, 1));
        continue;
      }
      char16_t n = with[i + 1];
      if (n == u'$') {
        out.append(u"$");
        ++i;
      } else if (n == u'&') {
        part(0);
        ++i;
      } else if (n == u'`') {
        out.append(text.substr(0, static_cast<std::size_t>(caps[0])));
        ++i;
      } else if (n == u'\'') {
        out.append(text.substr(static_cast<std::size_t>(caps[1])));
        ++i;
      } else if (n >= u'0' && n <= u'9') {
        int g = n - u'0';
        bool two = i + 2 < with.size() && with[i + 2] >= u'0' && with[i + 2] <= u'9' &&
                   g * 10 + (with[i + 2] - u'0') <= groups;
        if (two) g = g * 10 + (with[i + 2] - u'0');
        if (g >= 1 && g <= groups) {
          part(g);
          i += two ? 2 : 1;
        } else {
          out.append(u"$");
        }
      } else {
        out.append(u"$");
      }
    }
  }

  static void replace(Dispatch& d, std::span<Variant> a, Variant& r) {
    RegExpObject& me = self(d);
    automation::VString text = automation::toString(a[0].deref());
    const Variant& with = a[1].deref();
    std::u16string_view t = text.view();
    automation::VString out = automation::VString::withCapacity(t.size());
    std::size_t last = 0;
    automation::VString withText;
    if (with.isNothing()) throw automation::AutomationError(automation::err::ObjectNotSet);
    bool callFunction = with.isObject();
    // A Boolean replacement is written as its number (-1 or 0).
    if (!callFunction)
      withText =
          automation::toString(with.vt() == automation::vtBoolean ? Variant(int32_t{with.boolValue() ? -1 : 0}) : with);
    me.forEachMatch(t, [&](const std::vector<int>& caps) {
      out.append(t.substr(last, static_cast<std::size_t>(caps[0]) - last));
      if (callFunction) {
        // A function gets the match, each submatch, the position and the whole text.
        automation::Ref<MatchObject> m(new MatchObject(text, caps));
        std::vector<Variant> args;
        args.emplace_back(m->value());
        for (std::size_t g = 1; g <= m->groups(); ++g) args.push_back(m->group(g));
        args.emplace_back(m->firstIndex());
        args.emplace_back(text);
        Variant v;
        with.object()->invoke(automation::kDispIdValue, automation::kInvokeMethod | automation::kInvokeGet, args, &v);
        out.append(automation::toString(v));
      } else {
        expand(withText, t, caps, out);
      }
      last = static_cast<std::size_t>(caps[1]);
    });
    out.append(t.substr(last));
    r = Variant(std::move(out));
  }

  static void boolProperty(automation::NativeClass& k, std::u16string_view name, bool RegExpObject::*field) {
    k.getter(name, automation::kDispIdUnknown, 0, 0,
             [field](Dispatch& d, std::span<Variant>, Variant& r) { r = Variant(self(d).*field); });
    k.setter(name, automation::kDispIdUnknown, 0, 0, [field](Dispatch& d, std::span<Variant> a, Variant&) {
      RegExpObject& me = self(d);
      me.*field = automation::toBool(a[0].deref());
      me.regex_.reset();
    });
  }

  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"IRegExp2");
      k->getter(u"Pattern", automation::kDispIdValue, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        r = Variant(std::u16string_view(self(d).pattern_));
      });
      k->setter(u"Pattern", automation::kDispIdValue, 0, 0, [](Dispatch& d, std::span<Variant> a, Variant&) {
        RegExpObject& me = self(d);
        me.pattern_ = automation::toString(a[0].deref()).str();
        me.regex_.reset();
      });
      boolProperty(*k, u"Global", &RegExpObject::global_);
      boolProperty(*k, u"IgnoreCase", &RegExpObject::ignoreCase_);
      boolProperty(*k, u"Multiline", &RegExpObject::multiline_);
      k->method(u"Test", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        automation::VString text = automation::toString(a[0].deref());
        std::vector<int> caps;
        r = Variant(self(d).compiled()->search(text.view(), 0, caps, self(d).stop()));
      });
      k->method(u"Execute", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        automation::VString text = automation::toString(a[0].deref());
        std::vector<Variant> matches;
        self(d).forEachMatch(text.view(), [&](const std::vector<int>& caps) {
          automation::Ref<Dispatch> m(new MatchObject(text, caps));
          matches.emplace_back(m.get());
        });
        automation::Ref<Dispatch> list(new ValueList(matchesClass(), std::move(matches)));
        r = Variant(list.get());
      });
      k->method(u"Replace", automation::kDispIdUnknown, 2, 2, replace);
      return k;
    }();
    return c;
  }

  Runtime* runtime_;
  std::u16string pattern_;
  bool global_ = false;
  bool ignoreCase_ = false;
  bool multiline_ = false;
  std::shared_ptr<const regex::Regex> regex_;  // compiled when first used after a change
};

}  // namespace

automation::Ref<Dispatch> newRegExp(Runtime& runtime) { return automation::Ref<Dispatch>(new RegExpObject(runtime)); }

}  // namespace vbscript
