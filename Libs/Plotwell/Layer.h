// Layers: the pen and brush of the entities on them, their visible, locked and
// selectable states, and the one process-wide layer list shared by every view
// and plan. Entities refer to layers by key name in their stream form.
#pragma once

#include "collections/Collections.h"
#include "gui/canvas/Graphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TUtf8Ini;

namespace gui {
class TCanvas;
}

enum TLayerStates : std::uint8_t {
  lsVisible = 1,
  lsLocked = 2,
  lsUnusedState = 4,
  lsUserDefined = 8,
};
using TLayerStateSet = std::uint8_t;

enum class TDrawLayerStateIcon : std::uint8_t {
  dsiPenColor,
  dsiPenStyle,
  dsiBrushColor,
  dsiBrushStyle,
  dsiVisibility,
  dsiLocked,
  dsiCurrent,
  dsiDefault,
  dsiUserDefined
};

class TLayer : public TObject {
 public:
  bool FStateLocked = false;
  gui::TColor BrushColor = gui::clWhite;
  gui::TBrushStyle BrushStyle = gui::TBrushStyle::bsSolid;
  std::string FName;
  bool IsCurrent = false;
  bool IsDefault = false;
  gui::TColor PenColor = gui::clBlack;
  gui::TPenStyle PenStyle = gui::TPenStyle::psSolid;
  bool Selectable = true;
  TLayerStateSet State = 0;

  TLayer(std::string_view Name, gui::TColor PenColor, gui::TPenStyle PenStyle, gui::TColor BrushColor,
         gui::TBrushStyle BrushStyle, bool UserDefined, bool Selectable);
  ~TLayer() override;

  // Copies styles, state, Selectable, IsDefault and the name.
  std::unique_ptr<TLayer> Clone() const;
  // Copies styles, state and IsCurrent.
  void Put(const TLayer& Source);

  const std::string& Key() const { return FName; }
  // The key name for a user-defined layer, the translated key otherwise.
  std::string GetName() const;
  bool NameEquals(std::string_view Name) const;

  bool GetVisible() const { return State & lsVisible; }
  bool GetLocked() const { return State & lsLocked; }
  bool GetUserDefined() const { return State & lsUserDefined; }
  void SetVisible(bool Value);
  void SetLocked(bool Value);
  void SetUserDefined(bool Value);

  // The layer's line in section "Layers" of the settings file. A line that does not convert leaves
  // the layer as it was; the warning, naming file and key, is added to Warnings when given.
  void LoadFromIni(const TUtf8Ini& Ini, std::vector<std::string>* Warnings = nullptr);
  void SaveToIni(TUtf8Ini& Ini);
  std::string IniValue() const;

  // Stream forms: Store (registered record 3001), StoreEx (plus Selectable).
  void Store(TDStream& S) const;
  void StoreEx(TDStream& S) const;
  void ReLoad(TDStream& S);
  // Reads the record of old layer tables; nobody keeps the layer read.
  static TObject* Load(TDStream& S);

  // One cell of a layer list: a colour square, a style sample or a state mark.
  void DrawStateIcon(gui::TCanvas& Canvas, const gui::TRect& Cell, TDrawLayerStateIcon Icon) const;
};

// The settings-file key of a layer name: names that the ini format cannot hold
// as a key ("=" anywhere, ";" in front, blanks at either end, line breaks,
// "%") are written with %XX escapes; every other name is written as it is.
std::string LayerNameToIniKey(std::string_view Name);
std::string IniKeyToLayerName(std::string_view Key);

inline constexpr const char* LayersSection = "Layers";

class TLayers {
 public:
  using TAllowLayerDelete = std::function<bool(int LayerIndex)>;
  using TNotify = std::function<void(TLayers& Sender)>;
  using TSettingsAccessor = std::function<TUtf8Ini&()>;

  TSettingsAccessor FSettingsIni;
  TAllowLayerDelete OnAllowLayerDelete;
  TNotify OnCurrentChange;
  TNotify OnLoadingDefaults;
  bool UseCurrentLayer = false;

  // The process-wide list. Request 0 returns it (or nullptr), 1 creates it on
  // first use, 2 forgets it; other requests raise.
  static TLayers* AccessInstance(int Request);
  static TLayers& Instance() { return *AccessInstance(1); }
  static void ReleaseInstance();

  // Separate lists (not the instance).
  static std::unique_ptr<TLayers> CreateFromIni(TUtf8Ini& Ini);
  static std::unique_ptr<TLayers> Clone(const TLayers& Source);

  ~TLayers();
  TLayers(const TLayers&) = delete;
  TLayers& operator=(const TLayers&) = delete;

  void Init(TSettingsAccessor Settings) { FSettingsIni = std::move(Settings); }

  int Count() const { return int(FItems.size()); }
  TLayer* AddLayer(std::string_view Name, gui::TColor PenColor, gui::TPenStyle PenStyle, gui::TColor BrushColor,
                   gui::TBrushStyle BrushStyle, bool UserDefined, bool Selectable);
  TLayer* AddLayer(std::unique_ptr<TLayer> Layer);
  // Adds a missing standard layer (not user-defined, a default); a layer already there keeps its
  // styles and is only marked as a standard default.
  void AddStandardLayer(std::string_view Name, gui::TColor PenColor, gui::TPenStyle PenStyle, gui::TColor BrushColor,
                        gui::TBrushStyle BrushStyle, bool Selectable);
  bool DeleteLayer(TLayer* Layer);
  bool DeleteLayer(std::string_view Name);
  bool Exists(std::string_view Name) const;

  TLayer* LayerByIndex(int Index) const;
  TLayer* LayerByName(std::string_view Name) const;
  int LayerIndex(const TLayer* Layer) const;
  int LayerIndex(std::string_view Name) const;
  std::string LayerKey(int Index) const;
  std::string LayerName(int Index) const;
  // Moves the layer at From to position To (the other layers keep their order).
  void Move(int From, int To);

  TLayer* Current() const { return FCurrent; }
  void SetCurrent(TLayer* Layer);
  void ResetCurrent();
  void UnlockLayerStates();
  void FreeAll();

  void Load(TDStream& S);
  void Store(TDStream& S) const;
  // The layers' lines of the settings file (see TLayer::LoadFromIni for Warnings).
  void LoadDefaults(const TUtf8Ini& Ini, bool OverwriteAll, std::vector<std::string>* Warnings = nullptr);
  void SaveDefaults(TUtf8Ini& Ini) const;
  void UpdateToReflect(const TLayers& Other);

  void UseLayer(const TLayer* Layer, gui::TCanvas& Canvas) const;
  void UseLayer(int Index, gui::TCanvas& Canvas) const { UseLayer(LayerByIndex(Index), Canvas); }
  void UseLayer(std::string_view Name, gui::TCanvas& Canvas) const { UseLayer(LayerByName(Name), Canvas); }

 private:
  TLayers() = default;
  int KeyIndex(std::string_view Key) const;

  std::vector<std::pair<std::string, std::unique_ptr<TLayer>>> FItems;
  TLayer* FCurrent = nullptr;
};

// The process-wide list, created on first use.
inline TLayers& Layers() { return TLayers::Instance(); }

// Translation of standard layer names, set by the application; identity
// until then.
using TTranslateFunc = std::string (*)(std::string_view);
void SetLayerNameTranslator(TTranslateFunc Translate);
