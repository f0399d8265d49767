// "Excel Export": the open project's data written into a spreadsheet by filling a template
// workbook (XlsxReport.h has the template's tag language). The data module supplies the report
// values "Current_Date", "Client", "Name", "Job", "CreateDate" and three tables:
// - "Plan": one record per plan of the project, fields "PID" (the plan's number, from 0),
//   "Name" (any other field gives the name too) and "Items" (how many frames it has);
// - "Frame": the frames of the current "Plan" record, external walls first (a range of it lies
//   inside a "Plan" range), fields "Name", "PlateUsage", "StudUsage" (metres), "Fasteners",
//   "StudWeb", "StudFlange", "PlateWeb", "PlateFlange" (millimetres), "ConfigName" and the
//   extents of the frame's drawing "ExtentTop", "ExtentBot", "ExtentLeft", "ExtentRight"
//   (millimetres; texts in feet and inches in imperial units);
// - "PlanType": five records, one per frame kind, fields "Type", "PlateDimensions",
//   "StudDimensions" (texts), "PlateUsage", "StudUsage" (metres; texts in feet and inches in
//   imperial units) and "Fasteners".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "output/XlsxReport.h"

class TProject;
class TPlan;
class TFrame;

// No template, or a template path naming no file: the message says which; nothing was written.
class EExcelTemplate : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TdmExcelExport : public IReportData {
 public:
  // Writes AProject into Dest from the workbook Template. An existing Dest is replaced only once
  // the new workbook is complete: a failed export leaves it as it was. Raises EExcelTemplate
  // for an empty or missing template, and the report's errors (EXlsxReport, file errors).
  static void Execute(TProject& AProject, const std::string& Dest, const std::string& Template);

  explicit TdmExcelExport(TProject& AProject, double CurrentDate);

  bool ReportValue(const std::string& Name, TReportCell& Value) override;
  int RecordCount(const std::string& Table) override;
  void SetRecord(const std::string& Table, int Index) override;
  TReportCell FieldValue(const std::string& Table, const std::string& Field) override;

 private:
  TReportCell PlanField(const std::string& Field);
  TReportCell FrameField(const std::string& Field);
  TReportCell PlanTypeField(const std::string& Field);

  TProject& FProject;
  double FCurrentDate;
  TPlan* FPlan = nullptr;
  int FPlanIndex = -1;
  std::vector<TFrame*> FItems;  // the current plan's frames in report order
  int FNumExternal = 0;
  TFrame* FFrame = nullptr;
  int FPlanType = -1;
};
