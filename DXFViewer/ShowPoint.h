// The "Show point" dialog: shows a drawing point at a chosen scale in the viewer.
#pragma once

#include <optional>
#include <string_view>

#include "DXFEntities.h"
#include "forms/InternationalForm.h"

// What the dialog needs of the viewer.
class IPointView {
 public:
  virtual ~IPointView() = default;
  virtual double Scale() const = 0;  // 1 is 100%
  // The drawing's extents; Top is the greater Y.
  virtual double Left() const = 0;
  virtual double Right() const = 0;
  virtual double Top() const = 0;
  virtual double Bottom() const = 0;
  virtual void ShowPoint(const TDXFPoint& P, double ScalePercent) = 0;
};

// A number as the dialog reads it: "," is the decimal separator when the text has one.
std::optional<double> ReadDialogNumber(std::string_view Text);

class TForm2 : public TInternationalForm {
 public:
  explicit TForm2(IPointView& View);
  // Shows the dialog; true when a point was shown.
  static bool Execute(IPointView& View);

 private:
  void CloseQuery(bool& CanClose);
  IPointView& FView;
};
