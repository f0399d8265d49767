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

std::vector<int> Values(const TDCollection& C) {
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
  for (int I = 0; I < 5; ++I) C.Insert(new TCounted(I));
  EXPECT_EQ(Values(C), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(C.Limit(), 6);  // grown by delta 2 twice from 2
  C.AtInsert(0, new TCounted(9));
  std::unique_ptr<TObject> Two(C.At(3));
  C.AtDelete(3);  // removes 2 without freeing it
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
      {"AtDelete(-1)", [&] { C.AtDelete(-1); }},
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
  C.Insert(new TCounted(1));
  C.Insert(new TCounted(2));
  auto* Extra = new TCounted(3);
  EXPECT_EQ(ErrorCode([&] { C.Insert(Extra); }), 214);
  EXPECT_EQ(C.Count(), 2);
  delete Extra;  // a refused item stays the caller's
}

TEST(DCollection, PackNextPrevReleaseAndOwnership) {
  {
    TDCollection C(4, 4);
    auto *A = new TCounted(1), *B = new TCounted(2);
    C.Insert(A);
    C.Insert(nullptr);
    C.Insert(B);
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
    C.Release(new TCounted(5));     // not in the collection: freed all the same
    EXPECT_EQ(TCounted::Alive, 2);  // B and Outside
  }
  EXPECT_EQ(TCounted::Alive, 0);  // the destructor freed B
}

TEST(DCollection, SetLimitClampsAndCloneSharesItems) {
  TDCollection C(10, 3);
  for (int I = 0; I < 3; ++I) C.Insert(new TCounted(I));
  C.SetLimit(1);
  EXPECT_EQ(C.Limit(), 3);  // never below Count
  C.SetLimit(TDCollection::MaxCollectionSize + 5);
  EXPECT_EQ(C.Limit(), TDCollection::MaxCollectionSize);

  TDCollection Clone(0, 0);
  Clone.CloneFrom(C);
  EXPECT_EQ(Clone.Delta(), 3);
  EXPECT_EQ(Clone.Limit(), TDCollection::MaxCollectionSize);
  EXPECT_EQ(Clone.At(2), C.At(2));
  Clone.DeleteAll();
  EXPECT_EQ(TCounted::Alive, 3);
  C.FreeAll();
}

// Sorted collections ---------------------------------------------------------

std::vector<std::int32_t> Xs(const TDCollection& C) {
  std::vector<std::int32_t> Out;
  for (TObject* Item : C) Out.push_back(static_cast<TTestPoint*>(Item)->X);
  return Out;
}

TEST(SortedCollection, SearchInsertAndIndexOfWithAndWithoutDuplicates) {
  TTestSorted S(4, 4);
  for (int X : {5, 1, 3, 9}) S.Insert(new TTestPoint(X, 0));
  TTestPoint Again(3, 1);
  S.Insert(&Again);  // an equal key is refused and stays the caller's
  EXPECT_EQ(Xs(S), (std::vector<std::int32_t>{1, 3, 5, 9}));
  EXPECT_EQ(S.InheritedIndexOf(&Again), -1);
  EXPECT_EQ(S.IndexOf(&Again), 1);  // without Duplicates: the position of the equal key

  TTestSorted D(4, 4);
  D.Duplicates = true;
  std::vector<TTestPoint*> Threes;
  for (int X : {3, 1, 3, 3, 0, 7}) {
    auto* P = new TTestPoint(X, int(Threes.size()));
    if (X == 3) Threes.push_back(P);
    D.Insert(P);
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

  TTestSorted Clone(0, 0);
  Clone.CloneFrom(D);
  EXPECT_TRUE(Clone.Duplicates);
  EXPECT_EQ(Xs(Clone), Xs(D));
  Clone.DeleteAll();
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
  for (int I = 0; I < 4; ++I) C->Insert(new TCounted(I));
  std::vector<std::unique_ptr<TObject>> Removed;
  for (int I : {0, 2, 3}) Removed.emplace_back(C->At(I));
  C->AtFree(1);  // reported once, although it deletes and frees
  C->AtDelete(0);
  C->EventsSuppressed = true;
  C->AtDelete(0);  // suppressed
  C->EventsSuppressed = false;
  C->Insert(new TCounted(7));
  C->Insert(new TCounted(8));
  Removed.emplace_back(C->At(1));
  Removed.emplace_back(C->At(2));
  C->DeleteAll();
  EXPECT_EQ(Log, (std::vector<std::string>{"+0@0", "+1@1", "+2@2", "+3@3", "-1@1", "-0@0", "+7@1", "+8@2", "-3@0",
                                           "-7@1", "-8@2"}));
  Log.clear();
  C->Insert(new TCounted(5));
  delete C;  // freeing the items reports them
  EXPECT_EQ(Log, (std::vector<std::string>{"+5@0", "-5@0"}));
  Removed.clear();
  EXPECT_EQ(TCounted::Alive, 0);
}

}  // namespace
