#include "PluginMorvanta.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "MorvantaInterface.h"
#include "automation/AutomationError.h"
#include "automation/SafeArray.h"
#include "automation/VString.h"
#include "automation/VariantConvert.h"

using automation::Variant;

namespace {

// DISP_E_EXCEPTION: the member raised an error.
constexpr TStatus FailedStatus = static_cast<TStatus>(0x80020009u);

Variant Utf8(const std::string& S) { return Variant::fromUtf8(S); }

// The points as a two-dimensional array: row i holds X at (i, 0) and Y at (i, 1).
Variant Rows(const TPointArray& Points) {
  const automation::ArrayBound bounds[] = {{0, std::uint32_t(Points.size())}, {0, 2}};
  automation::SafeArray* a = automation::SafeArray::create(bounds);
  Variant r = Variant::array(a);
  for (std::size_t i = 0; i < Points.size(); ++i)
    for (std::int32_t c = 0; c < 2; ++c) {
      const std::int32_t at[] = {std::int32_t(i), c};
      *a->element(at) = Variant(double(Points[i][std::size_t(c)]));
    }
  return r;
}

class TPluginMorvanta : public IMorvanta {
 public:
  explicit TPluginMorvanta(TfrmMain& Main) : FObject(NewMorvantaObject(Main)) {}

  TStatus NewProject(const std::string& Name, const std::string& Client, const std::string& JobNum) override {
    return Call(u"NewProject", {Utf8(Name), Utf8(Client), Utf8(JobNum)});
  }
  TStatus NewPlan(const std::string& Kind, const std::string& Name, double Elevation) override {
    return Call(u"NewPlan", {Utf8(Kind), Utf8(Name), Variant(Elevation)});
  }
  TStatus NewFrame(const std::string& Name, std::uint8_t Kind, double X1, double Y1, double X2, double Y2, double Pitch,
                   double Elevation) override {
    return Call(u"NewFrame", {Utf8(Name), Variant(std::int32_t(Kind)), Variant(X1), Variant(Y1), Variant(X2),
                              Variant(Y2), Variant(Pitch), Variant(Elevation)});
  }
  TStatus Set_ClipRef(std::int32_t Value) override { return Put(u"ClipRef", Variant(Value)); }
  TStatus Set_SuppressID(bool Flag) override { return Put(u"SuppressID", Variant(Flag)); }
  TStatus Set_ProtectTemplate(bool Flag) override { return Put(u"ProtectTemplate", Variant(Flag)); }
  TStatus PlaceFace(const std::string& Name, const std::string& Layer, const TPointArray& Points) override {
    return Call(u"PlaceFace", {Utf8(Name), Utf8(Layer), Rows(Points)});
  }
  TStatus PlaceFaceEx(const std::string& Name, const std::string& Layer, const TPointArray& Points, bool InPlan,
                      bool Closed) override {
    return Call(u"PlaceFaceEx", {Utf8(Name), Utf8(Layer), Rows(Points), Variant(InPlan), Variant(Closed)});
  }
  TStatus ApplyClipDelta() override { return Call(u"ApplyClipDelta", {}); }
  TStatus PlacePlate(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Stick(u"PlacePlate", Name, X1, Y1, X2, Y2);
  }
  TStatus PlaceFlippedPlate(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Stick(u"PlaceFlippedPlate", Name, X1, Y1, X2, Y2);
  }
  TStatus PlaceStud(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Stick(u"PlaceStud", Name, X1, Y1, X2, Y2);
  }
  TStatus PlaceFlippedStud(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Stick(u"PlaceFlippedStud", Name, X1, Y1, X2, Y2);
  }
  TStatus Box() override { return Call(u"Box", {}); }
  TStatus Reinforce(float Offset, float Length, bool Tight) override {
    return Call(u"Reinforce", {Variant::single(Offset), Variant::single(Length), Variant(Tight)});
  }
  TStatus PlaceExplicitTool(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Stick(u"PlaceExplicitTool", Name, X1, Y1, X2, Y2);
  }
  TStatus PlaceLineEx(double X1, double Y1, double X2, double Y2, const std::string& Layer, bool InPlan) override {
    return Call(u"PlaceLineEx", {Variant(X1), Variant(Y1), Variant(X2), Variant(Y2), Utf8(Layer), Variant(InPlan)});
  }
  TStatus PlaceLabelEx(const std::string& Text, double X, double Y, double Size, double Angle, const std::string& Layer,
                       bool InPlan) override {
    return Call(u"PlaceLabelEx",
                {Utf8(Text), Variant(X), Variant(Y), Variant(Size), Variant(Angle), Utf8(Layer), Variant(InPlan)});
  }
  TStatus Get_AutoExtend(bool& Flag) override {
    Variant value;
    const TStatus status = Run(u"AutoExtend", automation::kInvokeGet, {}, &value);
    if (status == S_OK_STATUS) Flag = automation::toBool(value);
    return status;
  }
  TStatus Set_AutoExtend(bool Flag) override { return Put(u"AutoExtend", Variant(Flag)); }
  std::string ErrorDescription() override { return FError; }

 private:
  TStatus Stick(std::u16string_view Member, const std::string& Name, double X1, double Y1, double X2, double Y2) {
    return Call(Member, {Utf8(Name), Variant(X1), Variant(Y1), Variant(X2), Variant(Y2)});
  }
  TStatus Call(std::u16string_view Member, std::initializer_list<Variant> Args) {
    return Run(Member, automation::kInvokeMethod, Args, nullptr);
  }
  TStatus Put(std::u16string_view Member, Variant Value) {
    return Run(Member, automation::kInvokePut, {std::move(Value)}, nullptr);
  }
  TStatus Run(std::u16string_view Member, std::uint16_t Kind, std::initializer_list<Variant> Args, Variant* Result) {
    std::vector<Variant> args(Args);
    FError.clear();
    try {
      automation::invokeByName(*FObject, Member, Kind, args, Result);
      return S_OK_STATUS;
    } catch (const automation::AutomationError& e) {
      FError = automation::utf16ToUtf8(e.description());
    } catch (const std::exception& e) {
      FError = e.what();
    }
    return FailedStatus;
  }

  automation::Ref<automation::Dispatch> FObject;
  std::string FError;
};

}  // namespace

std::shared_ptr<IMorvanta> NewPluginMorvanta(TfrmMain& Main) { return std::make_shared<TPluginMorvanta>(Main); }
