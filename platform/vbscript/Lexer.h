// Splits script text into tokens: keywords, names, literals, operators and
// statement ends. Comments (' and Rem) are dropped, "_" at the end of a line
// joins it to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Variant.h"

namespace vbscript {

enum class Tok : uint8_t {
  End,
  Newline,
  Colon,
  Identifier,
  Number,
  String,
  Date,
  LParen,
  RParen,
  Comma,
  Dot,
  Plus,
  Minus,
  Star,
  Slash,
  Backslash,
  Caret,
  Amp,
  Eq,
  Ne,
  Lt,
  Gt,
  Le,
  Ge,
  // keywords
  And,
  ByRef,
  ByVal,
  Call,
  Case,
  Class,
  Const,
  Dim,
  Do,
  Each,
  Else,
  ElseIf,
  Empty,
  EndKw,
  Eqv,
  Erase,
  Exit,
  False,
  For,
  Function,
  If,
  Imp,
  In,
  Is,
  Loop,
  Me,
  Mod,
  New,
  Next,
  Not,
  Nothing,
  Null,
  On,
  Option,
  Or,
  Preserve,
  Private,
  Public,
  ReDim,
  Select,
  Set,
  Sub,
  Then,
  To,
  True,
  Until,
  Wend,
  While,
  With,
  Xor,
};

struct Token {
  Tok kind = Tok::End;
  int line = 0;               // zero-based
  int column = 0;             // zero-based
  std::u16string text;        // names as written, string literal contents
  automation::Variant value;  // literals
  bool spaceBefore = false;   // blank before the token on its line
};

// Tokenizes the whole text; throws CompileError on a bad character, number,
// name or an unterminated string. Every keyword after "." is a name.
std::vector<Token> tokenize(std::u16string_view text);

// The spelling of a token kind for messages and for keywords used as names.
std::u16string_view tokenSpelling(Tok kind);

}  // namespace vbscript
