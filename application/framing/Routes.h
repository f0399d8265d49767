// Routes: lines drawn across the sticks of a frame to ask for tooling where they cross them. A
// service route asks for service holes (cables, pipes), a bolt-hole route for bolt holes, and an
// explicit tool line for one named tool wherever it crosses a stick. They carry no tooling
// themselves: the tooling calculator finds their crossings and the classifier places the tools.
#pragma once

#include "Plotwell/Line2D.h"
#include "output/PluginRecords.h"

#include <memory>
#include <string>
#include <string_view>

class TDStream;

// What plug-ins read of a route.
class IExplicitData {
 public:
  virtual ~IExplicitData();
  virtual RExplicitData ExplicitData() const = 0;
};

class TRoute : public TLine2D, public IExplicitData {
 public:
  // On layer aLayerName unless the layers use the current layer.
  TRoute(std::string_view aName, const RPoint2D& aStart, const RPoint2D& aEnd, std::string_view aLayerName);
  explicit TRoute(TDStream& S);

  std::unique_ptr<TObject2D> CreateClone() const override;
  RExplicitData ExplicitData() const override;

 protected:
  TRoute(int numPoints, int numGrips) : TLine2D(numPoints, numGrips) {}
};

class TServiceRoute : public TRoute {
 public:
  // Named "Service" (translated), on layer "Service".
  TServiceRoute(const RPoint2D& sP, const RPoint2D& eP);
  explicit TServiceRoute(TDStream& S) : TRoute(S) {}
  std::unique_ptr<TObject2D> CreateClone() const override;

 private:
  TServiceRoute(int numPoints, int numGrips) : TRoute(numPoints, numGrips) {}
};

class TBoltHoleRoute : public TLine2D, public IExplicitData {
 public:
  // On layer "BoltHole" unless the layers use the current layer.
  TBoltHoleRoute(const RPoint2D& sP, const RPoint2D& eP);
  explicit TBoltHoleRoute(TDStream& S) : TLine2D(S) {}
  std::unique_ptr<TObject2D> CreateClone() const override;
  RExplicitData ExplicitData() const override;

 private:
  TBoltHoleRoute(int numPoints, int numGrips) : TLine2D(numPoints, numGrips) {}
};

class TExplicitRoute : public TLine2D, public IExplicitData {
 public:
  std::string FOriginalToolName;  // the tool name entered
  std::string MappedToolName;     // the machine tool it is mapped to, or "Unmapped"

  // On layer "Explicit" unless the layers use the current layer; the name passes through
  // UpdateToolName.
  TExplicitRoute(std::string_view AToolName, const RPoint2D& sP, const RPoint2D& eP);
  // The line, then the original name; the mapped name from files of 4.8.2.0 on ("Unmapped"
  // before).
  explicit TExplicitRoute(TDStream& S);
  void Store(TDStream& S) const;

  // The tool names of older files: "Bolt", "Web", "Notch" and "Lip" (any letter case) become
  // "BoltHole", "WebHole", "WebNotch" and "LipNotch"; any other name is returned as it is.
  static std::string UpdateToolName(std::string_view AToolName);

  const std::string& OriginalToolName() const { return FOriginalToolName; }
  // The mapped name unless it is "Unmapped", else the original name.
  const std::string& ToolName() const;
  // A new original name; the mapping is dropped.
  void SetToolName(std::string_view Value);

  std::unique_ptr<TObject2D> CreateClone() const override;
  std::unique_ptr<TObject2D> Clone() const override;
  RExplicitData ExplicitData() const override;

 private:
  TExplicitRoute(int numPoints, int numGrips) : TLine2D(numPoints, numGrips) {}
};

// Registers the stream types of the routes: 5012, 5014 and 5015.
void RegisterRouteTypes();
