#include "RegExp.h"

#include <algorithm>

#include "ScriptError.h"
#include "automation/AutomationError.h"
#include "automation/MemoryBudget.h"
#include "automation/VString.h"

namespace vbscript::regex {

using automation::AutomationError;

namespace {

constexpr int32_t kSyntaxError = 5017;
constexpr int32_t kUnexpectedQuantifier = 5018;
constexpr int32_t kExpectedBracket = 5019;
constexpr int32_t kExpectedParen = 5020;
constexpr int32_t kInvalidRange = 5021;
constexpr int kMaxNesting = 400;
constexpr std::size_t kMaxProgram = 1u << 20;
constexpr int kInfinite = -1;
// The largest set of visited branch positions one search keeps (bits).
constexpr std::size_t kMaxVisitedBits = std::size_t(1) << 27;
// Steps a search may take without pruning (back-references, look-ahead, or
// a visited set too large to keep) before it ends as runaway.
constexpr uint64_t kStepBudget = 5'000'000;
constexpr uint64_t kStepsPerCharacter = 100;
constexpr uint64_t kMemoAfterSteps = 10'000;

struct Range {
  char16_t lo, hi;
};

struct CharClass {
  std::vector<Range> ranges;
  bool negated = false;
};

enum class NodeKind { Empty, Char, Any, Class, Group, Alt, Concat, Repeat, Bol, Eol, WordB, NotWordB, Backref, Look };

struct Node {
  NodeKind kind = NodeKind::Empty;
  char16_t ch = 0;
  int index = 0;  // class, group or back-reference number
  int min = 0, max = 0;
  bool greedy = true;
  bool negate = false;
  std::vector<std::unique_ptr<Node>> kids;
};

using NodePtr = std::unique_ptr<Node>;

NodePtr make(NodeKind k) {
  auto n = std::make_unique<Node>();
  n->kind = k;
  return n;
}

char16_t upper(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 32);
  return c;
}

bool isWord(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

void addShorthand(CharClass& cls, char16_t which) {
  switch (which) {
    case u'd': cls.ranges.push_back({u'0', u'9'}); break;
    case u'w': cls.ranges.insert(cls.ranges.end(), {{u'a', u'z'}, {u'A', u'Z'}, {u'0', u'9'}, {u'_', u'_'}}); break;
    case u's':
      cls.ranges.insert(cls.ranges.end(), {{u' ', u' '}, {u'\t', u'\r'}});  // tab, LF, VT, FF, CR
      break;
  }
}

// The complement of a shorthand, as ranges.
void addNegatedShorthand(CharClass& cls, char16_t which) {
  CharClass pos;
  addShorthand(pos, which);
  std::sort(pos.ranges.begin(), pos.ranges.end(), [](Range a, Range b) { return a.lo < b.lo; });
  char32_t next = 0;
  for (Range r : pos.ranges) {
    if (r.lo > next) cls.ranges.push_back({static_cast<char16_t>(next), static_cast<char16_t>(r.lo - 1)});
    next = std::max<char32_t>(next, char32_t(r.hi) + 1);
  }
  if (next <= 0xFFFF) cls.ranges.push_back({static_cast<char16_t>(next), 0xFFFF});
}

class Parser {
 public:
  Parser(std::u16string_view p, std::vector<CharClass>& classes) : p_(p), classes_(classes) {}

  NodePtr parse() {
    NodePtr n = alternation();
    if (pos_ < p_.size()) fail(p_[pos_] == u')' ? kSyntaxError : kSyntaxError);
    return n;
  }
  int groups() const { return groups_; }

 private:
  [[noreturn]] void fail(int32_t number) { throw AutomationError(number); }
  bool more() const { return pos_ < p_.size(); }
  char16_t peek() const { return p_[pos_]; }

  NodePtr alternation() {
    if (++depth_ > kMaxNesting) throw AutomationError(automation::err::OutOfStackSpace);
    NodePtr first = sequence();
    if (!more() || peek() != u'|') {
      --depth_;
      return first;
    }
    NodePtr alt = make(NodeKind::Alt);
    alt->kids.push_back(std::move(first));
    while (more() && peek() == u'|') {
      ++pos_;
      alt->kids.push_back(sequence());
    }
    --depth_;
    return alt;
  }

  NodePtr sequence() {
    NodePtr seq = make(NodeKind::Concat);
    while (more() && peek() != u'|' && peek() != u')') {
      NodePtr atom = this->atom();
      atom = quantified(std::move(atom));
      seq->kids.push_back(std::move(atom));
    }
    return seq;
  }

  // Reads {n}, {n,} or {n,m} at pos_; false (pos_ unchanged) when it is not one.
  bool braces(int& min, int& max) {
    std::size_t p = pos_ + 1;
    auto number = [&](int& out) {
      std::size_t start = p;
      long v = 0;
      while (p < p_.size() && p_[p] >= u'0' && p_[p] <= u'9') {
        v = std::min<long>(v * 10 + (p_[p] - u'0'), 1000000000);
        ++p;
      }
      out = static_cast<int>(v);
      return p > start;
    };
    if (!number(min)) return false;
    max = min;
    if (p < p_.size() && p_[p] == u',') {
      ++p;
      if (!number(max)) max = kInfinite;
    }
    if (p >= p_.size() || p_[p] != u'}') return false;
    pos_ = p + 1;
    return true;
  }

  bool quantifierHere() {
    if (!more()) return false;
    char16_t c = peek();
    if (c == u'*' || c == u'+' || c == u'?') return true;
    int a, b;
    std::size_t save = pos_;
    bool q = c == u'{' && braces(a, b);
    pos_ = save;
    return q;
  }

  NodePtr quantified(NodePtr atom) {
    while (quantifierHere()) {
      NodeKind k = atom->kind;
      if (k == NodeKind::Bol || k == NodeKind::Eol || k == NodeKind::WordB || k == NodeKind::NotWordB ||
          k == NodeKind::Repeat) {
        fail(kUnexpectedQuantifier);
      }
      int min = 0, max = kInfinite;
      char16_t c = peek();
      if (c == u'*') {
        ++pos_;
      } else if (c == u'+') {
        min = 1;
        ++pos_;
      } else if (c == u'?') {
        max = 1;
        ++pos_;
      } else {
        braces(min, max);
        if (max != kInfinite && max < min) fail(kSyntaxError);
      }
      NodePtr r = make(NodeKind::Repeat);
      r->min = min;
      r->max = max;
      if (more() && peek() == u'?') {
        r->greedy = false;
        ++pos_;
      }
      r->kids.push_back(std::move(atom));
      atom = std::move(r);
    }
    return atom;
  }

  NodePtr charNode(char16_t c) {
    NodePtr n = make(NodeKind::Char);
    n->ch = c;
    return n;
  }

  NodePtr classNode(CharClass cls) {
    NodePtr n = make(NodeKind::Class);
    n->index = static_cast<int>(classes_.size());
    classes_.push_back(std::move(cls));
    return n;
  }

  int hexDigits(std::size_t count) {
    if (pos_ + count > p_.size()) return -1;
    int v = 0;
    for (std::size_t i = 0; i < count; ++i) {
      char16_t c = p_[pos_ + i];
      int d = c >= u'0' && c <= u'9'   ? c - u'0'
              : c >= u'a' && c <= u'f' ? c - u'a' + 10
              : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                       : -1;
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    pos_ += count;
    return v;
  }

  // A character escape after "\" (pos_ at the letter); -1 when it is a shorthand class.
  int escapedChar(bool inClass) {
    char16_t c = p_[pos_++];
    switch (c) {
      case u'n': return u'\n';
      case u'r': return u'\r';
      case u't': return u'\t';
      case u'f': return u'\f';
      case u'v': return u'\v';
      case u'b': return inClass ? u'\b' : -1;
      case u'x': {
        int v = hexDigits(2);
        return v < 0 ? u'x' : v;
      }
      case u'u': {
        int v = hexDigits(4);
        return v < 0 ? u'u' : v;
      }
      case u'c':
        if (more() && ((peek() >= u'a' && peek() <= u'z') || (peek() >= u'A' && peek() <= u'Z')))
          return p_[pos_++] % 32;
        return u'c';
      case u'0': return 0;
      case u'd':
      case u'D':
      case u'w':
      case u'W':
      case u's':
      case u'S': return -1;
      default: return c;
    }
  }

  NodePtr escapeAtom() {
    ++pos_;  // the backslash
    if (!more()) fail(kSyntaxError);
    char16_t c = peek();
    if (c == u'b' || c == u'B') {
      ++pos_;
      return make(c == u'b' ? NodeKind::WordB : NodeKind::NotWordB);
    }
    if (c >= u'1' && c <= u'9') {
      int n = 0;
      while (more() && peek() >= u'0' && peek() <= u'9' && n < 100) n = n * 10 + (p_[pos_++] - u'0');
      NodePtr b = make(NodeKind::Backref);
      b->index = n;
      return b;
    }
    if (std::u16string_view(u"dDwWsS").find(c) != std::u16string_view::npos) {
      ++pos_;
      CharClass cls;
      char16_t lower = static_cast<char16_t>(c | 0x20);
      if (c == lower)
        addShorthand(cls, lower);
      else
        addNegatedShorthand(cls, lower);
      return classNode(std::move(cls));
    }
    return charNode(static_cast<char16_t>(escapedChar(false)));
  }

  NodePtr bracket() {
    ++pos_;  // [
    CharClass cls;
    if (more() && peek() == u'^') {
      cls.negated = true;
      ++pos_;
    }
    while (true) {
      if (!more()) fail(kExpectedBracket);
      if (peek() == u']') {
        ++pos_;
        break;
      }
      int lo = classChar(cls);
      if (lo >= 0 && pos_ + 1 < p_.size() && peek() == u'-' && p_[pos_ + 1] != u']') {
        ++pos_;
        int hi = classChar(cls);
        if (hi < 0) fail(kInvalidRange);
        if (hi < lo) fail(kInvalidRange);
        cls.ranges.push_back({static_cast<char16_t>(lo), static_cast<char16_t>(hi)});
      } else if (lo >= 0) {
        cls.ranges.push_back({static_cast<char16_t>(lo), static_cast<char16_t>(lo)});
      }
    }
    return classNode(std::move(cls));
  }

  // One character of a class, or -1 after adding a shorthand.
  int classChar(CharClass& cls) {
    if (peek() != u'\\') return p_[pos_++];
    ++pos_;
    if (!more()) fail(kExpectedBracket);
    char16_t c = peek();
    if (std::u16string_view(u"dDwWsS").find(c) != std::u16string_view::npos) {
      ++pos_;
      char16_t lower = static_cast<char16_t>(c | 0x20);
      if (c == lower)
        addShorthand(cls, lower);
      else
        addNegatedShorthand(cls, lower);
      return -1;
    }
    return escapedChar(true);
  }

  NodePtr group() {
    ++pos_;  // (
    NodePtr g;
    if (pos_ + 1 < p_.size() && peek() == u'?') {
      char16_t k = p_[pos_ + 1];
      if (k != u':' && k != u'=' && k != u'!') fail(kSyntaxError);
      pos_ += 2;
      if (k == u':') {
        g = make(NodeKind::Group);
        g->index = -1;
      } else {
        g = make(NodeKind::Look);
        g->negate = k == u'!';
      }
    } else {
      g = make(NodeKind::Group);
      g->index = ++groups_;
    }
    g->kids.push_back(alternation());
    if (!more() || peek() != u')') fail(kExpectedParen);
    ++pos_;
    return g;
  }

  NodePtr atom() {
    char16_t c = peek();
    switch (c) {
      case u'(': return group();
      case u'[': return bracket();
      case u'\\': return escapeAtom();
      case u'.': ++pos_; return make(NodeKind::Any);
      case u'^': ++pos_; return make(NodeKind::Bol);
      case u'$': ++pos_; return make(NodeKind::Eol);
      case u'*':
      case u'+':
      case u'?': fail(kUnexpectedQuantifier);
      case u'{': {
        int a, b;
        std::size_t save = pos_;
        if (braces(a, b)) fail(kUnexpectedQuantifier);
        pos_ = save + 1;
        return charNode(c);
      }
      default: ++pos_; return charNode(c);
    }
  }

  std::u16string_view p_;
  std::size_t pos_ = 0;
  std::vector<CharClass>& classes_;
  int groups_ = 0;
  int depth_ = 0;
};

enum class Op : uint8_t {
  Char,
  Any,
  Class,
  Split,
  Jmp,
  Save,
  Mark,
  Check,
  Bol,
  Eol,
  WordB,
  NotWordB,
  Backref,
  Look,
  Star,  // the next instruction, one character, any number of times
  Match
};

struct Inst {
  Op op;
  bool flag = false;  // Split: prefer y; Look: negated; Star: lazy
  char16_t ch = 0;
  int x = 0, y = 0;
  int split = 0;  // Split, Star: its number among the program's branches
};

// Branch points already explored at a text position. Without back-references
// whether a branch at a position leads to a match depends on nothing else, so
// a second visit can only fail again: each (branch, position) pair is explored
// once, and nested or ambiguous repetitions cost time in proportion to the
// text instead of growing exponentially.
class Visited {
 public:
  Visited(std::size_t splits, std::size_t positions) : width_(positions), bits_((splits * positions + 63) / 64) {
    charged_ = bits_.size() * sizeof(uint64_t);
    automation::chargeMemory(charged_);
  }
  ~Visited() { automation::releaseMemory(charged_); }
  Visited(const Visited&) = delete;
  Visited& operator=(const Visited&) = delete;
  // True when the pair was seen before; marks it seen.
  bool seen(int split, int position) {
    std::size_t i = static_cast<std::size_t>(split) * width_ + static_cast<std::size_t>(position);
    uint64_t bit = uint64_t(1) << (i & 63);
    bool was = (bits_[i >> 6] & bit) != 0;
    bits_[i >> 6] |= bit;
    return was;
  }

 private:
  std::size_t width_;
  std::vector<uint64_t> bits_;
  std::size_t charged_ = 0;
};

// The backtracking stack of a search, charged against the script memory
// limit as it grows. A look-ahead's run uses the part above its caller's.
// A compiled pattern keeps a small one from search to search.
class Stack {
 public:
  struct Entry {
    // 0 branch to a at b, 1 restore capture a to b, 2 restore register a to
    // b, 3 greedy star a: leave at b, then at each place down to c, 4 lazy
    // star a: one more character at b.
    int kind;
    int a, b, c = 0;
  };
  // The most entries a stack keeps for the next search.
  static constexpr std::size_t kKept = 256;

  Stack() = default;
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;
  ~Stack() { automation::releaseMemory(charged_); }
  void push(Entry e) {
    if (size_ == items_.size()) grow();
    items_[size_++] = e;
  }
  Entry& top() { return items_[size_ - 1]; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return items_.size(); }
  void cut(std::size_t size) { size_ = size; }
  Entry pop() { return items_[--size_]; }

 private:
  void grow() {
    const std::size_t more = std::max<std::size_t>(64, items_.size());
    automation::chargeMemory(more * sizeof(Entry));
    charged_ += more * sizeof(Entry);
    items_.resize(items_.size() + more);
  }

  std::vector<Entry> items_;
  std::size_t size_ = 0;
  std::size_t charged_ = 0;
};

bool lineBreak(char16_t c) { return c == u'\n' || c == u'\r'; }

}  // namespace

class Program {
 public:
  std::vector<Inst> code;
  std::vector<CharClass> classes;
  int groups = 0;
  int registers = 0;
  Flags flags;

  bool same(char16_t a, char16_t b) const {
    return a == b || (flags.ignoreCase && automation::foldCase(a) == automation::foldCase(b));
  }

  // Whether the one-character instruction (Char, Any or Class) takes c.
  bool takes(const Inst& in, char16_t c) const {
    switch (in.op) {
      case Op::Char: return same(c, in.ch);
      case Op::Any: return c != u'\n';
      default: return classHas(classes[static_cast<std::size_t>(in.x)], c);
    }
  }

  bool classHas(const CharClass& cls, char16_t c) const {
    auto in = [&](char16_t v) {
      for (Range r : cls.ranges) {
        if (v >= r.lo && v <= r.hi) return true;
      }
      return false;
    };
    bool hit = in(c) || (flags.ignoreCase && (in(automation::foldCase(c)) || in(upper(c))));
    return hit != cls.negated;
  }

  // The first place at or after `at` where a match can begin, the first
  // instruction that looks at the text passing there; past the end when none.
  std::size_t nextStart(std::u16string_view text, std::size_t at) const {
    const Inst& in = code[static_cast<std::size_t>(lead)];
    const std::size_t n = text.size();
    switch (in.op) {
      case Op::Bol:
        if (at == 0) return 0;
        if (!flags.multiline) return n + 1;
        for (; at <= n; ++at) {
          const char16_t c = text[at - 1];
          if (c <= u'\r' && lineBreak(c)) break;
        }
        return at;
      case Op::Char:
      case Op::Any:
      case Op::Class:
        while (at < n && !takes(in, text[at])) ++at;
        return at < n ? at : n + 1;
      default: return at;
    }
  }

  // The last place from `at` down to `lowest` where what follows the star at
  // pc can begin; lowest - 1 when there is none.
  int leaveAt(std::u16string_view text, int pc, int at, int lowest) const {
    const Inst& next = code[static_cast<std::size_t>(pc) + 2];
    if (next.op != Op::Char) return at;
    const int n = static_cast<int>(text.size());
    if (!flags.ignoreCase) {
      const char16_t c = next.ch;
      while (at >= lowest && (at >= n || text[static_cast<std::size_t>(at)] != c)) --at;
      return at;
    }
    while (at >= lowest && !(at < n && same(text[static_cast<std::size_t>(at)], next.ch))) --at;
    return at;
  }

  // Where a run of characters the one-character instruction takes, from at, ends.
  int takeRun(const Inst& body, std::u16string_view text, int at) const {
    const int n = static_cast<int>(text.size());
    if (body.op == Op::Any) {
      while (at < n && text[static_cast<std::size_t>(at)] != u'\n') ++at;
    } else if (body.op == Op::Char && !flags.ignoreCase) {
      while (at < n && text[static_cast<std::size_t>(at)] == body.ch) ++at;
    } else {
      while (at < n && takes(body, text[static_cast<std::size_t>(at)])) ++at;
    }
    return at;
  }

  // A star at pc entered at sp: where to go on, false when nowhere.
  bool star(std::u16string_view text, int pc, int& sp, bool memo) const;
  // outer: the search's own run, not the run of a look-ahead inside it.
  bool run(std::u16string_view text, int pc, int& sp, std::vector<int>& caps, std::vector<int>& regs, bool outer) const;
  // True when the branch at the position was explored before in this search.
  bool explored(const Inst& split, int position, std::size_t textSize) const {
    if (!visited) {
      // Most searches end in a few steps: the visited set is made only for one
      // that has taken more steps than the text is long.
      if (steps < kMemoAfterSteps + 2 * textSize) return false;
      visited = std::make_unique<Visited>(static_cast<std::size_t>(splits), textSize + 1);
    }
    return visited->seen(split.split, position);
  }
  // Counts a step of the machine: polls the stop flag, and ends a search
  // that runs unpruned past its budget with "Out of stack space".
  void step(bool pruned, uint64_t count = 1) const {
    steps += count;
    if (steps >= nextPoll) {
      nextPoll = steps + 0x10000;
      if (stop && stop->load(std::memory_order_relaxed)) throw ScriptAbort();
    }
    if (!pruned && (unprunedSteps += count) > budget) throw AutomationError(automation::err::OutOfStackSpace);
  }
  const std::atomic<bool>* stop = nullptr;
  int splits = 0;
  bool hasBackrefs = false;
  mutable uint64_t steps = 0;
  mutable uint64_t nextPoll = 0;
  mutable uint64_t unprunedSteps = 0;
  mutable uint64_t budget = 0;
  int lead = 0;             // the first instruction that is not a Save
  bool memoizable = false;  // of the current search
  mutable std::unique_ptr<Visited> visited;
  mutable Stack* stack = nullptr;        // of the current search
  mutable std::unique_ptr<Stack> spare;  // kept for the next search
};

namespace {

class Compiler {
 public:
  explicit Compiler(Program& p) : p_(p) {}

  int emit(Inst i) {
    if (p_.code.size() >= kMaxProgram) throw AutomationError(automation::err::OutOfMemory);
    if (i.op == Op::Split || i.op == Op::Star) i.split = p_.splits++;
    p_.code.push_back(i);
    return static_cast<int>(p_.code.size()) - 1;
  }

  void node(const Node& n) {
    switch (n.kind) {
      case NodeKind::Empty: break;
      case NodeKind::Char: emit({Op::Char, false, n.ch}); break;
      case NodeKind::Any: emit({Op::Any}); break;
      case NodeKind::Class: emit({Op::Class, false, 0, n.index}); break;
      case NodeKind::Bol: emit({Op::Bol}); break;
      case NodeKind::Eol: emit({Op::Eol}); break;
      case NodeKind::WordB: emit({Op::WordB}); break;
      case NodeKind::NotWordB: emit({Op::NotWordB}); break;
      case NodeKind::Backref:
        p_.hasBackrefs = true;
        emit({Op::Backref, false, 0, n.index});
        break;
      case NodeKind::Concat:
        for (const auto& k : n.kids) node(*k);
        break;
      case NodeKind::Group:
        if (n.index >= 0) emit({Op::Save, false, 0, n.index * 2});
        node(*n.kids[0]);
        if (n.index >= 0) emit({Op::Save, false, 0, n.index * 2 + 1});
        break;
      case NodeKind::Alt: alternation(n); break;
      case NodeKind::Repeat: repeat(n); break;
      case NodeKind::Look: {
        int at = emit({Op::Look, n.negate});
        node(*n.kids[0]);
        emit({Op::Match});
        p_.code[static_cast<std::size_t>(at)].x = static_cast<int>(p_.code.size());
        break;
      }
    }
  }

 private:
  void patch(int at, int x, int y) {
    p_.code[static_cast<std::size_t>(at)].x = x;
    p_.code[static_cast<std::size_t>(at)].y = y;
  }
  int here() const { return static_cast<int>(p_.code.size()); }

  void alternation(const Node& n) {
    std::vector<int> jumps;
    for (std::size_t i = 0; i < n.kids.size(); ++i) {
      if (i + 1 < n.kids.size()) {
        int split = emit({Op::Split});
        node(*n.kids[i]);
        jumps.push_back(emit({Op::Jmp}));
        patch(split, split + 1, here());
      } else {
        node(*n.kids[i]);
      }
    }
    for (int j : jumps) p_.code[static_cast<std::size_t>(j)].x = here();
  }

  void repeat(const Node& n) {
    const Node& body = *n.kids[0];
    for (int i = 0; i < n.min; ++i) node(body);
    if (n.max == kInfinite &&
        (body.kind == NodeKind::Char || body.kind == NodeKind::Any || body.kind == NodeKind::Class)) {
      // One character at a time needs no guard against empty rounds, and
      // its places to leave from are kept as one entry instead of one each.
      emit({Op::Star, !n.greedy});
      node(body);
      return;
    }
    if (n.max == kInfinite) {
      int reg = p_.registers++;
      int split = emit({Op::Split, !n.greedy});
      emit({Op::Mark, false, 0, reg});
      node(body);
      emit({Op::Check, false, 0, reg});
      emit({Op::Jmp, false, 0, split});
      patch(split, split + 1, here());
      return;
    }
    std::vector<int> splits;
    for (int i = n.min; i < n.max; ++i) {
      splits.push_back(emit({Op::Split, !n.greedy}));
      node(body);
    }
    for (int s : splits) patch(s, s + 1, here());
  }

  Program& p_;
};

}  // namespace

bool Program::run(std::u16string_view text, int pc, int& spOut, std::vector<int>& caps, std::vector<int>& regs,
                  bool outer) const {
  const bool memo = outer && memoizable;
  Stack& stack = *this->stack;
  const std::size_t base = stack.size();
  int sp = spOut;
  const int n = static_cast<int>(text.size());
  while (true) {
    step(memo);
    const Inst& in = code[static_cast<std::size_t>(pc)];
    bool ok = true;
    switch (in.op) {
      case Op::Char:
        ok = sp < n && same(text[static_cast<std::size_t>(sp)], in.ch);
        if (ok) {
          ++sp;
          ++pc;
        }
        break;
      case Op::Any:
        ok = sp < n && text[static_cast<std::size_t>(sp)] != u'\n';
        if (ok) {
          ++sp;
          ++pc;
        }
        break;
      case Op::Class:
        ok = sp < n && classHas(classes[static_cast<std::size_t>(in.x)], text[static_cast<std::size_t>(sp)]);
        if (ok) {
          ++sp;
          ++pc;
        }
        break;
      case Op::Split:
        if (memo && explored(in, sp, text.size())) {
          ok = false;
          break;
        }
        stack.push({0, in.flag ? in.x : in.y, sp});
        pc = in.flag ? in.y : in.x;
        break;
      case Op::Jmp: pc = in.x; break;
      case Op::Save:
        stack.push({1, in.x, caps[static_cast<std::size_t>(in.x)]});
        caps[static_cast<std::size_t>(in.x)] = sp;
        ++pc;
        break;
      case Op::Mark:
        stack.push({2, in.x, regs[static_cast<std::size_t>(in.x)]});
        regs[static_cast<std::size_t>(in.x)] = sp;
        ++pc;
        break;
      case Op::Check:
        ok = regs[static_cast<std::size_t>(in.x)] != sp;
        ++pc;
        break;
      case Op::Bol:
        ok = sp == 0 || (flags.multiline && lineBreak(text[static_cast<std::size_t>(sp - 1)]));
        ++pc;
        break;
      case Op::Eol:
        ok = sp == n || (flags.multiline && lineBreak(text[static_cast<std::size_t>(sp)]));
        ++pc;
        break;
      case Op::WordB:
      case Op::NotWordB: {
        bool before = sp > 0 && isWord(text[static_cast<std::size_t>(sp - 1)]);
        bool after = sp < n && isWord(text[static_cast<std::size_t>(sp)]);
        ok = (before != after) == (in.op == Op::WordB);
        ++pc;
        break;
      }
      case Op::Backref: {
        std::size_t g = static_cast<std::size_t>(in.x);
        if (g > static_cast<std::size_t>(groups)) {
          ++pc;  // a reference to a group that does not exist matches nothing
          break;
        }
        int s = caps[2 * g], e = caps[2 * g + 1];
        if (s >= 0 && e >= s) {
          int len = e - s;
          ok = sp + len <= n;
          for (int i = 0; ok && i < len; ++i)
            ok = same(text[static_cast<std::size_t>(sp + i)], text[static_cast<std::size_t>(s + i)]);
          if (ok) sp += len;
        }
        ++pc;
        break;
      }
      case Op::Look: {
        std::vector<int> subCaps = caps;
        std::vector<int> subRegs = regs;
        int subSp = sp;
        bool hit = run(text, pc + 1, subSp, subCaps, subRegs, false);
        ok = hit != in.flag;
        if (ok && hit) {
          for (std::size_t i = 0; i < caps.size(); ++i) {
            if (caps[i] != subCaps[i]) {
              stack.push({1, static_cast<int>(i), caps[i]});
              caps[i] = subCaps[i];
            }
          }
        }
        pc = in.x;
        break;
      }
      case Op::Star:
        ok = star(text, pc, sp, memo);
        pc += 2;
        break;
      case Op::Match:
        spOut = sp;
        stack.cut(base);
        return true;
    }
    if (ok) continue;
    // Backtrack to the latest branch, undoing what was set since.
    while (true) {
      if (stack.size() == base) return false;
      if (Stack::Entry& top = stack.top(); top.kind == 3) {
        // A greedy star gives back characters, up to a place where what
        // follows it can begin.
        step(memo);
        const int star = top.a, lowest = top.c;
        const int at = leaveAt(text, star, top.b, lowest);
        if (at > lowest)
          top.b = at - 1;
        else
          stack.pop();
        if (at < lowest) continue;
        pc = star + 2;
        sp = at;
        break;
      }
      Stack::Entry e = stack.pop();
      if (e.kind == 1) {
        caps[static_cast<std::size_t>(e.a)] = e.b;
      } else if (e.kind == 2) {
        regs[static_cast<std::size_t>(e.a)] = e.b;
      } else if (e.kind == 4) {
        // A lazy star takes one more character, unless that place was explored.
        step(memo);
        const Inst& body = code[static_cast<std::size_t>(e.a) + 1];
        if (e.b >= n || !takes(body, text[static_cast<std::size_t>(e.b)])) continue;
        sp = e.b + 1;
        if (memo && explored(code[static_cast<std::size_t>(e.a)], sp, text.size())) continue;
        stack.push({4, e.a, sp});
        pc = e.a + 2;
        break;
      } else {
        pc = e.a;
        sp = e.b;
        break;
      }
    }
  }
}

bool Program::star(std::u16string_view text, int pc, int& sp, bool memo) const {
  const Inst& in = code[static_cast<std::size_t>(pc)];
  const Inst& body = code[static_cast<std::size_t>(pc) + 1];
  const int n = static_cast<int>(text.size());
  const int first = sp;
  if (in.flag) {
    if (memo && explored(in, sp, text.size())) return false;
    stack->push({4, pc, sp});
    return true;
  }
  // Take all it can, up to a place explored before (where nothing is left to
  // try), then leave from the last place, keeping the earlier ones to go back to.
  if (memo && explored(in, sp, text.size())) return false;
  Visited* marks = memo ? visited.get() : nullptr;  // there once the search runs long
  int last = sp;
  if (!marks) {
    last = takeRun(body, text, sp);
  } else {
    while (last < n && takes(body, text[static_cast<std::size_t>(last)])) {
      ++last;
      if (marks->seen(in.split, last)) {
        --last;
        break;
      }
    }
  }
  step(memo, static_cast<uint64_t>(last - first) + 1);
  last = leaveAt(text, pc, last, first);
  if (last < first) return false;
  if (last > first) stack->push({3, pc, last - 1, first});
  sp = last;
  return true;
}

Regex::Regex(std::u16string_view pattern, Flags flags) : program_(std::make_unique<Program>()) {
  program_->flags = flags;
  Parser parser(pattern, program_->classes);
  NodePtr root = parser.parse();
  program_->groups = parser.groups();
  Compiler compiler(*program_);
  compiler.node(*root);
  compiler.emit({Op::Match});
  while (program_->code[static_cast<std::size_t>(program_->lead)].op == Op::Save) ++program_->lead;
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

int Regex::groupCount() const noexcept { return program_->groups; }

bool Regex::search(std::u16string_view text, std::size_t from, std::vector<int>& captures,
                   const std::atomic<bool>* stop) const {
  Program& p = *program_;
  p.stop = stop;
  std::vector<int> regs(static_cast<std::size_t>(p.registers), -1);
  // One visited set serves every start position: a branch that failed at a
  // position fails there whatever the match began with.
  std::size_t positions = text.size() + 1;
  p.memoizable = !p.hasBackrefs && p.splits > 0 && static_cast<std::size_t>(p.splits) <= kMaxVisitedBits / positions;
  if (!p.spare) p.spare = std::make_unique<Stack>();
  p.spare->cut(0);
  p.stack = p.spare.get();
  struct Release {
    Program& p;
    ~Release() {
      p.visited.reset();
      p.stack = nullptr;
      // A stack grown large by one search gives its memory back.
      if (p.spare->capacity() > Stack::kKept) p.spare.reset();
    }
  } release{p};
  p.steps = 0;
  p.nextPoll = 0x10000;
  p.unprunedSteps = 0;
  p.budget = kStepBudget + kStepsPerCharacter * (text.size() - std::min(from, text.size()));
  for (std::size_t start = from; start <= text.size(); ++start) {
    start = p.nextStart(text, start);
    if (start > text.size()) break;
    captures.assign(static_cast<std::size_t>(2 * (p.groups + 1)), -1);
    int sp = static_cast<int>(start);
    if (p.run(text, 0, sp, captures, regs, true)) {
      captures[0] = static_cast<int>(start);
      captures[1] = sp;
      return true;
    }
  }
  return false;
}

}  // namespace vbscript::regex
