// Converts drawing entities chosen in the viewer into lines, circles, faces and labels of a plan or
// a frame, through the automation interface as a builder script would. Each drawing point is
// reduced to 2D by an axis mapping; drawing units are taken as millimetres.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "DXFEntities.h"

class IMorvanta;

// Which drawing axes become CAD X and CAD Y (amX_a_Y_b: CAD X is drawing axis a, CAD Y axis b).
// The number is what the viewer stores.
enum TAxisMapping : std::uint8_t { amX_X_Y_Y, amX_X_Y_Z, amX_Y_Y_X, amX_Y_Y_Z, amX_Z_Y_Y, amX_Z_Y_X };

enum TConvertMode : std::uint8_t { cmPlan, cmFrame };

struct TCADPoint {
  double X = 0, Y = 0;
};

TCADPoint MapAxis(const TDXFPoint& P, TAxisMapping Mapping);
// A stored mapping number, or amX_X_Y_Y for one out of range.
TAxisMapping AxisMappingOf(int Number);

class TDXFConverter {
 public:
  // Makes the automation object each conversion works through.
  std::function<std::shared_ptr<IMorvanta>()> CADFactory;
  // Tells the window that shows the destination's drawing to refresh (the plan's or the frame's
  // handle); unset when no window shows it.
  std::function<void(TConvertMode Mode, std::uint32_t Target)> PostRefresh;

  // Nothing happens for a null list. An automation call that fails raises EAutomationFailure and
  // ends the conversion there; what was placed before stays.
  void ProcessIntoPlan(std::uint32_t Plan, const std::vector<const TDXFEntity*>* Data, TAxisMapping AxisMapping);
  void ProcessIntoFrame(std::uint32_t Frame, const std::vector<const TDXFEntity*>* Data, TAxisMapping AxisMapping);

  std::shared_ptr<IMorvanta> CADIF;
  TConvertMode Mode = cmPlan;
  TAxisMapping FAxisMapping = amX_X_Y_Y;

 private:
  void Process(std::uint32_t Target, const std::vector<const TDXFEntity*>& Data);
  void Convert(const TDXFEntity& E);
  void Line(const TDXFEntity& E);
  void Circle(const TDXFEntity& E);
  void Polyline(const TDXFEntity& E);
  void Face(const TDXFEntity& E);
  void Text(const TDXFEntity& E);
  void MText(const TDXFEntity& E);
  bool ToPlan() const { return Mode == cmPlan; }
};

// The converter of the process, made on first use; Reset drops it (its settings with it).
TDXFConverter& DXFConverter();
void ResetDXFConverter();
