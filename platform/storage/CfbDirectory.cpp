#include "CfbDirectory.h"

#include <cstring>

namespace stg {

// Named, not anonymous: the folder's sources are compiled as one unit.
namespace balance {

constexpr std::uint32_t NoStream = 0xFFFFFFFFu;
constexpr std::uint32_t LastSector = 0xFFFFFFFAu;  // higher values mark free or special sectors
constexpr std::size_t EntrySize = 128;
constexpr std::size_t HeaderSize = 512;
constexpr std::uint8_t Red = 0, Black = 1;
constexpr std::uint8_t StorageType = 1, RootType = 5;

std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

struct TEntry {
  std::uint8_t* Bytes;  // the entry's 128 bytes in the directory image
  std::uint8_t Type() const { return Bytes[66]; }
  std::uint32_t Left() const { return U32(Bytes + 68); }
  std::uint32_t Right() const { return U32(Bytes + 72); }
  std::uint32_t Child() const { return U32(Bytes + 76); }
};

class TDirectory {
 public:
  explicit TDirectory(TFileBytes& File) : FFile(File) {}

  Status Balance() {
    if (Status s = ReadHeader(); s != S_Ok) return s;
    if (Status s = ReadFat(); s != S_Ok) return s;
    if (Status s = ReadDirectory(); s != S_Ok) return s;
    if (FEntries.empty() || FEntries[0].Type() != RootType) return E_DocfileCorrupt;
    // Every storage is visited once: a storage met twice means links that loop.
    std::vector<bool> seen(FEntries.size(), false);
    std::vector<std::uint32_t> storages{0};
    seen[0] = true;
    while (!storages.empty()) {
      const std::uint32_t at = storages.back();
      storages.pop_back();
      std::vector<std::uint32_t> kids;
      if (Status s = Siblings(FEntries[at].Child(), kids); s != S_Ok) return s;
      for (std::uint32_t k : kids) {
        if (seen[k]) return E_DocfileCorrupt;
        seen[k] = true;
        if (FEntries[k].Type() == StorageType) storages.push_back(k);
      }
      PutU32(FEntries[at].Bytes + 76, Link(kids, 0, kids.size(), 0, Depth(kids.size())));
    }
    return WriteDirectory();
  }

 private:
  Status ReadHeader() {
    if (!FFile.Read(0, FHeader, HeaderSize)) return E_ReadFault;
    const unsigned shift = unsigned(FHeader[30]) | unsigned(FHeader[31]) << 8;
    if (shift != 9 && shift != 12) return E_DocfileCorrupt;
    FSectorSize = std::size_t(1) << shift;
    return S_Ok;
  }

  std::uint64_t Offset(std::uint32_t sector) const { return (std::uint64_t(sector) + 1) * FSectorSize; }

  Status ReadSector(std::uint32_t sector, std::vector<std::uint8_t>& into) {
    into.resize(FSectorSize);
    return FFile.Read(Offset(sector), into.data(), FSectorSize) ? S_Ok : E_ReadFault;
  }

  // The allocation table, from the sectors the header and the extension sectors list.
  Status ReadFat() {
    const std::uint32_t fatSectors = U32(FHeader + 44);
    std::vector<std::uint32_t> list;
    for (std::size_t i = 0; i < 109 && list.size() < fatSectors; ++i) list.push_back(U32(FHeader + 76 + 4 * i));
    std::uint32_t next = U32(FHeader + 68);
    std::vector<std::uint8_t> sector;
    for (std::uint32_t n = U32(FHeader + 72); list.size() < fatSectors && n > 0; --n) {
      if (next > LastSector) return E_DocfileCorrupt;
      if (Status s = ReadSector(next, sector); s != S_Ok) return s;
      const std::size_t per = FSectorSize / 4 - 1;
      for (std::size_t i = 0; i < per && list.size() < fatSectors; ++i) list.push_back(U32(sector.data() + 4 * i));
      next = U32(sector.data() + 4 * per);
    }
    if (list.size() < fatSectors) return E_DocfileCorrupt;
    for (std::uint32_t s : list) {
      if (s > LastSector) return E_DocfileCorrupt;
      if (Status rc = ReadSector(s, sector); rc != S_Ok) return rc;
      for (std::size_t i = 0; i < FSectorSize; i += 4) FFat.push_back(U32(sector.data() + i));
    }
    return S_Ok;
  }

  Status ReadDirectory() {
    std::vector<std::uint8_t> sector;
    for (std::uint32_t s = U32(FHeader + 48); s <= LastSector; s = FFat[s]) {
      // A chain longer than the table has sectors loops.
      if (s >= FFat.size() || FDirSectors.size() >= FFat.size()) return E_DocfileCorrupt;
      if (Status rc = ReadSector(s, sector); rc != S_Ok) return rc;
      FDirSectors.push_back(s);
      FImage.insert(FImage.end(), sector.begin(), sector.end());
    }
    for (std::size_t at = 0; at + EntrySize <= FImage.size(); at += EntrySize) FEntries.push_back({&FImage[at]});
    return S_Ok;
  }

  Status WriteDirectory() {
    for (std::size_t i = 0; i < FDirSectors.size(); ++i)
      if (!FFile.Write(Offset(FDirSectors[i]), &FImage[i * FSectorSize], FSectorSize)) return E_WriteFault;
    return S_Ok;
  }

  // The elements of the tree below Top in enumeration order (left, itself, right).
  Status Siblings(std::uint32_t Top, std::vector<std::uint32_t>& Out) {
    std::vector<std::uint32_t> path;
    for (std::uint32_t at = Top; at != NoStream || !path.empty();) {
      if (at != NoStream) {
        if (at >= FEntries.size() || path.size() + Out.size() >= FEntries.size()) return E_DocfileCorrupt;
        path.push_back(at);
        at = FEntries[at].Left();
        continue;
      }
      at = path.back();
      path.pop_back();
      Out.push_back(at);
      at = FEntries[at].Right();
    }
    return S_Ok;
  }

  // The depth of the deepest node when Count nodes are halved as Link does (0: the top alone).
  static int Depth(std::size_t Count) {
    int d = -1;
    for (std::size_t n = Count; n > 0; n /= 2) ++d;
    return d;
  }

  // Links Kids[From, To) as a tree halved at the middle and returns its top. The levels above
  // the deepest are full, so with the deepest level red, unless it is full too, every path
  // from the top down holds as many black nodes, and no red node has a red child.
  std::uint32_t Link(const std::vector<std::uint32_t>& Kids, std::size_t From, std::size_t To, int Level, int Deepest) {
    if (From >= To) return NoStream;
    const std::size_t mid = From + (To - From - 1) / 2;
    const std::size_t count = Kids.size();
    const bool full = ((count + 1) & count) == 0;  // 2^k - 1 nodes fill every level
    TEntry e = FEntries[Kids[mid]];
    e.Bytes[67] = Level == Deepest && !full ? Red : Black;
    PutU32(e.Bytes + 68, Link(Kids, From, mid, Level + 1, Deepest));
    PutU32(e.Bytes + 72, Link(Kids, mid + 1, To, Level + 1, Deepest));
    return Kids[mid];
  }

  TFileBytes& FFile;
  std::uint8_t FHeader[HeaderSize] = {};
  std::size_t FSectorSize = 512;
  std::vector<std::uint32_t> FFat;
  std::vector<std::uint32_t> FDirSectors;
  std::vector<std::uint8_t> FImage;
  std::vector<TEntry> FEntries;
};

class TMemoryBytes : public TFileBytes {
 public:
  explicit TMemoryBytes(std::vector<std::uint8_t>& Bytes) : FBytes(Bytes) {}
  bool Read(std::uint64_t At, void* To, std::size_t Count) override {
    if (At > FBytes.size() || Count > FBytes.size() - At) return false;
    std::memcpy(To, FBytes.data() + At, Count);
    return true;
  }
  bool Write(std::uint64_t At, const void* From, std::size_t Count) override {
    if (At > FBytes.size() || Count > FBytes.size() - At) return false;
    std::memcpy(FBytes.data() + At, From, Count);
    return true;
  }

 private:
  std::vector<std::uint8_t>& FBytes;
};

}  // namespace balance

Status BalanceDirectory(TFileBytes& File) { return balance::TDirectory(File).Balance(); }

Status BalanceDirectory(std::vector<std::uint8_t>& Bytes) {
  balance::TMemoryBytes file(Bytes);
  return BalanceDirectory(file);
}

}  // namespace stg
