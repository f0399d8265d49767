// The roof layout commands of plans. "AUTO_ROOF" turns a roof outline (picked from the drawing's
// lines, rectangles and polygons, or clicked vertex by vertex) into the hip, ridge and valley lines
// of its roof, one undo step per roof. "PANEL", "FLOOR_PANEL" and "FACE" draw a roof, ceiling or
// floor panel, or a roof or ceiling face, vertex by vertex. "AUTO_PANEL" and "AUTO_FACE" fill a
// picked boundary with one panel or face per region that the lines inside it close off, one undo
// step per pick. New panels and faces take their pitch and heights from the settings' panel
// defaults; the roof/ceiling style of each command is remembered in the settings.
#pragma once

#include "Plotwell/Commands/AddCommand.h"
#include "Plotwell/Commands/DrawCommands.h"

#include <cstdint>
#include <memory>
#include <string>

class TCoord2D;
class TPanelObject;
class TPolygon;
class TObject2D;

// Gives a command built on another one its own long name, short name and action hint.
void TakeNames(TCADCommand& Command, std::string_view CommandText);

// ---- auto roof ------------------------------------------------------------------------------------

enum class TAutoRoofStates : std::uint8_t {
  arsCheckParameters,
  arsCheckOptions,
  arsAutoMode,
  arsManualMode,
  arsCreateRoof
};

class TAutoRoofCommand : public TAddCommand {
 public:
  TAutoRoofCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TAutoRoofCommand() override;
  std::string GetKey() override { return "AUTO_ROOF"; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;

  TAutoRoofStates AutoRoofState = TAutoRoofStates::arsCheckParameters;
  bool ManualMode = false;
  bool Once = true;
  // The outline being clicked or just picked; the command's until the roof is made.
  std::unique_ptr<TPolygon> RoofOutline;

 private:
  void PickOutline(const RPoint2D& Where);
  void AddVertex(const RPoint2D& Where);
  void CreateRoof();
  void AskForOutline();
};

// ---- panels and faces drawn vertex by vertex ----------------------------------------------------

// Roof (0) or ceiling (1): the option of the commands' "Style" parameter.
enum class TPanelStyle : std::uint8_t { psRoof, psCeiling };
enum class TPanelState : std::uint8_t { psCheckParams, psCheckOptions, psCreatePoly };
enum class TFaceStyle : std::uint8_t { fsRoof, fsCeiling };
enum class TFaceState : std::uint8_t { fsCheckParams, fsCheckOptions, fsCreatePoly };

// What the panel and face commands share: the style parameter, its setting and the option states
// before the polygon is drawn.
class TStyledPolygonCommand : public TPolygonCommand {
 public:
  enum class TState : std::uint8_t { CheckParams, CheckOptions, CreatePoly };
  TStyledPolygonCommand(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View, const char* aStyleKey,
                        const char* aLayer);
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;

  // 0 roof, 1 ceiling, as stored; anything else reads as roof.
  int ReadStyle() const;
  TState State = TState::CheckParams;
  bool Ceiling = false;

 protected:
  // The name a polygon being drawn takes when the style changes.
  virtual std::string StyleName() const = 0;
  // After the polygon was closed.
  virtual void Closed(TPolygon&) {}
  // A restart while a polygon is being drawn also takes the view out of inserting mode.
  bool FLeaveInsertingWhileDrawing = false;

 private:
  void TakeOption(std::string_view Chars);
  const char* FStyleKey;
};

class TPanelCommand : public TStyledPolygonCommand {
 public:
  TPanelCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "PANEL"; }
  void CreatePoly(TPolygon*& aPoly) override;

 protected:
  std::string StyleName() const override;
  void Closed(TPolygon& Poly) override;
};

class TFaceCommand : public TStyledPolygonCommand {
 public:
  TFaceCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "FACE"; }
  void CreatePoly(TPolygon*& aPoly) override;
  void Cancel() override;

  TPolygon* FPolygon = nullptr;  // the face being drawn, the drawing's

 protected:
  std::string StyleName() const override;
};

class TFloorPanelCommand : public TPolygonCommand {
 public:
  TFloorPanelCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "FLOOR_PANEL"; }
  void CreatePoly(TPolygon*& aPoly) override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
};

// ---- auto panel and auto face ---------------------------------------------------------------------

class TAutoFillCommand : public TPlaceEntityCommand {
 public:
  enum class TState : std::uint8_t { CheckParams, CheckOptions, CreateFaces };
  TAutoFillCommand(std::string_view CommandText, gui::TAction& anAction, TCmdCADView& View, const char* aStyleKey,
                   const char* aLayer);
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;

  // Fills the boundary picked at Where: one object per region found inside one of its edges.
  void Pick(const RPoint2D& Where);

  TState State = TState::CheckParams;
  bool Ceiling = false;

 protected:
  // The panel or face made on a found region, not yet in the drawing.
  virtual std::unique_ptr<TObject2D> MakeObject(const TPolygon& Region) = 0;

 private:
  void TakeOption(std::string_view Chars);
  const char* FStyleKey;
};

class TAutoPanelCommand : public TAutoFillCommand {
 public:
  TAutoPanelCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "AUTO_PANEL"; }

 protected:
  std::unique_ptr<TObject2D> MakeObject(const TPolygon& Region) override;
};

class TAutoFaceCommand : public TAutoFillCommand {
 public:
  TAutoFaceCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "AUTO_FACE"; }

 protected:
  std::unique_ptr<TObject2D> MakeObject(const TPolygon& Region) override;
};
