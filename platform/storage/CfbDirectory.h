// The directory of a compound file as balanced trees: the writer links each storage's elements as
// one long chain of right siblings, which readers that walk the siblings recursively refuse once a
// storage holds a few thousand elements. BalanceDirectory links the same elements, in the same
// order, as red-black trees, as the format intends.
#pragma once

#include "StorageStatus.h"

#include <cstddef>
#include <cstdint>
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

}  // namespace stg
