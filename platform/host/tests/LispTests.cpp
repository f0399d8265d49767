// The host's LISP evaluator: the forms it takes, the values symbols get, and the forms it
// refuses with a message.
#include "HostTestSupport.h"
#include "host/Commands.h"
#include "host/Database.h"
#include "host/Lisp.h"
#include "host/SysVars.h"

namespace {

using Lisp = HostTest;

std::string symbol_text(const char* name) {
  sds_resbuf* v = nullptr;
  if (sds_getsym(name, &v) != RTNORM || !v) return "?";
  std::string out;
  for (sds_resbuf* rb = v; rb; rb = rb->rbnext) {
    if (!out.empty()) out += ' ';
    switch (rb->restype) {
      case RTSTR: out += "str:" + std::string(rb->resval.rstring); break;
      case RTSHORT: out += "short:" + std::to_string(rb->resval.rint); break;
      case RTLONG: out += "long:" + std::to_string(rb->resval.rlong); break;
      case RTREAL: out += "real:" + std::to_string(rb->resval.rreal); break;
      case RTPOINT: out += "point2"; break;
      case RT3DPOINT: out += "point3"; break;
      case RTLB: out += "("; break;
      case RTLE: out += ")"; break;
      case RTNIL: out += "nil"; break;
      case RTT: out += "T"; break;
      default: out += std::to_string(rb->restype);
    }
  }
  sds_relrb(v);
  return out;
}

TEST_F(Lisp, SetqQuoteListAndAtomsGiveSymbolsTheirSdsTypes) {
  ASSERT_EQ(host::eval_lisp(h(),
                            "(setq a 7 b 70000 c -2.5 d \"x \\\"y\\\"\" e T f '(1 2) g (list 1 2 3) "
                            "h (list 1 \"two\" 3.0 4) i 'sym)"),
            RTNORM);
  const std::pair<const char*, const char*> expected[] = {{"a", "short:7"},
                                                          {"b", "long:70000"},
                                                          {"c", "real:-2.500000"},
                                                          {"d", "str:x \"y\""},
                                                          {"e", "T"},
                                                          {"f", "point2"},
                                                          {"g", "point3"},
                                                          {"h", "( short:1 str:two real:3.000000 short:4 )"},
                                                          {"i", "str:sym"}};
  for (auto [name, text] : expected) EXPECT_EQ(symbol_text(name), text) << name;
  // nil removes a symbol; a symbol's value is taken over by another.
  ASSERT_EQ(host::eval_lisp(h(), "(setq a nil j g) ; comment"), RTNORM);
  EXPECT_EQ(symbol_text("a"), "nil");
  EXPECT_EQ(symbol_text("j"), "point3");
}

TEST_F(Lisp, GetvarSetvarCommandAndPrinc) {
  ASSERT_EQ(host::eval_lisp(h(), "(setvar \"USERI1\" 5) (setq p (list 10 20)) (command \"line\" \"0,0\" p \"\")"),
            RTNORM);
  EXPECT_EQ(h().sysvars().integer("USERI1"), 5);
  EXPECT_NE(log().find("command line \"0,0\" (10.0,20.0,0.0) \"\""), std::string::npos) << log();
  h().transcript.clear();
  ASSERT_EQ(host::eval_lisp(h(), "(princ (getvar \"USERI1\"))"), RTNORM);
  EXPECT_EQ(h().transcript.text(), "5\n5\n");
  h().transcript.clear();
  host::print_symbol(h(), "p");
  EXPECT_EQ(h().transcript.text(), "(10.0 20.0)\n");
}

TEST_F(Lisp, FormsBeyondTheEvaluatorFailWithAMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"(defun f () 1)", "the form (defun f ...) is not evaluated by this host"},
      {"(if a b)", "the form (if a ...) is not evaluated by this host"},
      {"(+ 1 2)", "the form (+ 1 ...) is not evaluated by this host"},
      {"(setq a", "a \"(\" is not closed"},
      {"(setq a 1))", "a \")\" closes nothing"},
      {"(setq 1 2)", "setq: 1 is not a symbol that can be set"},
      {"(setvar \"LUNITS\" 9)", "setvar: LUNITS must be between 1 and 5"},
      {"(load \"no-such-file.lsp\")", "load: cannot find the file no-such-file.lsp"},
      {"(command \"frobnicate\")", "command: the command failed"},
  };
  for (auto [form, message] : cases) {
    h().transcript.clear();
    EXPECT_EQ(host::eval_lisp(h(), form), RTERROR) << form;
    EXPECT_NE(h().transcript.text().find(message), std::string::npos) << form << ": " << h().transcript.text();
  }
  std::string deep(200, '(');
  EXPECT_EQ(host::eval_lisp(h(), deep + std::string(200, ')')), RTERROR);
}

TEST_F(Lisp, AutosaveFollowsTheHostClock) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mday = 1;
  h().clock = [&t] { return t; };
  h().clock_fixed = true;
  sds_resbuf v;
  v.restype = RTSHORT;
  v.resval.rint = 1;
  sds_setvar("SAVETIME", &v);
  v.restype = RTSTR;
  std::string folder = ::testing::TempDir();
  v.resval.rstring = folder.data();
  sds_setvar("SAVEFILEPATH", &v);
  script("");
  host::run_typed_command(h(), "regen");  // starts the interval
  t.tm_sec = 59;
  host::run_typed_command(h(), "regen");
  EXPECT_EQ(log().find("autosave "), std::string::npos);
  // The drawing changed before the automatic save: it still has changes the drawing's own file
  // lacks, which quitting asks about.
  script("0,0\n5,5\n\n");
  host::run_typed_command(h(), "line");
  t.tm_min = 1;
  host::run_typed_command(h(), "regen");
  EXPECT_NE(log().find("autosave "), std::string::npos) << log();
  EXPECT_NE(host::content_state(h().drawing()), h().drawing().saved_state);
}

}  // namespace
