#include "TestTypes.h"

#include <cstdio>

TTestPoint::TTestPoint(TDStream& S)
    : X(S.ReadValue<std::int32_t>()), Y(S.ReadValue<std::int32_t>()), Name(S.ReadStr()) {}

void TTestPoint::Store(TDStream& S) const {
  S.WriteValue(X);
  S.WriteValue(Y);
  S.WriteStr(Name);
}

TTestNode::TTestNode(TDStream& S) {
  S.ReadUnicodeStr(Caption);
  S.ReadStringList(Lines);
  Child = S.GetOwned();
}

void TTestNode::Store(TDStream& S) const {
  S.WriteUnicodeStr(Caption);
  S.WriteStringList(Lines);
  S.Put(Child.get());
}

int TTestSorted::Compare(const void* Key1, const void* Key2) const {
  auto A = *static_cast<const std::int32_t*>(Key1), B = *static_cast<const std::int32_t*>(Key2);
  return A < B ? -1 : A > B ? 1 : 0;
}

const void* TTestSorted::KeyOf(const TObject* Item) const { return &static_cast<const TTestPoint*>(Item)->X; }

void RegisterTestTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterCollectionsTypes();
  static const TStreamRec RPoint{9001, &typeid(TTestPoint), &LoadObject<TTestPoint>, &StoreObject<TTestPoint>};
  static const TStreamRec RNode{9002, &typeid(TTestNode), &LoadObject<TTestNode>, &StoreObject<TTestNode>};
  static const TStreamRec RSorted{9003, &typeid(TTestSorted), &LoadObject<TTestSorted>, &StoreObject<TTestSorted>};
  static const TStreamRec RWriteOnly{9004, &typeid(TWriteOnly), nullptr, &StoreObject<TWriteOnly>};
  RegisterType(RPoint);
  RegisterType(RNode);
  RegisterType(RSorted);
  RegisterType(RWriteOnly);
  // An older id of the point: read as a point, never written.
  static const TStreamRec RPointOld{9005, &typeid(TTestPoint), &LoadObject<TTestPoint>, &StoreObject<TTestPoint>};
  RegisterType(RPointOld);
}

std::string Hex(const std::vector<std::uint8_t>& Bytes) {
  std::string Out;
  char Buf[4];
  for (std::uint8_t B : Bytes) {
    std::snprintf(Buf, sizeof Buf, "%02x", B);
    if (!Out.empty()) Out += ' ';
    Out += Buf;
  }
  return Out;
}

std::vector<std::uint8_t> Unhex(const std::string& Text) {
  std::vector<std::uint8_t> Out;
  for (std::size_t I = 0; I < Text.size();) {
    if (Text[I] == ' ') {
      ++I;
      continue;
    }
    Out.push_back(std::uint8_t(std::stoi(Text.substr(I, 2), nullptr, 16)));
    I += 2;
  }
  return Out;
}
