#include "ExtentGrid.h"

#include "Object2D.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell numbers stay well inside 32 bits (the key packs two of them).
constexpr double MostCellNumber = 1e9;
// An entity over more cells than this is kept in the list that comes with every answer.
constexpr std::int64_t MostFiledCells = 1024;
// A question over more cells than this is answered by looking at every entity.
constexpr std::int64_t MostAskedCells = 16384;

void Drop(std::vector<TObject2D*>& List, const TObject2D* E) {
  const auto it = std::find(List.begin(), List.end(), E);
  if (it == List.end()) return;
  *it = List.back();
  List.pop_back();
}

}  // namespace

TExtentGrid::TExtentGrid(double CellSize) : FCellSize(CellSize) {}

TExtentGrid::~TExtentGrid() {
  for (auto& [e, filed] : FFiled) const_cast<TObject2D*>(e)->FFiledIn = nullptr;
}

std::uint64_t TExtentGrid::Key(std::int64_t X, std::int64_t Y) {
  return (std::uint64_t(std::uint32_t(std::int32_t(X))) << 32) | std::uint32_t(std::int32_t(Y));
}

TExtentGrid::RCells TExtentGrid::CellsOf(const TBox& Box, std::int64_t Margin, std::int64_t MostCells) const {
  RCells c;
  // Written so that a NaN anywhere fails every test.
  if (!(Box.Left <= Box.Right && Box.Bottom <= Box.Top)) return c;
  const double x0 = std::floor(Box.Left / FCellSize), x1 = std::floor(Box.Right / FCellSize);
  const double y0 = std::floor(Box.Bottom / FCellSize), y1 = std::floor(Box.Top / FCellSize);
  for (double v : {x0, x1, y0, y1})
    if (!(std::fabs(v) < MostCellNumber)) return c;
  c = {std::int64_t(x0) - Margin, std::int64_t(y0) - Margin, std::int64_t(x1) + Margin, std::int64_t(y1) + Margin,
       false};
  if ((c.X1 - c.X0 + 1) * (c.Y1 - c.Y0 + 1) > MostCells) c = RCells{};
  return c;
}

void TExtentGrid::Put(TObject2D& E, const RCells& C) {
  if (C.Wide) {
    FWide.push_back(&E);
    return;
  }
  for (std::int64_t x = C.X0; x <= C.X1; ++x)
    for (std::int64_t y = C.Y0; y <= C.Y1; ++y) FCells[Key(x, y)].push_back(&E);
}

void TExtentGrid::Take(TObject2D& E, const RCells& C) {
  if (C.Wide) return Drop(FWide, &E);
  for (std::int64_t x = C.X0; x <= C.X1; ++x)
    for (std::int64_t y = C.Y0; y <= C.Y1; ++y) {
      const auto it = FCells.find(Key(x, y));
      if (it == FCells.end()) continue;
      Drop(it->second, &E);
      if (it->second.empty()) FCells.erase(it);
    }
}

void TExtentGrid::File(TObject2D& E, std::uint64_t Order) {
  if (E.FFiledIn && E.FFiledIn != this) E.FFiledIn->Unfile(E);
  if (E.FFiledIn == this) Unfile(E);
  const RCells c = CellsOf(E.Extent(), 0, MostFiledCells);
  Put(E, c);
  FFiled[&E] = {c, Order};
  E.FFiledIn = this;
}

void TExtentGrid::Unfile(TObject2D& E) {
  const auto it = FFiled.find(&E);
  if (it == FFiled.end()) return;
  Take(E, it->second.Cells);
  FFiled.erase(it);
  E.FFiledIn = nullptr;
}

void TExtentGrid::Refile(TObject2D& E) {
  const auto it = FFiled.find(&E);
  if (it == FFiled.end()) return;
  const RCells c = CellsOf(E.Extent(), 0, MostFiledCells);
  if (c == it->second.Cells) return;
  Take(E, it->second.Cells);
  Put(E, c);
  it->second.Cells = c;
}

bool TExtentGrid::Filed(const TObject2D& E) const { return E.FFiledIn == this; }

std::uint64_t TExtentGrid::Order(const TObject2D& E) const {
  const auto it = FFiled.find(&E);
  return it == FFiled.end() ? 0 : it->second.Order;
}

void TExtentGrid::SetOrder(TObject2D& E, std::uint64_t Order) {
  const auto it = FFiled.find(&E);
  if (it != FFiled.end()) it->second.Order = Order;
}

bool TExtentGrid::Near(const TBox& Box, std::vector<TObject2D*>& Out) const {
  Out.clear();
  // One cell more on every side: a box that meets another only at an edge, or by less than the
  // rounding of the division, still shares a cell with it.
  const RCells c = CellsOf(Box, 1, MostAskedCells);
  if (c.Wide) return false;
  std::vector<std::pair<std::uint64_t, TObject2D*>> found;
  auto take = [&](TObject2D* e) { found.emplace_back(FFiled.find(e)->second.Order, e); };
  for (std::int64_t x = c.X0; x <= c.X1; ++x)
    for (std::int64_t y = c.Y0; y <= c.Y1; ++y)
      if (const auto it = FCells.find(Key(x, y)); it != FCells.end())
        for (TObject2D* e : it->second) take(e);
  for (TObject2D* e : FWide) take(e);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  Out.reserve(found.size());
  for (const auto& f : found) Out.push_back(f.second);
  return true;
}
