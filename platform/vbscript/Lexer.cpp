/*
 * Turns script text into a flat token list in one pass from left to right. tokenize builds a Lexer
 * whose run calls step until the text is used up; step looks at the character at pos_ and picks
 * the scanner for a word, number, string, date or operator. A scanner moves pos_ past what it
 * read, appends a token through push and then fills in text or value on out_.back() where the kind
 * carries them. Line and column come from line_ and lineStart_, which must change together with
 * pos_ at a line break. Errors leave as exceptions through fail, so a caller gets a complete list
 * or none.
 */
#include "Lexer.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "ScriptError.h"
#include "automation/VariantDate.h"

namespace vbscript {

using automation::Variant;

namespace {

// Names must be lower case, since word() lowers the source text before the lookup. tokenSpelling
// returns these same strings.
struct KeywordEntry {
  std::u16string_view name;
  Tok kind;
};

constexpr KeywordEntry kKeywords[] = {
    {u"and", Tok::And},         {u"byref", Tok::ByRef},   {u"byval", Tok::ByVal},     {u"call", Tok::Call},
    {u"case", Tok::Case},       {u"class", Tok::Class},   {u"const", Tok::Const},     {u"dim", Tok::Dim},
    {u"do", Tok::Do},           {u"each", Tok::Each},     {u"else", Tok::Else},       {u"elseif", Tok::ElseIf},
    {u"empty", Tok::Empty},     {u"end", Tok::EndKw},     {u"eqv", Tok::Eqv},         {u"erase", Tok::Erase},
    {u"exit", Tok::Exit},       {u"false", Tok::False},   {u"for", Tok::For},         {u"function", Tok::Function},
    {u"if", Tok::If},           {u"imp", Tok::Imp},       {u"in", Tok::In},           {u"is", Tok::Is},
    {u"loop", Tok::Loop},       {u"me", Tok::Me},         {u"mod", Tok::Mod},         {u"new", Tok::New},
    {u"next", Tok::Next},       {u"not", Tok::Not},       {u"nothing", Tok::Nothing}, {u"null", Tok::Null},
    {u"on", Tok::On},           {u"option", Tok::Option}, {u"or", Tok::Or},           {u"preserve", Tok::Preserve},
    {u"private", Tok::Private}, {u"public", Tok::Public}, {u"redim", Tok::ReDim},     {u"select", Tok::Select},
    {u"set", Tok::Set},         {u"sub", Tok::Sub},       {u"then", Tok::Then},       {u"to", Tok::To},
    {u"true", Tok::True},       {u"until", Tok::Until},   {u"wend", Tok::Wend},       {u"while", Tok::While},
    {u"with", Tok::With},       {u"xor", Tok::Xor},
};

// Builds the map on the first call and returns the same one afterwards. The keys are views of
// string literals, which last as long as the program, so they cannot dangle.
const std::unordered_map<std::u16string_view, Tok>& keywordTable() {
  static const std::unordered_map<std::u16string_view, Tok> table = [] {
    std::unordered_map<std::u16string_view, Tok> t;
    for (const KeywordEntry& k : kKeywords) t.emplace(k.name, k.kind);
    return t;
  }();
  return table;
}

// Counted without the brackets of a bracketed name: 255 characters pass, 256 fail.
constexpr std::size_t kMaxIdentifier = 255;

// ASCII letters alone can form a bare word. Another letter, such as é, ends the word and then
// fails in operatorToken as an invalid character; inside brackets it is accepted.
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(char16_t c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Whether a decimal literal too far from 1 for a Double is too small (and
// reads as 0) rather than too large.
bool tooSmall(std::string_view s) {
  long magnitude = 0;  // the power of ten of the first significant digit
  bool significant = false, afterPoint = false;
  long intDigits = 0, leadingFractionZeros = 0;
  std::size_t i = 0;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    if (s[i] == '.') {
      afterPoint = true;
    } else if (!significant && s[i] == '0') {
      // Zeros ahead of the first significant digit matter just after the point: "0.00123" counts
      // two, "007" none.
      if (afterPoint) ++leadingFractionZeros;
    } else {
      if (!afterPoint) ++intDigits;
      significant = true;
    }
  }
  if (!significant) return true;
  // "123.4" has three integer digits, so its first digit stands for 10^2; "0.00123" has two zeros
  // after the point and gives -3.
  magnitude = intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1);
  long exponent = 0;
  bool negative = false;
  if (i < s.size()) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Stopping once the exponent reaches 100000 keeps a long run of digits from overflowing:
  // "1e9999999999" stops at 999999.
  for (; i < s.size() && exponent < 100000; ++i) exponent = exponent * 10 + (s[i] - '0');
  // "123e-400" gives 2 - 400, below zero, so it is too small; "1e400" gives 400 and is too large.
  return magnitude + (negative ? -exponent : exponent) < 0;
}
bool isIdentChar(char16_t c) { return isLetter(c) || isDigit(c) || c == u'_'; }
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0xA0 || c == 0xFEFF || c == u'\f' || c == u'\v'; }

class Lexer {
 public:
  explicit Lexer(std::u16string_view s) : s_(s) {}

  // The closing Newline ends the last statement even when the text has no final line break; a
  // blank script gives End alone. The list is moved out of the object, so a Lexer serves for one
  // run.
  std::vector<Token> run() {
    while (pos_ < s_.size()) step();
    emitNewline();
    Token end;
    end.kind = Tok::End;
    end.line = line_;
    end.column = column();
    out_.push_back(std::move(end));
    return std::move(out_);
  }

 private:
  int column() const { return static_cast<int>(pos_ - lineStart_); }

  // Pairs the position with the current line_, so it must lie on that line for the column to make
  // sense.
  [[noreturn]] void fail(int32_t number, std::size_t at) {
    throw CompileError(number, line_, static_cast<int>(at - lineStart_));
  }

  void newLine(std::size_t after) {
    pos_ = after;
    ++line_;
    lineStart_ = pos_;
  }

  // Skips the line break at pos_; returns false when there is none.
  bool skipLineBreak() {
    if (pos_ >= s_.size()) return false;
    if (s_[pos_] == u'\r') {
      // "\r\n" is one break; skipping its halves separately would raise the line number by two.
      newLine(pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\n' ? pos_ + 2 : pos_ + 1);
      return true;
    }
    if (s_[pos_] == u'\n' || s_[pos_] == 0x2028 || s_[pos_] == 0x2029) {
      newLine(pos_ + 1);
      return true;
    }
    return false;
  }

  void push(Tok kind, std::size_t start) {
    Token t;
    t.kind = kind;
    t.line = line_;
    t.column = static_cast<int>(start - lineStart_);
    t.spaceBefore = start > 0 && start > lineStart_ && isSpace(s_[start - 1]);
    out_.push_back(std::move(t));
  }

  // Adds nothing at the start of the list or after another Newline, so blank lines and comment
  // lines leave no empty statements behind.
  void emitNewline() {
    if (!out_.empty() && out_.back().kind != Tok::Newline) push(Tok::Newline, pos_);
  }

  void skipComment() {
    while (pos_ < s_.size() && s_[pos_] != u'\r' && s_[pos_] != u'\n' && s_[pos_] != 0x2028 && s_[pos_] != 0x2029) {
      ++pos_;
    }
  }

  // Looks at the last token, not the last character, so blanks or a line continuation between the
  // dot and the name make no difference.
  bool afterDot() const { return !out_.empty() && out_.back().kind == Tok::Dot; }

  // Every call consumes at least one character or throws, which is what ends the loop in run. The
  // special readings of "_", "." and "&" must be tried before operatorToken, which would take the
  // character by itself.
  void step() {
    char16_t c = s_[pos_];
    if (isSpace(c)) {
      ++pos_;
      return;
    }
    if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
      // Pushed before the break is skipped, so that the token carries the number of the line it
      // ends.
      emitNewline();
      skipLineBreak();
      return;
    }
    if (c == u'\'') {
      skipComment();
      return;
    }
    if (c == u'_' && lineContinuation()) return;
    if (isLetter(c)) {
      word();
      return;
    }
    if (c == u'[') {
      bracketName();
      return;
    }
    // A '.' before a digit starts a number even right after a name: no member's name starts with a digit.
    if (isDigit(c) || (c == u'.' && pos_ + 1 < s_.size() && isDigit(s_[pos_ + 1]))) {
      number();
      return;
    }
    if (c == u'"') {
      stringLiteral();
      return;
    }
    if (c == u'#') {
      dateLiteral();
      return;
    }
    if (c == u'&') {
      if (pos_ + 1 < s_.size()) {
        char16_t n = s_[pos_ + 1];
        // "&h" and "&o" start a number only when a digit follows: "x" &hi is "x" & hi.
        char16_t d = pos_ + 2 < s_.size() ? s_[pos_ + 2] : u' ';
        bool hex = (n == u'h' || n == u'H') && isHexDigit(d);
        // 8 and 9 pass here on purpose of the test for any digit, so "&o9" reaches radixNumber and
        // is a syntax error there, not "&" and a name.
        bool octal = (n == u'o' || n == u'O') && isDigit(d);
        // A digit straight after "&" means octal too: "&17" is 15.
        if (hex || octal || isDigit(n)) {
          radixNumber();
          return;
        }
      }
    }
    operatorToken();
  }

  // A value just ended, so "." is member access rather than a number.
  bool lineContinuation() {
    std::size_t p = pos_ + 1;
    while (p < s_.size() && isSpace(s_[p])) ++p;
    if (p < s_.size() && s_[p] != u'\r' && s_[p] != u'\n') return false;
    // No Newline is pushed, so the statement runs on into the next line. An underscore at the very
    // end of the text is accepted as well.
    pos_ = p;
    skipLineBreak();
    return true;
  }

  void word() {
    std::size_t start = pos_;
    while (pos_ < s_.size() && isIdentChar(s_[pos_])) ++pos_;
    if (pos_ - start > kMaxIdentifier) fail(cerr::IdentifierTooLong, start);
    std::u16string text(s_.substr(start, pos_ - start));
    std::u16string lower = automation::lowerCase(text);
    if (!afterDot()) {
      // The whole word has been read by now, so "remark" is not taken for a comment.
      if (lower == u"rem") {
        if (pos_ >= s_.size() || !isIdentChar(s_[pos_])) {
          skipComment();
          return;
        }
      }
      auto it = keywordTable().find(lower);
      if (it != keywordTable().end()) {
        push(it->second, start);
        out_.back().text = std::move(text);
        return;
      }
    }
    push(Tok::Identifier, start);
    out_.back().text = std::move(text);
  }

  // Skips the keyword lookup, so "[end]" is an Identifier named end. The text may hold blanks and
  // other characters that a bare word cannot.
  void bracketName() {
    std::size_t start = pos_;
    ++pos_;
    std::size_t b = pos_;
    while (pos_ < s_.size() && s_[pos_] != u']' && s_[pos_] != u'\r' && s_[pos_] != u'\n') ++pos_;
    if (pos_ >= s_.size() || s_[pos_] != u']') fail(cerr::ExpectedRBracket, pos_);
    if (pos_ - b > kMaxIdentifier) fail(cerr::IdentifierTooLong, start);
    push(Tok::Identifier, start);
    out_.back().text = std::u16string(s_.substr(b, pos_ - b));
    ++pos_;
  }

  void number() {
    std::size_t start = pos_;
    while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
    bool isFloat = false;
    if (pos_ < s_.size() && s_[pos_] == u'.') {
      isFloat = true;
      ++pos_;
      while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == u'e' || s_[pos_] == u'E')) {
      // pos_ moves on only when a digit follows the "e" and its optional sign. In "1e+" it stays
      // on the "e", which the letter test below then rejects.
      std::size_t p = pos_ + 1;
      if (p < s_.size() && (s_[p] == u'+' || s_[p] == u'-')) ++p;
      if (p < s_.size() && isDigit(s_[p])) {
        isFloat = true;
        pos_ = p;
        while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
      }
    }
    if (pos_ < s_.size() && isLetter(s_[pos_])) fail(cerr::ExpectedEndOfStatement, pos_);
    std::string ascii;
    for (std::size_t i = start; i < pos_; ++i) ascii.push_back(static_cast<char>(s_[i]));
    double v = 0;
    auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    // from_chars reports one and the same error for both ends of the Double range, so tooSmall has
    // to tell them apart.
    if (ec == std::errc::result_out_of_range && ptr == ascii.data() + ascii.size() && tooSmall(ascii)) {
      v = 0;  // 1e-400 reads as 0
    } else if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(v)) {
      fail(cerr::InvalidNumber, start);
    }
    push(Tok::Number, start);
    Token& t = out_.back();
    t.text = std::u16string(s_.substr(start, pos_ - start));
    // Size and spelling choose the type: 32767 is an Integer, 32768 a Long, 2147483648 a Double,
    // and so are 1.0 and 1e2. v is never negative here, as a minus sign is a token of its own.
    if (!isFloat && v <= 32767)
      t.value = Variant::integer(static_cast<int16_t>(v));
    else if (!isFloat && v <= 2147483647.0)
      t.value = Variant(static_cast<int32_t>(v));
    else
      t.value = Variant(v);
  }

  void radixNumber() {
    std::size_t start = pos_;
    ++pos_;
    int radix = 8;
    if (s_[pos_] == u'h' || s_[pos_] == u'H') {
      radix = 16;
      ++pos_;
    } else if (s_[pos_] == u'o' || s_[pos_] == u'O') {
      ++pos_;
    }
    uint64_t v = 0;
    std::size_t digits = 0;
    while (pos_ < s_.size()) {
      char16_t c = s_[pos_];
      int d;
      if (isDigit(c))
        d = c - u'0';
      else if (radix == 16 && c >= u'a' && c <= u'f')
        d = c - u'a' + 10;
      else if (radix == 16 && c >= u'A' && c <= u'F')
        d = c - u'A' + 10;
      else
        break;
      if (d >= radix) fail(cerr::SyntaxError, pos_);
      v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
      // Tested after each digit, so v cannot wrap around 64 bits however many digits follow.
      if (v > 0xFFFFFFFFull) fail(cerr::InvalidNumber, start);
      ++digits;
      ++pos_;
    }
    if (digits == 0) fail(cerr::SyntaxError, start);
    // Digits that fit 16 bits are an Integer with its sign bit (&HFFFF is -1); a trailing '&'
    // reads them as 32 bits instead (&HFFFF& is 65535). Either way the value is an Integer
    // whenever it fits one.
    bool longSuffix = pos_ < s_.size() && s_[pos_] == u'&';
    if (longSuffix) ++pos_;
    push(Tok::Number, start);
    Token& t = out_.back();
    t.text = std::u16string(s_.substr(start, pos_ - start));
    // &H8000 passes through int16_t and becomes -32768, while &H8000& stays 32768 and needs a
    // Long. &HFFFFFFFF wraps to -1 at 32 bits and so ends as an Integer.
    int32_t value = !longSuffix && v <= 0xFFFFu ? static_cast<int16_t>(static_cast<uint16_t>(v))
                                                : static_cast<int32_t>(static_cast<uint32_t>(v));
    if (value >= -32768 && value <= 32767) {
      t.value = Variant::integer(static_cast<int16_t>(value));
    } else {
      t.value = Variant(value);
    }
  }

  void stringLiteral() {
    std::size_t start = pos_;
    ++pos_;
    std::u16string text;
    for (;;) {
      if (pos_ >= s_.size() || s_[pos_] == u'\r' || s_[pos_] == u'\n') {
        fail(cerr::UnterminatedString, start);
      }
      if (s_[pos_] == u'"') {
        // Two quotes in a row stand for one and do not end the literal.
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'"') {
          text.push_back(u'"');
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      text.push_back(s_[pos_++]);
    }
    push(Tok::String, start);
    // Reads text through a view, so it must run before text is moved away on the next line.
    out_.back().value = Variant(std::u16string_view(text));
    out_.back().text = std::move(text);
  }

  void dateLiteral() {
    std::size_t start = pos_;
    ++pos_;
    std::size_t b = pos_;
    while (pos_ < s_.size() && s_[pos_] != u'#' && s_[pos_] != u'\r' && s_[pos_] != u'\n') ++pos_;
    if (pos_ >= s_.size() || s_[pos_] != u'#') fail(cerr::SyntaxError, start);
    // No locale is involved, so a date literal means the same date whatever locale the script runs
    // in.
    auto d = automation::parseDate(s_.substr(b, pos_ - b));
    if (!d) fail(cerr::SyntaxError, start);
    ++pos_;
    push(Tok::Date, start);
    out_.back().value = Variant::date(*d);
  }

  void operatorToken() {
    std::size_t start = pos_;
    char16_t c = s_[pos_++];
    // pos_ already stands on n, so one more step takes a two-character operator. Blanks are not
    // skipped: "< =" gives two tokens.
    char16_t n = pos_ < s_.size() ? s_[pos_] : 0;
    Tok k;
    switch (c) {
      case u'(': k = Tok::LParen; break;
      case u')': k = Tok::RParen; break;
      case u',': k = Tok::Comma; break;
      case u'.': k = Tok::Dot; break;
      case u'+': k = Tok::Plus; break;
      case u'-': k = Tok::Minus; break;
      case u'*': k = Tok::Star; break;
      case u'/': k = Tok::Slash; break;
      case u'\\': k = Tok::Backslash; break;
      case u'^': k = Tok::Caret; break;
      case u'&': k = Tok::Amp; break;
      case u':': k = Tok::Colon; break;
      case u'=':
        k = Tok::Eq;
        if (n == u'<') {
          k = Tok::Le;
          ++pos_;
        } else if (n == u'>') {
          k = Tok::Ge;
          ++pos_;
        }
        break;
      case u'<':
        k = Tok::Lt;
        if (n == u'>') {
          k = Tok::Ne;
          ++pos_;
        } else if (n == u'=') {
          k = Tok::Le;
          ++pos_;
        }
        break;
      case u'>':
        k = Tok::Gt;
        if (n == u'=') {
          k = Tok::Ge;
          ++pos_;
        } else if (n == u'<') {
          k = Tok::Ne;  // "><" is read as "<>", as "=<" and "=>" are read as "<=" and ">="
          ++pos_;
        }
        break;
      default: fail(cerr::InvalidCharacter, start);
    }
    push(k, start);
  }

  std::u16string_view s_;
  std::size_t pos_ = 0;
  std::size_t lineStart_ = 0;
  int line_ = 0;
  std::vector<Token> out_;
};

}  // namespace

std::vector<Token> tokenize(std::u16string_view text) { return Lexer(text).run(); }

// Keywords come back in lower case. Kinds listed in neither place, such as Identifier, Number or
// Plus, give an empty view.
std::u16string_view tokenSpelling(Tok kind) {
  for (const KeywordEntry& k : kKeywords) {
    if (k.kind == kind) return k.name;
  }
  switch (kind) {
    case Tok::End: return u"end of script";
    case Tok::Newline: return u"end of line";
    case Tok::Colon: return u":";
    case Tok::LParen: return u"(";
    case Tok::RParen: return u")";
    case Tok::Comma: return u",";
    case Tok::Dot: return u".";
    default: return u"";
  }
}

}  // namespace vbscript
