// Parts of the built-in library a corpus script cannot show: the host's user
// interface behind MsgBox and InputBox, stopping a regular expression that
// backtracks without end, and the locale each engine keeps for itself, also
// when one engine's script runs another's through the host.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestHost.h"
#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"
#include "vbscript/Builtins.h"
#include "vbscript/ScriptEngine.h"

namespace vbscript {
namespace {

using testing::Engine;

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
  EXPECT_TRUE(
      e.engine.addCode(u"WScript.Echo MsgBox(\"Delete?\", vbYesNo + vbQuestion, \"Frames\") = vbNo\n"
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
  EXPECT_FALSE(
      e.engine.addCode(u"On Error Resume Next\nSet re = New RegExp\nre.Pattern = \"^(a+)+\\1$\"\n"
                       u"WScript.Echo re.Test(String(1000000, \"a\") & \"b\")\n"));
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(e.out.find("False"), std::string::npos);
  EXPECT_TRUE(e.engine.addCode(u"WScript.Echo \"still here\""));
}

TEST(Library, EachEngineKeepsItsOwnLocale) {
  Engine de, us;
  ASSERT_TRUE(de.engine.addCode(u"SetLocale \"de-de\""));
  ASSERT_TRUE(us.engine.addCode(u"WScript.Echo GetLocale, CStr(1.5), FormatCurrency(-3), MonthName(5)"));
  ASSERT_TRUE(
      de.engine.addCode(u"WScript.Echo GetLocale, CStr(1.5), FormatCurrency(-3), MonthName(5), CDbl(\"2,5\") * 2"));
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

// A host object whose Run method runs a text in another engine, and whose Text
// method turns its argument into text the way host code does.
class NestedRunner : public automation::NativeObject {
 public:
  explicit NestedRunner(ScriptEngine& other) : NativeObject(makeClass()), other_(other) {}

 private:
  static std::shared_ptr<automation::NativeClass> makeClass() {
    static auto cls = [] {
      auto c = std::make_shared<automation::NativeClass>(u"Runner");
      c->method(u"Run", automation::kDispIdUnknown, 1, 1,
                [](automation::Dispatch& self, std::span<automation::Variant> args, automation::Variant& r) {
                  auto& me = static_cast<NestedRunner&>(self);
                  r = automation::Variant(me.other_.addCode(automation::toString(args[0]).str()));
                });
      c->method(u"Text", automation::kDispIdUnknown, 1, 1,
                [](automation::Dispatch&, std::span<automation::Variant> args, automation::Variant& r) {
                  r = automation::Variant(automation::toString(args[0]));
                });
      return c;
    }();
    return cls;
  }
  ScriptEngine& other_;
};

TEST(Library, LocaleFollowsTheEngineThroughNestedRuns) {
  Engine german, us;
  german.engine.addNamedItem(u"Host", automation::Ref<automation::Dispatch>(new NestedRunner(us.engine)));
  us.engine.addNamedItem(u"Outer", german.engine.globalDispatch());
  ASSERT_TRUE(
      german.engine.addCode(u"SetLocale \"de-de\"\n"
                            u"Function Half(t) : Half = CStr(t / 2) & \"|\" & CDate(\"3/4/2026\") : End Function\n"
                            u"Function Show() : Show = CStr(1.5) & \"|\" & CDbl(\"1,5\") & \"|\" & Month(\"3/4/2026\") "
                            u"& \"|\" & Hex(\"9,6\") : End Function"));
  ASSERT_TRUE(german.engine.addCode(
      u"WScript.Echo Show()\n"
      // the other engine reads and writes the default way, calls back into this
      // one, which stays German, and changes its own locale without touching this one
      u"WScript.Echo Host.Run(\"WScript.Echo CStr(1.5), CDbl(\"\"1,5\"\"), Month(\"\"3/4/2026\"\"), \" & _\n"
      u"  \"Outer.Half(\"\"3,0\"\"), \"\"x\"\" & 0.5\" & vbLf & \"SetLocale \"\"fr-fr\"\" : WScript.Echo CStr(2.5)\")\n"
      u"WScript.Echo Show(), Host.Text(2.5)\n"));
  EXPECT_EQ(german.out, "1,5|1,5|4|A\nTrue\n1,5|1,5|4|A 2.5\n");
  EXPECT_EQ(us.out, "1.5 15 3 1,5|03.04.2026 x0.5\n2,5\n");
  // Between runs nothing of either engine's locale is left on the thread.
  EXPECT_EQ(automation::toString(automation::Variant(0.5)).toUtf8(), "0.5");
}

}  // namespace
}  // namespace vbscript
