#pragma once
// Process-wide switches that tell every Load routine of the object stream which
// stored layout to expect. The project loader sets the current values from the
// version of the file it reads (SetSwitchesFromVersion in Libs/version); code
// that reads data written by the running program itself (clipboard, pasting)
// holds a TUseDefaultsGuard meanwhile, so the newest layout is expected
// whatever project was loaded last.

class TFlagManager {
 public:
  // Each getter returns the default value while UseDefaults is on, the current
  // value otherwise.
  static bool UseSingles() { return Pick(FDefault_UseSingles, FCurrent_UseSingles); }
  static bool UseOldLayers() { return Pick(FDefault_UseOldLayers, FCurrent_UseOldLayers); }
  static bool UseAsVRMLObject() { return Pick(FDefault_UseAsVRMLObject, FCurrent_UseAsVRMLObject); }
  static bool UseTextFixedSize() { return Pick(FDefault_UseTextFixedSize, FCurrent_UseTextFixedSize); }
  static bool UseUnicode() { return Pick(FDefault_UseUnicode, FCurrent_UseUnicode); }
  static bool UseIDAsInt() { return Pick(FDefault_UseIDAsInt, FCurrent_UseIDAsInt); }
  static bool UseIntermediateGrips() { return Pick(FDefault_UseIntermediateGrips, FCurrent_UseIntermediateGrips); }

  static bool UseDefaults() { return FUseDefaults; }
  static void SetUseDefaults(bool Value) { FUseDefaults = Value; }

  // Current values, written by the project loader.
  static void SetUseSingles(bool Value) { FCurrent_UseSingles = Value; }
  static void SetUseOldLayers(bool Value) { FCurrent_UseOldLayers = Value; }
  static void SetUseAsVRMLObject(bool Value) { FCurrent_UseAsVRMLObject = Value; }
  static void SetUseTextFixedSize(bool Value) { FCurrent_UseTextFixedSize = Value; }
  static void SetUseUnicode(bool Value) { FCurrent_UseUnicode = Value; }
  static void SetUseIDAsInt(bool Value) { FCurrent_UseIDAsInt = Value; }
  static void SetUseIntermediateGrips(bool Value) { FCurrent_UseIntermediateGrips = Value; }

  // Back to the state at program start: every current value equal to its
  // default, UseDefaults off. For tests and for a new empty project.
  static void Reset();

 private:
  static bool Pick(bool Default, bool Current) { return FUseDefaults ? Default : Current; }

  static inline bool FUseDefaults = false;
  static constexpr bool FDefault_UseSingles = false;
  static constexpr bool FDefault_UseOldLayers = false;
  static constexpr bool FDefault_UseAsVRMLObject = true;
  static constexpr bool FDefault_UseTextFixedSize = true;
  static constexpr bool FDefault_UseUnicode = true;
  static constexpr bool FDefault_UseIDAsInt = true;
  static constexpr bool FDefault_UseIntermediateGrips = true;
  static inline bool FCurrent_UseSingles = FDefault_UseSingles;
  static inline bool FCurrent_UseOldLayers = FDefault_UseOldLayers;
  static inline bool FCurrent_UseAsVRMLObject = FDefault_UseAsVRMLObject;
  static inline bool FCurrent_UseTextFixedSize = FDefault_UseTextFixedSize;
  static inline bool FCurrent_UseUnicode = FDefault_UseUnicode;
  static inline bool FCurrent_UseIDAsInt = FDefault_UseIDAsInt;
  static inline bool FCurrent_UseIntermediateGrips = FDefault_UseIntermediateGrips;
};

// Turns UseDefaults on for its lifetime and restores the previous value when it
// ends, also when the read it guards fails.
class TUseDefaultsGuard {
 public:
  TUseDefaultsGuard() : FPrevious(TFlagManager::UseDefaults()) { TFlagManager::SetUseDefaults(true); }
  ~TUseDefaultsGuard() { TFlagManager::SetUseDefaults(FPrevious); }
  TUseDefaultsGuard(const TUseDefaultsGuard&) = delete;
  TUseDefaultsGuard& operator=(const TUseDefaultsGuard&) = delete;

 private:
  bool FPrevious;
};
