// The array command: copies one picked entity into a grid of rows (along y)
// and columns (along x), asking for the row and column distances and counts,
// each with a stored default that Enter accepts. One undo step per array.
#pragma once

#include "AddCommand.h"

enum class TArrayStates { asGetObject, asGetRowDistance, asGetColumnDistance, asGetRows, asGetColumns };

// The most cells one array may have: a larger grid is refused before any
// copy is made.
inline constexpr long long MaxArrayCells = 10000;

class TArrayCommand : public TAddCommand {
 public:
  TArrayCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "ARRAY"; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;

  double LastRowDist = 1000;
  double LastColumnDist = 1000;
  double ColumnArrayDist = 0;
  double RowArrayDist = 0;
  int LastRows = 1;
  int ArrayRows = 1;
  int LastColumns = 5;
  int ArrayColumns = 5;
  TArrayStates ArrayState = TArrayStates::asGetObject;
  TObject2D* EntityHit = nullptr;

 private:
  void AskForObject();
  void PickObject(const TCoord2D& CursorPos);
  bool TakeDistance(std::string_view Chars, TInfoType Info, double Last, double& Value, const char* ErrorFormat,
                    const char* Prompt);
  bool TakeCount(std::string_view Chars, TInfoType Info, int Last, long long Limit, int& Value, const char* ErrorFormat,
                 const char* Prompt);
  void MakeArray();
};
