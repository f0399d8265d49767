#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "HostTestSupport.h"
#include "host/AnswerProvider.h"
#include "host/Commands.h"
#include "host/Modules.h"
#include "host/SysVars.h"

namespace {

using Input = HostTest;

// Two small modules written against the SDS interface without the module frame: "a" runs
// "c:b" of "b" through the host and reads back the symbol b sets; b tries to call back into a.
int g_invoke_back = 0;
double g_dead_load = 0;

void serve(const char* name, void (*handler)()) {
  char app[512];
  SDS_GetGlobals(app, nullptr, nullptr);
  sds_init(1, nullptr);
  for (;;) {
    int rq = sds_link(0);
    if (rq == SDS_RQXLOAD)
      sds_defun(name, 0);
    else if (rq == SDS_RQSUBR) {
      handler();
      sds_retvoid();
    }
  }
}

void a_command() {
  sds_resbuf* args = sds_buildlist(RTSTR, "c:b", 0);
  sds_resbuf* result = nullptr;
  if (sds_invoke(args, &result) == RTNORM) {
    sds_resbuf* v = nullptr;
    if (sds_getsym("Dead_load", &v) == RTNORM && v->restype == RTREAL) g_dead_load = v->resval.rreal;
    sds_relrb(v);
  }
  sds_relrb(args);
  sds_relrb(result);
}

void b_command() {
  sds_resbuf* v = sds_buildlist(RTREAL, 2.5, 0);
  sds_putsym("Dead_load", v);
  sds_relrb(v);
  sds_resbuf* args = sds_buildlist(RTSTR, "c:a", 0);
  sds_resbuf* result = nullptr;
  g_invoke_back = sds_invoke(args, &result);  // a waits inside its call: refused
  sds_relrb(args);
  sds_relrb(result);
}

void module_a() { serve("c:a", a_command); }
void module_b() { serve("c:b", b_command); }

}  // namespace

TEST_F(Input, ModulesCallEachOtherThroughTheHost) {
  std::string error;
  ASSERT_EQ(h().modules().load_entry("a", module_a, &error), RTNORM) << error;
  ASSERT_EQ(h().modules().load_entry("b", module_b, &error), RTNORM) << error;
  ASSERT_EQ(host::run_typed_command(h(), "a"), RTNORM);
  EXPECT_EQ(g_dead_load, 2.5);
  EXPECT_EQ(g_invoke_back, RTERROR);
  EXPECT_NE(log().find("invoke c:b\ninvoke c:a\n"), std::string::npos);
  // A second module may not take a name another one registered.
  EXPECT_EQ(h().modules().find("C:B")->module->name, "b");
  sds_resbuf* missing = sds_buildlist(RTSTR, "c:nothing", 0);
  sds_resbuf* result = nullptr;
  EXPECT_EQ(sds_invoke(missing, &result), RTERROR);
  sds_relrb(missing);
}

TEST_F(Input, ColourDialogAnsweredFromTheScript) {
  script("5\n<esc>\nred\n");
  sds_resbuf* args = sds_buildlist(RTSTR, "acad_colordlg", RTLONG, 3L, RTSTR, "nil", 0);
  for (auto [type, value] : {std::pair{RTSHORT, 5}, {RTNIL, 0}, {RTSHORT, 1}}) {
    sds_resbuf* r = nullptr;
    ASSERT_EQ(sds_invoke(args, &r), RTNORM);
    EXPECT_EQ(r->restype, type);
    if (type == RTSHORT) {
      EXPECT_EQ(r->resval.rint, value);
    }
    sds_relrb(r);
  }
  sds_relrb(args);
}

TEST_F(Input, PointsNumbersKeywordsAndArbitraryText) {
  script("10,20\n@5,0\n\nL\n7\n2'\n3.5\nyes\nx\n<esc>\nSome text\n45\n");
  sds_point p;
  ASSERT_EQ(sds_getpoint(nullptr, "\nPoint: ", p), RTNORM);
  EXPECT_EQ(p[1], 20);
  ASSERT_EQ(sds_getpoint(nullptr, "\nNext: ", p), RTNORM);
  EXPECT_EQ(p[0], 15);                                       // relative to the last point
  EXPECT_EQ(sds_getpoint(nullptr, "\nPoint: ", p), RTNONE);  // Return
  sds_initget(0, "L R");
  EXPECT_EQ(sds_getpoint(nullptr, "\nLeft/Right/<point>: ", p), RTKWORD);
  char buf[SDS_MAX_INPUT];
  sds_getinput(buf);
  EXPECT_STREQ(buf, "L");
  int i = 0;
  ASSERT_EQ(sds_getint("\nNumber: ", &i), RTNORM);
  EXPECT_EQ(i, 7);
  sds_real d = 0;
  h().sysvars().set("LUNITS", host::Group::integer(RTSHORT, 4));
  ASSERT_EQ(sds_getdist(nullptr, "\nDistance: ", &d), RTNORM);
  EXPECT_EQ(d, 24);
  sds_initget(SDS_RSG_NONEG, nullptr);
  ASSERT_EQ(sds_getreal("\nReal: ", &d), RTNORM);
  EXPECT_EQ(d, 3.5);
  sds_initget(0, "Yes No");
  ASSERT_EQ(sds_getkword("\nYes/No: ", buf), RTNORM);
  EXPECT_STREQ(buf, "Yes");
  sds_initget(SDS_RSG_OTHER, "N");
  ASSERT_EQ(sds_getkword("\nAnything: ", buf), RTNORM);
  EXPECT_STREQ(buf, "x");
  EXPECT_EQ(sds_getkword("\nCancelled: ", buf), RTCAN);
  ASSERT_EQ(sds_getstring(0, "\nWord: ", buf), RTNORM);
  EXPECT_STREQ(buf, "Some");  // a blank ends the answer unless the whole line is asked for
  ASSERT_EQ(sds_getorient(nullptr, "\nAngle: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, M_PI / 4);
  // The script has ended: the next prompt cancels and the session counts a failure.
  int before = h().failures;
  EXPECT_EQ(sds_getpoint(nullptr, "\nOne more: ", p), RTCAN);
  EXPECT_EQ(h().failures, before + 1);
  EXPECT_NE(h().transcript.text().find("no answer in the script for the prompt \"One more:\""), std::string::npos);
}

TEST_F(Input, ScriptAnswersTheScriptCannotTakeCancel) {
  script("not a point\n");
  sds_point p;
  EXPECT_EQ(sds_getpoint(nullptr, "\nPoint: ", p), RTCAN);
  EXPECT_EQ(h().failures, 1);
  script("\n");
  sds_initget(SDS_RSG_NONULL, nullptr);
  EXPECT_EQ(sds_getpoint(nullptr, "\nPoint: ", p), RTCAN);  // Return refused, and the script cannot retry
}

TEST_F(Input, EntityPicksByHandleOrPoint) {
  auto e = make(line_list(0, 0, 100, 0));
  script("<handle " + handle_of(e) + " 80,0>\n50,0.5\n50,60\n\nnew value\n");
  sds_name picked;
  sds_point at;
  ASSERT_EQ(sds_entsel(nullptr, picked, at), RTNORM);
  EXPECT_EQ(picked[0], e[0]);
  EXPECT_EQ(at[0], 80);
  ASSERT_EQ(sds_entsel("\nPick: ", picked, at), RTNORM);
  EXPECT_EQ(picked[0], e[0]);
  EXPECT_EQ(sds_entsel("\nPick: ", picked, at), RTERROR);  // nothing there
  EXPECT_EQ(sds_entsel("\nPick: ", picked, at), RTERROR);  // Return
  sds_initget(SDS_RSG_OTHER, nullptr);
  EXPECT_EQ(sds_entsel("\nPick or type: ", picked, at), RTKWORD);
  char buf[SDS_MAX_INPUT];
  sds_getinput(buf);
  EXPECT_STREQ(buf, "new value");
}

TEST_F(Input, GuiAnswersComeFromTheScript) {
  script("<msgbox Yes>\n<dialog 1001=abc;OK>\n10,10\n");
  auto& answers = host::host_answers();
  EXPECT_EQ(answers.message_box_answer("Overwrite?", "Zelt"), "Yes");
  EXPECT_EQ(answers.message_box_answer("Again?", "Zelt"), std::nullopt);  // the next line is a dialog's
  EXPECT_EQ(answers.dialog_answer("Panel"), "1001=abc;OK");
  EXPECT_EQ(answers.dialog_answer("Panel"), std::nullopt);
  sds_point p;
  EXPECT_EQ(sds_getpoint(nullptr, "\nPoint: ", p), RTNORM);  // the point was left for the prompt
}

TEST_F(Input, LispFormsBeyondTheEvaluatorAndUnknownCommandsFail) {
  EXPECT_EQ(sds_command(RTSTR, "(load \"x.lsp\")", 0), RTERROR);  // no such file
  EXPECT_EQ(host::run_typed_command(h(), "(setq a (+ 1 2))"), RTERROR);
  EXPECT_EQ(host::run_typed_command(h(), "frobnicate"), RTERROR);
  EXPECT_EQ(h().failures, 2);
  sds_command(RTSTR, "undefine", RTSTR, "line", 0);
  EXPECT_EQ(sds_command(RTSTR, "line", RTSTR, "0,0", RTSTR, "1,1", RTSTR, "", 0), RTERROR);
  EXPECT_EQ(sds_command(RTSTR, ".line", RTSTR, "0,0", RTSTR, "1,1", RTSTR, "", 0), RTNORM);
}

namespace {

const char* status_name(int r) {
  switch (r) {
    case RTNORM: return "RTNORM";
    case RTNONE: return "RTNONE";
    case RTCAN: return "RTCAN";
    case RTKWORD: return "RTKWORD";
    case RTERROR: return "RTERROR";
    case RTREJ: return "RTREJ";
  }
  return "?";
}

// One input function called once, with the answer the script gives (none: the script is empty).
using Call = std::function<int()>;

std::string cell(host::Host& h, const Call& call, const char* answer, int flags, const char* keywords) {
  h.input().set_source(host::ScriptInput::from_text(answer ? std::string(answer) + "\n" : std::string()));
  sds_initget(flags, keywords);
  int r = call();
  std::string s = status_name(r);
  if (r == RTKWORD) {
    char buf[SDS_MAX_INPUT];
    sds_getinput(buf);
    s += " \"" + std::string(buf) + "\"";
  }
  return s;
}

}  // namespace

// The table of what each input and selection function answers is documented in
// platform/host/InputAnswers.md; this test makes it again and compares.
TEST_F(Input, AnswerTableMatchesTheDocumentedOne) {
  make(line_list(0, 0, 100, 0));
  sds_point p, base = {0, 0, 0};
  sds_real r;
  int i;
  char text[SDS_MAX_INPUT];
  sds_name e, ss;
  const std::pair<const char*, Call> functions[] = {
      {"sds_getpoint", [&] { return sds_getpoint(nullptr, "\nP: ", p); }},
      {"sds_getcorner", [&] { return sds_getcorner(base, "\nC: ", p); }},
      {"sds_getdist", [&] { return sds_getdist(base, "\nD: ", &r); }},
      {"sds_getangle", [&] { return sds_getangle(base, "\nA: ", &r); }},
      {"sds_getorient", [&] { return sds_getorient(base, "\nO: ", &r); }},
      {"sds_getreal", [&] { return sds_getreal("\nR: ", &r); }},
      {"sds_getint", [&] { return sds_getint("\nI: ", &i); }},
      {"sds_getstring", [&] { return sds_getstring(0, "\nS: ", text); }},
      {"sds_getkword", [&] { return sds_getkword("\nK: ", text); }},
      {"sds_entsel", [&] { return sds_entsel("\nE: ", e, p); }},
      {"sds_ssget",
       [&] {
         int s = sds_ssget(nullptr, nullptr, nullptr, nullptr, ss);
         if (s == RTNORM) sds_ssfree(ss);
         return s;
       }},
  };
  std::string table =
      "| function | Return | Escape | keyword | text, flag 128 | nothing found |\n|---|---|---|---|---|---|\n";
  for (const auto& [name, call] : functions) {
    table += std::string("| ") + name;
    table += " | " + cell(h(), call, "", 0, nullptr);
    table += " | " + cell(h(), call, "<esc>", 0, nullptr);
    table += " | " + cell(h(), call, "Kw", 0, "Kw");
    table += " | " + cell(h(), call, "abc", 128, nullptr);
    // Nothing found: a pick where nothing is; the functions that pick nothing run out of answers.
    bool picks = std::string(name) == "sds_entsel" || std::string(name) == "sds_ssget";
    table += " | " + cell(h(), call, picks ? "5000,5000\n" : nullptr, 0, nullptr) + " |\n";
  }
  std::ifstream in(MV_HOST_DIR "/InputAnswers.md");
  std::stringstream doc;
  doc << in.rdbuf();
  EXPECT_NE(doc.str().find(table), std::string::npos) << table;
  h().failures = 0;
}
