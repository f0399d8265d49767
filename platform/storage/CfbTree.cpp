/*
 * Builds, copies, searches and edits the node tree that stands for a compound file. The children
 * of a storage stay sorted by CompareNames, and lookup, insertion and removal go through
 * LowerBound, a binary search that gives wrong answers on an unsorted list. Names are held as
 * UTF-8 and compared as upper-cased UTF-16 units. A copied tree gets nodes of its own but shares
 * stream bytes until StreamBytes::Edit separates them.
 */
#include "CfbTree.h"

#include <algorithm>
#include <chrono>

namespace stg {

// Copies the vector only while another StreamBytes still points to it, so the other holders keep
// the old content. Call it anew for each change: a reference kept from an earlier call may since
// have become shared with a copy.
std::vector<std::uint8_t>& StreamBytes::Edit() {
  if (!bytes_)
    bytes_ = std::make_shared<std::vector<std::uint8_t>>();
  else if (bytes_.use_count() > 1)
    bytes_ = std::make_shared<std::vector<std::uint8_t>>(*bytes_);
  return *bytes_;
}

void StreamBytes::Assign(std::vector<std::uint8_t>&& bytes) {
  bytes_ = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
}

const std::vector<std::uint8_t>& StreamBytes::Empty() {
  static const std::vector<std::uint8_t> none;
  return none;
}

NodePtr NewStorageNode(const std::string& name) {
  auto n = std::make_shared<Node>();
  n->isStorage = true;
  n->name = name;
  n->created = n->modified = CurrentFileTime();
  return n;
}

NodePtr NewStreamNode(const std::string& name) {
  auto n = std::make_shared<Node>();
  n->name = name;
  return n;
}

NodePtr DeepCopy(const Node& node) {
  auto n = std::make_shared<Node>();
  n->isStorage = node.isStorage;
  n->name = node.name;
  n->clsid = node.clsid;
  n->created = node.created;
  n->modified = node.modified;
  // Copies a pointer, not the bytes; the first Edit on either side splits them.
  n->data = node.data;
  n->children.reserve(node.children.size());
  for (const auto& c : node.children) n->children.push_back(DeepCopy(*c));
  return n;
}

namespace {

bool AppendCodePoint(char32_t cp, std::u16string& out) {
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else if (cp <= 0x10FFFF) {
    // U+1F600 becomes 0xF600 here; its upper ten bits give 0xD83D and its lower ten 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    return false;
  }
  return true;
}

// Upper case as the format compares names: the simple mapping of the common alphabets.
char16_t UpperUnit(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
    // Letters here come in neighbouring pairs. In the odd ranges the capital has the odd code, so
    // 0x13A becomes 0x139; elsewhere the capital is even, so 0x101 becomes 0x100.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddPairs ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
    return c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

std::u16string Units(const std::string& s) {
  std::u16string u;
  if (!ToUtf16(s, u)) {
    // ToUtf16 may have stored some units before it failed, so they are dropped before each raw
    // byte is taken as one unit. Thus names that are not valid UTF-8 can still be compared and
    // sorted.
    u.clear();
    for (unsigned char ch : s) u.push_back(ch);
  }
  return u;
}

}  // namespace

bool ToUtf16(const std::string& utf8, std::u16string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else
      return false;
    // A lead byte needs all its continuation bytes inside the string; a cut-off sequence at the
    // end fails here, before the loop could read past it.
    if (i + extra >= utf8.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cb = static_cast<unsigned char>(utf8[i + k]);
      if ((cb & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cb & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra]) return false;  // overlong form
    if (!AppendCodePoint(cp, out)) return false;
    i += 1 + extra;
  }
  return true;
}

bool IsValidElementName(const std::string& name) {
  std::u16string u;
  // The limit counts UTF-16 units, so a character above U+FFFF uses up two of the 31.
  if (name.empty() || !ToUtf16(name, u) || u.size() > MaxNameUnits) return false;
  return std::none_of(u.begin(), u.end(),
                      [](char16_t c) { return c == u'/' || c == u'\\' || c == u':' || c == u'!' || c == 0; });
}

namespace {

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char16_t UnitAt(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
char16_t UnitAt(const std::u16string& s, std::size_t i) { return s[i]; }

template <typename Units>
int CompareUnits(const Units& ua, const Units& ub) {
  if (ua.size() != ub.size()) return ua.size() < ub.size() ? -1 : 1;
  for (std::size_t i = 0; i < ua.size(); ++i) {
    const char16_t ca = UpperUnit(UnitAt(ua, i)), cb = UpperUnit(UnitAt(ub, i));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

// The first child that does not come before name in enumeration order.
std::vector<NodePtr>::const_iterator LowerBound(const Node& storage, const std::string& name) {
  return std::lower_bound(storage.children.begin(), storage.children.end(), name,
                          [](const NodePtr& c, const std::string& n) { return CompareNames(c->name, n) < 0; });
}

}  // namespace

int CompareNames(const std::string& a, const std::string& b) {
  // Names are nearly always ASCII, whose bytes are their UTF-16 units: no conversion needed.
  if (IsAscii(a) && IsAscii(b)) return CompareUnits(a, b);
  return CompareUnits(Units(a), Units(b));
}

bool SameName(const std::string& a, const std::string& b) { return CompareNames(a, b) == 0; }

// Children are kept in enumeration order, so lookups halve the list.
NodePtr FindChild(const Node& storage, const std::string& name) {
  const auto it = LowerBound(storage, name);
  // LowerBound may stop at the next greater name or at the end, so the hit has to be confirmed.
  return it != storage.children.end() && SameName((*it)->name, name) ? *it : nullptr;
}

void InsertChild(Node& storage, NodePtr child) {
  // Removing comes first, both to keep names unique and because an erase would invalidate the
  // position that LowerBound returns.
  RemoveChild(storage, child->name);
  storage.children.insert(LowerBound(storage, child->name), std::move(child));
}

bool RemoveChild(Node& storage, const std::string& name) {
  const auto it = LowerBound(storage, name);
  if (it == storage.children.end() || !SameName((*it)->name, name)) return false;
  storage.children.erase(it);
  return true;
}

FileTime CurrentFileTime() {
  using namespace std::chrono;
  // 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
  const auto since1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // Both parts count 100 ns steps: 11644473600 s times 10,000,000 is the constant added.
  return static_cast<FileTime>(since1970 / 100) + 116444736000000000ull;
}

}  // namespace stg
