// The in-memory tree of a compound file: storages holding storages and streams.
//
// A compound file is read whole into this tree, changed in memory and written out whole again.
// Names follow the rules of the file format: 1 to 31 UTF-16 code units, none of "/", "\", ":",
// "!", compared without letter case; siblings are kept in the order the format enumerates them
// (shorter names first, then by upper-cased code units).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stg {

using ClassId = std::array<std::uint8_t, 16>;
// 100-nanosecond intervals since 1601-01-01 UTC, as the format records times.
using FileTime = std::uint64_t;

struct Node;
using NodePtr = std::shared_ptr<Node>;

// A stream's bytes. Copies of a tree (a transacted open, a commit, a copy between files) share
// them until one side writes, so copying a tree of large streams copies no stream data.
class StreamBytes {
 public:
  const std::vector<std::uint8_t>& View() const { return bytes_ ? *bytes_ : Empty(); }
  // The bytes for changing them: no longer shared with any copy.
  std::vector<std::uint8_t>& Edit();
  void Assign(std::vector<std::uint8_t>&& bytes);
  std::size_t Size() const { return bytes_ ? bytes_->size() : 0; }

 private:
  static const std::vector<std::uint8_t>& Empty();
  std::shared_ptr<std::vector<std::uint8_t>> bytes_;
};

struct Node {
  bool isStorage = false;
  std::string name;  // UTF-8
  ClassId clsid{};
  FileTime created = 0;
  FileTime modified = 0;
  std::vector<NodePtr> children;  // storages only, in enumeration order
  StreamBytes data;               // streams only
};

constexpr std::size_t MaxNameUnits = 31;
// A stream may not outgrow what a compound file with 512-byte sectors can hold.
constexpr std::uint64_t MaxStreamSize = 0x7FFFFFFFu;

NodePtr NewStorageNode(const std::string& name);
NodePtr NewStreamNode(const std::string& name);
NodePtr DeepCopy(const Node& node);

// Converts UTF-8 to UTF-16 code units; false when the text is not valid UTF-8.
bool ToUtf16(const std::string& utf8, std::u16string& out);
bool IsValidElementName(const std::string& name);
// <0, 0, >0 in the format's enumeration order; 0 means the same element name.
int CompareNames(const std::string& a, const std::string& b);
bool SameName(const std::string& a, const std::string& b);

// Child lookup and changes on a storage node; children stay in enumeration order.
NodePtr FindChild(const Node& storage, const std::string& name);
void InsertChild(Node& storage, NodePtr child);  // replaces a child of the same name
bool RemoveChild(Node& storage, const std::string& name);

FileTime CurrentFileTime();

}  // namespace stg
