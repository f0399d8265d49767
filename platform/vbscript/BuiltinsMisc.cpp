// The rest of the built-in library: IsNumeric, GetRef, the engine's name and
// version, the locale functions, the message and input boxes (through the
// host's user interface), and the constants of compare modes, days, date
// formats, colours and message boxes.
#include <mutex>

#include "BuiltinArgs.h"
#include "Builtins.h"
#include "automation/VariantLocale.h"
#include "Runtime.h"

namespace vbscript {

using automation::Variant;
namespace err = automation::err;
using builtin::arg;
using builtin::given;
using builtin::invalidCall;

namespace {

std::mutex& uiMutex() {
  static std::mutex m;
  return m;
}

UserInterface*& currentUi() {
  static UserInterface* ui = nullptr;
  return ui;
}

void isNumeric(BuiltinContext&, std::span<Variant> args, Variant& result) {
  const Variant& v = arg(args, 0);
  bool yes;
  switch (v.vt()) {
    case automation::vtEmpty: yes = true; break;
    case automation::vtDate: yes = false; break;
    case automation::vtString:
      yes = automation::parseNumber(v.stringView(), automation::currentLocale()).has_value();
      break;
    default: yes = v.isNumeric();
  }
  result = Variant(yes);
}

// A procedure of the script as an object: invoking its default member calls it.
class ProcedureRef final : public automation::Dispatch {
 public:
  ProcedureRef(Runtime& rt, const Procedure* proc) : rt_(&rt), proc_(proc) { rt_->addRef(); }
  ~ProcedureRef() override { rt_->release(); }

  automation::DispId memberId(std::u16string_view) override { return automation::kDispIdUnknown; }
  void invoke(automation::DispId id, uint16_t kind, std::span<Variant> args, Variant* result) override {
    if (id != automation::kDispIdValue || (kind & (automation::kInvokePut | automation::kInvokePutRef)) ||
        rt_->closed()) {
      throw automation::AutomationError(err::NotSupported);
    }
    Variant r = rt_->callProcedure(proc_, nullptr, args);
    if (result) *result = std::move(r);
  }
  std::u16string typeName() override { return u"Object"; }

 private:
  Runtime* rt_;
  const Procedure* proc_;
};

void getRef(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  automation::VString name = automation::toString(arg(args, 0));
  const Procedure* proc = context.runtime.findProcedure(name.view());
  if (!proc) invalidCall();
  automation::Ref<automation::Dispatch> ref(new ProcedureRef(context.runtime, proc));
  result = Variant(ref.get());
}

void scriptEngine(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant(u"VBScript"); }
void majorVersion(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant(int32_t{5}); }
void minorVersion(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant(int32_t{8}); }
void buildVersion(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant(int32_t{16384}); }

void getLocale(BuiltinContext& context, std::span<Variant>, Variant& result) {
  result = Variant(context.runtime.library().locale);
}

using automation::findLocale;
using automation::LocaleInfo;
using automation::usEnglish;

// A locale by identifier or tag ("en-gb", any letter case); 0 or none is the
// default. An unknown one is an invalid call.
const LocaleInfo& localeArg(std::span<Variant> args) {
  if (!given(args, 0)) return usEnglish();
  const Variant& v = arg(args, 0);
  const LocaleInfo* locale = nullptr;
  if (v.isString()) {
    locale = findLocale(v.stringView());
    std::u16string_view t = v.stringView();
    if (!locale && !t.empty() && t.size() <= 5 && t.find_first_not_of(u"0123456789") == std::u16string_view::npos) {
      int32_t id = 0;
      for (char16_t c : t) id = id * 10 + (c - u'0');
      if (id == 0) return usEnglish();
      locale = findLocale(id);
    }
  } else {
    int32_t id = automation::toLong(v);
    locale = id == 0 ? &usEnglish() : findLocale(id);
  }
  if (!locale) invalidCall();
  return *locale;
}

// Answers the locale that was in force; the new one holds for this engine only.
void setLocale(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  LibraryState& library = context.runtime.library();
  const LocaleInfo& locale = localeArg(args);
  result = Variant(library.locale);
  library.locale = locale.lcid;
  library.localeInfo = &locale == &usEnglish() ? nullptr : &locale;
}

std::u16string optionalText(std::span<Variant> args, std::size_t i, std::u16string_view def) {
  return given(args, i) ? automation::toString(arg(args, i)).str() : std::u16string(def);
}

void msgBox(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::u16string prompt = automation::toString(arg(args, 0)).str();
  int32_t buttons = builtin::longArg(args, 1, 0);
  std::u16string title = optionalText(args, 2, u"VBScript");
  int answer = 1;
  if (UserInterface* ui = currentUi()) answer = ui->messageBox(prompt, buttons, title);
  result = Variant::integer(static_cast<int16_t>(answer));
}

void inputBox(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::u16string prompt = automation::toString(arg(args, 0)).str();
  std::u16string title = optionalText(args, 1, u"VBScript");
  std::u16string def = optionalText(args, 2, u"");
  std::optional<std::u16string> answer = def;
  if (UserInterface* ui = currentUi()) answer = ui->inputBox(prompt, title, def);
  result = answer ? Variant(std::u16string_view(*answer)) : Variant(u"");
}

constexpr BuiltinFunction kMisc[] = {
    {u"IsNumeric", 1, 1, isNumeric},
    {u"GetRef", 1, 1, getRef},
    {u"ScriptEngine", 0, 0, scriptEngine},
    {u"ScriptEngineMajorVersion", 0, 0, majorVersion},
    {u"ScriptEngineMinorVersion", 0, 0, minorVersion},
    {u"ScriptEngineBuildVersion", 0, 0, buildVersion},
    {u"GetLocale", 0, 0, getLocale},
    {u"SetLocale", 0, 1, setLocale},
    {u"MsgBox", 1, 5, msgBox},
    {u"InputBox", 1, 7, inputBox},
};

Variant integerConstant(int v) { return Variant::integer(static_cast<int16_t>(v)); }
Variant longConstant(int32_t v) { return Variant(v); }

#define VB_INT(name, v) {u## #name, [] { return integerConstant(v); }}
#define VB_LONG(name, v) {u## #name, [] { return longConstant(v); }}

constexpr BuiltinConstant kMiscConstants[] = {
    VB_INT(vbBinaryCompare, 0), VB_INT(vbTextCompare, 1), VB_INT(vbDatabaseCompare, 2),
    VB_INT(vbUseSystemDayOfWeek, 0), VB_INT(vbSunday, 1), VB_INT(vbMonday, 2), VB_INT(vbTuesday, 3),
    VB_INT(vbWednesday, 4), VB_INT(vbThursday, 5), VB_INT(vbFriday, 6), VB_INT(vbSaturday, 7),
    VB_INT(vbUseSystem, 0), VB_INT(vbFirstJan1, 1), VB_INT(vbFirstFourDays, 2), VB_INT(vbFirstFullWeek, 3),
    VB_INT(vbGeneralDate, 0), VB_INT(vbLongDate, 1), VB_INT(vbShortDate, 2), VB_INT(vbLongTime, 3),
    VB_INT(vbShortTime, 4), VB_INT(vbUseDefault, -2), VB_INT(vbDataObject, 13), VB_INT(vbDecimal, 14),
    VB_LONG(vbBlack, 0), VB_LONG(vbRed, 0xFF), VB_LONG(vbGreen, 0xFF00), VB_LONG(vbYellow, 0xFFFF),
    VB_LONG(vbBlue, 0xFF0000), VB_LONG(vbMagenta, 0xFF00FF), VB_LONG(vbCyan, 0xFFFF00), VB_LONG(vbWhite, 0xFFFFFF),
    VB_INT(vbOKOnly, 0), VB_INT(vbOKCancel, 1), VB_INT(vbAbortRetryIgnore, 2), VB_INT(vbYesNoCancel, 3),
    VB_INT(vbYesNo, 4), VB_INT(vbRetryCancel, 5), VB_INT(vbCritical, 16), VB_INT(vbQuestion, 32),
    VB_INT(vbExclamation, 48), VB_INT(vbInformation, 64), VB_INT(vbDefaultButton1, 0), VB_INT(vbDefaultButton2, 256),
    VB_INT(vbDefaultButton3, 512), VB_INT(vbDefaultButton4, 768), VB_INT(vbApplicationModal, 0),
    VB_INT(vbSystemModal, 4096), VB_LONG(vbMsgBoxHelpButton, 16384), VB_LONG(vbMsgBoxSetForeground, 65536),
    VB_LONG(vbMsgBoxRight, 524288), VB_LONG(vbMsgBoxRtlReading, 1048576), VB_INT(vbOK, 1), VB_INT(vbCancel, 2),
    VB_INT(vbAbort, 3), VB_INT(vbRetry, 4), VB_INT(vbIgnore, 5), VB_INT(vbYes, 6), VB_INT(vbNo, 7),
    {u"vbFormFeed", [] { return Variant(u"\f"); }}, {u"vbVerticalTab", [] { return Variant(u"\v"); }},
};

#undef VB_INT
#undef VB_LONG

}  // namespace

void setUserInterface(UserInterface* ui) {
  std::lock_guard lock(uiMutex());
  currentUi() = ui;
}

std::span<const BuiltinFunction> miscFunctions() { return kMisc; }
std::span<const BuiltinConstant> miscConstants() { return kMiscConstants; }

}  // namespace vbscript
