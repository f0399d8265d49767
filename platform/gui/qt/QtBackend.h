#pragma once
// The Qt 6 back-end: real windows for people. Programs call Initialise once in
// main before any form is shown, then Run. No Qt header is needed to use it.
#include <string>

#include "gui/canvas/Canvas.h"

class QFileDialog;

namespace gui {
class IFormView;
class TForm;
class TControl;
struct TFileRequest;
}  // namespace gui

namespace gui::qt {

// Starts the Qt application (once) and makes the Qt back-end current (again,
// when another was installed since). Without
// a display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) it draws offscreen.
void Initialise(int& argc, char** argv);
// The same for tests and tools without arguments.
void Initialise();
bool Initialised();
// Runs the event loop until Quit or until the last window closes; returns the exit code.
int Run();
void Quit(int code = 0);

// Lays out the form as it would be shown and renders it; the form need not be shown.
TRasterImage GrabForm(TForm& form);
// The same, written as a PNG file (temporary file, then renamed); false when it cannot be written.
bool SaveFormImage(TForm& form, const std::string& pngPath);
// The control's tool tip rendered as it shows (its title in bold over the text); an empty
// picture when the control has no tip.
TRasterImage GrabToolTip(const TControl& control);
// The same, written as a PNG file; false when the control has no tip or the file cannot be written.
bool SaveToolTipImage(const TControl& control, const std::string& pngPath);
// The open or save dialog of the request rendered offscreen as it would be shown, written as a PNG
// file (Initialise first); false when it cannot be written.
bool SaveFileDialogImage(const TFileRequest& request, const std::string& pngPath);
// Sizes an open or save dialog so that its file list shows each file's name, size, type and date
// uncut (as far as the screen allows); every file dialog of the back-end is fitted so.
void FitFileDialog(QFileDialog& dialog);

// For a host that shows forms through a back-end of its own and makes a Qt view of a form beside
// it (Backend().CreateView while the Qt back-end is current): the view's window rendered offscreen
// as it would be shown, written as a PNG file; false when the view is not the Qt back-end's or the
// file cannot be written.
bool SaveViewImage(IFormView& view, const std::string& pngPath);
// Shows such a view's window to a person and runs events until the form has a modal result or the
// window is closed; then hides it.
void ShowViewUntilClosed(IFormView& view, const TForm& form);

// Print jobs write a PDF file at the path in place of going to a printer (tests, and machines
// without printers); an empty path gives them back to the printers.
void UsePdfPrinter(const std::string& pdfPath);

}  // namespace gui::qt
