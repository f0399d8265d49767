#pragma once
// The Qt forms of the printing dialogs (gui/PrintDialogs.h): printer set-up with a panel, print
// preview window, folder choice that lets a new folder through. Initialise installs them; the
// functions below render them offscreen or write a preview's document, for tests and tools.
#include <string>

#include "gui/PrintDialogs.h"

namespace gui::qt {

// Installs the routines of gui/PrintDialogs.h (Initialise does so).
void InstallPrintDialogs();

// The set-up dialog of the request (with its panel) rendered offscreen as it would be shown,
// written as a PNG file; false when it cannot be written.
bool SavePrinterSetupImage(const TPrinterSetupRequest& request, const std::string& pngPath);
// The preview window of the request, width x height pixels, zoomed to the page width, as a PNG file.
bool SavePrintPreviewImage(const TPreviewRequest& request, const std::string& pngPath, int width = 1000,
                           int height = 800);
// The request's document written as a PDF file (temporary file, then renamed); false on failure.
bool SavePreviewPdf(const TPreviewRequest& request, const std::string& pdfPath);
// The file the preview's "Save as PDF..." offers: the title's name (a "/" in it made "_") in the
// request's folder when that exists, else in the user's home folder.
std::string PdfSuggestion(const TPreviewRequest& request);

}  // namespace gui::qt
