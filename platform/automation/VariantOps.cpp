/*
 * Evaluates the script operators by reducing each operand to a common form and choosing the
 * result's subtype from the two operand ranks. Arithmetic follows references, replaces objects by
 * their value, settles Null, turns the rest into Num records and passes them to arith, which
 * computes and builds a checked result. The bitwise operators and comparisons unwrap operands in
 * the same way but have their own conversions and rules for Null. No state is kept between calls,
 * though texts read as numbers depend on the thread's current locale. Failures leave as
 * AutomationError exceptions.
 */
#include "VariantOps.h"

#include <cmath>
#include <limits>

#include "AutomationError.h"
#include "Dispatch.h"
#include "VariantConvert.h"
#include "VariantDate.h"
#include "VariantLocale.h"

namespace automation {

namespace {

// Operand ranks in the order results widen to.
enum Rank { rEmpty, rByte, rInteger, rLong, rSingle, rDouble, rCurrency, rDate };

// The rank tells which member holds the value: d for Single, Double and Date, i for the others,
// with the unused one zero. Read it through asDouble or asCurrency unless the rank is already
// known.
struct Num {
  Rank rank;
  int64_t i;  // integer ranks; ten-thousandths for Currency
  double d;   // Single, Double, Date
};

[[noreturn]] void typeMismatch() { throw AutomationError(err::TypeMismatch); }
[[noreturn]] void overflow() { throw AutomationError(err::Overflow); }

// A Boolean enters as Integer -1 or 0, so True + True gives -2. A text takes rank Double even when
// it reads as a whole number, so "5" + 1 is the Double 6. Null and objects end in the type
// mismatch, so callers must settle Null and unwrap objects first.
Num numOf(const Variant& v) {
  switch (v.vt()) {
    case vtEmpty: return {rEmpty, 0, 0};
    case vtByte: return {rByte, v.byteValue(), 0};
    case vtBoolean: return {rInteger, v.boolValue() ? -1 : 0, 0};
    case vtInteger: return {rInteger, v.integerValue(), 0};
    case vtLong: return {rLong, v.longValue(), 0};
    case vtSingle: return {rSingle, 0, v.singleValue()};
    case vtDouble: return {rDouble, 0, v.doubleValue()};
    case vtDate: return {rDate, 0, v.dateValue()};
    case vtCurrency: return {rCurrency, v.currencyValue(), 0};
    case vtString: {
      auto d = parseNumber(v.stringView(), currentLocale());
      if (!d) typeMismatch();
      return {rDouble, 0, *d};
    }
    default: typeMismatch();
  }
}

double asDouble(const Num& n) {
  switch (n.rank) {
    case rSingle:
    case rDouble:
    case rDate: return n.d;
    case rCurrency: return static_cast<double>(n.i) / 10000.0;
    default: return static_cast<double>(n.i);
  }
}

int64_t asCurrency(const Num& n) {
  if (n.rank == rCurrency) return n.i;
  // Values up to rank Long fit 32 bits, so the scaled value stays near 2.1e13 at most and cannot
  // overflow 64 bits.
  if (n.rank <= rLong) return n.i * 10000;
  double d = roundHalfEven(asDouble(n) * 10000.0);
  // Written as a negated range so that NaN fails too; casting a value outside the range to int64_t
  // would be undefined.
  if (!(d > -9.2233720368547758e18 && d < 9.2233720368547758e18)) overflow();
  return static_cast<int64_t>(d);
}

// Starts at the given rank and moves up until the value fits: Byte 200 + Byte 100 gives Integer
// 300, Byte 1 - Byte 2 gives Integer -1, and Integer 32767 + 1 gives Long 32768. Beyond Long the
// result is a Double, so this function raises no overflow itself.
Variant fromInt(int64_t v, Rank rank) {
  if (rank <= rByte && v >= 0 && v <= 255) return Variant::byteValue(static_cast<uint8_t>(v));
  if (rank <= rInteger && v >= -32768 && v <= 32767) return Variant::integer(static_cast<int16_t>(v));
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
    return Variant(static_cast<int32_t>(v));
  }
  return Variant(static_cast<double>(v));
}

// Infinity and NaN both become an Overflow error, so neither leaves the operators that end here as
// a value.
Variant checkedDouble(double d) {
  if (!std::isfinite(d)) overflow();
  return Variant(d);
}

Variant checkedDate(double d) {
  if (!validDateSerial(d)) overflow();
  return Variant::date(d);
}

// The sum or product was computed in double, so a result too large for a Single can still be kept:
// 3e38 + 3e38 becomes the Double 6e38. The test must come before the narrowing cast.
Variant fromSingle(double d) {
  if (!std::isfinite(d)) overflow();
  if (std::fabs(d) > std::numeric_limits<float>::max()) return Variant(d);
  return Variant::single(static_cast<float>(d));
}

// Single with Long goes to Double because a Single has 24 significant bits and cannot hold every
// Long, for example 16777217. In other pairs the higher rank wins, so Currency with Double, or
// with a numeric text, gives Currency.
Rank resultRank(Rank a, Rank b) {
  if ((a == rSingle && b == rLong) || (a == rLong && b == rSingle)) return rDouble;
  return a > b ? a : b;
}

enum class ArithOp { Add, Sub, Mul };

Variant arith(const Num& p, const Num& q, ArithOp op, bool dateAsDouble) {
  Rank r = resultRank(p.rank, q.rank);
  // Multiplication sets dateAsDouble, which also keeps it out of the rDate case below, where only
  // adding and subtracting are handled.
  if (dateAsDouble && r == rDate) r = rDouble;
  // The difference of two dates is a count of days: serials 45000 - 44990 give the Double 10. A
  // date minus a plain number stays a Date.
  if (op == ArithOp::Sub && p.rank == rDate && q.rank == rDate) r = rDouble;
  switch (r) {
    case rEmpty: return Variant::integer(0);
    case rByte:
    case rInteger:
    case rLong: {
      // Ranks up to Long keep their value in i, with Empty as 0, so the members can be used
      // directly. The 64-bit result holds even a product of two Longs.
      int64_t v = op == ArithOp::Add ? p.i + q.i : op == ArithOp::Sub ? p.i - q.i : p.i * q.i;
      return fromInt(v, r);
    }
    case rSingle: {
      double a = asDouble(p), b = asDouble(q);
      double v = op == ArithOp::Add ? a + b : op == ArithOp::Sub ? a - b : a * b;
      return fromSingle(v);
    }
    case rDouble: {
      double a = asDouble(p), b = asDouble(q);
      return checkedDouble(op == ArithOp::Add ? a + b : op == ArithOp::Sub ? a - b : a * b);
    }
    case rCurrency: {
      int64_t out;
      if (op == ArithOp::Mul) {
        // Products of ten-thousandths: scale back once, rounding half to even.
        long double v = static_cast<long double>(asCurrency(p)) * asCurrency(q) / 10000.0L;
        // With the default rounding mode, 0.0001 * 0.5 is 1 * 5000 / 10000 = 0.5 and becomes 0,
        // while 0.0003 * 0.5 is 1.5 and becomes 2 ten-thousandths.
        long double rv = std::nearbyint(v);
        if (!(rv > -9.2233720368547758e18L && rv < 9.2233720368547758e18L)) overflow();
        out = static_cast<int64_t>(rv);
      } else {
        // The builtins report an overflow instead of running into undefined signed arithmetic; out
        // is used only when they report none.
        bool bad = op == ArithOp::Add ? __builtin_add_overflow(asCurrency(p), asCurrency(q), &out)
                                      : __builtin_sub_overflow(asCurrency(p), asCurrency(q), &out);
        if (bad) overflow();
      }
      return Variant::currency(out);
    }
    case rDate: {
      double a = asDouble(p), b = asDouble(q);
      return checkedDate(op == ArithOp::Add ? a + b : a - b);
    }
  }
  typeMismatch();
}

// Operands with references followed and objects replaced by their value.
struct Operands {
  // These own the values fetched from objects. The pointers a and b may point at them, or else at
  // the caller's Variants, so an Operands must not be copied or outlive its arguments.
  Variant ha, hb;
  const Variant* a;
  const Variant* b;
  Operands(const Variant& x, const Variant& y) {
    a = &x.deref();
    b = &y.deref();
    if (a->isObject()) {
      ha = valueOf(*a);
      a = &ha;
    }
    if (b->isObject()) {
      hb = valueOf(*b);
      b = &hb;
    }
  }
};

// Selects the pairs for the shortcut in add, subtract, multiply and compare. Byte and Boolean are
// left out and take the general path, where numOf gives them their rank.
bool bothSmallInts(const Variant& a, const Variant& b) {
  return (a.vt() == vtInteger || a.vt() == vtLong) && (b.vt() == vtInteger || b.vt() == vtLong);
}

int64_t smallInt(const Variant& v) { return v.vt() == vtInteger ? v.integerValue() : v.longValue(); }

Rank intRank(const Variant& a, const Variant& b) { return a.vt() == vtLong || b.vt() == vtLong ? rLong : rInteger; }

}  // namespace

// The tests run from the commonest pairs to the general case, and the text rules must come before
// numOf, which would read texts as numbers. Two texts are joined, so "1" + "2" is "12", but a text
// with a number is added, so "1" + 2 is the Double 3.
Variant add(const Variant& x, const Variant& y) {
  const Variant& a0 = x.deref();
  const Variant& b0 = y.deref();
  if (bothSmallInts(a0, b0)) return fromInt(smallInt(a0) + smallInt(b0), intRank(a0, b0));
  if (a0.vt() == vtDouble && b0.vt() == vtDouble) return checkedDouble(a0.doubleValue() + b0.doubleValue());
  // A direct Null decides the result before Operands fetches the value of an object on the other
  // side. The test is repeated below because that value can itself be Null.
  if (a0.isNull() || b0.isNull()) return Variant::null();
  Operands o(a0, b0);
  const Variant& a = *o.a;
  const Variant& b = *o.b;
  if (a.isNull() || b.isNull()) return Variant::null();
  if (a.isString() && (b.isString() || b.isEmpty())) return concat(a, b);
  // Empty plus a text is the text unchanged; in arith a text such as "abc" would be a type
  // mismatch.
  if (b.isString() && a.isEmpty()) return b;
  return arith(numOf(a), numOf(b), ArithOp::Add, false);
}

// Texts have no rule of their own here, so "7" - "2" is the Double 5.
Variant subtract(const Variant& x, const Variant& y) {
  const Variant& a0 = x.deref();
  const Variant& b0 = y.deref();
  if (bothSmallInts(a0, b0)) return fromInt(smallInt(a0) - smallInt(b0), intRank(a0, b0));
  if (a0.vt() == vtDouble && b0.vt() == vtDouble) return checkedDouble(a0.doubleValue() - b0.doubleValue());
  Operands o(a0, b0);
  if (o.a->isNull() || o.b->isNull()) return Variant::null();
  return arith(numOf(*o.a), numOf(*o.b), ArithOp::Sub, false);
}

Variant multiply(const Variant& x, const Variant& y) {
  const Variant& a0 = x.deref();
  const Variant& b0 = y.deref();
  // Two Longs multiply to at most 2^62 in size, so the product is exact before fromInt picks a
  // subtype; as a Double it may round once past 2^53.
  if (bothSmallInts(a0, b0)) return fromInt(smallInt(a0) * smallInt(b0), intRank(a0, b0));
  if (a0.vt() == vtDouble && b0.vt() == vtDouble) return checkedDouble(a0.doubleValue() * b0.doubleValue());
  Operands o(a0, b0);
  if (o.a->isNull() || o.b->isNull()) return Variant::null();
  return arith(numOf(*o.a), numOf(*o.b), ArithOp::Mul, true);
}

// Integer operands do not give an integer result: 6 / 2 is the Double 3.
Variant divide(const Variant& x, const Variant& y) {
  Operands o(x, y);
  if (o.a->isNull() || o.b->isNull()) return Variant::null();
  Num p = numOf(*o.a), q = numOf(*o.b);
  double a = asDouble(p), b = asDouble(q);
  // Zero over zero reports Overflow, any other value over zero reports DivisionByZero.
  if (b == 0) throw AutomationError(a == 0 ? err::Overflow : err::DivisionByZero);
  double v = a / b;
  // The result is a Single if one operand is a Single and the other is Single, Integer, Byte or
  // Empty. Long ranks below Single and would pass the range tests, so it is excluded by name:
  // Single 1 / Integer 4 is a Single 0.25, but with a Long 4 it is a Double.
  bool single = (p.rank == rSingle || q.rank == rSingle) && p.rank <= rSingle && q.rank <= rSingle && p.rank != rLong &&
                q.rank != rLong;
  if (single) return fromSingle(v);
  return checkedDouble(v);
}

namespace {

// Integer operands of "\" and Mod: Byte and Integer keep their size, the rest round to Long.
int64_t intOperand(const Num& n) {
  if (n.rank <= rLong) return n.i;
  double d;
  if (n.rank == rCurrency)
    d = static_cast<double>(n.i) / 10000.0;
  else
    d = n.d;
  d = roundHalfEven(d);
  // The range is tested after rounding, so 2147483647.4 is accepted as 2147483647. NaN fails the
  // test as well.
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) overflow();
  return static_cast<int64_t>(d);
}

// Byte needs at least one real Byte, so two Empty operands count as Integer. A text has rank
// Double and therefore leads to Long.
Rank intResultRank(const Num& p, const Num& q) {
  if (p.rank <= rByte && q.rank <= rByte && (p.rank == rByte || q.rank == rByte)) return rByte;
  if (p.rank <= rInteger && q.rank <= rInteger) return rInteger;
  return rLong;
}

Variant intResult(int64_t v, Rank r) {
  if (r == rLong && (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())) {
    overflow();
  }
  return fromInt(v, r);
}

}  // namespace

Variant intDivide(const Variant& x, const Variant& y) {
  Operands o(x, y);
  if (o.a->isNull() || o.b->isNull()) return Variant::null();
  Num p = numOf(*o.a), q = numOf(*o.b);
  int64_t a = intOperand(p), b = intOperand(q);
  if (b == 0) throw AutomationError(err::DivisionByZero);
  return intResult(a / b, intResultRank(p, q));
}

Variant modulo(const Variant& x, const Variant& y) {
  Operands o(x, y);
  if (o.a->isNull() || o.b->isNull()) return Variant::null();
  Num p = numOf(*o.a), q = numOf(*o.b);
  int64_t a = intOperand(p), b = intOperand(q);
  if (b == 0) throw AutomationError(err::DivisionByZero);
  // The remainder takes the sign of the left operand: -7 Mod 3 is -1.
  return intResult(a % b, intResultRank(p, q));
}

Variant power(const Variant& x, const Variant& y) {
  Operands o(x, y);
  if (o.a->isNull() || o.b->isNull()) return Variant::null();
  double a = asDouble(numOf(*o.a)), b = asDouble(numOf(*o.b));
  // Tested before std::pow, which would return infinity here and so lead to Overflow instead of
  // InvalidCall.
  if (a == 0 && b < 0) throw AutomationError(err::InvalidCall);
  double v = std::pow(a, b);
  // A negative base with a fractional exponent, such as (-8) ^ 0.5, gives NaN. It must be caught
  // before checkedDouble, which would report Overflow.
  if (std::isnan(v)) throw AutomationError(err::InvalidCall);
  return checkedDouble(v);
}

Variant negate(const Variant& x) {
  const Variant& a0 = x.deref();
  Variant holder;
  // The holder is declared outside the expression so that the value fetched from an object lives
  // as long as the reference to it.
  const Variant& a = a0.isObject() ? (holder = valueOf(a0)) : a0;
  switch (a.vt()) {
    case vtNull: return Variant::null();
    case vtEmpty: return Variant::integer(0);
    case vtBoolean: return Variant::integer(a.boolValue() ? 1 : 0);
    // A Byte has no negative values, so the result starts at Integer: Byte 5 gives Integer -5. In
    // the lines below, widening to 64 bits first lets -(-32768) become the Long 32768, and the
    // lowest Long become a Double.
    case vtByte: return fromInt(-int64_t(a.byteValue()), rInteger);
    case vtInteger: return fromInt(-int64_t(a.integerValue()), rInteger);
    case vtLong: return fromInt(-int64_t(a.longValue()), rLong);
    case vtSingle: return Variant::single(-a.singleValue());
    case vtDouble: return Variant(-a.doubleValue());
    case vtDate: return checkedDate(-a.dateValue());
    case vtCurrency:
      // The lowest 64-bit value has no positive counterpart, so negating it would be undefined.
      if (a.currencyValue() == std::numeric_limits<int64_t>::min()) overflow();
      return Variant::currency(-a.currencyValue());
    case vtString: return Variant(-numOf(a).d);
    default: typeMismatch();
  }
}

// A single Null counts as an empty text, so Null & "a" is "a"; only two Nulls give Null.
Variant concat(const Variant& x, const Variant& y) {
  Operands o(x, y);
  const Variant& a = *o.a;
  const Variant& b = *o.b;
  if (a.isNull() && b.isNull()) return Variant::null();
  VString sa = a.isNull() ? VString() : toString(a);
  if (b.isNull() || (b.isString() && b.stringView().empty())) return Variant(std::move(sa));
  VString sb = toString(b);
  if (sa.empty()) return Variant(std::move(sb));
  // Both lengths are known by now, so the capacity for the whole text is requested before the two
  // parts are appended.
  VString out = VString::withCapacity(sa.size() + sb.size());
  out.append(sa.view());
  out.append(sb.view());
  return Variant(std::move(out));
}

namespace {

enum class BitKind { Bool, Byte, Integer, Long };

BitKind bitKind(const Variant& v) {
  switch (v.vt()) {
    case vtBoolean: return BitKind::Bool;
    case vtByte: return BitKind::Byte;
    case vtInteger: return BitKind::Integer;
    default: return BitKind::Long;  // Empty too: it takes part as a Long 0
  }
}

// The logical operators read a text as a number, or else as the written form
// of a Boolean, "#TRUE#" or "#FALSE#" (blanks around allowed).
int64_t textBits(const Variant& v) {
  std::u16string_view s = v.stringView();
  std::size_t b = s.find_first_not_of(u' ');
  std::size_t e = s.find_last_not_of(u' ');
  // A text of blanks alone has no first position, and substr would throw for npos. It becomes an
  // empty view, matches neither form and goes on to toLong.
  std::u16string_view t = b == std::u16string_view::npos ? std::u16string_view() : s.substr(b, e - b + 1);
  if (equalsNoCase(t, u"#TRUE#")) return -1;
  if (equalsNoCase(t, u"#FALSE#")) return 0;
  return toLong(v);
}

// Signed kinds are sign-extended and Byte is zero-extended, so kinds of different width combine
// correctly: Integer -1 And Long 65535 is 65535.
int64_t bits(const Variant& v) {
  switch (v.vt()) {
    case vtBoolean: return v.boolValue() ? -1 : 0;
    case vtByte: return v.byteValue();
    case vtInteger: return v.integerValue();
    case vtEmpty: return 0;
    case vtString: return textBits(v);
    case vtSingle:
    case vtDouble:
    case vtCurrency:
    case vtDate:
    case vtLong: return toLong(v);
    default: typeMismatch();
  }
}

// The casts keep just the low bits of the kind, so the kind must be wide enough for v; joinKinds
// sees to that for two operands.
Variant bitResult(int64_t v, BitKind k) {
  switch (k) {
    case BitKind::Bool: return Variant(v != 0);
    case BitKind::Byte: return Variant::byteValue(static_cast<uint8_t>(v));
    case BitKind::Integer: return Variant::integer(static_cast<int16_t>(v));
    case BitKind::Long: return Variant(static_cast<int32_t>(v));
  }
  return Variant();
}

// Boolean with Byte joins as Integer because True is -1, which a Byte cannot hold: True Or Byte 5
// is Integer -1.
BitKind joinKinds(BitKind a, BitKind b) {
  if (a == b) return a;
  if (a == BitKind::Long || b == BitKind::Long) return BitKind::Long;
  return BitKind::Integer;
}

// Must match what bits returns for a value with every bit set: 255 for a Byte, -1 for the signed
// kinds.
int64_t allBits(BitKind k) { return k == BitKind::Byte ? 255 : -1; }

enum class BitOp { And, Or, Xor };

Variant bitOp(const Variant& x, const Variant& y, BitOp op) {
  Operands o(x, y);
  const Variant& a = *o.a;
  const Variant& b = *o.b;
  bool an = a.isNull(), bn = b.isNull();
  if (an || bn) {
    // Xor depends on both operands in every bit, so one Null is enough to make the result unknown.
    if ((an && bn) || op == BitOp::Xor) return Variant::null();
    const Variant& other = an ? b : a;
    BitKind k = bitKind(other);
    int64_t v = bits(other);
    // Null And 0 is 0 and Null Or all-ones is all-ones whatever Null stands for.
    if (op == BitOp::And && v == 0) return bitResult(0, k);
    // Null Or True is True and Null Or Byte 255 is Byte 255, while Null Or 5 stays Null.
    if (op == BitOp::Or && v == allBits(k)) return bitResult(v, k);
    return Variant::null();
  }
  BitKind k = joinKinds(bitKind(a), bitKind(b));
  int64_t p = bits(a), q = bits(b);
  int64_t v = op == BitOp::And ? (p & q) : op == BitOp::Or ? (p | q) : (p ^ q);
  return bitResult(v, k);
}

}  // namespace

Variant logicalNot(const Variant& x) {
  const Variant& a0 = x.deref();
  Variant holder;
  const Variant& a = a0.isObject() ? (holder = valueOf(a0)) : a0;
  switch (a.vt()) {
    case vtNull: return Variant::null();
    case vtBoolean: return Variant(!a.boolValue());
    // The operator ~ works on an int, so ~5 is -6; the cast brings it back to the Byte 250.
    case vtByte: return Variant::byteValue(static_cast<uint8_t>(~a.byteValue()));
    case vtInteger: return Variant::integer(static_cast<int16_t>(~a.integerValue()));
    case vtEmpty: return Variant(int32_t{-1});
    case vtLong: return Variant(~a.longValue());
    case vtString: return Variant(static_cast<int32_t>(~textBits(a)));
    default: return Variant(~toLong(a));
  }
}

Variant logicalAnd(const Variant& a, const Variant& b) { return bitOp(a, b, BitOp::And); }
Variant logicalOr(const Variant& a, const Variant& b) { return bitOp(a, b, BitOp::Or); }
Variant logicalXor(const Variant& a, const Variant& b) { return bitOp(a, b, BitOp::Xor); }
// Null passes through both steps, so Eqv with a Null on either side is Null.
Variant logicalEqv(const Variant& a, const Variant& b) { return logicalNot(logicalXor(a, b)); }
Variant logicalImp(const Variant& a, const Variant& b) {
  Variant notA = logicalNot(a);
  // x Imp Null keeps the bits Not x sets; only where it sets none is the result unknown.
  if (b.deref().isNull() && !notA.isNull()) {
    // For 5 Imp Null, Not 5 is -6 and is returned; for True Imp Null, Not True is False and the
    // result is Null.
    return bits(notA) == 0 ? Variant::null() : notA;
  }
  // With a Null on the left, notA is Null too, and the Or gives a value only if b has all its bits
  // set.
  return logicalOr(notA, b);
}

// Compares UTF-16 code units, not by the rules of a locale: "B" comes before "a" unless case is
// ignored. When one text begins with the other, the shorter is less.
int compareStrings(std::u16string_view a, std::u16string_view b, bool ignoreCase) noexcept {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    char16_t p = a[i], q = b[i];
    if (ignoreCase) {
      p = foldCase(p);
      q = foldCase(q);
    }
    if (p != q) return p < q ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

Compare fromOrder(int c) { return c < 0 ? Compare::Less : c > 0 ? Compare::Greater : Compare::Equal; }

Compare compareNumbers(const Variant& a, const Variant& b) {
  // Two Currency values are compared as integers, since a Double has 53 significant bits and could
  // make large, nearly equal amounts look the same.
  if (a.vt() == vtCurrency && b.vt() == vtCurrency) {
    int64_t p = a.currencyValue(), q = b.currencyValue();
    return fromOrder(p < q ? -1 : p > q ? 1 : 0);
  }
  Num p = numOf(a), q = numOf(b);
  if (p.rank <= rLong && q.rank <= rLong) return fromOrder(p.i < q.i ? -1 : p.i > q.i ? 1 : 0);
  double x = asDouble(p), y = asDouble(q);
  return fromOrder(x < y ? -1 : x > y ? 1 : 0);
}

bool plainNumeric(const Variant& v) { return v.isNumeric(); }

// A text against a number: by the literal rules, or the text is greater.
Compare textAgainstNumber(const Variant& text, const Variant& number, bool numberLiteral, bool textLiteral,
                          bool textOnLeft, bool ignoreCase) {
  if (numberLiteral) {
    if (auto d = parseNumber(text.stringView(), currentLocale())) {
      Compare c = compareNumbers(Variant(*d), number);
      // The comparison above put the text on the left, so the answer is turned round if it stood
      // on the right. Equal stays as it is.
      if (!textOnLeft) c = c == Compare::Less ? Compare::Greater : c == Compare::Greater ? Compare::Less : c;
      return c;
    }
    // A text that reads as no number cannot be compared with a literal number: "abc" = 5.
    throw AutomationError(err::TypeMismatch);
  } else if (textLiteral) {
    // Compared as texts, digit by digit: the literal "9" is greater than a variable holding 10,
    // because "9" comes after "1".
    VString n = toString(number);
    int c = compareStrings(text.stringView(), n.view(), ignoreCase);
    return fromOrder(textOnLeft ? c : -c);
  }
  return textOnLeft ? Compare::Greater : Compare::Less;
}

}  // namespace

// The order of the tests matters: Null is settled before arrays and errors are rejected, and Empty
// against a text counts as "" before the numeric rules apply. Empty against a number reaches
// compareNumbers, where it is 0.
Compare compare(const Variant& x, const Variant& y, unsigned flags) {
  const Variant& a0 = x.deref();
  const Variant& b0 = y.deref();
  if (bothSmallInts(a0, b0)) {
    int64_t p = smallInt(a0), q = smallInt(b0);
    return fromOrder(p < q ? -1 : p > q ? 1 : 0);
  }
  if (a0.isNull() || b0.isNull()) return Compare::Null;
  Operands o(a0, b0);
  const Variant& a = *o.a;
  const Variant& b = *o.b;
  if (a.isNull() || b.isNull()) return Compare::Null;
  if (a.isArray() || b.isArray() || a.vt() == vtError || b.vt() == vtError) typeMismatch();
  bool ignoreCase = (flags & kTextCompare) != 0;
  bool as = a.isString(), bs = b.isString();
  if (as && bs) return fromOrder(compareStrings(a.stringView(), b.stringView(), ignoreCase));
  if (a.isEmpty() && b.isEmpty()) return Compare::Equal;
  if (as && b.isEmpty()) return fromOrder(compareStrings(a.stringView(), u"", ignoreCase));
  if (bs && a.isEmpty()) return fromOrder(compareStrings(u"", b.stringView(), ignoreCase));
  if (as && plainNumeric(b)) {
    return textAgainstNumber(a, b, flags & kRightLiteral, flags & kLeftLiteral, true, ignoreCase);
  }
  if (bs && plainNumeric(a)) {
    // The text is on the right here, so the two literal flags change places: the left flag now
    // describes the number.
    return textAgainstNumber(b, a, flags & kLeftLiteral, flags & kRightLiteral, false, ignoreCase);
  }
  return compareNumbers(a, b);
}

bool isTrue(const Variant& c) {
  const Variant& v = c.deref();
  switch (v.vt()) {
    case vtBoolean: return v.boolValue();
    case vtNull:
    case vtEmpty: return false;
    case vtInteger: return v.integerValue() != 0;
    case vtLong: return v.longValue() != 0;
    case vtDouble: return v.doubleValue() != 0;
    // An object is judged by its value, which goes through the same tests again.
    case vtObject: return isTrue(valueOf(v));
    default: return toBool(v);
  }
}

// Compares the object pointers without fetching the objects' values, so two separate objects with
// equal values are not the same.
bool sameObject(const Variant& x, const Variant& y) {
  const Variant& a = x.deref();
  const Variant& b = y.deref();
  if (!a.isObject() || !b.isObject()) throw AutomationError(err::ObjectRequired);
  return a.object() == b.object();
}

}  // namespace automation
