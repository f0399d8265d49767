// End to end: the host loads zeltfloor.so, registers its 53 commands under their function codes
// and runs each inside the frame's undo group with the snaps handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "host/Host.h"
#include "host/Modules.h"
#include "host/sds.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

// The command table in the order of its function codes.
const char* const kCommands[53] = {"addhatch", "jex",  "jsc", "uru",  "qst", "usp", "usi", "use", "uli",  "ule", "ulp",
                                   "uset",     "jcnc", "jur", "jua",  "jus", "jem", "jwb", "jjd", "jto",  "jp1", "jp2",
                                   "jss",      "jsw",  "jis", "jid",  "jbp", "doh", "dov", "djh", "djv",  "jap", "jam",
                                   "jas",      "jad",  "jlr", "jset", "j3d", "jim", "jli", "jla", "jsv",  "jdf", "jd",
                                   "jic",      "jeg",  "jjm", "jjc",  "jos", "jof", "job", "jfj", "fjset"};

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-module");
  return folder;
}

class Zeltfloor : public private_registry_test {
 protected:
  Zeltfloor() : private_registry_test(dir(), "config-") {}
};

}  // namespace

TEST_F(Zeltfloor, RegistersEveryRowUnderItsFunctionCode) {
  host::Host::reset();
  host::Host& h = host::Host::instance();
  std::string error;
  ASSERT_EQ(h.modules().load(MODULE_PATH, &error), RTNORM) << error;
  EXPECT_EQ(h.modules().function_names().size(), 53u);
  for (int code = 0; code < 53; ++code) {
    const host::ModuleFunction* f = h.modules().find(std::string("c:") + kCommands[code]);
    ASSERT_NE(f, nullptr) << kCommands[code];
    EXPECT_EQ(f->code, code) << kCommands[code];
  }
  EXPECT_EQ(h.modules().find("c:jset")->code, 36);
  EXPECT_EQ(h.modules().find("c:jss")->code, 22);
  EXPECT_EQ(h.modules().find("c:jsw")->code, 23);
  EXPECT_NE(h.transcript.text().find("\nZelt Series Framing Module Floor Module Loaded...\n"), std::string::npos)
      << h.transcript.text();
  host::Host::reset();
}

TEST_F(Zeltfloor, EveryCommandRunsInsideAnUndoGroupAndRestoresTheSnaps) {
  // The built commands' first questions, answered by Return or Escape.
  const std::map<std::string, std::string> answers = {{"jex", "\n"},      {"jic", "\n"}, {"jfj", "<esc>\n"},
                                                      {"jis", "<esc>\n"}, {"jss", ""},   {"jsw", ""}};
  const std::map<std::string, std::string> snaps = {{"jis", "setvar OSMODE 33\n"}};
  std::string script = "setvar\nosmode\n37\n";
  for (const char* c : kCommands) {
    script += std::string(c) + "\n";
    if (auto a = answers.find(c); a != answers.end()) script += a->second;
  }
  const cadhost_run r = run_cadhost({dir(), "all-commands", script, {MODULE_PATH}});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  for (const char* c : kCommands) {
    auto snap = snaps.find(c);
    const std::string expected = std::string("run c:") + c + "\ncommand undo \"be\"\nsetvar CMDECHO 0\n" +
                                 (snap == snaps.end() ? "" : snap->second) + "setvar OSMODE 37\ncommand undo \"e\"\n";
    EXPECT_NE(r.log.find(expected), std::string::npos) << c << "\n" << r.log;
    // A row not built yet says so under the name the user typed and changes nothing.
    const bool said = r.transcript.find(std::string("\n") + c + " is not built yet...\n") != std::string::npos;
    EXPECT_EQ(said, !answers.contains(c)) << c;
  }
  EXPECT_EQ(r.log.find("failed"), std::string::npos) << r.log;
}

namespace {

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

}  // namespace

// A member drawn 50 wide whose section is 75 wide: c:jex widens it from its 10-12 edge and back;
// c:jic finds the 10500 long member over its section's 10000.
TEST_F(Zeltfloor, MemberUtilitiesOnADrawingMadeByEzdxf) {
  const std::string in = dir() + "/members-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 10500:50:75:10000 9000:75:75:10000"), "");
  cadhost_run r = run_cadhost({dir(), "jex-once", "jex\n\njic\n\n", {MODULE_PATH}, in});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("trace_widths.py", "'" + r.saved + "'"),
            "0.0,0.0 10500.0,0.0 75.000\n0.0,500.0 9000.0,500.0 75.000\n");
  EXPECT_NE(r.log.find("alert Found 1 Members Over Maximum Length..."), std::string::npos) << r.log;
  r = run_cadhost({dir(), "jex-twice", "jex\n\njex\n\n", {MODULE_PATH}, in});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("trace_widths.py", "'" + r.saved + "'"),
            "0.0,0.0 10500.0,0.0 50.000\n0.0,500.0 9000.0,500.0 75.000\n");
}
