// The four line conversion commands of a plan: a click on a drawn line (or on one edge of a
// rectangle or polygon) lays a wall, truss, miscellaneous or sub-floor frame along it, on the
// side of the line where the click was. The line stays in the drawing, so it can be converted
// again. Like a placed frame, the new one trims and extends the walls it meets (with the
// auto-extend switch on), and each conversion is one undo step holding the new wall and where
// every wall that the extension moved was before. Enter on an empty command line ends the command.
#pragma once

#include "PlaceWallCommands.h"

#include <functional>
#include <memory>
#include <string>

class TCADCommand;
class TCoord2D;
class TEntities;
class TLine2D;

// The line a click converts: the clicked line, or of a clicked rectangle or polygon the edge under
// the cursor (held in Edge); null for anything else or nothing.
// Sets a line-converting command to wait for one snapped click.
void StartLinePick(TCADCommand& Command);

const TLine2D* ClickedLine(TEntities& Drawing, const TCoord2D& Where, double Pick, std::unique_ptr<TLine2D>& Edge);

class TConvertLine2WallObjectBase : public TPlaceWallCommandBase {
 public:
  TConvertLine2WallObjectBase(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View);

  void OnActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;

  // A new wall object of the command's kind laid along aLine on the side of Where, carrying the
  // new frame; not inserted anywhere.
  virtual std::unique_ptr<TWallObject> CreateNewWallFrameFromLine(const TLine2D& aLine, const TCoord2D& Where,
                                                                  const RSnapResult& Snap);

 private:
  void AskForLine();
  // Lays a frame along the line, extends its neighbours and saves the undo step.
  void Convert(const TLine2D& aLine, const TCoord2D& Where, const RSnapResult& Snap);
};

// "LINE_2_WALL": an external wall while the walls toggle asks for external walls, else an internal
// one, decided at each click.
class TLine2WallCommand : public TConvertLine2WallObjectBase {
 public:
  // ExternalWalls answers whether the internal/external walls toggle is down (external walls).
  TLine2WallCommand(gui::TAction& anAction, std::function<bool()> ExternalWalls, TCmdCADView& View);
  std::string GetKey() override { return "LINE_2_WALL"; }
  int FrameKind() override;

 private:
  std::function<bool()> FExternalWalls;
};

class TLine2TrussCommand : public TConvertLine2WallObjectBase {
 public:
  TLine2TrussCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "LINE_2_TRUSS"; }
  int FrameKind() override;
};

class TLine2MiscCommand : public TConvertLine2WallObjectBase {
 public:
  TLine2MiscCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "LINE_2_MISC"; }
  int FrameKind() override;
};

class TLine2SubFloorCommand : public TConvertLine2WallObjectBase {
 public:
  TLine2SubFloorCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "LINE_2_SUBFLOOR"; }
  int FrameKind() override;
};
