// The machine output of a frame: one record per stick for the roll-former, holding the stick's
// printed name, its length, how many to make and its punches (a tool code at a position along the
// stick). Lengths and positions are kept in the machine's 6-byte real format, so that a value
// reads back exactly as the machine will see it.
#pragma once

#include "collections/Collections.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// ---- 6-byte reals ---------------------------------------------------------------------------------
// Byte 0 is the exponent biased by 129 (0: the value 0); bytes 1 to 5 a 39-bit fraction, least
// significant byte first, the top bit of byte 5 the sign.
using TReal48 = std::array<std::uint8_t, 6>;

// Rounds to the nearest 6-byte real. Values too small for the format become 0; NaN, infinities
// and values beyond about 1.7e38 raise std::range_error.
TReal48 DoubleToReal48(double Value);
double Real48ToDouble(const TReal48& R);

// The tool codes of the machine, as plug-ins read them.
enum TToolType : std::uint8_t {
  ttInnerDimple,
  ttInnerService,
  ttOuterDimple,
  ttBolt,
  ttNogCutout,
  ttInnerNotch,
  ttLipfold,
  ttBraceDimple,
  ttOuterDimple2,
  ttOuterService,
  ttSwage,
  ttLipfoldOn,
  ttLipfoldOff,
  ttShear,
  ttInkjet,
  ttWeb,
  ttCruciform,
  ttChamfer,
  ttSwageOn,
  ttSwageOff,
  ttLeftFlange,
  ttRightFlange,
  ttCustom1,
  ttCustom2,
  ttCustom3,
  ttCustom4,
  ttTab,
  ttScrewHoles,
  ttLeftBolt,
  ttRightBolt,
  ttLargeService,
  ttPartShear,
  ttNogShear,
  ttUnknown
};

#pragma pack(push, 1)
// What a plug-in reads of one punch.
struct RToolData {
  std::uint8_t ToolType;  // a TToolType value
  float Target;           // position, mm
};
#pragma pack(pop)
static_assert(sizeof(RToolData) == 5);

class IPunchOP {
 public:
  virtual RToolData ToolData() const = 0;

 protected:
  ~IPunchOP() = default;
};

// One punch: a tool code at a position along a stick.
class TPunchOP : public TObject, public IPunchOP {
 public:
  TPunchOP(std::uint8_t aPunch, double aPosition, bool aInner);
  explicit TPunchOP(TDStream& S);
  // Punch (1 byte), Position (6), Inner (1).
  void Store(TDStream& S) const;

  std::uint8_t Punch() const { return FPunch; }
  double Position() const { return Real48ToDouble(FPosition); }
  const TReal48& StoredPosition() const { return FPosition; }
  bool Inner() const { return FInner; }
  RToolData ToolData() const override;

 private:
  bool FInner;
  TReal48 FPosition;
  std::uint8_t FPunch;
};

// The punches of a stick ordered by position and, at one position, by tool code. A punch equal
// to one already held (same code at the same stored position) is refused, so the machine never
// punches the same place twice with one tool.
class THoleCollection : public TSortedCollection {
 public:
  THoleCollection(int ALimit, int ADelta) : TSortedCollection(ALimit, ADelta) {}
  int Compare(const void* Key1, const void* Key2) const override;
  // Inserts the punch at its place; false (and the punch freed) when an equal one is held.
  bool Add(std::unique_ptr<TPunchOP> Punch);
  void Add(std::uint8_t aPunch, double aPosition, bool aInner);
  TPunchOP* Punch(int Index) const { return static_cast<TPunchOP*>(At(Index)); }
  // The plain collection form: count, limit, delta, then every punch as an object record.
  void Store(TDStream& S) const override;
};

// The machine output record of one stick.
class TRFMObject : public TObject {
 public:
  std::uint16_t ID = 0;
  bool Inner = false;
  std::unique_ptr<THoleCollection> PunchOPs;
  std::uint16_t Quantity = 1;

  // The name is aName when SuppressID, else "<aName>-<anID>".
  TRFMObject(std::string_view aName, std::uint16_t anID, bool SuppressID, bool Side);
  // Reads the fields in the order written (the punch list as a plain collection of punches).
  explicit TRFMObject(TDStream& S);
  // Name (short string), ID (2), Inner (1), Quantity (2), Length (6), the punch list.
  void Store(TDStream& S) const;

  const std::string& Name() const { return FName; }
  double Length() const { return Real48ToDouble(FLength); }
  void SetLength(double Value) { FLength = DoubleToReal48(Value); }

 private:
  std::string FName;
  TReal48 FLength;
};

// Registers 4000 (machine output record), 4001 (punch), 4002 (job header, written only) and the
// punch list under 50 (read back as a plain collection).
void RegisterMachineOutputTypes();
