#include "parser/MorvantaTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& S) {
  std::vector<std::string> Out;
  std::size_t Pos = 0;
  for (;;) {
    std::size_t Eol = S.find("\r\n", Pos);
    Out.push_back(S.substr(Pos, Eol == std::string::npos ? std::string::npos : Eol - Pos));
    if (Eol == std::string::npos) return Out;
    Pos = Eol + 2;
  }
}

TEST(MorvantaException, LongMessageIsWrappedAt45ColumnsWithCrLf) {
  std::string Msg;
  while (Msg.size() < 100) Msg += "word" + std::to_string(Msg.size()) + " ";
  Msg.pop_back();
  EMorvantaException E(Msg);
  std::string Text = E.what();
  EXPECT_EQ(Text.find('\n'), Text.find("\r\n") + 1);
  auto L = Lines(Text);
  ASSERT_GE(L.size(), 3u);
  std::string Joined;
  for (auto& Line : L) {
    EXPECT_LE(Line.size(), 45u) << Line;
    EXPECT_FALSE(Line.empty());
    Joined += (Joined.empty() ? "" : " ") + Line;
  }
  EXPECT_EQ(Joined, Msg);  // only the blanks at the breaks were replaced
}

TEST(MorvantaException, WrapCases) {
  struct Case {
    const char* In;
    std::size_t Col;
    const char* Out;
  } Cases[] = {
      {"short text", 45, "short text"},
      {"aaaa bbbb cccc", 9, "aaaa bbbb\r\ncccc"},
      {"aaaa-bbbb-cccc", 6, "aaaa-\r\nbbbb-\r\ncccc"},
      {"aaaa\tbbbb", 5, "aaaa\r\nbbbb"},
      {"averyveryverylongword tail", 5, "averyveryverylongword\r\ntail"},
      {"one\r\ntwo three", 5, "one\r\ntwo\r\nthree"},
      {"ends with   blanks", 9, "ends with\r\nblanks"},
      {"", 45, ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(WrapText(C.In, C.Col), C.Out) << C.In;
}

TEST(MorvantaException, DoNotReportIsAMorvantaExceptionAndCreateFmtFormatsThenWraps) {
  try {
    throw EDoNotReportException::CreateFmt("The file %s was written by version %1:s, %0:s", {"a.mvp", "9.9"});
  } catch (const EMorvantaException& E) {
    EXPECT_NE(dynamic_cast<const EDoNotReportException*>(&E), nullptr);
    EXPECT_EQ(std::string(E.what()), "The file a.mvp was written by version 9.9,\r\na.mvp");
  }
  EXPECT_EQ(FormatText("100% of %d%%", {"7"}), "100% of 7%");
  EXPECT_THROW(FormatText("%s and %s", {"one"}), std::invalid_argument);
}

}  // namespace
