#include "output/ExcelExport.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "Plotwell/Entities.h"
#include "Reports.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/SectionInfo.h"
#include "framing/Frame.h"
#include "framing/FrameEntities.h"
#include "gui/Translation.h"
#include "imperial/Imperial.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "sections/Sections.h"

namespace {

double Round3(double V) { return std::round(V * 1000.0) / 1000.0; }

std::string Format1(double V) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", V);
  return text;
}

// A length: feet and inches in imperial units, else the millimetres rounded to 3 decimals.
TReportCell Length(double Millimetres) {
  if (!std::isfinite(Millimetres)) return {};
  return UseImperial() ? TReportCell::Str(MMToImpStr(Millimetres)) : TReportCell::Num(Round3(Millimetres));
}

const TUSection* SectionProfileOf(const TConfiguration* Config, bool Plate) {
  const TSectionInfo* info = Config ? (Plate ? Config->Plate.get() : Config->Stud.get()) : nullptr;
  return info ? info->SectionProfile : nullptr;
}

double LocalNowAsDays() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (static_cast<double>(now) + local.tm_gmtoff) / 86400.0 + 25569.0;
}

}  // namespace

TdmExcelExport::TdmExcelExport(TProject& AProject, double CurrentDate)
    : FProject(AProject), FCurrentDate(CurrentDate) {}

void TdmExcelExport::Execute(TProject& AProject, const std::string& Dest, const std::string& Template) {
  if (Template.empty()) throw EExcelTemplate(gui::Translate("Excel export template has not been set."));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Template, ec)) {
    std::string text = gui::Translate("Excel export template \"%s\" cannot be found. Check that template exists.");
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, Template);
    throw EExcelTemplate(text);
  }
  TdmExcelExport module(AProject, LocalNowAsDays());
  // The destination is replaced as a whole once the workbook is complete, never deleted first.
  RunXlsxReport(Template, Dest, module);
}

bool TdmExcelExport::ReportValue(const std::string& Name, TReportCell& Value) {
  if (Name == "Current_Date")
    Value = TReportCell::Date(FCurrentDate);
  else if (Name == "Client")
    Value = TReportCell::Str(FProject.Client);
  else if (Name == "Name")
    Value = TReportCell::Str(FProject.Text);
  else if (Name == "Job")
    Value = TReportCell::Str(FProject.JobNum);
  else if (Name == "CreateDate")
    Value = TReportCell::Date(FProject.CreateDate);
  else
    return false;
  return true;
}

int TdmExcelExport::RecordCount(const std::string& Table) {
  if (Table == "Plan") return int(FProject.Plans().size());
  if (Table == "Frame") return FPlan ? int(FItems.size()) : 0;
  if (Table == "PlanType") return 5;
  return -1;
}

void TdmExcelExport::SetRecord(const std::string& Table, int Index) {
  if (Table == "Plan") {
    const std::vector<TPlan*> plans = FProject.Plans();
    FPlanIndex = Index;
    FPlan = Index >= 0 && Index < int(plans.size()) ? plans[std::size_t(Index)] : nullptr;
    FItems = FPlan ? FPlan->SortedFrames(FNumExternal) : std::vector<TFrame*>{};
    FFrame = nullptr;
  } else if (Table == "Frame") {
    FFrame = Index >= 0 && Index < int(FItems.size()) ? FItems[std::size_t(Index)] : nullptr;
  } else if (Table == "PlanType") {
    FPlanType = Index;
  }
}

TReportCell TdmExcelExport::FieldValue(const std::string& Table, const std::string& Field) {
  if (Table == "Plan") return PlanField(Field);
  if (Table == "Frame") return FrameField(Field);
  if (Table == "PlanType") return PlanTypeField(Field);
  return {};
}

TReportCell TdmExcelExport::PlanField(const std::string& Field) {
  if (!FPlan) return {};
  if (Field == "PID") return TReportCell::Num(FPlanIndex);
  if (Field == "Items") return TReportCell::Num(double(FItems.size()));
  return TReportCell::Str(FPlan->Text);
}

TReportCell TdmExcelExport::FrameField(const std::string& Field) {
  if (!FFrame) return {};
  // A frame has one kind: its material over all kinds is its material for its own kind.
  const std::uint8_t kind = FFrame->ExternalWall() ? 0 : FFrame->Kind();
  if (Field == "Name") return TReportCell::Str(FFrame->FullName());
  // A frame to be built or rebuilt keeps sticks that are no longer what it would be made of; Export
  // Data leaves it out, and its counts say so instead of giving the old sticks.
  if ((Field == "PlateUsage" || Field == "StudUsage" || Field == "Fasteners") && !FrameIsBuilt(*FFrame))
    return TReportCell::Str("not built");
  if (Field == "PlateUsage" || Field == "StudUsage")
    return TReportCell::Num(FFrame->TallyMaterial(kind, Field == "PlateUsage") / 1000.0);
  if (Field == "Fasteners") return TReportCell::Num(FFrame->TallyFasteners(kind));
  TConfiguration* config = FFrame->GetConfiguration();
  if (Field == "ConfigName") return config ? TReportCell::Str(config->Name()) : TReportCell{};
  for (const char* stick : {"Stud", "Plate"}) {
    if (!Field.starts_with(stick)) continue;
    const TUSection* section = SectionProfileOf(config, std::string_view(stick) == "Plate");
    const std::string part = Field.substr(std::char_traits<char>::length(stick));
    if (!section || (part != "Web" && part != "Flange")) return {};
    return TReportCell::Num(part == "Web" ? section->Web() : section->Flange());
  }
  if (Field.starts_with("Extent")) {
    const TBox box = FFrame->Drawing().Extents();
    if (Field == "ExtentTop") return Length(box.Top);
    if (Field == "ExtentBot") return Length(box.Bottom);
    if (Field == "ExtentLeft") return Length(box.Left);
    if (Field == "ExtentRight") return Length(box.Right);
  }
  return {};
}

TReportCell TdmExcelExport::PlanTypeField(const std::string& Field) {
  const int k = FPlanType;
  if (Field == "Type") return TReportCell::Str(k >= 0 && k < 5 ? gui::Translate(kUsageKindNames[k]) : "<unknown>");
  if (k < 0 || k > 4) return {};
  const TConfiguration* config =
      k < int(FProject.Configurations.size()) ? FProject.Configurations[std::size_t(k)].get() : nullptr;
  if (Field == "PlateDimensions" || Field == "StudDimensions") {
    const TUSection* s = SectionProfileOf(config, Field == "PlateDimensions");
    if (!s) return {};
    if (UseImperial()) return TReportCell::Str(MMToImpStr(s->Web()) + " x " + MMToImpStr(s->Flange()));
    return TReportCell::Str(Format1(s->Web()) + " x " + Format1(s->Flange()));
  }
  if (Field == "PlateUsage" || Field == "StudUsage") {
    const double mm = BuiltMaterial(FProject, std::uint8_t(k), Field == "PlateUsage");
    return UseImperial() ? TReportCell::Str(MMToImpStr(mm)) : TReportCell::Num(Round3(mm / 1000.0));
  }
  if (Field == "Fasteners") return TReportCell::Num(BuiltFasteners(FProject, std::uint8_t(k)));
  return {};
}
