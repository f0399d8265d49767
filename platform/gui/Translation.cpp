#include "Translation.h"
#include "CaseText.h"

#include <libintl.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Actions.h"
#include "Forms.h"

extern "C" int _nl_msg_cat_cntr;  // gettext's catalogue generation: bump it to drop cached lookups

namespace gui {
namespace {
struct TState {
  std::vector<std::string> GlobalIgnores;
  std::string Language;
  std::string Domain = "morvanta";
  std::string Folder;
  std::vector<std::string> BoundDomains;
  bool Active = false;
};

TState& State() {
  static TState s;
  return s;
}

bool Ignored(const std::vector<std::string>& ignore, std::string_view what) {
  return std::any_of(ignore.begin(), ignore.end(), [&](const std::string& s) { return SameText(s, what); });
}

// The two parts of a hint ("short|long") are separate texts.
std::string TranslateHint(const std::string& hint) {
  const auto bar = hint.find('|');
  return bar == std::string::npos ? Translate(hint)
                                  : Translate(hint.substr(0, bar)) + "|" + Translate(hint.substr(bar + 1));
}

void TranslateInPlace(std::string& s) {
  if (!s.empty()) s = Translate(s);
}

void TranslateControl(TControl& c, const std::vector<std::string>& ignore) {
  if (!c.Name().empty() && Ignored(ignore, c.Name())) return;
  if (!Ignored(ignore, "Caption") && !c.Caption().empty()) c.SetCaption(Translate(c.Caption()));
  if (!Ignored(ignore, "Label") && !c.Label().empty()) c.SetLabel(Translate(c.Label()));
  if (!Ignored(ignore, "Hint") && !c.Hint().empty()) c.SetHint(TranslateHint(c.Hint()));
  if (!Ignored(ignore, "Items") && c.ItemCount() > 0 && c.Kind() != TControlKind::ListView) {
    for (int i = 0; i < c.ItemCount(); ++i) TranslateInPlace(c.Item(i).Caption);
    c.ItemChanged(0);
  }
  if (!Ignored(ignore, "Columns") && !c.ListColumns().empty()) {
    for (int i = 0; i < static_cast<int>(c.ListColumns().size()); ++i) TranslateInPlace(c.Column(i).Caption);
    c.SetColumnWidth(0, c.Column(0).Width);
  }
  if (!Ignored(ignore, "Text") && c.Kind() == TControlKind::Label && !c.Text().empty()) c.SetText(Translate(c.Text()));
  for (std::size_t i = 0; i < c.ChildCount(); ++i) TranslateControl(c.Child(i), ignore);
}
}  // namespace

void SetLanguage(std::string_view language, const std::string& localeFolder, const std::string& domain) {
  TState& s = State();
  s.Language = std::string(language);
  s.Domain = domain;
  s.Folder = localeFolder;
  s.BoundDomains.clear();
  s.Active = !language.empty() && language != "en";
  if (!s.Active) return;
  // gettext ignores LANGUAGE under the C locale; a UTF-8 message locale suffices.
  const char* current = std::setlocale(LC_MESSAGES, nullptr);
  if (!current || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0)
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  setenv("LANGUAGE", s.Language.c_str(), 1);
  bindtextdomain(domain.c_str(), localeFolder.c_str());
  bind_textdomain_codeset(domain.c_str(), "UTF-8");
  s.BoundDomains.push_back(domain);
  ++_nl_msg_cat_cntr;
}

const std::string& Language() { return State().Language; }

std::string Translate(std::string_view text) {
  const TState& s = State();
  if (!s.Active || text.empty()) return std::string(text);
  const std::string key(text);
  return dgettext(s.Domain.c_str(), key.c_str());
}

std::string TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n,
                            std::string_view domain) {
  TState& s = State();
  if (!s.Active) return std::string(n == 1 ? singular : plural);
  const std::string d(domain);
  if (std::find(s.BoundDomains.begin(), s.BoundDomains.end(), d) == s.BoundDomains.end()) {
    bindtextdomain(d.c_str(), s.Folder.c_str());
    bind_textdomain_codeset(d.c_str(), "UTF-8");
    s.BoundDomains.push_back(d);
  }
  const std::string one(singular), many(plural);
  return dngettext(d.c_str(), one.c_str(), many.c_str(), n);
}

void TranslateForm(TForm& form, const std::vector<std::string>& ignore) {
  std::vector<std::string> all = ignore;
  all.insert(all.end(), State().GlobalIgnores.begin(), State().GlobalIgnores.end());
  TranslateControl(form, all);
}

void AddGlobalIgnore(std::string property) { State().GlobalIgnores.push_back(std::move(property)); }

void TranslateActions(TActionList& actions) {
  const auto& ignore = State().GlobalIgnores;
  for (std::size_t i = 0; i < actions.Count(); ++i) {
    TAction& a = actions.At(i);
    if (!Ignored(ignore, "Caption") && !a.Caption().empty()) a.SetCaption(Translate(a.Caption()));
    if (!Ignored(ignore, "Hint") && !a.Hint().empty()) a.SetHint(TranslateHint(a.Hint()));
  }
}

std::string DefaultLocaleFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path dir = exe.parent_path();
  for (const auto& candidate : {dir.parent_path() / "locale", dir.parent_path() / "share" / "locale", dir / "locale"})
    if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
  return {};
}

}  // namespace gui
