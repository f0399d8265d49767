// The engine as a host program uses it: calls into scripts with arguments by
// reference, script objects handed to the host, the global dispatch object,
// host objects calling back into the running script, several engines at once,
// and stopping a runaway script.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "TestHost.h"
#include "automation/AutomationError.h"
#include "automation/ClassRegistry.h"
#include "automation/MemoryBudget.h"
#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"
#include "automation/VariantOps.h"
#include "vbscript/ScriptEngine.h"

namespace vbscript {
namespace {

using automation::Variant;

std::string str(const Variant& v) { return automation::toString(v).toUtf8(); }

using testing::Engine;

TEST(Engine, CallsProceduresWithByRefWriteBack) {
  Engine e;
  ASSERT_TRUE(
      e.run(u"Function Add(a, b) : Add = a + b : End Function\n"
            u"Sub Fill(x, ByVal y) : x = x & \"!\" : y = 0 : End Sub"));
  Variant args[] = {Variant(int32_t{40}), Variant(int32_t{2})};
  Variant result;
  ASSERT_TRUE(e.engine.call(u"add", args, &result));
  EXPECT_EQ(str(result), "42");

  Variant text(u"hi"), number(int32_t{7});
  Variant refs[] = {Variant::byRef(&text), Variant::byRef(&number)};
  ASSERT_TRUE(e.engine.call(u"Fill", refs));
  EXPECT_EQ(str(text), "hi!");
  EXPECT_EQ(str(number), "7");  // ByVal leaves the caller's value alone

  EXPECT_FALSE(e.engine.call(u"Missing", {}));
  EXPECT_EQ(e.engine.lastError()->number, automation::err::SubNotDefined);
  EXPECT_FALSE(e.engine.call(u"Add", {}));
  EXPECT_EQ(e.engine.lastError()->number, automation::err::WrongArgumentCount);
}

TEST(Engine, ScriptObjectsServeTheHost) {
  Engine e;
  ASSERT_TRUE(
      e.run(u"Class Builder\n"
            u"  Public Width\n"
            u"  Private secret\n"
            u"  Public Property Get Area : Area = Width * 2 : End Property\n"
            u"  Public Property Let Area(v) : Width = v / 2 : End Property\n"
            u"  Public Sub Build(count) : count = count + 1 : End Sub\n"
            u"  Private Sub Class_Terminate : WScript.Echo \"terminated\" : End Sub\n"
            u"End Class\n"
            u"Function Main : Set Main = New Builder : End Function"));
  Variant obj;
  ASSERT_TRUE(e.engine.call(u"Main", {}, &obj));
  ASSERT_TRUE(obj.isObject());
  automation::Dispatch& d = *obj.object();
  EXPECT_EQ(d.typeName(), u"Builder");
  EXPECT_EQ(d.memberId(u"secret"), automation::kDispIdUnknown);

  automation::putProperty(d, u"width", Variant(int32_t{5}));
  EXPECT_EQ(str(automation::getProperty(d, u"AREA")), "10");
  automation::putProperty(d, u"Area", Variant(int32_t{30}));
  EXPECT_EQ(str(automation::getProperty(d, u"Width")), "15");

  Variant count(int32_t{1});
  Variant arg = Variant::byRef(&count);
  automation::invokeByName(d, u"Build", automation::kInvokeMethod, std::span<Variant>(&arg, 1), nullptr);
  EXPECT_EQ(str(count), "2");

  std::vector<automation::MemberInfo> members;
  d.members(members);
  std::vector<std::pair<std::u16string, automation::MemberKind>> kinds;
  for (const auto& m : members) kinds.emplace_back(m.name, m.kind);
  using K = automation::MemberKind;
  EXPECT_EQ(kinds,
            (std::vector<std::pair<std::u16string, K>>{
                {u"Width", K::Variable}, {u"Area", K::PropertyGet}, {u"Area", K::PropertyPut}, {u"Build", K::Method}}));
  EXPECT_THROW(automation::getProperty(d, u"secret"), automation::AutomationError);
  EXPECT_EQ(e.out, "");
  obj.clear();
  EXPECT_EQ(e.out, "terminated\n");

  automation::Ref<automation::Dispatch> made = e.engine.newObject(u"builder");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->typeName(), u"Builder");
  made = nullptr;
  EXPECT_EQ(e.out, "terminated\nterminated\n");
  EXPECT_FALSE(e.engine.newObject(u"Nope"));
  EXPECT_EQ(e.engine.lastError()->number, automation::err::ClassNotDefined);
}

TEST(Engine, GlobalDispatchReadsAndWritesGlobals) {
  Engine e;
  ASSERT_TRUE(
      e.run(u"Dim counter : counter = 3\nConst Limit = 10\n"
            u"Function Next_() : counter = counter + 1 : Next_ = counter : End Function"));
  automation::Ref<automation::Dispatch> g = e.engine.globalDispatch();
  EXPECT_EQ(str(automation::getProperty(*g, u"COUNTER")), "3");
  automation::putProperty(*g, u"counter", Variant(int32_t{41}));
  EXPECT_EQ(str(automation::getProperty(*g, u"Next_")), "42");
  EXPECT_EQ(str(automation::getProperty(*g, u"Limit")), "10");
  EXPECT_THROW(automation::putProperty(*g, u"Limit", Variant(int32_t{1})), automation::AutomationError);
  Variant value;
  ASSERT_TRUE(e.engine.evaluate(u"counter * 2", value));
  EXPECT_EQ(str(value), "84");
}

// A host object whose method calls back into the script that called it, and
// writes results through by-reference arguments.
class Callback : public automation::NativeObject {
 public:
  explicit Callback(ScriptEngine& engine) : NativeObject(makeClass()), engine_(engine) {}

 private:
  static std::shared_ptr<automation::NativeClass> makeClass() {
    auto c = std::make_shared<automation::NativeClass>(u"Callback");
    c->method(u"Twice", 1, 1, 1, [](automation::Dispatch& self, std::span<Variant> args, Variant& result) {
      auto& me = static_cast<Callback&>(self);
      Variant in = args[0].deref();
      Variant r;
      if (!me.engine_.call(u"Helper", std::span<Variant>(&in, 1), &r)) {
        throw automation::AutomationError(automation::err::InvalidCall);
      }
      result = automation::multiply(r, Variant(int32_t{2}));
    });
    c->method(u"PickPoint", 2, 3, 3, [](automation::Dispatch&, std::span<Variant> args, Variant&) {
      args[1].deref() = Variant(1.5);
      args[2].deref() = Variant(-2.0);
    });
    c->method(u"Fail", 3, 0, 0, [](automation::Dispatch&, std::span<Variant>, Variant&) {
      throw automation::AutomationError(automation::err::ObjectErrorBase + 7, u"host failure", u"Callback");
    });
    return c;
  }
  ScriptEngine& engine_;
};

TEST(Engine, HostCallsBackIntoTheRunningScript) {
  Engine e;
  e.engine.addNamedItem(u"Host", automation::Ref<automation::Dispatch>(new Callback(e.engine)));
  ASSERT_TRUE(
      e.run(u"Function Helper(v) : Helper = v + 1 : End Function\n"
            u"WScript.Echo Host.Twice(20)\n"
            u"Dim x, y : Host.PickPoint \"Pick\", x, y : WScript.Echo x, y\n"
            u"On Error Resume Next\n"
            u"Host.Fail\n"
            u"WScript.Echo Err.Number - vbObjectError, Err.Source, Err.Description"));
  EXPECT_EQ(e.out, "42\n1.5 -2\n7 Callback host failure\n");
}

TEST(Engine, ErrorInsideCallbackKeepsItsPosition) {
  Engine e;
  e.engine.addNamedItem(u"Host", automation::Ref<automation::Dispatch>(new Callback(e.engine)));
  EXPECT_FALSE(e.run(u"Function Helper(v)\n  Helper = v / 0\nEnd Function\nWScript.Echo Host.Twice(1)"));
  // The callback's failure is reported once where it happened, then the outer call fails.
  EXPECT_EQ(
      e.out,
      "! runtime error 11 (2,3): Division by zero\n! runtime error 5 (4,1): Invalid procedure call or argument\n");
}

TEST(Engine, EnginesAreIndependent) {
  Engine a, b;
  ASSERT_TRUE(a.run(u"Dim shared : shared = \"a\""));
  ASSERT_TRUE(b.run(u"Dim shared : shared = \"b\""));
  ASSERT_TRUE(a.run(u"WScript.Echo shared"));
  ASSERT_TRUE(b.run(u"WScript.Echo shared"));
  EXPECT_EQ(a.out, "a\n");
  EXPECT_EQ(b.out, "b\n");
}

TEST(Engine, CreateObjectUsesRegisteredFactories) {
  automation::ClassRegistry::instance().add(u"Test.Callback", [] {
    auto cls = std::make_shared<automation::NativeClass>(u"Plain");
    cls->getter(u"Answer", automation::kDispIdUnknown, 0, 0,
                [](automation::Dispatch&, std::span<Variant>, Variant& r) { r = Variant(int32_t{42}); });
    return automation::Ref<automation::Dispatch>(new automation::NativeObject(cls));
  });
  Engine e;
  EXPECT_TRUE(
      e.run(u"WScript.Echo CreateObject(\"test.CALLBACK\").Answer\nOn Error Resume Next\n"
            u"Set o = CreateObject(\"No.Such\") : WScript.Echo Err.Number"));
  EXPECT_EQ(e.out, "42\n429\n");
  automation::ClassRegistry::instance().remove(u"Test.Callback");
}

TEST(Engine, InterruptStopsARunawayScript) {
  Engine e;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    e.engine.interrupt();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(e.run(u"On Error Resume Next\nDo : Loop"));
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // The engine stays usable.
  EXPECT_TRUE(e.run(u"WScript.Echo \"still here\""));
  EXPECT_NE(e.out.find("still here"), std::string::npos);
}

TEST(Engine, ClosingReleasesGlobalsAndRefusesFurtherWork) {
  Engine e;
  ASSERT_TRUE(
      e.run(u"Class T\nPublic V\nSub Class_Terminate : WScript.Echo \"bye\" : End Sub\nEnd Class\n"
            u"Dim keep : Set keep = New T\nFunction Get_ : Set Get_ = keep : End Function"));
  Variant held;
  ASSERT_TRUE(e.engine.call(u"Get_", {}, &held));
  e.engine.close();
  EXPECT_EQ(e.out, "");  // the host still holds the object
  EXPECT_FALSE(e.run(u"WScript.Echo 1"));
  EXPECT_THROW(automation::getProperty(*held.object(), u"V"), automation::AutomationError);
  held.clear();
}

// Dictionaries the script made that hold themselves, each other or a script object holding them
// are freed when the engine closes (LeakSanitizer would name what is left).
TEST(Engine, ClosingFreesDictionariesInCycles) {
  const std::size_t before = automation::memoryInUse();
  {
    Engine e;
    ASSERT_TRUE(
        e.run(u"Class T\nPublic D\nEnd Class\n"
              u"Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"self\", d\n"
              u"Set a = CreateObject(\"Scripting.Dictionary\") : Set b = CreateObject(\"Scripting.Dictionary\")\n"
              u"a.Add 1, b : Set b(2) = a\n"
              u"Set t = New T : Set t.D = CreateObject(\"Scripting.Dictionary\") : t.D.Add \"owner\", t\n"
              u"Sub Local_ : Set x = CreateObject(\"Scripting.Dictionary\") : x.Add \"x\", x : End Sub\nLocal_"));
    EXPECT_GT(automation::memoryInUse(), before);
    e.engine.close();
  }
  EXPECT_EQ(automation::memoryInUse(), before) << "the cycles were not freed";
}

TEST(Engine, CheckFindsCompileErrorsWithoutRunning) {
  Engine e;
  auto err = e.engine.check(u"WScript.Echo 1\nFor i = 1 To\n");
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->number, cerr::ExpectedExpression);
  EXPECT_EQ(err->line, 1);
  EXPECT_FALSE(e.engine.check(u"WScript.Echo 1").has_value());
  EXPECT_EQ(e.out, "");
}

}  // namespace
}  // namespace vbscript

namespace vbscript {
namespace {

TEST(Compile, ReportsErrorNumbersAndPositions) {
  struct Case {
    std::u16string_view text;
    int32_t number;
    int line;
    int column;
  } cases[] = {
      {u"x = ", cerr::ExpectedExpression, 0, 4},
      {u"x = 1 2", cerr::ExpectedEndOfStatement, 0, 6},
      {u"Dim a, a", cerr::NameRedefined, 0, 7},
      {u"Sub A(p, p)\nEnd Sub", cerr::NameRedefined, 0, 9},
      {u"If x Then\n", cerr::ExpectedEnd, 1, 0},
      {u"For i = 1 To 5\nx = 1\n", cerr::ExpectedNext, 2, 0},
      {u"Do\n", cerr::ExpectedLoop, 1, 0},
      {u"While x\n", cerr::ExpectedWend, 1, 0},
      {u"Select Case x\nCase 1\n", cerr::ExpectedEnd, 2, 0},
      {u"Sub S\nEnd Function", cerr::ExpectedSub, 1, 4},
      {u"Exit For", cerr::InvalidExit, 0, 5},
      {u"Next", cerr::UnexpectedNext, 0, 0},
      {u"Loop", cerr::LoopWithoutDo, 0, 0},
      {u"Foo(1, 2)", cerr::ParenthesesOnSubCall, 0, 0},
      {u"x = Me", cerr::InvalidMe, 0, 4},
      {u"x = \"abc", cerr::UnterminatedString, 0, 4},
      {u"Dim a(n)", cerr::ExpectedInteger, 0, 6},
      {u"Property Get P\nEnd Property", cerr::MustBeInsideClass, 0, 0},
      {u"Class A\nSub Class_Initialize(x)\nEnd Sub\nEnd Class", cerr::InitTerminateArgs, 1, 23},
      {u"Class A\nPublic Default Function F\nEnd Function\nPublic Default Function G\nEnd Function\nEnd Class",
       cerr::MultipleDefault, 3, 0},
      {u"Class A\nPrivate Default Function F\nEnd Function\nEnd Class", cerr::DefaultNeedsPublic, 1, 8},
      {u"Class A\nPublic Default Property Let P(v)\nEnd Property\nEnd Class", cerr::DefaultOnlyOnGet, 1, 28},
      {u"Const c = y", cerr::ExpectedLiteral, 0, 10},
      {u"x = 1 @ 2", cerr::InvalidCharacter, 0, 6},
      {u"x = &H123456789", cerr::InvalidNumber, 0, 4},
      {u"WScript.Echo 1\nOption Explicit", cerr::ExpectedStatement, 1, 0},
  };
  ScriptEngine engine;
  for (const Case& c : cases) {
    auto e = engine.check(c.text);
    ASSERT_TRUE(e.has_value()) << automation::utf16ToUtf8(c.text);
    EXPECT_EQ(e->number, c.number) << automation::utf16ToUtf8(c.text);
    EXPECT_EQ(e->line, c.line) << automation::utf16ToUtf8(c.text);
    EXPECT_EQ(e->column, c.column) << automation::utf16ToUtf8(c.text);
    EXPECT_TRUE(e->compileError);
    EXPECT_EQ(e->source, u"Microsoft VBScript compilation error");
  }
  std::u16string longName(256, u'a');
  EXPECT_EQ(engine.check(longName + u" = 1")->number, cerr::IdentifierTooLong);
}

// A host collection walked by For Each, and an item whose members are global names.
class Shelf : public automation::NativeObject {
 public:
  Shelf() : NativeObject(makeClass()) {}
  std::unique_ptr<automation::Enumerator> enumerate() override {
    struct Walk : automation::Enumerator {
      int next_ = 0;
      bool next(Variant& out) override {
        if (next_ == 3) return false;
        out = Variant(int32_t{++next_ * 10});
        return true;
      }
    };
    return std::make_unique<Walk>();
  }

 private:
  static std::shared_ptr<automation::NativeClass> makeClass() {
    auto c = std::make_shared<automation::NativeClass>(u"Shelf");
    c->method(u"Greet", automation::kDispIdUnknown, 1, 1, [](automation::Dispatch&, std::span<Variant> a, Variant& r) {
      r = automation::concat(Variant(u"hello "), a[0]);
    });
    c->getter(u"Size", automation::kDispIdUnknown, 0, 0,
              [](automation::Dispatch&, std::span<Variant>, Variant& r) { r = Variant(int32_t{3}); });
    return c;
  }
};

TEST(Engine, HostCollectionsAndGlobalMembers) {
  Engine e;
  e.engine.addNamedItem(u"Shelf", automation::Ref<automation::Dispatch>(new Shelf), true);
  ASSERT_TRUE(
      e.run(u"For Each item In Shelf : WScript.Echo item : Next\n"
            u"WScript.Echo Greet(\"you\"), Size, Shelf.Size\n"
            u"Sub UsesItem : WScript.Echo Greet(\"sub\") : End Sub\nUsesItem"));
  EXPECT_FALSE(e.run(u"For Each item In 5 : Next"));
  EXPECT_EQ(e.out, "10\n20\n30\nhello you 3 3\nhello sub\n! runtime error 451 (1,1): Object not a collection\n");
}

}  // namespace
}  // namespace vbscript
