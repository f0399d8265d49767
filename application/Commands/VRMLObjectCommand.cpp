/*
 * Turns a polygon, rectangle or circle into a solid by giving it an elevation and an extrusion.
 * VRMLState leads through three steps, a click on the object, the elevation and the extrusion, and
 * then back to the first, so several objects can be converted in one run. The object is held by
 * reference between the steps and looked up again before it is changed. A memento stores the state
 * before the conversion along with the two new lengths, which lets undo restore the first and redo
 * apply the second.
 */
#include "VRMLObjectCommand.h"

#include "Plotwell/Circle.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CommandLine.h"
#include "Plotwell/Commands/DrawArea.h"
#include "Plotwell/Commands/DrawCommands.h"
#include "Plotwell/Entities.h"
#include "Plotwell/Layer.h"
#include "Plotwell/Polygon.h"
#include "Plotwell/Primitives.h"
#include "Plotwell/Rect2D.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

#include <typeinfo>

namespace {

// The format is translated before the argument goes in, so callers pass the untranslated text, and
// an argument that needs translating must be translated by the caller.
std::string Fmt(const char* Format, std::string_view Arg) { return FormatText(gui::Translate(Format), {Arg}); }

const char* const SelectPrompt = "Select VRML object to transform: %s";
const char* const ElevationPrompt = "Elevation height <%s>:";
const char* const ExtrusionPrompt = "Extrusion distance towards you <%s>:";

// Only these exact classes are closed outlines the export can extrude (faces and panels, which
// derive from TPolygon, are written by their own frames).
bool Convertible(const TObject2D& E) {
  const std::type_info& t = typeid(E);
  return t == typeid(TPolygon) || t == typeid(TRect2D) || t == typeid(TCircle);
}

}  // namespace

TVRMLMemento::TVRMLMemento(std::string_view CommandKey, TObject2D* Entity, double anElevation, double anExtrusion)
    : TEditMementoBase(CommandKey, Entity), Elevation(anElevation), Extrusion(anExtrusion) {
  if (Entity) Keep(*Entity);
}

// Copies everything Convert overwrites. A property added to Convert has to be added here and in
// Undo as well, or undo would leave it converted.
void TVRMLMemento::Keep(const TObject2D& Entity) {
  AsPolygon = Entity.AsPolygon();
  IncludeInside = Entity.IncludeInside();
  WasVRMLObject = Entity.AsVRMLObject();
  OldElevation = Entity.VRMLElevation();
  OldExtrusion = Entity.VRMLExtrusion();
  LayerName = Entity.LayerName();
}

TPlaceVRMLObjectCommand::TPlaceVRMLObjectCommand(gui::TAction& anAction, TCmdCADView& View)
    : TUndoableCADCommand(gui::TranslatableText("CREATE VRML OBJECT|VO|Convert a cad object into a 3D VRML object"),
                          &View, &anAction, false) {}

TPlaceVRMLObjectCommand::~TPlaceVRMLObjectCommand() = default;

// Shared by the first run and redo, so both give the same result. The entity moves to the
// "VRMLObject" layer unless the current layer is to be used; if no such layer exists it stays
// where it is.
void TPlaceVRMLObjectCommand::Convert(TObject2D& Entity, double Elevation, double Extrusion) {
  Entity.SetAsPolygon(true);
  Entity.SetIncludeInside(true);
  Entity.SetAsVRMLObject(true);
  if (!Layers().UseCurrentLayer)
    if (TLayer* l = Layers().LayerByName("VRMLObject")) Entity.SetLayer(l);
  Entity.SetVRMLElevation(Elevation);
  Entity.SetVRMLExtrusion(Extrusion);
}

void TPlaceVRMLObjectCommand::ActionExecute(TObject* Sender) {
  ICADCommandRef keep(this);
  TUndoableCADCommand::ActionExecute(Sender);
  CmdCAD->CommandLine().SetFixedText(Fmt(SelectPrompt, ""));
  StartInserting();
  AskForObject();
}

void TPlaceVRMLObjectCommand::AskForObject() {
  NeedClick = true;
  NeedChars = false;
  NeedCursorPos = false;
  VRMLState = TVRMLStates::vsGetObject;
}

// Returns to the first step so that the next run does not begin by asking for a length.
void TPlaceVRMLObjectCommand::Cancel() {
  VRMLState = TVRMLStates::vsGetObject;
  EndCommand();
  CmdCAD->CancelDrag();
}

// Tells a click on nothing from a click on an unsuitable object in the history line; either way
// the state is unchanged and another click is awaited. A hit switches the input from clicks to
// typed text.
void TPlaceVRMLObjectCommand::Pick(const TCoord2D& CursorPos) {
  TEntities& drawing = *CmdCAD->Entities();
  const double target = CmdCAD->CrossHairs ? CmdCAD->CrossHairs->Target() : 0;
  TObject2D* hit = drawing.EntityHit(CursorPos, target, nullptr);
  TCommandLine& line = CmdCAD->CommandLine();
  if (!hit || !Convertible(*hit)) {
    line.SetHistoryTop(Fmt(SelectPrompt, gui::Translate(hit ? "Invalid object selection" : "No object selected")));
    line.SetFixedText(Fmt(SelectPrompt, ""));
    return;
  }
  VRMLObject = TEntityRef(hit);
  line.SetHistoryTop(Fmt(SelectPrompt, gui::Translate("Object selected")));
  // The fallback is 0 with imperial text active and 100 otherwise. The value is kept in
  // LastElevation because it is shown in the prompt and also taken when Enter is pressed on an
  // empty line.
  LastElevation = ReadLengthDefault(*CmdCAD, "VRML Elevation", ImperialText().Active() ? "0" : "100");
  line.SetFixedText(Fmt(ElevationPrompt, LengthText(LastElevation)));
  NeedClick = false;
  NeedChars = true;
  VRMLState = TVRMLStates::vsGetElevation;
}

// Yields the default for an action input or blank text, otherwise the length read from the text.
// False means the text could not be read, and the caller then repeats its prompt and stays in the
// same step. Typing abc for the elevation puts Elevation: "abc" is not valid input into the
// history.
bool TPlaceVRMLObjectCommand::TakeLength(std::string_view Chars, TInfoType Info, double Default, const char* What,
                                         double& Value) {
  if (Info == TInfoType::itActionInput || TrimText(Chars).empty()) {
    Value = Default;
  } else if (!ReadLengthText(Chars, Value)) {
    CmdCAD->CommandLine().SetHistoryTop(Fmt(What, Fmt("\"%s\" is not valid input", Chars)));
    return false;
  }
  CmdCAD->CommandLine().DisplayValue(Value);
  return true;
}

// Must run before Convert, because the memento's constructor reads the entity's present state as
// the one to return to.
void TPlaceVRMLObjectCommand::SaveForUndo() {
  auto m = std::make_unique<TVRMLMemento>(GetKey(), VRMLObject.Get(), aElevation, aExtrusion);
  if (TUndoRedoManager* manager = UndoRedoManagerOf(CmdCAD->Entities())) manager->Add(std::move(m));
}

void TPlaceVRMLObjectCommand::StateExecute(const RSnapResult&, const TCoord2D& CursorPos, std::string_view Chars,
                                           TInfoType Info) {
  ICADCommandRef keep(this);
  // Mouse moves are dropped before the switch; otherwise, in the two length steps, their text
  // would be taken as an answer.
  if (!CmdCAD->Entities() || Info == TInfoType::itMouseMove) return;
  TCommandLine& line = CmdCAD->CommandLine();
  switch (VRMLState) {
    case TVRMLStates::vsGetObject:
      if (Info == TInfoType::itActionInput)
        CmdCAD->Cancel(false);
      else if (Info == TInfoType::itMouseClick)
        Pick(CursorPos);
      return;
    case TVRMLStates::vsGetElevation:
      if (!TakeLength(Chars, Info, LastElevation, "Elevation: %s", aElevation)) {
        line.SetFixedText(Fmt(ElevationPrompt, LengthText(LastElevation)));
        return;
      }
      // Stored under the same name that Pick reads, so the accepted elevation is offered as the
      // default for the next object.
      WriteParameterDefault(*CmdCAD, "VRML Elevation", FloatToStr(aElevation));
      LastExtrusion = ReadLengthDefault(*CmdCAD, "VRML Extrusion", "2000");
      line.SetFixedText(Fmt(ExtrusionPrompt, LengthText(LastExtrusion)));
      VRMLState = TVRMLStates::vsGetExtrusion;
      return;
    case TVRMLStates::vsGetExtrusion: {
      if (!TakeLength(Chars, Info, LastExtrusion, "Extrusion: %s", aExtrusion)) {
        line.SetFixedText(Fmt(ExtrusionPrompt, LengthText(LastExtrusion)));
        return;
      }
      WriteParameterDefault(*CmdCAD, "VRML Extrusion", FloatToStr(aExtrusion));
      TObject2D* e = VRMLObject.Get();
      // The object may have been deleted while the lengths were being typed. A live reference is
      // not enough, since an entity can still exist without being in this drawing.
      if (e && CmdCAD->Entities()->IndexOf(e) >= 0) {
        SaveForUndo();
        Convert(*e, aElevation, aExtrusion);
        CmdCAD->UpdateStaticBMP();
      } else {
        line.SetHistoryTop(gui::Translate("Object has been deleted in process, restarting..."));
      }
      // Reached whether or not the conversion took place: the reference is dropped and the command
      // waits for another object.
      VRMLObject = TEntityRef();
      line.SetFixedText(Fmt(SelectPrompt, ""));
      AskForObject();
      return;
    }
  }
}

void TPlaceVRMLObjectCommand::Undo(TUndoRedoMementoBase& Info) {
  auto* m = dynamic_cast<TVRMLMemento*>(&Info);
  TObject2D* e = m ? m->InfoObj() : nullptr;
  if (!e) return;
  // The state before the conversion comes back whole, so that undoing a second conversion of a
  // solid leaves the solid of the first.
  e->SetAsPolygon(m->AsPolygon);
  e->SetIncludeInside(m->IncludeInside);
  e->SetAsVRMLObject(m->WasVRMLObject);
  e->SetVRMLElevation(m->OldElevation);
  e->SetVRMLExtrusion(m->OldExtrusion);
  // The layer was recorded by name, so if it no longer exists the entity stays on its present
  // layer.
  if (TLayer* l = Layers().LayerByName(m->LayerName)) e->SetLayer(l);
  CmdCAD->UpdateStaticBMP();
}

void TPlaceVRMLObjectCommand::Redo(TUndoRedoMementoBase& Info) {
  auto* m = dynamic_cast<TVRMLMemento*>(&Info);
  TObject2D* e = m ? m->InfoObj() : nullptr;
  if (!e) return;
  // Takes the state afresh before converting again, so a later undo returns to what the entity was
  // just before this redo, not to what it was at the first conversion.
  m->Keep(*e);
  Convert(*e, m->Elevation, m->Extrusion);
  CmdCAD->UpdateStaticBMP();
}
