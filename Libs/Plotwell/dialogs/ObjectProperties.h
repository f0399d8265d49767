#pragma once
// The object property dialog: an entity's layer (with a button to change it)
// and vertices, plus the fields, labels and buttons its class adds through
// IObjectProperties; values go to the entity or to every selected entity.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Plotwell/Object2D.h"
#include "forms/TabbedDialog.h"

class TEntities;
class TfrmLayerDeletion;

using TObjectPropertiesEvent = std::function<void(IObjectProperties& Sender)>;
using TObjectPropertyChangedEvent = std::function<void(IObjectProperties& Sender, std::string_view PropertyName)>;

// Fields are the edits "fld<key>", labels "val<key>".
class TdlgObjectProperties : public TdlgTabbed, public IObjectProperties {
 public:
  TdlgObjectProperties();
  ~TdlgObjectProperties() override;

  // Shows the dialog for the entity: the populate handler adds the class's
  // fields, the apply handler takes the values back. Returns the modal result.
  static int Execute(TObject2D& entity, TObjectPropertiesEvent applyHandler, TObjectPropertiesEvent populateHandler);

  // IObjectProperties
  void AddButton(std::string_view Caption, std::function<void()> OnClick) override;
  void AddField(std::string_view Key, std::string_view Caption, bool Watch, std::string_view Value) override;
  void AddLabel(std::string_view Key, std::string_view Caption, std::string_view Value) override;
  std::string GetFieldValue(std::string_view Key) override;
  std::string GetLabelValue(std::string_view Key) override;
  void InvalidateFields() override;
  void SetFieldValue(std::string_view Key, std::string_view Value) override;
  void SetLabelValue(std::string_view Key, std::string_view Value) override;
  void SetOnPropertyChanged(TObjectPropertyChangedEvent Handler) override;

  TObject2D* CurrentObject() const { return FCurrentObject; }
  void ShowObject(TObject2D& entity);

 private:
  gui::TControl& Field(std::string_view key) const;
  gui::TControl& LabelOf(std::string_view key) const;
  gui::TControl& NewRow(std::string_view caption);
  void ApplyClick();
  void ApplyToAllClick();
  void ChangeLayerClick();
  void LayerChosen(TfrmLayerDeletion& chooser);
  std::vector<TObject2D*> SelectedEntities() const;
  void DrawingChanged();

  TObject2D* FCurrentObject = nullptr;
  std::vector<std::pair<std::string, gui::TControl*>> FFields;  // in the order added
  std::vector<std::pair<std::string, gui::TControl*>> FLabels;
  int FRows = 1;  // row 0 shows the layer
  TObjectPropertiesEvent FOnApply;
  TObjectPropertyChangedEvent FOnPropertyChanged;
};
