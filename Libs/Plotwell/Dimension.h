// The linear dimension: the measured distance between two picked points,
// drawn as a dimension line with 45-degree ticks, two extension lines back
// towards the measured points and the value as text. A block whose members
// are one text and seven lines, laid out from a hidden reference line between
// the measured points. Stream type id 5023.
#pragma once

#include "Block2D.h"

#include <cstdint>

class TLine2D;
class TText;

enum class TDimensionStyle : std::uint8_t {
  dsAligned,     // parallel to the measured points
  dsVertical,    // the vertical distance
  dsHorizontal,  // the horizontal distance
};

class TDimension : public TBlock2D {
 public:
  // The two points are adopted as grips 0 and 1; the layout is made by the
  // first SetGrip.
  TDimension(std::unique_ptr<TCoord2D> StartPoint, std::unique_ptr<TCoord2D> EndPoint, TDimensionStyle aStyle,
             std::int8_t Precision, bool FixedExtensions, double aTextSize);
  // Loading constructor: the block form, the lengths, style and switches, the
  // reference line's body and the eight member references.
  explicit TDimension(TDStream& S);
  ~TDimension() override;
  void Store(TDStream& S) const;

  std::unique_ptr<TObject2D> CreateClone() const override;
  std::unique_ptr<TObject2D> Clone() const override;
  // Grip 0 or 1 moves a measured point, grip 2 the dimension line.
  void SetGrip(double X, double Y) override;
  void Translate(double aDX, double aDY) override;
  void Mirror(const TLine2D& Axis) override;
  void Offset(double aDist, const TCoord2D* P) override;
  // A dimension is never trimmed or extended.
  bool TrimExtend(const TLine2D& Axis, const TCoord2D* P, bool Ray, TExtendCode ExtendCode,
                  TOwnedEntities* Replacements) override;

  // The measured points' line (not a member) and the members the layout keeps up to date.
  const TLine2D* ReferenceLine() const { return FReferenceLine.get(); }
  TText* DimensionText() const { return FDimensionText; }
  TLine2D* DimensionLine() const { return FDimensionLine; }
  TLine2D* DimensionLinePointerA() const { return FDimensionLinePointerA; }
  TLine2D* DimensionLinePointerB() const { return FDimensionLinePointerB; }
  TLine2D* Extension0() const { return FExtension0; }
  TLine2D* Extension1() const { return FExtension1; }
  TLine2D* Extension0Tick() const { return FExtension0Tick; }
  TLine2D* Extension1Tick() const { return FExtension1Tick; }
  // The style, fixed when the dimension is made or read.
  TDimensionStyle Style() const { return FStyle; }
  std::int8_t DimensionPrecision() const { return FDimensionPrecision; }
  bool FixedExtensionLengths() const { return FFixedExtensionLengths; }
  double TextSize() const { return FTextSize; }
  double TextLength() const { return FTextLength; }
  double DimensionLineOffset() const { return FDimensionLineOffset; }
  // Takes effect with the next layout (SetGrip, Translate).
  void SetDimensionLineOffset(double Value) { FDimensionLineOffset = Value; }
  double ExtensionLineOffset() const { return FExtensionLineOffset; }
  double ExtensionOverHang() const { return FExtensionOverHang; }
  double TickLength() const { return FTickLength; }

  void UpdateDimLine();
  void UpdateExtLines();
  void UpdateDimText();
  void UpdateDimTicks();

 protected:
  std::unique_ptr<TLine2D> FReferenceLine;  // measured point 0 to measured point 1; not a member
  TText* FDimensionText = nullptr;
  TLine2D* FDimensionLine = nullptr;
  TLine2D* FDimensionLinePointerA = nullptr;  // the leader's legs when the text does not fit
  TLine2D* FDimensionLinePointerB = nullptr;
  TLine2D* FExtension0 = nullptr;
  TLine2D* FExtension1 = nullptr;
  TLine2D* FExtension0Tick = nullptr;
  TLine2D* FExtension1Tick = nullptr;
  TDimensionStyle FStyle = TDimensionStyle::dsAligned;
  std::int8_t FDimensionPrecision = 0;  // the value is rounded to a multiple of 10 to this power
  bool FFixedExtensionLengths = false;
  double FTextSize = 0;
  double FTextLength = 0;
  double FDimensionLineOffset = 0;  // signed distance of the dimension line from the measured points
  double FExtensionLineOffset = 0;  // gap between an extension line and its measured point
  double FExtensionOverHang = 0;    // how far an extension line runs past the dimension line
  double FTickLength = 0;           // half the length of a tick

  explicit TDimension(int numGrips);
};

// The value rounded to a multiple of 10 to the power Digit, ties to the even multiple.
double RoundToDigit(double Value, int Digit);
