#include "ArrayCommand.h"

#include "CmdCADView.h"
#include "DrawArea.h"
#include "DrawCommands.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "PromptText.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

#include <string>

namespace {

std::string CountPrompt(const char* Format, int Value) {
  std::string s = gui::Translate(Format);
  if (const auto at = s.find("%d"); at != std::string::npos) s.replace(at, 2, std::to_string(Value));
  return s;
}

}  // namespace

TArrayCommand::TArrayCommand(gui::TAction& anAction, TCmdCADView& View)
    : TAddCommand(gui::TranslatableText("ARRAY|A|Create Array"), &View, &anAction, false) {
  FMultiObject = true;
}

void TArrayCommand::AskForObject() {
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Select object to create array from: %s", ""));
  if (CmdCAD->CrossHairs) CmdCAD->CrossHairs->Mode = TCrossHairMode::cmSnap;
  if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
  ArrayState = TArrayStates::asGetObject;
  NeedClick = true;
  NeedChars = false;
}

void TArrayCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TAddCommand::ActionExecute(Sender);
  AskForObject();
}

void TArrayCommand::Cancel() {
  TAddCommand::Cancel();
  ArrayState = TArrayStates::asGetObject;
  EntityHit = nullptr;
}

void TArrayCommand::PickObject(const TCoord2D& CursorPos) {
  TEntities* drawing = CmdCAD->Entities();
  TObject2D* hit = drawing ? drawing->EntityHit(CursorPos, CmdCAD->CrossHairs->Target(), nullptr) : nullptr;
  if (hit && hit->Layer() && hit->Layer()->GetLocked()) hit = nullptr;
  if (!hit) {
    CmdCAD->CommandLine().SetHistoryTop(
        FilledPrompt("Select object to create array from: %s", gui::Translate("No object selected")));
    AskForObject();
    return;
  }
  EntityHit = hit;
  CmdCAD->CommandLine().SetHistoryTop(
      FilledPrompt("Select object to create array from: %s", gui::Translate("Object selected")));
  LastRowDist = ReadLengthDefault(*CmdCAD, "Row Array Distance", "1000");
  CmdCAD->CommandLine().SetFixedText(FilledPrompt("Row offset distance <%s>:", LengthText(LastRowDist)));
  ArrayState = TArrayStates::asGetRowDistance;
  NeedClick = false;
  NeedChars = true;
}

bool TArrayCommand::TakeDistance(std::string_view Chars, TInfoType Info, double Last, double& Value,
                                 const char* ErrorFormat, const char* Prompt) {
  if (Info == TInfoType::itActionInput || TrimText(Chars).empty()) {
    Value = Last;
  } else if (!ReadLengthText(Chars, Value)) {
    CmdCAD->CommandLine().SetHistoryTop(FilledPrompt(ErrorFormat, FilledPrompt("\"%s\" is not valid input", Chars)));
    CmdCAD->CommandLine().SetFixedText(FilledPrompt(Prompt, LengthText(Last)));
    return false;
  }
  CmdCAD->CommandLine().DisplayValue(Value);
  return true;
}

bool TArrayCommand::TakeCount(std::string_view Chars, TInfoType Info, int Last, long long Limit, int& Value,
                              const char* ErrorFormat, const char* Prompt) {
  int v = Last;
  const bool typed = Info != TInfoType::itActionInput && !TrimText(Chars).empty();
  if ((typed && !TextToInt(TrimText(Chars), v)) || v < 1 || v > Limit) {
    CmdCAD->CommandLine().SetHistoryTop(FilledPrompt(
        ErrorFormat, FilledPrompt("\"%s\" is not valid input", typed ? std::string(Chars) : std::to_string(v))));
    CmdCAD->CommandLine().SetFixedText(CountPrompt(Prompt, Last));
    return false;
  }
  Value = v;
  CmdCAD->CommandLine().DisplayValue(v);
  return true;
}

void TArrayCommand::StateExecute(const RSnapResult&, const TCoord2D& CursorPos, std::string_view Chars,
                                 TInfoType Info) {
  ICADCommandRef keep(this);
  switch (ArrayState) {
    case TArrayStates::asGetObject:
      if (Info == TInfoType::itActionInput)
        CmdCAD->Cancel(false);
      else if (Info == TInfoType::itMouseClick)
        PickObject(CursorPos);
      break;
    case TArrayStates::asGetRowDistance:
      if (!TakeDistance(Chars, Info, LastRowDist, RowArrayDist, "Row offset distance: %s", "Row offset distance <%s>:"))
        return;
      WriteParameterDefault(*CmdCAD, "Row Array Distance", FloatToStr(RowArrayDist));
      LastColumnDist = ReadLengthDefault(*CmdCAD, "Column Array Distance", "1000");
      CmdCAD->CommandLine().SetFixedText(FilledPrompt("Column offset distance <%s>:", LengthText(LastColumnDist)));
      ArrayState = TArrayStates::asGetColumnDistance;
      break;
    case TArrayStates::asGetColumnDistance:
      if (!TakeDistance(Chars, Info, LastColumnDist, ColumnArrayDist, "Column offset distance: %s",
                        "Column offset distance <%s>:"))
        return;
      WriteParameterDefault(*CmdCAD, "Column Array Distance", FloatToStr(ColumnArrayDist));
      LastRows = ReadCountDefault(*CmdCAD, "Array Rows", 1);
      CmdCAD->CommandLine().SetFixedText(CountPrompt("Rows <%d>:", LastRows));
      ArrayState = TArrayStates::asGetRows;
      break;
    case TArrayStates::asGetRows:
      if (!TakeCount(Chars, Info, LastRows, MaxArrayCells, ArrayRows, "Rows: %s", "Rows <%d>:")) return;
      WriteParameterDefault(*CmdCAD, "Array Rows", std::to_string(ArrayRows));
      LastColumns = ReadCountDefault(*CmdCAD, "Array Columns", 5);
      CmdCAD->CommandLine().SetFixedText(CountPrompt("Columns <%d>:", LastColumns));
      ArrayState = TArrayStates::asGetColumns;
      break;
    case TArrayStates::asGetColumns:
      // The grid as a whole is held to the limit, before any copy is made.
      if (!TakeCount(Chars, Info, LastColumns, MaxArrayCells / ArrayRows, ArrayColumns, "Columns: %s", "Columns <%d>:"))
        return;
      WriteParameterDefault(*CmdCAD, "Array Columns", std::to_string(ArrayColumns));
      MakeArray();
      break;
  }
}

void TArrayCommand::MakeArray() {
  TEntities* drawing = CmdCAD->Entities();
  if (drawing && EntityHit && drawing->IndexOf(EntityHit) >= 0) {
    double dy = 0;
    for (int r = 1; r <= ArrayRows; ++r) {
      double dx = 0;
      for (int c = 1; c <= ArrayColumns; ++c) {
        if (r > 1 || c > 1) {
          std::unique_ptr<TObject2D> copy = EntityHit->Clone();
          copy->Translate(dx, dy);
          EntityCollection->Insert(InsertEntity(*drawing, std::move(copy)));
        }
        dx += ColumnArrayDist;
      }
      dy += RowArrayDist;
    }
  }
  CmdCAD->UpdateStaticBMP();
  SaveMultiUndo();
  EntityHit = nullptr;
  AskForObject();
}
