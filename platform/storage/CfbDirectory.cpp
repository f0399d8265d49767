#include "CfbDirectory.h"

#include "system/CodePage.h"

#include <algorithm>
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

// ---- reading the whole tree -----------------------------------------------------------------

constexpr std::uint32_t EndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t FreeSector = 0xFFFFFFFFu;
constexpr std::uint8_t StreamType = 2;
constexpr std::size_t MiniSectorSize = 64;
constexpr std::uint32_t MiniStreamCutoff = 4096;

std::uint64_t U64(const std::uint8_t* p) { return std::uint64_t(U32(p)) | std::uint64_t(U32(p + 4)) << 32; }

class TTreeReader {
 public:
  TTreeReader(const std::vector<std::uint8_t>& Bytes, int MaxDepth) : FBytes(Bytes), FMaxDepth(MaxDepth) {}

  Status Read(NodePtr& Root) {
    if (Status s = ReadHeader(); s != S_Ok) return s;
    if (Status s = ReadFat(); s != S_Ok) return s;
    if (Status s = ReadDirectory(); s != S_Ok) return s;
    if (FEntryCount == 0 || Type(0) != RootType) return E_DocfileCorrupt;
    if (Status s = ReadMiniStream(); s != S_Ok) return s;
    FSeen.assign(FEntryCount, false);
    FSeen[0] = true;
    auto root = NewStorageNode("Root Entry");
    root->created = 0;
    root->modified = 0;
    std::memcpy(root->clsid.data(), Entry(0) + 80, root->clsid.size());
    if (Status s = ReadChildren(0, *root, 0); s != S_Ok) return s;
    Root = root;
    return S_Ok;
  }

 private:
  const std::uint8_t* Entry(std::uint32_t I) const { return &FImage[std::size_t(I) * EntrySize]; }
  std::uint8_t Type(std::uint32_t I) const { return Entry(I)[66]; }

  Status ReadHeader() {
    if (FBytes.size() < HeaderSize) return E_DocfileCorrupt;
    const std::uint8_t* h = FBytes.data();
    const unsigned major = unsigned(h[26]) | unsigned(h[27]) << 8;
    const unsigned order = unsigned(h[28]) | unsigned(h[29]) << 8;
    const unsigned shift = unsigned(h[30]) | unsigned(h[31]) << 8;
    const unsigned miniShift = unsigned(h[32]) | unsigned(h[33]) << 8;
    if (order != 0xFFFE || miniShift != 6 || U32(h + 56) != MiniStreamCutoff) return E_DocfileCorrupt;
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return E_DocfileCorrupt;
    FVersion4 = major == 4;
    FSectorSize = std::size_t(1) << shift;
    // The header fills the first sector; the file holds whole sectors after it.
    if (FBytes.size() < FSectorSize || FBytes.size() % FSectorSize != 0) return E_DocfileCorrupt;
    FSectors = FBytes.size() / FSectorSize - 1;
    return S_Ok;
  }

  const std::uint8_t* Sector(std::uint32_t S) const { return FBytes.data() + (std::size_t(S) + 1) * FSectorSize; }

  Status ReadFat() {
    const std::uint8_t* h = FBytes.data();
    const std::uint32_t fatSectors = U32(h + 44);
    if (fatSectors > FSectors) return E_DocfileCorrupt;
    std::vector<std::uint32_t> list;
    for (std::size_t i = 0; i < 109 && list.size() < fatSectors; ++i) list.push_back(U32(h + 76 + 4 * i));
    std::uint32_t next = U32(h + 68);
    const std::size_t per = FSectorSize / 4 - 1;
    for (std::uint32_t n = U32(h + 72); list.size() < fatSectors && n > 0; --n) {
      if (next >= FSectors) return E_DocfileCorrupt;
      const std::uint8_t* d = Sector(next);
      for (std::size_t i = 0; i < per && list.size() < fatSectors; ++i) list.push_back(U32(d + 4 * i));
      next = U32(d + 4 * per);
    }
    if (list.size() < fatSectors) return E_DocfileCorrupt;
    FFat.reserve(std::size_t(fatSectors) * (FSectorSize / 4));
    for (std::uint32_t s : list) {
      if (s >= FSectors) return E_DocfileCorrupt;
      const std::uint8_t* d = Sector(s);
      for (std::size_t i = 0; i < FSectorSize; i += 4) FFat.push_back(U32(d + i));
    }
    // A sector past the file's end that the table holds in use: the file was cut short.
    for (std::size_t i = FSectors; i < FFat.size(); ++i)
      if (FFat[i] != FreeSector) return E_DocfileCorrupt;
    return S_Ok;
  }

  // The bytes of the chain from First in the table Table of units of Unit bytes from Units,
  // Size of them; the chain holds at least as many units as Size needs and no unit twice.
  template <typename TUnit>
  // Each sector (or mini sector) belongs to one chain once: one met again, in this chain or
  // another, is a loop or a crossing of a damaged table, whose bytes would be read twice.
  Status ReadChain(std::uint32_t First, std::uint64_t Size, const std::vector<std::uint32_t>& Table, std::size_t Count,
                   std::size_t Unit, TUnit UnitAt, std::vector<std::uint8_t>& Out, std::vector<bool>& Seen,
                   const char* What) {
    Out.resize(std::size_t(Size));
    if (Seen.size() < Count) Seen.resize(Count, false);
    std::size_t done = 0;
    for (std::uint32_t s = First; done < Out.size(); s = Table[s]) {
      if (s >= Count || s >= Table.size()) return E_DocfileCorrupt;
      if (Seen[s]) {
        FProblem = std::string(What) + " runs through sector " + std::to_string(s) + " twice: its chain loops";
        return E_DocfileCorrupt;
      }
      Seen[s] = true;
      const std::size_t n = std::min(Unit, Out.size() - done);
      std::memcpy(Out.data() + done, UnitAt(s), n);
      done += n;
    }
    return S_Ok;
  }

  Status ReadDirectory() {
    FSectorSeen.assign(FSectors, false);
    for (std::uint32_t s = U32(FBytes.data() + 48); s != EndOfChain; s = FFat[s]) {
      if (s >= FSectors || s >= FFat.size() || FSectorSeen[s]) return E_DocfileCorrupt;
      FSectorSeen[s] = true;
      const std::uint8_t* d = Sector(s);
      FImage.insert(FImage.end(), d, d + FSectorSize);
    }
    FEntryCount = FImage.size() / EntrySize;
    return S_Ok;
  }

  std::uint64_t SizeOf(std::uint32_t I) const {
    // Files of 512-byte sectors keep a stream's size in 32 bits; the rest may be left over.
    return FVersion4 ? U64(Entry(I) + 120) : U32(Entry(I) + 120);
  }

  Status ReadMiniStream() {
    const std::uint8_t* h = FBytes.data();
    const std::uint64_t size = SizeOf(0);
    if (size > FBytes.size()) return E_DocfileCorrupt;
    const auto sector = [&](std::uint32_t s) { return Sector(s); };
    if (Status rc = ReadChain(U32(Entry(0) + 116), size, FFat, FSectors, FSectorSize, sector, FMini, FSectorSeen,
                              "the mini stream");
        rc != S_Ok)
      return rc;
    const std::uint64_t miniFat = std::uint64_t(U32(h + 64)) * FSectorSize;
    if (miniFat > FBytes.size()) return E_DocfileCorrupt;
    std::vector<std::uint8_t> table;
    if (miniFat > 0)
      if (Status rc =
              ReadChain(U32(h + 60), miniFat, FFat, FSectors, FSectorSize, sector, table, FSectorSeen, "the mini FAT");
          rc != S_Ok)
        return rc;
    FMiniFat.resize(table.size() / 4);
    for (std::size_t i = 0; i < FMiniFat.size(); ++i) FMiniFat[i] = U32(&table[4 * i]);
    return S_Ok;
  }

  // The elements below Top in enumeration order (left, itself, right); each is linked once.
  Status Siblings(std::uint32_t Top, std::vector<std::uint32_t>& Out) {
    std::vector<std::uint32_t> path;
    for (std::uint32_t at = Top; at != NoStream || !path.empty();) {
      if (at != NoStream) {
        if (at >= FEntryCount || FSeen[at]) return E_DocfileCorrupt;
        FSeen[at] = true;
        path.push_back(at);
        at = U32(Entry(at) + 68);
        continue;
      }
      at = path.back();
      path.pop_back();
      Out.push_back(at);
      at = U32(Entry(at) + 72);
    }
    return S_Ok;
  }

  Status Name(std::uint32_t I, std::string& Out) const {
    const std::uint8_t* e = Entry(I);
    const unsigned bytes = unsigned(e[64]) | unsigned(e[65]) << 8;
    if (bytes < 4 || bytes > 64 || bytes % 2 != 0) return E_DocfileCorrupt;
    const std::size_t units = bytes / 2 - 1;
    if (e[2 * units] != 0 || e[2 * units + 1] != 0) return E_DocfileCorrupt;
    std::u16string name;
    for (std::size_t k = 0; k < units; ++k) name += char16_t(unsigned(e[2 * k]) | unsigned(e[2 * k + 1]) << 8);
    // A surrogate without its other half is no character: the name was damaged.
    for (std::size_t k = 0; k < name.size(); ++k) {
      const char16_t c = name[k];
      if (c >= 0xD800 && c < 0xDC00 && k + 1 < name.size() && name[k + 1] >= 0xDC00 && name[k + 1] < 0xE000)
        ++k;
      else if (c >= 0xD800 && c < 0xE000)
        return E_DocfileCorrupt;
    }
    Out = Utf16ToUtf8(name);
    return IsValidElementName(Out) ? S_Ok : E_DocfileCorrupt;
  }

  Status ReadStream(std::uint32_t I, const std::string& Name, Node& Into) {
    const std::uint64_t size = SizeOf(I);
    // Streams cannot hold more than the file itself: a larger claim comes from a damaged file.
    if (size > FBytes.size()) return E_DocfileCorrupt;
    FStreamBytes += size;
    if (FStreamBytes > FBytes.size()) return E_DocfileCorrupt;
    std::vector<std::uint8_t>& data = Into.data.Edit();
    const std::uint32_t first = U32(Entry(I) + 116);
    const std::string what = "the stream \"" + Name + "\"";
    if (size < MiniStreamCutoff) {
      const auto unit = [&](std::uint32_t s) { return FMini.data() + std::size_t(s) * MiniSectorSize; };
      return ReadChain(first, size, FMiniFat, FMini.size() / MiniSectorSize, MiniSectorSize, unit, data, FMiniSeen,
                       what.c_str());
    }
    return ReadChain(
        first, size, FFat, FSectors, FSectorSize, [&](std::uint32_t s) { return Sector(s); }, data, FSectorSeen,
        what.c_str());
  }

  Status ReadChildren(std::uint32_t Storage, Node& Into, int Depth) {
    if (Depth > FMaxDepth) return E_DocfileCorrupt;
    std::vector<std::uint32_t> kids;
    if (Status s = Siblings(U32(Entry(Storage) + 76), kids); s != S_Ok) return s;
    Into.children.reserve(kids.size());
    for (std::uint32_t k : kids) {
      std::string name;
      if (Status s = Name(k, name); s != S_Ok) return s;
      const std::uint8_t type = Type(k);
      if (type != StorageType && type != StreamType) return E_DocfileCorrupt;
      NodePtr node = type == StorageType ? NewStorageNode(name) : NewStreamNode(name);
      if (type == StorageType) {
        node->created = 0;
        node->modified = U64(Entry(k) + 108);
        std::memcpy(node->clsid.data(), Entry(k) + 80, node->clsid.size());
        if (Status s = ReadChildren(k, *node, Depth + 1); s != S_Ok) return s;
      } else if (Status s = ReadStream(k, name, *node); s != S_Ok) {
        return s;
      }
      if (FindChild(Into, name)) return E_DocfileCorrupt;  // two elements of one name
      // Kept in the format's enumeration order whatever order the tree gave.
      InsertChild(Into, node);
    }
    return S_Ok;
  }

  const std::vector<std::uint8_t>& FBytes;
  const int FMaxDepth;
  bool FVersion4 = false;
  std::size_t FSectorSize = 512;
  std::size_t FSectors = 0;
  std::vector<std::uint32_t> FFat, FMiniFat;
  std::vector<std::uint8_t> FImage, FMini;
  std::size_t FEntryCount = 0;
  std::vector<bool> FSeen, FSectorSeen, FMiniSeen;
  std::uint64_t FStreamBytes = 0;

 public:
  std::string FProblem;  // what a refused chain was, when it was one
};

}  // namespace balance

Status ReadCompoundTree(const std::vector<std::uint8_t>& Bytes, NodePtr& Root, int MaxDepth, std::string* Problem) {
  balance::TTreeReader reader(Bytes, MaxDepth);
  const Status s = reader.Read(Root);
  if (Problem) *Problem = reader.FProblem;
  return s;
}

Status BalanceDirectory(TFileBytes& File) { return balance::TDirectory(File).Balance(); }

Status BalanceDirectory(std::vector<std::uint8_t>& Bytes) {
  balance::TMemoryBytes file(Bytes);
  return BalanceDirectory(file);
}

}  // namespace stg
