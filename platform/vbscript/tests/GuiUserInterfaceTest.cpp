// MsgBox and InputBox reach the GUI layer's message box and input query.
#include <gtest/gtest.h>

#include "TestHost.h"
#include "gui/Dialogs.h"
#include "gui/Headless.h"
#include "vbscript/GuiUserInterface.h"
#include "vbscript/ScriptEngine.h"

namespace vbscript {
namespace {

TEST(GuiUserInterface, MessageAndInputBoxesAreTheLayersDialogs) {
  gui::THeadlessDriver d;
  d.AnswerMessage("Delete frame W1?", gui::mrNo).AnswerInput(std::string("W2")).AnswerInput(std::nullopt);
  setUserInterface(&guiUserInterface());
  std::string out;
  ScriptEngine engine;
  testing::attachHost(engine, out);
  EXPECT_TRUE(
      engine.addCode(u"WScript.Echo MsgBox(\"Delete frame W1?\", vbYesNo + vbQuestion, \"Frames\") = vbNo\n"
                     u"WScript.Echo InputBox(\"New name\", \"Frames\", \"W1\")\n"
                     u"WScript.Echo \"[\" & InputBox(\"Cancelled\") & \"]\"\n"));
  setUserInterface(nullptr);
  EXPECT_EQ(out, "True\nW2\n[]\n");
  ASSERT_FALSE(d.Shown().empty());
  EXPECT_EQ(d.Shown()[0].Caption, "Frames");
  EXPECT_TRUE(d.Pending().empty());
}

}  // namespace
}  // namespace vbscript
