#include "EnvironmentOptions.h"

#include "utf8ini/Utf8Ini.h"

namespace {

constexpr const char* Env = "Environment Options";

struct TKey {
  const char* Name;
  double TEnvironmentOptions::*Field;
};
constexpr TKey Keys[] = {
    {"Tool_Clearance", &TEnvironmentOptions::Tool_Clearance},
    {"End_Clearance", &TEnvironmentOptions::End_Clearance},
    {"Brace_To_Dimple", &TEnvironmentOptions::Brace_To_Dimple},
    {"Brace_To_Webhole", &TEnvironmentOptions::Brace_To_Webhole},
    {"DimpleToEnd", &TEnvironmentOptions::DimpleToEnd},
    {"WebHoleToEnd", &TEnvironmentOptions::WebHoleToEnd},
    {"BoltHoleToEnd", &TEnvironmentOptions::BoltHoleToEnd},
    {"Minimum_Tag_Length", &TEnvironmentOptions::Minimum_Tag_Length},
    {"EndToTabDist", &TEnvironmentOptions::EndToTabDist},
    {"TabToTabDist", &TEnvironmentOptions::TabToTabDist},
    {"Boxed_End_Length", &TEnvironmentOptions::Boxed_End_Length},
    {"Box_Dimple_Spacing", &TEnvironmentOptions::Box_Dimple_Spacing},
    {"Reinforcing_Dimple_Spacing", &TEnvironmentOptions::Reinforcing_Dimple_Spacing},
    {"MaxBoxToBoxHoleDelta", &TEnvironmentOptions::MaxBoxToBoxHoleDelta},
};

struct TSession {
  TEnvironmentOptions Options;
  bool AutoExtend = true;
  bool NoLabels = false;
};

TSession& Session() {
  static TSession s;
  return s;
}

}  // namespace

TEnvironmentOptions& EnvironmentOptions() { return Session().Options; }

void LoadEnvironmentOptions(const TUtf8Ini& Ini) {
  const TEnvironmentOptions d;
  TEnvironmentOptions& o = EnvironmentOptions();
  for (const TKey& k : Keys) o.*k.Field = Ini.ReadFloat(Env, k.Name, d.*k.Field);
  o.SuppressDimples = Ini.ReadBool("Misc", "Suppress Dimples", d.SuppressDimples);
  o.UseUnicodeMachineFiles = Ini.ReadBool("Misc", "UseUnicodeMachineFiles", d.UseUnicodeMachineFiles);
  o.FrameFontSize = Ini.ReadInteger("FontSizes", "Frame", d.FrameFontSize);
  o.PlanFontSize = Ini.ReadInteger("FontSizes", "Plan", d.PlanFontSize);
  o.FeatureFontSize = Ini.ReadInteger("FontSizes", "Feature", d.FeatureFontSize);
  o.FrameViewRef = Ini.ReadBool("Misc", "FrameViewRef", d.FrameViewRef);
}

void WriteEnvironmentOptions(TUtf8Ini& Ini) {
  const TEnvironmentOptions& o = EnvironmentOptions();
  for (const TKey& k : Keys)
    if (k.Field != &TEnvironmentOptions::Boxed_End_Length) Ini.WriteFloat(Env, k.Name, o.*k.Field);
  Ini.WriteBool("Misc", "Suppress Dimples", o.SuppressDimples);
  Ini.WriteInteger("FontSizes", "Frame", o.FrameFontSize);
  Ini.WriteInteger("FontSizes", "Plan", o.PlanFontSize);
  Ini.WriteInteger("FontSizes", "Feature", o.FeatureFontSize);
}

void ResetEnvironmentOptions() { Session() = TSession(); }

bool AutoExtendEnabled() { return Session().AutoExtend; }
void SetAutoExtendEnabled(bool Value) { Session().AutoExtend = Value; }
void LoadAutoExtendSetting(const TUtf8Ini& Ini) { Session().AutoExtend = Ini.ReadBool("frmMain", "Auto Extend", true); }

bool NoLabels() { return Session().NoLabels; }
void SetNoLabels(bool Value) { Session().NoLabels = Value; }
