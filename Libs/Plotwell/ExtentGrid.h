// The extents of a drawing's entities of the classes that ask for it (TObject2D::FiledByExtent),
// filed on a uniform grid, so that a question "which of them lie near this box" looks at a few
// cells instead of every entity of the drawing. The drawing files an entity as it comes in and
// takes it out as it leaves; the entity refiles itself whenever its extent is written
// (TObject2D::ExtentChanged), so the grid always holds each entity's current Extent().
// Each filed entity also carries a number that grows with its place in the drawing, kept by the
// drawing as entities come and go, so that the entities found come back in the drawing's order.
#pragma once

#include "Primitives.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TObject2D;

class TExtentGrid {
 public:
  // Cells of CellSize drawing units a side.
  explicit TExtentGrid(double CellSize);
  // Every entity still filed forgets the grid.
  ~TExtentGrid();
  TExtentGrid(const TExtentGrid&) = delete;
  TExtentGrid& operator=(const TExtentGrid&) = delete;

  // Files E under its extent with its place number; an entity filed already is filed again.
  void File(TObject2D& E, std::uint64_t Order);
  void Unfile(TObject2D& E);
  // E's extent was written: its cells follow it.
  void Refile(TObject2D& E);
  bool Filed(const TObject2D& E) const;
  std::uint64_t Order(const TObject2D& E) const;
  void SetOrder(TObject2D& E, std::uint64_t Order);
  int Count() const { return int(FFiled.size()); }

  // Every filed entity whose extent meets Box (edges touching count), in the order of their
  // place numbers; others near it may come too, so the caller tests each. False, and Out left
  // empty, for a box the grid cannot answer (not a number, infinite, or over very many cells):
  // the caller then looks at every entity itself.
  bool Near(const TBox& Box, std::vector<TObject2D*>& Out) const;

 private:
  // The cells of a box grown by Margin cells on every side, or Wide: not finite, inverted, or
  // over more than MostCells cells (a filed entity so wide comes with every answer).
  struct RCells {
    std::int64_t X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;
    bool Wide = true;
    bool operator==(const RCells&) const = default;
  };
  struct RFiled {
    RCells Cells;
    std::uint64_t Order = 0;
  };
  RCells CellsOf(const TBox& Box, std::int64_t Margin, std::int64_t MostCells) const;
  void Put(TObject2D& E, const RCells& C);
  void Take(TObject2D& E, const RCells& C);
  static std::uint64_t Key(std::int64_t X, std::int64_t Y);

  double FCellSize;
  std::unordered_map<const TObject2D*, RFiled> FFiled;
  std::unordered_map<std::uint64_t, std::vector<TObject2D*>> FCells;
  std::vector<TObject2D*> FWide;
};
