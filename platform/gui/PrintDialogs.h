#pragma once
// The printing dialogs beyond the system's print dialog: printer set-up with a title and a panel
// of the caller's beside the printer choice, a print preview window, and a folder choice that
// can make a new folder. The back-end that draws windows installs the routines that show them;
// without one, the set-up runs the panel as a modal form and then the print dialog (so the
// headless driver plays both), the preview shows nothing, and the folder choice is the plain
// folder browser.
#include <functional>
#include <string>
#include <string_view>

#include "gui/canvas/Canvas.h"

namespace gui {

class TForm;

struct TPrinterSetupRequest {
  std::string Title;       // the dialog's caption; empty keeps the back-end's own
  TForm* Panel = nullptr;  // shown to the right of the printer choice; not owned
};

// Printer set-up on the back-end's current printer; true when confirmed. The panel's controls
// keep what the user chose whether or not the dialog is confirmed.
bool ExecutePrinterSetup(const TPrinterSetupRequest& request);
using TPrinterSetupRoutine = std::function<bool(const TPrinterSetupRequest&)>;
void SetPrinterSetupRoutine(TPrinterSetupRoutine routine);

// How a page lies: portrait is taller than wide, landscape wider than tall, on the same paper.
enum class TPageOrientation { Portrait, Landscape };

// A device that a document is drawn on page after page: the preview window, a printer, a PDF file.
class IPageTarget {
 public:
  virtual ~IPageTarget();
  virtual TCanvas& Canvas() = 0;
  virtual int PixelsPerInch() const = 0;
  virtual void NewPage() = 0;  // the next page lies as the one before
  // The next page lying as asked, so that one job holds both; the canvas's bounds follow the
  // page. A device of a single orientation starts its next page as NewPage() does.
  virtual void NewPage(TPageOrientation orientation);
};

// A document the preview window shows; it draws itself again for each device (the window, the
// printer chosen there, a PDF file saved from there).
struct TPreviewRequest {
  std::string Title;
  double PageWidthMm = 215.9, PageHeightMm = 279.4;  // Letter
  std::function<void(IPageTarget&)> Paint;
  // Where "Save as PDF..." starts: this folder when it exists, else the user's home folder.
  std::string Folder;
};

// Shows the preview window modally, maximized and zoomed to the page width; it offers printing
// and saving as PDF.
void ShowPrintPreview(const TPreviewRequest& request);
using TPrintPreviewRoutine = std::function<void(const TPreviewRequest&)>;
void SetPrintPreviewRoutine(TPrintPreviewRoutine routine);

// The folder browser, starting at folder, in which a folder that does not exist yet may be typed:
// it is made after the user agrees. True with folder set to the chosen (existing) folder; false
// when cancelled, when the user declines or when the folder cannot be made (said in a message).
bool SelectFolderCreating(std::string_view title, std::string& folder);
// The back-end's browser that lets a path that does not exist through (false: cancelled).
using TFolderChoiceRoutine = std::function<bool(const std::string& title, std::string& folder)>;
void SetFolderChoiceRoutine(TFolderChoiceRoutine routine);

}  // namespace gui
