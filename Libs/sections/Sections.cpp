#include "Sections.h"

#include "compound/CompDoc.h"
#include "system/Folders.h"
#include "system/SysErrors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

// ---- key-value rows ---------------------------------------------------------------------------

void TKeyValueList::InsertRow(const std::string& Key, const std::string& Value, bool Append) {
  if (Append)
    FRows.emplace_back(Key, Value);
  else
    FRows.emplace(FRows.begin(), Key, Value);
}

std::string TKeyValueList::Value(std::string_view Key) const {
  for (const auto& r : FRows)
    if (r.first == Key) return r.second;
  return "";
}

void TKeyValueList::SetValue(std::string_view Key, const std::string& Value) {
  for (auto& r : FRows)
    if (r.first == Key) {
      r.second = Value;
      return;
    }
  FRows.emplace_back(std::string(Key), Value);
}

// ---- numbers ----------------------------------------------------------------------------------

std::string FormatG(double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::general, 15);
  std::string s(buf, end);
  // Exponents read "E20" and "E-7": no plus sign, no leading zeros.
  const auto e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  const bool negative = !exponent.empty() && exponent[0] == '-';
  exponent.erase(0, exponent.find_first_not_of("+-"));
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return mantissa + "E" + (negative ? "-" : "") + exponent;
}

namespace {

double StrToFloat(const std::string& text) {
  std::string_view s = text;
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  double v = 0;
  const bool digitsFirst = !s.empty() && (std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.');
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (!digitsFirst || ec != std::errc() || end != s.data() + s.size())
    throw EConvertError("'" + text + "' is not a valid floating point value");
  return negative ? -v : v;
}

const char* const WebKey = "Web";
const char* const LeftKey = "Left Flange";
const char* const RightKey = "Right Flange";
const char* const LipKey = "Lip";

}  // namespace

// ---- TSection ---------------------------------------------------------------------------------

TSection::TSection(TDStream& S) {
  FID = S.ReadValue<std::uint32_t>();
  FDualSection = S.ReadBool();
}

void TSection::Store(TDStream& S) const {
  S.WriteValue<std::uint32_t>(FID);
  S.WriteBool(FDualSection);
}

std::string TSection::GetCaption() const { throw EAbstractError(); }
void TSection::PopulateKeyProps(TKeyValueList&) const { throw EAbstractError(); }
void TSection::PopulateProps(TKeyValueList&) const { throw EAbstractError(); }
bool TSection::PropsEquals(const TKeyValueList&) const { throw EAbstractError(); }

// ---- TUSection --------------------------------------------------------------------------------

TUSection::TUSection(double LeftFlange, double RightFlange, double Web, std::uint32_t ID, bool DualSection)
    : TLightGaugeSection(ID, DualSection), FLeftFlange(LeftFlange), FRightFlange(RightFlange), FWeb(Web) {}

TUSection::TUSection() : TLightGaugeSection(0, false) {}

TUSection::TUSection(TDStream& S) : TLightGaugeSection(S) {
  FLeftFlange = S.ReadValue<double>();
  FRightFlange = S.ReadValue<double>();
  FWeb = S.ReadValue<double>();
}

void TUSection::Store(TDStream& S) const {
  TSection::Store(S);
  S.WriteValue(FLeftFlange);
  S.WriteValue(FRightFlange);
  S.WriteValue(FWeb);
}

double TUSection::GetFlange() const { return FLeftFlange > FRightFlange ? FLeftFlange : FRightFlange; }

std::string TUSection::GetCaption() const {
  const double flange = FLeftFlange >= FRightFlange ? FLeftFlange : FRightFlange;
  return FormatG(FWeb) + " U " + FormatG(flange);
}

void TUSection::PopulateKeyProps(TKeyValueList& Editor) const {
  Editor.Clear();
  for (const char* key : {WebKey, LeftKey, RightKey}) Editor.InsertRow(key, "", true);
}

void TUSection::PopulateProps(TKeyValueList& Editor) const {
  Editor.Clear();
  Editor.InsertRow(WebKey, FormatG(FWeb), true);
  Editor.InsertRow(LeftKey, FormatG(FLeftFlange), true);
  Editor.InsertRow(RightKey, FormatG(FRightFlange), true);
}

bool TUSection::PropsEquals(const TKeyValueList& Editor) const {
  const double left = StrToFloat(Editor.Value(LeftKey));
  const double right = StrToFloat(Editor.Value(RightKey));
  const double web = StrToFloat(Editor.Value(WebKey));
  return std::max(left, right) == GetFlange() && web == FWeb;
}

// ---- TCSection --------------------------------------------------------------------------------

TCSection::TCSection(double LeftFlange, double RightFlange, double Web, double Lip, std::uint32_t ID, bool DualSection)
    : TUSection(LeftFlange, RightFlange, Web, ID, DualSection), FLip(Lip) {}

TCSection::TCSection(TDStream& S) : TUSection(S) { FLip = S.ReadValue<double>(); }

void TCSection::Store(TDStream& S) const {
  TUSection::Store(S);
  S.WriteValue(FLip);
}

std::string TCSection::GetCaption() const {
  const double flange = FLeftFlange >= FRightFlange ? FLeftFlange : FRightFlange;
  return FormatG(FWeb) + " S " + FormatG(flange);
}

void TCSection::PopulateKeyProps(TKeyValueList& Editor) const {
  TUSection::PopulateKeyProps(Editor);
  Editor.InsertRow(LipKey, "", true);
}

void TCSection::PopulateProps(TKeyValueList& Editor) const {
  TUSection::PopulateProps(Editor);
  Editor.InsertRow(LipKey, FormatG(FLip), true);
}

bool TCSection::PropsEquals(const TKeyValueList& Editor) const {
  const bool same = TUSection::PropsEquals(Editor);
  const double lip = StrToFloat(Editor.Value(LipKey));
  return same && lip == FLip;
}

// ---- registration -----------------------------------------------------------------------------

void RegisterSectionTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterCollectionsTypes();
  static const TStreamRec RSection{5032, &typeid(TSection), &LoadObject<TSection>, &StoreObject<TSection>};
  static const TStreamRec RSegmentable{5033, &typeid(TSegmentableSection), &LoadObject<TSegmentableSection>,
                                       &StoreObject<TSegmentableSection>};
  static const TStreamRec RLightGauge{5034, &typeid(TLightGaugeSection), &LoadObject<TLightGaugeSection>,
                                      &StoreObject<TLightGaugeSection>};
  static const TStreamRec RUSection{5035, &typeid(TUSection), &LoadObject<TUSection>, &StoreObject<TUSection>};
  static const TStreamRec RCSection{5036, &typeid(TCSection), &LoadObject<TCSection>, &StoreObject<TCSection>};
  RegisterType(RSection);
  RegisterType(RSegmentable);
  RegisterType(RLightGauge);
  RegisterType(RUSection);
  RegisterType(RCSection);
}

// ---- the sections file ------------------------------------------------------------------------

namespace {

// The largest web, flange or lip of a roll-formed steel section, in millimetres.
constexpr double MaxSectionSize = 1000;

// A section's sizes are those of a roll-formed section: a damaged file would otherwise give the
// sticks of every machine that rolls it widths no machine makes, and the fault would seem the
// machine's.
void CheckSectionSize(int Number, const TSection& Section) {
  const auto* u = dynamic_cast<const TUSection*>(&Section);
  if (!u) return;
  const auto* c = dynamic_cast<const TCSection*>(&Section);
  const std::pair<const char*, double> sizes[] = {{"web", u->Web()},
                                                  {"left flange", u->LeftFlange()},
                                                  {"right flange", u->RightFlange()},
                                                  {"lip", c ? c->Lip() : 1}};
  for (const auto& [what, size] : sizes)
    if (!(size > 0 && size <= MaxSectionSize) && !(size == 0 && c && std::string_view(what) == "lip"))
      throw EGetPutError("section " + std::to_string(Number) + " (ID " + std::to_string(u->ID()) + ") has a " + what +
                         " of " + FormatG(size) + " mm, which no roll-formed section has (more than 0 to " +
                         FormatG(MaxSectionSize) + " mm)");
}

std::unique_ptr<TDCollection> ReadSections(const std::string& FileName) {
  TRootStorage root(FileName, amRead, smDenyWrite, tmDirect, false);
  auto info = std::make_unique<TStorageStream>("Info", &root, amRead, false);
  if (!info->IsOpen()) throw ECDStreamError(info->LastErrorMessage());
  TDStream in(std::move(info), false);
  auto sections = in.GetOwnedAs<TDCollection>();
  if (!sections) throw EGetPutError("The sections file holds no section list");
  int number = 0;
  // Machines and projects name a section by its ID: of two sections with one ID the first would be
  // taken without a word, whatever the other's sizes.
  std::map<std::uint32_t, int> numbers;
  for (TObject* item : *sections) {
    ++number;
    if (!dynamic_cast<TSection*>(item)) throw EGetPutError("The sections file holds an object that is not a section");
    const TSection& section = *static_cast<TSection*>(item);
    CheckSectionSize(number, section);
    const auto [at, added] = numbers.emplace(section.ID(), number);
    if (!added)
      throw EGetPutError("sections " + std::to_string(at->second) + " and " + std::to_string(number) +
                         " both have the ID " + std::to_string(section.ID()));
  }
  return sections;
}

}  // namespace

std::unique_ptr<TDCollection> ReadSectionsFile(const std::string& FileName) {
  RegisterSectionTypes();
  // The errors say which file they are about: the program reads it at start-up, unasked.
  const std::string Where = "Sections file \"" + FileName + "\": ";
  try {
    return ReadSections(FileName);
  } catch (const ECDStorageError& e) {
    throw ECDStorageError(Where + e.what());
  } catch (const ECDStreamError& e) {
    throw ECDStreamError(Where + e.what());
  } catch (const ECompDocError& e) {
    throw ECompDocError(Where + e.what());
  } catch (const EGetPutError& e) {
    throw EGetPutError(Where + e.what());
  }
}

void WriteSectionsFile(const std::string& FileName, const TDCollection& Sections) {
  RegisterSectionTypes();
  // Transacted: the old file stays whole until the new one is complete and committed.
  TRootStorage root(FileName, amReadWrite, smExclusive, tmTransacted, true);
  {
    auto info = std::make_unique<TStorageStream>("Info", &root, amReadWrite, true);
    if (!info->IsOpen()) throw ECDStreamError(info->LastErrorMessage());
    TDStream out(std::move(info), false);
    out.Put(&Sections);
  }
  root.Commit();
}

std::unique_ptr<TDCollection> MakeSectionCollection(const std::string& FileName, TSectionTypeLists* TypeLists) {
  std::unique_ptr<TDCollection> sections = !FileName.empty() && sys::FileExists(FileName)
                                               ? ReadSectionsFile(FileName)
                                               : std::make_unique<TDCollection>(10, 10);
  if (TypeLists) {
    for (TObject* item : *sections) {
      auto* section = static_cast<TSection*>(item);
      const std::string name = section->ClassName();
      auto list = std::find_if(TypeLists->begin(), TypeLists->end(),
                               [&](const TSectionTypeList& l) { return l.ClassName == name; });
      if (list == TypeLists->end()) list = TypeLists->insert(TypeLists->end(), TSectionTypeList{name, {}});
      list->Sections.emplace_back(section->Caption(), section);
    }
  }
  auto fallback = std::make_unique<TCSection>();
  sections->AtInsert(0, std::move(fallback));
  return sections;
}
