#include "system/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage, AnsiRoundTripsThroughUtf8) {
  struct Case {
    std::string Ansi;
    std::string Utf8;
  } Cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"\x80", "\xE2\x82\xAC"},                  // euro sign
      {"\x9F", "\xC5\xB8"},                      // Y with diaeresis
      {"Caf\xE9 \xB0", "Caf\xC3\xA9 \xC2\xB0"},  // e acute, degree sign
      {"\x96", "\xE2\x80\x93"},                  // en dash
      {"\x81", "\xC2\x81"},                      // undefined byte: the control character
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(AnsiToUtf8(C.Ansi), C.Utf8);
    EXPECT_EQ(Utf8ToAnsi(C.Utf8), C.Ansi);
  }
}

TEST(CodePage, Utf8ToAnsiReplacesWhatTheCodePageCannotHold) {
  EXPECT_EQ(Utf8ToAnsi("\xE6\x97\xA5 x"), "? x");  // CJK character
  EXPECT_EQ(Utf8ToAnsi("a\xFF"
                       "b\xC3"),
            "a?b?");                               // malformed, truncated
  EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?");  // outside the BMP: one "?"
  EXPECT_EQ(Utf8ToAnsi("\xED\xA0\x80"), "???");    // encoded surrogate is malformed
}

TEST(CodePage, Utf16) {
  EXPECT_EQ(Utf8ToUtf16("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"A\u00E9\u20AC\U0001F600");
  EXPECT_EQ(Utf16ToUtf8(u"A\u00E9\u20AC\U0001F600"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  std::u16string Lone = u"a";
  Lone += char16_t(0xD800);
  Lone += u"b";
  EXPECT_EQ(Utf16ToUtf8(Lone),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong form
}

}  // namespace
