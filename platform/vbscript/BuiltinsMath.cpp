// The math functions of the built-in library: Abs, Fix, Int and Round keep
// the subtype of their argument where it can hold the result; the
// transcendental functions work on Doubles; Rnd follows the engine's 24-bit
// generator, so a seeded script draws the same numbers on every run.
#include <cmath>
#include <cstring>
#include <limits>

#include "BuiltinArgs.h"
#include "Builtins.h"
#include "Runtime.h"
#include "automation/VariantDate.h"

namespace vbscript {

using automation::Variant;
namespace err = automation::err;
using builtin::arg;
using builtin::given;
using builtin::invalidCall;

namespace {

// Marked noreturn so callers can use it as a final branch without a value to return.
[[noreturn]] void overflow() { throw automation::AutomationError(err::Overflow); }

Variant number(BuiltinContext&, std::span<Variant> args) { return arg(args, 0); }

// Strings and dates become Doubles; Booleans Integers; Empty the Integer 0.
Variant numericValue(const Variant& in) {
  Variant v = automation::valueOf(in);
  switch (v.vt()) {
    case automation::vtEmpty: return Variant::integer(0);
    // True counts as -1, so Abs(True) is 1.
    case automation::vtBoolean: return Variant::integer(v.boolValue() ? -1 : 0);
    case automation::vtInteger:
    case automation::vtLong:
    case automation::vtSingle:
    case automation::vtDouble:
    case automation::vtCurrency:
    case automation::vtByte:
    case automation::vtNull: return v;
    default: return Variant(automation::toDouble(v));
  }
}

// f applied to a floating value; integer subtypes pass through g.
template <class F, class G>
Variant mapNumber(const Variant& in, F f, G g) {
  Variant v = numericValue(in);
  switch (v.vt()) {
    case automation::vtNull: return v;
    case automation::vtInteger: {
      int32_t r = g(v.integerValue());
      // A result too large for an Integer widens to a Long: Abs(-32768) gives the Long 32768.
      if (r < INT16_MIN || r > INT16_MAX) return Variant(r);
      return Variant::integer(static_cast<int16_t>(r));
    }
    case automation::vtLong: {
      // Computed in 64 bits because negating -2147483648 does not fit a Long; that case raises
      // overflow instead of widening.
      int64_t r = g(int64_t{v.longValue()});
      if (r < INT32_MIN || r > INT32_MAX) overflow();
      return Variant(static_cast<int32_t>(r));
    }
    // A Byte is whole and not negative, so neither f nor g could change it.
    case automation::vtByte: return v;
    case automation::vtSingle: return Variant::single(static_cast<float>(f(v.singleValue())));
    case automation::vtCurrency: {
      double r = f(static_cast<double>(v.currencyValue()) / 10000.0);
      // Scales back to ten-thousandths and rounds to the nearest, so an error in the Double
      // product does not cost a unit.
      return Variant::currency(static_cast<int64_t>(std::llround(r * 10000.0)));
    }
    // Only a Double gets here, since numericValue has converted the remaining types.
    default: return Variant(f(v.doubleValue()));
  }
}

void absOf(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  result = mapNumber(
      number(context, args), [](double d) { return std::fabs(d); }, [](int64_t i) { return i < 0 ? -i : i; });
}

void fixOf(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  // Fix drops the fraction toward zero, so -2.5 gives -2, whereas Int below gives -3. Integer
  // subtypes come back unchanged in both.
  result = mapNumber(
      number(context, args), [](double d) { return std::trunc(d); }, [](int64_t i) { return i; });
}

void intOf(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  result = mapNumber(
      number(context, args), [](double d) { return std::floor(d); }, [](int64_t i) { return i; });
}

void sgn(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  double d = automation::toDouble(number(context, args));
  result = Variant::integer(static_cast<int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
}

// Rounds to the given count of decimals, half to even.
double roundTo(double d, int places) {
  if (places == 0) return automation::roundHalfEven(d);
  // 10^22 is the largest power of ten a Double holds exactly; beyond it the value is returned as
  // it is.
  if (places > 22 || !std::isfinite(d)) return d;
  double scale = std::pow(10.0, places);
  double scaled = d * scale;
  // A huge value can overflow when scaled; it has no decimals left to round, so it is returned
  // unchanged.
  if (!std::isfinite(scaled)) return d;
  // 0.125 to two places scales to 12.5, rounds to the even 12 and gives 0.12.
  return automation::roundHalfEven(scaled) / scale;
}

void roundOf(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  int32_t places = builtin::longArg(args, 1, 0);
  if (places < 0) invalidCall();
  // A Boolean has nothing to round and stays a Boolean.
  if (Variant v = automation::valueOf(number(context, args)); v.vt() == automation::vtBoolean) {
    result = v;
    return;
  }
  result = mapNumber(
      number(context, args), [places](double d) { return roundTo(d, places); }, [](int64_t i) { return i; });
}

// Turns the special results of the C library into script errors: infinity is an overflow, NaN an
// invalid call.
double checked(double r) {
  if (std::isinf(r)) overflow();
  if (std::isnan(r)) invalidCall();
  return r;
}

// Wraps a plain function of one Double as a built-in, with the result passed through checked.
template <double (*F)(double)>
void real(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  result = Variant(checked(F(automation::toDouble(number(context, args)))));
}

void sqr(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  double d = automation::toDouble(number(context, args));
  if (d < 0) invalidCall();
  result = Variant(std::sqrt(d));
}

void logOf(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  double d = automation::toDouble(number(context, args));
  // The negated test rejects NaN together with zero and negative numbers.
  if (!(d > 0)) invalidCall();
  result = Variant(std::log(d));
}

void expOf(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  double r = std::exp(automation::toDouble(number(context, args)));
  // Only the upper end is an error; a very negative argument simply yields 0.
  if (std::isinf(r)) overflow();
  result = Variant(r);
}

// The standard functions are overloaded, so these wrappers give the template parameter of real one
// plain function each.
double atnOf(double d) { return std::atan(d); }
double cosOf(double d) { return std::cos(d); }
double sinOf(double d) { return std::sin(d); }
double tanOf(double d) { return std::tan(d); }

// The multiplier leaves 1 modulo 4 and the increment is odd, so the generator passes through all
// 2^24 states before repeating. Changing either constant changes the numbers every seeded script
// draws.
constexpr uint32_t kRndMultiplier = 1140671485u;
constexpr uint32_t kRndIncrement = 12820163u;
constexpr uint32_t kRndMask = 0xFFFFFFu;

// Rnd(n): n < 0 seeds from n and draws; n = 0 repeats the last number; else the next one.
void rnd(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  uint32_t& seed = context.runtime.library().rndSeed;
  float n = given(args, 0) ? automation::toSingle(arg(args, 0)) : 1.0f;
  if (n < 0) {
    uint32_t bits;
    std::memcpy(&bits, &n, sizeof bits);
    // Folds the top byte into the low one before the mask cuts it off, so sign and exponent bits
    // still count: -1 has the bits BF800000 and seeds 8000BF.
    seed = (bits + (bits >> 24)) & kRndMask;
  }
  // Also runs after seeding, so a negative n returns the first draw from its seed. The product may
  // wrap at 32 bits without harm, as only the low 24 bits are kept.
  if (n != 0) seed = (seed * kRndMultiplier + kRndIncrement) & kRndMask;
  // Dividing by 2^24 gives a value from 0 up to but not including 1; a Single holds each 24-bit
  // state exactly.
  result = Variant::single(static_cast<float>(seed) / 16777216.0f);
}

// Randomize mixes the high word of the number's Double form into the middle
// bytes of the state; without a number it takes Timer.
void randomize(BuiltinContext& context, std::span<Variant> args, Variant&) {
  double d;
  if (given(args, 0)) {
    d = automation::toDouble(arg(args, 0));
  } else {
    double now = automation::nowSerial();
    // Seconds since midnight, narrowed to a Single before its bits are taken.
    d = static_cast<float>((now - std::floor(now)) * 86400.0);
  }
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  uint32_t hi = static_cast<uint32_t>(bits >> 32);
  // For 1.0 the high word is 3FF00000, its halves combine to 3FF0, and the shift gives 3FF000.
  uint32_t mixed = ((hi & 0xFFFFu) ^ (hi >> 16)) << 8;
  uint32_t& seed = context.runtime.library().rndSeed;
  // Keeps the low byte of the old state, so Randomize with the same number does not by itself
  // restart a sequence; that takes Rnd with a negative number first.
  seed = (seed & 0xFF0000FFu & kRndMask) | (mixed & 0xFFFF00u);
}

// Red goes into the low byte and blue into the third: 255, 128, 0 gives 255 + 128 * 256 = 33023.
// Parts above 255 are capped, negative ones raise.
void rgb(BuiltinContext&, std::span<Variant> args, Variant& result) {
  int32_t parts[3];
  for (std::size_t i = 0; i < 3; ++i) {
    int32_t v = automation::toLong(arg(args, i));
    if (v < 0) invalidCall();
    parts[i] = v > 255 ? 255 : v;
  }
  result = Variant(parts[0] | parts[1] << 8 | parts[2] << 16);
}

// Randomize leaves its result untouched; the other handlers here assign one.
constexpr BuiltinFunction kMath[] = {
    {u"Abs", 1, 1, absOf},       {u"Fix", 1, 1, fixOf},           {u"Int", 1, 1, intOf},
    {u"Sgn", 1, 1, sgn},         {u"Round", 1, 2, roundOf},       {u"Sqr", 1, 1, sqr},
    {u"Log", 1, 1, logOf},       {u"Exp", 1, 1, expOf},           {u"Atn", 1, 1, real<atnOf>},
    {u"Cos", 1, 1, real<cosOf>}, {u"Sin", 1, 1, real<sinOf>},     {u"Tan", 1, 1, real<tanOf>},
    {u"Rnd", 0, 1, rnd},         {u"Randomize", 0, 1, randomize}, {u"RGB", 3, 3, rgb},
};

}  // namespace

std::span<const BuiltinFunction> mathFunctions() { return kMath; }

}  // namespace vbscript
