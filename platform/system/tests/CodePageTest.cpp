#include "system/CodePage.h"

#include <gtest/gtest.h>

#include <optional>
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

TEST(CodePage, NumberedPagesToUtf8) {
  const struct {
    int Page;
    std::string Bytes;
    std::optional<std::string> Utf8;
  } Cases[] = {
      {437, "\x80\xE1", "\xC3\x87\xC3\x9F"},  // C cedilla, sharp s
      {866, "\x80\xEF", "\xD0\x90\xD1\x8F"},  // Cyrillic capital A, small ya
      {1252, "\x80", "\xE2\x82\xAC"},         // euro sign
      {1252, "\x81", std::nullopt},           // left undefined by the page
      {932, "a\x82\xA0", "a\xE3\x81\x82"},    // a double-byte character: hiragana a
      {932, "a\x82", std::nullopt},           // its first byte alone at the end
      {437, "", ""},
      {99999, "a", std::nullopt},  // no such page
      {0, "a", std::nullopt},
      {-437, "a", std::nullopt},
  };
  for (const auto& C : Cases) EXPECT_EQ(CodePageToUtf8(C.Page, C.Bytes), C.Utf8) << C.Page << " " << C.Bytes;
}

}  // namespace
