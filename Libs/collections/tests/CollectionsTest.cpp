#include "TestTypes.h"
#include "collections/Collections.h"
#include "collections/ObservableCollection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts how many instances are alive, so that freeing can be checked.
struct TCounted : TObject {
  static inline int Alive = 0;
  int Value;
  explicit TCounted(int V = 0) : Value(V) { ++Alive; }
  ~TCounted() override { --Alive; }
};

template <class TList>
std::vector<int> Values(const TList& C) {
  std::vector<int> Out;
  for (TObject* Item : C) Out.push_back(Item ? static_cast<TCounted*>(Item)->Value : -1);
  return Out;
}

int ErrorCode(const std::function<void()>& Op) {
  try {
    Op();
  } catch (const ECollectionError& E) {
    return E.Code();
  }
  return 0;
}

TEST(DCollection, InsertAtDeleteAndTheirIndexErrors) {
  TDCollection C(2, 2);
  for (int I = 0; I < 5; ++I) C.Insert(std::make_unique<TCounted>(I));
  EXPECT_EQ(Values(C), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(C.Limit(), 6);  // grown by delta 2 twice from 2
  C.AtInsert(0, std::make_unique<TCounted>(9));
  std::unique_ptr<TObject> Two = C.AtRemove(3);  // removes 2 and hands it back
  EXPECT_EQ(static_cast<TCounted*>(Two.get())->Value, 2);
  EXPECT_EQ(Values(C), (std::vector<int>{9, 0, 1, 3, 4}));
  EXPECT_EQ(TCounted::Alive, 6);

  TDCollection Empty(0, 1);
  struct {
    const char* What;
    std::function<void()> Op;
  } Errors[] = {
      {"At(-1)", [&] { C.At(-1); }},
      {"At(Count)", [&] { C.At(C.Count()); }},
      {"AtPut(Count)", [&] { C.AtPut(C.Count(), nullptr); }},
      {"AtInsert(Count + 1)", [&] { C.AtInsert(C.Count() + 1, nullptr); }},
      {"AtRemove(-1)", [&] { C.AtRemove(-1); }},
      {"AtFree(Count)", [&] { C.AtFree(C.Count()); }},
      {"First of empty", [&] { Empty.First(); }},
      {"Last of empty", [&] { Empty.Last(); }},
  };
  for (auto& E : Errors) EXPECT_EQ(ErrorCode(E.Op), 213) << E.What;
  EXPECT_EQ(Values(C), (std::vector<int>{9, 0, 1, 3, 4}));
  C.FreeAll();
  EXPECT_EQ(TCounted::Alive, 1);
}

TEST(DCollection, FullCollectionWithDeltaZeroOverflows) {
  TDCollection C(2, 0);
  C.Insert(std::make_unique<TCounted>(1));
  C.Insert(std::make_unique<TCounted>(2));
  EXPECT_EQ(ErrorCode([&] { C.Insert(std::make_unique<TCounted>(3)); }), 214);
  EXPECT_EQ(C.Count(), 2);
  EXPECT_EQ(TCounted::Alive, 2);  // a refused item is freed
}

TEST(DCollection, PackNextPrevReleaseAndOwnership) {
  {
    TDCollection C(4, 4);
    auto *A = new TCounted(1), *B = new TCounted(2);
    C.Insert(std::unique_ptr<TObject>(A));
    C.Insert(nullptr);
    C.Insert(std::unique_ptr<TObject>(B));
    C.Insert(nullptr);
    C.Pack();
    EXPECT_EQ(Values(C), (std::vector<int>{1, 2}));
    EXPECT_EQ(C.GetNext(B, true), A);
    EXPECT_EQ(C.GetNext(B, false), nullptr);
    EXPECT_EQ(C.GetPrev(A, false), nullptr);
    EXPECT_EQ(C.GetPrev(A, true), B);
    EXPECT_EQ(C.GetNext(A, false), B);
    TCounted Outside;
    EXPECT_EQ(C.GetNext(&Outside, true), nullptr);
    EXPECT_EQ(C.FirstThat([](TObject* O) { return static_cast<TCounted*>(O)->Value > 0; }), A);
    EXPECT_EQ(C.LastThat([](TObject* O) { return static_cast<TCounted*>(O)->Value > 0; }), B);
    C.Release(A);
    C.Release(&Outside);            // not in the collection: left alone
    EXPECT_EQ(TCounted::Alive, 2);  // B and Outside
    std::unique_ptr<TObject> Back = C.Remove(B);
    EXPECT_EQ(Back.get(), B);
    EXPECT_EQ(C.Remove(B), nullptr);
    C.Insert(std::move(Back));
  }
  EXPECT_EQ(TCounted::Alive, 0);  // the destructor freed B
}

TEST(DCollection, AtPutAndExchangeKeepEveryItemOwnedOnce) {
  TDCollection C(4, 4);
  for (int I = 0; I < 3; ++I) C.Insert(std::make_unique<TCounted>(I));
  std::unique_ptr<TObject> Old = C.AtPut(1, std::make_unique<TCounted>(7));
  ASSERT_TRUE(Old);
  EXPECT_EQ(static_cast<TCounted*>(Old.get())->Value, 1);  // handed back, not freed
  C.Exchange(0, 2);
  EXPECT_EQ(Values(C), (std::vector<int>{2, 7, 0}));
  EXPECT_EQ(TCounted::Alive, 4);
  EXPECT_EQ(ErrorCode([&] { C.Exchange(0, 3); }), 213);
  Old.reset();
  C.FreeAll();
  EXPECT_EQ(TCounted::Alive, 0);
}

TEST(DCollection, SetLimitClampsAndCloneSharesItems) {
  TDCollection C(10, 3);
  for (int I = 0; I < 3; ++I) C.Insert(std::make_unique<TCounted>(I));
  C.SetLimit(1);
  EXPECT_EQ(C.Limit(), 3);  // never below Count
  C.SetLimit(TDCollection::MaxCollectionSize + 5);
  EXPECT_EQ(C.Limit(), TDCollection::MaxCollectionSize);

  {
    // A view of the same items owns none of them.
    TDCollectionView Clone;
    Clone.CloneFrom(C);
    EXPECT_EQ(Clone.At(2), C.At(2));
    EXPECT_EQ(Values(Clone), Values(C));
    Clone.AtDelete(0);
    Clone.DeleteAll();
    Clone.Insert(C.At(1));
  }
  EXPECT_EQ(TCounted::Alive, 3);
  C.FreeAll();
  EXPECT_EQ(TCounted::Alive, 0);
}

// Sorted collections ---------------------------------------------------------

template <class TList>
std::vector<std::int32_t> Xs(const TList& C) {
  std::vector<std::int32_t> Out;
  for (TObject* Item : C) Out.push_back(static_cast<TTestPoint*>(Item)->X);
  return Out;
}

TEST(SortedCollection, SearchInsertAndIndexOfWithAndWithoutDuplicates) {
  TTestSorted S(4, 4);
  for (int X : {5, 1, 3, 9}) S.Insert(std::make_unique<TTestPoint>(X, 0));
  TTestPoint Again(3, 1);
  S.Insert(std::make_unique<TTestPoint>(3, 1));  // an equal key is refused (and freed)
  EXPECT_EQ(Xs(S), (std::vector<std::int32_t>{1, 3, 5, 9}));
  EXPECT_EQ(S.InheritedIndexOf(&Again), -1);
  EXPECT_EQ(S.IndexOf(&Again), 1);  // without Duplicates: the position of the equal key

  TTestSorted D(4, 4);
  D.Duplicates = true;
  std::vector<TTestPoint*> Threes;
  for (int X : {3, 1, 3, 3, 0, 7}) {
    auto P = std::make_unique<TTestPoint>(X, int(Threes.size()));
    if (X == 3) Threes.push_back(P.get());
    D.Insert(std::move(P));
  }
  EXPECT_EQ(Xs(D), (std::vector<std::int32_t>{0, 1, 3, 3, 3, 7}));
  std::int32_t Key = 3;
  int Index = -1;
  EXPECT_TRUE(D.Search(&Key, Index));
  EXPECT_EQ(Index, 2);  // the leftmost of the equal keys
  for (auto* P : Threes) EXPECT_EQ(D.IndexOf(P), D.InheritedIndexOf(P));
  TTestPoint Stranger(3, 99);
  EXPECT_EQ(D.IndexOf(&Stranger), -1);  // equal key, other object
  Key = 4;
  EXPECT_FALSE(D.Search(&Key, Index));
  EXPECT_EQ(Index, 5);

  TDCollectionView Clone;
  Clone.CloneFrom(D);
  EXPECT_EQ(Xs(Clone), Xs(D));
}

// Observable collections -----------------------------------------------------

TEST(ObservableCollection, ReportsAdditionsAndRemovals) {
  std::vector<std::string> Log;
  auto* C = new TObservableCollection(2, 2);
  C->OnItemAdded = [&](TObject* Sender, TObject* Item, int I) {
    EXPECT_EQ(Sender, C);
    Log.push_back("+" + std::to_string(static_cast<TCounted*>(Item)->Value) + "@" + std::to_string(I));
  };
  C->OnItemRemoved = [&](TObject*, TObject* Item, int I) {
    Log.push_back("-" + std::to_string(static_cast<TCounted*>(Item)->Value) + "@" + std::to_string(I));
  };
  for (int I = 0; I < 4; ++I) C->Insert(std::make_unique<TCounted>(I));
  std::vector<std::unique_ptr<TObject>> Removed;
  C->AtFree(1);  // reported once, although it removes and frees
  Removed.push_back(C->AtRemove(0));
  C->EventsSuppressed = true;
  Removed.push_back(C->AtRemove(0));  // suppressed
  C->EventsSuppressed = false;
  C->Insert(std::make_unique<TCounted>(7));
  C->Insert(std::make_unique<TCounted>(8));
  while (C->Count() > 0) Removed.push_back(C->AtRemove(C->Count() - 1));
  EXPECT_EQ(Log, (std::vector<std::string>{"+0@0", "+1@1", "+2@2", "+3@3", "-1@1", "-0@0", "+7@1", "+8@2", "-8@2",
                                           "-7@1", "-3@0"}));
  EXPECT_EQ(TCounted::Alive, 5);  // the removed items are the caller's
  Log.clear();
  C->Insert(std::make_unique<TCounted>(5));
  delete C;  // freeing the items reports them
  EXPECT_EQ(Log, (std::vector<std::string>{"+5@0", "-5@0"}));
  Removed.clear();
  EXPECT_EQ(TCounted::Alive, 0);
}

}  // namespace
