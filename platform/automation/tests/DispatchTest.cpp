// Automation objects written in C++: members by name whatever the letter
// case, kinds of access, argument counts, default members, factories.
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "automation/ClassRegistry.h"
#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"

namespace automation {
namespace {

class Counter : public NativeObject {
 public:
  Counter() : NativeObject(makeClass()) {}
  int value = 0;

  static std::shared_ptr<NativeClass> makeClass() {
    static std::shared_ptr<NativeClass> cls = [] {
      auto c = std::make_shared<NativeClass>(u"Counter");
      c->getter(u"Value", 5, 0, 0, [](Dispatch& self, std::span<Variant>, Variant& r) {
        r = Variant(int32_t{static_cast<Counter&>(self).value});
      });
      c->setter(u"Value", 5, 0, 0, [](Dispatch& self, std::span<Variant> args, Variant&) {
        static_cast<Counter&>(self).value = toLong(args.back());
      });
      c->method(u"Add", kDispIdUnknown, 1, 2, [](Dispatch& self, std::span<Variant> args, Variant& r) {
        auto& me = static_cast<Counter&>(self);
        me.value += toLong(args[0]) * (args.size() > 1 ? toLong(args[1]) : 1);
        r = Variant(int32_t{me.value});
      });
      c->defaultMember(u"Value");
      return c;
    }();
    return cls;
  }
};

TEST(NativeObject, MembersByNameAndKind) {
  Ref<Counter> c = makeRef<Counter>();
  EXPECT_EQ(c->memberId(u"value"), 5);
  EXPECT_EQ(c->memberId(u"ADD"), 6);
  EXPECT_EQ(c->memberId(u"nothing"), kDispIdUnknown);
  putProperty(*c, u"VALUE", Variant(int32_t{3}));
  Variant args[] = {Variant(int32_t{2}), Variant(int32_t{5})};
  Variant r;
  c->invoke(6, kInvokeMethod, args, &r);
  EXPECT_EQ(toLong(r), 13);
  EXPECT_EQ(toLong(valueOf(Variant(c.get()))), 13);  // the default member

  try {
    c->invoke(6, kInvokeMethod, {}, &r);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), err::WrongArgumentCount);
  }
  try {
    invokeByName(*c, u"Add", kInvokePut, args, nullptr);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), err::WrongArgumentCount);  // no writer: an invalid assignment
  }
  std::vector<MemberInfo> members;
  c->members(members);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[2].name, u"Add");
  EXPECT_EQ(members[2].optionalParams, 1);
}

TEST(NativeObject, ReferenceCountFreesTheObject) {
  static int alive = 0;
  struct Probe : NativeObject {
    Probe() : NativeObject(std::make_shared<NativeClass>(u"Probe")) { ++alive; }
    ~Probe() override { --alive; }
  };
  {
    Variant a(static_cast<Dispatch*>(new Probe));
    Variant b = a;
    EXPECT_EQ(alive, 1);
    a.clear();
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(ClassRegistry, CreatesByProgIdOrClassId) {
  ClassRegistry reg;
  reg.add(
      u"Lib.Counter", [] { return Ref<Dispatch>(new Counter); }, u"{1234}");
  EXPECT_EQ(reg.create(u"lib.counter")->typeName(), u"Counter");
  EXPECT_EQ(reg.create(u"{1234}")->typeName(), u"Counter");
  try {
    reg.create(u"Lib.Other");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), err::CannotCreateObject);
  }
  reg.remove(u"LIB.COUNTER");
  EXPECT_FALSE(reg.contains(u"Lib.Counter"));
}

}  // namespace
}  // namespace automation

TEST(ClassRegistry, ShutdownRunsEachStepOnceLastAddedFirst) {
  automation::ClassRegistry reg;
  std::string order;
  reg.addShutdown([&] { order += "a"; });
  reg.addShutdown([&] {
    order += "b";
    // A step may add another; it runs in the same shutdown.
    reg.addShutdown([&] { order += "c"; });
  });
  reg.shutdown();
  reg.shutdown();
  EXPECT_EQ(order, "bca");
}
