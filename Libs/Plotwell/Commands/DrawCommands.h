// The entity-placing drawing commands: line, poly line, rectangle, circle,
// polygon and text. Each run inserts its entities into the drawing as they
// are made and, when it ends, records them for undo (one step per entity, or
// one for the whole poly line). The circle and text commands keep their
// parameter defaults in the view's settings, written as soon as they change.
#pragma once

#include "AddCommand.h"
#include "Plotwell/Entities.h"

#include <memory>
#include <string>

class TCircle;
class TLine2D;
class TPolygon;
class TPolyLine;
class TRect2D;
class TText;

inline constexpr const char* ParameterDefaultsSection = "Command Parameter Defaults";

enum class TLineStates { lsGetStartLocation, lsFinishDrag };

class TLineCommand : public TPlaceEntityCommand {
 public:
  TLineCommand(gui::TAction& anAction, TCmdCADView& View, std::string_view Text = "LINE|L|Draw Line");
  // A command made for a plug-in: its view is set when it is installed.
  TLineCommand(gui::TAction& anAction, TCmdCADView* View, std::string_view Text);
  std::string GetKey() override { return "LINE"; }
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;
  // A new line whose two ends are the snapped point.
  virtual std::unique_ptr<TLine2D> LineFactory(const RSnapResult& Data);

  TLineStates LineState = TLineStates::lsGetStartLocation;
  TLine2D* NewLine = nullptr;  // owned by the drawing once inserted
  bool Once = true;
};

class TPolyLineCommand : public TLineCommand {
 public:
  TPolyLineCommand(gui::TAction& anAction, TCmdCADView& View, std::string_view Text = "POLY_LINE|PL|Draw Poly Line");
  TPolyLineCommand(gui::TAction& anAction, TCmdCADView* View, std::string_view Text);
  ~TPolyLineCommand() override;
  std::string GetKey() override { return "POLYLINE"; }
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;

  std::unique_ptr<TPolyLine> aPolyLine;
};

enum class TRectStates { rsGetStartLocation, rsFinishDrag };

class TRectCommand : public TPlaceEntityCommand {
 public:
  TRectCommand(gui::TAction& anAction, TCmdCADView& View, std::string_view Text = "RECTANGLE|REC|Draw Rectangle");
  TRectCommand(gui::TAction& anAction, TCmdCADView* View, std::string_view Text);
  std::string GetKey() override { return "RECT"; }
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;

  bool UseBrush = false;
  TRect2D* NewRect = nullptr;
  TRectStates RectState = TRectStates::rsGetStartLocation;

 private:
  void StartRect(const RPoint2D& At);
};

enum class TCircleStates { csGetStartLocation, csFinishDrag };

class TCircleCommand : public TPlaceEntityCommand {
 public:
  TCircleCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "CIRCLE"; }
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;

  TCircleStates CircleState = TCircleStates::csGetStartLocation;
  RPoint2D Center;
  double LastRadius = 200;
  TCircle* NewCircle = nullptr;

 private:
  void Finish(TCircle& Circle, double Radius);
};

class TPolygonCommand : public TPlaceEntityCommand {
 public:
  TPolygonCommand(gui::TAction& anAction, TCmdCADView& View);
  std::string GetKey() override { return "POLYGON"; }
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;
  // Makes the new polygon into aPoly.
  virtual void CreatePoly(TPolygon*& aPoly);

  bool FOnce = true;
  bool FUseActionInputToClose = false;
  TPolygon* FNewPolygon = nullptr;

 private:
  void ClosePolygon();
  RPoint2D FFirstVertex;
};

enum class TTextStates { tsCheckParameters, tsCheckOptions, tsTextLocation, tsGetText };

class TTextCommand : public TPlaceEntityCommand {
 public:
  TTextCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TTextCommand() override;
  std::string GetKey() override { return "TEXT"; }
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;

  std::string LastText;
  TText* NewText = nullptr;
  double TextAngle = 0;
  std::unique_ptr<TCoord2D> TextLocation;
  double TextSize = 200;
  TTextStates TextState = TTextStates::tsCheckParameters;

 private:
  void TakeOption(std::string_view Chars);
  void PlaceText(std::string_view Text);
};

// Helpers shared by the commands that keep parameter defaults.
std::string ReadParameterDefault(TCmdCADView& View, std::string_view Key, std::string_view Default);
void WriteParameterDefault(TCmdCADView& View, std::string_view Key, std::string_view Value);
// A stored length as the user reads it: feet and inches when the imperial
// option is on, else a plain decimal number.
std::string LengthText(double Value);
// An angle in whole degrees: rounded half to even, reduced modulo 360 keeping the sign.
double NormaliseDegrees(double Value);
// A typed length: feet and inches with the imperial option, else a decimal number.
bool ReadLengthText(std::string_view Text, double& Value);
double ReadLengthDefault(TCmdCADView& View, std::string_view Key, std::string_view Default);
int ReadCountDefault(TCmdCADView& View, std::string_view Key, int Default);
void PlaceInOrder(TEntities& Drawing, TObject2D& Entity);
