// Scripting.Dictionary: items by unique key in the order they were added.
// Numbers are keys by value whatever their subtype, strings by text (without
// letter case in text compare mode), objects by identity.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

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

// The key as HashVal has always hashed it (scripts may keep its figures).
struct KeyId {
  int kind = 0;
  double number = 0;
  std::u16string text;
  const void* object = nullptr;
};

std::size_t hashValOf(const KeyId& k) noexcept {
  std::size_t h = std::hash<int>()(k.kind);
  h ^= std::hash<double>()(k.number) + 0x9e3779b9 + (h << 6);
  h ^= std::hash<std::u16string>()(k.text) + 0x9e3779b9 + (h << 6);
  return h ^ std::hash<const void*>()(k.object);
}

// The hash of a key's text, eight bytes at a time (keys are mostly short:
// this takes a fraction of the general-purpose string hash's time).
std::size_t hashText(std::u16string_view text) noexcept {
  constexpr uint64_t kMul = 0x9fb21c651e98df25ull;
  const char16_t* p = text.data();
  std::size_t n = text.size();
  uint64_t h = 0x2d358dccaa6c78a5ull ^ n;
  for (; n >= 4; p += 4, n -= 4) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  if (n > 0) {
    uint64_t w = 0;
    for (std::size_t i = 0; i < n; ++i) w |= uint64_t{p[i]} << (16 * i);
    h = (h ^ w) * kMul;
  }
  h ^= h >> 32;
  return static_cast<std::size_t>(h * kMul);
}

// A key as the index compares it; the text is a view of the key's own.
struct KeyView {
  int kind = 0;  // 0 Empty, 1 number, 2 string, 3 object, 4 Null
  double number = 0;
  std::u16string_view text;
  const void* object = nullptr;
};

// The hash of a key as the index keeps it.
using Hash = uint32_t;

struct Entry {
  Variant key;
  Variant item;
  Hash hash = 0;
  bool live = true;
};

// The entries in the order they were added, in blocks that never move: a
// growing dictionary neither copies its entries nor takes fresh memory for all
// of them at each doubling, which on a large one costs more than its look-ups.
// Block 0 holds entries 0-15 and block k > 0 the 8 << k entries from 8 << k, so
// the blocks hold at most twice the entries there are.
class EntryList {
 public:
  std::size_t size() const noexcept { return size_; }
  Entry& operator[](std::size_t i) noexcept {
    const unsigned k = blockOf(i);
    return blocks_[k][i - first(k)];
  }
  const Entry& operator[](std::size_t i) const noexcept {
    const unsigned k = blockOf(i);
    return blocks_[k][i - first(k)];
  }

  void push_back(Entry&& e) {
    if (size_ == first(static_cast<unsigned>(blocks_.size()))) {
      const unsigned k = static_cast<unsigned>(blocks_.size());
      blocks_.push_back(std::make_unique<Entry[]>(k == 0 ? kFirstBlock : first(k)));
    }
    (*this)[size_] = std::move(e);
    ++size_;
  }

  // Drops the removed entries (whose key and item are gone already), keeping
  // the order of the others.
  void compact() {
    std::size_t to = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      Entry& e = (*this)[i];
      if (!e.live) continue;
      if (to != i) (*this)[to] = std::move(e);
      ++to;
    }
    for (std::size_t i = to; i < size_; ++i) (*this)[i] = Entry{};
    size_ = to;
    blocks_.resize(size_ == 0 ? 0 : blockOf(size_ - 1) + 1);
  }

  void swap(EntryList& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(size_, other.size_);
  }

 private:
  static constexpr std::size_t kFirstBlock = 16;
  static unsigned blockOf(std::size_t i) noexcept { return static_cast<unsigned>(std::bit_width(i / kFirstBlock)); }
  // The index of block k's first entry (and the count of entries before it).
  static std::size_t first(unsigned k) noexcept { return k == 0 ? 0 : std::size_t(8) << k; }

  std::vector<std::unique_ptr<Entry[]>> blocks_;
  std::size_t size_ = 0;
};

class Dictionary final : public automation::NativeObject, public HeldValues {
 public:
  Dictionary() : NativeObject(cls()) {}
  ~Dictionary() override { automation::releaseMemory(charged_); }

  automation::Dispatch& holder() noexcept override { return *this; }
  void dropValues() noexcept override { clear(); }

  // For Each walks the keys as they were when the loop began.
  std::unique_ptr<automation::Enumerator> enumerate() override {
    struct Walk : automation::Enumerator {
      Variant keys;
      std::size_t i = 0;
      bool next(Variant& out) override {
        const automation::SafeArray* a = keys.arrayValue();
        if (i >= a->size()) return false;
        out = a->data()[i++];
        return true;
      }
    };
    auto w = std::make_unique<Walk>();
    w->keys = column(&Entry::key);
    return w;
  }

  // The members scripts call in their loops answer here without the search
  // through the class's member table; any other call, or one with an unusual
  // number of arguments, takes the class's way with its checks and errors.
  void invoke(automation::DispId id, uint16_t kind, std::span<Variant> args, Variant* result) override {
    Variant local;
    Variant& r = result ? *result : local;
    const bool read = (kind & (automation::kInvokeMethod | automation::kInvokeGet)) != 0;
    if (id == automation::kDispIdValue && read && args.size() == 1) return getItem(*this, args, r);
    if (id == automation::kDispIdValue && !read && (kind & automation::kInvokePut) && args.size() == 2 &&
        !args[1].deref().isObject()) {
      return setItem(*this, args, false);
    }
    if (read && id == memberIds().exists && args.size() == 1) return exists(*this, args, r);
    if (read && id == memberIds().add && args.size() == 2) return add(*this, args, r);
    NativeObject::invoke(id, kind, args, result);
  }

 private:
  static constexpr std::size_t kEntryBytes = 96;
  static constexpr std::size_t npos = std::size_t(-1);
  static constexpr std::size_t kCachedKeyLength = 256;
  // Slot values of the index: free, a removed key's, or an entry's position + 2.
  static constexpr uint32_t kFree = 0, kGone = 1, kFirst = 2;
  // A slot of the index; the tag (low half of the key's hash) spares a
  // look at entries whose key cannot match.
  struct Slot {
    uint32_t at = kFree;
    uint32_t tag = 0;
  };
  static uint32_t tagOf(Hash hash) noexcept { return hash; }

  static KeyView viewOf(const Variant& in) {
    const Variant& v = in.deref();
    KeyView k;
    if (v.isArray()) throw AutomationError(err::TypeMismatch);
    switch (v.vt()) {
      case automation::vtEmpty: break;
      case automation::vtNull: k.kind = 4; break;
      case automation::vtString:
        k.kind = 2;
        k.text = v.stringView();
        break;
      case automation::vtObject:
        k.kind = 3;
        k.object = v.object();
        break;
      default: k.kind = 1; k.number = automation::toDouble(v);
    }
    return k;
  }

  Hash hashOf(const KeyView& k) const noexcept {
    std::size_t h = 0;
    switch (k.kind) {
      case 1: h = std::hash<double>()(k.number); break;
      case 2: h = textMode_ ? automation::hashNoCase(k.text) : hashText(k.text); break;
      case 3: h = std::hash<const void*>()(k.object); break;
      default: break;
    }
    h ^= static_cast<std::size_t>(k.kind);
    return static_cast<Hash>(h ^ (h >> 32));
  }

  bool same(const KeyView& a, const KeyView& b) const noexcept {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
      case 1: return a.number == b.number;
      case 2: return textMode_ ? automation::equalsNoCase(a.text, b.text) : a.text == b.text;
      case 3: return a.object == b.object;
      default: return true;
    }
  }

  KeyId hashValKey(const Variant& key) const {
    KeyView v = viewOf(key);
    KeyId k{v.kind, v.number, textMode_ ? automation::lowerCase(v.text) : std::u16string(v.text), v.object};
    return k;
  }

  // First slot to look at: the hash's high bits, spread over the table.
  std::size_t home(Hash hash) const noexcept {
    return static_cast<std::size_t>((uint64_t{hash} * 0x9e3779b97f4a7c15ull) >> 32) & (slots_.size() - 1);
  }

  // The slot holding the key, or the free slot where it would go.
  std::size_t probe(const KeyView& k, Hash hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(hash);; i = (i + 1) & mask) {
      const Slot s = slots_[i];
      if (s.at == kFree) return i;
      if (s.at == kGone || s.tag != tagOf(hash)) continue;
      const Entry& e = entries_[s.at - kFirst];
      if (e.hash == hash && same(k, viewOf(e.key))) return i;
    }
  }

  // A key, its hash and its slot (npos while the index is empty).
  struct Spot {
    KeyView key;
    Hash hash = 0;
    std::size_t slot = npos;
  };

  // Scripts look the same string up again and again (Exists, then Item to
  // read, then Item to write): the last string looked up keeps its hash, and
  // its slot while no key is added, removed or renamed. The cache holds a
  // reference to the string, so no other string can take its place in
  // memory and the text cannot change in place under it; only short keys are
  // kept, so a long text a script lets go of is not held here.
  Spot locate(const Variant& key) const {
    Spot at{viewOf(key)};
    const bool cacheable = at.key.kind == 2 && !at.key.text.empty() && at.key.text.size() <= kCachedKeyLength;
    const bool cached = cacheable && cache_.key.data() == at.key.text.data();
    if (cached) {
      at.hash = cache_.hash;
      if (cache_.version == version_) {
        at.slot = cache_.slot;
        return at;
      }
    } else {
      at.hash = hashOf(at.key);
    }
    if (!slots_.empty()) at.slot = probe(at.key, at.hash);
    if (cacheable) {
      if (!cached) cache_.key = key.deref().stringValue();
      cache_.hash = at.hash;
      cache_.slot = at.slot;
      cache_.version = version_;
    }
    return at;
  }

  // The entry at a located slot, or npos.
  std::size_t entryAt(const Spot& at) const {
    if (at.slot == npos) return npos;
    const uint32_t s = slots_[at.slot].at;
    return s >= kFirst ? s - kFirst : npos;
  }

  // The entry's position, or npos; an unfit key is refused even by an empty dictionary.
  std::size_t find(const Variant& key) const { return entryAt(locate(key)); }

  // Room in the index for one more key; rebuilds it (dropping removed
  // entries) when it is three quarters full, to at most half full.
  // True when it rebuilt the index (slots found before are stale then).
  bool reserveSlot() {
    if ((used_ + 1) * 4 <= slots_.size() * 3) return false;
    std::size_t size = 16;
    while (size < (live_ + 1) * 2) size *= 2;
    rebuild(size);
    return true;
  }

  void rebuild(std::size_t size) {
    ++version_;
    entries_.compact();
    slots_.assign(size, Slot{});
    for (std::size_t i = 0; i < entries_.size(); ++i) place(entries_[i].hash, i);
    used_ = entries_.size();
  }

  void place(Hash hash, std::size_t index) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(hash);
    while (slots_[i].at != kFree) i = (i + 1) & mask;
    slots_[i] = Slot{static_cast<uint32_t>(index + kFirst), tagOf(hash)};
  }

  // The slot that points at entry `index`.
  std::size_t slotOf(std::size_t index) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(entries_[index].hash);
    while (slots_[i].at != index + kFirst) i = (i + 1) & mask;
    return i;
  }

  // Adds a key that locate() did not find, at the free slot it found.
  std::size_t insert(const Variant& key, const Spot& at, Variant item) {
    std::size_t bytes = kEntryBytes + at.key.text.size() * 2;
    const bool moved = reserveSlot();
    automation::chargeMemory(bytes);
    charged_ += bytes;
    entries_.push_back(Entry{key.deref(), std::move(item), at.hash, true});
    const std::size_t index = entries_.size() - 1;
    if (moved || at.slot == npos)
      place(at.hash, index);
    else
      slots_[at.slot] = Slot{static_cast<uint32_t>(index + kFirst), tagOf(at.hash)};
    ++version_;
    ++used_;
    ++live_;
    return entries_.size() - 1;
  }

  void erase(std::size_t index) {
    slots_[slotOf(index)].at = kGone;
    ++version_;
    Entry& e = entries_[index];
    std::size_t bytes = kEntryBytes + viewOf(e.key).text.size() * 2;
    // Released after the dictionary no longer holds them.
    Variant key = std::move(e.key), item = std::move(e.item);
    e.live = false;
    --live_;
    if (entries_.size() > 64 && live_ * 2 < entries_.size()) rebuild(slots_.size());
    automation::releaseMemory(bytes);
    charged_ -= bytes;
  }

  // The entries go after the dictionary is empty: a value's terminator may look at it.
  void clear() noexcept {
    EntryList gone;
    gone.swap(entries_);
    slots_.clear();
    ++version_;
    used_ = live_ = 0;
    cache_ = LookupCache{};
    automation::releaseMemory(charged_);
    charged_ = 0;
  }

  // The renamed key keeps its item and its place in the order.
  void rename(std::size_t at, const Variant& key) {
    KeyView k = viewOf(key);
    std::size_t grow = k.text.size() * 2, shrink = viewOf(entries_[at].key).text.size() * 2;
    const Variant was = entries_[at].key;
    reserveSlot();  // a rebuild moves the entries
    at = find(was);
    automation::chargeMemory(grow);
    slots_[slotOf(at)].at = kGone;
    ++version_;
    Variant old = std::exchange(entries_[at].key, key.deref());
    entries_[at].hash = hashOf(k);
    place(entries_[at].hash, at);
    ++used_;
    automation::releaseMemory(shrink);
    charged_ = charged_ + grow - shrink;
  }

  // An array of the keys or items of the live entries, in the order they were added.
  Variant column(Variant Entry::*field) const {
    const automation::ArrayBound bound{0, static_cast<uint32_t>(live_)};
    Variant out = Variant::array(automation::SafeArray::create(std::span<const automation::ArrayBound>(&bound, 1)));
    Variant* to = out.arrayValue()->data();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.live) *to++ = e.*field;
    }
    return out;
  }

  static Dictionary& self(Dispatch& d) { return static_cast<Dictionary&>(d); }

  struct MemberIds {
    automation::DispId add, exists;
  };
  static const MemberIds& memberIds() {
    static const MemberIds ids{cls()->find(u"Add"), cls()->find(u"Exists")};
    return ids;
  }

  static void add(Dispatch& d, std::span<Variant> a, Variant&) {
    Dictionary& me = self(d);
    const Spot spot = me.locate(a[0]);
    if (me.entryAt(spot) != npos) throw AutomationError(kKeyExists);
    me.insert(a[0], spot, a[1].deref());
  }

  static void exists(Dispatch& d, std::span<Variant> a, Variant& r) { r = Variant(self(d).find(a[0]) != npos); }

  static void getItem(Dispatch& d, std::span<Variant> a, Variant& r) {
    Dictionary& me = self(d);
    const Spot spot = me.locate(a[0]);
    std::size_t at = me.entryAt(spot);
    // Reading a key that is not there adds it with an Empty item.
    if (at == npos) at = me.insert(a[0], spot, Variant());
    r = me.entries_[at].item;
  }

  static void setItem(Dispatch& d, std::span<Variant> a, bool isSet) {
    Dictionary& me = self(d);
    Variant value = a[1].deref();
    if (!isSet && value.isObject()) value = automation::valueOf(value);
    if (isSet && !value.isObject()) throw AutomationError(err::ObjectRequired);
    const Spot spot = me.locate(a[0]);
    const std::size_t at = me.entryAt(spot);
    if (at == npos) {
      me.insert(a[0], spot, std::move(value));
    } else {
      // The old item goes after the entry holds the new one.
      Variant old = std::exchange(me.entries_[at].item, std::move(value));
    }
  }

  static std::shared_ptr<const automation::NativeClass> cls() {
    static auto c = [] {
      auto k = std::make_shared<automation::NativeClass>(u"Dictionary");
      k->method(u"Add", automation::kDispIdUnknown, 2, 2, add);
      k->getter(u"Item", automation::kDispIdValue, 1, 1, getItem);
      k->setter(u"Item", automation::kDispIdValue, 1, 1,
                [](Dispatch& d, std::span<Variant> a, Variant&) { setItem(d, a, false); });
      k->setterRef(u"Item", automation::kDispIdValue, 1, 1,
                   [](Dispatch& d, std::span<Variant> a, Variant&) { setItem(d, a, true); });
      k->setter(u"Key", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant&) {
        Dictionary& me = self(d);
        std::size_t at = me.find(a[0]);
        if (at == npos) throw AutomationError(kElementNotFound);
        if (me.find(a[1]) != npos) throw AutomationError(kKeyExists);
        me.rename(at, a[1]);
      });
      k->method(u"Exists", automation::kDispIdUnknown, 1, 1, exists);
      k->method(u"Remove", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant&) {
        Dictionary& me = self(d);
        std::size_t at = me.find(a[0]);
        if (at == npos) throw AutomationError(kElementNotFound);
        me.erase(at);
      });
      k->method(u"RemoveAll", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant&) { self(d).clear(); });
      k->getter(u"Count", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant& r) { r = Variant(static_cast<int32_t>(self(d).live_)); });
      k->method(u"Keys", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant& r) { r = self(d).column(&Entry::key); });
      k->method(u"Items", automation::kDispIdUnknown, 0, 0,
                [](Dispatch& d, std::span<Variant>, Variant& r) { r = self(d).column(&Entry::item); });
      k->getter(u"CompareMode", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant>, Variant& r) {
        r = Variant(static_cast<int32_t>(self(d).textMode_ ? 1 : 0));
      });
      k->setter(u"CompareMode", automation::kDispIdUnknown, 0, 0, [](Dispatch& d, std::span<Variant> a, Variant&) {
        Dictionary& me = self(d);
        int32_t mode = automation::toLong(a[0].deref());
        if (mode < 0 || me.live_ != 0) throw AutomationError(err::InvalidCall);
        me.textMode_ = mode >= 1;
        me.cache_ = LookupCache{};  // its hash was taken in the other mode
      });
      k->getter(u"HashVal", automation::kDispIdUnknown, 1, 1, [](Dispatch& d, std::span<Variant> a, Variant& r) {
        r = Variant(static_cast<int32_t>(hashValOf(self(d).hashValKey(a[0])) % 1201));
      });
      return k;
    }();
    return c;
  }

  struct LookupCache {
    automation::VString key;
    Hash hash = 0;
    std::size_t slot = npos;
    uint64_t version = 0;
  };

  EntryList entries_;        // in the order added; removed ones wait for the next rebuild
  std::vector<Slot> slots_;  // open addressing over entries_, a power of two long
  std::size_t used_ = 0;     // slots not free
  std::size_t live_ = 0;
  std::size_t charged_ = 0;
  bool textMode_ = false;
  uint64_t version_ = 1;  // changes whenever a key comes, goes or moves in the index
  mutable LookupCache cache_;
};

}  // namespace

automation::Ref<Dispatch> newDictionary() { return automation::Ref<Dispatch>(new Dictionary()); }

}  // namespace vbscript
