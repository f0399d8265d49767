// The directory of a compound file as balanced trees: the writer links each storage's elements as
// one long chain of right siblings, which readers that walk the siblings recursively refuse once a
// storage holds a few thousand elements. BalanceDirectory links the same elements, in the same
// order, as red-black trees, as the format intends.
#pragma once

#include "CfbTree.h"
#include "StorageStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stg {

// Random access to a whole compound file's bytes.
class TFileBytes {
 public:
  virtual ~TFileBytes() = default;
  virtual bool Read(std::uint64_t At, void* To, std::size_t Count) = 0;
  virtual bool Write(std::uint64_t At, const void* From, std::size_t Count) = 0;
};

// Gives every storage of the file a balanced tree of its elements; the elements keep their
// enumeration order and nothing else in the file changes. E_DocfileCorrupt when the file's
// structure cannot be followed, E_ReadFault or E_WriteFault when its bytes cannot be read or written.
Status BalanceDirectory(TFileBytes& File);

// The same on a file held in memory.
Status BalanceDirectory(std::vector<std::uint8_t>& Bytes);

// Reads a whole compound file held in memory (its signature checked by the caller) into a tree
// whose root is a storage named "Root Entry", each storage's elements in enumeration order. Every
// element is visited once, so a storage of many thousand elements reads in time that grows with
// their number. E_DocfileCorrupt for a file whose structure cannot be followed or that was cut
// short: a sector it uses lies past its end, a chain loops (a sector met twice, in one chain or
// two) or is shorter than its stream, an element is linked twice, a name is no element name or is
// given twice in one storage. `Problem`, when given, says which chain looped ("the stream
// \"Frames\" runs through sector 5 twice").
Status ReadCompoundTree(const std::vector<std::uint8_t>& Bytes, NodePtr& Root, int MaxDepth,
                        std::string* Problem = nullptr);

}  // namespace stg
