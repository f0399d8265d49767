#include "ToolPictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/Actions.h"
#include "gui/Controls.h"

namespace {

using TStroke = std::array<int, 4>;  // x1, y1, x2, y2

constexpr std::uint32_t ToolInk = 0xFF000080u;  // navy
constexpr std::uint32_t Red = 0xFFC00000u;
constexpr std::uint32_t Brown = 0xFF804000u;
constexpr std::uint32_t Green = 0xFF008000u;

struct RToolPicture {
  std::string_view Action;
  std::uint32_t Argb;
  std::vector<TStroke> Strokes;
};

const std::vector<RToolPicture>& Pictures() {
  static const std::vector<RToolPicture> pictures{
      // project tool bar
      {"acDeleteSelected", Red, {{3, 3, 12, 12}, {4, 3, 12, 11}, {12, 3, 3, 12}, {11, 3, 3, 11}}},
      {"acNewPlanFloor", ToolInk, {{2, 3, 13, 3}, {13, 3, 13, 12}, {13, 12, 2, 12}, {2, 12, 2, 3}, {8, 3, 8, 12}}},
      {"acNewPlanRoof", Brown, {{1, 9, 8, 2}, {8, 2, 15, 9}, {3, 9, 3, 14}, {13, 9, 13, 14}, {3, 14, 13, 14}}},
      {"acNewPlanSubFloor", ToolInk, {{1, 5, 14, 5}, {1, 10, 14, 10}, {3, 5, 3, 10}, {7, 5, 7, 10}, {11, 5, 11, 10}}},
      {"acNewPlanMiscellaneous",
       ToolInk,
       {{2, 2, 13, 2}, {13, 2, 13, 13}, {13, 13, 2, 13}, {2, 13, 2, 2}, {2, 13, 13, 2}}},
      // build window
      {"acDone",
       ToolInk,
       {{3, 2, 3, 13},
        {3, 2, 10, 2},
        {3, 13, 10, 13},
        {10, 2, 10, 5},
        {10, 10, 10, 13},
        {7, 8, 14, 8},
        {11, 5, 14, 8},
        {11, 11, 14, 8}}},
      {"acDXFIn",
       ToolInk,
       {{3, 1, 10, 1},
        {10, 1, 13, 4},
        {13, 4, 13, 14},
        {13, 14, 3, 14},
        {3, 14, 3, 1},
        {8, 5, 8, 11},
        {5, 8, 8, 11},
        {11, 8, 8, 11}}},
      {"acFrameIn", ToolInk, {{1, 3, 14, 3}, {1, 13, 14, 13}, {7, 5, 7, 11}, {4, 8, 7, 11}, {10, 8, 7, 11}}},
      {"acLayerManagement",
       ToolInk,
       {{2, 4, 8, 1},
        {8, 1, 14, 4},
        {14, 4, 8, 7},
        {8, 7, 2, 4},
        {2, 8, 8, 11},
        {8, 11, 14, 8},
        {2, 12, 8, 15},
        {8, 15, 14, 12}}},
      {"acPlate", ToolInk, {{1, 4, 14, 4}, {1, 8, 14, 8}, {1, 4, 1, 8}, {14, 4, 14, 8}}},
      {"acStud", ToolInk, {{5, 1, 5, 14}, {9, 1, 9, 14}, {5, 1, 9, 1}, {5, 14, 9, 14}}},
      {"acExplicitTool", Red, {{2, 8, 13, 8}, {2, 5, 2, 11}, {13, 5, 13, 11}, {6, 6, 9, 6}, {6, 10, 9, 10}}},
      {"acSeviceRoute", Green, {{1, 8, 14, 8}, {4, 5, 4, 11}, {4, 5, 7, 5}, {7, 5, 7, 11}, {4, 11, 7, 11}}},
      {"acBrace", ToolInk, {{1, 2, 14, 2}, {1, 13, 14, 13}, {2, 13, 13, 2}, {3, 13, 14, 3}}},
      {"acAutoExtend", ToolInk, {{1, 12, 9, 12}, {9, 3, 9, 14}, {11, 3, 11, 14}, {6, 9, 9, 12}, {6, 15, 9, 12}}},
      {"acLine2Plate", ToolInk, {{1, 4, 14, 4}, {1, 8, 14, 8}}},
      {"acLine2Stud", ToolInk, {{5, 1, 5, 14}, {9, 1, 9, 14}}},
      {"acFace2Face", ToolInk, {{2, 3, 2, 12}, {6, 3, 6, 12}, {9, 3, 9, 12}}},
      {"acBack2Back", ToolInk, {{4, 3, 4, 12}, {7, 3, 7, 12}, {11, 3, 11, 12}}},
      {"acFlipStick", ToolInk, {{3, 7, 12, 7}, {9, 4, 12, 7}, {9, 10, 12, 7}}},
      {"acPreviousFrame", ToolInk, {{11, 2, 5, 8}, {5, 8, 11, 14}, {10, 2, 4, 8}, {4, 8, 10, 14}}},
      {"acNextFrame", ToolInk, {{4, 2, 10, 8}, {10, 8, 4, 14}, {5, 2, 11, 8}, {11, 8, 5, 14}}},
      // main tool bar
      {"acQuit",
       Red,
       {{3, 2, 3, 13},
        {3, 2, 10, 2},
        {3, 13, 10, 13},
        {10, 2, 10, 5},
        {10, 10, 10, 13},
        {7, 8, 14, 8},
        {11, 5, 14, 8},
        {11, 11, 14, 8}}},
      {"acNew",
       ToolInk,
       {{3, 1, 9, 1}, {9, 1, 12, 4}, {12, 4, 12, 14}, {12, 14, 3, 14}, {3, 14, 3, 1}, {9, 1, 9, 4}, {9, 4, 12, 4}}},
      {"acReopen",
       Brown,
       {{1, 3, 5, 3},
        {5, 3, 6, 4},
        {6, 4, 12, 4},
        {12, 4, 12, 6},
        {1, 3, 1, 13},
        {1, 13, 11, 13},
        {11, 13, 14, 7},
        {14, 7, 4, 7},
        {4, 7, 1, 13}}},
      {"acSave",
       ToolInk,
       {{2, 2, 13, 2},
        {13, 2, 13, 13},
        {13, 13, 2, 13},
        {2, 13, 2, 2},
        {5, 2, 5, 6},
        {5, 6, 10, 6},
        {10, 6, 10, 2},
        {4, 9, 11, 9},
        {4, 9, 4, 13},
        {11, 9, 11, 13}}},
      {"acSaveAs",
       ToolInk,
       {{1, 2, 10, 2},
        {10, 2, 10, 11},
        {10, 11, 1, 11},
        {1, 11, 1, 2},
        {3, 2, 3, 5},
        {3, 5, 8, 5},
        {8, 5, 8, 2},
        {8, 14, 14, 8},
        {9, 14, 15, 8},
        {7, 15, 8, 14}}},
      {"acPrint",
       ToolInk,
       {{4, 1, 11, 1},
        {4, 1, 4, 5},
        {11, 1, 11, 5},
        {1, 5, 14, 5},
        {14, 5, 14, 11},
        {1, 11, 4, 11},
        {11, 11, 14, 11},
        {1, 11, 1, 5},
        {4, 9, 11, 9},
        {4, 9, 4, 14},
        {11, 9, 11, 14},
        {4, 14, 11, 14}}},
      {"acExportRFM",
       Green,
       {{1, 3, 9, 3},
        {1, 3, 1, 12},
        {1, 12, 9, 12},
        {9, 3, 9, 5},
        {9, 10, 9, 12},
        {6, 8, 14, 8},
        {11, 5, 14, 8},
        {11, 11, 14, 8}}},
      {"acExport3D",
       Brown,
       {{1, 5, 9, 5},
        {9, 5, 9, 14},
        {9, 14, 1, 14},
        {1, 14, 1, 5},
        {1, 5, 5, 1},
        {9, 5, 13, 1},
        {5, 1, 13, 1},
        {13, 1, 13, 10},
        {9, 14, 13, 10}}},
      {"acView3D",
       ToolInk,
       {{1, 8, 4, 5},
        {4, 5, 11, 5},
        {11, 5, 14, 8},
        {14, 8, 11, 11},
        {11, 11, 4, 11},
        {4, 11, 1, 8},
        {7, 7, 8, 7},
        {6, 8, 9, 8},
        {7, 9, 8, 9}}},
      {"acDXFToFrame",
       ToolInk,
       {{2, 1, 10, 1},
        {10, 1, 13, 4},
        {13, 4, 13, 14},
        {13, 14, 2, 14},
        {2, 14, 2, 1},
        {5, 5, 10, 5},
        {5, 11, 10, 11},
        {5, 5, 5, 11},
        {10, 5, 10, 11},
        {7, 5, 7, 11}}},
      {"acPlanIn",
       ToolInk,
       {{1, 10, 14, 10}, {1, 14, 14, 14}, {1, 10, 1, 14}, {14, 10, 14, 14}, {8, 1, 8, 8}, {5, 5, 8, 8}, {11, 5, 8, 8}}},
      // drawing view
      {"acCancel", Red, {{3, 3, 12, 12}, {4, 3, 12, 11}, {12, 3, 3, 12}, {11, 3, 3, 11}}},
      {"acErase", Red, {{2, 9, 7, 4}, {7, 4, 12, 9}, {12, 9, 7, 14}, {7, 14, 2, 9}, {4, 11, 9, 6}, {9, 1, 14, 6}}},
      {"acZoomWindow",
       ToolInk,
       {{1, 1, 14, 1},
        {14, 1, 14, 9},
        {1, 9, 1, 1},
        {1, 9, 6, 9},
        {9, 9, 14, 9},
        {7, 8, 7, 14},
        {7, 8, 11, 12},
        {7, 14, 9, 12},
        {9, 12, 11, 12}}},
      {"acZoomAll",
       ToolInk,
       {{4, 1, 8, 1},
        {8, 1, 11, 4},
        {11, 4, 11, 8},
        {11, 8, 8, 11},
        {8, 11, 4, 11},
        {4, 11, 1, 8},
        {1, 8, 1, 4},
        {1, 4, 4, 1},
        {10, 10, 14, 14},
        {11, 10, 15, 14},
        {4, 4, 8, 4},
        {8, 4, 8, 8},
        {8, 8, 4, 8},
        {4, 8, 4, 4}}},
      {"acZoomIn",
       ToolInk,
       {{4, 1, 8, 1},
        {8, 1, 11, 4},
        {11, 4, 11, 8},
        {11, 8, 8, 11},
        {8, 11, 4, 11},
        {4, 11, 1, 8},
        {1, 8, 1, 4},
        {1, 4, 4, 1},
        {10, 10, 14, 14},
        {11, 10, 15, 14},
        {4, 6, 8, 6},
        {6, 4, 6, 8}}},
      {"acZoomOut",
       ToolInk,
       {{4, 1, 8, 1},
        {8, 1, 11, 4},
        {11, 4, 11, 8},
        {11, 8, 8, 11},
        {8, 11, 4, 11},
        {4, 11, 1, 8},
        {1, 8, 1, 4},
        {1, 4, 4, 1},
        {10, 10, 14, 14},
        {11, 10, 15, 14},
        {4, 6, 8, 6}}},
      {"acTrimExtend", ToolInk, {{10, 1, 10, 14}, {11, 1, 11, 14}, {1, 8, 9, 8}, {6, 5, 9, 8}, {6, 11, 9, 8}}},
      {"acOffset", ToolInk, {{1, 11, 10, 2}, {5, 15, 14, 6}, {6, 6, 9, 9}, {9, 9, 9, 7}, {9, 9, 7, 9}}},
      {"acMirror",
       ToolInk,
       {{7, 0, 7, 2},
        {7, 4, 7, 6},
        {7, 8, 7, 10},
        {7, 12, 7, 14},
        {1, 12, 5, 12},
        {5, 12, 5, 4},
        {5, 4, 1, 12},
        {9, 12, 13, 12},
        {9, 12, 9, 4},
        {9, 4, 13, 12}}},
      {"acArray", ToolInk, {{1, 1, 3, 1},   {1, 3, 3, 3},   {1, 1, 1, 3},   {3, 1, 3, 3},   {7, 1, 9, 1},
                            {7, 3, 9, 3},   {7, 1, 7, 3},   {9, 1, 9, 3},   {12, 1, 14, 1}, {12, 3, 14, 3},
                            {12, 1, 12, 3}, {14, 1, 14, 3}, {1, 7, 3, 7},   {1, 9, 3, 9},   {1, 7, 1, 9},
                            {3, 7, 3, 9},   {1, 12, 3, 12}, {1, 14, 3, 14}, {1, 12, 1, 14}, {3, 12, 3, 14}}},
      {"acLayerClear",
       Red,
       {{2, 4, 8, 1},
        {8, 1, 14, 4},
        {14, 4, 8, 7},
        {8, 7, 2, 4},
        {2, 9, 7, 14},
        {7, 9, 2, 14},
        {9, 9, 14, 14},
        {14, 9, 9, 14}}},
      {"acUndo",
       ToolInk,
       {{3, 6, 11, 6}, {11, 6, 13, 8}, {13, 8, 13, 11}, {13, 11, 11, 13}, {11, 13, 6, 13}, {3, 6, 6, 3}, {3, 6, 6, 9}}},
      {"acRedo",
       ToolInk,
       {{12, 6, 4, 6}, {4, 6, 2, 8}, {2, 8, 2, 11}, {2, 11, 4, 13}, {4, 13, 9, 13}, {12, 6, 9, 3}, {12, 6, 9, 9}}},
      {"acLine", ToolInk, {{2, 13, 13, 2}, {1, 12, 3, 14}, {12, 1, 14, 3}}},
      {"acPolyLine", ToolInk, {{1, 13, 5, 4}, {5, 4, 10, 11}, {10, 11, 14, 2}}},
      {"acCircle",
       ToolInk,
       {{5, 1, 10, 1},
        {10, 1, 14, 5},
        {14, 5, 14, 10},
        {14, 10, 10, 14},
        {10, 14, 5, 14},
        {5, 14, 1, 10},
        {1, 10, 1, 5},
        {1, 5, 5, 1},
        {7, 7, 8, 8}}},
      {"acRect", ToolInk, {{2, 3, 13, 3}, {13, 3, 13, 12}, {13, 12, 2, 12}, {2, 12, 2, 3}}},
      {"acText", ToolInk, {{3, 2, 12, 2}, {3, 2, 3, 4}, {12, 2, 12, 4}, {7, 2, 7, 13}, {8, 2, 8, 13}, {5, 13, 10, 13}}},
      {"acSnapEnd", ToolInk, {{1, 14, 10, 5}, {10, 2, 14, 2}, {14, 2, 14, 6}, {14, 6, 10, 6}, {10, 6, 10, 2}}},
      {"acSnapInter",
       ToolInk,
       {{1, 1, 14, 14}, {14, 1, 1, 14}, {5, 5, 10, 5}, {10, 5, 10, 10}, {10, 10, 5, 10}, {5, 10, 5, 5}}},
      {"acSnapMidd", ToolInk, {{1, 12, 14, 12}, {4, 10, 11, 10}, {11, 10, 7, 4}, {7, 4, 4, 10}}},
      {"acSnapNear", ToolInk, {{1, 13, 14, 13}, {5, 3, 10, 3}, {10, 3, 5, 10}, {5, 10, 10, 10}, {10, 10, 5, 3}}},
      {"acDatum",
       Red,
       {{3, 1, 3, 12},
        {3, 12, 14, 12},
        {1, 3, 3, 1},
        {5, 3, 3, 1},
        {12, 10, 14, 12},
        {12, 14, 14, 12},
        {2, 11, 4, 13},
        {4, 11, 2, 13}}},
      {"acSnapGrid",
       ToolInk,
       {{1, 1, 1, 1},
        {5, 1, 5, 1},
        {9, 1, 9, 1},
        {13, 1, 13, 1},
        {1, 5, 1, 5},
        {5, 5, 5, 5},
        {9, 5, 9, 5},
        {13, 5, 13, 5},
        {1, 9, 1, 9},
        {5, 9, 5, 9},
        {9, 9, 9, 9},
        {13, 9, 13, 9},
        {1, 13, 1, 13},
        {5, 13, 5, 13},
        {9, 13, 9, 13},
        {13, 13, 13, 13},
        {5, 9, 9, 5}}},
      {"acOrthoAid", ToolInk, {{3, 1, 3, 13}, {3, 13, 14, 13}, {3, 9, 7, 9}, {7, 9, 7, 13}}},
      {"ac45Aid", ToolInk, {{2, 13, 14, 13}, {2, 13, 13, 2}, {9, 13, 9, 10}, {9, 10, 7, 8}}},
      // plan tools
      {"acExternalWalls",
       ToolInk,
       {{1, 1, 14, 1},
        {14, 1, 14, 14},
        {14, 14, 1, 14},
        {1, 14, 1, 1},
        {3, 3, 12, 3},
        {12, 3, 12, 12},
        {12, 12, 3, 12},
        {3, 12, 3, 3}}},
      // the walls toggle until a plan shows which walls it makes
      {"acLocation",
       ToolInk,
       {{1, 1, 14, 1},
        {14, 1, 14, 14},
        {14, 14, 1, 14},
        {1, 14, 1, 1},
        {3, 3, 12, 3},
        {12, 3, 12, 12},
        {12, 12, 3, 12},
        {3, 12, 3, 3}}},
      {"acInternalWalls",
       ToolInk,
       {{1, 1, 14, 1}, {14, 1, 14, 14}, {14, 14, 1, 14}, {1, 14, 1, 1}, {6, 1, 6, 14}, {9, 1, 9, 14}}},
      {"acLine2Wall",
       ToolInk,
       {{1, 2, 5, 2},
        {9, 2, 14, 2},
        {8, 4, 8, 8},
        {6, 6, 8, 8},
        {10, 6, 8, 8},
        {1, 10, 14, 10},
        {1, 14, 14, 14},
        {1, 10, 1, 14},
        {14, 10, 14, 14},
        {6, 10, 6, 14},
        {10, 10, 10, 14}}},
      {"acWall",
       ToolInk,
       {{1, 3, 14, 3}, {1, 12, 14, 12}, {1, 3, 1, 12}, {14, 3, 14, 12}, {5, 3, 5, 12}, {10, 3, 10, 12}}},
      {"acLine2Truss",
       Brown,
       {{1, 2, 5, 2},
        {9, 2, 14, 2},
        {8, 4, 8, 7},
        {6, 5, 8, 7},
        {10, 5, 8, 7},
        {1, 14, 14, 14},
        {1, 14, 8, 9},
        {8, 9, 14, 14},
        {8, 9, 8, 14}}},
      {"acTruss",
       Brown,
       {{1, 12, 14, 12}, {1, 12, 8, 4}, {8, 4, 14, 12}, {8, 4, 8, 12}, {4, 12, 8, 8}, {11, 12, 8, 8}}},
      {"acLine2SubFloor",
       ToolInk,
       {{1, 2, 5, 2},
        {9, 2, 14, 2},
        {8, 4, 8, 7},
        {6, 5, 8, 7},
        {10, 5, 8, 7},
        {1, 9, 14, 9},
        {1, 14, 14, 14},
        {3, 9, 3, 14},
        {8, 9, 8, 14},
        {12, 9, 12, 14}}},
      {"acSubFloorFrame", ToolInk, {{1, 3, 14, 3}, {1, 12, 14, 12}, {3, 3, 3, 12}, {7, 3, 7, 12}, {11, 3, 11, 12}}},
      {"acFloorPanel",
       ToolInk,
       {{1, 3, 14, 3}, {14, 3, 14, 12}, {14, 12, 1, 12}, {1, 12, 1, 3}, {1, 12, 10, 3}, {5, 12, 14, 3}}},
      {"acLine2Misc",
       ToolInk,
       {{1, 2, 5, 2},
        {9, 2, 14, 2},
        {8, 4, 8, 7},
        {6, 5, 8, 7},
        {10, 5, 8, 7},
        {2, 9, 13, 9},
        {13, 9, 13, 14},
        {13, 14, 2, 14},
        {2, 14, 2, 9},
        {2, 14, 13, 9}}},
      {"acMiscellaneousFrame",
       ToolInk,
       {{2, 2, 13, 2}, {13, 2, 13, 13}, {13, 13, 2, 13}, {2, 13, 2, 2}, {2, 13, 13, 2}, {2, 2, 13, 13}}},
      {"acAutoBuild",
       Green,
       {{1, 3, 14, 3},
        {1, 12, 14, 12},
        {1, 3, 1, 12},
        {14, 3, 14, 12},
        {5, 3, 5, 12},
        {10, 3, 10, 12},
        {1, 12, 5, 3},
        {10, 12, 14, 3}}},
      {"acConfirmFrameOK", Green, {{2, 8, 6, 12}, {6, 12, 13, 3}, {2, 9, 6, 13}, {6, 13, 13, 4}}},
      {"acAutoDimension",
       ToolInk,
       {{1, 10, 14, 10}, {1, 7, 1, 13}, {14, 7, 14, 13}, {5, 6, 7, 1}, {7, 1, 9, 6}, {6, 4, 8, 4}}},
      {"acAutoRoof",
       Brown,
       {{1, 3, 14, 3},
        {14, 3, 14, 12},
        {14, 12, 1, 12},
        {1, 12, 1, 3},
        {1, 3, 5, 7},
        {14, 3, 10, 7},
        {1, 12, 5, 8},
        {14, 12, 10, 8},
        {5, 7, 10, 7},
        {5, 8, 10, 8}}},
      {"acBreakFrame", Red, {{1, 4, 6, 4}, {1, 11, 6, 11}, {9, 4, 14, 4}, {9, 11, 14, 11}, {6, 2, 9, 13}}},
      {"acVRMLObject",
       Brown,
       {{1, 5, 9, 5},
        {9, 5, 9, 14},
        {9, 14, 1, 14},
        {1, 14, 1, 5},
        {1, 5, 5, 1},
        {9, 5, 13, 1},
        {5, 1, 13, 1},
        {13, 1, 13, 10},
        {9, 14, 13, 10},
        {3, 9, 7, 9}}},
  };
  return pictures;
}

const std::vector<TStroke>& StrokesOf(std::string_view ActionName) {
  static const std::vector<TStroke> none;
  for (const RToolPicture& p : Pictures())
    if (p.Action == ActionName) return p.Strokes;
  return none;
}

gui::TRasterImage StrokePicture(const std::vector<TStroke>& Strokes, std::uint32_t Argb) {
  gui::TRasterImage image(16, 16, 0x00FFFFFFu);
  for (const TStroke& s : Strokes) {
    const int steps = std::max(std::abs(s[2] - s[0]), std::abs(s[3] - s[1]));
    for (int i = 0; i <= steps; ++i)
      image.Set(s[0] + (steps ? (s[2] - s[0]) * i / steps : 0), s[1] + (steps ? (s[3] - s[1]) * i / steps : 0), Argb);
  }
  return image;
}

// A caption without its hot-key marks ("Save &As..." is "Save As...", "&&" a plain "&").
std::string StripHotKey(const std::string& Caption) {
  std::string text;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&' && ++i == Caption.size()) break;  // the mark goes, the letter after it stays
    text += Caption[i];
  }
  return text;
}

// A lamp: a disc of the colour with a dark rim.
gui::TRasterImage LampPicture(std::uint32_t Argb) {
  gui::TRasterImage image(16, 16, 0x00FFFFFFu);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double dx = x - 7.5, dy = y - 7.5, r2 = dx * dx + dy * dy;
      if (r2 <= 5.0 * 5.0)
        image.Set(x, y, Argb);
      else if (r2 <= 6.2 * 6.2)
        image.Set(x, y, 0xFF404040u);
    }
  return image;
}

}  // namespace

gui::TRasterImage ToolPicture(std::string_view ActionName) {
  for (const RToolPicture& p : Pictures())
    if (p.Action == ActionName) return StrokePicture(p.Strokes, p.Argb);
  return {};
}

int AddToolPicture(gui::TImageList& Images, std::string_view ActionName) {
  gui::TRasterImage image = ToolPicture(ActionName);
  return image.Width ? Images.Add(std::move(image)) : -1;
}

void GiveToolButtonsPictures(gui::TControl& Bar, gui::TImageList* Fallback) {
  if (!Bar.Images() && Fallback) Bar.SetImages(Fallback);
  gui::TImageList* images = Bar.Images();
  for (std::size_t i = 0; i < Bar.ChildCount(); ++i) {
    gui::TControl& button = Bar.Child(i);
    if (button.Kind() != gui::TControlKind::ToolButton || button.ButtonStyle() == gui::TToolButtonStyle::tbsSeparator ||
        button.ButtonStyle() == gui::TToolButtonStyle::tbsDivider)
      continue;
    gui::TAction* action = button.Action();
    // A button of no action is named after the one it stands for ("tbPrint": "acPrint").
    const std::string name =
        action ? action->Name() : "ac" + button.Name().substr(std::min<std::size_t>(2, button.Name().size()));
    if (images && (button.ImageIndex() < 0 || button.ImageIndex() >= images->Count()))
      if (gui::TRasterImage picture = ToolPicture(name); picture.Width) button.SetImageIndex(images->Add(picture));
    // A button that shows only its picture names itself in its tool tip.
    if (action && action->Hint().empty())
      action->SetHint(StripHotKey(action->Caption()));
    else if (!action && button.Hint().empty())
      button.SetHint(StripHotKey(button.Caption()));
  }
}

void AddProjectTreePictures(gui::TImageList& Images) {
  const std::vector<TStroke> project{{1, 3, 6, 3},    {6, 3, 8, 5},  {8, 5, 14, 5}, {14, 5, 14, 13},
                                     {14, 13, 1, 13}, {1, 13, 1, 3}, {1, 7, 14, 7}};
  const std::vector<TStroke> wallFrame{{2, 2, 13, 2},   {2, 13, 13, 13}, {2, 2, 2, 13},
                                       {13, 2, 13, 13}, {6, 2, 6, 13},   {9, 2, 9, 13}};
  const std::vector<TStroke> truss{{1, 12, 14, 12}, {1, 12, 8, 4}, {8, 4, 14, 12},
                                   {8, 4, 8, 12},   {4, 12, 8, 8}, {11, 12, 8, 8}};
  const gui::TRasterImage empty(16, 16, 0x00FFFFFFu);
  const gui::TRasterImage pictures[] = {
      StrokePicture(project, Brown),                                // 0 project
      StrokePicture(StrokesOf("acNewPlanFloor"), ToolInk),          // 1 floor plan
      StrokePicture(StrokesOf("acNewPlanRoof"), Brown),             // 2 roof plan
      StrokePicture(wallFrame, ToolInk),                            // 3 wall frame
      StrokePicture(truss, Brown),                                  // 4 truss
      LampPicture(0xFF808080u),                                     // 5 unbuilt
      LampPicture(0xFF008000u),                                     // 6 built
      LampPicture(0xFFFF0000u),                                     // 7 to be rebuilt
      empty,                                                        // 8
      empty,                                                        // 9
      StrokePicture(StrokesOf("acNewPlanSubFloor"), ToolInk),       // 10 sub-floor
      StrokePicture(StrokesOf("acNewPlanMiscellaneous"), ToolInk),  // 11 miscellaneous
      empty,                                                        // 12
      empty,                                                        // 13
      LampPicture(0xFFFFFF00u),                                     // 14 pre-processed
  };
  for (const gui::TRasterImage& p : pictures) Images.Add(p);
}
