#include "EnvironmentOptions.h"

#include "utf8ini/Utf8Ini.h"

namespace {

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
  constexpr const char* Env = "Environment Options";
  const TEnvironmentOptions d;
  TEnvironmentOptions& o = EnvironmentOptions();
  struct TKey {
    const char* Name;
    double TEnvironmentOptions::*Field;
  };
  static constexpr TKey Keys[] = {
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
  for (const TKey& k : Keys) o.*k.Field = Ini.ReadFloat(Env, k.Name, d.*k.Field);
  o.SuppressDimples = Ini.ReadBool("Misc", "Suppress Dimples", d.SuppressDimples);
  o.UseUnicodeMachineFiles = Ini.ReadBool("Misc", "UseUnicodeMachineFiles", d.UseUnicodeMachineFiles);
  o.FrameFontSize = Ini.ReadInteger("FontSizes", "Frame", d.FrameFontSize);
  o.PlanFontSize = Ini.ReadInteger("FontSizes", "Plan", d.PlanFontSize);
  o.FeatureFontSize = Ini.ReadInteger("FontSizes", "Feature", d.FeatureFontSize);
  o.FrameViewRef = Ini.ReadBool("Misc", "FrameViewRef", d.FrameViewRef);
}

void ResetEnvironmentOptions() { Session() = TSession(); }

bool AutoExtendEnabled() { return Session().AutoExtend; }
void SetAutoExtendEnabled(bool Value) { Session().AutoExtend = Value; }
void LoadAutoExtendSetting(const TUtf8Ini& Ini) { Session().AutoExtend = Ini.ReadBool("frmMain", "Auto Extend", true); }

bool NoLabels() { return Session().NoLabels; }
void SetNoLabels(bool Value) { Session().NoLabels = Value; }
