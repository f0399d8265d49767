#include "parser/QckParse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(QckParse, PiecesBetweenSeparators) {
  struct Case {
    const char* S;
    const char* P;
    Pieces Expected;
  } Cases[] = {
      {"a,b", ",", {"a", "b"}},
      {"a,,b", ",", {"a", "", "b"}},
      {"a,b,", ",", {"a", "b", ""}},
      {"abc", ",", {"abc"}},
      {"", ",", {""}},
      {",", ",", {"", ""}},
      {"Caption|Key", "|", {"Caption", "Key"}},
      {"a||b", "||", {"a", "b"}},
      {" a , b ", ",", {" a ", " b "}},
      {"aXbxc", "x", {"aXb", "c"}},
      {",,,", ",,", {"", "", ""}},
  };
  for (const auto& C : Cases) {
    Pieces Got;
    Parse(C.S, C.P, Got);
    EXPECT_EQ(Got, C.Expected) << '"' << C.S << "\" at \"" << C.P << '"';
  }
}

TEST(QckParse, ClearsTheTargetFirst) {
  Pieces Got{"old", "lines"};
  Parse("x;y", ";", Got);
  EXPECT_EQ(Got, (Pieces{"x", "y"}));
}

TEST(QckParse, FreeListObjectsEmptiesAnOwningListAndIgnoresAMissingOne) {
  std::vector<std::unique_ptr<int>> L;
  L.push_back(std::make_unique<int>(1));
  FreeListObjects(&L);
  EXPECT_TRUE(L.empty());
  FreeListObjects<decltype(L)>(nullptr);
}

}  // namespace
