#include "collections/DoubleLinkedList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TNamed : TListItem {
  explicit TNamed(char N) : Name(N) {}
  char Name;
};

std::string Walk(TDoubleLinkedList& L) {
  std::string S;
  L.Iterate([&](TListItem* I) { S += static_cast<TNamed*>(I)->Name; });
  return S;
}

std::string Backwards(TDoubleLinkedList& L) {
  std::string S;
  TListItem* I = L.Tail();
  for (int N = 0; I && N < L.Count(); ++N, I = I->Prev) S += static_cast<TNamed*>(I)->Name;
  return S;
}

TEST(DoubleLinkedList, PlainListAppendInsertSeekDelete) {
  TDoubleLinkedList L(false);
  auto* A = new TNamed('a');
  L.Insert(A, A, true);  // nothing on an empty list
  EXPECT_EQ(L.Count(), 0);
  L.Append(A);
  EXPECT_EQ(A->Next, nullptr);
  EXPECT_EQ(A->Prev, nullptr);
  auto* C = new TNamed('c');
  L.Append(C);
  L.Insert(new TNamed('b'), C, true);
  L.Insert(new TNamed('d'), C, false);
  L.Insert(new TNamed('_'), A, true);
  EXPECT_EQ(Walk(L), "_abcd");
  EXPECT_EQ(Backwards(L), "dcba_");
  EXPECT_EQ(L.Head()->Prev, nullptr);
  EXPECT_EQ(L.Tail()->Next, nullptr);
  for (int I = 1; I <= 5; ++I) EXPECT_EQ(static_cast<TNamed*>(L.Seek(I))->Name, "_abcd"[I - 1]);
  EXPECT_EQ(L.Seek(1), L.Head());
  EXPECT_EQ(L.Seek(L.Count()), L.Tail());
  EXPECT_EQ(L.Seek(0), nullptr);
  EXPECT_EQ(L.Seek(6), nullptr);
  L.Delete(L.Head());
  L.Delete(L.Tail());
  L.Delete(C);
  EXPECT_EQ(Walk(L), "ab");
  EXPECT_EQ(Backwards(L), "ba");
  L.Clear();
  EXPECT_EQ(L.Count(), 0);
  EXPECT_EQ(L.Head(), nullptr);
  EXPECT_EQ(L.Seek(1), nullptr);
}

TEST(DoubleLinkedList, CircularListKeepsItsRingClosed) {
  TDoubleLinkedList L(true);
  for (char N : std::string("abcd")) L.Append(new TNamed(N));
  EXPECT_EQ(L.Head()->Prev, L.Tail());
  EXPECT_EQ(L.Tail()->Next, L.Head());
  EXPECT_EQ(Walk(L), "abcd");  // stops when the head comes round
  L.Insert(new TNamed('z'), L.Head(), true);
  EXPECT_EQ(Walk(L), "zabcd");
  EXPECT_EQ(L.Tail()->Next, L.Head());
  L.Delete(L.Head());
  L.Delete(L.Tail());
  EXPECT_EQ(Walk(L), "abc");
  EXPECT_EQ(Backwards(L), "cba");
  EXPECT_EQ(L.Head()->Prev, L.Tail());
  EXPECT_EQ(L.Tail()->Next, L.Head());
  L.Delete(L.Seek(2));
  L.Delete(L.Head());
  EXPECT_EQ(Walk(L), "c");
  L.Clear();
  EXPECT_EQ(L.Count(), 0);
}

std::vector<std::string> Messages;
void Collect(const std::string& Msg) { Messages.push_back(Msg); }

TEST(DoubleLinkedList, FailureInIterateIsShownAndStopsTheWalk) {
  TDoubleLinkedList::SetMessageHandler(&Collect);
  TDoubleLinkedList L(false);
  for (char N : std::string("abc")) L.Append(new TNamed(N));
  std::string Seen;
  L.Iterate([&](TListItem* I) {
    Seen += static_cast<TNamed*>(I)->Name;
    if (Seen.size() == 2) throw std::runtime_error("stop");
  });
  EXPECT_EQ(Seen, "ab");
  EXPECT_EQ(Messages, std::vector<std::string>{"Error: Unable to iterate Double Linked List"});
  TDoubleLinkedList::SetMessageHandler(nullptr);
  L.Clear();
}

}  // namespace
