// Parts of the built-in library a corpus script cannot show: the host's user
// interface behind MsgBox and InputBox, stopping a regular expression that
// backtracks without end, and the locale each engine keeps for itself.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Builtins.h"
#include "ScriptEngine.h"
#include "TestHost.h"
#include "VariantConvert.h"

namespace vbscript {
namespace {

struct Engine {
  std::string out;
  ScriptEngine engine;
  Engine() { testing::attachHost(engine, out); }
};

class ScriptedUi : public UserInterface {
 public:
  int messageBox(const std::u16string& prompt, int buttons, const std::u16string& title) override {
    seen += automation::utf16ToUtf8(title + u"|" + prompt + u"|") + std::to_string(buttons) + ";";
    return 7;  // vbNo
  }
  std::optional<std::u16string> inputBox(const std::u16string& prompt, const std::u16string&,
                                         const std::u16string& def) override {
    seen += automation::utf16ToUtf8(prompt + u"|" + def) + ";";
    if (prompt == u"cancel") return std::nullopt;
    return u"typed";
  }
  std::string seen;
};

TEST(Library, MessageAndInputBoxesGoThroughTheHostsInterface) {
  ScriptedUi ui;
  setUserInterface(&ui);
  Engine e;
  EXPECT_TRUE(e.engine.addCode(
      u"WScript.Echo MsgBox(\"Delete?\", vbYesNo + vbQuestion, \"Frames\") = vbNo\n"
      u"WScript.Echo MsgBox(\"plain\")\n"
      u"WScript.Echo InputBox(\"name\", , \"x\"), \"[\" & InputBox(\"cancel\") & \"]\"\n"));
  setUserInterface(nullptr);
  EXPECT_EQ(e.out, "True\n7\ntyped []\n");
  EXPECT_EQ(ui.seen, "Frames|Delete?|36;VBScript|plain|0;name|x;cancel|;");
}

TEST(Library, InterruptStopsARunawayRegularExpression) {
  Engine e;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    e.engine.interrupt();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(e.engine.addCode(
      u"On Error Resume Next\nSet re = New RegExp\nre.Pattern = \"(a*)*b\"\n"
      u"WScript.Echo re.Test(String(40, \"a\"))\n"));
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(e.out.find("False"), std::string::npos);
  EXPECT_TRUE(e.engine.addCode(u"WScript.Echo \"still here\""));
}

TEST(Library, EachEngineKeepsItsOwnLocale) {
  Engine de, us;
  ASSERT_TRUE(de.engine.addCode(u"SetLocale \"de-de\""));
  ASSERT_TRUE(us.engine.addCode(u"WScript.Echo GetLocale, CStr(1.5), FormatCurrency(-3), MonthName(5)"));
  ASSERT_TRUE(de.engine.addCode(u"WScript.Echo GetLocale, CStr(1.5), FormatCurrency(-3), MonthName(5), CDbl(\"2,5\") * 2"));
  automation::Variant v;
  ASSERT_TRUE(de.engine.evaluate(u"1.5 & \"\"", v));
  EXPECT_EQ(automation::toString(v).toUtf8(), "1,5");
  EXPECT_EQ(us.out, "1033 1.5 ($3.00) May\n");
  EXPECT_EQ(de.out, "1031 1,5 -3,00 \u20AC Mai 5\n");

  // Engines running at the same time on two threads do not see each other's locale.
  auto loop = [](Engine& e, std::u16string_view expected) {
    std::u16string code = u"bad = 0 : For i = 1 To 3000 : If CStr(i + 0.5) <> CStr(i) & \"";
    code += expected;
    code += u"5\" Then bad = bad + 1\nNext : WScript.Echo bad";
    e.out.clear();
    e.engine.addCode(code);
  };
  std::thread t1([&] { loop(de, u","); });
  std::thread t2([&] { loop(us, u"."); });
  t1.join();
  t2.join();
  EXPECT_EQ(de.out, "0\n");
  EXPECT_EQ(us.out, "0\n");
}

}  // namespace
}  // namespace vbscript
