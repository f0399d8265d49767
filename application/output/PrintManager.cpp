/*
 * Prints a plan or frame drawing on one sheet or over two or four tiles, and hands reports and
 * thumbnails to TdmReports. PrintDrawings picks the entities and title, PrintSheets starts one job
 * per tile, and a TProforma draws the sheet. The sheet knows nothing of the project: it asks for
 * the title block texts and the drawing through a callback that ends in ProformaCallBack, with
 * TProformaData carrying canvas, rectangle and tile shift. The job factory, printer question and
 * run state are function-local statics shared by all managers, so the factory has to be installed
 * before a drawing can be printed.
 */
#include "output/PrintManager.h"

#include <cmath>
#include <ctime>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "Plotwell/CADDraw.h"
#include "Plotwell/Entities.h"
#include "config/AppSettings.h"
#include "config/EnvironmentOptions.h"
#include "forms/PrinterSetup.h"
#include "framing/Frame.h"
#include "gui/canvas/Canvas.h"
#include "output/Reports.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "utf8ini/Utf8Ini.h"

namespace fs = std::filesystem;

namespace {

// In inches. The notes strip and the drawing area are measured from the same height, so changing
// it moves all three together.
constexpr double BlockWidth = 5.1, BlockHeight = 0.9;

TPrintJobFactory& JobFactory() {
  static TPrintJobFactory factory;
  return factory;
}

// A point is 1/72 inch: 8 points at 600 pixels per inch give 66.67, rounded and negated to -67.
int PointsToHeight(int Points, int ppi) { return -static_cast<int>(std::lround(Points * ppi / 72.0)); }

std::string ShortDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

}  // namespace

// ---- TProforma ------------------------------------------------------------------------------------

int TProforma::X(double Inches) const { return static_cast<int>(std::lround(Inches * ppiX)); }
int TProforma::Y(double Inches) const { return static_cast<int>(std::lround(Inches * ppiY)); }

// Data, the resolution and PageExtent must be set before the first Print step below, because all
// of them work from these members and take no arguments.
void TProforma::Print(gui::TCanvas& aCanvas, int PixelsPerInch, TTileType aTile, TProformaCallback aCallBack) {
  CallBack = std::move(aCallBack);
  Data = {};
  Data.Canvas = &aCanvas;
  Data.TileType = aTile;
  ppiX = ppiY = PixelsPerInch;
  PageExtent = aCanvas.ClipRect();
  // One hundredth of the width is taken off all four sides, top and bottom too: a page 5000 pixels
  // wide loses 50 at each edge.
  const int inset = (PageExtent.Right - PageExtent.Left) / 100;
  PageExtent = {PageExtent.Left + inset, PageExtent.Top + inset, PageExtent.Right - inset, PageExtent.Bottom - inset};
  // An error goes on up to the print run, which ends the job and reports it.
  PrintOutline();
  // These are the tiles that hold the bottom right corner of the whole drawing, so a tiled print
  // carries exactly one title block.
  if (aTile == ttNone || aTile == ttBottomRight || aTile == ttRight || aTile == ttBottom) PrintTitleBlock();
  if (aTile == ttNone || aTile == ttBottomLeft || aTile == ttBottomRight || aTile == ttLeft || aTile == ttRight ||
      aTile == ttBottom)
    PrintNotes();
  PrintDrawing();
}

// Rules only the outer edges of the tiled whole. The edges where tiles meet stay open, so sheets
// laid side by side show one continuous border.
void TProforma::PrintOutline() {
  gui::TCanvas& c = *Data.Canvas;
  const gui::TRect& r = PageExtent;
  c.Pen.Width = 2;
  auto line = [&](int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
  };
  const auto left = [&] { line(r.Left, r.Bottom, r.Left, r.Top); };
  const auto top = [&] { line(r.Left, r.Top, r.Right, r.Top); };
  const auto right = [&] { line(r.Right, r.Top, r.Right, r.Bottom); };
  const auto bottom = [&] { line(r.Right, r.Bottom, r.Left, r.Bottom); };
  switch (Data.TileType) {
    case ttNone: left(), top(), right(), bottom(); break;
    case ttTopLeft: left(), top(); break;
    case ttBottomLeft: left(), bottom(); break;
    case ttTopRight: top(), right(); break;
    case ttBottomRight: right(), bottom(); break;
    case ttLeft: bottom(), left(), top(); break;
    case ttRight: bottom(), right(), top(); break;
    case ttTop: left(), top(), right(); break;
    case ttBottom: left(), bottom(), right(); break;
  }
  c.Pen.Width = 1;
}

// Sends the shared Data record, changing only the request and its rectangle. A caller that needs a
// tile shift must set dX and dY first, as they otherwise keep their last values. Without a
// callback the answer is an empty text.
std::string TProforma::Ask(TCallbackType Type, const gui::TRect& Extent) {
  if (!CallBack) return {};
  Data.CallbackType = Type;
  Data.Extent = Extent;
  return CallBack(Data);
}

void TProforma::PrintTitleBlock() {
  gui::TCanvas& c = *Data.Canvas;
  const gui::TRect b{PageExtent.Right - X(BlockWidth), PageExtent.Bottom - Y(BlockHeight), PageExtent.Right,
                     PageExtent.Bottom};
  // Three equal rows: 0.9 inch at 600 pixels per inch is 540 pixels, 180 a row. The bottom row is
  // measured down to b.Bottom where its dividers are drawn, so a division remainder leaves no gap
  // there.
  const int row = (b.Bottom - b.Top) / 3;
  c.Pen.Width = 2;
  // Only the left and top edges are drawn here; the right and bottom ones coincide with the page
  // border, which PrintOutline rules on every tile that gets a title block.
  c.MoveTo(b.Left, b.Bottom);
  c.LineTo(b.Left, b.Top);
  c.LineTo(b.Right, b.Top);
  c.Pen.Width = 1;
  for (int i = 1; i <= 2; ++i) {
    c.MoveTo(b.Left, b.Top + i * row);
    c.LineTo(b.Right, b.Top + i * row);
  }
  const int bottomRow = b.Top + 2 * row;
  // The dividers stand at the same offsets as the "Job:" and "Date:" captions below; move them
  // together.
  for (double at : {2.6, 3.85}) {
    c.MoveTo(b.Left + X(at), bottomRow);
    c.LineTo(b.Left + X(at), b.Bottom);
  }

  c.Brush.Style = gui::TBrushStyle::bsClear;
  c.Font.Style = gui::fsItalic;
  c.Font.Height = PointsToHeight(8, ppiY);
  const struct {
    const char* Text;
    double Left;
    int Top;
  } labels[] = {{"Title:", 0, b.Top},
                {"Project:", 0, b.Top + row},
                {"Client:", 0, bottomRow},
                {"Job:", 2.6, bottomRow},
                {"Date:", 3.85, bottomRow}};
  for (const auto& l : labels) c.TextOut(b.Left + X(l.Left + 0.05), l.Top + Y(0.02), l.Text);

  c.Font.Style = 0;
  c.Font.Height = PointsToHeight(10, ppiY);
  // Without a callback the sheet still shows the ruled block with its captions, as an empty form.
  if (!CallBack) return;
  // Each value's field starts to the right of its caption and ends at or before the next divider:
  // the job runs from 2.9 to 3.8 inches, short of the one at 3.85, and the date ends at 5.1, the
  // block's full width.
  const struct {
    TCallbackType Type;
    double Left, Width;
    int Top;
  } fields[] = {{cbFrameName, 0.5, BlockWidth - 0.5, b.Top},
                {cbProject, 0.5, BlockWidth - 0.5, b.Top + row},
                {cbClient, 0.5, 2.1, bottomRow},
                {cbJob, 2.9, 0.9, bottomRow},
                {cbDate, 4.2, 0.9, bottomRow}};
  for (const auto& f : fields) {
    const gui::TRect r{b.Left + X(f.Left), f.Top, b.Left + X(f.Left + f.Width), f.Top + row};
    const std::string text = Ask(f.Type, r);
    // The text is centred both ways: a field from 100 to 300 with a text 80 wide starts it at 160.
    // Nothing is clipped or shrunk, so a text wider than its field sticks out equally on both
    // sides.
    const gui::TSize size = c.TextExtent(text);
    c.TextOut((r.Left + r.Right - size.cx) / 2, (r.Top + r.Bottom - size.cy) / 2, text);
  }
}

void TProforma::PrintNotes() {
  gui::TRect r{PageExtent.Left, PageExtent.Bottom - Y(BlockHeight), PageExtent.Right - X(BlockWidth),
               PageExtent.Bottom};
  const TTileType t = Data.TileType;
  if (t >= ttTopLeft && t <= ttRight) r.Right *= 2;
  Data.dX = (t == ttBottomRight || t == ttRight) ? PageExtent.Right : 0;
  Data.dY = 0;
  Ask(cbNotes, r);
}

// Every tile gets the same rectangle, that of the whole drawing over all sheets, and differs only
// in its shift. With a page from 50 to 4950 and two tiles across, the rectangle runs from 50 to
// 9850 and the right tile shifts by 4900, so x = 4950 lands on that sheet's left edge at 50.
void TProforma::PrintDrawing() {
  gui::TRect e = PageExtent;
  const TTileType t = Data.TileType;
  const bool quarter = t == ttTopLeft || t == ttBottomLeft || t == ttTopRight || t == ttBottomRight;
  if (quarter || t == ttLeft || t == ttRight) e.Right = 2 * e.Right - e.Left;
  if (quarter || t == ttTop || t == ttBottom) e.Bottom = 2 * e.Bottom - e.Top;
  // Taken off after the doubling, so the strip is reserved once at the foot of the whole drawing
  // and not once per tile.
  e.Bottom -= Y(BlockHeight);
  Data.dX = (t == ttTopRight || t == ttBottomRight || t == ttRight) ? PageExtent.Right - PageExtent.Left : 0;
  Data.dY = (t == ttBottomLeft || t == ttBottomRight || t == ttBottom) ? PageExtent.Bottom - PageExtent.Top : 0;
  Ask(cbFrame, e);
}

// Tiles run row by row, left to right. An unknown option gives a single untiled sheet, so the
// result is never empty.
std::vector<TTileType> TileSequence(TTileOption Option) {
  switch (Option) {
    case to1x2: return {ttTop, ttBottom};
    case to2x1: return {ttLeft, ttRight};
    case to2x2: return {ttTopLeft, ttTopRight, ttBottomLeft, ttBottomRight};
    default: return {ttNone};
  }
}

// ---- printer files and the tiling choice -----------------------------------------------------------

TPrintRunState& PrintRun() {
  static TPrintRunState state;
  return state;
}

void SetPrintJobFactory(TPrintJobFactory Factory) { JobFactory() = std::move(Factory); }
const TPrintJobFactory& PrintJobFactory() { return JobFactory(); }

namespace {
TReportPrinterQuestion& PrinterQuestion() {
  static TReportPrinterQuestion question;
  return question;
}
}  // namespace

void SetReportPrinterQuestion(TReportPrinterQuestion Question) { PrinterQuestion() = std::move(Question); }
const TReportPrinterQuestion& ReportPrinterQuestion() { return PrinterQuestion(); }

std::string ReportsPrinterFile() { return UserDataDir() + "Reports.psd"; }
std::string DrawingsPrinterFile() { return UserDataDir() + "Drawings.psd"; }

void LoadPrinterFile(const std::string& FileName) {
  // With an error code the file test does not throw: a path that cannot be examined counts as
  // missing, and the program folder's file is tried.
  std::error_code error;
  std::string from = FileName;
  if (!fs::is_regular_file(from, error)) from = AppDir() + fs::path(FileName).filename().string();
  try {
    TPrinterSetup().LoadSetup(from);
  } catch (const EPrinterSetupError&) {
    // A damaged file changes nothing; printing goes on with the current printer.
  }
}

void SavePrinterFile(const std::string& FileName) {
  std::error_code error;
  // A failure to make the folder is not reported here; SaveSetup then meets the missing folder
  // itself.
  fs::create_directories(fs::path(FileName).parent_path(), error);
  TPrinterSetup().SaveSetup(FileName);
}

TTileOption StoredTileOption() {
  const int v = SystemIni().ReadInteger("Printer Settings", "TileOption", 0);
  return v >= toNone && v <= to2x2 ? static_cast<TTileOption>(v) : toNone;
}

void StoreTileOption(TTileOption Option) { SystemIni().WriteInteger("Printer Settings", "TileOption", Option); }

// ---- TPrintManager ---------------------------------------------------------------------------------

bool TPrintManager::PrintReport(TProject_Object* aSelection, bool Ask) {
  // Loaded on every call, because PrintDrawings makes a different printer file current.
  LoadPrinterFile(ReportsPrinterFile());
  const std::string device = DisplayTypeToStr(PrintRun().DisplayType);
  if (auto* project = dynamic_cast<TProject*>(aSelection))
    TdmReports::PrintProject(*project, ProjectInfo, device);
  else if (auto* plan = dynamic_cast<TPlan*>(aSelection))
    TdmReports::PrintPlan(*plan, ProjectInfo, device);
  return ContinuePreviews(Ask);
}

bool TPrintManager::PrintThumbnail(TProject_Object* aSelection, bool Ask) {
  LoadPrinterFile(ReportsPrinterFile());
  if (auto* plan = dynamic_cast<TPlan*>(aSelection))
    TdmReports::PrintThumbnails(*plan, true, ProjectInfo, DisplayTypeToStr(PrintRun().DisplayType));
  return ContinuePreviews(Ask);
}

bool TPrintManager::ContinuePreviews(bool Ask) {
  TPrintRunState& run = PrintRun();
  // The question belongs to screen previews only; printed reports run through without stopping.
  if (!Ask || run.DisplayType != 0 || run.DontAskAgain || !AskContinue) return true;
  switch (AskContinue()) {
    case 0: return true;
    case 1: run.DontAskAgain = true; return true;
    // Any answer other than 0 or 1 stops the run.
    default: return false;
  }
}

bool TPrintManager::PrintDrawings(TProject_Object* aSelection, bool) {
  auto* plan = dynamic_cast<TPlan*>(aSelection);
  auto* frame = dynamic_cast<TFrame*>(aSelection);
  // Other kinds of selection are passed over with true, so that the enumeration goes on to the
  // next one.
  if (!plan && !frame) return true;
  LoadPrinterFile(DrawingsPrinterFile());
  if (plan) {
    Entities = &plan->Drawing();
    Title = plan->Text;
    DrawingType = dtPlan;
  } else {
    // A clone prints its source's entities but keeps its own name and plan in the title.
    TFrame* cloner = frame->GetCloner();
    Entities = cloner ? static_cast<TEntities*>(&cloner->Drawing()) : &frame->Drawing();
    Title = (frame->Owner() ? frame->Owner()->PlanName() : std::string()) + " - " + frame->FullName();
    DrawingType = dtFrame;
  }
  // Read anew for each drawing, so a TileOption set on the manager beforehand has no effect here.
  TileOption = StoredTileOption();
  CloseSystemIni();
  PrintSheets(ProjectInfo.Name + " - " + Title);
  return true;
}

void TPrintManager::PrintSheets(const std::string& JobTitle) {
  if (!PrintJobFactory()) return;
  const std::vector<TTileType> tiles = TileSequence(TileOption);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Each tile is a job of its own. It ends when the pointer goes out of scope at the end of the
    // pass, before the next one starts.
    std::unique_ptr<IPrintJob> job = PrintJobFactory()(JobTitle);
    // A job that did not start ends the run quietly: the remaining tiles are skipped and no error
    // is raised.
    if (!job || !job->Active()) return;
    // Noted before drawing, so a sheet that fails halfway is listed as well.
    JobTitles.push_back(JobTitle);
    TProforma sheet;
    try {
      sheet.Print(job->Canvas(), job->PixelsPerInch(), tiles[i],
                  [this](const TProformaData& d) { return ProformaCallBack(d); });
    } catch (const std::exception& e) {
      // The job ends with what was drawn; the run stops and says which sheet failed.
      job.reset();
      // Counted from 1 for the reader: a failure at i = 1 of a 2x2 print reads "Sheet 2 of 4".
      throw std::runtime_error("Sheet " + std::to_string(i + 1) + " of " + std::to_string(tiles.size()) + " of \"" +
                               JobTitle + "\" could not be printed: " + e.what());
    }
  }
}

std::string TPrintManager::ProformaCallBack(const TProformaData& Data) {
  switch (Data.CallbackType) {
    case cbFrame: {
      if (!Entities || !Data.Canvas) return {};
      TCADDraw draw(Data.Canvas);
      if (DrawingType == dtPlan) {
        draw.FontName = ProgramSettings().PlanFont;
        draw.FontSize = EnvironmentOptions().PlanFontSize;
      } else {
        draw.FontName = ProgramSettings().FrameFont;
        draw.FontSize = EnvironmentOptions().FrameFontSize;
      }
      // The entities point at the local draw object while they are drawn. Both the normal and the
      // error path must put the previous one back before draw is destroyed, or the drawing would
      // keep a dangling pointer.
      TCADDraw* previous = Entities->CAD();
      Entities->SetCAD(&draw);
      try {
        // The view is fitted to the full tiled rectangle first and shifted last. Every tile thus
        // has the same scale, and the parts join up.
        draw.SetViewPort(Data.Extent);
        draw.SetWorld(Entities->Extents());
        draw.ZoomBy(0.02);
        draw.DX -= Data.dX;
        draw.DY -= Data.dY;
        Entities->Draw();
      } catch (...) {
        Entities->SetCAD(previous);
        throw;
      }
      Entities->SetCAD(previous);
      return {};
    }
    case cbFrameName: return Title;
    case cbProject: return ProjectInfo.Name;
    case cbClient: return ProjectInfo.Client;
    case cbJob: return ProjectInfo.Job;
    case cbDate: return ShortDate();
    case cbNotes: return {};
  }
  // Reached only by a request value outside the enumeration.
  return {};
}
