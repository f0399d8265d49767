// The core of the built-in library: conversions, inspection of values and
// arrays, the Err object, object creation by program identifier, and the
// constants of subtypes and line ends.
#include <climits>

#include "BuiltinArgs.h"
#include "Builtins.h"
#include "ByteString.h"
#include "RegExpObject.h"
#include "Runtime.h"
#include "ScriptRuntimeObjects.h"
#include "automation/AutomationError.h"
#include "automation/ClassRegistry.h"
#include "automation/SafeArray.h"
#include "automation/VariantConvert.h"

namespace vbscript {

using automation::Variant;
namespace err = automation::err;

using builtin::arg;
using builtin::integerConstant;

namespace {

template <automation::VarType T>
void convert(BuiltinContext&, std::span<Variant> args, Variant& result) {
  const Variant& v = arg(args, 0);
  // Conversions keep Null only where the target can hold it (none of them do).
  result = automation::changeType(v, T);
}

constexpr BuiltinFunction kConversions[] = {
    {u"CBool", 1, 1, convert<automation::vtBoolean>}, {u"CByte", 1, 1, convert<automation::vtByte>},
    {u"CCur", 1, 1, convert<automation::vtCurrency>}, {u"CDate", 1, 1, convert<automation::vtDate>},
    {u"CDbl", 1, 1, convert<automation::vtDouble>},   {u"CInt", 1, 1, convert<automation::vtInteger>},
    {u"CLng", 1, 1, convert<automation::vtLong>},     {u"CSng", 1, 1, convert<automation::vtSingle>},
    {u"CStr", 1, 1, convert<automation::vtString>},
};

void typeNameOf(BuiltinContext&, std::span<Variant> args, Variant& result) {
  result = Variant(std::u16string_view(automation::typeName(arg(args, 0))));
}

void varTypeOf(BuiltinContext&, std::span<Variant> args, Variant& result) {
  const Variant& v = arg(args, 0);
  result = Variant::integer(static_cast<int16_t>(v.isArray() ? automation::vtArray | automation::vtVariant : v.vt()));
}

void isArray(BuiltinContext&, std::span<Variant> args, Variant& result) { result = Variant(arg(args, 0).isArray()); }
void isEmpty(BuiltinContext&, std::span<Variant> args, Variant& result) { result = Variant(arg(args, 0).isEmpty()); }
void isNull(BuiltinContext&, std::span<Variant> args, Variant& result) { result = Variant(arg(args, 0).isNull()); }
void isObject(BuiltinContext&, std::span<Variant> args, Variant& result) { result = Variant(arg(args, 0).isObject()); }

automation::ArrayBound dimensionOf(std::span<Variant> args) {
  const Variant& given = arg(args, 0);
  if (given.isNothing()) throw automation::AutomationError(err::ObjectNotSet);
  // An object stands for its default value.
  Variant holder;
  const Variant& a = given.isObject() ? (holder = automation::valueOf(given)) : given;
  if (!a.isArray()) throw automation::AutomationError(err::TypeMismatch);
  int d = args.size() > 1 && !arg(args, 1).isMissing() ? automation::toLong(arg(args, 1)) : 1;
  automation::SafeArray* arr = a.arrayValue();
  if (d < 1 || d > arr->dimensions()) throw automation::AutomationError(err::SubscriptOutOfRange);
  return arr->bound(d - 1);
}

void lbound(BuiltinContext&, std::span<Variant> args, Variant& result) { result = Variant(dimensionOf(args).lower); }

void ubound(BuiltinContext&, std::span<Variant> args, Variant& result) { result = Variant(dimensionOf(args).upper()); }

void length(BuiltinContext&, std::span<Variant> args, Variant& result) {
  const Variant& v = arg(args, 0);
  if (v.isNull()) {
    result = Variant::null();
    return;
  }
  // A byte string's odd last byte is half a character, which Len does not count.
  automation::VString text = automation::toString(v);
  result = Variant(static_cast<int32_t>(text.size() - (endsWithOddByte(text) ? 1 : 0)));
}

void makeArray(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::vector<Variant> values;
  values.reserve(args.size());
  for (Variant& a : args) values.push_back(a.deref());
  result = Variant::array(automation::SafeArray::fromValues(values));
}

constexpr BuiltinFunction kInspection[] = {
    {u"TypeName", 1, 1, typeNameOf},
    {u"VarType", 1, 1, varTypeOf},
    {u"IsArray", 1, 1, isArray},
    {u"IsEmpty", 1, 1, isEmpty},
    {u"IsNull", 1, 1, isNull},
    {u"IsObject", 1, 1, isObject},
    {u"LBound", 1, 2, lbound},
    {u"UBound", 1, 2, ubound},
    {u"Array", 0, INT_MAX, makeArray},  // as many as the operand stack holds
    {u"Len", 1, 1, length},
};

void errObject(BuiltinContext& context, std::span<Variant>, Variant& result) {
  result = Variant(context.runtime.errObject());
}

void createObject(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  automation::VString id = automation::toString(arg(args, 0));
  // The script runtime's own objects, and the engine's RegExp, are there even
  // when the host registered none.
  automation::Ref<automation::Dispatch> object = scriptRuntimeObject(id.view());
  auto& registry = automation::ClassRegistry::instance();
  if (!object && automation::equalsNoCase(id.view(), u"VBScript.RegExp") && !registry.contains(id.view())) {
    object = newRegExp(context.runtime);
  }
  if (!object) object = registry.create(id.view());
  // What holds the script's values is emptied when the run ends, references among them included.
  if (HeldValues* held = heldValuesOf(object.get())) context.runtime.heldValues().add(*held);
  result = Variant(object.get());
}

// GetObject(path, class): "" for the path is a new object of the class; there is no running
// object or file to bind any other name to here.
void getObject(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  if (args.size() == 2 && arg(args, 0).isString() && arg(args, 0).stringView().empty()) {
    std::span<Variant> cls = args.subspan(1, 1);
    createObject(context, cls, result);
    return;
  }
  throw automation::AutomationError(err::CannotCreateObject).about(u"GetObject");
}

constexpr BuiltinFunction kRuntime[] = {
    {u"Err", 0, 0, errObject},
    {u"CreateObject", 1, 2, createObject},
    {u"GetObject", 0, 2, getObject},
};

constexpr BuiltinConstant kConstants[] = {
    {u"vbEmpty", [] { return integerConstant(0); }},
    {u"vbNull", [] { return integerConstant(1); }},
    {u"vbInteger", [] { return integerConstant(2); }},
    {u"vbLong", [] { return integerConstant(3); }},
    {u"vbSingle", [] { return integerConstant(4); }},
    {u"vbDouble", [] { return integerConstant(5); }},
    {u"vbCurrency", [] { return integerConstant(6); }},
    {u"vbDate", [] { return integerConstant(7); }},
    {u"vbString", [] { return integerConstant(8); }},
    {u"vbObject", [] { return integerConstant(9); }},
    {u"vbError", [] { return integerConstant(10); }},
    {u"vbBoolean", [] { return integerConstant(11); }},
    {u"vbVariant", [] { return integerConstant(12); }},
    {u"vbByte", [] { return integerConstant(17); }},
    {u"vbArray", [] { return integerConstant(8192); }},
    {u"vbTrue", [] { return integerConstant(-1); }},
    {u"vbFalse", [] { return integerConstant(0); }},
    {u"vbObjectError", [] { return Variant(err::ObjectErrorBase); }},
    {u"vbCr", [] { return Variant(u"\r"); }},
    {u"vbLf", [] { return Variant(u"\n"); }},
    {u"vbCrLf", [] { return Variant(u"\r\n"); }},
    {u"vbNewLine", [] { return Variant(u"\r\n"); }},
    {u"vbTab", [] { return Variant(u"\t"); }},
    {u"vbNullChar", [] { return Variant(std::u16string_view(u"\0", 1)); }},
    {u"vbNullString", [] { return Variant(u""); }},
};

}  // namespace

std::span<const BuiltinFunction> conversionFunctions() { return kConversions; }
std::span<const BuiltinFunction> inspectionFunctions() { return kInspection; }
std::span<const BuiltinFunction> runtimeFunctions() { return kRuntime; }
std::span<const BuiltinConstant> languageConstants() { return kConstants; }

}  // namespace vbscript
