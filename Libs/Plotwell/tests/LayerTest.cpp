#include "Plotwell/Layer.h"

#include "StreamFixture.h"
#include "gui/canvas/RecordingCanvas.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using gui::TBrushStyle;
using gui::TPenStyle;

class Layers_ : public ::testing::Test {
 protected:
  void SetUp() override {
    TLayers::ReleaseInstance();
    TFlagManager::Reset();
    Dir = fs::temp_directory_path() /
          ("plotwell_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override {
    TLayers::ReleaseInstance();
    SetLayerNameTranslator(nullptr);
    fs::remove_all(Dir);
  }
  std::string IniPath() const { return (Dir / "Settings.ini").string(); }
  void WriteIni(const std::string& Text) const {
    std::ofstream f(IniPath(), std::ios::binary);
    f << Text;
  }
  std::string ReadIniFile() const {
    std::ifstream f(IniPath(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path Dir;
};

TLayer Fresh(const char* Name) {
  return TLayer(Name, gui::clBlack, TPenStyle::psSolid, gui::clBlack, TBrushStyle::bsClear, false, true);
}

TEST_F(Layers_, SettingsLineIsRead) {
  WriteIni(
      "[Layers]\n"
      "A=clRed,psDash,clWhite,bsClear,$0B,0\n"
      "B=clRed,psDash,clWhite,bsClear,$FF,0\n"
      "C=clRed,psDash,clWhite,bsClear\n"
      "DXFImport=clGray,psSolid,clWhite,bsClear,$01,0\n"
      "E=clRed,psDash,clWhite\n"
      "F=$00804020,psWobbly,clWhite,bsCross,1,true\n"
      "G=clRed,psDash,clWhite,bsClear,x,0\n");
  const TUtf8Ini ini(IniPath());
  TLayer a = Fresh("A");
  a.LoadFromIni(ini);
  EXPECT_EQ(a.PenColor, gui::clRed);
  EXPECT_EQ(a.PenStyle, TPenStyle::psDash);
  EXPECT_EQ(a.BrushColor, gui::clWhite);
  EXPECT_EQ(a.BrushStyle, TBrushStyle::bsClear);
  EXPECT_TRUE(a.GetVisible());
  EXPECT_TRUE(a.GetLocked());
  EXPECT_TRUE(a.GetUserDefined());
  EXPECT_FALSE(a.Selectable);
  EXPECT_TRUE(a.IsDefault);

  struct Case {
    const char* name;
    TLayerStateSet state;
    bool selectable;
    bool isDefault;
  } cases[] = {{"B", lsVisible, false, true}, {"C", lsVisible, true, true}, {"DXFImport", lsVisible, true, true},
               {"E", lsVisible, true, false}, {"F", lsVisible, true, true}, {"Missing", lsVisible, true, false}};
  for (const auto& c : cases) {
    TLayer l = Fresh(c.name);
    l.LoadFromIni(ini);
    EXPECT_EQ(l.State, c.state) << c.name;
    EXPECT_EQ(l.Selectable, c.selectable) << c.name;
    EXPECT_EQ(l.IsDefault, c.isDefault) << c.name;
  }
  TLayer f = Fresh("F");
  f.LoadFromIni(ini);
  EXPECT_EQ(f.PenColor, 0x00804020);
  EXPECT_EQ(f.PenStyle, TPenStyle::psSolid);  // an unknown style name keeps the style
  EXPECT_EQ(f.BrushStyle, TBrushStyle::bsCross);
  // A value that does not convert leaves the layer as it was, with a warning naming file and key.
  std::vector<std::string> shown;
  TLayer g = Fresh("G");
  EXPECT_NO_THROW(g.LoadFromIni(ini, &shown));
  EXPECT_EQ(g.PenColor, gui::clBlack);
  EXPECT_FALSE(g.IsDefault);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(IniPath()), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("[Layers] \"G\""), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("'x' is not a valid integer value"), std::string::npos) << shown[0];
}

TEST_F(Layers_, SettingsLineIsWritten) {
  TLayer l("Walls", gui::clRed, TPenStyle::psDash, 0x00123456, TBrushStyle::bsClear, true, false);
  l.SetLocked(true);
  EXPECT_EQ(l.IniValue(), "clRed,psDash,$00123456,bsClear,$0B,0");
  TUtf8Ini ini(IniPath());
  l.SaveToIni(ini);
  EXPECT_TRUE(l.IsDefault);
  EXPECT_NE(ReadIniFile().find("Walls=clRed,psDash,$00123456,bsClear,$0B,0"), std::string::npos);
}

// Names the ini format cannot hold as a key as they stand: each is written
// escaped and reads back as the same name with the same styles.
TEST_F(Layers_, AwkwardNamesSurviveTheSettingsFile) {
  const std::vector<std::string> names = {"a=b", ";comment", " padded ", "50%", "[x]", "plain", "%3D"};
  {
    TUtf8Ini ini(IniPath());
    std::unique_ptr<TLayers> list = TLayers::CreateFromIni(ini);
    for (const std::string& n : names)
      list->AddLayer(n, gui::clRed, TPenStyle::psDot, gui::clWhite, TBrushStyle::bsClear, true, false)->IsDefault =
          true;
    list->SaveDefaults(ini);
  }
  EXPECT_NE(ReadIniFile().find("plain=clRed"), std::string::npos);  // ordinary names unchanged
  TUtf8Ini ini(IniPath());
  std::unique_ptr<TLayers> back = TLayers::CreateFromIni(ini);
  ASSERT_EQ(back->Count(), int(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    const TLayer* l = back->LayerByIndex(int(i));
    EXPECT_EQ(l->Key(), names[i]);
    EXPECT_EQ(l->PenStyle, TPenStyle::psDot) << names[i];
    EXPECT_FALSE(l->Selectable) << names[i];
  }
  for (const std::string& n : names) EXPECT_EQ(IniKeyToLayerName(LayerNameToIniKey(n)), n);
}

TEST_F(Layers_, DefaultsStandardLayersAndSaving) {
  WriteIni("[Layers]\nText=clBlue,psDot,clWhite,bsClear,$01,-1\nMine=clLime,psSolid,clWhite,bsSolid,$09,-1\n");
  TUtf8Ini ini(IniPath());
  TLayers& layers = Layers();
  int calls = 0;
  layers.OnLoadingDefaults = [&](TLayers& l) {
    ++calls;
    l.AddStandardLayer("0", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true);
    l.AddStandardLayer("Text", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true);
    l.AddStandardLayer("Template", gui::clGray, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, false);
  };
  layers.LoadDefaults(ini, true);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(layers.Count(), 4);
  const TLayer* text = layers.LayerByName("Text");
  EXPECT_EQ(text->PenColor, gui::clBlue);  // styles from the file stay
  EXPECT_FALSE(text->GetUserDefined());
  EXPECT_TRUE(text->IsDefault);
  EXPECT_FALSE(layers.LayerByName("Template")->Selectable);
  EXPECT_FALSE(layers.LayerByName("Template")->GetUserDefined());
  EXPECT_TRUE(layers.LayerByName("Template")->IsDefault);  // new standard layers are defaults too
  layers.AddLayer("Drawn", gui::clRed, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true, true);

  // Saving adds the lines of default layers that are missing (the new standard
  // layers among them) and never changes a line that is there.
  layers.LayerByName("Text")->PenColor = gui::clRed;
  layers.SaveDefaults(ini);
  const std::string file = ReadIniFile();
  EXPECT_NE(file.find("Text=clBlue"), std::string::npos);
  EXPECT_NE(file.find("Template=clGray,psSolid,clWhite,bsClear,$01,0"), std::string::npos);
  EXPECT_NE(file.find("\n0=clBlack,psSolid,clWhite,bsClear,$01,-1"), std::string::npos);
  EXPECT_EQ(file.find("Drawn="), std::string::npos);  // a layer of the user's own is not a default

  // Overwrite-all takes the file's styles again.
  layers.LoadDefaults(ini, false);
  EXPECT_EQ(layers.LayerByName("Text")->PenColor, gui::clRed);
  layers.LoadDefaults(ini, true);
  EXPECT_EQ(layers.LayerByName("Text")->PenColor, gui::clBlue);
}

TEST_F(Layers_, LookupByKeyAndDisplayName) {
  SetLayerNameTranslator(
      [](std::string_view s) { return s == "Dimensions" ? std::string("Bemassung") : std::string(s); });
  TLayers& l = Layers();
  l.AddLayer("Dimensions", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, false, true);
  l.AddLayer("Bemassung", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true, true);
  l.AddLayer("X", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true, true);
  EXPECT_EQ(l.LayerByName("dimensions"), l.LayerByIndex(0));
  EXPECT_EQ(l.LayerByIndex(0)->GetName(), "Bemassung");
  EXPECT_EQ(l.LayerByIndex(1)->GetName(), "Bemassung");      // user-defined: not translated
  EXPECT_EQ(l.LayerByName("Bemassung"), l.LayerByIndex(1));  // the key wins
  EXPECT_EQ(l.LayerName(-1), "0");
  EXPECT_EQ(l.LayerName(3), "0");
  EXPECT_EQ(l.LayerName(0), "Bemassung");
  EXPECT_EQ(l.LayerIndex("x"), 2);
  EXPECT_TRUE(l.Exists("Bemassung"));
  EXPECT_FALSE(l.Exists("Nothing"));
  EXPECT_EQ(l.LayerByName("Nothing"), nullptr);
}

TEST_F(Layers_, StreamFormRoundTrip) {
  RegisterPlotwellTypes();
  TLayers& l = Layers();
  l.AddLayer("0", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, false, true);
  l.AddLayer("Walls", gui::clRed, TPenStyle::psDash, gui::clSilver, TBrushStyle::bsSolid, false, false)
      ->SetLocked(true);
  auto streamOf = [](const TLayers& list) {
    TDStream S(std::make_unique<TMemoryStream>(), false);
    list.Store(S);
    return static_cast<TMemoryStream&>(S.Stream()).Bytes();
  };
  const TBytes bytes = streamOf(l);
  const TBytes expected = TFixture()
                              .I32(2)
                              .U8(0)
                              .I32(gui::clBlack)
                              .U8(1)
                              .I32(gui::clWhite)
                              .U8(lsVisible)
                              .U8(1)
                              .UStr("0")
                              .U8(1)
                              .I32(gui::clRed)
                              .U8(0)
                              .I32(gui::clSilver)
                              .U8(lsVisible | lsLocked)
                              .U8(0)
                              .UStr("Walls")
                              .Bytes;
  ASSERT_EQ(bytes, expected);
  std::unique_ptr<TLayers> copy = TLayers::Clone(l);
  {
    TDStream S(std::make_unique<TMemoryStream>(bytes), false);
    copy->Load(S);
  }
  ASSERT_EQ(copy->Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(copy->LayerByIndex(i)->GetUserDefined());  // read layers are the user's
  EXPECT_TRUE(copy->LayerByName("Walls")->GetLocked());
  EXPECT_FALSE(copy->LayerByName("Walls")->Selectable);

  // 8-bit names: a length byte and the bytes.
  const TBytes old = TFixture().I32(1).U8(2).I32(gui::clBlue).U8(1).I32(gui::clWhite).U8(1).U8(1).SStr("Old").Bytes;
  TFlagManager::SetUseUnicode(false);
  {
    TDStream S(std::make_unique<TMemoryStream>(old), false);
    copy->Load(S);
  }
  TFlagManager::Reset();
  ASSERT_EQ(copy->Count(), 1);
  EXPECT_EQ(copy->LayerKey(0), "Old");
  EXPECT_EQ(copy->LayerByIndex(0)->PenStyle, TPenStyle::psDot);

  // A count that the stream cannot hold is refused before anything is made.
  const TBytes huge = TFixture().I32(1000000).Bytes;
  TDStream S(std::make_unique<TMemoryStream>(huge), false);
  EXPECT_THROW(copy->Load(S), EGetPutError);
}

TEST_F(Layers_, OldLayerRecordGivesBackAForeignByte) {
  RegisterPlotwellTypes();
  // Brushes present (newer old layout); the byte after them is 9, not a
  // visible flag, so it stays for the next reader.
  const TBytes bytes = TFixture().U16(3001).U8(1).I32(gui::clRed).U8(0).I32(gui::clWhite).U8(9).Bytes;
  TDStream S(std::make_unique<TMemoryStream>(bytes), false);
  auto layer = S.GetOwnedAs<TLayer>();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->PenColor, gui::clRed);
  EXPECT_EQ(S.Remaining(), 1);
  EXPECT_EQ(StoreBytes(layer.get()), TFixture().U16(3001).U8(1).I32(gui::clRed).U8(0).I32(gui::clWhite).U8(1).Bytes);
}

TEST_F(Layers_, StatesCurrentLayerAndDeletion) {
  TLayers& l = Layers();
  TLayer* a = l.AddLayer("A", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true, true);
  TLayer* b = l.AddLayer("B", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true, true);
  a->FStateLocked = true;
  a->SetVisible(false);
  EXPECT_TRUE(a->GetVisible());
  int changes = 0;
  l.OnCurrentChange = [&](TLayers&) { ++changes; };
  l.SetCurrent(a);
  l.SetCurrent(a);
  EXPECT_EQ(changes, 1);
  // A placing command froze the current layer; the next current layer is
  // unfrozen, unlocked and shown, then frozen again.
  b->SetLocked(true);
  b->SetVisible(false);
  l.SetCurrent(b);
  EXPECT_TRUE(b->GetVisible());
  EXPECT_FALSE(b->GetLocked());
  EXPECT_TRUE(b->FStateLocked);
  EXPECT_TRUE(b->IsCurrent);
  EXPECT_FALSE(a->IsCurrent);
  l.UnlockLayerStates();
  EXPECT_FALSE(b->FStateLocked);

  l.OnAllowLayerDelete = [](int index) { return index != 0; };
  EXPECT_FALSE(l.DeleteLayer("A"));
  EXPECT_EQ(l.Count(), 2);
  EXPECT_TRUE(l.DeleteLayer("B"));
  EXPECT_EQ(l.Count(), 1);
  EXPECT_EQ(l.Current(), nullptr);

  EXPECT_EQ(TLayers::AccessInstance(0), &l);
  EXPECT_THROW(TLayers::AccessInstance(3), EMorvantaException);
}

TEST_F(Layers_, UpdateToReflectCopiesOrderAndCurrent) {
  TLayers& l = Layers();
  l.AddLayer("A", gui::clBlack, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true, true);
  l.AddLayer("B", gui::clRed, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true, true);
  l.SetCurrent(l.LayerByName("B"));
  std::unique_ptr<TLayers> edit = TLayers::Clone(l);
  edit->Move(1, 0);
  edit->AddLayer("C", gui::clLime, TPenStyle::psSolid, gui::clWhite, TBrushStyle::bsClear, true, true);
  edit->LayerByName("A")->PenColor = gui::clBlue;
  l.UpdateToReflect(*edit);
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l.LayerKey(0), "B");
  EXPECT_EQ(l.LayerKey(2), "C");
  EXPECT_EQ(l.LayerByName("A")->PenColor, gui::clBlue);
  EXPECT_EQ(l.Current(), l.LayerByName("B"));
  std::unique_ptr<TLayers> fewer = TLayers::Clone(l);
  fewer->DeleteLayer("C");
  l.UpdateToReflect(*fewer);
  EXPECT_EQ(l.Count(), 2);
}

TEST_F(Layers_, PenBrushAndStateIcons) {
  TLayer l("A", gui::clRed, TPenStyle::psDash, gui::clYellow, TBrushStyle::bsCross, true, true);
  gui::TRecordingCanvas c;
  Layers().UseLayer(&l, c);
  EXPECT_EQ(c.Pen.Color, gui::clRed);
  EXPECT_EQ(c.Brush.Style, TBrushStyle::bsCross);
  c.Brush = gui::TBrush{};
  c.Clear();
  l.DrawStateIcon(c, {0, 0, 40, 16}, TDrawLayerStateIcon::dsiBrushColor);
  const auto rects = c.OpsOf(gui::TCanvasOpKind::Rectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].Rect, (gui::TRect{13, 0, 26, 13}));
  EXPECT_EQ(rects[0].Brush.Color, gui::clYellow);
  c.Clear();
  l.DrawStateIcon(c, {0, 0, 40, 16}, TDrawLayerStateIcon::dsiCurrent);
  EXPECT_TRUE(c.OpsOf(gui::TCanvasOpKind::Image).empty());  // not current: nothing but the cell
  l.IsCurrent = true;
  l.DrawStateIcon(c, {0, 0, 40, 16}, TDrawLayerStateIcon::dsiCurrent);
  EXPECT_EQ(c.OpsOf(gui::TCanvasOpKind::Image).size(), 1u);
}

}  // namespace
