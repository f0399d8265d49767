// The script records married to the running script: attributes read from and written into the
// script objects, the builder's check against the script's contract, features made by the script,
// and the saved defaults of a script's objects.
#include "Script.h"

#include "automation/AutomationError.h"
#include "automation/SafeArray.h"
#include "automation/VString.h"
#include "automation/VariantConvert.h"
#include "config/AppSettings.h"
#include "config/EnvironmentOptions.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "scripting/ScriptManager.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

using automation::Dispatch;
using automation::Ref;
using automation::SafeArray;
using automation::Variant;

namespace {

TScriptManager& Manager() {
  TScriptManager* m = FrameScriptManager();
  if (!m) throw EMorvantaException(gui::Translate("Scripts cannot be run: no script engine is installed"));
  return *m;
}

std::string TextOrEmpty(const Variant& V) {
  try {
    return automation::toString(V).toUtf8();
  } catch (const std::exception&) {
    return {};  // an object or other value without text
  }
}

std::string NumberText(double V) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, V);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// A stored text as a script value of the type code.
Variant FromText(const std::string& T, std::int32_t Type) {
  if (Type == 2 || Type == 3 || Type == 4 || Type == 5 || Type == 11) {
    try {
      const Variant v = automation::changeType(Variant::fromUtf8(T), static_cast<automation::VarType>(Type));
      return v;
    } catch (const std::exception&) {
      return Variant::fromUtf8(T);
    }
  }
  return Variant::fromUtf8(T);
}

std::int32_t ElementType(const Variant& V) {
  const SafeArray* a = V.arrayValue();
  if (!a || a->size() == 0) return 12;
  return a->data()[0].deref().vt();
}

// The number of consecutive elements whose keys the defaults section holds, at most Wanted.
std::int32_t KeysPresent(const TUtf8Ini& Ini, std::string_view Section, const std::string& Name, std::int32_t Wanted,
                         bool Coord) {
  std::int32_t n = 0;
  while (n < Wanted && Ini.ValueExists(Section, Name + std::to_string(n) + (Coord ? "X" : ""))) ++n;
  return n;
}

}  // namespace

// ---- attributes ------------------------------------------------------------------------------------------

TVBAttribute::TVBAttribute(std::string_view aName, Ref<Dispatch> aDispatch)
    : Name(aName), FDispatch(std::move(aDispatch)) {
  if (!FDispatch) return;
  const Variant v = Manager().Get(*FDispatch, Name);
  TakeValue(v);
  FArrayType = IsArray() ? ElementType(v) : 12;
  FIsEnumeratedList = IsArray() && FArrayType == 8;
  Translate();
  if (IsArray() && Elements.empty()) FArrayType = 8;
  TMemberList functions;
  Manager().GetMembers(*FDispatch, &functions, nullptr);
  static const std::pair<const char*, std::uint8_t> Buttons[] = {{"ListBtnAddEnabled", abAdd},
                                                                 {"ListBtnRemoveEnabled", abRemove},
                                                                 {"ListBtnEditEnabled", abEdit},
                                                                 {"ListBtnPickEnabled", abPick}};
  for (const auto& [routine, bit] : Buttons) {
    if (!HasMember(functions, routine)) continue;
    Variant arg = Variant::fromUtf8(Name);
    const bool on = automation::toBool(Manager().Call(*FDispatch, routine, std::span<Variant>(&arg, 1)));
    (on ? ArrayEnables : ArrayDisables) |= bit;
  }
}

void TVBAttribute::TakeValue(const Variant& V) {
  const Variant& v = V.deref();
  FValueType = v.vt();
  Elements.clear();
  if (!v.isArray()) {
    FIsCoordArray = false;
    Value = TextOrEmpty(v);
    return;
  }
  Value.clear();
  SafeArray* a = v.arrayValue();
  FIsCoordArray = a && a->dimensions() == 2;
  if (!a) return;
  if (a->dimensions() == 1) {
    for (std::size_t i = 0; i < a->size(); ++i) Elements.push_back(TextOrEmpty(a->data()[i].deref()));
  } else if (FIsCoordArray) {
    const automation::ArrayBound& rows = a->bound(0);
    const std::int32_t col = a->bound(1).lower;
    for (std::uint32_t r = 0; r < rows.count; ++r)
      for (std::int32_t c = col; c < col + 2; ++c) {
        const std::int32_t idx[2] = {rows.lower + std::int32_t(r), c};
        const Variant* e = a->element(idx);
        Elements.push_back(e ? TextOrEmpty(e->deref()) : std::string());
      }
  }
}

void TVBAttribute::ReadValue() {
  if (!FDispatch) return;
  TakeValue(Manager().Get(*FDispatch, Name));
  Translate();
}

Variant TVBAttribute::AsVariant() const {
  if (!IsArray()) return FromText(Value, FValueType);
  const std::int32_t type = FArrayType == 8 || FArrayType == 12 ? 8 : FArrayType;
  if (FIsCoordArray) {
    const automation::ArrayBound b[2] = {{0, std::uint32_t(Elements.size() / 2)}, {0, 2}};
    SafeArray* a = SafeArray::create(b);
    for (std::size_t i = 0; i < Elements.size() / 2 * 2; ++i) {
      const std::int32_t idx[2] = {std::int32_t(i / 2), std::int32_t(i % 2)};
      *a->element(idx) = FromText(Elements[i], type);
    }
    return Variant::array(a);
  }
  std::vector<Variant> values;
  for (const std::string& e : Elements) values.push_back(FromText(e, type));
  return Variant::array(SafeArray::fromValues(values));
}

void TVBAttribute::Update() {
  if (!FDispatch) return;
  if (!IsArray()) {
    Manager().Put(*FDispatch, Name, AsVariant());
  } else if (!FIsEnumeratedList) {
    Variant v = AsVariant();
    Manager().PutArray(*FDispatch, Name, v);
  }
}

void TVBAttribute::Assign(const TVBAttribute& Source) {
  Value = Source.Value;
  Elements = Source.Elements;
  FValueType = Source.FValueType;
  FArrayType = Source.FArrayType;
  FIsCoordArray = Source.FIsCoordArray;
  FIsEnumeratedList = Source.FIsEnumeratedList;
  Translate();
  ListIndex = Source.ListIndex;
  ReadOnly = Source.ReadOnly;
}

void TVBAttribute::AssignValue(std::string_view aValue) {
  if (IsArray()) return;
  const Variant v = FromText(std::string(aValue), FValueType);
  Value = IsFloat() ? NumberText(automation::toDouble(v)) : TextOrEmpty(v);
}

void TVBAttribute::Translate() {
  FTranslations.clear();
  if (!IsArray() || !FIsEnumeratedList) return;
  // One entry per element, so that ListIndex names the same element whatever a translation holds.
  for (const std::string& e : Elements) FTranslations.push_back(gui::Translate(e));
}

void TVBAttribute::CopyToList(std::vector<std::string>& List) const {
  if (FIsEnumeratedList) {
    List = FTranslations;
    return;
  }
  const bool imperial = UseImperial() && (FArrayType == 4 || FArrayType == 5);
  for (const std::string& e : Elements) {
    double v = 0;
    const bool number = imperial && std::from_chars(e.data(), e.data() + e.size(), v).ec == std::errc();
    List.push_back(number ? MMToImpStr(v) : e);
  }
}

void TVBAttribute::SetListValue(int Index, const std::optional<std::string>& aValue) {
  const int high = int(Elements.size()) - 1;
  if (aValue) {
    if (Index < 0 || Index > high + 1) throw automation::AutomationError(automation::err::SubscriptOutOfRange);
    if (Index == high + 1) Elements.emplace_back();
    Elements[std::size_t(Index)] = *aValue;
  } else if (Index >= 0 && Index <= high) {
    Elements.erase(Elements.begin() + Index);
  }
}

void TVBAttribute::GetDefault(const TUtf8Ini& Ini, std::string_view Section) {
  if (ReadOnly) return;
  if (IsArray() && FIsEnumeratedList) {
    ListIndex = Ini.ReadInteger(Section, Name, ListIndex);
  } else if (IsArray()) {
    if (!Ini.ValueExists(Section, Name)) return;
    // The high bound sizes the array only as far as the file holds its elements.
    const std::int32_t wanted = std::max(0, Ini.ReadInteger(Section, Name, -1) + 1);
    const std::int32_t count = KeysPresent(Ini, Section, Name, wanted, FIsCoordArray);
    Elements.clear();
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string key = Name + std::to_string(i);
      if (FIsCoordArray) {
        Elements.push_back(Ini.ReadString(Section, key + "X", ""));
        Elements.push_back(Ini.ReadString(Section, key + "Y", ""));
      } else {
        Elements.push_back(Ini.ReadString(Section, key, ""));
      }
    }
  } else if (IsInteger()) {
    Value = std::to_string(Ini.ReadInteger(Section, Name, int(automation::toLong(FromText(Value, 3)))));
  } else if (IsFloat()) {
    Value = NumberText(Ini.ReadFloat(Section, Name, automation::toDouble(FromText(Value, 5))));
  } else if (IsBoolean()) {
    Value = Ini.ReadBool(Section, Name, automation::toBool(FromText(Value, 11))) ? "True" : "False";
  } else if (FValueType == 8) {
    Value = Ini.ReadString(Section, Name, Value);
  }
}

void TVBAttribute::SetDefault(TUtf8Ini& Ini, std::string_view Section) const {
  if (ReadOnly) return;
  if (IsArray() && FIsEnumeratedList) {
    Ini.WriteInteger(Section, Name, ListIndex);
  } else if (IsArray()) {
    if (Elements.empty()) return;
    const int per = FIsCoordArray ? 2 : 1;
    const int count = int(Elements.size()) / per;
    Ini.WriteInteger(Section, Name, count - 1);
    for (int i = 0; i < count; ++i) {
      const std::string key = Name + std::to_string(i);
      if (FIsCoordArray) {
        Ini.WriteString(Section, key + "X", Elements[std::size_t(2 * i)]);
        Ini.WriteString(Section, key + "Y", Elements[std::size_t(2 * i + 1)]);
      } else {
        Ini.WriteString(Section, key, Elements[std::size_t(i)]);
      }
    }
  } else if (IsInteger()) {
    Ini.WriteInteger(Section, Name, automation::toLong(FromText(Value, 3)));
  } else if (IsFloat()) {
    Ini.WriteFloat(Section, Name, automation::toDouble(FromText(Value, 5)));
  } else if (IsBoolean()) {
    Ini.WriteBool(Section, Name, automation::toBool(FromText(Value, 11)));
  } else if (FValueType == 8) {
    Ini.WriteString(Section, Name, Value);
  }
}

// ---- builder and feature objects --------------------------------------------------------------------

TVBClass::TVBClass(std::string_view aName, Ref<Dispatch> aDispatch, std::string_view aClassName)
    : FName(aName), FVBClassName(aClassName), FWidth(1.0), FDispatch(std::move(aDispatch)) {}

void TVBClass::GetAttributes() {
  Attributes.clear();
  if (!FDispatch) return;
  TMemberList functions, variables;
  Manager().GetMembers(*FDispatch, &functions, &variables);
  for (const TScriptMember& m : variables)
    Attributes.emplace_back(m.Name, std::make_unique<TVBAttribute>(m.Name, FDispatch));
  Pickable = HasMember(functions, "Pick");
  PickableEx = HasMember(functions, "PickEx");
  PickableArray = HasMember(functions, "PickArray");
  PickableArrayEx = HasMember(functions, "PickArrayEx");
  PickableElevation = HasMember(functions, "PickElevationPoints");
  AutoConfigurable = HasMember(functions, "AutoConfigure");
  PreBuilder = HasMember(functions, "PreBuild");
  FVisible = HasMember(functions, "GetPosition");
  SetNoDefaults();
}

void TVBClass::SetNoDefaults() {
  FReadScript.clear();
  if (!FDispatch) return;
  TMemberList functions;
  Manager().GetMembers(*FDispatch, &functions, nullptr);
  if (!HasMember(functions, "NoDefaults")) return;
  const Variant r = Manager().Call(*FDispatch, "NoDefaults");
  const Variant& v = r.deref();
  if (!v.isArray() || !v.arrayValue()) return;
  const SafeArray* a = v.arrayValue();
  for (std::size_t i = 0; i < a->size(); ++i) FReadScript.push_back(TextOrEmpty(a->data()[i].deref()));
}

bool TVBClass::HasDefaultFromScript(const TVBAttribute& A) const {
  return std::find(FReadScript.begin(), FReadScript.end(), A.Name) != FReadScript.end();
}

void TVBClass::Assign(const TVBClass& Source) {
  FName = Source.FName;
  FVBClassName = Source.FVBClassName;
  FOffset = Source.FOffset;
  FWidth = Source.FWidth;
  for (const auto& [name, a] : Source.Attributes) {
    if (std::find(FReadScript.begin(), FReadScript.end(), name) != FReadScript.end()) continue;
    if (TVBAttribute* mine = Attribute(name)) {
      mine->Assign(*a);
      mine->Update();
    }
  }
}

void TVBClass::RefreshAttributes() {
  for (auto& [name, a] : Attributes) a->ReadValue();
}

void TVBClass::PreBuild() {
  if (!PreBuilder || !FDispatch) return;
  Manager().Call(*FDispatch, "PreBuild");
  RefreshAttributes();
}

void TVBClass::AutoConfigure() {
  if (!AutoConfigurable || !FDispatch) return;
  Manager().Call(*FDispatch, "AutoConfigure");
  RefreshAttributes();
}

void TVBClass::GetDefaults(const TScript& Script) {
  const TUtf8Ini ini(Script.DefaultsFileName());
  for (auto& [name, a] : Attributes) {
    if (HasDefaultFromScript(*a)) continue;
    a->GetDefault(ini, FVBClassName);
    a->Update();
  }
}

void TVBClass::SetDefaults(const TScript& Script) const {
  TUtf8Ini ini(Script.DefaultsFileName());
  for (const auto& [name, a] : Attributes)
    if (!HasDefaultFromScript(*a)) a->SetDefault(ini, FVBClassName);
}

void TVBClass::SetAttribute(std::string_view aName, std::string_view aValue) {
  TVBAttribute* a = Attribute(aName);
  if (!a) return;
  if (a->FIsEnumeratedList)
    a->ListIndex = automation::toLong(Variant::fromUtf8(aValue));
  else
    a->AssignValue(aValue);
}

void TVBClass::SetPosition(double aOffset, double aWidth) {
  FOffset = aOffset;
  FWidth = aWidth;
}

// ---- scripts ----------------------------------------------------------------------------------------------

std::string TScript::DefaultsFileName() const {
  // Only the name's file part: a stored record cannot make the defaults land outside their folder.
  return ScriptDefaultsDir() + std::filesystem::path(Name).filename().string() + ".dflt";
}

bool TScript::Open() { return Manager().ParseScript(Name) && Check(); }

bool TScript::Check() {
  TScriptManager& m = Manager();
  FDispatch = m.GetIDispatch();
  if (!FDispatch)
    throw EVBScriptException::CreateFmt(gui::Translate("Unable to obtain interface \"%0:s\" for %1:s"),
                                        {"IDispatch", Name});
  TMemberList functions, variables;
  m.GetMembers(*FDispatch, &functions, &variables);
  if (!HasMember(functions, "Main"))
    throw EVBScriptException::CreateFmt(gui::Translate("Unable to find function \"%s\""), {"Main"});
  if (!HasMember(variables, "Builder"))
    throw EVBScriptException::CreateFmt(gui::Translate("Missing object \"%s\""), {"Builder"});
  const Variant main = m.Call(*FDispatch, "Main");
  if (!main.deref().isObject() || !main.deref().object())
    throw EVBScriptException::CreateFmt(gui::Translate("Unable to obtain interface \"%0:s\" for %1:s"),
                                        {"IDispatch", "Builder"});
  auto live = std::make_unique<TVBClass>("", Ref<Dispatch>(main.deref().object()), "");
  CurrentScript() = this;
  live->GetAttributes();
  live->Assign(*Builder);
  live->RefreshAttributes();
  Builder = std::move(live);

  FeatureClasses.clear();
  if (HasMember(functions, "GetFeatures")) {
    const Variant r = m.Call(*FDispatch, "GetFeatures");
    if (const SafeArray* a = r.deref().isArray() ? r.deref().arrayValue() : nullptr)
      for (std::size_t i = 0; i < a->size(); ++i) {
        const std::string c = TextOrEmpty(a->data()[i].deref());
        if (std::find(FeatureClasses.begin(), FeatureClasses.end(), c) == FeatureClasses.end())
          FeatureClasses.push_back(c);
      }
  }
  for (int i = Features->Count() - 1; i >= 0; --i)
    if (std::find(FeatureClasses.begin(), FeatureClasses.end(), Feature(i)->FVBClassName) == FeatureClasses.end())
      Features->AtFree(i);
  for (int i = 0; i < Features->Count(); ++i) {
    const std::unique_ptr<TVBClass> owned = OwnedAs<TVBClass>(Features->AtRemove(i));
    TVBClass* stored = owned.get();
    TVBClass* f = InsertFeature(i, stored->FVBClassName, stored->FName);
    f->Assign(*stored);
  }
  return true;
}

void TScript::Run(std::string_view Routine, std::span<Variant> Args) {
  if (!FDispatch) return;
  // The script may switch auto-extend for its own placing; the user's setting comes back on every path.
  struct TRestore {
    bool Saved = AutoExtendEnabled();
    ~TRestore() { SetAutoExtendEnabled(Saved); }
  } restore;
  Manager().Call(*FDispatch, Routine, Args);
}

TVBClass* TScript::InsertFeature(int Position, std::string_view aClassName, std::string_view aName) {
  if (std::find(FeatureClasses.begin(), FeatureClasses.end(), aClassName) == FeatureClasses.end()) return nullptr;
  Variant args[2] = {Variant::fromUtf8(aClassName), Variant::fromUtf8(aName)};
  const Variant r = Manager().Call(*FDispatch, "MakeFeature", args);
  if (!r.deref().isObject() || !r.deref().object())
    throw EVBScriptException::CreateFmt(gui::Translate("Unable to find function \"%s\""), {"MakeFeature"});
  auto f = std::make_unique<TVBClass>(aName, Ref<Dispatch>(r.deref().object()), aClassName);
  f->GetAttributes();
  TVBClass* p = f.get();
  Features->AtInsert(std::clamp(Position, 0, Features->Count()), std::move(f));
  return p;
}

TVBClass* TScript::AddFeature(std::string_view aClassName, std::string_view aName) {
  TVBClass* f = InsertFeature(Features->Count(), aClassName, aName);
  if (f) f->GetDefaults(*this);
  return f;
}

TVBClass* TScript::GetFeature(std::string_view aClassName, std::string_view aName) const {
  if (std::find(FeatureClasses.begin(), FeatureClasses.end(), aClassName) == FeatureClasses.end()) return nullptr;
  for (int i = 0; i < Features->Count(); ++i)
    if (Feature(i)->FName == aName) return Feature(i);
  return nullptr;
}

void TScript::RenameFeature(TVBClass& F, std::string_view NewName) {
  if (FDispatch) {
    Variant args[2] = {Variant::fromUtf8(NewName), Variant::fromUtf8(F.FName)};
    Manager().Call(*FDispatch, "RenameFeature", args);
  }
  F.FName = NewName;
}

void TScript::DeleteFeature(TVBClass& F) {
  if (FDispatch) {
    Variant arg = Variant::fromUtf8(F.FName);
    Manager().Call(*FDispatch, "RemoveFeature", std::span<Variant>(&arg, 1));
  }
  const int i = Features->IndexOf(&F);
  if (i >= 0) Features->AtFree(i);
}
