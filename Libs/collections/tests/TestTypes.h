#pragma once
// Small streamable classes for the stream tests (type ids 9001 to 9005).

#include "collections/Collections.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A point with a short-string name: 4 + 4 + name.
class TTestPoint : public TObject {
 public:
  TTestPoint(std::int32_t AX, std::int32_t AY, std::string AName = "") : X(AX), Y(AY), Name(std::move(AName)) {}
  explicit TTestPoint(TDStream& S);
  void Store(TDStream& S) const;

  std::int32_t X, Y;
  std::string Name;
};

// A node with a Unicode caption, a string list and an owned child of any class.
class TTestNode : public TObject {
 public:
  TTestNode() = default;
  explicit TTestNode(TDStream& S);
  void Store(TDStream& S) const;

  std::string Caption;
  std::vector<std::string> Lines;
  std::unique_ptr<TObject> Child;
};

// Points kept ordered by X.
class TTestSorted : public TSortedCollection {
 public:
  TTestSorted(int ALimit, int ADelta) : TSortedCollection(ALimit, ADelta) {}
  explicit TTestSorted(TDStream& S) : TSortedCollection(S) {}
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TObject* Item) const override;
};

// Registered without a loader: can be written, not read.
class TWriteOnly : public TObject {
 public:
  void Store(TDStream& S) const { S.WriteValue<std::uint8_t>(7); }
};

// Not registered at all.
class TUnregistered : public TObject {};

void RegisterTestTypes();
// The stream's bytes as lower-case hex pairs separated by blanks.
std::string Hex(const std::vector<std::uint8_t>& Bytes);
std::vector<std::uint8_t> Unhex(const std::string& Text);
