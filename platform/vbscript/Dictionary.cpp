// Scripting.Dictionary: items by unique key in the order they were added.
// Numbers are keys by value whatever their subtype, strings by text (without
// letter case in text compare mode), objects by identity.
#include <list>
#include <unordered_map>

#include "ScriptRuntimeObjects.h"
#include "automation/AutomationError.h"
#include "automation/MemoryBudget.h"
#include "automation/NativeObject.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"

namespace vbscript {

using automation::AutomationError;
using automation::Dispatch;
using automation::Variant;
namespace err = automation::err;

namespace {

constexpr int32_t kKeyExists = 457;
constexpr int32_t kElementNotFound = 32811;

struct KeyId {
  int kind = 0;  // 0 Empty, 1 number, 2 string, 3 object, 4 Null
  double number = 0;
  std::u16string text;
  const void* object = nullptr;
  bool operator==(const KeyId& o) const {
    return kind == o.kind && number == o.number && text == o.text && object == o.object;
  }
};

struct KeyIdHash {
  std::size_t operator()(const KeyId& k) const noexcept {
    std::size_t h = std::hash<int>()(k.kind);
    h ^= std::hash<double>()(k.number) + 0x9e3779b9 + (h << 6);
    h ^= std::hash<std::u16string>()(k.text) + 0x9e3779b9 + (h << 6);
    return h ^ std::hash<const void*>()(k.object);
  }
};

struct Entry {
  Variant key;
  Variant item;
};

class Dictionary final : public automation::NativeObject {
 public:
  Dictionary() : NativeObject(cls()) {}
  ~Dictionary() override { automation::releaseMemory(charged_); }

  std::unique_ptr<automation::Enumerator> enumerate() override {
    struct Walk : automation::Enumerator {
      std::vector<Variant> keys;
      std::size_t i = 0;
      bool next(Variant& out) override {
        if (i >= keys.size()) return false;
        out = keys[i++];
        return true;
      }
    };
    auto w = std::make_unique<Walk>();
    for (const Entry& e : entries_) w->keys.push_back(e.key);
    return w;
  }

 private:
  static constexpr std::size_t kEntryBytes = 96;

  KeyId idOf(const Variant& in) const {
    const Variant& v = in.deref();
    KeyId k;
    if (v.isArray()) throw AutomationError(err::TypeMismatch);
    switch (v.vt()) {
      case automation::vtEmpty: break;
      case automation::vtNull: k.kind = 4; break;
      case automation::vtString:
        k.kind = 2;
        k.text = textMode_ ? automation::lowerCase(v.stringView()) : std::u16string(v.stringView());
        break;
      case automation::vtObject:
        k.kind = 3;
        k.object = v.object();
        break;
      default: k.kind = 1; k.number = automation::toDouble(v);
    }
    return k;
  }

  using Iter = std::list<Entry>::iterator;

  Iter find(const Variant& key) {
    auto it = index_.find(idOf(key));
    return it == index_.end() ? entries_.end() : it->second;
  }

  Iter insert(const Variant& key, Variant item) {
    KeyId id = idOf(key);
    std::size_t bytes = kEntryBytes + id.text.size() * 2;
    automation::chargeMemory(bytes);
    charged_ += bytes;
    Variant k = key.deref();
    entries_.push_back(Entry{std::move(k), std::move(item)});
    Iter it = std::prev(entries_.end());
    index_.emplace(std::move(id), it);
    return it;
  }

  void erase(Iter it) {
    KeyId id = idOf(it->key);
    std::size_t bytes = kEntryBytes + id.text.size() * 2;
    index_.erase(id);
    Entry gone = std::move(*it);  // released after the list no longer holds it
    entries_.erase(it);
    automation::releaseMemory(bytes);
    charged_ -= bytes;
  }

  void clear() {
    std::list<Entry> gone;
    gone.swap(entries_);
    index_.clear();
    automation::releaseMemory(charged_);
    charged_ = 0;
  }

  static Dictionary& self(Dispatch& d) { return static_cast<Dictionary&>(d); }

  static Variant arrayOf(const std::vector<Variant>& values) {
    return Variant::array(automation::SafeArray::fromValues(values));
  }

  static void setItem(Dispatch& d, std::span<Variant> a, bool isSet) {
    Dictionary& me = self(d);
    Variant value = a[1].deref();
    if (!isSet && value.isObject()) value = automation::valueOf(value);
    if (isSet && !value.isObject()) throw AutomationError(err::ObjectRequired);
    Iter it = me.find(a[0]);
    if (it == me.entries_.end()) {
      me.insert(a[0], std::move(value));
    } else {
      it->item = std::move(value);
    }
  }

  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"Dictionary");
      k->method(u"Add", automation::kDispIdUnknown, 2, 2, [](Dispatch& d, std::span<Variant> a, Variant&) {
        Dictionary& me = self(d);
        if (me.find(a[0]) != me.entries_.end()) throw AutomationError(kKeyExists);
        me.insert(a[0], a[1].deref());
      });
      k->getter(u"Item", automation::kDispIdValue, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        Dictionary& me = self(d);
        Iter it = me.find(a[0]);
        // Reading a key that is not there adds it with an Empty item.
        if (it == me.entries_.end()) it = me.insert(a[0], Variant());
        r = it->item;
      });
      k->setter(u"Item", automation::kDispIdValue, 1, 1,
                [](Dispatch& d, std::span<Variant> a, Variant&) { setItem(d, a, false); });
      k->setterRef(u"Item", automation::kDispIdValue, 1, 1,
                   [](Dispatch& d, std::span<Variant> a, Variant&) { setItem(d, a, true); });
      k->setter(u"Key", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant&) {
        Dictionary& me = self(d);
        Iter it = me.find(a[0]);
        if (it == me.entries_.end()) throw AutomationError(kElementNotFound);
        if (me.find(a[1]) != me.entries_.end()) throw AutomationError(kKeyExists);
        // The renamed key keeps its item and its place in the order.
        KeyId oldId = me.idOf(it->key), newId = me.idOf(a[1]);
        std::size_t grow = newId.text.size() * 2, shrink = oldId.text.size() * 2;
        automation::chargeMemory(grow);
        me.index_.erase(oldId);
        it->key = a[1].deref();
        me.index_.emplace(std::move(newId), it);
        automation::releaseMemory(shrink);
        me.charged_ = me.charged_ + grow - shrink;
      });
      k->method(u"Exists", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        r = Variant(self(d).find(a[0]) != self(d).entries_.end());
      });
      k->method(u"Remove", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant&) {
        Dictionary& me = self(d);
        Iter it = me.find(a[0]);
        if (it == me.entries_.end()) throw AutomationError(kElementNotFound);
        me.erase(it);
      });
      k->method(u"RemoveAll", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant&) { self(d).clear(); });
      k->getter(u"Count", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<int32_t>(self(d).entries_.size()));
      });
      k->method(u"Keys", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        std::vector<Variant> v;
        for (const Entry& e : self(d).entries_) v.push_back(e.key);
        r = arrayOf(v);
      });
      k->method(u"Items", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        std::vector<Variant> v;
        for (const Entry& e : self(d).entries_) v.push_back(e.item);
        r = arrayOf(v);
      });
      k->getter(u"CompareMode", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<int32_t>(self(d).textMode_ ? 1 : 0));
      });
      k->setter(u"CompareMode", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant> a, Variant&) {
        Dictionary& me = self(d);
        int32_t mode = automation::toLong(a[0].deref());
        if (mode < 0 || !me.entries_.empty()) throw AutomationError(err::InvalidCall);
        me.textMode_ = mode >= 1;
      });
      k->getter(u"HashVal", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        r = Variant(static_cast<int32_t>(KeyIdHash()(self(d).idOf(a[0])) % 1201));
      });
      return k;
    }();
    return c;
  }

  std::list<Entry> entries_;
  std::unordered_map<KeyId, Iter, KeyIdHash> index_;
  std::size_t charged_ = 0;
  bool textMode_ = false;
};

}  // namespace

automation::Ref<Dispatch> newDictionary() { return automation::Ref<Dispatch>(new Dictionary()); }

}  // namespace vbscript
