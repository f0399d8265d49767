// A frame drawing to test the framing model in: the standard layers, default settings, the
// default section list, a machine configuration made in memory (tools, fasteners and action
// sets set by each test), and the headless GUI driver answering message boxes.
#pragma once

#include "Plotwell/Layer.h"
#include "RecorderServices.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "config/SectionInfo.h"
#include "framing/FrameEntities.h"
#include "framing/PlatesStuds.h"
#include "framing/Routes.h"
#include "framing/ToolOperations.h"
#include "framing/ToolingCalculator.h"
#include "gui/Headless.h"
#include "parser/FlagManager.h"
#include "parser/MorvantaTypes.h"
#include "project/FileVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TTestFrame : public IFrame {
 public:
  TConfiguration* Config = nullptr;
  std::string Full = "W1", Title = "Job/Plan";
  TConfiguration* GetConfiguration() override { return Config; }
  std::string FullName() override { return Full; }
  std::string TitleText() override { return Title; }
};

// As the main window does: the program's own layers are standard layers again after the
// defaults are loaded (a project's layers are read as user-defined).
inline void LayersStayStandard(TLayers& L) {
  for (int i = 0; i < L.Count(); ++i)
    L.AddStandardLayer(L.LayerName(i), gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                       true);
}

// The layers of a frame drawing, anew, layer "0" current.
inline void MakeFramingLayers() {
  TLayers::ReleaseInstance();
  TLayers& l = Layers();
  for (const char* name : {"0", "Text", "FrameID", "Plates", "Studs", "NoExport", "Selected", "Template", "Service",
                           "BoltHole", "Explicit", "Manual"})
    l.AddLayer(name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false, true);
  l.SetCurrent(l.LayerByName("0"));
}

// The framing model alone: layers, the default section, a project configuration and a frame
// drawing; the model's questions and messages go to a recorder.
class FramingModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TFlagManager::Reset();
    ResetFileVersion();
    ResetEnvironmentOptions();
    StickyDragRef() = TDragRef::drMid;
    RegisterFramingTypes();
    MakeFramingLayers();
    // No sections file here: the list holds the default lipped channel (web 89, flange 41).
    LoadSectionCollection(std::filesystem::temp_directory_path().string() + "/no-sections-here/");
    Config = MakeConfig(TFrameOrientation::foOnFlat);
    Frame.Config = Config.get();
    Drawing = std::make_unique<TFrameEntities>(10, 10, nullptr, &Frame);
  }

  void TearDown() override {
    Drawing.reset();
    Config.reset();
    FreeSectionCollection();
    TLayers::ReleaseInstance();
    TFlagManager::Reset();
    ResetFileVersion();
    ResetEnvironmentOptions();
  }

  // A project configuration with the default section and no tools, fasteners or actions.
  static std::unique_ptr<TConfiguration> MakeConfig(TFrameOrientation Orientation) {
    auto c = std::make_unique<TConfiguration>("Unassigned", TConfigType::ctDefault);
    c->ConfigType = TConfigType::ctProject;
    c->FName = "Test machine";
    c->FFrameOrientation = Orientation;
    c->Fasteners.clear();
    c->ToolList_Active.Clear();
    c->ToolList_All.Clear();
    return c;
  }

  TToolData* AddTool(const std::string& Name, std::uint8_t ID, double Length = 0,
                     TToolDrawStyle Style = TToolDrawStyle::dsUnknown) {
    Config->ToolList_Active.Add(Name, std::make_unique<TToolData>(Name, ID, Length, Style));
    Config->ToolList_All.Add(Name, std::make_unique<TToolData>(Name, ID, Length, Style));
    return Config->ToolList_Active.Find(Name);
  }
  void AddFastener(TIntersectionType Kind, const std::string& Tool) {
    Config->Fasteners.push_back(std::make_unique<TFastener>(Kind, Config->ToolList_All.Find(Tool)));
  }
  // The action set of a row and intersection class, from its definition text.
  void SetActions(int Row, int Class, const std::string& Definition) {
    Config->ActionDefs.at(std::size_t(Row))[std::size_t(Class)]->ActionArray =
        TToolActions::ParseDefinition(Definition, 0, Config->ToolList_Active);
  }

  template <class T>
  T* Add(std::unique_ptr<T> S) {
    T* raw = S.get();
    InsertEntity(*Drawing, std::move(S));
    return raw;
  }
  TPlate* Plate(const RPoint2D& A, const RPoint2D& B, const char* Name = "P") {
    return Add(std::make_unique<TPlate>(Name, A, B, nullptr, Config.get()));
  }
  TStud* Stud(const RPoint2D& A, const RPoint2D& B, const char* Name = "S") {
    return Add(std::make_unique<TStud>(Name, A, B, nullptr, Config.get()));
  }
  static std::vector<const TOperation*> Ops(const TFrameObject& S) {
    std::vector<const TOperation*> r;
    for (TObject* o : S.Operations()) r.push_back(static_cast<const TOperation*>(o));
    return r;
  }

  std::unique_ptr<TConfiguration> Config;
  TTestFrame Frame;
  std::unique_ptr<TFrameEntities> Drawing;
  TRecorderServices services;
};

// The framing model under the headless GUI driver, for code that still shows forms.
class FramingTest : public FramingModelTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(gui.Report(), "");
    FramingModelTest::TearDown();
  }
  gui::THeadlessDriver gui;
};

inline void ExpectPoint(const RPoint2D& P, double X, double Y, double Tol = 1e-6) {
  EXPECT_NEAR(P.X, X, Tol);
  EXPECT_NEAR(P.Y, Y, Tol);
}
