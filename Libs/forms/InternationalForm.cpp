#include "InternationalForm.h"

#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "system/CodePage.h"

namespace {
std::string& AppFont() {
  static std::string name;
  return name;
}

void SetFontNames(gui::TControl& c, const std::string& name) {
  if (c.Font().Name != name) {
    gui::TFont f = c.Font();
    f.Name = name;
    c.SetFont(f);
  }
  c.HeadingFont().Name = name;
  for (std::size_t i = 0; i < c.ChildCount(); ++i) SetFontNames(c.Child(i), name);
}
}  // namespace

const std::string& ApplicationFontName() { return AppFont(); }
void SetApplicationFontName(std::string name) { AppFont() = std::move(name); }

TInternationalForm::TInternationalForm(std::string name, std::string caption)
    : gui::TForm(std::move(name), std::move(caption)) {}

TInternationalForm::~TInternationalForm() { FIgnoreList.clear(); }

void TInternationalForm::AddToIgnore(std::string name) { FIgnoreList.push_back(std::move(name)); }

void TInternationalForm::DoCreate() {
  FormCreate();
  AddIgnores();
  SetFonts();
  gui::TranslateForm(*this, FTranslatorIgnores);
}

void TInternationalForm::FormCreate() { gui::TForm::DoCreate(); }

void TInternationalForm::AddIgnores() {
  for (const auto& name : FIgnoreList) FTranslatorIgnores.push_back(name);
}

void TInternationalForm::SetFonts() {
  if (AppFont().empty()) AppFont() = Font().Name;
  SetFontNames(*this, AppFont());
}

std::string EnforceAscii(std::string_view text, bool warn) {
  std::string ansi = Utf8ToAnsi(text);
  if (warn && AnsiToUtf8(ansi) != text)
    gui::MessageDlg(gui::Translate("Non-English characters have been detected. If you would like to allow "
                                   "non-english characters to be sent to your machine please go to the "
                                   "options menu and make sure the \"Use unicode machine files\" option is "
                                   "checked"),
                    gui::TMsgDlgType::mtWarning, gui::mbOK);
  return ansi;
}
