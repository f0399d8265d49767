// Automatic dimensioning: the user selects objects, draws a reference line across them and picks
// a location; the command finds where the reference line crosses each selected stick, wall, line,
// rectangle or polygon, sorts the crossings along the reference line and places a chain (or, in
// baseline mode, a stack) of dimensions between successive crossings at the location, as one undo
// step. It then waits for the next selection. Style, crossing rule, text size, baseline mode and
// precision are typed parameters remembered in the settings.
#pragma once

#include "Plotwell/Commands/AddCommand.h"
#include "Plotwell/Coord2D.h"
#include "Plotwell/Dimension.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TLine2D;

enum class TAutoDimensionIntersectionRule : std::uint8_t { adirFront, adirMiddle, adirBack, adirFrontAndBack };

enum class TAutoDimensionStates : std::uint8_t {
  adsCheckParameters = 0,
  adsCheckOptions = 1,
  adsGetRefStart = 2,
  adsGetRefEnd = 3,
  adsGetDimLocation = 4,
  adsCreateDims = 5,
  adsSelectObjects = 9,
};

// Orders points by their distance from RefStart, nearer first.
class TCoordComparer {
 public:
  explicit TCoordComparer(const RPoint2D& aRefStart) : RefStart(aRefStart) {}
  // 1 when Left is farther than Right, -1 when nearer, 0 when as far.
  int Compare(const RPoint2D& Left, const RPoint2D& Right) const;
  bool operator()(const RPoint2D& Left, const RPoint2D& Right) const { return Compare(Left, Right) < 0; }
  RPoint2D RefStart;
};

class TAutoDimensionCommand : public TPlaceEntityCommand {
 public:
  TAutoDimensionCommand(gui::TAction& anAction, TCmdCADView& View);
  ~TAutoDimensionCommand() override;
  std::string GetKey() override { return "AUTO_DIMENSION"; }
  void Cancel() override;
  void StateExecute(const RSnapResult& Data, const TCoord2D& CursorPos, std::string_view Chars,
                    TInfoType Info) override;
  void OnActionExecute(TObject* Sender) override;

  // The crossings of the reference line with one object, by the rule (sticks and walls) or all of
  // them (lines, rectangles, polygons); nothing for other objects.
  static std::vector<RPoint2D> Crossings(const TObject2D& Object, const TLine2D& RefLine,
                                         TAutoDimensionIntersectionRule Rule);

  TAutoDimensionStates State() const { return AutoDimensionState; }
  TAutoDimensionStates AutoDimensionState = TAutoDimensionStates::adsCheckParameters;
  RPoint2D DimLocation;
  std::int8_t DimPrecision = -2;
  double DimSize = 100.0;
  TDimensionStyle DimStyle = TDimensionStyle::dsAligned;
  TAutoDimensionIntersectionRule IntersectionRule = TAutoDimensionIntersectionRule::adirFront;
  bool UseBaseLine = false;

 private:
  void CreateParameters();
  void TakeOption(std::string_view Chars);
  void StoreParameters();
  void AskForObjects();
  void TakeSelection();
  void StartRefLine(const RSnapResult& Data);
  void EndRefLine(const RSnapResult& Data);
  void CreateDims();
  // The chain between successive crossings; zero-length dimensions are dropped.
  std::vector<TDimension*> MakeChain(const std::vector<RPoint2D>& Points);
  void LineUp(const std::vector<TDimension*>& Dims);
  // Moves the whole chain to the location; answers the distance moved.
  RPoint2D MoveToLocation(const std::vector<TDimension*>& Dims);
  void StackBaseLines(const std::vector<TDimension*>& Dims, const RPoint2D& Moved);

  TLine2D* RefLine = nullptr;                // in the drawing while it is drawn
  std::unique_ptr<TObject2D> FOwnedRefLine;  // out of the drawing once drawn
  std::unique_ptr<TDCollectionView> SelectedItems;
  std::vector<RPoint2D> IntersectionList;
};
