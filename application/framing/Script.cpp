#include "Script.h"

#include "FrameStream.h"
#include "collections/StreamTypeIds.h"
#include "config/AppSettings.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "project/FileVersion.h"
#include "system/ByteStream.h"
#include "version/Version.h"

#include <charconv>
#include <optional>

namespace {

TScriptRunner& Runner() {
  static TScriptRunner R;
  return R;
}

std::string ReadName(TDStream& S) { return TFlagManager::UseUnicode() ? S.ReadUnicodeStr() : S.AnsiReadStr(); }

std::optional<double> ParseNumber(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), v);
  if (ec != std::errc() || end != Text.data() + Text.size() || Text.empty()) return std::nullopt;
  return v;
}

std::string ScriptFixedText(double V, int Decimals) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, V, std::chars_format::fixed, Decimals);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// The stored texts of a Boolean: "True", "False", or a number (non-zero is true).
bool ParseBoolean(std::string_view Text) {
  if (const std::optional<double> v = ParseNumber(Text)) return *v != 0;
  std::string t(Text);
  for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
  return t == "true";
}

}  // namespace

void SetScriptRunner(TScriptRunner R) { Runner() = std::move(R); }

EVBScriptException::EVBScriptException(std::string_view Msg)
    : EMorvantaException(FormatText("%s - %s", {gui::Translate("VB script"), Msg})) {}

EVBScriptException EVBScriptException::CreateFmt(std::string_view Format,
                                                 std::initializer_list<std::string_view> Args) {
  return EVBScriptException(FormatText(Format, Args));
}

TScript*& CurrentScript() {
  static TScript* Current = nullptr;
  return Current;
}

// ---- settings ------------------------------------------------------------------------------------------

TVBAttribute::TVBAttribute(std::string_view aName, std::int32_t aType, std::string_view aValue)
    : Name(aName), FValueType(aType), Value(aValue) {}

TVBAttribute::TVBAttribute(TDStream& S) {
  const TVersionEx& v = FileVersion();
  Name = S.AnsiReadStr();
  if (v.LessThan("1.3.?.?")) {
    Value = S.AnsiReadStr();
    FValueType = S.ReadValue<std::int32_t>();
    return;
  }
  FValueType = S.ReadValue<std::int32_t>();
  if (IsArray()) {
    FArrayType = S.ReadValue<std::int32_t>();
    if (FArrayType == 0) FArrayType = 12;
    FIsCoordArray = v.GreaterThan_Equal("4.1.?.?") ? S.ReadBool() : false;
    const std::int32_t high = S.ReadValue<std::int32_t>();
    const std::int64_t count = std::int64_t(high) + 1;
    const int per = FIsCoordArray ? 2 : 1;
    S.CheckCount(count * per, 4);
    for (std::int64_t i = 0; i < count * per; ++i) Elements.push_back(S.AnsiReadStr());
    FIsEnumeratedList = v.GreaterThan_Equal("4.2.2.0") ? S.ReadBool() : FArrayType == 8;
    if (v.GreaterThan_Equal("1.4.?.?")) ListIndex = S.ReadValue<std::int32_t>();
  } else {
    Value = S.AnsiReadStr();
  }
  if (v.GreaterThan_Equal("1.5.?.?")) ReadOnly = S.ReadBool();
}

void TVBAttribute::Store(TDStream& S) const {
  S.AnsiWriteStr(Name);
  S.WriteValue(FValueType);
  if (IsArray()) {
    S.WriteValue(FArrayType);
    S.WriteBool(FIsCoordArray);
    const std::size_t per = FIsCoordArray ? 2 : 1;
    S.WriteValue(std::int32_t(Elements.size() / per) - 1);
    for (std::size_t i = 0; i < Elements.size() / per * per; ++i) S.AnsiWriteStr(Elements[i]);
    S.WriteBool(FIsEnumeratedList);
    S.WriteValue(ListIndex);
  } else {
    S.AnsiWriteStr(Value);
  }
  S.WriteBool(ReadOnly);
}

std::string TVBAttribute::ValueAsString() const {
  if (IsArray()) {
    if (FIsEnumeratedList && ListIndex >= 0 && std::size_t(ListIndex) < Elements.size())
      return ListIndex < int(FTranslations.size()) ? FTranslations[ListIndex] : gui::Translate(Elements[ListIndex]);
    return FormatText("<%s>", {gui::Translate("array")});
  }
  if (IsInteger() || IsFloat()) {
    const std::optional<double> v = ParseNumber(Value);
    if (!v) return Value;
    if (IsInteger()) return std::to_string(std::int64_t(*v));
    if (UseImperial()) return MMToImpStr(*v);
    return ScriptFixedText(*v, 1);
  }
  if (IsBoolean()) return ParseBoolean(Value) ? "-1" : "0";
  if (FValueType == 8) return Value;
  return {};
}

// ---- builder and feature objects --------------------------------------------------------------------

TVBClass::TVBClass(std::string_view aName, std::string_view aClassName) : FName(aName), FVBClassName(aClassName) {}

TVBClass::TVBClass(TDStream& S) {
  FName = ReadName(S);
  FVBClassName = ReadName(S);
  if (FVBClassName.size() > 255) FVBClassName.resize(255);
  const std::int32_t n = S.ReadValue<std::int32_t>();
  S.CheckCount(n, 6);
  for (std::int32_t i = 0; i < n; ++i) {
    std::string name = S.AnsiReadStr();
    Attributes.emplace_back(std::move(name), S.GetOwnedAs<TVBAttribute>());
  }
  FOffset = ReadReal(S);
  FWidth = ReadReal(S);
  FVisible = S.ReadBool();
}

TVBClass::~TVBClass() = default;

void TVBClass::Store(TDStream& S) const {
  S.WriteUnicodeStr(FName);
  S.WriteUnicodeStr(FVBClassName);
  S.WriteValue(std::int32_t(Attributes.size()));
  for (const auto& [name, a] : Attributes) {
    S.AnsiWriteStr(name);
    S.Put(a.get());
  }
  S.WriteValue(FOffset);
  S.WriteValue(FWidth);
  S.WriteBool(FVisible);
}

TVBAttribute* TVBClass::Attribute(std::string_view aName) const {
  for (const auto& [name, a] : Attributes)
    if (name == aName) return a.get();
  return nullptr;
}

// ---- scripts ----------------------------------------------------------------------------------------------

TScript::TScript(std::string_view AName)
    : Name(AName),
      Builder(std::make_unique<TVBClass>("Main", "Main")),
      Features(std::make_unique<TDCollection>(10, 10)) {}

TScript::TScript(TDStream& S) {
  Name = ReadName(S);
  Builder = S.GetOwnedAs<TVBClass>();
  Features = S.GetOwnedAs<TDCollection>();
  if (!Builder) Builder = std::make_unique<TVBClass>("Main", "Main");
  if (!Features) Features = std::make_unique<TDCollection>(10, 10);
  for (TObject* f : *Features)
    if (!dynamic_cast<TVBClass*>(f)) throw EGetPutError("A script's feature list holds something other than features");
}

TScript::~TScript() {
  if (CurrentScript() == this) CurrentScript() = nullptr;
}

void TScript::Store(TDStream& S) const {
  S.WriteUnicodeStr(Name);
  S.Put(Builder.get());
  S.Put(Features.get());
}

std::unique_ptr<TScript> TScript::Clone() const {
  if (Name == "<new>" || Name == "Auto") return std::make_unique<TScript>(Name);
  TDStream out(std::make_unique<TMemoryStream>(), false);
  {
    TUseDefaultsGuard guard;
    out.Put(this);
  }
  TDStream in(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(out.Stream()).Bytes()), false);
  TUseDefaultsGuard guard;
  return in.GetOwnedAs<TScript>();
}

TVBClass* TScript::Feature(int Index) const { return static_cast<TVBClass*>(Features->At(Index)); }

void TScript::Execute(std::string_view Routine) {
  if (!Runner()) throw EMorvantaException(gui::Translate("Scripts cannot be run: no script engine is installed"));
  Runner()(*this, Routine);
}

void RegisterScriptTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterCollectionsTypes();
  static const TStreamRec RScript{StreamId::Script, &typeid(TScript), &LoadObject<TScript>, &StoreObject<TScript>};
  static const TStreamRec RVBClass{StreamId::VBClass, &typeid(TVBClass), &LoadObject<TVBClass>, &StoreObject<TVBClass>};
  static const TStreamRec RVBAttribute{StreamId::VBAttribute, &typeid(TVBAttribute), &LoadObject<TVBAttribute>,
                                       &StoreObject<TVBAttribute>};
  RegisterType(RScript);
  RegisterType(RVBClass);
  RegisterType(RVBAttribute);
}
