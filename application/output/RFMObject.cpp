/*
 * Holds punches and the machine output records that own them, and moves both to and from a binary
 * stream, with positions and lengths kept as 6-byte reals. A record's THoleCollection keeps its
 * punches sorted, and punches read from a stream pass through the same Add as new ones. The stream
 * constructors and Store methods must handle the same fields in the same order.
 * RegisterMachineOutputTypes ties the classes to their stream ids.
 */
#include "RFMObject.h"

#include "collections/StreamTypeIds.h"
#include "project/JobInfo.h"

#include <cmath>
#include <stdexcept>

// ---- 6-byte reals ---------------------------------------------------------------------------------

namespace {
constexpr double FractionScale = 549755813888.0;  // 2^39
}

// Byte 0 is the exponent, bytes 1 to 5 the 39-bit fraction with the low byte first, and the top
// bit of byte 5 the sign. 100 is 0.78125 x 2^7, so E = 135 and the fraction is 0.5625, giving the
// bytes 87 00 00 00 00 48 in hex.
TReal48 DoubleToReal48(double Value) {
  TReal48 R{};
  if (!std::isfinite(Value)) throw std::range_error("The value cannot be held as a 6-byte real");
  if (Value == 0) return R;
  const bool negative = Value < 0;
  int e = 0;
  const double m = std::frexp(std::fabs(Value), &e);  // m in [0.5, 1)
  // |Value| = (1 + f / 2^39) x 2^(E - 129) with 1 + f / 2^39 = 2m.
  int E = e + 128;
  std::uint64_t f = std::uint64_t(std::llround((2 * m - 1) * FractionScale));
  // Left as it is, 2^39 would put its one bit into the sign position of byte 5 and lose the carry.
  if (f == std::uint64_t(FractionScale)) {  // rounded up to the next power of two
    f = 0;
    ++E;
  }
  // Tested after the carry above, which can lift E into the range or beyond it.
  if (E < 1) return R;  // too small: 0
  if (E > 255) throw std::range_error("The value cannot be held as a 6-byte real");
  R[0] = std::uint8_t(E);
  for (int i = 1; i <= 5; ++i) {
    R[std::size_t(i)] = std::uint8_t(f & 0xFF);
    f >>= 8;
  }
  if (negative) R[5] |= 0x80;
  return R;
}

// A zero exponent byte means 0 whatever the other bytes hold. Otherwise it undoes DoubleToReal48:
// for 100, 1.5625 x 2^(135 - 129) is 100 again.
double Real48ToDouble(const TReal48& R) {
  if (R[0] == 0) return 0;
  std::uint64_t f = R[5] & 0x7F;
  for (int i = 4; i >= 1; --i) f = (f << 8) | R[std::size_t(i)];
  const double v = std::ldexp(1 + double(f) / FractionScale, int(R[0]) - 129);
  return (R[5] & 0x80) ? -v : v;
}

// ---- punches ----------------------------------------------------------------------------------------

TPunchOP::TPunchOP(std::uint8_t aPunch, double aPosition, bool aInner)
    : FInner(aInner), FPosition(DoubleToReal48(aPosition)), FPunch(aPunch) {}

TPunchOP::TPunchOP(TDStream& S) {
  FPunch = S.ReadValue<std::uint8_t>();
  S.ReadBuffer(FPosition.data(), 6);
  FInner = S.ReadBool();
}

void TPunchOP::Store(TDStream& S) const {
  S.WriteValue(FPunch);
  S.WriteBuffer(FPosition.data(), 6);
  S.WriteBool(FInner);
}

RToolData TPunchOP::ToolData() const { return RToolData{FPunch, float(Position())}; }

// Orders by position, then by punch number. The inner flag is not compared, so two punches that
// differ only in it count as equal. Positions are compared as stored, after rounding to 6 bytes.
int THoleCollection::Compare(const void* Key1, const void* Key2) const {
  const auto* a = static_cast<const TPunchOP*>(Key1);
  const auto* b = static_cast<const TPunchOP*>(Key2);
  const double pa = a->Position(), pb = b->Position();
  if (pa > pb) return 1;
  if (pa < pb) return -1;
  if (a->Punch() > b->Punch()) return 1;
  if (a->Punch() < b->Punch()) return -1;
  return 0;
}

bool THoleCollection::Add(std::unique_ptr<TPunchOP> Punch) {
  int index = 0;
  // Search also yields the place where the punch belongs; inserting anywhere else would break the
  // order that later searches rely on. A refused duplicate is destroyed with the pointer on
  // return.
  if (Search(KeyOf(Punch.get()), index) && !Duplicates) return false;
  AtInsert(index, std::move(Punch));
  return true;
}

void THoleCollection::Add(std::uint8_t aPunch, double aPosition, bool aInner) {
  // The result is dropped, so a refused duplicate goes unnoticed by the caller.
  Add(std::make_unique<TPunchOP>(aPunch, aPosition, aInner));
}

void THoleCollection::Store(TDStream& S) const { TDCollection::Store(S); }

// ---- machine output records ---------------------------------------------------------------------------

TRFMObject::TRFMObject(std::string_view aName, std::uint16_t anID, bool SuppressID, bool Side)
    : ID(anID),
      Inner(Side),
      PunchOPs(std::make_unique<THoleCollection>(20, 20)),
      FName(SuppressID ? std::string(aName) : std::string(aName) + "-" + std::to_string(anID)),
      FLength(DoubleToReal48(100.0)) {}

TRFMObject::TRFMObject(TDStream& S) : PunchOPs(std::make_unique<THoleCollection>(20, 20)) {
  FName = S.ReadStr();
  ID = S.ReadValue<std::uint16_t>();
  Inner = S.ReadBool();
  Quantity = S.ReadValue<std::uint16_t>();
  S.ReadBuffer(FLength.data(), 6);
  // The punch list reads back as a plain collection; its punches move into a sorted one.
  std::unique_ptr<TDCollection> list = S.GetOwnedAs<TDCollection>();
  // A record stored without a list keeps the empty collection made above, so PunchOPs is not null.
  if (!list) return;
  while (list->Count() > 0) {
    // Removal hands over ownership, so a punch belongs either to the list or to this pointer, even
    // if the check below throws.
    std::unique_ptr<TObject> owned = list->AtRemove(0);
    if (!dynamic_cast<TPunchOP*>(owned.get()))
      throw EGetPutError("A machine output record holds something other than punches");
    PunchOPs->Add(OwnedAs<TPunchOP>(std::move(owned)));
  }
}

void TRFMObject::Store(TDStream& S) const {
  S.WriteStr(FName);
  S.WriteValue(ID);
  S.WriteBool(Inner);
  S.WriteValue(Quantity);
  S.WriteBuffer(FLength.data(), 6);
  S.Put(PunchOPs.get());
}

// ---- registration -----------------------------------------------------------------------------------------

void RegisterMachineOutputTypes() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterCollectionsTypes();
  static const TStreamRec RRFMObject{StreamId::RFMObject, &typeid(TRFMObject), &LoadObject<TRFMObject>,
                                     &StoreObject<TRFMObject>};
  static const TStreamRec RPunchOP{StreamId::PunchOP, &typeid(TPunchOP), &LoadObject<TPunchOP>, &StoreObject<TPunchOP>};
  // No load function is given for this type or for the hole collection, so this registration
  // serves storing only.
  static const TStreamRec RJobInfo{StreamId::JobInfo, &typeid(TJobInfo), nullptr, &StoreObject<TJobInfo>};
  static const TStreamRec RHoles{StreamId::HoleCollection, &typeid(THoleCollection), nullptr,
                                 &StoreObject<THoleCollection>};
  RegisterType(RRFMObject);
  RegisterType(RPunchOP);
  RegisterType(RJobInfo);
  RegisterType(RHoles);
}
