// Turns a group of closed 3D polygons into one new frame of a plan: the first polygon fixes the
// frame's plane, its line on the plan, its length, pitch and elevation; every polygon, the first
// included, is laid into that plane and placed in the frame's drawing as a 2D polygon of its
// elevation (a wall modelled in 3D becomes a frame carrying its outline and openings).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "PolygonResult.h"

class IMorvanta;

// The destination plan: its handle, its kind (the type of frame made) and its elevation.
struct TEnvelopePlan {
  std::uint32_t Handle = 0;
  std::uint8_t Kind = 0;
  double Elevation = 0;
};

using TPolygonResults = std::vector<std::unique_ptr<TPolygonResult>>;

class TEnvelopeConverter {
 public:
  std::function<std::shared_ptr<IMorvanta>()> CADFactory;
  // Tells the window that shows the plan's drawing to refresh; unset when none does.
  std::function<void(std::uint32_t Plan)> PostRefresh;

  // Builds one frame from the polygons and frees them (the entries become null, the list stays
  // the caller's). Nothing happens for a null or empty list. When the first polygon spans no
  // plane, or an automation call fails, an exception says why, nothing more is placed and the
  // polygons stay in the list.
  void Process(const TEnvelopePlan& Plan, TPolygonResults* Data);

  TMatrix4f ElevationTransform = IdentityMatrix();  // world points to the frame's elevation
  TPolygonResults* Polygons = nullptr;
  std::shared_ptr<IMorvanta> CADIF;
  TEnvelope NormalisedEnvelope;  // the first polygon in elevation coordinates
  double Pitch = 0;              // degrees: from the first polygon's normal to vertical Z, less 90
  TEnvelopePlan CurrentPlan;
  std::uint32_t CurrentFrame = 0;

 private:
  void MakeElevationTransform(const TEnvelope& E);
  void MakeFrame();
  void AddPolygon(const TPolygonResult& P);
};

// The converter of the process, made on first use; Reset drops it.
TEnvelopeConverter& EnvelopeConverter();
void ResetEnvelopeConverter();
