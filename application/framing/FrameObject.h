// A framing stick: one roll-formed steel member of a frame (a plate or a stud), drawn as a
// rectangle in the frame's drawing. It adds to the geometric stick which side is the web and which
// the lip (the flip), the tool operations the roll-former punches into it, automatic and explicit
// chamfers at its ends, boxing and reinforcing pieces, the automatic trimming of its ends against
// the sticks it meets, and its stream form.
//
// The operations are derived data: CreateOperations makes them anew from the geometry of the
// whole frame each time the frame's drawing is drawn or exported.
#pragma once

#include "Segment2D.h"
#include "Stick.h"
#include "config/ConfigTypes.h"
#include "output/PluginRecords.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TConfiguration;
class TFrameEntities;
class TFrameShapes;
class TOperation;
class TPolyLine;
class TRFMObject;
class TSectionInfo;
class TToolData;
struct RClassification;

enum TFrameFlag : std::uint8_t { flgChamferStart = 1, flgChamferEnd = 2, flgBoxedEnds = 4 };

// Which sides of the other sticks ClosestStickSide tests.
enum class TSideTest : std::uint8_t { stSide1Only, stSide2Only, stAny, stClosestToOther, stFurthestToOther };

class TFrameObject : public TStick, public IStick {
 public:
  ~TFrameObject() override;

  // TStick's body, then the fields of the framing stick and its pieces.
  void Store(TDStream& S) const;

  // ---- kind, section and configuration -------------------------------------------------------
  TSectionType Kind() const { return FKind; }
  bool IsPlate() const { return FKind == TSectionType::stPlate; }
  virtual const TSectionInfo& SectionInfo() const = 0;
  // The machine configuration of the frame that owns the stick's drawing; null when the frame
  // has none. Raises "*** No configuration found ***" without an owner frame.
  TConfiguration* Configuration() const;
  // The same without raising: null without an owner frame.
  TConfiguration* ConfigurationOrNull() const;
  // A new stick of this one's class along the line (a box piece).
  virtual std::unique_ptr<TFrameObject> CreateFromLineLike(std::string_view aName, const TLine2D& aLine,
                                                           const TCoord2D* P, const TConfiguration* aConfig,
                                                           bool IsFlipped) const = 0;

  // ---- sides --------------------------------------------------------------------------------------
  bool GetFlipped() const;
  // The flip rule with a given configuration (null: the stored flip).
  virtual bool FlippedWith(const TConfiguration* Config) const;
  TLine2D* GetWebSide() const;
  TLine2D* GetLipSide() const;
  virtual TLine2D* WebSideWith(const TConfiguration* Config) const;
  virtual TLine2D* LipSideWith(const TConfiguration* Config) const;
  // nil for ctDontCare, else the lip or web side.
  TLine2D* GetSide(TCoordType t) const;
  // +1 flipped, -1 not: the web side moved by sign x d moves d towards the lip side.
  int GetSign() const { return GetFlipped() ? 1 : -1; }
  static int SignOf(bool Flipped) { return Flipped ? 1 : -1; }
  void Flip() { FFlipped = !GetFlipped(); }
  bool Flipped() const { return GetFlipped(); }

  // ---- pieces and stored state ----------------------------------------------------------------
  TFrameObject* StartBox() const { return FStartBox.get(); }
  TFrameObject* EndBox() const { return FEndBox.get(); }
  TFrameObject* Boxing() const { return FBoxing.get(); }
  TFrameObject* Reinforcing() const { return FReinforcing.get(); }
  bool IsBoxing() const { return FIsBoxing; }
  void SetIsBoxing(bool Value) { FIsBoxing = Value; }
  std::uint8_t Flags() const { return FFlags; }  // TFrameFlag bits
  bool IsNewObject() const { return FIsNewObject; }
  void SetIsNewObject(bool Value) { FIsNewObject = Value; }
  // The flip as stored, before a configuration's rule applies.
  bool StoredFlip() const { return FFlipped; }
  void SetStoredFlip(bool Value) { FFlipped = Value; }
  bool HasAltFlange() const { return FHasAltFlange; }
  void SetHasAltFlange(bool Value) { FHasAltFlange = Value; }
  bool BypassCleanConnection() const { return FBypassCleanConnection; }
  void SetBypassCleanConnection(bool Value) { FBypassCleanConnection = Value; }
  bool DoubleDimple() const { return FDoubleDimple; }
  void SetDoubleDimple(bool Value) { FDoubleDimple = Value; }
  bool ExplicitChamferStart() const { return FExplicitChamferStart; }
  bool ExplicitChamferEnd() const { return FExplicitChamferEnd; }
  const std::vector<bool>& OKArray() const { return FOKArray; }
  const std::vector<std::unique_ptr<RMatingConnection>>& MatingConnections() const { return FMatingConnections; }
  // The reinforcing piece's length, offset from the start and fit.
  double RForceLength() const { return FRForceLength; }
  void SetRForceLength(double Value) { FRForceLength = Value; }
  double RForceOffset() const { return FRForceOffset; }
  void SetRForceOffset(double Value) { FRForceOffset = Value; }
  bool RForceTight() const { return FRForceTight; }
  void SetRForceTight(bool Value) { FRForceTight = Value; }

  // ---- properties ---------------------------------------------------------------------------------
  bool Boxed() const { return FBoxed; }
  void SetBoxed(bool Value);
  bool BoxedEnds() const { return FFlags & flgBoxedEnds; }
  void SetBoxedEnds(bool Value);
  bool Reinforced() const { return FReinforced; }
  void SetReinforced(bool Value);
  bool NoExport() const { return FNoExport; }
  void SetNoExport(bool Value);
  bool GetChamferStart() const;
  bool GetChamferEnd() const;
  // With a known configuration and whether its active tools hold "Chamfer".
  bool ChamferStartWith(bool HasChamferTool) const {
    return HasChamferTool && ((FFlags & flgChamferStart) || FExplicitChamferStart);
  }
  bool ChamferEndWith(bool HasChamferTool) const {
    return HasChamferTool && ((FFlags & flgChamferEnd) || FExplicitChamferEnd);
  }
  void SetChamferStart(bool Value);
  void SetChamferEnd(bool Value);
  bool ChamferStartLocked() const { return FFlags & flgChamferStart; }
  bool ChamferEndLocked() const { return FFlags & flgChamferEnd; }
  void SetExplicitChamferStart(bool Value);
  void SetExplicitChamferEnd(bool Value);
  TFrameEntities* GetOwner() const;
  double GetMaterial() const;
  int GetFastenings();

  // ---- overrides --------------------------------------------------------------------------------------
  double GetWidth(const TConfiguration* aConfig) const override;
  int IDSize() const override;
  int GetFontSize() const override;
  void SetLabelGrip() override;
  void AutoSnap(TWhichEnd Which) override;
  void SetOwner(TDCollection* Value) override;
  void CalculateParameters() override;
  std::unique_ptr<TObject2D> Clone() const override;
  void Draw(TCADDraw& aCAD) override;
  void DrawID(TCADDraw& aCAD) override;
  bool EndSnap(const RSnapResult& SnapData, bool isNew) override;
  void Mirror(const TLine2D& Axis) override;
  bool TrimExtend(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                  TOwnedEntities* Replacements) override;

  // ---- IStick ----------------------------------------------------------------------------------------
  RStickData RForceStickData() override;
  RStickData StickData() override;
  RStickData BoxingStickData() override;
  RStickData StartBoxData() override;
  RStickData EndBoxData() override;
  double DistToNearestDimple(const RPoint2D& aPoint) override;

  // ---- operations ------------------------------------------------------------------------------------
  RClassification ClassifyIntersection(TObject2D& Item);
  const TDCollection& Operations() const { return *FOperations; }  // of TOperation
  bool OperationsValid() const { return FOperationsValid; }
  void AddOperation(std::unique_ptr<TOperation> Op);
  // Clears OperationsValid and every truss-hole request.
  void InvalidateOperations();
  void CreateOperations();
  // The same while the operations of the whole frame are made, with the frame's kept stick shapes.
  void CreateOperations(TFrameShapes* Shapes);
  void EliminateTags(const TConfiguration& Config);
  void CheckReinforcing();
  // The outline of an end with its chamfers (cached until the geometry or the chamfer changes).
  TPolyLine& EndWithChamfers(TWhichEnd w) const;
  // The same outline as segments.
  const std::vector<RSeg>& EndOutline(TWhichEnd w, bool Chamfered, const TConfiguration* Config) const;
  // The crossings of this stick's dimple line (centre line) with those of the other framing
  // sticks of the drawing, in drawing order.
  std::vector<RPoint2D> Getd1d1(const TConfiguration& aConfig) const;
  std::vector<RPoint2D> GetCC(const TConfiguration& aConfig) const;
  // The web side moved by sign x D towards the lip side, for the given configuration.
  RSeg WebLine(const TConfiguration* Config, double D) const;

  // Automatic end trimming.
  TLine2D* ClosestStickSide(TWhichEnd TestEnd, TSideTest TestType, TFrameObject*& Stick, double& Dist) const;
  void MakeCleanConnection(TFrameObject& Other, TWhichEnd Which);

  // ---- boxing and reinforcing pieces --------------------------------------------------------------
  bool ReinforcedAt(double aDist) const;
  std::unique_ptr<TFrameObject> MakeBoxingStick(bool MakeDimples);
  void MakeBoxedEndSticks(bool MakeDimples);
  std::unique_ptr<TFrameObject> MakeReinforcingSection(bool MakeDimples);
  void CreateBoxedSectionDimples(TFrameObject* Box, bool IsD1, double Offset, const TConfiguration& Config,
                                 double Spacing);
  void CopyOperation(const TOperation* Original, TFrameObject& Target) const;
  // The difference of flanges between the stick's section and its boxing piece's.
  double FlangeDifference(const TConfiguration& Config) const;

  // ---- machine output ------------------------------------------------------------------------------
  // The stick's record for Quantity frames (twice as many when boxed).
  std::unique_ptr<TRFMObject> MakeRFMObject(std::uint16_t Quantity) const;
  // The reinforcing piece's record, or nil without a piece.
  std::unique_ptr<TRFMObject> MakeRForceRFMObject(std::uint16_t Quantity) const;

  // ---- truss holes -----------------------------------------------------------------------------------
  bool GetTrussHolePosition(TFrameObject& Connectee, RPoint2D& P);
  void CreateTrussHoles(TFrameObject& Connectee);
  bool CreateMatingTrussHoles(TFrameObject& Connectee);

 protected:
  std::unique_ptr<TFrameObject> FEndBox;
  bool FBoxed = false;
  bool FExplicitChamferEnd = false;
  bool FExplicitChamferStart = false;
  bool FIsNewObject = false;
  std::uint8_t FFlags = 0;  // TFrameFlag bits
  bool FNoExport = false;
  bool FReinforced = false;
  bool FHasAltFlange = false;  // stored and copied; nothing reads it
  std::vector<bool> FOKArray;  // dimple rows of a boxed section already made
  std::unique_ptr<TFrameObject> FStartBox;
  bool FFlipped = false;
  bool FIsBoxing = false;
  std::unique_ptr<TFrameObject> FBoxing;
  bool FBypassCleanConnection = false;
  bool FDoubleDimple = false;
  std::vector<std::unique_ptr<RMatingConnection>> FMatingConnections;
  std::unique_ptr<TDCollection> FOperations;  // of TOperation
  bool FOperationsValid = false;
  std::unique_ptr<TFrameObject> FReinforcing;
  double FRForceLength = 100;
  double FRForceOffset = 0;
  bool FRForceTight = false;

  TFrameObject(TSectionType aKind, std::string_view aName, const RPoint2D& sP, const RPoint2D& eP,
               const RSnapResult* snapData, const TConfiguration* aConfig, bool IsFlipped);
  TFrameObject(TSectionType aKind, std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
               const TConfiguration* aConfig, bool IsFlipped);
  TFrameObject(TSectionType aKind, TDStream& S);
  TFrameObject(TSectionType aKind, TEmpty);
  // The width of a stick of this kind in the configuration (0 without one).
  static double WidthFor(TSectionType aKind, const TConfiguration* aConfig);

 private:
  void CreateLists();
  void LoadFields(TDStream& S);
  void FreePieces();
  std::unique_ptr<TFrameObject> LoadPiece(TDStream& S) const;
  const TFrameObject& PieceForStore(std::unique_ptr<TFrameObject>& Piece, bool Reinforcing) const;
  RStickData GetStickData(TFrameObject* Piece, std::string_view Suffix);
  std::unique_ptr<TFrameObject> MakeBodyPiece(const TConfiguration& Config);
  std::string PieceName(const char* Which) const;
  void ExtendToKeepClear(TWhichEnd Which, const std::vector<RPoint2D>& FPoints, double Minimum);
  bool DimpleFound(const TFrameObject& Other, const TConfiguration& Config) const;
  std::vector<RPoint2D> CrossingsWithOthers(const TConfiguration& aConfig, bool CentreLines) const;
  const TFastener* TrussHoleFastener(const TConfiguration& Config, const TFrameObject& A, const RPoint2D& P) const;

  TSectionType FKind;
  struct TOutlineCache {
    bool Valid = false;
    bool Chamfered = false;
    std::vector<RSeg> Segs;
    std::unique_ptr<TPolyLine> Line;
  };
  mutable TOutlineCache FEnds[2];
};

// A framing stick of a drawing entity, or nil.
inline TFrameObject* AsFrameObject(TObject* O) { return dynamic_cast<TFrameObject*>(O); }
