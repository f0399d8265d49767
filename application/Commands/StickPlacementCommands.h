// The stick placement commands of the build window, adding single pieces to the frame shown in
// elevation: plates, studs, explicit tool operations and service routes drawn with two clicks
// (start, then the end dragged with the mouse; Shift held at the second click starts the next
// piece where this one ended), and plates and studs made from a drawn line (or an edge of a
// rectangle or polygon) with one click. Pieces placed during one run become undoable when the
// command ends, one undo step each. Enter on an empty command line ends the command.
#pragma once

#include "Plotwell/Commands/AddCommand.h"

#include <memory>
#include <string>

class TConfiguration;
class TCoord2D;
class TFrameObject;
class TLine2D;

namespace gui {
class TControl;
}

// The machine configuration of the frame whose drawing the view shows, or null.
TConfiguration* ViewFrameConfiguration(TCmdCADView& View);
// A plate's or stud's name as the machine files carry it: translated only while
// "UseUnicodeMachineFiles" is on.
std::string StickName(const char* Name);

// The two-click placement shared by the four commands: the piece is made at the first click and
// dragged to its end by the view.
class TPlaceStickCommandBase : public TPlaceEntityCommand {
 public:
  TPlaceStickCommandBase(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View,
                         std::string_view Layer);

  void OnActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void Cancel() override;

  // True while the end of a new piece is being dragged.
  bool Dragging() const { return FDragging; }
  // The piece being placed, or null.
  TObject2D* NewPiece() const { return FNewPiece; }

 protected:
  // A new piece from Start to Start, not inserted anywhere.
  virtual std::unique_ptr<TObject2D> CreatePiece(const RPoint2D& Start, const RSnapResult& Snap) = 0;
  // The piece was dropped at its end and collected.
  virtual void Placed(TObject2D&) {}

 private:
  void StartPiece(const RPoint2D& Where, const RSnapResult& Snap);
  void FinishPiece(const RSnapResult& Data);

  bool FDragging = false;
  TObject2D* FNewPiece = nullptr;  // in the view's drawing
};

enum class TPlacePlateStates { ppsGetStart, ppsEndDrag };
enum class TPlaceStudStates { pssGetStart, pssEndDrag };
enum class TPlaceExplicitStates { pesGetStart, pesEndDrag };
enum class TPlaceServiceRouteStates { psrsGetStart, psrsEndDrag };

// "PLATE". With "Flipped" checked on a frame whose configuration is on the flat, a flipped plate.
class TPlacePlateCommand : public TPlaceStickCommandBase {
 public:
  TPlacePlateCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View);
  std::string GetKey() override { return "PLATE"; }
  TPlacePlateStates PlacePlateState() const {
    return Dragging() ? TPlacePlateStates::ppsEndDrag : TPlacePlateStates::ppsGetStart;
  }

 protected:
  std::unique_ptr<TObject2D> CreatePiece(const RPoint2D& Start, const RSnapResult& Snap) override;

 private:
  gui::TControl& cbFlipped;
};

// "STUD", as the plate command.
class TPlaceStudCommand : public TPlaceStickCommandBase {
 public:
  TPlaceStudCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View);
  std::string GetKey() override { return "STUD"; }
  TPlaceStudStates PlaceStudState() const {
    return Dragging() ? TPlaceStudStates::pssEndDrag : TPlaceStudStates::pssGetStart;
  }

 protected:
  std::unique_ptr<TObject2D> CreatePiece(const RPoint2D& Start, const RSnapResult& Snap) override;

 private:
  gui::TControl& cbFlipped;
};

// "EXPLICIT_TOOL": an explicit operation of the tool chosen in the explicit-tool list (its items
// carry the tools), named with the tool's name; the frame maps its explicit operations again.
class TPlaceExplicitTool : public TPlaceStickCommandBase {
 public:
  TPlaceExplicitTool(gui::TAction& anAction, gui::TControl& ToolComboBox, TCmdCADView& View);
  std::string GetKey() override { return "EXPLICIT_TOOL"; }
  TPlaceExplicitStates PlaceExplicitState() const {
    return Dragging() ? TPlaceExplicitStates::pesEndDrag : TPlaceExplicitStates::pesGetStart;
  }

 protected:
  std::unique_ptr<TObject2D> CreatePiece(const RPoint2D& Start, const RSnapResult& Snap) override;
  void Placed(TObject2D& Piece) override;

 private:
  gui::TControl& ToolComboBox;
};

// "SERVICE_ROUTE".
class TPlaceServiceRouteCommand : public TPlaceStickCommandBase {
 public:
  TPlaceServiceRouteCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "SERVICE_ROUTE"; }
  TPlaceServiceRouteStates PlaceServiceRouteState() const {
    return Dragging() ? TPlaceServiceRouteStates::psrsEndDrag : TPlaceServiceRouteStates::psrsGetStart;
  }

 protected:
  std::unique_ptr<TObject2D> CreatePiece(const RPoint2D& Start, const RSnapResult& Snap) override;
};

// One click on a line makes a stick along it, on the side of the click; the line stays. With the
// auto-extend switch on, the new stick snaps both ends to the sticks they meet.
class TLine2FrameObjectCommand : public TPlaceEntityCommand {
 public:
  TLine2FrameObjectCommand(std::string_view CommandText, gui::TAction& anAction, gui::TControl& Flipped,
                           TCmdCADView& View);

  void OnActionExecute(TObject* Sender) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;

  // A new stick along aLine on the side of Where, not inserted anywhere.
  virtual std::unique_ptr<TFrameObject> CreateNewStickFromLine(const TLine2D& aLine, const TCoord2D& Where,
                                                               const RSnapResult& Snap) = 0;

 protected:
  gui::TControl& cbFlipped;

 private:
  void AskForLine();
  void Convert(const TLine2D& aLine, const TCoord2D& Where, const RSnapResult& Snap);
};

// "LINE_2_PLATE": flipped whenever "Flipped" is checked.
class TLine2PlateCommand : public TLine2FrameObjectCommand {
 public:
  TLine2PlateCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View);
  std::string GetKey() override { return "LINE_2_PLATE"; }
  std::unique_ptr<TFrameObject> CreateNewStickFromLine(const TLine2D& aLine, const TCoord2D& Where,
                                                       const RSnapResult& Snap) override;
};

// "LINE_2_STUD", as the plate command.
class TLine2StudCommand : public TLine2FrameObjectCommand {
 public:
  TLine2StudCommand(gui::TAction& anAction, gui::TControl& Flipped, TCmdCADView& View);
  std::string GetKey() override { return "LINE_2_STUD"; }
  std::unique_ptr<TFrameObject> CreateNewStickFromLine(const TLine2D& aLine, const TCoord2D& Where,
                                                       const RSnapResult& Snap) override;
};
