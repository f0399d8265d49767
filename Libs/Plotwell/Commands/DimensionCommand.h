// The dimension command: after its parameters (style, text size, precision,
// fixed extension lines) are accepted, three clicks place a dimension: the
// start, the end and the position of the dimension line. It places one after
// another until Enter; one undo step per dimension.
#pragma once

#include "AddCommand.h"

#include <cstdint>

class TDimension;
enum class TDimensionStyle : std::uint8_t;

enum class TDimensionStates { dsCheckParameters, dsCheckOptions, dsGetStartLocation, dsFinishDrag, dsSetMiddle };

class TDimensionCommand : public TPlaceEntityCommand {
 public:
  TDimensionCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "DIMENSION"; }
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;
  static void CreateParameters(TCADCommand& Command);

  std::int8_t DimPrecision = -2;
  double DimSize = 100;
  int DimStyle = 0;  // index of TDimensionStyle: aligned, vertical, horizontal
  TDimensionStates DimensionState = TDimensionStates::dsCheckParameters;
  bool FixedExtensions = false;
  TDimension* NewDimension = nullptr;

 private:
  void TakeOption(std::string_view Chars);
  void StoreParameters();
};
