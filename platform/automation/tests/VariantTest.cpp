// The Variant rules scripts rely on: conversions with half-to-even rounding,
// texts of numbers and dates, operator result subtypes, comparisons.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "automation/AutomationError.h"
#include "automation/MemoryBudget.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"
#include "automation/VariantDate.h"
#include "automation/VariantLocale.h"
#include "automation/VariantOps.h"

namespace automation {
namespace {

std::string text(const Variant& v) { return toString(v).toUtf8(); }

TEST(Convert, RoundsHalfToEven) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (const Case& c : cases) EXPECT_EQ(toLong(Variant(c.in)), c.out) << c.in;
  EXPECT_EQ(toInteger(Variant::currency(25000)), 2);  // 2.5 as Currency
  EXPECT_EQ(toInteger(Variant::currency(35000)), 4);
  EXPECT_EQ(toCurrency(Variant(1.23455)), 12346);
  EXPECT_EQ(toCurrency(Variant(1.23465)), 12346);
}

TEST(Convert, RangesOverflow) {
  EXPECT_THROW(toInteger(Variant(32767.5)), AutomationError);
  EXPECT_EQ(toInteger(Variant(-32768.4)), -32768);
  EXPECT_THROW(toByte(Variant(int32_t{-1})), AutomationError);
  EXPECT_EQ(toByte(Variant(255.4)), 255);
  EXPECT_THROW(toLong(Variant(2147483647.5)), AutomationError);
  EXPECT_THROW(toSingle(Variant(1e300)), AutomationError);
  try {
    toLong(Variant::null());
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), err::InvalidUseOfNull);
  }
}

TEST(Convert, ReadsNumbersFromText) {
  struct Case {
    std::u16string_view in;
    std::optional<double> out;
  } cases[] = {
      {u"12", 12},
      {u"  -3.5  ", -3.5},
      {u"1e3", 1000},
      {u"1.5D2", 150},
      {u"&HFF", 255},
      {u"&HFFFF", -1},
      {u"&O17", 15},
      {u"1,234.5", 1234.5},
      {u"$7", 7},
      {u".5", 0.5},
      {u"+4", 4},
      {u"", std::nullopt},
      {u"abc", std::nullopt},
      {u"1e", std::nullopt},
      {u"12abc", std::nullopt},
      {u"--1", std::nullopt},
      {u".", std::nullopt},
      // amounts as money is written: parentheses, a sign after, the symbol
      {u"(1.00)", -1},
      {u"($1,000.50)", -1000.5},
      {u"1.5-", -1.5},
      {u"2+", 2},
      {u"-$5", -5},
      {u"(1", std::nullopt},
      {u"1)", std::nullopt},
      {u"()", std::nullopt},
      {u"1-2", std::nullopt},
      {u"$$1", std::nullopt},
      {u"((1))", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseNumber(c.in), c.out) << toString(Variant(c.in)).toUtf8();
  }
}

TEST(Convert, ReadsNumbersInALocale) {
  const LocaleInfo& de = *findLocale(u"de-DE");
  const LocaleInfo& fr = *findLocale(1036);
  const LocaleInfo& gb = *findLocale(u"en-gb");
  struct Case {
    const LocaleInfo& locale;
    std::u16string_view in;
    std::optional<double> out;
  } cases[] = {
      {de, u"1,5", 1.5},
      {de, u"1.234,5", 1234.5},
      {de, u"1.5", 15},
      {de, u"1.234,50 \u20AC", 1234.5},
      {de, u"-1.234,50 \u20AC", -1234.5},
      {de, u"(2 \u20AC)", -2},
      {de, u"1,5-", -1.5},
      {de, u"$1", std::nullopt},
      {de, u"1,2,3", std::nullopt},
      {fr, u"1\u00A0234,5", 1234.5},
      {fr, u"1.5", std::nullopt},
      {fr, u"-2,00 \u20AC", -2},
      {gb, u"\u00A31,000.50", 1000.5},
      {gb, u"$1", std::nullopt},
      {gb, u"1,5", 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseNumber(c.in, c.locale), c.out) << toString(Variant(c.in)).toUtf8();
  }
}

TEST(Convert, ConversionsFollowTheLocaleInScope) {
  const LocaleInfo* chosen = findLocale(u"de-de");
  EXPECT_EQ(text(Variant(1.5)), "1.5");
  {
    LocaleScope script(&chosen);
    EXPECT_EQ(text(Variant(1.5)), "1,5");
    EXPECT_EQ(text(Variant::date(46372.5)), "16.12.2026 12:00:00");
    EXPECT_EQ(toDouble(Variant(u"2,5")), 2.5);
    EXPECT_EQ(toLong(Variant(u"2,7")), 3);
    EXPECT_EQ(toDate(Variant(u"3.4.2026")), 46115);
    EXPECT_EQ(text(multiply(Variant(u"1,5"), Variant(int32_t{2}))), "3");
    {
      // Host code converts by the default conventions, whoever calls it.
      LocaleScope host(nullptr);
      EXPECT_EQ(text(Variant(1.5)), "1.5");
    }
    // A change of the chosen locale holds at once.
    chosen = findLocale(u"fr-fr");
    EXPECT_EQ(text(Variant(0.25)), "0,25");
    EXPECT_THROW(toDouble(Variant(u"1.5")), AutomationError);
    // Another thread keeps its own.
    std::string other;
    std::thread([&] { other = text(Variant(1.5)); }).join();
    EXPECT_EQ(other, "1.5");
    chosen = nullptr;
    EXPECT_EQ(text(Variant(1.5)), "1.5");
  }
  EXPECT_EQ(&currentLocale(), &usEnglish());
}

TEST(Convert, FormatsNumbersAsScriptsShowThem) {
  struct Case {
    Variant in;
    const char* out;
  } cases[] = {
      {Variant(0.1 + 0.2), "0.3"},
      {Variant(1.0 / 3), "0.333333333333333"},
      {Variant(1e15), "1E+15"},
      {Variant(999999999999999.0), "999999999999999"},
      {Variant(0.0001), "0.0001"},
      {Variant(0.00001), "1E-05"},
      {Variant(-1.5e-10), "-1.5E-10"},
      {Variant(1e100), "1E+100"},
      {Variant(-0.0), "0"},
      {Variant(123.456), "123.456"},
      {Variant::single(1.0f / 3), "0.3333333"},
      {Variant::single(1234567.0f), "1234567"},
      {Variant::single(12345678.0f), "1.234568E+07"},
      {Variant::currency(-15000), "-1.5"},
      {Variant::currency(1), "0.0001"},
      {Variant::integer(-32768), "-32768"},
      {Variant::byteValue(255), "255"},
      {Variant(true), "True"},
      {Variant(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.in), c.out);
}

TEST(Dates, FormatsAndParses) {
  EXPECT_EQ(text(Variant::date(0)), "12:00:00 AM");
  EXPECT_EQ(text(Variant::date(36526)), "1/1/2000");
  EXPECT_EQ(text(Variant::date(36526.75)), "1/1/2000 6:00:00 PM");
  EXPECT_EQ(text(Variant::date(0.5)), "12:00:00 PM");
  EXPECT_EQ(text(Variant::date(-1.25)), "12/29/1899 6:00:00 AM");
  EXPECT_EQ(text(Variant::date(-657434)), "1/1/0100");
  struct Case {
    std::u16string_view in;
    std::optional<double> out;
  } cases[] = {
      {u"1/1/2000", 36526},
      {u"2000-01-01", 36526},
      {u"January 1, 2000", 36526},
      {u"1 Jan 2000", 36526},
      {u"13/1/2000", 36538},
      {u"1/1/00", 36526},
      {u"1/1/30", 10959},
      {u"12:00 PM", 0.5},
      {u"6:00:00 pm", 0.75},
      {u"1/1/2000 18:00", 36526.75},
      {u"Saturday, January 1, 2000", 36526},
      {u"2/30/2000", std::nullopt},
      {u"25:00", std::nullopt},
      {u"hello", std::nullopt},
      {u"13 PM", std::nullopt},
  };
  for (const Case& c : cases) {
    auto d = parseDate(c.in);
    ASSERT_EQ(d.has_value(), c.out.has_value()) << toString(Variant(c.in)).toUtf8();
    if (d) {
      EXPECT_NEAR(*d, *c.out, 1e-9) << toString(Variant(c.in)).toUtf8();
    }
  }
}

TEST(Operators, WidenOnOverflow) {
  struct Case {
    Variant result;
    VarType type;
    const char* value;
  } cases[] = {
      {add(Variant::integer(32767), Variant::integer(1)), vtLong, "32768"},
      {add(Variant(int32_t{2147483647}), Variant::integer(1)), vtDouble, "2147483648"},
      {multiply(Variant::byteValue(16), Variant::byteValue(16)), vtInteger, "256"},
      {subtract(Variant::integer(-32768), Variant::integer(1)), vtLong, "-32769"},
      {negate(Variant::integer(-32768)), vtLong, "32768"},
      {add(Variant::single(1), Variant(int32_t{1})), vtDouble, "2"},
      {add(Variant(), Variant::byteValue(3)), vtByte, "3"},
      {add(Variant(u"1"), Variant(u"2")), vtString, "12"},
      {add(Variant(u"1"), Variant::integer(2)), vtDouble, "3"},
      {intDivide(Variant(5.5), Variant::integer(2)), vtLong, "3"},
      {modulo(Variant::integer(-7), Variant::integer(3)), vtInteger, "-1"},
      {divide(Variant::integer(1), Variant::integer(4)), vtDouble, "0.25"},
      {add(Variant::currency(10000), Variant(0.5)), vtCurrency, "1.5"},
      {subtract(Variant::date(10), Variant::date(8)), vtDouble, "2"},
      {add(Variant::date(36526), Variant::integer(1)), vtDate, "1/2/2000"},
      {logicalAnd(Variant(true), Variant::integer(3)), vtInteger, "3"},
      {logicalNot(Variant()), vtLong, "-1"},  // Empty takes part as a Long
      {concat(Variant::null(), Variant::integer(5)), vtString, "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.vt(), c.type) << text(c.result);
    EXPECT_EQ(text(c.result), c.value);
  }
  EXPECT_TRUE(add(Variant::null(), Variant::integer(1)).isNull());
  EXPECT_TRUE(concat(Variant::null(), Variant::null()).isNull());
  EXPECT_THROW(add(Variant(1e308), Variant(1e308)), AutomationError);
  EXPECT_THROW(add(Variant::currency(INT64_MAX), Variant::currency(1)), AutomationError);
  EXPECT_THROW(divide(Variant::integer(1), Variant::integer(0)), AutomationError);
  EXPECT_THROW(add(Variant(u"x"), Variant::integer(1)), AutomationError);
}

TEST(Operators, NullInLogic) {
  Variant n = Variant::null();
  EXPECT_EQ(text(logicalAnd(n, Variant(false))), "False");
  EXPECT_TRUE(logicalAnd(n, Variant(true)).isNull());
  EXPECT_EQ(text(logicalOr(n, Variant(true))), "True");
  EXPECT_TRUE(logicalOr(n, Variant(false)).isNull());
  EXPECT_EQ(text(logicalImp(Variant(false), n)), "True");
  EXPECT_TRUE(logicalImp(Variant(true), n).isNull());
  EXPECT_TRUE(logicalXor(n, Variant(true)).isNull());
  EXPECT_FALSE(isTrue(n));
}

TEST(Compare, NumbersTextsAndLiterals) {
  Variant ten(u"10"), nine(int32_t{9});
  EXPECT_EQ(compare(ten, nine), Compare::Greater);  // a text is above any number
  EXPECT_EQ(compare(ten, Variant::integer(10), kRightLiteral), Compare::Equal);
  EXPECT_EQ(compare(nine, Variant(u"10"), kRightLiteral), Compare::Greater);  // "9" > "10" as texts
  EXPECT_EQ(compare(Variant(u"a"), Variant(u"B")), Compare::Greater);
  EXPECT_EQ(compare(Variant(u"a"), Variant(u"B"), kTextCompare), Compare::Less);
  EXPECT_EQ(compare(Variant(), Variant(u"")), Compare::Equal);
  EXPECT_EQ(compare(Variant(), Variant::integer(0)), Compare::Equal);
  EXPECT_EQ(compare(Variant(true), Variant::integer(-1)), Compare::Equal);
  EXPECT_EQ(compare(Variant::null(), Variant::null()), Compare::Null);
  EXPECT_EQ(compare(Variant::currency(5), Variant::currency(6)), Compare::Less);
}

TEST(Arrays, BoundsCopiesAndLocks) {
  ArrayBound b[] = {{1, 2}, {-1, 3}};
  SafeArray* a = SafeArray::create(b);
  Variant holder = Variant::array(a);
  int32_t idx[] = {2, 1};
  ASSERT_NE(a->element(idx), nullptr);
  *a->element(idx) = Variant(u"corner");
  int32_t outside[] = {3, 1};
  EXPECT_EQ(a->element(outside), nullptr);
  EXPECT_EQ(a->bound(1).upper(), 1);

  Variant copy = holder;  // arrays copy by value
  *copy.arrayValue()->element(idx) = Variant(u"changed");
  EXPECT_EQ(text(*a->element(idx)), "corner");

  ArrayBound grow[] = {{1, 2}, {-1, 5}};
  a->redim(grow, true);
  EXPECT_EQ(text(*a->element(idx)), "corner");
  ArrayBound wrong[] = {{1, 3}, {-1, 5}};
  EXPECT_THROW(a->redim(wrong, true), AutomationError);

  a->lock();
  EXPECT_THROW(a->redim(grow, false), AutomationError);
  holder.clear();  // the lock keeps the elements alive
  EXPECT_EQ(text(*a->element(idx)), "corner");
  a->unlock();

  ArrayBound huge[] = {{0, 0xFFFFFFFFu}, {0, 0xFFFFFFFFu}};
  EXPECT_THROW(SafeArray::create(huge), AutomationError);
}

TEST(Memory, LimitStopsGrowth) {
  MemoryLimitScope limit(memoryInUse() + (1u << 20));
  EXPECT_THROW(VString::withCapacity(1u << 20), AutomationError);
  VString s(u"ok");
  EXPECT_EQ(s.toUtf8(), "ok");
}

}  // namespace
}  // namespace automation
