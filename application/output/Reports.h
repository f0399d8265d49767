// The program's reports: the project report (project data and the material usage of each frame
// kind), the plan report (the plan's frames grouped by use with their material and totals) and
// the plan thumbnails. Material is counted for the frames Export Data writes (FrameIsBuilt);
// the others are named as not built. The layouts are built in; pages are Letter size, positions
// in millimetres.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/canvas/Graphics.h"
#include "output/PrintManager.h"

class TProject;
class TPlan;
class TFrame;

using TReportProjectInfo = TPrintProjectInfo;

// Lengths in reports: feet and inches in imperial units, metres with three decimals otherwise.
// The usage kinds of frames, in the order of their numbers, as reports name them (untranslated).
inline constexpr const char* kUsageKindNames[5] = {"External Walls", "Internal Walls", "Trusses", "Sub Floors",
                                                   "Miscellaneous"};

std::string ReportLength(double Millimetres);
// The folder a report's PDF is saved into by default: the project file's, or none (the home
// folder) while the project has no file of its own.
std::string ReportFolder(const TReportProjectInfo& Info);
// A date (days since 30 December 1899) as "December 17, 2026", with the time "December 17, 2026
// 11:05:09 pm" when WithTime.
std::string ReportDate(double Days, bool WithTime);

// The plate (or stud) length and the fasteners of the project's frames of kind k (0 to 4) that
// Export Data writes (FrameIsBuilt): what the reports and the spreadsheet export total.
double BuiltMaterial(TProject& Project, std::uint8_t Kind, bool Plate);
int BuiltFasteners(TProject& Project, std::uint8_t Kind);

class TdmReports {
 public:
  TProject* Project = nullptr;  // not owned
  TPlan* Plan = nullptr;
  TFrame* Frame = nullptr;
  TReportProjectInfo Info;
  std::vector<TFrame*> FrameList;
  int Record = 0;  // the current record of the frames pipeline
  bool CleanThumbs = false;
  std::string Heading;
  std::string Device = "Printer";  // where the Draw... layouts go: "Printer" or "Screen" (the preview window)

  // The text fields shared by the report layouts.
  std::string GetFieldString(const std::string& FieldName);
  // The material block of frame kind k (0 to 4) of the project report; its totals count the
  // built frames only (those Export Data writes).
  std::string MaterialField(int k, const std::string& FieldName);
  // The project's frames that are not built, as "<plan>-<frame>" in plan and frame order.
  std::vector<std::string> FramesNotBuilt() const;

  // Each prints on the device named Dev, "Printer" or "Screen" (the preview window; other devices
  // are not drawn), unless the run's report printer dialog was cancelled; the printer dialog is
  // shown before the first printed report of a run only.
  static void PrintProject(TProject& aProject, const TReportProjectInfo& Info, const std::string& Dev);
  static void PrintPlan(TPlan& aPlan, const TReportProjectInfo& Info, const std::string& Dev);
  // One picture per frame of the plan; nothing for a plan without frames. Clean leaves out the
  // identification labels.
  static void PrintThumbnails(TPlan& aPlan, bool Clean, const TReportProjectInfo& Info, const std::string& Dev);

  // The layouts, drawn on jobs of the print job factory.
  void DrawProjectReport(const std::string& Title);
  void DrawPlanReport(const std::string& Title);
  void DrawThumbnails(const std::string& Title);

 private:
  static bool PrinterDialogAllows();
  static bool DeviceAllows(const std::string& Dev);
  // One frame's picture in Box; a cloned frame shows which frame it was cloned from instead.
  void DrawThumbnail(gui::TCanvas& Canvas, const gui::TRect& Box, TFrame& F, int Inset);
};
