// The factory through which plug-ins make drawing commands and layers: one
// process-wide object handed out as ICADAddons. The commands it makes carry
// an action of their own and no view; the view is set when the build window
// installs them.
#pragma once

#include "CADCommand.h"
#include "DrawCommands.h"

#include "gui/canvas/Canvas.h"

#include <map>
#include <memory>
#include <string>

class TLayer;
class TLayers;

enum class TToolTarget { ttMainForm, ttBuildForm };

class ICADAddons {
 public:
  virtual void AddTool(ICADCommand* aCmd, TToolTarget InstallTo, const gui::TRasterImage& aToolImage) = 0;
  virtual TLayers& GetLayers() = 0;
  virtual ICADCommandRef CreateCircleExCommand(std::string_view ACommand, int aLayerIndex, bool Fillable,
                                               double Radius) = 0;
  virtual std::unique_ptr<TLayer> CreateLayer(std::string_view LayerName, gui::TColor PenCol, gui::TColor BrushCol,
                                              gui::TPenStyle PenSty, gui::TBrushStyle BrushStyle) = 0;
  virtual int AddLayer(std::string_view aName, gui::TColor PenCol, gui::TColor BrushCol, gui::TPenStyle PenSty,
                       gui::TBrushStyle BrushStyle) = 0;
  virtual int AddLayer(std::string_view aName, std::unique_ptr<TLayer> aLayer, int anIndex) = 0;
  virtual ICADCommandRef CreateRectExCommand(std::string_view ACommand, int aLayerIndex, bool Fillable) = 0;
  virtual ICADCommandRef CreateTrelinSocketCommand(std::string_view ACommand, int FrontLayer, int BackLayer,
                                                   int BothLayer, double Radius) = 0;
  virtual ICADCommandRef CreateLineExCommand(std::string_view ACommand, int aLayerIndex) = 0;
  virtual ICADCommandRef CreatePolyLineExCommand(std::string_view ACommand, int aLayerIndex) = 0;

 protected:
  ~ICADAddons() = default;
};

// Keeps the action it was made with.
class TOwnedAction {
 protected:
  std::unique_ptr<gui::TAction> FOwnAction;
  TOwnedAction();
  ~TOwnedAction();
};

class TLineExCommand : private TOwnedAction, public TLineCommand {
 public:
  TLineExCommand(std::string_view ACommand, std::string_view aLayerName);
};

class TPolyLineExCommand : private TOwnedAction, public TPolyLineCommand {
 public:
  TPolyLineExCommand(std::string_view ACommand, std::string_view aLayerName);
};

class TRectExCommand : private TOwnedAction, public TRectCommand {
 public:
  TRectExCommand(std::string_view ACommand, std::string_view aLayerName, bool Fillable);
};

class TCircleExCommand : private TOwnedAction, public TCADCommand {
 public:
  TCircleExCommand(std::string_view ACommand, TLayer* aLayer, bool Fillable, double Radius);
  std::string GetKey() override { return "CIRCLE"; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;

  TLayer* CircLayer = nullptr;
  bool UseBrush = false;
  double FRadius = 0;
};

enum class TSocketPos { spFront, spBack, spBoth };
enum class TSocketState { ssCheckParameters, ssCheckOptions, ssExecute };

class TSocketCommand : private TOwnedAction, public TCADCommand {
 public:
  TSocketCommand(std::string_view ACommand, std::string aFront, std::string aBack, std::string aBoth, double Radius);
  std::string GetKey() override { return "SOCKET"; }
  void ActionExecute(TObject* Sender) override;
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;

  std::string FrontLayerName;
  std::string BackLayerName;
  std::string BothLayerName;
  double FRadius = 0;
  TSocketPos SocketPos = TSocketPos::spFront;
  int TotalSockets = 1;
  double SocketAngle = 0;
  double SocketOffset = 82;
  TSocketState SocketState = TSocketState::ssCheckParameters;

 private:
  void TakeOption(std::string_view Chars);
  void PlaceRow(const RPoint2D& At);
};

class TCADAddOns : public ICADAddons {
 public:
  TCADAddOns();
  ~TCADAddOns();
  void AddTool(ICADCommand* aCmd, TToolTarget InstallTo, const gui::TRasterImage& aToolImage) override;
  TLayers& GetLayers() override;
  ICADCommandRef CreateCircleExCommand(std::string_view ACommand, int aLayerIndex, bool Fillable,
                                       double Radius) override;
  std::unique_ptr<TLayer> CreateLayer(std::string_view LayerName, gui::TColor PenCol, gui::TColor BrushCol,
                                      gui::TPenStyle PenSty, gui::TBrushStyle BrushStyle) override;
  int AddLayer(std::string_view aName, gui::TColor PenCol, gui::TColor BrushCol, gui::TPenStyle PenSty,
               gui::TBrushStyle BrushStyle) override;
  int AddLayer(std::string_view aName, std::unique_ptr<TLayer> aLayer, int anIndex) override;
  ICADCommandRef CreateRectExCommand(std::string_view ACommand, int aLayerIndex, bool Fillable) override;
  ICADCommandRef CreateTrelinSocketCommand(std::string_view ACommand, int FrontLayer, int BackLayer, int BothLayer,
                                           double Radius) override;
  ICADCommandRef CreateLineExCommand(std::string_view ACommand, int aLayerIndex) override;
  ICADCommandRef CreatePolyLineExCommand(std::string_view ACommand, int aLayerIndex) override;

  // The build window's plug-in tools and their images.
  std::map<ICADCommandRef, gui::TRasterImage, bool (*)(const ICADCommandRef&, const ICADCommandRef&)>
      BuildFormPluginCmds;

 private:
  void SaveLayerDefaults();
};

// The process-wide factory.
TCADAddOns& CADAddOns();
