/*
 * Turns typed plug-in calls into calls by name on one automation object. Each override packs its
 * arguments into Variants in the order the member takes them; Run invokes the member and turns
 * exceptions into a status, and Answer converts the stored result for methods with an out
 * parameter. FResult and FError describe the latest call only, so Answer has to follow its own Run
 * directly and the error text has to be read before the next member runs.
 */
#include "PluginMorvanta.h"

#include <exception>
#include <string>
#include <utility>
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
  // Each bound is a lower index and a count. Three points give a 3 by 2 array, and a second point
  // of (4, 5) lands as 4 at (1, 0) and 5 at (1, 1).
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
  TStatus SaveProject(const std::string& Filename) override { return Call(u"SaveProject", {Utf8(Filename)}); }
  TStatus OpenProject(const std::string& Filename) override { return Call(u"OpenProject", {Utf8(Filename)}); }
  TStatus NewFrame(const std::string& Name, std::uint8_t Kind, double X1, double Y1, double X2, double Y2, double Pitch,
                   double Elevation, std::uint32_t& Frame) override {
    // The inner call finishes before Answer looks at the result. Frame is written only when the
    // member succeeded and gave a value; otherwise it keeps what the caller put there.
    return Answer(Call(u"NewFrame", {Utf8(Name), Variant(std::int32_t(Kind)), Variant(X1), Variant(Y1), Variant(X2),
                                     Variant(Y2), Variant(Pitch), Variant(Elevation)}),
                  Frame);
  }
  TStatus NewPlan(const std::string& Kind, const std::string& Name, double Elevation) override {
    return Call(u"NewPlan", {Utf8(Kind), Utf8(Name), Variant(Elevation)});
  }
  TStatus Set_ClipRef(std::int32_t Value) override { return Put(u"ClipRef", Variant(Value)); }
  TStatus Get_StickWidth(double& Width) override { return Answer(Get(u"StickWidth", {}), Width); }
  TStatus PlacePlate(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Call(u"PlacePlate", Named(Name, X1, Y1, X2, Y2));
  }
  TStatus PlaceFlippedPlate(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Call(u"PlaceFlippedPlate", Named(Name, X1, Y1, X2, Y2));
  }
  TStatus PlaceStud(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Call(u"PlaceStud", Named(Name, X1, Y1, X2, Y2));
  }
  TStatus PlaceFlippedStud(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Call(u"PlaceFlippedStud", Named(Name, X1, Y1, X2, Y2));
  }
  TStatus Export(const std::string& FolderName) override { return Call(u"Export", {Utf8(FolderName)}); }
  TStatus PlaceServiceHoles(double X1, double Y1, double X2, double Y2) override {
    return Call(u"PlaceServiceHoles", {Variant(X1), Variant(Y1), Variant(X2), Variant(Y2)});
  }
  TStatus PlaceBoltHoles(double X1, double Y1, double X2, double Y2) override {
    return Call(u"PlaceBoltHoles", {Variant(X1), Variant(Y1), Variant(X2), Variant(Y2)});
  }
  TStatus SelectConfiguration(std::int32_t PlanKind, const std::string& Filename) override {
    return Call(u"SelectConfiguration", {Variant(PlanKind), Utf8(Filename)});
  }
  TStatus PlaceExplicitTool(const std::string& Name, double X1, double Y1, double X2, double Y2) override {
    return Call(u"PlaceExplicitTool", Named(Name, X1, Y1, X2, Y2));
  }
  TStatus PlaceLabel(const std::string& Text, double X, double Y, double Size, double Angle) override {
    return Call(u"PlaceLabel", {Utf8(Text), Variant(X), Variant(Y), Variant(Size), Variant(Angle)});
  }
  TStatus Get_TextWidth(const std::string& Text, std::int32_t Size, double& Width) override {
    return Answer(Get(u"TextWidth", {Utf8(Text), Variant(Size)}), Width);
  }
  TStatus Set_CurrentLayer(const std::string& Name) override { return Put(u"CurrentLayer", Utf8(Name)); }
  TStatus PlaceLine(double X1, double Y1, double X2, double Y2) override {
    return Call(u"PlaceLine", {Variant(X1), Variant(Y1), Variant(X2), Variant(Y2)});
  }
  TStatus Box() override { return Call(u"Box", {}); }
  TStatus Reinforce(float Offset, float Length, bool Tight) override {
    // Variant::single keeps the values in single precision. Passed as double, 0.1f would show up
    // as about 0.10000000149.
    return Call(u"Reinforce", {Variant::single(Offset), Variant::single(Length), Variant(Tight)});
  }
  TStatus Set_SuppressID(bool Flag) override { return Put(u"SuppressID", Variant(Flag)); }
  TStatus PlaceFace(const std::string& Name, const std::string& Layer, const TPointArray& Points) override {
    // The points travel as one array argument, so the member sees three arguments however many
    // points there are.
    return Call(u"PlaceFace", {Utf8(Name), Utf8(Layer), Rows(Points)});
  }
  TStatus ExportRFD(const std::string& Dest, bool& Done) override {
    return Answer(Call(u"ExportRFD", {Utf8(Dest)}), Done);
  }
  TStatus Set_ProtectTemplate(bool Flag) override { return Put(u"ProtectTemplate", Variant(Flag)); }
  TStatus PlaceLineEx(double X1, double Y1, double X2, double Y2, const std::string& Layer, bool InPlan) override {
    return Call(u"PlaceLineEx", {Variant(X1), Variant(Y1), Variant(X2), Variant(Y2), Utf8(Layer), Variant(InPlan)});
  }
  TStatus PlaceLabelEx(const std::string& Text, double X, double Y, double Size, double Angle, const std::string& Layer,
                       bool InPlan) override {
    // PlaceLabelCentered takes the same seven arguments in the same order, so both use Label; a
    // change there affects both members.
    return Call(u"PlaceLabelEx", Label(Text, X, Y, Size, Angle, Layer, InPlan));
  }
  TStatus PlaceFaceEx(const std::string& Name, const std::string& Layer, const TPointArray& Points, bool InPlan,
                      bool Closed) override {
    return Call(u"PlaceFaceEx", {Utf8(Name), Utf8(Layer), Rows(Points), Variant(InPlan), Variant(Closed)});
  }
  // The identifier crosses as a signed 32-bit integer with its bits unchanged, so values above
  // 2147483647 arrive negative: 4294967295 becomes -1. The uint32 form of Answer reverses this for
  // results.
  TStatus OpenPlan(std::uint32_t Plan) override { return Call(u"OpenPlan", {Variant(std::int32_t(Plan))}); }
  TStatus PlaceCircle(double X, double Y, double Radius, const std::string& Layer, bool InPlan) override {
    return Call(u"PlaceCircle", {Variant(X), Variant(Y), Variant(Radius), Utf8(Layer), Variant(InPlan)});
  }
  TStatus Get_CurrentFrame(std::uint32_t& Frame) override { return Answer(Get(u"CurrentFrame", {}), Frame); }
  TStatus Set_CurrentFrame(std::uint32_t Frame) override { return Put(u"CurrentFrame", Variant(std::int32_t(Frame))); }
  TStatus PlaceLabelCentered(const std::string& Text, double X, double Y, double Size, double Angle,
                             const std::string& Layer, bool InPlan) override {
    return Call(u"PlaceLabelCentered", Label(Text, X, Y, Size, Angle, Layer, InPlan));
  }
  TStatus Get_AutoExtend(bool& Flag) override { return Answer(Get(u"AutoExtend", {}), Flag); }
  TStatus Set_AutoExtend(bool Flag) override { return Put(u"AutoExtend", Variant(Flag)); }
  TStatus ApplyClipDelta() override { return Call(u"ApplyClipDelta", {}); }
  TStatus Get_SettingsDir(std::string& Folder) override { return Answer(Get(u"SettingsDir", {}), Folder); }
  TStatus ChamferStart() override { return Call(u"ChamferStart", {}); }
  TStatus ChamferEnd() override { return Call(u"ChamferEnd", {}); }
  // Runs no member, so it can be read repeatedly. It is empty after a successful call, because Run
  // clears the text before each member.
  std::string ErrorDescription() override { return FError; }

 private:
  // The name followed by two points, the argument order shared by the plate, stud and explicit
  // tool members.
  static std::vector<Variant> Named(const std::string& Name, double X1, double Y1, double X2, double Y2) {
    return {Utf8(Name), Variant(X1), Variant(Y1), Variant(X2), Variant(Y2)};
  }
  static std::vector<Variant> Label(const std::string& Text, double X, double Y, double Size, double Angle,
                                    const std::string& Layer, bool InPlan) {
    return {Utf8(Text), Variant(X), Variant(Y), Variant(Size), Variant(Angle), Utf8(Layer), Variant(InPlan)};
  }
  TStatus Call(std::u16string_view Member, std::vector<Variant> Args) {
    return Run(Member, automation::kInvokeMethod, std::move(Args));
  }
  TStatus Get(std::u16string_view Member, std::vector<Variant> Args) {
    return Run(Member, automation::kInvokeGet, std::move(Args));
  }
  // A property's new value is passed as its only argument. It is moved into the vector with
  // push_back, since a braced list would copy it.
  TStatus Put(std::u16string_view Member, Variant Value) {
    std::vector<Variant> args;
    args.push_back(std::move(Value));
    return Run(Member, automation::kInvokePut, std::move(args));
  }
  // Runs the member; its result is kept for Answer.
  TStatus Run(std::u16string_view Member, std::uint16_t Kind, std::vector<Variant> Args) {
    // Both are cleared before the call, so a failure cannot leave the previous member's result
    // behind and a success cannot leave an old error text.
    FError.clear();
    FResult = Variant();
    try {
      // Args is passed as a list in the order the override built it, and Kind decides whether
      // Member is called, read or set.
      automation::invokeByName(*FObject, Member, Kind, Args, &FResult);
      return S_OK_STATUS;
    } catch (const automation::AutomationError& e) {
      // Automation errors carry a UTF-16 description, while the plug-in side takes UTF-8 text, as
      // it does for its string arguments.
      FError = automation::utf16ToUtf8(e.description());
    } catch (const std::exception& e) {
      FError = e.what();
    }
    return FailedStatus;
  }
  // The result of the member just run, converted, when it succeeded and gave one.
  TStatus Answer(TStatus Status, double& Out) {
    // The type of Out picks the overload and with it the conversion. A member that succeeds with
    // an empty result still returns success and leaves Out unchanged, so a caller that needs a
    // default sets it beforehand. The same holds for the other three overloads.
    if (Status == S_OK_STATUS && !FResult.isEmpty()) Out = automation::toDouble(FResult);
    return Status;
  }
  TStatus Answer(TStatus Status, bool& Out) {
    if (Status == S_OK_STATUS && !FResult.isEmpty()) Out = automation::toBool(FResult);
    return Status;
  }
  TStatus Answer(TStatus Status, std::uint32_t& Out) {
    // Converts through the signed integer type that automation uses, so a result of -1 comes out
    // as 4294967295, matching the casts in OpenPlan and Set_CurrentFrame.
    if (Status == S_OK_STATUS && !FResult.isEmpty()) Out = std::uint32_t(automation::toLong(FResult));
    return Status;
  }
  TStatus Answer(TStatus Status, std::string& Out) {
    // Converted back to UTF-8, the encoding in which Utf8 takes strings on the way in.
    if (Status == S_OK_STATUS && !FResult.isEmpty()) Out = automation::toString(FResult).toUtf8();
    return Status;
  }

  // The one object behind this interface. It is created in the constructor and held for as long as
  // this adapter lives, so state set by one call is there for the next.
  automation::Ref<automation::Dispatch> FObject;
  Variant FResult;
  std::string FError;
};

}  // namespace

// The shared pointer owns the adapter, and the adapter's reference to the automation object goes
// with it when the last owner lets go.
std::shared_ptr<IMorvanta> NewPluginMorvanta(TfrmMain& Main) { return std::make_shared<TPluginMorvanta>(Main); }
