// The project's property form and its material summary.
#include "ProjectProperties.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "EditReal.h"
#include "config/AppSettings.h"
#include "framing/Frame.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "project/Plan.h"
#include "project/Project.h"

using namespace gui;

namespace {

// The index of a tab is also the plan kind it shows, so the order must follow the kind values;
// Totals comes after the kinds and stands for none.
constexpr const char* kTabs[] = {"External Wall", "Internal Wall", "Truss", "SubFloor", "Miscellaneous", "Totals"};
constexpr int kTotalsTab = 5;
constexpr int kKinds = 5;

struct TColumnSpec {
  const char* Caption;
  int Width;
  TAlignment Alignment;
};
// Both grids use these columns, and ShowRows adds its texts in this order.
constexpr TColumnSpec kColumns[] = {{"Plan name", 132, TAlignment::taLeftJustify},
                                    {"# Frames", 54, TAlignment::taCenter},
                                    {"Plate Material", 111, TAlignment::taRightJustify},
                                    {"Stud Material", 115, TAlignment::taRightJustify},
                                    {"Fastenings", 78, TAlignment::taCenter}};

// "tt dddddd": the time, a blank and the long date, of a date counted in days from 30 December 1899.
std::string CreationText(double Days) {
  using namespace std::chrono;
  // Keeps the cast to long and the calendar arithmetic below within range; such a date gives an
  // empty text.
  if (!std::isfinite(Days) || std::fabs(Days) > 3e6) return {};
  // The floor splits off the day and leaves a fraction from 0 up to 1. For example, 2.75 is day 2,
  // 1 January 1900, and 0.75 of a day, 18:00:00.
  const auto Whole = static_cast<long>(std::floor(Days));
  const sys_days Date = sys_days(year{1899} / December / 30) + days{Whole};
  const year_month_day D{Date};
  // Rounding can reach 86400 just before midnight; the remainder keeps the hour within 0 to 23.
  const long Seconds = std::lround((Days - static_cast<double>(Whole)) * 86400.0) % 86400;
  static constexpr std::array<const char*, 12> Months = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
  char Time[16];
  std::snprintf(Time, sizeof Time, "%02ld:%02ld:%02ld", Seconds / 3600, Seconds / 60 % 60, Seconds % 60);
  return std::string(Time) + " " + std::to_string(static_cast<unsigned>(D.day())) + " " +
         Translate(Months[static_cast<unsigned>(D.month()) - 1]) + " " + std::to_string(static_cast<int>(D.year()));
}

// The frames of the plan counted under the kind.
int CountFrames(TPlan& Plan, std::uint8_t Kind) {
  int N = 0;
  for (TFrame* F : Plan.PlanFrames())
    if (TPlan::ContainsFrameType(Kind, F->Kind())) ++N;
  return N;
}

}  // namespace

int& ProjectPropertiesTab() {
  // Lives as long as the program, so a form built later opens on the tab last used.
  static int Tab = 0;
  return Tab;
}

std::string SummaryLength(double Millimetres) {
  if (UseImperial()) return MMToImpStr(Millimetres);
  // Metric lengths are shown in metres with three decimals, so 1234567890 mm becomes 1234567.890
  // before grouping.
  std::string Text = FixedText(Millimetres / 1000.0, 3);
  const std::size_t Point = Text.find('.');
  // A minus sign is not a digit; without this, -123456.789 would become -,123,456.789.
  const std::size_t Digits0 = Text[0] == '-' ? 1 : 0;
  // Works leftwards from the point, so the positions still to come are not shifted by an
  // insertion: 1234567.890 becomes 1234,567.890 and then 1,234,567.890. It relies on FixedText
  // having written a point.
  for (std::size_t I = Point; I > Digits0 + 3; I -= 3) Text.insert(I - 3, ",");
  return Text;
}

TProjectProperties::TProjectProperties() : TInternationalForm("ProjectProperties", "Project Properties") {
  SetBorderStyle(TBorderStyle::bsNone);
  SetClientSize(540, 400);
  auto& Info = Add(TControlKind::GroupBox, "gbProjectInformation").SetCaption("Project Information");
  Info.SetAlign(TAlign::alTop);
  Info.Add(TControlKind::Label, "lblName").SetLabel("Project Name:").SetWidth(360);
  Info.Add(TControlKind::Label, "lblJobNum").SetLabel("Job Number:").SetWidth(360);
  Info.Add(TControlKind::Label, "lblClient").SetLabel("Client Name:").SetWidth(360);
  Info.Add(TControlKind::Label, "lblCreateDate").SetLabel("Creation Date:").SetWidth(360);
  auto& Summary = Add(TControlKind::GroupBox, "gbMaterialSummary").SetCaption("Material Summary");
  Summary.SetAlign(TAlign::alClient);
  auto& Tabs = Summary.Add(TControlKind::TabControl, "tcMaterial").SetAlign(TAlign::alTop);
  for (const char* T : kTabs) Tabs.AddItem(T);
  Tabs.OnChange = [this](TControl&) { TabChanged(); };
  auto& Footer = Summary.Add(TControlKind::ListView, "grdFooter").SetAlign(TAlign::alBottom);
  Footer.SetShowColumnHeaders(false).SetHeight(26);
  auto& Material = Summary.Add(TControlKind::ListView, "grdMaterial").SetAlign(TAlign::alClient);
  // The footer gets the same widths as the main grid, so that each total stands below its column.
  for (TControl* Grid : {&Material, &Footer}) {
    for (const TColumnSpec& C : kColumns) Grid->AddColumn(C.Caption, C.Width, C.Alignment);
    Grid->SetReadOnly(true);
    Grid->SetRowSelect(false);
  }
}

TProjectProperties::~TProjectProperties() {
  // With no active page the index can be negative; the first tab is remembered then.
  ProjectPropertiesTab() = std::max(0, Find("tcMaterial").ActivePageIndex());
}

void TProjectProperties::FormCreate() {
  AddToIgnore("lblName");
  TInternationalForm::FormCreate();
  SelectTab(ProjectPropertiesTab());
}

void TProjectProperties::DoShow() {
  SelectTab(ProjectPropertiesTab());
  TInternationalForm::DoShow();
}

// The tab shows as chosen and its rows are filled.
void TProjectProperties::SelectTab(int Tab) {
  TControl& Tabs = Find("tcMaterial");
  Tabs.SetItemIndex(Tab);
  // Setting a page that is already active need not raise OnChange, so the rows are filled
  // directly. In the other branch the filling is left to the OnChange handler, which calls
  // TabChanged.
  if (Tabs.ActivePageIndex() == Tab)
    TabChanged();
  else
    Tabs.SetActivePageIndex(Tab);
}

void TProjectProperties::SetNameLabel(const std::string& Value) { Find("lblName").SetCaption(Value); }
void TProjectProperties::SetClientLabel(const std::string& Value) { Find("lblClient").SetCaption(Value); }
void TProjectProperties::SetJobNumLabel(const std::string& Value) { Find("lblJobNum").SetCaption(Value); }

void TProjectProperties::ShowDetails(const TProject& Project) {
  // Only the address is kept, and later tab changes and Refresh read through it, so the project
  // must outlive its display here.
  FProject = &Project;
  SetNameLabel(Project.Text);
  SetClientLabel(Project.Client);
  SetJobNumLabel(Project.JobNum);
  Find("lblCreateDate").SetCaption(CreationText(Project.CreateDate));
  // Comes after FProject is set, because selecting the tab fills the rows from it.
  SelectTab(ProjectPropertiesTab());
}

void TProjectProperties::Refresh() { TabChanged(); }

void TProjectProperties::TabChanged() {
  // Refills everything from the project: it remembers the tab, collects the matching plans in
  // FGridList, turns them into rows and shows them. FGridKind and FGridList must be set before
  // PlanRow and SummaryRow, which read them.
  const int Tab = std::max(0, Find("tcMaterial").ActivePageIndex());
  ProjectPropertiesTab() = Tab;
  FGridKind = static_cast<std::uint8_t>(Tab);
  FGridList.clear();
  // A pkWall plan is listed under its own kind and also under pkWallExt, since it can hold
  // external walls. Without a project the list stays empty and both grids are cleared.
  if (FProject)
    for (TPlan* P : FProject->Plans())
      if (Tab == kTotalsTab || P->Kind() == FGridKind || (FGridKind == pkWallExt && P->Kind() == pkWall))
        FGridList.push_back(P);
  std::vector<TRowValues> Rows;
  if (Tab == kTotalsTab) {
    // With at least one plan, each of the five kinds gets a row, even one of zeros; with none, the
    // grid stays empty.
    if (!FGridList.empty())
      for (int K = 0; K < kKinds; ++K) Rows.push_back(SummaryRow(static_cast<std::uint8_t>(K)));
  } else {
    for (TPlan* P : FGridList) Rows.push_back(PlanRow(*P));
  }
  ShowRows(Rows);
}

TProjectProperties::TRowValues TProjectProperties::PlanRow(TPlan& Plan) const {
  // The flag of TallyMaterial selects plates when true and studs when false. The tallies are
  // limited to FGridKind, so one wall plan can show different figures on the two wall tabs.
  return {Plan.Text, CountFrames(Plan, FGridKind), Plan.TallyMaterial(FGridKind, true),
          Plan.TallyMaterial(FGridKind, false), Plan.TallyFasteners(FGridKind)};
}

TProjectProperties::TRowValues TProjectProperties::SummaryRow(std::uint8_t Kind) const {
  TRowValues R{Translate(kTabs[Kind]), 0, 0, 0, 0};
  for (TPlan* P : FGridList) {
    // The same rule as in TabChanged, so a kind's row here agrees with the footer of that kind's
    // own tab. A pkWall plan is visited for two rows, each time tallied for that row's kind only.
    if (P->Kind() != Kind && !(Kind == pkWallExt && P->Kind() == pkWall)) continue;
    R.Frames += CountFrames(*P, Kind);
    R.Plates += P->TallyMaterial(Kind, true);
    R.Studs += P->TallyMaterial(Kind, false);
    R.Fastenings += P->TallyFasteners(Kind);
  }
  return R;
}

// The footer adds up the rows' values, not their texts, so that rounding of the shown lengths
// does not add up.
void TProjectProperties::ShowRows(const std::vector<TRowValues>& Rows) {
  TControl& Material = Find("grdMaterial");
  TControl& Footer = Find("grdFooter");
  Material.ClearItems();
  Footer.ClearItems();
  TRowValues Sum{Translate("Totals"), 0, 0, 0, 0};
  for (const TRowValues& R : Rows) {
    Material.AddListItem(R.Name, {std::to_string(R.Frames), SummaryLength(R.Plates), SummaryLength(R.Studs),
                                  std::to_string(R.Fastenings)});
    Sum.Frames += R.Frames;
    // Three rows of 0.4 mm, for example, each show 0.000 m, while their total of 1.2 mm shows
    // 0.001.
    Sum.Plates += R.Plates;
    Sum.Studs += R.Studs;
    Sum.Fastenings += R.Fastenings;
  }
  // Without rows the footer stays blank instead of showing zeros.
  if (!Rows.empty())
    Footer.AddListItem(Sum.Name, {std::to_string(Sum.Frames), SummaryLength(Sum.Plates), SummaryLength(Sum.Studs),
                                  std::to_string(Sum.Fastenings)});
}
