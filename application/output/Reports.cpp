#include "output/Reports.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "Plotwell/CADDraw.h"
#include "Plotwell/Entities.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/SectionInfo.h"
#include "framing/Frame.h"
#include "gui/PrintDialogs.h"
#include "gui/canvas/Canvas.h"
#include "imperial/Imperial.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "sections/Sections.h"

namespace {

constexpr gui::TColor clSilver = 0xC0C0C0;

std::string Format(const char* Pattern, double Value) {
  char text[64];
  std::snprintf(text, sizeof text, Pattern, Value);
  return text;
}

// ---- drawing in millimetres --------------------------------------------------------------------------

struct TFontSpec {
  const char* Name = "Times New Roman";
  int Points = 10;
  gui::TFontStyles Style = 0;
};
const TFontSpec Arial24Bold{"Arial", 24, gui::fsBold};
const TFontSpec Arial9Bold{"Arial", 9, gui::fsBold};

class TPainter {
 public:
  TPainter(IPrintJob& Job, double LeftMargin) : FJob(Job), FPpi(Job.PixelsPerInch()), FLeft(LeftMargin) {}
  gui::TCanvas& Canvas() { return FJob.Canvas(); }
  int Px(double Mm) const { return static_cast<int>(std::lround(Mm * FPpi / 25.4)); }
  gui::TRect Box(double X, double Y, double W, double H) const {
    return {Px(FLeft + X), Px(Y), Px(FLeft + X + W), Px(Y + H)};
  }
  double PageHeight() { return Canvas().Bounds().Height() * 25.4 / FPpi; }

  // Text with its top-left corner at (X, Y); right-aligned in Width when Width > 0.
  void Text(double X, double Y, const std::string& S, const TFontSpec& F = {}, double Width = 0) {
    gui::TCanvas& c = Canvas();
    c.Font.Name = F.Name;
    c.Font.Height = -static_cast<int>(std::lround(F.Points * FPpi / 72.0));
    c.Font.Style = F.Style;
    c.Font.Color = gui::clBlack;
    c.Brush.Style = gui::TBrushStyle::bsClear;
    int x = Px(FLeft + X);
    if (Width > 0) x = Px(FLeft + X + Width) - c.TextExtent(S).cx;
    c.TextOut(x, Px(Y), S);
  }
  void Silver(double X, double Y, double W, double H) {
    gui::TCanvas& c = Canvas();
    c.Brush.Style = gui::TBrushStyle::bsSolid;
    c.Brush.Color = clSilver;
    c.FillRect({Px(FLeft + X), Px(Y), Px(FLeft + X + W), Px(Y + H)});
  }
  void Line(double X, double Y, double W, double WeightPoints) {
    gui::TCanvas& c = Canvas();
    c.Pen.Color = gui::clBlack;
    c.Pen.Width = std::max(1, static_cast<int>(std::lround(WeightPoints * FPpi / 72.0)));
    c.MoveTo(Px(FLeft + X), Px(Y));
    c.LineTo(Px(FLeft + X + W), Px(Y));
    c.Pen.Width = 1;
  }

 private:
  IPrintJob& FJob;
  int FPpi;
  double FLeft;
};

// A band: its height and how it is painted with its top at a given place on the page.
struct TBand {
  double Height;
  std::function<void(TPainter&, double Top)> Paint;
};

struct TLayout {
  double TopMargin, BottomMargin, LeftMargin;
  TBand Header, Footer;
  std::vector<TBand> Bands;  // the detail, flowed over as many pages as they need
};

std::string PageOf(int Page, int Pages) { return "Page " + std::to_string(Page) + " of " + std::to_string(Pages); }

std::string NowAsReportDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ReportDate((static_cast<double>(now) + local.tm_gmtoff) / 86400.0 + 25569.0, true);
}

TBand StandardFooter(double LineTop, double DateTop, double PageTop, int& Page, int& Pages) {
  return {7.1, [=, &Page, &Pages](TPainter& p, double Top) {
            p.Silver(0, Top, 203.2, 7.1);
            p.Line(0, Top + LineTop, 203.2, 2.25);
            p.Text(1.3, Top + DateTop, NowAsReportDate(), Arial9Bold);
            p.Text(178.3, Top + PageTop, PageOf(Page, Pages), Arial9Bold, 24.0);
          }};
}

// A page of the preview window, the printer chosen there or a PDF file saved from there.
class TTargetJob final : public IPrintJob {
 public:
  explicit TTargetJob(gui::IPageTarget& Target) : FTarget(Target) {}
  bool Active() const override { return true; }
  gui::TCanvas& Canvas() override { return FTarget.Canvas(); }
  int PixelsPerInch() const override { return FTarget.PixelsPerInch(); }
  void NewPage() override { FTarget.NewPage(); }

 private:
  gui::IPageTarget& FTarget;
};

// Lays the bands out on pages (a band that does not fit starts a new page), then paints them.
void Paint(TLayout& L, IPrintJob& Job, int& Page, int& Pages) {
  TPainter painter(Job, L.LeftMargin);
  const double bottom = painter.PageHeight() - L.BottomMargin - L.Footer.Height;
  std::vector<int> pageOf;
  double y = L.TopMargin + L.Header.Height;
  Pages = 1;
  for (const TBand& b : L.Bands) {
    if (y + b.Height > bottom && y > L.TopMargin + L.Header.Height) {
      ++Pages;
      y = L.TopMargin + L.Header.Height;
    }
    pageOf.push_back(Pages);
    y += b.Height;
  }
  Page = 0;
  auto startPage = [&] {
    if (Page > 0) Job.NewPage();
    ++Page;
    L.Header.Paint(painter, L.TopMargin);
    L.Footer.Paint(painter, bottom);
    y = L.TopMargin + L.Header.Height;
  };
  startPage();
  for (std::size_t i = 0; i < L.Bands.size(); ++i) {
    if (pageOf[i] > Page) startPage();
    L.Bands[i].Paint(painter, y);
    y += L.Bands[i].Height;
  }
}

// Lays the bands out on pages and paints them on the device: the preview window for "Screen",
// a print job for "Printer". The preview saves its PDF into the project's folder by default.
void Render(TLayout& L, const std::string& Title, int& Page, int& Pages, const std::string& Dev,
            const TReportProjectInfo& Info) {
  if (Dev == "Screen") {
    gui::ShowPrintPreview({Title, 215.9, 279.4,
                           [&](gui::IPageTarget& Target) {
                             TTargetJob job(Target);
                             Paint(L, job, Page, Pages);
                           },
                           ReportFolder(Info)});
    return;
  }
  if (!PrintJobFactory()) return;
  std::unique_ptr<IPrintJob> job = PrintJobFactory()(Title);
  if (!job || !job->Active()) return;
  Paint(L, *job, Page, Pages);
}

}  // namespace

std::string ReportFolder(const TReportProjectInfo& Info) {
  const std::filesystem::path file(Info.Filename);
  return file.is_absolute() ? file.parent_path().string() : std::string();
}

double BuiltMaterial(TProject& Project, std::uint8_t Kind, bool Plate) {
  double material = 0;
  for (TPlan* p : Project.Plans())
    if (Project.MatchesKind(*p, Kind))
      for (TFrame* f : p->PlanFrames())
        if (FrameIsBuilt(*f)) material += f->TallyMaterial(Kind, Plate);
  return material;
}

int BuiltFasteners(TProject& Project, std::uint8_t Kind) {
  int fasteners = 0;
  for (TPlan* p : Project.Plans())
    if (Project.MatchesKind(*p, Kind))
      for (TFrame* f : p->PlanFrames())
        if (FrameIsBuilt(*f)) fasteners += f->TallyFasteners(Kind);
  return fasteners;
}

std::string ReportLength(double Millimetres) {
  return UseImperial() ? MMToImpStr(Millimetres) : Format("%.3f m", Millimetres / 1000);
}

std::string ReportDate(double Days, bool WithTime) {
  using namespace std::chrono;
  static const char* const Months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
  const double whole = std::floor(Days);
  const year_month_day d{sys_days{days{static_cast<long>(whole) - 25569}}};
  std::string text = std::string(Months[unsigned(d.month()) - 1]) + " " + std::to_string(unsigned(d.day())) + ", " +
                     std::to_string(int(d.year()));
  if (!WithTime) return text;
  const long seconds = std::lround((Days - whole) * 86400) % 86400;
  const long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  char clock[32];
  std::snprintf(clock, sizeof clock, " %02ld:%02ld:%02ld %s", h % 12 == 0 ? 12 : h % 12, m, s, h < 12 ? "am" : "pm");
  return text + clock;
}

// ---- field values ------------------------------------------------------------------------------------

std::string TdmReports::GetFieldString(const std::string& FieldName) {
  if (FieldName == "FrameName") {
    if (Frame) return (Frame->Owner() ? Frame->Owner()->PlanName() : std::string()) + "-" + Frame->FullName();
    if (Plan) return Record >= 0 && Record < int(FrameList.size()) ? FrameList[Record]->FullName() : std::string();
    return "<bad frame name>";
  }
  if (FieldName == "PlanName") return Plan ? Plan->Text : std::string();
  if (FieldName == "Filename") return Info.Filename;
  if (FieldName == "Name") return Info.Name;
  if (FieldName == "Client") return Info.Client;
  if (FieldName == "Job") return Info.Job;
  if (FieldName == "Usage" && Plan) {
    std::uint8_t kind = Plan->Kind();
    if (kind == 1) {
      if (FrameList.empty())
        kind = 255;
      else
        kind = Record >= 0 && Record < int(FrameList.size()) && FrameList[Record]->ExternalWall() ? 0 : 1;
    }
    return PlanKindToStr(kind);
  }
  return {};
}

std::string TdmReports::MaterialField(int k, const std::string& FieldName) {
  if (k < 0 || k > 4) return {};
  if (FieldName == "Usage") return kUsageKindNames[k];
  if (!Project) return {};
  const TConfiguration* config = k < int(Project->Configurations.size()) ? Project->Configurations[k].get() : nullptr;
  const bool plate = FieldName.starts_with("Plate");
  const TSectionInfo* info = config ? (plate ? config->Plate.get() : config->Stud.get()) : nullptr;
  const TUSection* section = info ? info->SectionProfile : nullptr;
  if (FieldName == "PlateDims" || FieldName == "StudDims") {
    if (!section) return {};
    if (UseImperial()) return MMToImpStr(section->Web()) + " x " + MMToImpStr(section->Flange());
    return Format("%.1f", section->Web()) + " x " + Format("%.1f", section->Flange());
  }
  if (FieldName == "PlateLipped" || FieldName == "StudLipped")
    return dynamic_cast<const TCSection*>(section) ? "Yes" : "No";
  // The totals count the frames that Export Data writes; the others are listed under the totals.
  const std::uint8_t kind = static_cast<std::uint8_t>(k);
  if (FieldName == "PlateTotal" || FieldName == "StudTotal") return ReportLength(BuiltMaterial(*Project, kind, plate));
  if (FieldName == "FasteningsTotal") return std::to_string(BuiltFasteners(*Project, kind));
  return {};
}

std::vector<std::string> TdmReports::FramesNotBuilt() const {
  std::vector<std::string> names;
  if (Project)
    for (TPlan* p : Project->Plans())
      for (TFrame* f : p->PlanFrames())
        if (!FrameIsBuilt(*f)) names.push_back(p->Text + "-" + f->FullName());
  return names;
}

// ---- printing -----------------------------------------------------------------------------------------

bool TdmReports::PrinterDialogAllows() {
  TPrintRunState& run = PrintRun();
  if (run.PrintCancelled) return false;
  if (!run.PrintDialogShown) {
    const TReportPrinterQuestion& ask = ReportPrinterQuestion();
    run.PrintCancelled = !(ask && ask());
    run.PrintDialogShown = true;
  }
  return !run.PrintCancelled;
}

bool TdmReports::DeviceAllows(const std::string& Dev) {
  if (PrintRun().PrintCancelled) return false;
  if (Dev == "Screen") return true;
  return Dev == "Printer" && PrinterDialogAllows();
}

void TdmReports::PrintProject(TProject& aProject, const TReportProjectInfo& Info, const std::string& Dev) {
  if (!DeviceAllows(Dev)) return;
  TdmReports m;
  m.Project = &aProject;
  m.Info = Info;
  m.Heading = ApplicationName() + " - Project Report";
  m.Device = Dev;
  m.DrawProjectReport(Info.Name + " - Project Report");
}

void TdmReports::PrintPlan(TPlan& aPlan, const TReportProjectInfo& Info, const std::string& Dev) {
  if (!DeviceAllows(Dev)) return;
  TdmReports m;
  m.Plan = &aPlan;
  m.Info = Info;
  int numExternal = 0;
  m.FrameList = aPlan.SortedFrames(numExternal);
  m.Heading = ApplicationName() + " - Plan Report";
  m.Device = Dev;
  m.DrawPlanReport(aPlan.Text + " - Plan Report");
}

void TdmReports::PrintThumbnails(TPlan& aPlan, bool Clean, const TReportProjectInfo& Info, const std::string& Dev) {
  if (PrintRun().PrintCancelled) return;
  TdmReports m;
  m.Plan = &aPlan;
  m.Info = Info;
  int numExternal = 0;
  m.FrameList = aPlan.SortedFrames(numExternal);
  m.Heading = ApplicationName() + " - Plan Thumbnails";
  m.CleanThumbs = Clean;
  if (m.FrameList.empty() || !DeviceAllows(Dev)) return;
  m.Device = Dev;
  m.DrawThumbnails(aPlan.Text + " - Thumbnails");
}

void TdmReports::DrawThumbnails(const std::string& Title) {
  int page = 0, pages = 0;
  TLayout L{6.35, 11.35, 6.35, {}, {}, {}};
  L.Header = {4.2, [this](TPainter& p, double Top) { p.Text(0, Top, Info.Filename); }};
  L.Footer = StandardFooter(5.6, 1.1, 0.5, page, pages);
  L.Bands.push_back({22.2, [this](TPainter& p, double Top) {
                       p.Silver(0, Top, 203.2, 12.4);
                       p.Text(3.2, Top, Heading, Arial24Bold);
                       p.Line(0, Top + 13.8, 203.2, 0.75);
                       p.Text(0, Top + 16.1, "PlanName", {"Times New Roman", 11, gui::fsBold});
                       p.Text(21.2, Top + 16.1, GetFieldString("PlanName"), {"Times New Roman", 11, 0});
                     }});
  for (TFrame* f : FrameList)
    L.Bands.push_back({43.9, [this, f](TPainter& p, double Top) {
                         p.Text(0, Top + 0.3, f->FullName(), {"Times New Roman", 11, 0});
                         DrawThumbnail(p.Canvas(), p.Box(0.5, Top + 5.6, 195.3, 38.4), *f, p.Px(25.4 / 96 * 20));
                       }});
  Render(L, Title, page, pages, Device, Info);
}

void TdmReports::DrawThumbnail(gui::TCanvas& Canvas, const gui::TRect& Box, TFrame& F, int Inset) {
  if (TFrame* cloner = F.GetCloner()) {
    Canvas.Font.Name = "Arial";
    // 12 points (16 screen pixels) on a picture 145 screen pixels high, stretched onto Box.
    Canvas.Font.Height = -(Box.Height() * 16 / 145);
    Canvas.Font.Style = 0;
    Canvas.TextOut(Box.Left + Inset, Box.Top + Inset, "*** Clone of " + cloner->FullName() + " ***");
    return;
  }
  TEntities& drawing = F.Drawing();
  TCADDraw draw(&Canvas);
  draw.FontName = "Arial";
  TCADDraw* previous = drawing.CAD();
  const bool labels = drawing.IDNoDraw;
  drawing.SetCAD(&draw);
  drawing.IDNoDraw = CleanThumbs;
  Canvas.SetClipRect(Box);
  try {
    draw.SetViewPort(Box);
    draw.SetWorld(drawing.Extents());
    draw.ZoomBy(0.1);
    if (draw.ScaleFactor != 0) draw.FontSize = 10 / draw.ScaleFactor;
    drawing.Draw();
  } catch (const std::exception&) {
    // A drawing that cannot be drawn leaves its picture as far as it got.
  }
  Canvas.ResetClip();
  drawing.IDNoDraw = labels;
  drawing.SetCAD(previous);
}

void TdmReports::DrawProjectReport(const std::string& Title) {
  int page = 0, pages = 0;
  TLayout L{6.5, 16.5, 6.5, {}, {}, {}};
  L.Header = {4.8, [this](TPainter& p, double Top) { p.Text(0.3, Top + 0.5, Info.Filename); }};
  L.Footer = StandardFooter(5.6, 1.1, 0.5, page, pages);
  L.Bands.push_back(
      {49.5, [this](TPainter& p, double Top) {
         p.Silver(0, Top, 199.8, 12.4);
         p.Text(0, Top + 1.1, Heading, Arial24Bold);
         const TFontSpec label{"Times New Roman", 11, gui::fsBold}, value{"Times New Roman", 11, 0};
         const std::pair<const char*, std::string> rows[] = {{"Name", Info.Name},
                                                             {"Client", Info.Client},
                                                             {"Job Number", Info.Job},
                                                             {"Created", ReportDate(Info.Created, false)}};
         const double tops[] = {15.6, 22.0, 28.3, 34.7};
         for (int i = 0; i < 4; ++i) {
           p.Text(3.4, Top + tops[i], rows[i].first, label, 26.5);
           p.Text(32.5, Top + tops[i], rows[i].second, value);
         }
         p.Line(0, Top + 42.1, 197.1, 2.25);
         p.Text(74.3, Top + 43.7, "Material Usage Summary", {"Times New Roman", 11, gui::fsBold | gui::fsUnderline});
       }});
  for (int k = 0; k < 5; ++k)
    L.Bands.push_back(
        {36.2, [this, k](TPainter& p, double Top) {
           const TFontSpec caption{"Times New Roman", 10, gui::fsBold}, cell{"Times New Roman", 10, 0};
           p.Text(2.9, Top + 0.3, MaterialField(k, "Usage"), {"Times New Roman", 12, gui::fsBold | gui::fsUnderline});
           p.Text(29.9, Top + 7.4, "Dimensions", caption);
           p.Text(70.9, Top + 7.4, "Lipped", caption);
           p.Text(96.6, Top + 7.4, "Total Length", caption);
           for (const char* row : {"Plate", "Stud"}) {
             const bool plate = row[0] == 'P';
             const double y = Top + (plate ? 14.0 : 19.6);
             const std::string prefix = row;
             p.Text(plate ? 19.1 : 19.8, y, row, cell);
             p.Text(29.9, y, MaterialField(k, prefix + "Dims"), cell);
             p.Text(70.9, y, MaterialField(k, prefix + "Lipped"), cell);
             p.Text(96.6, y, MaterialField(k, prefix + "Total"), cell);
           }
           p.Text(2.6, Top + 28.0, "Fastenings Total", cell);
           p.Text(29.4, Top + 28.0, MaterialField(k, "FasteningsTotal"), cell);
           p.Line(0, Top + 34.4, 197.4, 1.5);
         }});
  // As Export Data says in its closing message: what is not built is not in the totals.
  const std::vector<std::string> notBuilt = FramesNotBuilt();
  if (!notBuilt.empty())
    L.Bands.push_back({9.0, [](TPainter& p, double Top) {
                         p.Text(2.9, Top + 2.0, "These frames are not built and are not counted:",
                                {"Times New Roman", 11, gui::fsBold});
                       }});
  for (const std::string& name : notBuilt)
    L.Bands.push_back({4.5, [name](TPainter& p, double Top) { p.Text(10.3, Top, name, {"Times New Roman", 10, 0}); }});
  Render(L, Title, page, pages, Device, Info);
}

void TdmReports::DrawPlanReport(const std::string& Title) {
  int page = 0, pages = 0;
  TLayout L{6.35, 11.35, 6.35, {}, {}, {}};
  L.Header = {4.2, [this](TPainter& p, double Top) { p.Text(0, Top, Info.Filename); }};
  L.Footer = StandardFooter(5.8, 1.3, 0.8, page, pages);
  const TFontSpec label{"Times New Roman", 11, gui::fsBold}, value{"Times New Roman", 11, 0};
  L.Bands.push_back({46.8, [=, this](TPainter& p, double Top) {
                       p.Silver(0, Top, 203.2, 12.4);
                       p.Text(3.4, Top, Heading, Arial24Bold);
                       p.Line(0, Top + 13.8, 203.2, 2.25);
                       const std::pair<const char*, std::string> rows[] = {
                           {"Plan name", GetFieldString("PlanName")},
                           {"Project", Info.Name},
                           {"Client", Info.Client},
                           {"Job", Info.Job},
                           {"Created", ReportDate(Info.Created, false)}};
                       const double tops[] = {16.4, 22.2, 28.0, 33.9, 39.7};
                       for (int i = 0; i < 5; ++i) {
                         p.Text(0, Top + tops[i], rows[i].first, label);
                         p.Text(27.8, Top + tops[i], rows[i].second, value);
                       }
                     }});
  L.Bands.push_back({7.0, [](TPainter& p, double Top) {
                       p.Text(82.0, Top + 1.1, "Material Usage", {"Arial", 12, gui::fsBold | gui::fsUnderline});
                     }});
  const double columns[] = {10.3, 41.5, 72.8, 104.0};
  const TFontSpec caption{"Times New Roman", 10, 0};
  std::string group;
  double plates = 0, studs = 0;
  int fasteners = 0;
  auto closeGroup = [&] {
    L.Bands.push_back({9.0, [=](TPainter& p, double Top) {
                         p.Line(0, Top + 2.1, 134.2, 0.75);
                         p.Text(columns[0], Top + 3.2, "Totals", value);
                         p.Text(columns[1], Top + 3.2, ReportLength(plates), value);
                         p.Text(columns[2], Top + 3.2, ReportLength(studs), value);
                         p.Text(columns[3], Top + 3.2, std::to_string(fasteners), value);
                       }});
  };
  for (Record = 0; Record < int(FrameList.size()); ++Record) {
    TFrame* f = FrameList[Record];
    const std::string usage = GetFieldString("Usage");
    if (Record == 0 || usage != group) {
      if (Record > 0) closeGroup();
      group = usage;
      plates = studs = 0;
      fasteners = 0;
      L.Bands.push_back({14.5, [=](TPainter& p, double Top) {
                           p.Text(0, Top + 2.4, usage, label);
                           const char* names[] = {"Frame Name", "Plate", "Stud", "Fasteners"};
                           for (int i = 0; i < 4; ++i) p.Text(columns[i], Top + 9.0, names[i], caption);
                           p.Line(0, Top + 13.5, 134.2, 0.75);
                         }});
    }
    const std::string name = GetFieldString("FrameName");
    // A frame to be built or rebuilt has no sticks to count yet (Export Data leaves it out too):
    // its row says so and the totals go without it.
    if (!FrameIsBuilt(*f)) {
      L.Bands.push_back({4.5, [=](TPainter& p, double Top) {
                           p.Text(columns[0], Top, name, value);
                           p.Text(columns[1], Top, "not built", value);
                         }});
      continue;
    }
    const double plate = f->TallyMaterial(f->Kind(), true), stud = f->TallyMaterial(f->Kind(), false);
    const int count = f->TallyFasteners(f->Kind());
    plates += plate;
    studs += stud;
    fasteners += count;
    L.Bands.push_back({4.5, [=](TPainter& p, double Top) {
                         p.Text(columns[0], Top, name, value);
                         p.Text(columns[1], Top, ReportLength(plate), value);
                         p.Text(columns[2], Top, ReportLength(stud), value);
                         p.Text(columns[3], Top, std::to_string(count), value);
                       }});
  }
  if (!FrameList.empty()) closeGroup();
  Render(L, Title, page, pages, Device, Info);
}
