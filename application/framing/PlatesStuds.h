// The two concrete framing sticks: the plate (a horizontal or chord member) and the stud (a
// vertical or web member). The machine configuration gives each its own section; on machines
// that join sticks back to back a stud's web is always side 1.
#pragma once

#include "FrameObject.h"

class TPlate : public TFrameObject {
 public:
  // On layer "Plates" unless the layers use the current layer; the label on "FrameID".
  TPlate(std::string_view aName, const RPoint2D& sP, const RPoint2D& eP, const RSnapResult* snapData,
         const TConfiguration* aConfig);
  static std::unique_ptr<TPlate> CreateFlipped(std::string_view aName, const RPoint2D& sP, const RPoint2D& eP,
                                               const RSnapResult* snapData, const TConfiguration* aConfig);
  static std::unique_ptr<TPlate> CreateFromLine(std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
                                                const TConfiguration* aConfig, bool IsFlipped);
  explicit TPlate(TDStream& S);

  const TSectionInfo& SectionInfo() const override;
  std::unique_ptr<TObject2D> CreateClone() const override;
  std::unique_ptr<TFrameObject> CreateFromLineLike(std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
                                                   const TConfiguration* aConfig, bool IsFlipped) const override;

 private:
  struct TFlippedTag {};
  TPlate(TFlippedTag, std::string_view aName, const RPoint2D& sP, const RPoint2D& eP, const RSnapResult* snapData,
         const TConfiguration* aConfig);
  TPlate(std::string_view aName, const TLine2D& aLine, const TCoord2D* P, const TConfiguration* aConfig,
         bool IsFlipped);
  explicit TPlate(TEmpty);
};

class TStud : public TFrameObject {
 public:
  // On layer "Studs" unless the layers use the current layer; the label on "FrameID".
  TStud(std::string_view aName, const RPoint2D& sP, const RPoint2D& eP, const RSnapResult* snapData,
        const TConfiguration* aConfig);
  static std::unique_ptr<TStud> CreateFlipped(std::string_view aName, const RPoint2D& sP, const RPoint2D& eP,
                                              const RSnapResult* snapData, const TConfiguration* aConfig);
  static std::unique_ptr<TStud> CreateFromLine(std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
                                               const TConfiguration* aConfig, bool IsFlipped);
  explicit TStud(TDStream& S);

  const TSectionInfo& SectionInfo() const override;
  std::unique_ptr<TObject2D> CreateClone() const override;
  std::unique_ptr<TFrameObject> CreateFromLineLike(std::string_view aName, const TLine2D& aLine, const TCoord2D* P,
                                                   const TConfiguration* aConfig, bool IsFlipped) const override;
  // Back to back: never flipped, web on side 1 (pieces keep their own flip).
  bool FlippedWith(const TConfiguration* Config) const override;
  TLine2D* WebSideWith(const TConfiguration* Config) const override;
  TLine2D* LipSideWith(const TConfiguration* Config) const override;

 private:
  struct TFlippedTag {};
  TStud(TFlippedTag, std::string_view aName, const RPoint2D& sP, const RPoint2D& eP, const RSnapResult* snapData,
        const TConfiguration* aConfig);
  TStud(std::string_view aName, const TLine2D& aLine, const TCoord2D* P, const TConfiguration* aConfig, bool IsFlipped);
  explicit TStud(TEmpty);
};

// Registers the stream types of the framing sticks and what they hold: 5004, 5006, 5007, 5009 and
// the routes.
void RegisterFramingTypes();
