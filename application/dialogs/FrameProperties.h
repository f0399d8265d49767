// The dialog "Frame Properties": one frame, or a group of selected frames, with its name and
// reference number, pitch and elevation (and for roof panels the eave), cloning from another
// frame, the layer, the machine configuration and the frame's builder script. "Build" closes it
// so that the caller opens the build window.
#pragma once

#include <memory>
#include <string>

#include "forms/TabbedDialog.h"

class TConfigPanel;
class TEditReal;
class TFrame;
class TObject2D;
class TPanelObject;
class TPlan;
class TScript;
class TScriptDialogProcs;
class TVBClass;
class IFrameDisplay;

class TdlgFrame : public TdlgTabbed {
 public:
  // The smallest client size; the dialog opens with the remembered size raised to it.
  static constexpr int MinWidth = 410;
  static constexpr int MinHeight = 700;

  TdlgFrame();
  ~TdlgFrame() override;

  // ---- set by the caller before showing
  TFrame* Frame = nullptr;
  bool ByGroup = false;
  // The remembered size: read when the dialog shows, updated when it closes.
  int RememberedWidth = 0, RememberedHeight = 0;

  // ---- read by the caller after closing (with ModalResult and Changed)
  bool CloneClicked = false;
  TFrame* CloneFrame = nullptr;
  bool NameChanged = false;
  bool Invalid = false;

  TObject2D& Object() const { return *static_cast<TObject2D*>(RefObject); }
  TConfigPanel& Panel() const { return *FPanel; }
  // The pages of the frame's builder script, once the dialog opened it.
  TScriptDialogProcs* ScriptProcs() const { return FScriptProcs.get(); }

  void Get() override;
  void Apply() override;
  void BuildList() override;
  bool CloseQuery() override;

  // The handlers (also run by tests as the user would).
  void CloneClick();
  void ScriptChange();
  void ReConfigureClick();
  void ChangeLayerClick();
  void MakeDefaultClick();
  // From plan (0) or from elevation (1): the current object of the page shown picks its position.
  void PickClick(int Tag);

 protected:
  void FormCreate() override;
  void DoShow() override;
  void DoClose(gui::TCloseAction& action) override;

 private:
  void DeclareGeneralPage();
  void Declare3DGroup(gui::TControl& Page);
  void DeclareBottom();
  void FormActivate();
  void ArrangeForPanel();
  void LoadScripts();
  bool OpenScript(TScript& Script, bool AutoConfigure);
  void CloseScript();
  void RemoveInspectorPages();
  void PageChange();
  TVBClass* CurrentObject() const;
  void UpdateFeaturePositions();
  void SetVisibility();
  void UpdateEnabledComponents();
  void UpdateConfiguration();
  void UseOwnerClick();
  bool ConfigurationChange();
  bool ApplyPitchAndElevation();
  void ApplyClone();
  bool ApplyConfiguration();
  IFrameDisplay* Display() const;
  TPanelObject* Panel3D() const;
  TPlan* Plan() const;
  bool RefnumAccepted();

  std::unique_ptr<TConfigPanel> FPanel;
  std::unique_ptr<TEditReal> FPitch, FElevation, FEave;
  std::unique_ptr<TScriptDialogProcs> FScriptProcs;
  bool FReading = false;
  bool FActivated = false;
  bool FShowing = false;
};
