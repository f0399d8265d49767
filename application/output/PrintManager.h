// Printing: the print manager that the print actions create for one run, and the drawing sheet
// on which one plan or frame drawing is printed with its border, title block and notes strip,
// alone or tiled over two or four sheets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/canvas/Graphics.h"

namespace gui {
class TCanvas;
}
class TEntities;
class TProject_Object;
class TPlan;
class TFrame;

enum TPrintSetup : int { psReports = 0, psDrawings = 1, psThumbnails = 2 };
enum TDrawingType : int { dtPlan, dtFrame };
enum TTileOption : int { toNone = 0, to1x2 = 1, to2x1 = 2, to2x2 = 3 };
enum TTileType : int { ttNone, ttTopLeft, ttBottomLeft, ttTopRight, ttBottomRight, ttLeft, ttRight, ttTop, ttBottom };
enum TCallbackType : int { cbFrame, cbFrameName, cbProject, cbClient, cbJob, cbDate, cbNotes };

struct TProformaData {
  TCallbackType CallbackType = cbFrame;
  gui::TRect Extent{};  // device pixels: where to draw
  int dX = 0, dY = 0;   // device-pixel shift of this sheet within the tiled drawing
  TTileType TileType = ttNone;
  gui::TCanvas* Canvas = nullptr;
};

using TProformaCallback = std::function<std::string(const TProformaData&)>;

// One drawing sheet. Distances are in inches, turned into device pixels by the device's
// resolution.
class TProforma {
 public:
  TProformaCallback CallBack;
  int ppiX = 96, ppiY = 96;
  TProformaData Data;
  gui::TRect PageExtent{};

  // Draws one sheet; an error while drawing ends the sheet where it got to and goes on up.
  void Print(gui::TCanvas& aCanvas, int PixelsPerInch, TTileType aTile, TProformaCallback aCallBack);

 private:
  int X(double Inches) const;
  int Y(double Inches) const;
  void PrintOutline();
  void PrintTitleBlock();
  void PrintNotes();
  void PrintDrawing();
  std::string Ask(TCallbackType Type, const gui::TRect& Extent);
};

// The sheets of a tiling choice, in printing order.
std::vector<TTileType> TileSequence(TTileOption Option);

// One print job: a canvas, its resolution; the job ends when the object is destroyed.
class IPrintJob {
 public:
  virtual ~IPrintJob() = default;
  virtual bool Active() const = 0;
  virtual gui::TCanvas& Canvas() = 0;
  virtual int PixelsPerInch() const = 0;
  virtual void NewPage() = 0;
};
// Starts a job with the given title on the current printer.
using TPrintJobFactory = std::function<std::unique_ptr<IPrintJob>(const std::string& Title)>;
// The program installs the printer's factory at start; none means nothing is printed.
void SetPrintJobFactory(TPrintJobFactory Factory);
const TPrintJobFactory& PrintJobFactory();
// Asks the user for the printer of a run of reports (the print dialog): true to print. The program
// installs it at start; none means no report is printed.
using TReportPrinterQuestion = std::function<bool()>;
void SetReportPrinterQuestion(TReportPrinterQuestion Question);
const TReportPrinterQuestion& ReportPrinterQuestion();

// The state of one print run, kept for the whole program: where reports go (0 the screen, 1 the
// printer), whether the continue-previews question is silenced, and whether the report printer
// dialog was already shown, or cancelled, in this run.
struct TPrintRunState {
  int DisplayType = 0;
  bool DontAskAgain = false;
  bool PrintCancelled = false;
  bool PrintDialogShown = false;
};
TPrintRunState& PrintRun();
inline const char* DisplayTypeToStr(int DisplayType) { return DisplayType == 1 ? "Printer" : "Screen"; }

// What sheets and reports show of the open project: the title block's texts, and the file name
// and creation date (days since 30 December 1899) of the reports.
struct TPrintProjectInfo {
  std::string Name, Client, Job, Filename;
  double Created = 0;
};

// The printer setting files, "Reports.psd" (reports and thumbnails) and "Drawings.psd", in the
// per-user folder.
std::string ReportsPrinterFile();
std::string DrawingsPrinterFile();
// Makes the printer kept in the file current; until the user saved one, the file of the same name
// in the program folder serves as the default. A missing or unreadable file leaves the printer as
// it is.
void LoadPrinterFile(const std::string& FileName);
// Keeps the current printer in the file (made anew; its folder is made when missing).
void SavePrinterFile(const std::string& FileName);
// "Printer Settings"/"TileOption" of the settings file, 0 to 3 (other values give 0).
TTileOption StoredTileOption();
void StoreTileOption(TTileOption Option);

class TPrintManager {
 public:
  TEntities* Entities = nullptr;  // the drawing being printed; not owned
  TTileOption TileOption = toNone;
  std::string Title;
  TDrawingType DrawingType = dtPlan;
  TPrintProjectInfo ProjectInfo;
  // The job titles of the sheets printed so far (one job per sheet).
  std::vector<std::string> JobTitles;

  // Asked between report previews: 0 go on, 1 go on and stop asking in this run, 2 stop. None
  // goes on.
  std::function<std::uint8_t()> AskContinue;

  // The reports enumeration callback: the project report of a project, the plan report of a
  // plan; true goes on.
  bool PrintReport(TProject_Object* aSelection, bool Ask);
  // The thumbnails enumeration callback: a plan's frame pictures without labels; true goes on.
  bool PrintThumbnail(TProject_Object* aSelection, bool Ask);
  // The drawings enumeration callback: one plan or frame per call; true goes on.
  bool PrintDrawings(TProject_Object* aSelection, bool Ask);
  std::string ProformaCallBack(const TProformaData& Data);
  // The printer set-up dialog of the kind, on its printer setting file; the drawings' one also
  // offers the tiling choice, which TileOption takes and the settings keep even when cancelled.
  // (Defined with the dialog, in dialogs/PrinterSettings.cpp.)
  void Setup(TPrintSetup PrintSetup);

 private:
  void PrintSheets(const std::string& JobTitle);
  bool ContinuePreviews(bool Ask);
};
