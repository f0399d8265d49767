#pragma once
// Translation of user texts through GNU gettext catalogues
// (<folder>/<language>/LC_MESSAGES/<domain>.mo), chosen once at start.
#include <string>
#include <string_view>
#include <vector>

namespace gui {

class TForm;
class TActionList;

// Chooses the language ("de", "fr_CA", ...) and where the catalogues are. An
// empty language or "en" shows the texts as written. Numbers keep their "."
// formatting: only the message category of the locale changes.
void SetLanguage(std::string_view language, const std::string& localeFolder, const std::string& domain = "morvanta");
const std::string& Language();

// Marks a text for the catalogue where it is translated later (tables of captions).
constexpr const char* TranslatableText(const char* text) { return text; }

// The translation of a text, or the text itself when the catalogue has none.
std::string Translate(std::string_view text);

// The translation of a text with plural forms for the count n: the catalogue of the domain
// chooses the form by its language's plural rule ("plurals" holds the shell's texts with plural
// forms); without one, singular for 1 and plural otherwise.
std::string TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n,
                            std::string_view domain = "plurals");

// Translates the captions, labels, hints, texts of labels, items, columns and
// tree nodes of a form and its controls. Entries of the ignore list name
// controls or properties ("Caption", "Hint", "Items", "Columns", "Label",
// "Text") that are left alone.
void TranslateForm(TForm& form, const std::vector<std::string>& ignore);

// Properties that no form translates (the shell names them at start).
void AddGlobalIgnore(std::string property);
// Translates the captions and hints of actions (their categories stay).
void TranslateActions(TActionList& actions);

// Where the program's catalogues are: "locale" beside the program's folder
// (a build), or "share/locale" (an installation); "" when neither exists.
std::string DefaultLocaleFolder();

}  // namespace gui
