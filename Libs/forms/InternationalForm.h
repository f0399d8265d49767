#pragma once
// The base of every window of the application: translates the form's texts
// into the user's language when it is created and gives every font on it the
// application font.
#include <string>
#include <string_view>
#include <vector>

#include "gui/Forms.h"

// The application font name: set at start from the settings (section
// "FontNames", key "Application"); while empty, the first form created supplies it.
const std::string& ApplicationFontName();
void SetApplicationFontName(std::string name);

class TInternationalForm : public gui::TForm {
 public:
  explicit TInternationalForm(std::string name, std::string caption = {});
  ~TInternationalForm() override;

  // Names of controls or properties the translation leaves alone.
  void AddToIgnore(std::string name);
  const std::vector<std::string>& IgnoreList() const { return FIgnoreList; }

 protected:
  // Creation: the form's own creation step (FormCreate), then the ignore list,
  // the fonts, and the translation of the whole form.
  void DoCreate() override;
  // The form's own creation handler; the base fires OnCreate. Subclasses call
  // AddToIgnore here and call the inherited handler.
  virtual void FormCreate();
  void AddIgnores();
  void SetFonts();

 private:
  std::vector<std::string> FIgnoreList;
  std::vector<std::string> FTranslatorIgnores;
};

// Converts a name typed by the user to the system's 8-bit code page for
// machine files that are not Unicode; with warn, tells the user once when
// characters were lost. The converted bytes are returned either way.
std::string EnforceAscii(std::string_view text, bool warn);
