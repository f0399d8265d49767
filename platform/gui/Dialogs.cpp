#include "Dialogs.h"

#include <cctype>

#include "Translation.h"

namespace gui {
namespace {
std::string& Title() {
  static std::string title = "Morvanta";
  return title;
}

std::string TypeCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return Translate("Warning");
    case TMsgDlgType::mtError: return Translate("Error");
    case TMsgDlgType::mtInformation: return Translate("Information");
    case TMsgDlgType::mtConfirmation: return Translate("Confirm");
    case TMsgDlgType::mtCustom: break;
  }
  return Title();
}
}  // namespace

void SetApplicationTitle(std::string title) { Title() = std::move(title); }
const std::string& ApplicationTitle() { return Title(); }

int MessageDlg(std::string_view text, TMsgDlgType type, TMsgDlgButtons buttons, std::string_view caption) {
  TMessageRequest r;
  r.Text = std::string(text);
  r.Type = type;
  r.Buttons = buttons ? buttons : mbOK;
  r.Caption = caption.empty() ? TypeCaption(type) : std::string(caption);
  return Backend().MessageBox(r);
}

void ShowMessage(std::string_view text) { MessageDlg(text, TMsgDlgType::mtCustom, mbOK, Title()); }

int MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  TMessageRequest r;
  r.Text = std::string(text);
  r.Caption = caption.empty() ? Title() : std::string(caption);
  r.TopMost = (flags & MB_TOPMOST) != 0;
  r.Foreground = (flags & MB_SETFOREGROUND) != 0;
  switch (flags & 0x0F) {
    case MB_OKCANCEL: r.Buttons = mbOK | mbCancel; break;
    case MB_ABORTRETRYIGNORE: r.Buttons = mbAbort | mbRetry | mbIgnore; break;
    case MB_YESNOCANCEL: r.Buttons = mbYes | mbNo | mbCancel; break;
    case MB_YESNO: r.Buttons = mbYes | mbNo; break;
    case MB_RETRYCANCEL: r.Buttons = mbRetry | mbCancel; break;
    default: r.Buttons = mbOK; break;
  }
  switch (flags & 0xF0) {
    case MB_ICONERROR: r.Type = TMsgDlgType::mtError; break;
    case MB_ICONQUESTION: r.Type = TMsgDlgType::mtConfirmation; break;
    case MB_ICONWARNING: r.Type = TMsgDlgType::mtWarning; break;
    case MB_ICONINFORMATION: r.Type = TMsgDlgType::mtInformation; break;
    default: r.Type = TMsgDlgType::mtCustom; break;
  }
  // The default button by position among those offered, in the order the box shows them.
  const int position = static_cast<int>((flags >> 8) & 0x0F);
  static constexpr std::pair<TMsgDlgButtons, int> order[] = {
      {mbYes, mrYes},     {mbNo, mrNo},       {mbOK, mrOk},        {mbCancel, mrCancel},
      {mbAbort, mrAbort}, {mbRetry, mrRetry}, {mbIgnore, mrIgnore}};
  int k = 0;
  for (const auto& [bit, result] : order)
    if (r.Buttons & bit) {
      if (k == position) r.DefaultResult = result;
      ++k;
    }
  return Backend().MessageBox(r);
}

bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value) {
  std::string v = value;
  if (!Backend().InputQuery(std::string(caption), std::string(prompt), v)) return false;
  value = std::move(v);
  return true;
}

std::string InputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue) {
  std::string v(defaultValue);
  InputQuery(caption, prompt, v);
  return v;
}

bool ExecuteFileDialog(TFileRequest& request) { return Backend().FileDialog(request); }

bool SelectFolder(std::string_view title, std::string& folder) {
  std::string f = folder;
  if (!Backend().SelectFolder(std::string(title), f)) return false;
  folder = std::move(f);
  return true;
}

bool ChooseColor(TColor& color) {
  TColor c = color;
  if (!Backend().ColorDialog(c)) return false;
  color = c;
  return true;
}

bool ChooseFont(TFont& font) {
  TFont f = font;
  if (!Backend().FontDialog(f)) return false;
  font = std::move(f);
  return true;
}

bool ExecutePrintDialog(TPrintRequest& request) { return Backend().PrintDialog(request); }

namespace {
TFormImagePrinter& FormImagePrinter() {
  static TFormImagePrinter printer;
  return printer;
}
}  // namespace

bool PrintFormImage(TForm& form, std::string_view title) {
  return FormImagePrinter() && FormImagePrinter()(form, title);
}

void SetFormImagePrinter(TFormImagePrinter printer) { FormImagePrinter() = std::move(printer); }

std::string ExceptionMessage(const std::exception_ptr& error) {
  std::string text;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "Unknown error";
  }
  // As the desktop platform's error boxes show them: "Cannot open file" gets its full stop, "Done!" and "(3)" stay.
  const auto last = text.empty() ? 0 : static_cast<unsigned char>(text.back());
  if (std::isalnum(last) || last >= 0x80) text += '.';
  return text;
}

void IBackend::ShowException(const std::exception_ptr& error) {
  TMessageRequest r;
  r.Caption = Title();
  r.Text = ExceptionMessage(error);
  r.Type = TMsgDlgType::mtError;
  r.Buttons = mbOK;
  MessageBox(r);
}

void HandleException(const std::exception_ptr& error) { Backend().ShowException(error); }

void Beep() { Backend().Beep(); }
void ProcessMessages() { Backend().ProcessMessages(); }
bool ApplicationMinimized() { return Backend().ApplicationMinimized(); }

}  // namespace gui
