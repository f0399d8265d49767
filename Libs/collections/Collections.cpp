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

TDCollection::TDCollection(int ALimit, int ADelta) : FDelta(ADelta) { SetLimit(ALimit); }

TDCollection::TDCollection(TDStream& S) { LoadFrom(S); }

TDCollection::~TDCollection() { FreeAll(); }

TObject* TDCollection::At(int Index) const {
  if (Index < 0 || Index >= Count()) {
    const_cast<TDCollection*>(this)->Error(-1, Index);
    return nullptr;
  }
  return FItems[std::size_t(Index)];
}

void TDCollection::AtPut(int Index, TObject* Item) {
  if (Index < 0 || Index >= Count()) return Error(-1, Index);
  FItems[std::size_t(Index)] = Item;
}

void TDCollection::AtInsert(int Index, TObject* Item) {
  if (Index < 0 || Index > Count()) return Error(-1, Index);
  if (Count() == FLimit) {
    SetLimit(Count() + FDelta);
    if (FLimit == Count()) return Error(-2, Index);
  }
  FItems.insert(FItems.begin() + Index, Item);
}

void TDCollection::Insert(TObject* Item) { AtInsert(Count(), Item); }

void TDCollection::AtDelete(int Index) {
  if (Index < 0 || Index >= Count()) return Error(-1, Index);
  FItems.erase(FItems.begin() + Index);
}

void TDCollection::AtFree(int Index) {
  TObject* Item = At(Index);
  AtDelete(Index);
  FreeItem(Item);
}

void TDCollection::Delete(TObject* Item) {
  int I = IndexOf(Item);
  if (I != -1) AtDelete(I);
}

void TDCollection::Release(TObject* Item) {
  Delete(Item);
  delete Item;
}

void TDCollection::DeleteAll() { FItems.clear(); }

void TDCollection::FreeAll() {
  for (int I = Count() - 1; I >= 0; --I) FreeItem(FItems[std::size_t(I)]);
  FItems.clear();
}

void TDCollection::FreeItem(TObject* Item) { delete Item; }

void TDCollection::Error(int Code, int Info) { throw ECollectionError(212 - Code, Info); }

int TDCollection::IndexOf(const TObject* Item) const {
  auto I = std::find(FItems.begin(), FItems.end(), Item);
  return I == FItems.end() ? -1 : int(I - FItems.begin());
}

void TDCollection::Pack() { FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end()); }

TObject* TDCollection::GetNext(const TObject* anItem, bool ConnectedCollection) const {
  int I = IndexOf(anItem);
  if (I == -1) return nullptr;
  if (I + 1 < Count()) return FItems[std::size_t(I + 1)];
  return ConnectedCollection ? FItems.front() : nullptr;
}

TObject* TDCollection::GetPrev(const TObject* anItem, bool ConnectedCollection) const {
  int I = IndexOf(anItem);
  if (I == -1) return nullptr;
  if (I > 0) return FItems[std::size_t(I - 1)];
  return ConnectedCollection ? FItems.back() : nullptr;
}

void TDCollection::SetLimit(int ALimit) {
  ALimit = std::clamp(ALimit, Count(), MaxCollectionSize);
  if (ALimit == FLimit) return;
  // The slots themselves are reserved only as far as they are likely to be
  // used; the limit is what decides when the collection grows.
  FItems.reserve(std::size_t(std::min(ALimit, Count() + 65536)));
  FLimit = ALimit;
}

TObject* TDCollection::GetItem(TDStream& S) { return S.GetOwned().release(); }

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
  if (Count() > MaxStoredCount)
    throw EGetPutError("TDCollection - " + std::to_string(Count()) +
                       " items cannot be stored; a stored collection holds at most 65535");
  // Limit and delta are only growth hints: values beyond 16 bits are stored as
  // the largest that fits rather than wrapped.
  S.WriteValue(std::uint16_t(Count()));
  S.WriteValue(std::uint16_t(std::clamp(FLimit, 0, MaxStoredCount)));
  S.WriteValue(std::uint16_t(std::clamp(FDelta, 0, MaxStoredCount)));
  for (TObject* Item : FItems) PutItem(S, Item);
}

void TDCollection::CloneFrom(const TDCollection& Source) {
  FDelta = Source.FDelta;
  SetLimit(Source.FLimit);
  for (TObject* Item : Source.FItems) Insert(Item);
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

void TSortedCollection::Insert(TObject* Item) {
  int I;
  if (!Search(KeyOf(Item), I) || Duplicates) AtInsert(I, Item);
}

void TSortedCollection::Store(TDStream& S) const {
  TDCollection::Store(S);
  S.WriteBool(Duplicates);
}

void TSortedCollection::CloneFrom(const TSortedCollection& Source) {
  Duplicates = Source.Duplicates;
  TDCollection::CloneFrom(Source);
}
