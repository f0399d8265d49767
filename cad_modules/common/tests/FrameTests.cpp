#include <gtest/gtest.h>

#include "CommonTestSupport.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "host/Commands.h"
#include "host/Modules.h"
#include "host/SysVars.h"

namespace {

module_definition g_def{};
int g_calls = 0;
bool g_started = false;

void set_snap() {
  ++g_calls;
  set_osmode(33);
}
void lisp_function() {
  ++g_calls;
  set_osmode(7);
}
void roof_startup() { g_started = true; }

const command_entry kStandardRows[] = {{"c:jex", set_snap}, {"C:UP", set_snap}, {"update_bor7", lisp_function}};

class Frame : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    g_calls = 0;
    g_started = false;
  }
  int load(const module_definition& d, std::string* error = nullptr) {
    g_def = d;
    std::string e;
    int r = h().modules().load_entry("frame-test", &SDS_EntryPoint, &e);
    if (error) *error = e;
    return r;
  }
  int osmode() { return h().sysvars().integer("OSMODE"); }
};

}  // namespace

const module_definition& this_module() { return g_def; }

TEST_F(Frame, CommandsRunInsideAnUndoGroupWithSnapsRestored) {
  ASSERT_EQ(load({kStandardRows, 3, " Floor Module Loaded...\n", frame_variant::standard, nullptr}), RTNORM);
  EXPECT_NE(h().transcript.text().find("\nZelt Series Framing Module Floor Module Loaded...\n"), std::string::npos);
  h().sysvars().set("OSMODE", host::Group::integer(RTSHORT, 5));
  h().command_log.clear();
  ASSERT_EQ(host::run_typed_command(h(), "jex"), RTNORM);
  EXPECT_EQ(
      log(),
      "run c:jex\ncommand undo \"be\"\nsetvar CMDECHO 0\nsetvar OSMODE 33\nsetvar OSMODE 5\ncommand undo \"e\"\n");
  EXPECT_EQ(osmode(), 5);
  EXPECT_EQ(h().sysvars().integer("CMDECHO"), 0);  // not restored
  // "C:" in capitals is grouped too; a LISP function is not, but its snaps are restored.
  h().command_log.clear();
  ASSERT_EQ(host::run_typed_command(h(), "up"), RTNORM);
  EXPECT_NE(log().find("command undo \"be\""), std::string::npos);
  h().command_log.clear();
  sds_resbuf* args = sds_buildlist(RTSTR, "update_bor7", 0);
  sds_resbuf* result = nullptr;
  EXPECT_EQ(sds_invoke(args, &result), RTNORM);
  sds_relrb(args);
  sds_relrb(result);
  EXPECT_EQ(log().find("undo"), std::string::npos);
  EXPECT_EQ(osmode(), 5);
  EXPECT_EQ(g_calls, 3);
  EXPECT_EQ(h().undo_depth, 0);
}

TEST_F(Frame, RefusedRegistrationsAreReportedAsFailures) {
  const command_entry rows[] = {{"c:a", set_snap}, {"c:bad name", set_snap}, {"c:c", set_snap}};
  struct Case {
    frame_variant variant;
    bool later_rows_registered;
  };
  for (Case c :
       {Case{frame_variant::standard, true}, Case{frame_variant::tools, false}, Case{frame_variant::truss, false}}) {
    host::Host::reset();
    std::string error;
    EXPECT_EQ(load({rows, 3, " Tools Module Loaded...\n", c.variant, nullptr}, &error), RTERROR);
    EXPECT_NE(error.find("reported that its load failed"), std::string::npos);
    EXPECT_NE(h().transcript.text().find("Command c:bad name could not be registered"), std::string::npos);
    EXPECT_NE(h().modules().find("c:a"), nullptr);
    EXPECT_EQ(h().modules().find("c:c") != nullptr, c.later_rows_registered);
    // The load message still follows, and the module keeps serving requests.
    EXPECT_NE(h().transcript.text().find("Tools Module Loaded"), std::string::npos);
    EXPECT_EQ(host::run_typed_command(h(), "a"), RTNORM);
  }
}

TEST_F(Frame, RoofFormGroupsRowsFromThreeOnAndRunsItsStartUp) {
  const command_entry rows[] = {{"c:r0", set_snap}, {"c:r1", set_snap}, {"c:r2", set_snap}, {"c:r3", set_snap}};
  ASSERT_EQ(load({rows, 4, nullptr, frame_variant::roof, roof_startup}), RTNORM);
  EXPECT_TRUE(g_started);
  EXPECT_EQ(h().transcript.text().find("Loaded"), std::string::npos);
  ASSERT_EQ(host::run_typed_command(h(), "r0"), RTNORM);
  EXPECT_EQ(log().find("undo"), std::string::npos);
  EXPECT_EQ(osmode(), 33);  // left as the handler set it
  h().sysvars().set("OSMODE", host::Group::integer(RTSHORT, 1));
  h().command_log.clear();
  ASSERT_EQ(host::run_typed_command(h(), "r3"), RTNORM);
  EXPECT_EQ(log(),
            "run c:r3\nsetvar CMDECHO 0\ncommand undo \"be\"\nsetvar OSMODE 33\ncommand undo \"e\"\nsetvar OSMODE 1\n");
}

TEST_F(Frame, ACodeOutsideTheTableIsRefusedNotUsed) {
  ASSERT_EQ(load({kStandardRows, 3, "", frame_variant::standard, nullptr}), RTNORM);
  g_def.row_count = 1;  // the host now asks for rows the table does not hold
  EXPECT_EQ(host::run_typed_command(h(), "up"), RTERROR);
  EXPECT_EQ(g_calls, 0);
  EXPECT_NE(h().transcript.text().find("Command code 1 is not in this module's command table"), std::string::npos);
  EXPECT_EQ(log().find("undo"), std::string::npos);
  // The refusal is reported once: the next request succeeds again.
  EXPECT_EQ(host::run_typed_command(h(), "jex"), RTNORM);
  EXPECT_EQ(g_calls, 1);
  // Outside a function request the host has no code to give: refused as well.
  dispatch_command();
  EXPECT_EQ(g_calls, 1);
}
