// The drawing viewer: the window in which a drawing is opened, looked at, and partly taken over
// into the project. It serves three modes: closed 3D polygons picked on snapped points become
// frames of a plan (envelope converter); entities selected by pick or fence become lines, circles,
// faces and texts of a plan or of a frame (entity converter).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DXFConverter.h"
#include "DXFPicture.h"
#include "EnvelopeConverter.h"
#include "OemCharset.h"
#include "PolygonPicker.h"
#include "cadfiles/DxfFile.h"
#include "forms/InternationalForm.h"

class TUtf8Ini;

enum TViewerMode : std::uint8_t { vm3DPolygons, vmPlanEntities, vmFrameEntities };

// A print job on a printer chosen in the print dialog; its canvas covers the page.
class IDXFPrintJob {
 public:
  virtual ~IDXFPrintJob() = default;
  virtual bool Active() const = 0;  // false when there is no printer or the job could not start
  virtual gui::TCanvas& Canvas() = 0;
  virtual int PixelsPerInch() const = 0;
};

// What the program gives the viewer: where its settings live, and the surfaces of the GUI
// layer's painter back-end for printing and saving pictures.
struct TDXFViewerHost {
  // The settings file: "Window DXFViewer", section "DXFViewer" ("SelectMode", "AxisMapping") and
  // the font options. Asked each time (the program may reopen it); unset or null keeps nothing.
  std::function<TUtf8Ini*()> Settings;
  // A program-folder file giving the font options' defaults; may be null.
  const TUtf8Ini* ProgramOptions = nullptr;
  // The last drawing opened ("DXFViewerDir"); null remembers nothing.
  std::string* LastDrawing = nullptr;
  // A job on the printer the print dialog chose, in the orientation asked for.
  std::function<std::unique_ptr<IDXFPrintJob>(const std::string& Title, bool Landscape)> NewPrintJob;
  // Paints a Width x Height picture and saves it as PNG, JPEG or BMP by the extension.
  std::function<bool(int Width, int Height, const std::function<void(gui::TCanvas&)>& Paint, const std::string& Path)>
      SaveImage;
};
TDXFViewerHost& DXFViewerHost();

// The small window shown while a drawing loads; its one button asks the load to stop.
class TfmLoading : public TInternationalForm {
 public:
  TfmLoading();
  bool Broken = false;
};

class TDXFViewer : public TInternationalForm {
 public:
  TDXFViewer();
  ~TDXFViewer() override;

  // Shows the viewer modally for one run into Dest (a plan for vm3DPolygons and vmPlanEntities,
  // whose handle, kind and elevation it gives; a frame's handle for vmFrameEntities). The window
  // is made on the first run and kept, with its drawing, zoom and settings, until FreeDXFViewer.
  static void Execute(const TEnvelopePlan& Dest, TViewerMode Mode);
  // The viewer of the process (made when missing), and its end.
  static TDXFViewer& Instance();
  static void FreeDXFViewer();

  // Opens a drawing; nothing happens when the file does not exist. True when it was opened.
  bool Open(const std::string& FileName);
  void CloseDrawing();
  bool Loaded() const { return !FFileName.empty(); }
  const std::string& FileName() const { return FFileName; }
  TDXFPicture& Picture() { return FPicture; }

  // The mouse moved to a point of the image: the snapped drawing point near it (the marker goes
  // there) or the point under it, also shown on the coordinates panel.
  TDXFPoint GetMouseCoord(int X, int Y);
  void AddToPolygon(const TDXFPoint& P) { FPicker.AddToPolygon(P); }
  void SetSnapMode(TObjectSnapMode Mode);
  TObjectSnapMode SnapMode() const { return FSnapMode; }
  const TSnapMarker* SnapMarker() const { return FSnapMarkers.get(); }
  TPolygonPicker& Picker() { return FPicker; }
  // The selection manager's list: the drawing entities selected in the entity modes, in order.
  std::vector<const TDXFEntity*>& Selection() { return FSelection; }
  TAxisMapping AxisMapping() const { return FAxisMapping; }
  TViewerMode ViewMode() const { return FViewMode; }
  bool UseData() const { return FUseData; }
  // The picture as the image shows it, at the control's size.
  void PaintImage(gui::TCanvas& Canvas);
  // "Save As" to a named file of a type: 1 bitmap, 2 JPEG, 3 PNG, 4 DXF. The extension is added
  // when the name lacks it. False (with a message) when it could not be written.
  bool SaveAs(std::string Path, int FilterIndex);

 private:
  void DeclareMenu();
  void DeclareToolBar();
  void DeclarePanels();
  void DeclareImage();
  void Arrange();
  void FormShow();
  void FormClose();
  void Done();
  void ImportSelection();
  void NewFrame();
  void BuildFrame();
  void SetAxisMapping();
  void PaintAxisMap(gui::TCanvas& C);
  void SetSelectMode(int Mode);
  void UpdateScaleCommands();
  void Changed();
  void EnableDrawingCommands(bool On);
  void OpenClicked();
  void SaveAsClicked();
  enum TPrintKind : std::uint8_t { pkFit, pkOneToOne, pkViewArea };
  void Print(TPrintKind Kind);
  void ImageMouseDown(gui::TMouseButton B, int X, int Y);
  void ImageMouseMove(int X, int Y);
  void ImageMouseUp(gui::TMouseButton B, int X, int Y);
  bool ImageKey(int Key, gui::TShiftState Shift);
  void PartsChanged(gui::TControl& Spin, int Fallback);
  void FillStructure();
  void ShowEntityData();
  void FindTextClicked();
  void SetLayout(int Index);
  void SetDrawingBox(bool On);
  void ApplyCharset();
  void ForgetEntities();

  TAxisMapping FAxisMapping = amX_X_Y_Y;
  std::string FFileName;
  cadfiles::DxfFile FFile;
  std::vector<TDXFEntity> FDrawing;  // every layout's entities of the ENTITIES section
  std::vector<TDXFLayout> FLayouts;
  TDrawingCharset FCharset;
  TDXFPicture FPicture;
  std::unique_ptr<TSnapMarker> FSnapMarkers;
  const TDXFEntity* FSnappedEntity = nullptr;
  TObjectSnapMode FSnapMode = osNone;
  TPolygonPicker FPicker;
  std::vector<const TDXFEntity*> FSelection;
  bool FSelectionAttached = false;
  int FSelectMode = 1;  // 0 pick, 1 fence
  bool FZoomRect = true;
  bool FDragging = false;
  gui::TPoint FDragFrom{}, FDragTo{};
  TViewerMode FViewMode = vmPlanEntities;
  TEnvelopePlan FDestination;
  bool FUseData = false;
  bool FStructureFilled = false;
  bool FAxes = false;
};
