/*
 * Turns the text of a script, or of a single expression, into a syntax tree by recursive descent
 * over a token list made beforehand. Statements are read by one function per construct, operands
 * and operators by precedence climbing, and the two meet in expression(). A Context goes down with
 * the statements and says what encloses them, which decides whether an Exit, a Property or a
 * procedure is legal there. The functions share one token position and one depth counter; a
 * function leaves the position on the first token it did not use, and the next carries on from
 * there. A CompileError from any of them abandons the parse.
 */
#include "Parser.h"

#include <initializer_list>

#include "CompileStack.h"
#include "Lexer.h"
#include "ScriptError.h"
#include "automation/VString.h"

namespace vbscript {

namespace {

// Deepest nesting of blocks, expressions and member or index chains, and the
// longest operator chain, that a script may have: deeper text is rejected with
// "Out of stack space". Texts that may nest deeply are parsed and compiled on
// a stack sized for this budget (CompileStack.h); operator chains are built
// and compiled without recursion.
constexpr int kMaxNesting = kMaxCompileNesting;
// 1 << 18 allows 262144 operators in one run of binaryRest(). A parenthesised operand, or one
// built with a tighter operator, is read by another call with a count of its own.
constexpr int kMaxChain = 1 << 18;

// What encloses the statement being parsed. It is passed by reference through nested blocks, so a
// loop must lower its counter again after its body. A procedure starts a fresh one, which keeps an
// Exit Do in its body from counting a loop outside it. procKind means something only while
// inProcedure is set.
struct Context {
  bool inClass = false;
  bool inProcedure = false;
  ProcKind procKind = ProcKind::Sub;
  int doDepth = 0;
  int forDepth = 0;
  // True inside the body of a one-line If, where Else ends a statement just as a newline does.
  bool singleLine = false;
};

class Parser {
 public:
  // The tokens must not be empty and must finish with an End token: cur() indexes without a check,
  // and the loops rely on meeting End to stop. The list is not changed after construction, so
  // references to tokens stay valid across advance().
  explicit Parser(std::vector<Token> tokens, bool executed = false) : t_(std::move(tokens)), executed_(executed) {}

  // Option lines are taken first, and repeating them is harmless. After the first other statement
  // the word Option is an error.
  ScriptAst script() {
    ScriptAst ast;
    Context ctx;
    skipSeparators();
    while (kind() == Tok::Option) {
      optionExplicit();
      ast.optionExplicit = true;
      skipSeparators();
    }
    while (kind() != Tok::End) {
      if (kind() == Tok::Option) fail(cerr::ExpectedStatement);
      ast.statements.push_back(statement(ctx));
      // This checks the end without consuming it, so "x = 1 y = 2" on one line fails here. The
      // separators themselves go in the next step.
      endOfStatement(ctx);
      skipSeparators();
    }
    return ast;
  }

  // Skips newlines around the expression but not colons, so "1 + 2 : 3" fails with
  // ExpectedEndOfStatement.
  ExprPtr expressionOnly() {
    skipNewlines();
    ExprPtr e = expression();
    skipNewlines();
    if (kind() != Tok::End) fail(cerr::ExpectedEndOfStatement);
    return e;
  }

 private:
  // ---- token access ----
  const Token& cur() const { return t_[pos_]; }
  // Looking past the last token yields the last token again, so callers can peek at the end of the
  // text without a range check.
  const Token& peekTok(std::size_t k = 1) const { return t_[pos_ + k < t_.size() ? pos_ + k : t_.size() - 1]; }
  Tok kind() const { return cur().kind; }
  // Stays on the last token instead of running off the list, so End can be seen any number of
  // times.
  void advance() {
    if (pos_ + 1 < t_.size()) ++pos_;
  }
  bool accept(Tok k) {
    if (kind() != k) return false;
    advance();
    return true;
  }
  void expect(Tok k, int32_t error) {
    if (!accept(k)) fail(error);
  }
  // Reports the position of the current token. Code that has already moved past the place to blame
  // throws CompileError itself with a saved token, as callOrAssign() does.
  [[noreturn]] void fail(int32_t number) { throw CompileError(number, cur().line, cur().column); }
  // Matches words that have no token kind of their own here, such as Explicit, Step, Default or
  // Property, in any letter case. They arrive as identifiers, so they stay usable as names
  // wherever no check for them comes first.
  bool isWord(std::u16string_view w) const {
    return kind() == Tok::Identifier && automation::equalsNoCase(cur().text, w);
  }
  std::u16string identifier() {
    if (kind() != Tok::Identifier) fail(cerr::ExpectedIdentifier);
    std::u16string name = cur().text;
    advance();
    return name;
  }
  // "Property Get|Let|Set" starts a property; "Property" alone is an ordinary name.
  bool propertyHeader() const {
    // Looks one token ahead without consuming, so "Property = 5" can still be read as an
    // assignment. Set has its own token kind, while Get and Let are compared as text.
    if (!isWord(u"Property")) return false;
    const Token& next = peekTok();
    return next.kind == Tok::Set || (next.kind == Tok::Identifier && (automation::equalsNoCase(next.text, u"Get") ||
                                                                      automation::equalsNoCase(next.text, u"Let")));
  }
  // A member name after ".": any word, keywords included.
  std::u16string memberName() { return identifier(); }

  void skipSeparators() {
    while (kind() == Tok::Newline || kind() == Tok::Colon) advance();
  }
  void skipNewlines() {
    while (kind() == Tok::Newline) advance();
  }
  // A test that consumes nothing. End here is the end of the text and EndKw the word End. Next,
  // Loop and Wend are not in the list, so they need a separator before them.
  bool atStatementEnd(const Context& ctx) const {
    Tok k = kind();
    // "End ..." may close a block on the line of its last statement: "Sub s() x = 1 End Sub".
    return k == Tok::Newline || k == Tok::Colon || k == Tok::End || k == Tok::EndKw ||
           (ctx.singleLine && k == Tok::Else);
  }
  void endOfStatement(const Context& ctx) {
    if (!atStatementEnd(ctx)) fail(cerr::ExpectedEndOfStatement);
  }

  // Counts one level of recursion for as long as it lives. Both statement() and binary() hold one,
  // so an expression inside a statement is already two levels deep. When the constructor throws,
  // the destructor does not run and depth_ stays raised, which is harmless because nothing here
  // catches the error and the parse is over.
  struct DepthGuard {
    explicit DepthGuard(Parser& p) : p_(p) {
      if (++p_.depth_ > kMaxNesting) throw CompileError(automation::err::OutOfStackSpace, p.cur().line, p.cur().column);
    }
    ~DepthGuard() { --p_.depth_; }
    Parser& p_;
  };

  // Makes a node that carries the position of the given token. The token may be one already
  // passed, which lets a declaration point at its first word, such as Public, though the node is
  // made later.
  template <class T>
  std::unique_ptr<T> at(const Token& tok) {
    auto s = std::make_unique<T>();
    s->line = tok.line;
    s->column = tok.column;
    return s;
  }

  ExprPtr makeExpr(ExprKind k, const Token& tok) {
    auto e = std::make_unique<Expr>();
    e->kind = k;
    e->line = tok.line;
    e->column = tok.column;
    return e;
  }

  // ---- statements ----
  void optionExplicit() {
    advance();
    if (!isWord(u"Explicit")) fail(cerr::SyntaxError);
    advance();
    endOfStatement(Context{});
  }

  // Chooses the construct by the first token. Some cases advance past their keyword here and hand
  // on tok for the position, while the others leave the keyword for the function they call; keep
  // the two sides in step when changing either.
  StmtPtr statement(Context& ctx) {
    DepthGuard guard(*this);
    const Token& tok = cur();
    switch (kind()) {
      case Tok::Dim: advance(); return dim(ctx, Visibility::Default, tok);
      case Tok::ReDim: return redim();
      case Tok::Const: advance(); return constant(Visibility::Default, tok);
      case Tok::Public:
      case Tok::Private: return declaration(ctx);
      case Tok::Sub:
      case Tok::Function: return procedureOrFail(ctx, Visibility::Default, false, tok);
      case Tok::Class: return classDecl(ctx);
      case Tok::If: return ifStatement(ctx);
      case Tok::Select: return selectStatement(ctx);
      case Tok::For: return forStatement(ctx);
      case Tok::Do: return doStatement(ctx);
      case Tok::While: return whileStatement(ctx);
      case Tok::With: return withStatement(ctx);
      case Tok::Exit: return exitStatement(ctx);
      case Tok::On: return onError();
      case Tok::Erase: return eraseStatement();
      case Tok::Call: return callStatement();
      case Tok::Set: advance(); return assignment(ctx, true, tok);
      case Tok::Next: fail(cerr::UnexpectedNext);
      case Tok::Loop: fail(cerr::LoopWithoutDo);
      case Tok::Identifier:
        // This has to come before the other identifier cases, or "Property Get x" would be read as
        // a call of something named Property.
        if (propertyHeader()) {
          if (!ctx.inClass) fail(cerr::MustBeInsideClass);
          return procedureOrFail(ctx, Visibility::Default, false, tok);
        }
        // Let is a keyword only when something assignable follows. "Let x = 1" is an assignment to
        // x, while "Let = 1" falls through and assigns to a variable named Let.
        if (isWord(u"Let") &&
            (peekTok().kind == Tok::Identifier || peekTok().kind == Tok::Dot || peekTok().kind == Tok::Me)) {
          advance();
          return assignment(ctx, false, tok);
        }
        // Stop standing alone becomes a statement that does nothing; "Stop = 1" or "Stop x" goes
        // on to callOrAssign() as an ordinary name.
        if (isWord(u"Stop") &&
            (peekTok().kind == Tok::Newline || peekTok().kind == Tok::Colon || peekTok().kind == Tok::End)) {
          advance();
          return plainStatement(tok, StmtKind::Nop);
        }
        return callOrAssign(ctx);
      case Tok::Dot:
      case Tok::Me: return callOrAssign(ctx);
      default: fail(cerr::ExpectedStatement);
    }
  }

  StmtPtr plainStatement(const Token& tok, StmtKind k) {
    auto s = std::make_unique<Stmt>(k);
    s->line = tok.line;
    s->column = tok.column;
    return s;
  }

  // Statements up to the end of the text or a word that closes a block; the
  // construct that owns the block checks that it is its own closing word.
  StmtList block(Context& ctx, std::initializer_list<Tok>) {
    StmtList body;
    for (;;) {
      skipSeparators();
      Tok k = kind();
      // Stops at the closing word of any construct, not just the caller's. In "For ... Loop" the
      // block ends at Loop and closeNext() then reports ExpectedNext, which names the construct
      // left open.
      if (k == Tok::End || k == Tok::EndKw || k == Tok::Next || k == Tok::Loop || k == Tok::Wend || k == Tok::Case ||
          k == Tok::Else || k == Tok::ElseIf) {
        break;
      }
      body.push_back(statement(ctx));
      endOfStatement(ctx);
    }
    return body;
  }

  // "End <what>" closing a block.
  void endBlock(Tok what, int32_t missingError) {
    // Two different errors: one when the word End is absent, the other when End is followed by the
    // wrong word, as in "If ... End Sub".
    if (kind() != Tok::EndKw) fail(cerr::ExpectedEnd);
    advance();
    if (kind() != what) fail(missingError);
    advance();
  }

  // Expects the position just after Dim, Public or Private; tok is that earlier word. "Dim a()"
  // gives an array with no bounds, "Dim a(2, 3)" one with two bounds, and a plain "Dim a" leaves
  // isArray unset.
  std::unique_ptr<DimStmt> dim(Context&, Visibility vis, const Token& tok) {
    auto s = at<DimStmt>(tok);
    s->visibility = vis;
    do {
      VarDecl v;
      v.line = cur().line;
      v.column = cur().column;
      v.name = identifier();
      if (accept(Tok::LParen)) {
        v.isArray = true;
        if (!accept(Tok::RParen)) {
          do {
            // A bound must be a single number token that is not a Double, so 2.5, a name or a
            // signed number is refused. ReDim takes whole expressions instead.
            if (kind() != Tok::Number || !cur().value.isNumeric() || cur().value.vt() == automation::vtDouble) {
              fail(cerr::ExpectedInteger);
            }
            ExprPtr b = makeExpr(ExprKind::Literal, cur());
            b->value = cur().value;
            advance();
            v.bounds.push_back(std::move(b));
          } while (accept(Tok::Comma));
          expect(Tok::RParen, cerr::ExpectedRParen);
        }
      }
      s->vars.push_back(std::move(v));
    } while (accept(Tok::Comma));
    return s;
  }

  StmtPtr redim() {
    auto s = at<ReDimStmt>(cur());
    advance();
    s->preserve = accept(Tok::Preserve);
    do {
      VarDecl v;
      v.line = cur().line;
      v.column = cur().column;
      v.name = identifier();
      v.isArray = true;
      // Unlike Dim, the parentheses are required and must hold at least one bound, since
      // expression() fails on an empty pair.
      expect(Tok::LParen, cerr::ExpectedLParen);
      do {
        v.bounds.push_back(expression());
      } while (accept(Tok::Comma));
      expect(Tok::RParen, cerr::ExpectedRParen);
      s->vars.push_back(std::move(v));
    } while (accept(Tok::Comma));
    return s;
  }

  std::unique_ptr<ConstStmt> constant(Visibility vis, const Token& tok) {
    auto s = at<ConstStmt>(tok);
    s->visibility = vis;
    do {
      std::u16string name = identifier();
      expect(Tok::Eq, cerr::ExpectedEquals);
      // No operators are read here. For "Const a = 1 + 2" the value ends after 1, and the caller's
      // check for the end of the statement then rejects the "+".
      ExprPtr value = constantValue();
      s->items.emplace_back(std::move(name), std::move(value));
    } while (accept(Tok::Comma));
    return s;
  }

  // A literal, possibly signed or parenthesised, or the name of another constant.
  ExprPtr constantValue() {
    const Token& tok = cur();
    // The parentheses leave no trace in the tree: "(5)" gives the same node as "5", where
    // primary() would wrap it in a Paren node.
    if (accept(Tok::LParen)) {
      ExprPtr inner = constantValue();
      expect(Tok::RParen, cerr::ExpectedRParen);
      return inner;
    }
    if (kind() == Tok::Minus || kind() == Tok::Plus) {
      bool neg = kind() == Tok::Minus;
      advance();
      // Recursion lets signs and parentheses mix: "-(+3)" becomes Neg over Plus over the literal
      // 3. The sign stays a Unary node and is not folded into the value.
      ExprPtr operand = constantValue();
      ExprPtr e = makeExpr(ExprKind::Unary, tok);
      e->op = neg ? OpKind::Neg : OpKind::Plus;
      e->object = std::move(operand);
      return e;
    }
    switch (kind()) {
      case Tok::Number:
      case Tok::String:
      case Tok::Date:
      case Tok::True:
      case Tok::False:
      case Tok::Empty:
      case Tok::Null:
      case Tok::Nothing: return primary();
      case Tok::Identifier: {
        ExprPtr e = makeExpr(ExprKind::Name, tok);
        e->name = identifier();
        return e;
      }
      default: fail(cerr::ExpectedLiteral);
    }
  }

  // Handles what may follow Public or Private: a procedure, a Const or a list of variables.
  // Default is looked for first and must be followed by a procedure, so it cannot mark a variable
  // or a constant.
  StmtPtr declaration(Context& ctx) {
    const Token& tok = cur();
    Visibility vis = kind() == Tok::Public ? Visibility::Public : Visibility::Private;
    advance();
    bool isDefault = false;
    if (isWord(u"Default")) {
      if (!ctx.inClass) fail(cerr::MustBeInsideClass);
      if (vis != Visibility::Public) fail(cerr::DefaultNeedsPublic);
      isDefault = true;
      advance();
      if (kind() != Tok::Sub && kind() != Tok::Function && !propertyHeader()) {
        fail(cerr::DefaultOnlyOnProcedure);
      }
    }
    if (kind() == Tok::Sub || kind() == Tok::Function || propertyHeader()) {
      return procedureOrFail(ctx, vis, isDefault, tok);
    }
    if (kind() == Tok::Const) {
      advance();
      return constant(vis, tok);
    }
    // Without this check "Public Dim x" would still fail in identifier(), with the same error;
    // here the refusal is explicit.
    if (kind() == Tok::Dim) fail(cerr::ExpectedIdentifier);
    return dim(ctx, vis, tok);
  }

  // Procedures do not nest. Members of a class reach procedure() directly from classDecl(), which
  // has already refused to start inside a procedure.
  StmtPtr procedureOrFail(Context& ctx, Visibility vis, bool isDefault, const Token& tok) {
    if (ctx.inProcedure) fail(cerr::SyntaxError);
    return procedure(ctx, vis, isDefault, tok);
  }

  std::unique_ptr<ProcDecl> procedure(Context& outer, Visibility vis, bool isDefault, const Token& tok) {
    auto p = at<ProcDecl>(tok);
    p->visibility = vis;
    p->isDefault = isDefault;
    Tok endWord;
    int32_t endError;
    if (accept(Tok::Sub)) {
      p->procKind = ProcKind::Sub;
      endWord = Tok::Sub;
      endError = cerr::ExpectedSub;
    } else if (accept(Tok::Function)) {
      p->procKind = ProcKind::Function;
      endWord = Tok::Function;
      endError = cerr::ExpectedFunction;
    } else {
      if (!outer.inClass) fail(cerr::MustBeInsideClass);
      // The other two kinds were consumed by accept(); here the word Property is passed, then the
      // word after it is tested while still current and passed in turn.
      advance();  // Property
      if (isWord(u"Get"))
        p->procKind = ProcKind::PropertyGet;
      else if (isWord(u"Let"))
        p->procKind = ProcKind::PropertyLet;
      else if (kind() == Tok::Set)
        p->procKind = ProcKind::PropertySet;
      else
        fail(cerr::ExpectedLetSetGet);
      advance();
      // Property has no token kind of its own, so Identifier stands for it, and the closing code
      // below compares the word itself instead of calling endBlock().
      endWord = Tok::Identifier;
      endError = cerr::ExpectedProperty;
      if (isDefault && p->procKind != ProcKind::PropertyGet) fail(cerr::DefaultOnlyOnGet);
    }
    p->name = identifier();
    if (accept(Tok::LParen)) {
      if (!accept(Tok::RParen)) {
        do {
          Param prm;
          prm.line = cur().line;
          prm.column = cur().column;
          // ByRef may be written or left out with the same result; ByVal alone sets the flag.
          if (accept(Tok::ByVal))
            prm.byVal = true;
          else
            accept(Tok::ByRef);
          prm.name = identifier();
          if (accept(Tok::LParen)) {
            expect(Tok::RParen, cerr::ExpectedRParen);
            prm.isArray = true;
          }
          p->params.push_back(std::move(prm));
        } while (accept(Tok::Comma));
        expect(Tok::RParen, cerr::ExpectedRParen);
      }
    }
    // A Let or Set property receives the assigned value as an argument, so it needs at least one
    // parameter. With an index as well, "x.Item(1) = 5" needs two.
    if ((p->procKind == ProcKind::PropertyLet || p->procKind == ProcKind::PropertySet) && p->params.empty()) {
      fail(cerr::LetSetNeedsArgument);
    }
    // The two names are special only for a Sub in a class. Elsewhere a procedure of the same name
    // may have parameters.
    if (outer.inClass && p->procKind == ProcKind::Sub && !p->params.empty() &&
        (automation::equalsNoCase(p->name, u"Class_Initialize") ||
         automation::equalsNoCase(p->name, u"Class_Terminate"))) {
      fail(cerr::InitTerminateArgs);
    }
    // The body may start on the header's line: "Sub s() x = 1".
    Context ctx;
    ctx.inClass = outer.inClass;
    ctx.inProcedure = true;
    ctx.procKind = p->procKind;
    p->body = block(ctx, {});
    // Taken before the closing words are consumed, so the recorded end is the position of the word
    // End.
    p->endLine = cur().line;
    p->endColumn = cur().column;
    if (endWord == Tok::Identifier) {
      if (kind() != Tok::EndKw) fail(cerr::ExpectedEnd);
      advance();
      if (!isWord(u"Property")) fail(endError);
      advance();
    } else {
      endBlock(endWord, endError);
    }
    return p;
  }

  // Accepts only declarations between the header and End Class; any other token is reported as a
  // missing End. Classes cannot stand in a procedure or in another class.
  StmtPtr classDecl(Context& ctx) {
    if (ctx.inProcedure || ctx.inClass) fail(cerr::SyntaxError);
    auto c = at<ClassDecl>(cur());
    advance();
    c->name = identifier();
    endOfStatement(ctx);
    Context inner;
    inner.inClass = true;
    for (;;) {
      skipSeparators();
      if (kind() == Tok::EndKw || kind() == Tok::End) break;
      const Token& tok = cur();
      if (kind() == Tok::Dim) {
        advance();
        // Dim in a class makes a public member, a Const without a modifier a private one.
        // Procedures without a modifier keep Default.
        c->members.push_back(dim(inner, Visibility::Public, tok));
      } else if (kind() == Tok::Const) {
        advance();
        c->members.push_back(constant(Visibility::Private, tok));
      } else if (kind() == Tok::Public || kind() == Tok::Private) {
        c->members.push_back(declaration(inner));
      } else if (kind() == Tok::Sub || kind() == Tok::Function || propertyHeader()) {
        c->members.push_back(procedure(inner, Visibility::Default, false, tok));
      } else {
        fail(cerr::ExpectedEnd);
      }
      endOfStatement(inner);
    }
    endBlock(Tok::Class, cerr::ExpectedClass);
    return c;
  }

  // Reads both forms of If, chosen by the token after Then: a newline or the end of the text opens
  // a block that needs End If, anything else a one-line body. Branches are stored in source order,
  // and an Else branch is one whose condition was never set.
  StmtPtr ifStatement(Context& ctx) {
    auto s = at<IfStmt>(cur());
    advance();
    IfBranch first;
    first.line = s->line;
    first.column = s->column;
    first.condition = expression();
    expect(Tok::Then, cerr::ExpectedThen);
    // Anything after Then on its line, a ':' too, makes the one-line form.
    if (kind() != Tok::Newline && kind() != Tok::End) {
      singleLineIf(ctx, *s, std::move(first));
      return s;
    }
    first.body = block(ctx, {Tok::ElseIf, Tok::Else});
    s->branches.push_back(std::move(first));
    while (kind() == Tok::ElseIf) {
      IfBranch b;
      b.line = cur().line;
      b.column = cur().column;
      advance();
      b.condition = expression();
      expect(Tok::Then, cerr::ExpectedThen);
      b.body = block(ctx, {Tok::ElseIf, Tok::Else});
      s->branches.push_back(std::move(b));
    }
    if (kind() == Tok::Else) {
      IfBranch b;
      b.line = cur().line;
      b.column = cur().column;
      advance();
      b.body = block(ctx, {Tok::ElseIf, Tok::Else});
      // Else must be the last branch. A second Else or a later ElseIf ends the block just read and
      // is refused here.
      if (kind() == Tok::ElseIf || kind() == Tok::Else) fail(cerr::ExpectedEnd);
      s->branches.push_back(std::move(b));
    }
    endBlock(Tok::If, cerr::ExpectedIf);
    return s;
  }

  StmtList singleLineBody(Context& ctx) {
    // A copy, so that singleLine ends with this body and does not leak into the statements after
    // the If.
    Context inner = ctx;
    inner.singleLine = true;
    StmtList body;
    for (;;) {
      if (kind() == Tok::Newline || kind() == Tok::End || kind() == Tok::Else || kind() == Tok::EndKw) break;
      if (kind() == Tok::Colon) {
        advance();
        continue;
      }
      body.push_back(statement(inner));
      endOfStatement(inner);
    }
    return body;
  }

  // An Else goes to the nearest open If. In "If a Then If b Then x Else y Else z" the inner If
  // takes "Else y" and its body stops at the second Else, which the outer If then takes.
  void singleLineIf(Context& ctx, IfStmt& s, IfBranch first) {
    first.body = singleLineBody(ctx);
    s.branches.push_back(std::move(first));
    if (kind() == Tok::Else) {
      IfBranch b;
      b.line = cur().line;
      b.column = cur().column;
      advance();
      b.body = singleLineBody(ctx);
      s.branches.push_back(std::move(b));
    }
    // A one-line If may still be closed: "If c Then x = 1 Else x = 3 End If".
    if (kind() == Tok::EndKw && peekTok().kind == Tok::If) {
      advance();
      advance();
    }
  }

  StmtPtr selectStatement(Context& ctx) {
    auto s = at<SelectStmt>(cur());
    advance();
    expect(Tok::Case, cerr::ExpectedCase);
    s->subject = expression();
    endOfStatement(ctx);
    skipSeparators();
    // Only separators may stand between the subject and the first Case. A Select with no Case at
    // all is accepted if End Select follows.
    while (kind() == Tok::Case) {
      CaseClause clause;
      clause.line = cur().line;
      clause.column = cur().column;
      advance();
      if (accept(Tok::Else)) {
        clause.isElse = true;
      } else {
        // "Case 1, 5 To 9, Is > 20" gives three tests in one clause: a value, a range and a
        // comparison.
        do {
          clause.tests.push_back(caseTest());
        } while (accept(Tok::Comma));
      }
      // Saved before the clause is moved into the list, since it is needed afterwards to refuse a
      // Case that follows Case Else.
      bool wasElse = clause.isElse;
      clause.body = block(ctx, {Tok::Case});
      s->cases.push_back(std::move(clause));
      if (wasElse && kind() == Tok::Case) fail(cerr::ExpectedEnd);
    }
    s->endLine = cur().line;
    s->endColumn = cur().column;
    endBlock(Tok::Select, cerr::ExpectedSelect);
    return s;
  }

  CaseTest caseTest() {
    CaseTest t;
    // Is at the start must be followed by a comparison operator. The subject is not repeated in
    // the tree; only the operator and its right side are kept.
    if (accept(Tok::Is)) {
      t.kind = CaseTest::Is;
      switch (kind()) {
        case Tok::Eq: t.op = OpKind::Eq; break;
        case Tok::Ne: t.op = OpKind::Ne; break;
        case Tok::Lt: t.op = OpKind::Lt; break;
        case Tok::Le: t.op = OpKind::Le; break;
        case Tok::Gt: t.op = OpKind::Gt; break;
        case Tok::Ge: t.op = OpKind::Ge; break;
        default: fail(cerr::SyntaxError);
      }
      advance();
      t.first = expression();
      return t;
    }
    t.first = expression();
    if (accept(Tok::To)) {
      t.kind = CaseTest::Range;
      t.second = expression();
    }
    return t;
  }

  ExprPtr loopVariable() {
    // Only a plain name can control a loop. "For a.b = 1 To 3" gets past this with a and then
    // fails on the missing "=".
    if (kind() != Tok::Identifier) fail(cerr::InvalidForControl);
    ExprPtr v = makeExpr(ExprKind::Name, cur());
    v->name = identifier();
    return v;
  }

  StmtPtr forStatement(Context& ctx) {
    const Token& tok = cur();
    advance();
    if (accept(Tok::Each)) {
      auto s = at<ForEachStmt>(tok);
      s->var = loopVariable();
      expect(Tok::In, cerr::ExpectedIn);
      s->collection = expression();
      endOfStatement(ctx);
      ++ctx.forDepth;
      s->body = block(ctx, {Tok::Next});
      --ctx.forDepth;
      s->nextLine = cur().line;
      s->nextColumn = cur().column;
      closeNext();
      return s;
    }
    auto s = at<ForStmt>(tok);
    s->var = loopVariable();
    expect(Tok::Eq, cerr::ExpectedEquals);
    s->from = expression();
    expect(Tok::To, cerr::ExpectedTo);
    s->to = expression();
    // The expression after To ends by itself before Step, because an identifier has no operator
    // precedence. Without a Step the field stays unset.
    if (isWord(u"Step")) {
      advance();
      s->step = expression();
    }
    endOfStatement(ctx);
    // Raised after the header and lowered before Next, so it covers just the body, where
    // exitStatement() reads it.
    ++ctx.forDepth;
    s->body = block(ctx, {Tok::Next});
    --ctx.forDepth;
    s->nextLine = cur().line;
    s->nextColumn = cur().column;
    closeNext();
    return s;
  }

  void closeNext() {
    if (kind() != Tok::Next) fail(cerr::ExpectedNext);
    advance();
    if (kind() == Tok::Identifier) advance();
  }

  // The condition may stand after Do, after Loop or nowhere, and conditionFirst records which.
  // With none the condition stays null.
  StmtPtr doStatement(Context& ctx) {
    auto s = at<DoStmt>(cur());
    advance();
    if (kind() == Tok::While || kind() == Tok::Until) {
      s->until = kind() == Tok::Until;
      advance();
      s->condition = expression();
      s->conditionFirst = true;
    } else if (!atStatementEnd(ctx)) {
      fail(cerr::ExpectedWhileUntilOrEnd);
    }
    endOfStatement(ctx);
    ++ctx.doDepth;
    s->body = block(ctx, {Tok::Loop});
    --ctx.doDepth;
    s->loopLine = cur().line;
    s->loopColumn = cur().column;
    if (kind() != Tok::Loop) fail(cerr::ExpectedLoop);
    advance();
    if (kind() == Tok::While || kind() == Tok::Until) {
      // A condition is allowed at one end only: "Do While a ... Loop Until b" fails at Until.
      if (s->condition) fail(cerr::ExpectedEndOfStatement);
      s->until = kind() == Tok::Until;
      advance();
      s->condition = expression();
      s->conditionFirst = false;
    }
    return s;
  }

  // While ... Wend is built as a DoStmt marked by isWhileWend. It raises doDepth as Do does, so
  // Exit Do passes the check inside it.
  StmtPtr whileStatement(Context& ctx) {
    auto s = at<DoStmt>(cur());
    advance();
    s->isWhileWend = true;
    s->condition = expression();
    endOfStatement(ctx);
    ++ctx.doDepth;
    s->body = block(ctx, {Tok::Wend});
    --ctx.doDepth;
    s->loopLine = cur().line;
    s->loopColumn = cur().column;
    if (kind() != Tok::Wend) fail(cerr::ExpectedWend);
    advance();
    return s;
  }

  StmtPtr withStatement(Context& ctx) {
    auto s = at<WithStmt>(cur());
    advance();
    s->object = expression();
    endOfStatement(ctx);
    s->body = block(ctx, {});
    s->endLine = cur().line;
    s->endColumn = cur().column;
    endBlock(Tok::With, cerr::ExpectedWith);
    return s;
  }

  // Checks that the named construct encloses the statement. Loops are judged by their counters, so
  // Exit For is accepted from a Do loop nested in a For; procedures must match in kind.
  StmtPtr exitStatement(Context& ctx) {
    auto s = at<ExitStmt>(cur());
    advance();
    switch (kind()) {
      case Tok::Do:
        if (ctx.doDepth == 0) fail(cerr::InvalidExit);
        s->what = ExitKind::Do;
        break;
      case Tok::For:
        if (ctx.forDepth == 0) fail(cerr::InvalidExit);
        s->what = ExitKind::For;
        break;
      case Tok::Function:
        if (!ctx.inProcedure || ctx.procKind != ProcKind::Function) fail(cerr::InvalidExit);
        s->what = ExitKind::Function;
        break;
      case Tok::Sub:
        if (!ctx.inProcedure || ctx.procKind != ProcKind::Sub) fail(cerr::InvalidExit);
        s->what = ExitKind::Sub;
        break;
      default:
        if (!isWord(u"Property")) fail(cerr::SyntaxError);
        // One Exit Property serves Get, Let and Set alike, so the test is that the procedure is
        // neither a Sub nor a Function.
        if (!ctx.inProcedure || ctx.procKind == ProcKind::Sub || ctx.procKind == ProcKind::Function) {
          fail(cerr::InvalidExit);
        }
        s->what = ExitKind::Property;
        break;
    }
    advance();
    return s;
  }

  StmtPtr onError() {
    auto s = at<OnErrorStmt>(cur());
    advance();
    if (!isWord(u"Error")) fail(cerr::SyntaxError);
    advance();
    if (isWord(u"Resume")) {
      advance();
      if (kind() != Tok::Next) fail(cerr::SyntaxError);
      advance();
      s->resumeNext = true;
    } else if (isWord(u"GoTo")) {
      advance();
      // The text is compared as well as the kind, so just the digit 0 is accepted and no other
      // spelling of zero.
      if (kind() != Tok::Number || !cur().value.isNumeric() || cur().text != u"0") fail(cerr::SyntaxError);
      advance();
      s->resumeNext = false;
    } else {
      fail(cerr::SyntaxError);
    }
    return s;
  }

  StmtPtr eraseStatement() {
    auto s = at<EraseStmt>(cur());
    advance();
    do {
      s->names.push_back(identifier());
    } while (accept(Tok::Comma));
    return s;
  }

  StmtPtr callStatement() {
    auto s = at<CallStmt>(cur());
    advance();
    // "Call (New C).M": the object may be an expression in parentheses.
    if (kind() != Tok::LParen) {
      // All parentheses after the name are an argument list here, so "Call f(a, b)" is legal and a
      // single argument is not wrapped in a Paren node as it is in callOrAssign().
      s->call = chain();
      return s;
    }
    s->call = postfix(primary());
    return s;
  }

  StmtPtr assignment(Context& ctx, bool isSet, const Token& tok) {
    auto s = at<AssignStmt>(tok);
    s->isSet = isSet;
    s->target = chain();
    expect(Tok::Eq, cerr::ExpectedEquals);
    s->value = expression();
    (void)ctx;
    return s;
  }

  // A statement that starts with a name: an assignment or a call.
  StmtPtr callOrAssign(Context& ctx) {
    const Token& tok = cur();
    ExprPtr target = chain();
    if (kind() == Tok::Eq) {
      advance();
      auto s = at<AssignStmt>(tok);
      s->target = std::move(target);
      s->value = expression();
      return s;
    }
    auto s = at<CallStmt>(tok);
    if (atStatementEnd(ctx)) {
      if (target->kind == ExprKind::Call && target->parens) {
        // The list turned out to be too long after it had been read, so the error points back at
        // the start of the statement.
        if (target->args.size() > 1) throw CompileError(cerr::ParenthesesOnSubCall, tok.line, tok.column);
        if (target->args.size() == 1 && target->args[0]->kind != ExprKind::Missing) {
          // Without Call, "f (x)" means f with the argument "(x)", which VBScript passes by value,
          // so the Paren node must be put back. "f()" has no argument to wrap.
          target->args[0] = paren(std::move(target->args[0]));
        }
      }
      s->call = std::move(target);
      return s;
    }
    ExprPtr call = makeExpr(ExprKind::Call, tok);
    if (target->kind == ExprKind::Call && target->parens) {
      // "Sub (a) + b, c": the parentheses belong to the first argument.
      if (target->args.size() != 1 || target->args[0]->kind == ExprKind::Missing) {
        fail(cerr::ExpectedEndOfStatement);
      }
      // chain() has taken "(a)" for an argument list, so it is undone. For "Show (a) + b, c" the a
      // becomes a Paren node, binaryRest() continues it to "(a) + b", and c follows as the second
      // argument.
      ExprPtr first = paren(std::move(target->args[0]));
      call->object = std::move(target->object);
      call->args.push_back(binaryRest(std::move(first), 0));
      while (accept(Tok::Comma)) call->args.push_back(argument(true));
    } else {
      if (target->kind != ExprKind::Name && target->kind != ExprKind::Member) {
        fail(cerr::ExpectedEndOfStatement);
      }
      call->object = std::move(target);
      call->args = argumentList(ctx);
    }
    s->call = std::move(call);
    return s;
  }

  ExprPtr paren(ExprPtr inner) {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Paren;
    // The position is that of the expression inside, and it must be read before inner is moved
    // away.
    e->line = inner->line;
    e->column = inner->column;
    e->object = std::move(inner);
    return e;
  }

  std::vector<ExprPtr> argumentList(const Context& ctx) {
    std::vector<ExprPtr> args;
    if (atStatementEnd(ctx)) return args;
    do {
      args.push_back(argument(true));
    } while (accept(Tok::Comma));
    return args;
  }

  ExprPtr argument(bool allowMissing) {
    // A skipped argument becomes a Missing node that keeps its place: "f 1, , 3" has three
    // arguments and "f(1,)" two. The token is not consumed.
    if (allowMissing && (kind() == Tok::Comma || kind() == Tok::RParen || kind() == Tok::Newline ||
                         kind() == Tok::Colon || kind() == Tok::End)) {
      return makeExpr(ExprKind::Missing, cur());
    }
    return expression();
  }

  // Name, Me or With member, followed by members and argument lists.
  ExprPtr chain() {
    const Token& tok = cur();
    ExprPtr e;
    if (kind() == Tok::Identifier) {
      e = makeExpr(ExprKind::Name, tok);
      e->name = identifier();
    } else if (kind() == Tok::Me) {
      advance();
      e = makeExpr(ExprKind::Me, tok);
    } else if (kind() == Tok::Dot) {
      advance();
      e = makeExpr(ExprKind::Member, tok);
      e->name = memberName();
    } else {
      fail(cerr::ExpectedStatement);
    }
    return postfix(std::move(e), true);
  }

  // In a statement, " .name" after a name starts an argument (a With member).
  ExprPtr postfix(ExprPtr e, bool statement = false) {
    int length = 0;
    for (;;) {
      // Each link nests one level deeper in the parsed form.
      if (++length > kMaxNesting - depth_) fail(automation::err::OutOfStackSpace);
      const Token& tok = cur();
      // The space decides: "Show.Title" is a member of Show, while "Show .Title" stops here and
      // passes the With member Title to Show as an argument.
      if (kind() == Tok::Dot && !(statement && tok.spaceBefore)) {
        advance();
        ExprPtr m = makeExpr(ExprKind::Member, tok);
        m->name = memberName();
        m->object = std::move(e);
        e = std::move(m);
      } else if (kind() == Tok::LParen) {
        advance();
        // "(F)(x)", "Call (((F)))(x)": a bare name in parentheses is the procedure called
        // with the list after it.
        if (e->kind == ExprKind::Paren) {
          const Expr* inner = e.get();
          while (inner->kind == ExprKind::Paren) inner = inner->object.get();
          // The parentheses are dropped only around a bare name. "(a.b)(0)" keeps its Paren node
          // and applies the list to the value inside.
          if (inner->kind == ExprKind::Name) {
            while (e->kind == ExprKind::Paren) e = std::move(e->object);
          }
        }
        ExprPtr c = makeExpr(ExprKind::Call, tok);
        c->parens = true;
        c->object = std::move(e);
        // An empty pair must be caught here, since argument(true) would turn "f()" into a call
        // with one missing argument.
        if (!accept(Tok::RParen)) {
          do {
            c->args.push_back(argument(true));
          } while (accept(Tok::Comma));
          expect(Tok::RParen, cerr::ExpectedRParen);
        }
        e = std::move(c);
      } else {
        return e;
      }
    }
  }

  // ---- expressions ----
  static int precedence(Tok k) {
    switch (k) {
      case Tok::Imp: return 1;
      case Tok::Eqv: return 2;
      case Tok::Xor: return 3;
      case Tok::Or: return 4;
      case Tok::And: return 5;
      case Tok::Eq:
      case Tok::Ne:
      case Tok::Lt:
      case Tok::Gt:
      case Tok::Le:
      case Tok::Ge:
      case Tok::Is: return 7;
      case Tok::Amp: return 8;
      case Tok::Plus:
      case Tok::Minus: return 9;
      case Tok::Mod: return 10;
      case Tok::Backslash: return 11;
      case Tok::Star:
      case Tok::Slash: return 12;
      case Tok::Caret: return 14;
      default: return -1;
    }
  }

  static OpKind binaryOp(Tok k) {
    switch (k) {
      case Tok::Imp: return OpKind::Imp;
      case Tok::Eqv: return OpKind::Eqv;
      case Tok::Xor: return OpKind::Xor;
      case Tok::Or: return OpKind::Or;
      case Tok::And: return OpKind::And;
      case Tok::Eq: return OpKind::Eq;
      case Tok::Ne: return OpKind::Ne;
      case Tok::Lt: return OpKind::Lt;
      case Tok::Gt: return OpKind::Gt;
      case Tok::Le: return OpKind::Le;
      case Tok::Ge: return OpKind::Ge;
      case Tok::Is: return OpKind::Is;
      case Tok::Amp: return OpKind::Concat;
      case Tok::Plus: return OpKind::Add;
      case Tok::Minus: return OpKind::Sub;
      case Tok::Mod: return OpKind::Mod;
      case Tok::Backslash: return OpKind::IntDiv;
      case Tok::Star: return OpKind::Mul;
      case Tok::Slash: return OpKind::Div;
      // Reached for Caret alone, because binaryRest() calls this after precedence() has accepted
      // the token. A new operator must be added to both tables or it would become a power.
      default: return OpKind::Pow;
    }
  }

  ExprPtr expression() { return binary(0); }

  // Reads one operand and the operators after it that bind at least as tightly as minPrec.
  ExprPtr binary(int minPrec) {
    DepthGuard guard(*this);
    return binaryRest(unary(), minPrec);
  }

  // Extends an operand already read, which lets callOrAssign() start from a first argument it has
  // rebuilt. The tree grows to the left in a loop, so a long chain of equal operators uses no
  // recursion.
  ExprPtr binaryRest(ExprPtr left, int minPrec) {
    int length = 0;
    for (;;) {
      int p = precedence(kind());
      if (p < 0 || p < minPrec) return left;
      if (++length > kMaxChain) fail(automation::err::OutOfStackSpace);
      const Token& tok = cur();
      OpKind op = binaryOp(kind());
      advance();
      // Asking for p + 1 makes operators of one level group to the left. In "10 - 4 - 3" the right
      // side is read with 10, stops before the second "-" at 9, and the result is (10 - 4) - 3 =
      // 3, not 9.
      ExprPtr right = binary(p + 1);
      ExprPtr b = makeExpr(ExprKind::Binary, tok);
      b->op = op;
      b->object = std::move(left);
      b->rhs = std::move(right);
      left = std::move(b);
    }
  }

  ExprPtr unary() {
    const Token& tok = cur();
    if (kind() == Tok::Minus || kind() == Tok::Plus) {
      bool neg = kind() == Tok::Minus;
      advance();
      // The sign binds tighter than every operator: -3^2 is 9.
      DepthGuard guard(*this);
      ExprPtr e = makeExpr(ExprKind::Unary, tok);
      e->op = neg ? OpKind::Neg : OpKind::Plus;
      // Calls itself directly for runs of signs such as "- - x", bypassing binary(), so it holds
      // its own depth guard.
      e->object = unary();
      return e;
    }
    if (kind() == Tok::Not) {
      advance();
      ExprPtr e = makeExpr(ExprKind::Unary, tok);
      e->op = OpKind::Not;
      // 7 is the level of the comparisons, so Not covers them but stops before And: "Not a = b And
      // c" is (Not (a = b)) And c.
      e->object = binary(7);
      return e;
    }
    return postfix(primary());
  }

  // A final newline counts as the end, so a text that finishes with a line break is treated like
  // one without.
  bool atEndOfText() { return kind() == Tok::End || (kind() == Tok::Newline && peekTok().kind == Tok::End); }

  ExprPtr primary() {
    const Token& tok = cur();
    ExprPtr e;
    switch (kind()) {
      case Tok::Number:
      case Tok::String:
        e = makeExpr(ExprKind::Literal, tok);
        e->value = tok.value;
        // Set for numbers and strings only; dates, Booleans, Empty, Null and Nothing leave it as
        // it was.
        e->literalConst = true;
        advance();
        return e;
      case Tok::Date:
        e = makeExpr(ExprKind::Literal, tok);
        e->value = tok.value;
        advance();
        return e;
      case Tok::True:
      case Tok::False:
        e = makeExpr(ExprKind::Literal, tok);
        // kind() must be read before advance(), after which it describes the following token.
        e->value = automation::Variant(kind() == Tok::True);
        advance();
        return e;
      case Tok::Empty:
        e = makeExpr(ExprKind::Literal, tok);
        advance();
        return e;
      case Tok::Null:
        e = makeExpr(ExprKind::Literal, tok);
        e->value = automation::Variant::null();
        advance();
        return e;
      case Tok::Nothing:
        e = makeExpr(ExprKind::Literal, tok);
        e->value = automation::Variant::nothing();
        advance();
        return e;
      case Tok::LParen: {
        advance();
        ExprPtr inner = expression();
        expect(Tok::RParen, cerr::ExpectedRParen);
        // The Paren node is kept because later steps tell "(x)" from "x": postfix() looks for it
        // when an argument list follows.
        return paren(std::move(inner));
      }
      case Tok::Identifier:
        e = makeExpr(ExprKind::Name, tok);
        e->name = identifier();
        return e;
      case Tok::Me: advance(); return makeExpr(ExprKind::Me, tok);
      case Tok::Dot:
        advance();
        e = makeExpr(ExprKind::Member, tok);
        e->name = memberName();
        return e;
      case Tok::New:
        advance();
        e = makeExpr(ExprKind::New, tok);
        e->name = identifier();
        return e;
      // An Execute text ending where an expression should follow is a plain syntax error.
      default: fail(executed_ && atEndOfText() ? cerr::SyntaxError : cerr::ExpectedExpression);
    }
  }

  std::vector<Token> t_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool executed_ = false;
};

}  // namespace

// Tokenizes the whole text before parsing begins. It runs on the caller's stack, so a caller with
// text that may nest deeply has to arrange the larger one first.
ScriptAst parseScript(std::u16string_view text, bool executed) { return Parser(tokenize(text), executed).script(); }

// Leaves executed at false, so an expression that breaks off reports ExpectedExpression and not
// SyntaxError.
ExprPtr parseExpression(std::u16string_view text) { return Parser(tokenize(text)).expressionOnly(); }

}  // namespace vbscript
