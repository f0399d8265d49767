#include "Collections.h"

#include <algorithm>
#include <string>

ECollectionError::ECollectionError(int Code, int Info)
    : std::runtime_error(Code == 213
                             ? "Collection index out of range (run-time error 213, index " + std::to_string(Info) + ")"
                             : "Collection overflow (run-time error " + std::to_string(Code) + ", index " +
                                   std::to_string(Info) + ")"),
      FCode(Code),
      FInfo(Info) {}

// ---------------------------------------------------------------------------
// TDCollection

namespace {

void CheckStoredCount(int Count) {
  if (Count > TDCollection::MaxStoredCount)
    throw EGetPutError("TDCollection - " + std::to_string(Count) +
                       " items cannot be stored; a stored collection holds at most 65535");
}

// Limit and delta are only growth hints: values beyond 16 bits are stored as
// the largest that fits rather than wrapped.
void WriteCollectionHeader(TDStream& S, int Count, int Limit, int Delta) {
  S.WriteValue(std::uint16_t(Count));
  S.WriteValue(std::uint16_t(std::clamp(Limit, 0, TDCollection::MaxStoredCount)));
  S.WriteValue(std::uint16_t(std::clamp(Delta, 0, TDCollection::MaxStoredCount)));
}

void StoreCollection(TDStream& S, int Count, int Limit, int Delta, const std::vector<TObject*>& Items) {
  CheckStoredCount(Count);
  WriteCollectionHeader(S, Count, Limit, Delta);
  for (const TObject* Item : Items) S.Put(Item);
}

}  // namespace

TDCollection::TDCollection(int ALimit, int ADelta) : FDelta(ADelta) { SetLimit(ALimit); }

TDCollection::TDCollection(TDStream& S) { LoadFrom(S); }

TDCollection::~TDCollection() { FreeAll(); }

TObject* TDCollection::OutOfRange(int Index) const {
  const_cast<TDCollection*>(this)->Error(-1, Index);
  return nullptr;
}

std::unique_ptr<TObject> TDCollection::AtPut(int Index, std::unique_ptr<TObject> Item) {
  if (Index < 0 || Index >= Count()) {
    Error(-1, Index);
    return nullptr;
  }
  FItems[std::size_t(Index)].swap(Item);
  return Item;
}

void TDCollection::AtInsert(int Index, std::unique_ptr<TObject> Item) {
  if (Index < 0 || Index > Count()) return Error(-1, Index);
  if (Count() == FLimit) {
    SetLimit(Count() + FDelta);
    if (FLimit == Count()) return Error(-2, Index);
  }
  FItems.insert(FItems.begin() + Index, std::move(Item));
}

void TDCollection::Insert(std::unique_ptr<TObject> Item) { AtInsert(Count(), std::move(Item)); }

std::unique_ptr<TObject> TDCollection::AtRemove(int Index) {
  if (Index < 0 || Index >= Count()) {
    Error(-1, Index);
    return nullptr;
  }
  std::unique_ptr<TObject> Item = std::move(FItems[std::size_t(Index)]);
  FItems.erase(FItems.begin() + Index);
  return Item;
}

void TDCollection::AtFree(int Index) { FreeItem(AtRemove(Index)); }

std::unique_ptr<TObject> TDCollection::Remove(const TObject* Item) {
  int I = IndexOf(Item);
  return I == -1 ? nullptr : AtRemove(I);
}

void TDCollection::Release(const TObject* Item) {
  int I = IndexOf(Item);
  if (I != -1) AtFree(I);
}

void TDCollection::FreeAll() {
  while (!FItems.empty()) {
    std::unique_ptr<TObject> Item = std::move(FItems.back());
    FItems.pop_back();
    FreeItem(std::move(Item));
  }
}

void TDCollection::FreeItem(std::unique_ptr<TObject>) {}

void TDCollection::Error(int Code, int Info) { throw ECollectionError(212 - Code, Info); }

int TDCollection::IndexOf(const TObject* Item) const {
  auto I = std::find_if(FItems.begin(), FItems.end(), [Item](const auto& P) { return P.get() == Item; });
  return I == FItems.end() ? -1 : int(I - FItems.begin());
}

void TDCollection::Pack() { std::erase(FItems, nullptr); }

void TDCollection::Exchange(int I, int J) {
  if (I < 0 || I >= Count()) return Error(-1, I);
  if (J < 0 || J >= Count()) return Error(-1, J);
  FItems[std::size_t(I)].swap(FItems[std::size_t(J)]);
}

TObject* TDCollection::GetNext(const TObject* anItem, bool ConnectedCollection) const {
  int I = IndexOf(anItem);
  if (I == -1) return nullptr;
  if (I + 1 < Count()) return FItems[std::size_t(I + 1)].get();
  return ConnectedCollection ? FItems.front().get() : nullptr;
}

TObject* TDCollection::GetPrev(const TObject* anItem, bool ConnectedCollection) const {
  int I = IndexOf(anItem);
  if (I == -1) return nullptr;
  if (I > 0) return FItems[std::size_t(I - 1)].get();
  return ConnectedCollection ? FItems.back().get() : nullptr;
}

void TDCollection::SetLimit(int ALimit) {
  ALimit = std::clamp(ALimit, Count(), MaxCollectionSize);
  if (ALimit == FLimit) return;
  // The slots themselves are reserved only as far as they are likely to be
  // used; the limit is what decides when the collection grows.
  FItems.reserve(std::size_t(std::min(ALimit, Count() + 65536)));
  FLimit = ALimit;
}

std::unique_ptr<TObject> TDCollection::GetItem(TDStream& S) { return S.GetOwned(); }

void TDCollection::PutItem(TDStream& S, const TObject* Item) const { S.Put(Item); }

void TDCollection::LoadFrom(TDStream& S) {
  int StoredCount = S.ReadValue<std::uint16_t>();
  int StoredLimit = S.ReadValue<std::uint16_t>();
  FDelta = S.ReadValue<std::uint16_t>();
  S.CheckCount(StoredCount, 2);  // every item record is at least its type id
  FreeAll();
  FItems.reserve(std::size_t(StoredCount));
  FLimit = std::max(StoredLimit, StoredCount);
  try {
    for (int I = 0; I < StoredCount; ++I) FItems.push_back(GetItem(S));
  } catch (...) {
    FreeAll();
    throw;
  }
}

void TDCollection::Store(TDStream& S) const {
  CheckStoredCount(Count());
  WriteCollectionHeader(S, Count(), FLimit, FDelta);
  for (const auto& Item : FItems) PutItem(S, Item.get());
}

// ---------------------------------------------------------------------------
// TDCollectionView

TDCollectionView::TDCollectionView(int ALimit, int ADelta)
    : FLimit(std::clamp(ALimit, 0, TDCollection::MaxCollectionSize)), FDelta(ADelta) {
  FItems.reserve(std::size_t(std::min(FLimit, 65536)));
}

void TDCollectionView::Store(TDStream& S) const {
  StoreCollection(S, Count(), std::max(FLimit, Count()), FDelta, FItems);
}

TObject* TDCollectionView::At(int Index) const {
  if (Index < 0 || Index >= Count()) throw ECollectionError(213, Index);
  return FItems[std::size_t(Index)];
}

void TDCollectionView::AtPut(int Index, TObject* Item) {
  if (Index < 0 || Index >= Count()) throw ECollectionError(213, Index);
  FItems[std::size_t(Index)] = Item;
}

void TDCollectionView::AtInsert(int Index, TObject* Item) {
  if (Index < 0 || Index > Count()) throw ECollectionError(213, Index);
  FItems.insert(FItems.begin() + Index, Item);
}

int TDCollectionView::IndexOf(const TObject* Item) const {
  auto I = std::find(FItems.begin(), FItems.end(), Item);
  return I == FItems.end() ? -1 : int(I - FItems.begin());
}

void TDCollectionView::Delete(const TObject* Item) {
  int I = IndexOf(Item);
  if (I != -1) AtDelete(I);
}

void TDCollectionView::AtDelete(int Index) {
  if (Index < 0 || Index >= Count()) throw ECollectionError(213, Index);
  FItems.erase(FItems.begin() + Index);
}

void TDCollectionView::Pack() { std::erase(FItems, nullptr); }

TObject* TDCollectionView::GetNext(const TObject* anItem, bool ConnectedCollection) const {
  int I = IndexOf(anItem);
  if (I == -1) return nullptr;
  if (I + 1 < Count()) return FItems[std::size_t(I + 1)];
  return ConnectedCollection ? FItems.front() : nullptr;
}

TObject* TDCollectionView::GetPrev(const TObject* anItem, bool ConnectedCollection) const {
  int I = IndexOf(anItem);
  if (I == -1) return nullptr;
  if (I > 0) return FItems[std::size_t(I - 1)];
  return ConnectedCollection ? FItems.back() : nullptr;
}

// ---------------------------------------------------------------------------
// TSortedCollection

TSortedCollection::TSortedCollection(int ALimit, int ADelta) : TDCollection(ALimit, ADelta) {}

TSortedCollection::TSortedCollection(TDStream& S) : TDCollection(S) {
  try {
    Duplicates = S.ReadBool();
  } catch (...) {
    FreeAll();
    throw;
  }
}

void TSortedCollection::LoadFrom(TDStream& S) {
  TDCollection::LoadFrom(S);
  Duplicates = S.ReadBool();
}

const void* TSortedCollection::KeyOf(const TObject* Item) const { return Item; }

bool TSortedCollection::Search(const void* Key, int& Index) const {
  bool Found = false;
  int L = 0;
  int H = Count() - 1;
  while (L <= H) {
    int I = (L + H) / 2;
    int C = Compare(KeyOf(begin()[I]), Key);
    if (C < 0) {
      L = I + 1;
    } else {
      H = I - 1;
      if (C == 0) {
        Found = true;
        if (!Duplicates) L = I;
      }
    }
  }
  Index = L;
  return Found;
}

int TSortedCollection::IndexOf(const TObject* Item) const {
  int I;
  if (!Search(KeyOf(Item), I)) return -1;
  if (!Duplicates) return I;
  // Among the equal keys from I upwards, the position of Item itself.
  const void* Key = KeyOf(Item);
  for (; I < Count() && Compare(KeyOf(begin()[I]), Key) == 0; ++I)
    if (begin()[I] == Item) return I;
  return -1;
}

void TSortedCollection::Insert(std::unique_ptr<TObject> Item) {
  int I;
  if (!Search(KeyOf(Item.get()), I) || Duplicates) AtInsert(I, std::move(Item));
}

void TSortedCollection::Store(TDStream& S) const {
  TDCollection::Store(S);
  S.WriteBool(Duplicates);
}
