#include "Collections.h"
#include "ObservableCollection.h"
#include "StreamTypeIds.h"

#include "system/ByteStream.h"
#include "system/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

static_assert(std::endian::native == std::endian::little,
              "the stream forms are little-endian and copied as they lie in memory");

// ---------------------------------------------------------------------------
// Registry

namespace {

struct TRegistry {
  std::vector<const TStreamRec*> Records;                          // in registration order
  std::vector<const TStreamRec*> ById;                             // the first record of an id, by id
  std::unordered_map<std::type_index, const TStreamRec*> ByClass;  // the first of a class
  std::uint64_t Generation = 0;                                    // counts registrations
};

TRegistry& Registry() {
  static TRegistry R;
  return R;
}

}  // namespace

void RegisterType(const TStreamRec& Rec) {
  TRegistry& R = Registry();
  R.Records.push_back(&Rec);
  ++R.Generation;
  // Every object read looks its type id up here: a table by id (ids are 16 bits).
  if (R.ById.size() <= Rec.TypeId) R.ById.resize(std::size_t(Rec.TypeId) + 1);
  if (!R.ById[Rec.TypeId]) R.ById[Rec.TypeId] = &Rec;
  if (Rec.ObjectClass) R.ByClass.emplace(std::type_index(*Rec.ObjectClass), &Rec);
}

const TStreamRec* FindStreamRec(std::uint16_t TypeId) {
  const auto& M = Registry().ById;
  return TypeId < M.size() ? M[TypeId] : nullptr;
}

const TStreamRec* FindStreamRec(const std::type_info& ObjectClass) {
  // A class's index hashes its name; writing a stream asks for the same few classes for every
  // object, so each thread keeps the answers by the address of the class's type information.
  struct TCache {
    std::uint64_t Generation = ~std::uint64_t(0);
    std::vector<std::pair<const std::type_info*, const TStreamRec*>> ByAddress;  // a handful of classes
  };
  thread_local TCache Cache;
  const TRegistry& R = Registry();
  if (Cache.Generation != R.Generation) {
    Cache.ByAddress.clear();
    Cache.Generation = R.Generation;
  }
  for (const auto& [Class, Rec] : Cache.ByAddress)
    if (Class == &ObjectClass) return Rec;
  auto I = R.ByClass.find(std::type_index(ObjectClass));
  const TStreamRec* Rec = I == R.ByClass.end() ? nullptr : I->second;
  if (Cache.ByAddress.size() < 32) Cache.ByAddress.emplace_back(&ObjectClass, Rec);
  return Rec;
}

namespace {
void StoreStreamHeader(const TObject&, TDStream&) {}
}  // namespace

void RegisterCollectionsTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  static const TStreamRec RCollection{StreamId::DCollection, &typeid(TDCollection), &LoadObject<TDCollection>,
                                      &StoreObject<TDCollection>};
  static const TStreamRec RObservable{StreamId::ObservableCollection, &typeid(TObservableCollection),
                                      &LoadObject<TObservableCollection>, &StoreObject<TDCollection>};
  static const TStreamRec RStream{TDStream::StreamTypeId, &typeid(TDStream), &TDStream::Load, &StoreStreamHeader};
  RegisterType(RCollection);
  RegisterType(RObservable);
  RegisterType(RStream);
  // A view is written as the plain collection of its items; it reads back as one.
  static const TStreamRec RView{StreamId::DCollection, &typeid(TDCollectionView), nullptr,
                                &StoreObject<TDCollectionView>};
  RegisterType(RView);
}

// ---------------------------------------------------------------------------
// TDStream

// The id under which each object was written. A stream writes tens of thousands of objects, and a
// node per entry cost more than writing them: the entries lie in one open-addressed table.
// A project writes thousands of streams one after the other, so the table outlives its stream: the
// next stream on the thread takes it over at the size it had reached, and emptying it is a matter
// of a new generation number (a slot is in use only when it carries the table's current one).
class TWrittenIds {
 public:
  TWrittenIds() {
    if (SpareGone()) return;
    TSpare& Spare = ThreadSpare();
    if (Spare.Slots.empty()) return;
    FSlots.swap(Spare.Slots);
    FGeneration = Spare.Generation + 1;
    if (FGeneration == 0) {  // the numbers went round: every slot must read as empty again
      for (TSlot& S : FSlots) S.Generation = 0;
      FGeneration = 1;
    }
  }
  ~TWrittenIds() {
    if (SpareGone()) return;  // a stream outliving its thread's spare table
    TSpare& Spare = ThreadSpare();
    // Keep the larger table, and none so large that holding on to it would matter.
    if (FSlots.size() <= MaxSpareSlots && FSlots.size() > Spare.Slots.size()) {
      Spare.Slots.swap(FSlots);
      Spare.Generation = FGeneration;
    }
  }
  TWrittenIds(const TWrittenIds&) = delete;
  TWrittenIds& operator=(const TWrittenIds&) = delete;

  // The id of Obj, recording Id for it when it has none yet (New tells which).
  std::int32_t Emplace(const TObject* Obj, std::int32_t Id, bool& New) {
    if (2 * (FCount + 1) > FSlots.size()) Grow();
    TSlot& S = Slot(Obj);
    New = S.Generation != FGeneration;
    if (New) {
      S = {Obj, Id, FGeneration};
      ++FCount;
    }
    return S.Id;
  }

 private:
  struct TSlot {
    const TObject* Obj = nullptr;
    std::int32_t Id = 0;
    std::uint32_t Generation = 0;  // never the generation of a table in use
  };
  struct TSpare {
    std::vector<TSlot> Slots;
    std::uint32_t Generation = 0;
    TSpare() = default;
    TSpare(const TSpare&) = delete;
    TSpare& operator=(const TSpare&) = delete;
    ~TSpare() { SpareGone() = true; }
  };
  static bool& SpareGone() {
    thread_local bool Gone = false;  // nothing to destroy: readable until the thread ends
    return Gone;
  }
  static constexpr std::size_t MaxSpareSlots = std::size_t(1) << 16;
  static TSpare& ThreadSpare() {
    thread_local TSpare Spare;
    return Spare;
  }
  TSlot& Slot(const TObject* Obj) {
    const std::size_t Mask = FSlots.size() - 1;
    std::size_t I = std::size_t((std::uintptr_t(Obj) >> 4) * 0x9E3779B97F4A7C15ull) & Mask;
    while (FSlots[I].Generation == FGeneration && FSlots[I].Obj != Obj) I = (I + 1) & Mask;
    return FSlots[I];
  }
  void Grow() {
    std::vector<TSlot> Old(std::max<std::size_t>(1024, 2 * FSlots.size()));
    Old.swap(FSlots);
    const std::uint32_t OldGeneration = FGeneration;
    FGeneration = 1;
    for (const TSlot& S : Old)
      if (S.Generation == OldGeneration) Slot(S.Obj) = {S.Obj, S.Id, FGeneration};
  }
  std::vector<TSlot> FSlots;  // a power of two long, at most half full
  std::size_t FCount = 0;
  std::uint32_t FGeneration = 1;
};

struct TDStream::TState {
  // Writer: the id under which each object was written, and the objects whose
  // Store is running.
  TWrittenIds Written;
  std::vector<const TObject*> Storing;

  // Reader: objects read so far by reference id, each marked once it is handed
  // out for ownership. Writers number objects from 1 up, so ids are kept in a
  // table indexed by id; an id far past the ids seen so far (only a damaged or
  // foreign stream has one) goes to a hash table instead, so that the table
  // stays within a few entries per object read.
  struct TRef {
    TObject* Obj = nullptr;
    bool Owned = false;
  };
  std::vector<TRef> Dense;
  std::size_t DenseCount = 0;
  std::unordered_map<std::int32_t, TRef> Sparse;
  // Owned objects that no reference id stands for.
  std::unordered_set<const TObject*> OwnedElsewhere;

  TRef* Find(std::int32_t Id) {
    if (Id >= 0 && std::size_t(Id) < Dense.size() && Dense[std::size_t(Id)].Obj) return &Dense[std::size_t(Id)];
    if (Sparse.empty()) return nullptr;
    auto I = Sparse.find(Id);
    return I == Sparse.end() ? nullptr : &I->second;
  }
  // False when the id is taken.
  bool Add(std::int32_t Id, TObject* Obj) {
    if (Find(Id)) return false;
    if (Id >= 0 && std::size_t(Id) <= 2 * DenseCount + 1024) {
      if (std::size_t(Id) >= Dense.size()) Dense.resize(std::size_t(Id) + 1);
      Dense[std::size_t(Id)].Obj = Obj;
      ++DenseCount;
    } else {
      Sparse.emplace(Id, TRef{Obj, false});
    }
    return true;
  }
  // The entry of Id when it stands for Obj.
  TRef* Entry(std::int32_t Id, const TObject* Obj) {
    TRef* R = Find(Id);
    return R && R->Obj == Obj ? R : nullptr;
  }
  // False when Obj was handed out before.
  bool Own(std::int32_t Id, const TObject* Obj) {
    if (TRef* R = Entry(Id, Obj)) return !std::exchange(R->Owned, true);
    return OwnedElsewhere.insert(Obj).second;
  }
  bool IsOwned(std::int32_t Id, const TObject* Obj) {
    if (TRef* R = Entry(Id, Obj)) return R->Owned;
    return OwnedElsewhere.count(Obj) != 0;
  }
  void Remove(const TObject* Obj) {
    OwnedElsewhere.erase(Obj);
    for (TRef& R : Dense)
      if (R.Obj == Obj) {
        R = TRef{};
        return;
      }
    for (auto I = Sparse.begin(); I != Sparse.end(); ++I)
      if (I->second.Obj == Obj) {
        Sparse.erase(I);
        return;
      }
  }
};

TDStream::TDStream() : FState(std::make_unique<TState>()) {}

TDStream::TDStream(std::unique_ptr<TStream> aStream, bool EnableGetPutID)
    : FStream(std::move(aStream)), FState(std::make_unique<TState>()), FEnableGetPutID(EnableGetPutID) {
  // Only the class itself: a derived stream may read differently.
  if (FStream && typeid(*FStream) == typeid(TMemoryStream)) FMemory = static_cast<TMemoryStream*>(FStream.get());
  RegisterCollectionsTypes();
}

TDStream::~TDStream() = default;

void TDStream::Fail(const std::string& Msg) { throw EGetPutError("TDStream - " + Msg); }

std::int64_t TDStream::Read(void* Buffer, std::int64_t Count) { return FStream->Read(Buffer, Count); }

std::int64_t TDStream::Write(const void* Buffer, std::int64_t Count) { return FStream->Write(Buffer, Count); }

void TDStream::ReadBuffer(void* Buffer, std::int64_t Count) {
  if (Count <= 0) return;
  if (FMemory && FMemory->ReadExact(Buffer, std::size_t(Count))) return;
  if (FStream->Read(Buffer, Count) != Count) Fail("Unexpected end of stream");
}

void TDStream::WriteBuffer(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return;
  if (FStream->Write(Buffer, Count) != Count) Fail("Stream write error");
}

std::int64_t TDStream::Remaining() { return FStream->Remaining(); }

void TDStream::CheckCount(std::int64_t Count, std::int64_t MinBytesEach) {
  if (Count < 0) Fail("Negative count or length " + std::to_string(Count));
  if (MinBytesEach > 0 && Count > Remaining() / MinBytesEach)
    Fail("Count or length " + std::to_string(Count) + " exceeds the data left in the stream");
}

// ---- objects ---------------------------------------------------------------

void TDStream::Put(const TObject* Obj) {
  if (FEnableGetPutID && !FNotFirst) {
    FNotFirst = true;
    Put(this);
  }
  if (!Obj) {
    WriteValue<std::uint16_t>(0);
    return;
  }
  const TStreamRec* Rec = FindStreamRec(typeid(*Obj));
  if (!Rec) Fail("No Object VMT found");
  auto& St = *FState;
  // An object inside its own body could not be read back (and, without
  // reference ids, would never end).
  if (std::find(St.Storing.begin(), St.Storing.end(), Obj) != St.Storing.end())
    Fail("Object written inside its own body");
  WriteValue(Rec->TypeId);
  if (FEnableGetPutID) {
    bool New = false;
    WriteValue(St.Written.Emplace(Obj, FGetPutID + 1, New));
    if (!New) return;
    ++FGetPutID;
  }
  St.Storing.push_back(Obj);
  try {
    Rec->StoreProc(*Obj, *this);
  } catch (...) {
    St.Storing.pop_back();
    throw;
  }
  St.Storing.pop_back();
}

TObject* TDStream::GetRecord(bool& Fresh) {
  Fresh = false;
  std::uint16_t TypeId = ReadValue<std::uint16_t>();
  if (TypeId == 0) return nullptr;
  const TStreamRec* Rec = FindStreamRec(TypeId);
  if (!Rec) Fail("No Object ID found (type id " + std::to_string(TypeId) + ")");
  // The header record stands only before the first object of the stream.
  if (TypeId == StreamTypeId && (FNotFirst || FDepth > 0)) Fail("Stream header record inside the stream");
  if (!Rec->LoadProc) Fail("Objects of type id " + std::to_string(TypeId) + " cannot be read");
  if (FDepth >= MaxNesting) Fail("Objects nested too deeply");

  auto& St = *FState;
  std::int32_t Id = 0;
  if (FIsReferencable) {
    Id = ReadValue<std::int32_t>();
    FGetPutID = Id;
    if (const TState::TRef* Known = St.Find(Id)) return Known->Obj;
  }
  ++FDepth;
  TObject* Obj;
  try {
    Obj = Rec->LoadProc(*this);
  } catch (...) {
    --FDepth;
    throw;
  }
  --FDepth;
  Fresh = true;
  if (FIsReferencable && FNotFirst) {
    FGetPutID = Id;
    if (!St.Add(Id, Obj)) {
      delete Obj;  // an object inside it already took this id
      Fail("Reference id " + std::to_string(Id) + " used twice");
    }
  }
  if (!FNotFirst) {
    FNotFirst = true;
    if (FIsReferencable) {  // that was the header record
      delete Obj;
      return GetRecord(Fresh);
    }
  }
  return Obj;
}

TObject* TDStream::Get() {
  bool Fresh;
  return GetRecord(Fresh);
}

void TDStream::Claim(TObject* Obj) {
  // Only a referencing stream can hand out one object twice.
  if (FIsReferencable && !FState->Own(FGetPutID, Obj))
    Fail("Object reference id " + std::to_string(FGetPutID) + " handed out to two owners");
}

std::unique_ptr<TObject> TDStream::GetOwned() {
  TObject* Obj = Get();
  if (Obj) Claim(Obj);
  return std::unique_ptr<TObject>(Obj);
}

TObject* TDStream::GetMatching(bool (*Test)(const TObject*), bool Owned) {
  bool Fresh;
  TObject* Obj = GetRecord(Fresh);
  if (!Obj) return nullptr;
  if (!Test(Obj)) {
    if (Fresh && !FState->IsOwned(FGetPutID, Obj)) {
      Forget(Obj);
      delete Obj;
    }
    Fail("Object of an unexpected class (reference id " + std::to_string(FGetPutID) + ")");
  }
  if (Owned) Claim(Obj);
  return Obj;
}

void TDStream::Forget(const TObject* Obj) { FState->Remove(Obj); }

TObject* TDStream::Load(TDStream& S) {
  S.FIsReferencable = true;
  S.FGetPutID = S.ReadValue<std::int32_t>();
  return new TDStream();
}

void TDStream::Store(TDStream&) const {}

// ---- primitive forms ---------------------------------------------------------

void TDStream::WriteStr(std::string_view S) {
  std::string A = Utf8ToAnsi(S);
  std::uint8_t N = std::uint8_t(std::min<std::size_t>(A.size(), 255));
  WriteValue(N);
  WriteBuffer(A.data(), N);
}

void TDStream::WriteStr(const std::string* S) {
  if (S)
    WriteStr(std::string_view(*S));
  else
    WriteValue<std::uint8_t>(0);
}

std::string TDStream::ReadStr() {
  std::uint8_t N = ReadValue<std::uint8_t>();
  char Buf[255];
  ReadBuffer(Buf, N);
  return AnsiToUtf8(std::string_view(Buf, N));
}

void TDStream::WriteUnicodeStr(std::string_view S) {
  std::u16string W = Utf8ToUtf16(S);
  if (W.size() > std::size_t(INT32_MAX / 2)) Fail("Text too long to store");
  WriteValue(std::int32_t(W.size()));
  WriteBuffer(W.data(), std::int64_t(W.size() * 2));
}

void TDStream::ReadUnicodeStr(std::string& S) {
  std::int32_t N = ReadValue<std::int32_t>();
  CheckCount(N, 2);
  std::u16string W(std::size_t(N), u'\0');
  ReadBuffer(W.data(), std::int64_t(N) * 2);
  S = Utf16ToUtf8(W);
}

std::string TDStream::ReadUnicodeStr() {
  std::string S;
  ReadUnicodeStr(S);
  return S;
}

void TDStream::AnsiWriteStr(std::string_view S) {
  std::string A = Utf8ToAnsi(S);
  if (A.size() > std::size_t(INT32_MAX)) Fail("Text too long to store");
  WriteValue(std::int32_t(A.size()));
  WriteBuffer(A.data(), std::int64_t(A.size()));
}

std::string TDStream::AnsiReadStr() {
  std::int32_t N = ReadValue<std::int32_t>();
  if (N < 1) return std::string();
  CheckCount(N, 1);
  std::string A(std::size_t(N), '\0');
  ReadBuffer(A.data(), N);
  return AnsiToUtf8(A);
}

void TDStream::WriteStringList(const std::vector<std::string>& List) {
  if (List.size() > std::size_t(INT32_MAX)) Fail("List too long to store");
  WriteValue(std::int32_t(List.size()));
  for (const std::string& S : List) WriteUnicodeStr(S);
}

void TDStream::WriteStringList(const std::vector<std::string>* List) {
  if (List)
    WriteStringList(*List);
  else
    WriteValue<std::int32_t>(0);
}

void TDStream::ReadStringList(std::vector<std::string>& AppendTo) {
  std::int32_t N = ReadValue<std::int32_t>();
  CheckCount(N, 4);
  AppendTo.reserve(AppendTo.size() + std::size_t(N));
  for (std::int32_t I = 0; I < N; ++I) AppendTo.push_back(ReadUnicodeStr());
}

std::vector<std::string> TDStream::ReadStringList() {
  std::vector<std::string> L;
  ReadStringList(L);
  return L;
}
