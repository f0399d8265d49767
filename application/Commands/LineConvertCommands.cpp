#include "LineConvertCommands.h"

#include "FrameFactory.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/DrawArea.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Line2D.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Rect2D.h"
#include "config/EnvironmentOptions.h"
#include "framing/WallObject.h"
#include "gui/Translation.h"
#include "project/Plan.h"
#include "scripting/ApplicationState.h"

// ---- TConvertLine2WallObjectBase ------------------------------------------------------------------

TConvertLine2WallObjectBase::TConvertLine2WallObjectBase(std::string_view CommandText, gui::TAction& anAction,
                                                         TCmdCADView& View)
    : TPlaceWallCommandBase(CommandText, anAction, View) {}

void TConvertLine2WallObjectBase::AskForLine() {
  CmdCAD->CommandLine().SetFixedText(gui::Translate("Select line to convert:"));
}

void TConvertLine2WallObjectBase::OnActionExecute(TObject*) {
  AskForLine();
  StartLinePick(*this);
}

std::unique_ptr<TWallObject> TConvertLine2WallObjectBase::CreateNewWallFrameFromLine(const TLine2D& aLine,
                                                                                     const TCoord2D& Where,
                                                                                     const RSnapResult&) {
  return CreateFrameFromLine(*AppState().ActivePlan, aLine, Where, FrameKind());
}

void StartLinePick(TCADCommand& Command) {
  Command.StartInserting();
  TCmdCADView& view = *Command.CmdCAD;
  if (view.CrossHairs) view.CrossHairs->Mode = TCrossHairMode::cmSnap;
  if (view.DrawArea) view.DrawArea->Invalidate();
  Command.NeedClick = true;
  Command.NeedChars = false;
  Command.NeedCursorPos = false;
  Command.NeedPaint = true;
}

const TLine2D* ClickedLine(TEntities& Drawing, const TCoord2D& Where, double Pick, std::unique_ptr<TLine2D>& Edge) {
  TObject2D* hit = Drawing.EntityHit(Where, Pick, nullptr);
  if (!hit) return nullptr;
  // Of a rectangle or polygon only the edge under the cursor is converted.
  if (dynamic_cast<TRect2D*>(hit) || dynamic_cast<TPolygon*>(hit)) Edge = hit->HitLine(Where, Pick, false);
  return Edge ? Edge.get() : dynamic_cast<const TLine2D*>(hit);
}

void TConvertLine2WallObjectBase::StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view,
                                               TInfoType Info) {
  ICADCommandRef keep(this);
  if (Info == TInfoType::itActionInput) {
    CmdCAD->Cancel(false);
    return;
  }
  if (Info != TInfoType::itMouseClick) return;
  // Frames belong to a plan: without one there is nothing to convert on.
  if (!AppState().ActivePlan || !CmdCAD->Entities()) {
    CmdCAD->Cancel(false);
    return;
  }
  const double pick = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Target() : 0;
  std::unique_ptr<TLine2D> edge;
  if (const TLine2D* line = ClickedLine(*CmdCAD->Entities(), CursorPos, pick, edge)) Convert(*line, CursorPos, Data);
}

void TConvertLine2WallObjectBase::Convert(const TLine2D& aLine, const TCoord2D& Where, const RSnapResult& Snap) {
  auto* wall = static_cast<TWallObject*>(
      InsertEntity(AppState().ActivePlan->Drawing(), CreateNewWallFrameFromLine(aLine, Where, Snap)));
  EntityCollection->Insert(wall);
  FAutoExtendedWalls.emplace();
  if (AutoExtendEnabled())
    if (std::unique_ptr<TWallExtendData> data = wall->GetWallExtendData(TWallObject::Margin)) {
      for (const std::vector<TWallObject*>* list : {&data->Guests, &data->End1Shared, &data->End2Shared})
        for (TWallObject* w : *list) {
          AddPotentialDragItem(*w, 0);
          AddPotentialDragItem(*w, 1);
        }
      wall->DoAutoExtend(data.get());
    }
  SaveSingleUndo();
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  AskForLine();
  CmdCAD->UpdateStaticBMP();
}

// ---- the four commands ----------------------------------------------------------------------------

TLine2WallCommand::TLine2WallCommand(gui::TAction& anAction, std::function<bool()> ExternalWalls, TCmdCADView& View)
    : TConvertLine2WallObjectBase(gui::TranslatableText("LINE_TO_WALL|L2W|Convert to Wall Frame"), anAction, View),
      FExternalWalls(std::move(ExternalWalls)) {}

int TLine2WallCommand::FrameKind() { return FExternalWalls && FExternalWalls() ? pkWallExt : pkWall; }

TLine2TrussCommand::TLine2TrussCommand(gui::TAction& anAction, TCmdCADView& View)
    : TConvertLine2WallObjectBase(gui::TranslatableText("LINE_TO_TRUSS|L2T|Convert to Truss"), anAction, View) {}

int TLine2TrussCommand::FrameKind() { return pkRoof; }

TLine2MiscCommand::TLine2MiscCommand(gui::TAction& anAction, TCmdCADView& View)
    : TConvertLine2WallObjectBase(gui::TranslatableText("LINE_TO_MISC|L2M|Convert to Miscellaneous Frame"), anAction,
                                  View) {}

int TLine2MiscCommand::FrameKind() { return pkMisc; }

TLine2SubFloorCommand::TLine2SubFloorCommand(gui::TAction& anAction, TCmdCADView& View)
    : TConvertLine2WallObjectBase(gui::TranslatableText("LINE_TO_SUB_FLOOR|L2S|Convert to SubFloor Frame"), anAction,
                                  View) {}

int TLine2SubFloorCommand::FrameKind() { return pkSubFloor; }
