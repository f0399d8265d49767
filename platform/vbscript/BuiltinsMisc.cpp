// The rest of the built-in library: IsNumeric, GetRef, the engine's name and
// version, the locale functions, the message and input boxes (through the
// host's user interface), and the constants of compare modes, days, date
// formats, colours and message boxes.
#include <mutex>

#include "BuiltinArgs.h"
#include "Builtins.h"
#include "Runtime.h"
#include "automation/VariantLocale.h"

namespace vbscript {

using automation::Variant;
namespace err = automation::err;
using builtin::arg;
using builtin::given;
using builtin::integerConstant;
using builtin::invalidCall;

namespace {

// The mutex is a function-local static, so it is built on the first call and is ready even if
// setUserInterface runs while other static objects are still being initialised.
std::mutex& uiMutex() {
  static std::mutex m;
  return m;
}

// Returns a reference to the pointer itself, so setUserInterface assigns through the call while
// msgBox and inputBox read through it. The slot is shared by every engine in the process and
// starts as null, meaning that no host interface is set.
UserInterface*& currentUi() {
  static UserInterface* ui = nullptr;
  return ui;
}

// Answers by subtype first: Empty counts as a number and a date does not, while a string counts
// only if all of parseNumber accepts it under the current locale. The same text can therefore be
// numeric in one locale and not in another.
bool readsAsNumber(const Variant& v) {
  switch (v.vt()) {
    case automation::vtEmpty: return true;
    case automation::vtDate: return false;
    case automation::vtString: return automation::parseNumber(v.stringView(), automation::currentLocale()).has_value();
    case automation::vtObject: {
      // An object is asked for its default value; one that has none is no number.
      Variant value;
      // Fetching the default value may fail with an AutomationError. That is turned into the
      // answer False, so IsNumeric does not raise an error for such an object.
      try {
        value = automation::valueOf(v);
      } catch (const automation::AutomationError&) {
        return false;
      }
      // A default value that is itself an object is refused instead of being followed, so the
      // recursion goes one level deep at most and cannot loop on objects that refer to each other.
      return !value.isObject() && readsAsNumber(value);
    }
    default: return v.isNumeric();
  }
}

void isNumeric(BuiltinContext&, std::span<Variant> args, Variant& result) {
  result = Variant(readsAsNumber(arg(args, 0)));
}

// A procedure of the script as an object: invoking its default member calls it.
class ProcedureRef final : public automation::Dispatch {
 public:
  // The reference taken on the runtime lets a script or host keep this object after the engine's
  // other holders have let go. The procedure pointer is only borrowed, so this object never frees
  // it.
  ProcedureRef(Runtime& rt, const Procedure* proc) : rt_(&rt), proc_(proc) { rt_->addRef(); }
  ~ProcedureRef() override { rt_->release(); }

  // No name resolves to a member, which leaves the default member as the only way in.
  automation::DispId memberId(std::u16string_view) override { return automation::kDispIdUnknown; }
  void invoke(automation::DispId id, uint16_t kind, std::span<Variant> args, Variant* result) override {
    // Property assignments are refused by testing the two put bits in the kind mask. The closed
    // test matters because the reference count keeps the runtime object in memory after it has
    // been closed, when its procedures must no longer run.
    if (id != automation::kDispIdValue || (kind & (automation::kInvokePut | automation::kInvokePutRef)) ||
        rt_->closed()) {
      throw automation::AutomationError(err::NotSupported);
    }
    Variant r = rt_->callProcedure(proc_, nullptr, args);
    // A caller that wants no return value passes null. The procedure has still run by then, and
    // its value is dropped.
    if (result) *result = std::move(r);
  }
  std::u16string typeName() override { return u"Object"; }

 private:
  Runtime* rt_;
  const Procedure* proc_;
};

void getRef(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  // The argument must already be a string. A number such as 5 is a type mismatch here, not
  // converted to a name.
  if (!arg(args, 0).isString()) throw automation::AutomationError(automation::err::TypeMismatch);
  automation::VString name = automation::toString(arg(args, 0));
  // The name is looked up once, when GetRef runs, and the object keeps the procedure found then.
  // An unknown name fails at this point and not at the first call.
  const Procedure* proc = context.runtime.findProcedure(name.view());
  if (!proc) invalidCall();
  automation::Ref<automation::Dispatch> ref(new ProcedureRef(context.runtime, proc));
  result = Variant(ref.get());
}

void scriptEngine(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant(u"VBScript"); }
void majorVersion(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant(int32_t{5}); }
void minorVersion(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant(int32_t{8}); }
void buildVersion(BuiltinContext&, std::span<Variant>, Variant& result) { result = Variant(int32_t{16384}); }

// Reads the identifier that setLocale stored, which may be one without a conversion table of its
// own.
void getLocale(BuiltinContext& context, std::span<Variant>, Variant& result) {
  result = Variant(context.runtime.library().locale);
}

using automation::findLocale;
using automation::LocaleInfo;
using automation::usEnglish;

// The locale identifiers and tags scripts may name. Those without a table of
// their own convert by the nearest table: their language's (English ones other
// than the tables' by en-gb, the Spanish ones by es-es, ...), or en-us for a
// language without a table.
struct KnownLocale {
  int32_t lcid;
  std::u16string_view tag;
};

// Some tags stand twice, and a search by tag takes the first, so the order of rows matters:
// "es-es" gives 3082 although 1034 carries the same tag, and "no-no" gives 1044, not 2068. The
// second identifiers stay reachable by number.
constexpr KnownLocale kKnownLocales[] = {
    {1078, u"af"},     {1052, u"sq"},     {14337, u"ar-ae"}, {15361, u"ar-bh"}, {5121, u"ar-dz"},  {3073, u"ar-eg"},
    {2049, u"ar-iq"},  {11265, u"ar-jo"}, {13313, u"ar-kw"}, {12289, u"ar-lb"}, {4097, u"ar-ly"},  {6145, u"ar-ma"},
    {8193, u"ar-om"},  {16385, u"ar-qa"}, {1025, u"ar-sa"},  {10241, u"ar-sy"}, {7169, u"ar-tn"},  {9217, u"ar-ye"},
    {1067, u"hy"},     {1068, u"az-az"},  {2092, u"az-az"},  {1069, u"eu"},     {1059, u"be"},     {1026, u"bg"},
    {1027, u"ca"},     {2052, u"zh-cn"},  {3076, u"zh-hk"},  {5124, u"zh-mo"},  {4100, u"zh-sg"},  {1028, u"zh-tw"},
    {1050, u"hr"},     {1029, u"cs"},     {1030, u"da"},     {1043, u"nl-nl"},  {2067, u"nl-be"},  {3081, u"en-au"},
    {10249, u"en-bz"}, {4105, u"en-ca"},  {9225, u"en-cb"},  {6153, u"en-ie"},  {8201, u"en-jm"},  {5129, u"en-nz"},
    {13321, u"en-ph"}, {7177, u"en-za"},  {11273, u"en-tt"}, {2057, u"en-gb"},  {1033, u"en-us"},  {1061, u"et"},
    {1065, u"fa"},     {1035, u"fi"},     {1080, u"fo"},     {1036, u"fr-fr"},  {2060, u"fr-be"},  {3084, u"fr-ca"},
    {5132, u"fr-lu"},  {4108, u"fr-ch"},  {2108, u"gd-ie"},  {1084, u"gd"},     {1031, u"de-de"},  {3079, u"de-at"},
    {5127, u"de-li"},  {4103, u"de-lu"},  {2055, u"de-ch"},  {1032, u"el"},     {1037, u"he"},     {1081, u"hi"},
    {1038, u"hu"},     {1039, u"is"},     {1057, u"id"},     {1040, u"it-it"},  {2064, u"it-ch"},  {1041, u"ja"},
    {1042, u"ko"},     {1062, u"lv"},     {1063, u"lt"},     {1071, u"mk"},     {1086, u"ms-my"},  {2110, u"ms-bn"},
    {1082, u"mt"},     {1102, u"mr"},     {1044, u"no-no"},  {2068, u"no-no"},  {1045, u"pl"},     {2070, u"pt-pt"},
    {1046, u"pt-br"},  {1047, u"rm"},     {1048, u"ro"},     {2072, u"ro-mo"},  {1049, u"ru"},     {2073, u"ru-mo"},
    {1103, u"sa"},     {3098, u"sr-sp"},  {2074, u"sr-sp"},  {1074, u"tn"},     {1060, u"sl"},     {1051, u"sk"},
    {1070, u"sb"},     {3082, u"es-es"},  {1034, u"es-es"},  {11274, u"es-ar"}, {16394, u"es-bo"}, {13322, u"es-cl"},
    {9226, u"es-co"},  {5130, u"es-cr"},  {7178, u"es-do"},  {12298, u"es-ec"}, {4106, u"es-gt"},  {18442, u"es-hn"},
    {2058, u"es-mx"},  {19466, u"es-ni"}, {6154, u"es-pa"},  {10250, u"es-pe"}, {20490, u"es-pr"}, {15370, u"es-py"},
    {17418, u"es-sv"}, {14346, u"es-uy"}, {8202, u"es-ve"},  {1072, u"sx"},     {1089, u"sw"},     {1053, u"sv-se"},
    {2077, u"sv-fi"},  {1097, u"ta"},     {1092, u"tt"},     {1054, u"th"},     {1055, u"tr"},     {1073, u"ts"},
    {1058, u"uk"},     {1056, u"ur"},     {2115, u"uz-uz"},  {1091, u"uz-uz"},  {1066, u"vi"},     {1076, u"xh"},
    {1085, u"yi"},     {1077, u"zu"},
};

// The table a known locale converts by.
const LocaleInfo& nearestTable(int32_t lcid) {
  // A table of the locale's own comes before the language fallback below, so a locale that gains a
  // table is served by it without a change here.
  if (const LocaleInfo* own = findLocale(lcid)) return *own;
  // The low ten bits of an identifier are its language. French Canada is 3084, or 0xC0C; masked,
  // it leaves 0x0C and so picks the table of 1036. The results of findLocale are dereferenced
  // unchecked, so the identifiers named in these cases must keep their tables.
  switch (lcid & 0x3FF) {  // the language, whatever the country
    case 0x09: return *findLocale(2057);
    case 0x07: return *findLocale(1031);
    case 0x0C: return *findLocale(1036);
    case 0x13: return *findLocale(1043);
    case 0x0A: return *findLocale(3082);
    case 0x10: return *findLocale(1040);
    default: return usEnglish();
  }
}

// The two fields may belong to different locales: a script that chooses a locale served by a
// neighbour's table still gets its own identifier back from GetLocale. The table is borrowed, not
// owned.
struct ChosenLocale {
  int32_t lcid;  // what GetLocale answers
  const LocaleInfo* table;
};

// Zero is answered with the identifier of US English, so GetLocale does not report 0 afterwards.
// Any other identifier has to be in the list. The bare language number 9, for instance, is an
// invalid call although nearestTable could place it.
ChosenLocale knownLocale(int32_t lcid) {
  if (lcid == 0) return {usEnglish().lcid, &usEnglish()};
  for (const KnownLocale& k : kKnownLocales) {
    if (k.lcid == lcid) return {lcid, &nearestTable(lcid)};
  }
  invalidCall();
}

// A locale by identifier or tag ("en-gb", any letter case); 0 or none is the
// default. An unknown one is an invalid call.
ChosenLocale localeArg(std::span<Variant> args) {
  if (!given(args, 0)) return knownLocale(0);
  const Variant& v = arg(args, 0);
  if (!v.isString()) return knownLocale(automation::toLong(v));
  std::u16string_view t = v.stringView();
  // A string of up to five digits is read as an identifier, so "2057" and 2057 mean the same. The
  // length limit keeps the sum at 99999 or less, well inside 32 bits. A longer run of digits is
  // compared as a tag, matches none and ends as an invalid call.
  if (!t.empty() && t.size() <= 5 && t.find_first_not_of(u"0123456789") == std::u16string_view::npos) {
    int32_t id = 0;
    for (char16_t c : t) id = id * 10 + (c - u'0');
    return knownLocale(id);
  }
  for (const KnownLocale& k : kKnownLocales) {
    if (automation::equalsNoCase(k.tag, t)) return knownLocale(k.lcid);
  }
  invalidCall();
}

// Answers the locale that was in force; the new one holds for this engine only.
void setLocale(BuiltinContext& context, std::span<Variant> args, Variant& result) {
  LibraryState& library = context.runtime.library();
  // The argument is resolved before anything is changed, so an unknown locale raises its error and
  // leaves the engine's locale as it was.
  ChosenLocale locale = localeArg(args);
  // The old identifier must be copied out before the next line overwrites it.
  result = Variant(library.locale);
  library.locale = locale.lcid;
  // Conversion by the US English table is stored as null, and the tables are compared by address.
  // Only the table decides this: a language that falls back to US English also stores null, while
  // its own identifier stays in the locale field.
  library.localeInfo = locale.table == &usEnglish() ? nullptr : locale.table;
}

std::u16string optionalText(std::span<Variant> args, std::size_t i, std::u16string_view def) {
  return given(args, i) ? automation::toString(arg(args, i)).str() : std::u16string(def);
}

// The arguments are converted before the interface is looked at, so a bad one raises its error
// with or without a host. Up to five are accepted, but only the prompt, buttons and title are
// read. The button value goes to the host as given: 4 + 32 + 256 = 292 asks for Yes and No, a
// question icon and the second button as default.
void msgBox(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::u16string prompt = automation::toString(arg(args, 0)).str();
  int32_t buttons = builtin::longArg(args, 1, 0);
  std::u16string title = optionalText(args, 2, u"VBScript");
  // Without an interface the answer is 1, the value of vbOK, whichever buttons were asked for.
  int answer = 1;
  if (UserInterface* ui = currentUi()) answer = ui->messageBox(prompt, buttons, title);
  result = Variant::integer(static_cast<int16_t>(answer));
}

// Of the up to seven arguments only the prompt, title and default text are read. They are
// converted before the interface is checked, so conversion errors do not depend on the host.
void inputBox(BuiltinContext&, std::span<Variant> args, Variant& result) {
  std::u16string prompt = automation::toString(arg(args, 0)).str();
  std::u16string title = optionalText(args, 1, u"VBScript");
  std::u16string def = optionalText(args, 2, u"");
  UserInterface* ui = currentUi();
  if (!ui) {
    // No one to ask: Empty, which a script waiting for an answer can tell from "".
    result = Variant();
    return;
  }
  std::optional<std::u16string> answer = ui->inputBox(prompt, title, def);
  // An answer without text still becomes a string value, which keeps it apart from the Empty given
  // when there is no interface.
  result = answer ? Variant(std::u16string_view(*answer)) : Variant(u"");
}

// Each row gives the script name, the least and the most arguments, and the handler. A handler
// whose two counts differ has to cope with absent arguments, as localeArg does for SetLocale.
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

Variant longConstant(int32_t v) { return Variant(v); }

// Pastes the prefix u onto the quoted name and puts the value straight into the lambda body, so
// nothing is captured. VB_INT(vbSunday, 1) becomes the name u"vbSunday" with a function returning
// integerConstant(1).
#define VB_INT(name, v)                          \
  {                                              \
    u## #name, [] { return integerConstant(v); } \
  }
#define VB_LONG(name, v)                      \
  {                                           \
    u## #name, [] { return longConstant(v); } \
  }

// The choice of macro fixes the subtype a script sees, not just the value. Flags from 65536 up do
// not fit 16 bits and need VB_LONG; the colours use it throughout, even vbBlack, so they share one
// subtype. Colours hold red in the lowest byte and blue in the third, which makes vbRed 0xFF and
// vbBlue 0xFF0000.
constexpr BuiltinConstant kMiscConstants[] = {
    VB_INT(vbBinaryCompare, 0),
    VB_INT(vbTextCompare, 1),
    VB_INT(vbDatabaseCompare, 2),
    VB_INT(vbUseSystemDayOfWeek, 0),
    VB_INT(vbSunday, 1),
    VB_INT(vbMonday, 2),
    VB_INT(vbTuesday, 3),
    VB_INT(vbWednesday, 4),
    VB_INT(vbThursday, 5),
    VB_INT(vbFriday, 6),
    VB_INT(vbSaturday, 7),
    VB_INT(vbUseSystem, 0),
    VB_INT(vbFirstJan1, 1),
    VB_INT(vbFirstFourDays, 2),
    VB_INT(vbFirstFullWeek, 3),
    VB_INT(vbGeneralDate, 0),
    VB_INT(vbLongDate, 1),
    VB_INT(vbShortDate, 2),
    VB_INT(vbLongTime, 3),
    VB_INT(vbShortTime, 4),
    VB_INT(vbUseDefault, -2),
    VB_INT(vbDataObject, 13),
    VB_INT(vbDecimal, 14),
    VB_LONG(vbBlack, 0),
    VB_LONG(vbRed, 0xFF),
    VB_LONG(vbGreen, 0xFF00),
    VB_LONG(vbYellow, 0xFFFF),
    VB_LONG(vbBlue, 0xFF0000),
    VB_LONG(vbMagenta, 0xFF00FF),
    VB_LONG(vbCyan, 0xFFFF00),
    VB_LONG(vbWhite, 0xFFFFFF),
    VB_INT(vbOKOnly, 0),
    VB_INT(vbOKCancel, 1),
    VB_INT(vbAbortRetryIgnore, 2),
    VB_INT(vbYesNoCancel, 3),
    VB_INT(vbYesNo, 4),
    VB_INT(vbRetryCancel, 5),
    VB_INT(vbCritical, 16),
    VB_INT(vbQuestion, 32),
    VB_INT(vbExclamation, 48),
    VB_INT(vbInformation, 64),
    VB_INT(vbDefaultButton1, 0),
    VB_INT(vbDefaultButton2, 256),
    VB_INT(vbDefaultButton3, 512),
    VB_INT(vbDefaultButton4, 768),
    VB_INT(vbApplicationModal, 0),
    VB_INT(vbSystemModal, 4096),
    VB_LONG(vbMsgBoxHelpButton, 16384),
    VB_LONG(vbMsgBoxSetForeground, 65536),
    VB_LONG(vbMsgBoxRight, 524288),
    VB_LONG(vbMsgBoxRtlReading, 1048576),
    VB_INT(vbOK, 1),
    VB_INT(vbCancel, 2),
    VB_INT(vbAbort, 3),
    VB_INT(vbRetry, 4),
    VB_INT(vbIgnore, 5),
    VB_INT(vbYes, 6),
    VB_INT(vbNo, 7),
    {u"vbFormFeed", [] { return Variant(u"\f"); }},
    {u"vbVerticalTab", [] { return Variant(u"\v"); }},
};

#undef VB_INT
#undef VB_LONG

}  // namespace

// Replaces the interface for all engines at once; null returns to the answers given without a
// host. Only the pointer is kept, so the object must outlive its registration.
void setUserInterface(UserInterface* ui) {
  std::lock_guard lock(uiMutex());
  currentUi() = ui;
}

std::span<const BuiltinFunction> miscFunctions() { return kMisc; }
std::span<const BuiltinConstant> miscConstants() { return kMiscConstants; }

}  // namespace vbscript
