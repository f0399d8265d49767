#include "Layer.h"

#include "gui/canvas/Canvas.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "parser/QckParse.h"
#include "system/ByteStream.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

TTranslateFunc GTranslate = nullptr;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

[[noreturn]] void ConversionError(std::string_view Text, std::string_view Kind) {
  throw EMorvantaException(FormatText("'%s' is not a valid %s value", {Text, Kind}));
}

gui::TColor ColorFromText(std::string_view Text) {
  if (auto c = gui::StringToColor(Text)) return *c;
  ConversionError(Text, "colour");
}

bool BoolFromText(std::string_view Text) {
  int n = 0;
  if (IniTextToInt(Text, n)) return n != 0;
  if (SameText(Text, "true")) return true;
  if (SameText(Text, "false")) return false;
  ConversionError(Text, "Boolean");
}

std::string HexByte(std::uint8_t b) {
  static constexpr char digits[] = "0123456789ABCDEF";
  return {digits[b >> 4], digits[b & 15]};
}

}  // namespace

void SetLayerNameTranslator(TTranslateFunc Translate) { GTranslate = Translate; }

// ---- TLayer -------------------------------------------------------------------

TLayer::TLayer(std::string_view Name, gui::TColor aPenColor, gui::TPenStyle aPenStyle, gui::TColor aBrushColor,
               gui::TBrushStyle aBrushStyle, bool UserDefined, bool aSelectable)
    : BrushColor(aBrushColor),
      BrushStyle(aBrushStyle),
      FName(Name),
      PenColor(aPenColor),
      PenStyle(aPenStyle),
      Selectable(aSelectable) {
  SetUserDefined(UserDefined);
  SetVisible(true);
}

TLayer::~TLayer() = default;

std::unique_ptr<TLayer> TLayer::Clone() const {
  auto r = std::make_unique<TLayer>(FName, PenColor, PenStyle, BrushColor, BrushStyle, false, Selectable);
  r->State = State;
  r->IsDefault = IsDefault;
  return r;
}

void TLayer::Put(const TLayer& Source) {
  PenColor = Source.PenColor;
  PenStyle = Source.PenStyle;
  BrushColor = Source.BrushColor;
  BrushStyle = Source.BrushStyle;
  State = Source.State;
  IsCurrent = Source.IsCurrent;
}

std::string TLayer::GetName() const {
  if (GetUserDefined() || !GTranslate) return FName;
  return GTranslate(FName);
}

bool TLayer::NameEquals(std::string_view Name) const { return FName == Name || GetName() == Name; }

void TLayer::SetVisible(bool Value) {
  if (FStateLocked) return;
  State = Value ? (State | lsVisible) : (State & ~lsVisible);
}

void TLayer::SetLocked(bool Value) {
  if (FStateLocked) return;
  State = Value ? (State | lsLocked) : (State & ~lsLocked);
}

void TLayer::SetUserDefined(bool Value) { State = Value ? (State | lsUserDefined) : (State & ~lsUserDefined); }

void TLayer::LoadFromIni(const TUtf8Ini& Ini, std::vector<std::string>* Warnings) {
  const std::string key = LayerNameToIniKey(FName);
  const std::string value = Ini.ReadString(LayersSection, key, "");
  if (value.empty()) return;
  std::vector<std::string> pieces;
  Parse(value, ",", pieces);
  if (pieces.size() <= 3) return;
  // The whole line is read before the layer takes any of it: a value that does not convert (a
  // damaged settings file) leaves the layer as it was, with a warning naming file and key.
  TLayer read(FName, PenColor, PenStyle, BrushColor, BrushStyle, false, Selectable);
  try {
    read.PenColor = ColorFromText(pieces[0]);
    // A style name that is not known keeps the style the layer had.
    if (auto ps = gui::StringToPenStyle(pieces[1])) read.PenStyle = *ps;
    read.BrushColor = ColorFromText(pieces[2]);
    if (auto bs = gui::StringToBrushStyle(pieces[3])) read.BrushStyle = *bs;
    if (pieces.size() == 6) {
      int n = 0;
      if (!IniTextToInt(pieces[4], n)) ConversionError(pieces[4], "integer");
      read.State = (n >= 0 && n <= 254) ? TLayerStateSet(n) : TLayerStateSet(lsVisible);
      read.Selectable = BoolFromText(pieces[5]) || FName == "DXFImport";
    } else {
      read.State = lsVisible;
      read.Selectable = true;
    }
  } catch (const EMorvantaException& e) {
    // Collected, not shown here: a message box would let the program paint layers half loaded.
    if (Warnings)
      Warnings->push_back(FormatText(
          "%s: the value of [%s] \"%s\" is not valid (%s); the layer keeps its default.",
          {Ini.FileName().empty() ? std::string("settings") : Ini.FileName(), LayersSection, key, e.what()}));
    return;
  }
  PenColor = read.PenColor;
  PenStyle = read.PenStyle;
  BrushColor = read.BrushColor;
  BrushStyle = read.BrushStyle;
  State = read.State;
  Selectable = read.Selectable;
  IsDefault = true;
}

std::string TLayer::IniValue() const {
  return gui::ColorToString(PenColor) + "," + std::string(gui::PenStyleToString(PenStyle)) + "," +
         gui::ColorToString(BrushColor) + "," + std::string(gui::BrushStyleToString(BrushStyle)) + ",$" +
         HexByte(State) + "," + (Selectable ? "-1" : "0");
}

void TLayer::SaveToIni(TUtf8Ini& Ini) {
  IsDefault = true;
  Ini.WriteString(LayersSection, LayerNameToIniKey(FName), IniValue());
}

void TLayer::Store(TDStream& S) const {
  S.WriteValue(std::uint8_t(PenStyle));
  S.WriteValue(std::int32_t(PenColor));
  S.WriteValue(std::uint8_t(BrushStyle));
  S.WriteValue(std::int32_t(BrushColor));
  S.WriteValue(std::uint8_t(State));
}

void TLayer::StoreEx(TDStream& S) const {
  Store(S);
  S.WriteBool(Selectable);
}

void TLayer::ReLoad(TDStream& S) {
  PenStyle = gui::TPenStyle(S.ReadValue<std::uint8_t>());
  PenColor = S.ReadValue<std::int32_t>();
  BrushStyle = gui::TBrushStyle(S.ReadValue<std::uint8_t>());
  BrushColor = S.ReadValue<std::int32_t>();
  State = S.ReadValue<std::uint8_t>();
  Selectable = S.ReadBool();
  SetUserDefined(true);
}

TObject* TLayer::Load(TDStream& S) {
  auto layer = std::make_unique<TLayer>("", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite,
                                        gui::TBrushStyle::bsClear, false, true);
  if (TFlagManager::UseOldLayers()) layer->FName = S.AnsiReadStr();
  layer->PenStyle = gui::TPenStyle(S.ReadValue<std::uint8_t>());
  layer->PenColor = S.ReadValue<std::int32_t>();
  if (!TFlagManager::UseOldLayers()) {
    layer->BrushStyle = gui::TBrushStyle(S.ReadValue<std::uint8_t>());
    layer->BrushColor = S.ReadValue<std::int32_t>();
  }
  // A trailing visible flag exists in some layouts: taken when it is 0 or 1,
  // otherwise the byte belongs to what follows.
  if (S.Remaining() > 0) {
    const std::uint8_t b = S.ReadValue<std::uint8_t>();
    if (b > 1)
      S.Stream().Seek(-1, TSeekOrigin::soCurrent);
    else
      layer->SetVisible(b == 1);
  }
  return layer.release();
}

// ---- settings-file keys -----------------------------------------------------

std::string LayerNameToIniKey(std::string_view Name) {
  std::string key;
  for (size_t i = 0; i < Name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(Name[i]);
    const bool edge = i == 0 || i + 1 == Name.size();
    const bool escape =
        c == '%' || c == '=' || c < 0x20 || (i == 0 && c == ';') || (i == 0 && c == '[') || (edge && c == ' ');
    if (escape)
      key += "%" + HexByte(c);
    else
      key += char(c);
  }
  return key;
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string IniKeyToLayerName(std::string_view Key) {
  std::string name;
  for (size_t i = 0; i < Key.size(); ++i) {
    if (Key[i] == '%' && i + 2 < Key.size() && HexDigit(Key[i + 1]) >= 0 && HexDigit(Key[i + 2]) >= 0) {
      name += char(HexDigit(Key[i + 1]) * 16 + HexDigit(Key[i + 2]));
      i += 2;
    } else {
      name += Key[i];
    }
  }
  return name;
}

// ---- TLayers ----------------------------------------------------------------

namespace {
std::unique_ptr<TLayers>& InstanceHolder() {
  static std::unique_ptr<TLayers> instance;
  return instance;
}
}  // namespace

TLayers* TLayers::AccessInstance(int Request) {
  auto& holder = InstanceHolder();
  switch (Request) {
    case 0: return holder.get();
    case 1:
      if (!holder) holder.reset(new TLayers());
      return holder.get();
    case 2:
      holder.release();  // forgotten, not freed: its owner frees it
      return nullptr;
    default: throw EMorvantaException(FormatText("Illegal request %d in AccessInstance", {std::to_string(Request)}));
  }
}

void TLayers::ReleaseInstance() { InstanceHolder().reset(); }

TLayers::~TLayers() { FItems.clear(); }

std::unique_ptr<TLayers> TLayers::CreateFromIni(TUtf8Ini& Ini) {
  std::unique_ptr<TLayers> list(new TLayers());
  list->LoadDefaults(Ini, true);
  list->UseCurrentLayer = Ini.ReadBool("LayerManagement", "UseCurrent", false);
  return list;
}

std::unique_ptr<TLayers> TLayers::Clone(const TLayers& Source) {
  std::unique_ptr<TLayers> list(new TLayers());
  list->UseCurrentLayer = Source.UseCurrentLayer;
  list->UpdateToReflect(Source);
  return list;
}

TLayer* TLayers::AddLayer(std::string_view Name, gui::TColor PenColor, gui::TPenStyle PenStyle, gui::TColor BrushColor,
                          gui::TBrushStyle BrushStyle, bool UserDefined, bool Selectable) {
  return AddLayer(std::make_unique<TLayer>(Name, PenColor, PenStyle, BrushColor, BrushStyle, UserDefined, Selectable));
}

TLayer* TLayers::AddLayer(std::unique_ptr<TLayer> Layer) {
  TLayer* l = Layer.get();
  std::string key = l->FName;
  FItems.emplace_back(std::move(key), std::move(Layer));
  return l;
}

void TLayers::AddStandardLayer(std::string_view Name, gui::TColor PenColor, gui::TPenStyle PenStyle,
                               gui::TColor BrushColor, gui::TBrushStyle BrushStyle, bool Selectable) {
  const int i = KeyIndex(Name);
  if (i < 0) {
    // A standard layer is one of the user's defaults: it gets its settings line at the next
    // SaveDefaults, so a new user's settings file lists the layers to edit.
    AddLayer(Name, PenColor, PenStyle, BrushColor, BrushStyle, false, Selectable)->IsDefault = true;
    return;
  }
  TLayer* l = FItems[size_t(i)].second.get();
  l->SetUserDefined(false);
  l->IsDefault = true;
}

bool TLayers::DeleteLayer(TLayer* Layer) {
  const int i = LayerIndex(Layer);
  const bool allowed = !OnAllowLayerDelete || OnAllowLayerDelete(i);
  if (allowed && i >= 0) {
    if (FCurrent == Layer) FCurrent = nullptr;
    FItems.erase(FItems.begin() + i);
  }
  return allowed;
}

bool TLayers::DeleteLayer(std::string_view Name) { return DeleteLayer(LayerByName(Name)); }

bool TLayers::Exists(std::string_view Name) const {
  return std::any_of(FItems.begin(), FItems.end(), [&](const auto& e) { return e.second->NameEquals(Name); });
}

TLayer* TLayers::LayerByIndex(int Index) const {
  return (Index >= 0 && Index < Count()) ? FItems[size_t(Index)].second.get() : nullptr;
}

int TLayers::KeyIndex(std::string_view Key) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i].first, Key)) return int(i);
  return -1;
}

TLayer* TLayers::LayerByName(std::string_view Name) const {
  const int i = KeyIndex(Name);
  if (i >= 0) return FItems[size_t(i)].second.get();
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
    if (it->second->GetName() == Name) return it->second.get();
  return nullptr;
}

int TLayers::LayerIndex(const TLayer* Layer) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].second.get() == Layer) return int(i);
  return -1;
}

int TLayers::LayerIndex(std::string_view Name) const { return LayerIndex(LayerByName(Name)); }

std::string TLayers::LayerKey(int Index) const {
  return (Index >= 0 && Index < Count()) ? FItems[size_t(Index)].first : std::string();
}

std::string TLayers::LayerName(int Index) const {
  const TLayer* l = LayerByIndex(Index);
  return l ? l->GetName() : std::string("0");
}

void TLayers::Move(int From, int To) {
  if (From < 0 || From >= Count() || To < 0 || To >= Count() || From == To) return;
  auto item = std::move(FItems[size_t(From)]);
  FItems.erase(FItems.begin() + From);
  FItems.insert(FItems.begin() + To, std::move(item));
}

void TLayers::SetCurrent(TLayer* Layer) {
  if (Layer == FCurrent) return;
  if (FCurrent && FCurrent->FStateLocked && Layer) {
    Layer->FStateLocked = false;
    Layer->SetLocked(false);
    Layer->SetVisible(true);
    Layer->FStateLocked = true;
  }
  ResetCurrent();
  FCurrent = Layer;
  if (Layer) Layer->IsCurrent = true;
  if (OnCurrentChange) OnCurrentChange(*this);
}

void TLayers::ResetCurrent() {
  for (auto& e : FItems) e.second->IsCurrent = false;
}

void TLayers::UnlockLayerStates() {
  for (auto& e : FItems) e.second->FStateLocked = false;
}

void TLayers::FreeAll() {
  FItems.clear();
  FCurrent = nullptr;
}

void TLayers::Load(TDStream& S) {
  FreeAll();
  const std::int32_t count = S.ReadValue<std::int32_t>();
  // A layer takes at least its 12 bytes and one byte of its name.
  S.CheckCount(count, 13);
  const bool unicode = TFlagManager::UseUnicode();
  for (std::int32_t i = 0; i < count; ++i) {
    auto layer = std::make_unique<TLayer>("", gui::clBlack, gui::TPenStyle::psSolid, gui::clBlack,
                                          gui::TBrushStyle::bsClear, true, true);
    layer->ReLoad(S);
    layer->FName = unicode ? S.ReadUnicodeStr() : S.ReadStr();
    AddLayer(std::move(layer));
  }
}

void TLayers::Store(TDStream& S) const {
  S.WriteValue(std::int32_t(Count()));
  for (const auto& e : FItems) {
    e.second->StoreEx(S);
    S.WriteUnicodeStr(e.first);
  }
}

void TLayers::LoadDefaults(const TUtf8Ini& Ini, bool OverwriteAll, std::vector<std::string>* Warnings) {
  std::vector<std::string> keys;
  Ini.ReadSection(LayersSection, keys);
  for (const std::string& key : keys) {
    const std::string name = IniKeyToLayerName(key);
    const int i = KeyIndex(name);
    if (i < 0) {
      auto layer = std::make_unique<TLayer>(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clBlack,
                                            gui::TBrushStyle::bsClear, false, true);
      layer->LoadFromIni(Ini, Warnings);
      AddLayer(std::move(layer));
    } else if (OverwriteAll) {
      auto& e = FItems[size_t(i)];
      e.first = name;
      e.second->FName = name;
      e.second->LoadFromIni(Ini, Warnings);
      e.second->IsDefault = true;
    }
  }
  if (OnLoadingDefaults) OnLoadingDefaults(*this);
}

void TLayers::SaveDefaults(TUtf8Ini& Ini) const {
  std::vector<std::string> keys;
  Ini.ReadSection(LayersSection, keys);
  for (std::string& k : keys) k = IniKeyToLayerName(k);
  for (const auto& e : FItems) {
    if (!e.second->IsDefault) continue;
    const bool present =
        std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameText(k, e.first); });
    if (!present) e.second->SaveToIni(Ini);
  }
}

void TLayers::UpdateToReflect(const TLayers& Other) {
  for (int i = 0; i < Other.Count(); ++i) {
    const TLayer* theirs = Other.FItems[size_t(i)].second.get();
    TLayer* mine = LayerByName(theirs->FName);
    if (mine) {
      mine->Put(*theirs);
      const int at = LayerIndex(mine);
      Move(at, std::min(i, Count() - 1));
    } else {
      auto clone = theirs->Clone();
      const int at = std::min(i, Count());
      FItems.insert(FItems.begin() + at, {Other.FItems[size_t(i)].first, std::move(clone)});
    }
  }
  while (Count() > Other.Count()) {
    if (FCurrent == FItems.back().second.get()) FCurrent = nullptr;
    FItems.pop_back();
  }
  UseCurrentLayer = Other.UseCurrentLayer;
  const int ci = Other.LayerIndex(Other.FCurrent);
  SetCurrent(ci >= 0 ? LayerByIndex(ci) : nullptr);
}

void TLayers::UseLayer(const TLayer* Layer, gui::TCanvas& Canvas) const {
  if (!Layer) return;
  Canvas.Pen.Color = Layer->PenColor;
  Canvas.Pen.Style = Layer->PenStyle;
  Canvas.Brush.Color = Layer->BrushColor;
  Canvas.Brush.Style = Layer->BrushStyle;
}

// ---- state icons ------------------------------------------------------------------

namespace {

// 14 x 14 pictures of the layer list; "#" is black, anything else transparent.
const char* const IconTick[] = {"..............", ".............#", "............##", "...........##.",
                                "..........##..", ".#.......##...", ".##.....##....", "..##...##.....",
                                "...##.##......", "....###.......", ".....#........", "..............",
                                "..............", ".............."};
const char* const IconVisible[] = {"..............", "..............", "..............", "....######....",
                                   "..##......##..", ".#....##....#.", "#....####....#", "#....####....#",
                                   ".#....##....#.", "..##......##..", "....######....", "..............",
                                   "..............", ".............."};
const char* const IconInvisible[] = {"..............", "..............", "..............", "..............",
                                     "..............", "..............", "#............#", ".#..........#.",
                                     "..##......##..", "....######....", "..#...#..#...#", ".#....#..#....",
                                     "..............", ".............."};
const char* const IconLocked[] = {"..............", ".....####.....", "....#....#....", "...#......#...",
                                  "...#......#...", "...#......#...", "..##########..", "..#........#..",
                                  "..#...##...#..", "..#...##...#..", "..#....#...#..", "..#........#..",
                                  "..##########..", ".............."};
const char* const IconUnlocked[] = {".....####.....", "....#....#....", "...#......#...", "...#......#...",
                                    "..........#...", "..........#...", "..##########..", "..#........#..",
                                    "..#...##...#..", "..#...##...#..", "..#....#...#..", "..#........#..",
                                    "..##########..", ".............."};

gui::TRasterImage MakeIcon(const char* const Rows[14]) {
  gui::TRasterImage image(14, 14, 0x00FFFFFF);  // transparent
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x)
      if (Rows[y][x] == '#') image.Set(x, y, 0xFF000000);
  return image;
}

}  // namespace

void TLayer::DrawStateIcon(gui::TCanvas& Canvas, const gui::TRect& Cell, TDrawLayerStateIcon Icon) const {
  Canvas.FillRect(Cell);
  const gui::TPen pen = Canvas.Pen;
  const gui::TBrush brush = Canvas.Brush;
  const int left = Cell.Left + Cell.Width() / 2 - 7;
  const int top = Cell.Top;
  const char* const* picture = nullptr;
  switch (Icon) {
    case TDrawLayerStateIcon::dsiPenColor:
    case TDrawLayerStateIcon::dsiBrushColor:
      Canvas.Pen = gui::TPen{};
      Canvas.Brush.Color = Icon == TDrawLayerStateIcon::dsiPenColor ? PenColor : BrushColor;
      Canvas.Brush.Style = gui::TBrushStyle::bsSolid;
      Canvas.Rectangle(left, top, left + 13, top + 13);
      break;
    case TDrawLayerStateIcon::dsiPenStyle:
    case TDrawLayerStateIcon::dsiBrushStyle: {
      const gui::TRect strip{Cell.Left, top, Cell.Right, top + 15};
      Canvas.Brush = gui::TBrush{gui::clWhite, gui::TBrushStyle::bsSolid};
      Canvas.FillRect(strip);
      if (Icon == TDrawLayerStateIcon::dsiPenStyle) {
        Canvas.Pen = gui::TPen{gui::clBlack, PenStyle};
        Canvas.MoveTo(strip.Left, top + 7);
        Canvas.LineTo(strip.Right, top + 7);
      } else {
        Canvas.Pen = gui::TPen{gui::clWhite, gui::TPenStyle::psSolid};
        Canvas.Brush = gui::TBrush{gui::clBlack, BrushStyle};
        Canvas.Rectangle(strip);
      }
      break;
    }
    case TDrawLayerStateIcon::dsiVisibility: picture = GetVisible() ? IconVisible : IconInvisible; break;
    case TDrawLayerStateIcon::dsiLocked: picture = GetLocked() ? IconLocked : IconUnlocked; break;
    case TDrawLayerStateIcon::dsiCurrent: picture = IsCurrent ? IconTick : nullptr; break;
    case TDrawLayerStateIcon::dsiDefault: picture = IsDefault ? IconTick : nullptr; break;
    case TDrawLayerStateIcon::dsiUserDefined: picture = GetUserDefined() ? IconTick : nullptr; break;
  }
  if (picture) Canvas.Draw(left, top, MakeIcon(picture));
  Canvas.Pen = pen;
  Canvas.Brush = brush;
}
