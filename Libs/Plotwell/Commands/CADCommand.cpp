#include "CADCommand.h"

#include "CmdCADView.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "parser/QckParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>

// ---- text helpers -------------------------------------------------------------------

std::string TrimText(std::string_view S) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!S.empty() && blank(S.front())) S.remove_prefix(1);
  while (!S.empty() && blank(S.back())) S.remove_suffix(1);
  return std::string(S);
}

std::string UpperText(std::string_view S) {
  std::string r(S);
  for (char& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

bool SameTextNoCase(std::string_view A, std::string_view B) { return UpperText(A) == UpperText(B); }

bool TextToInt(std::string_view Text, int& Value) {
  std::string t = TrimText(Text);
  std::string_view v = t;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty() || v.front() == '+') return false;
  int r = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), r);
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  Value = r;
  return true;
}

IUndoableCADCommand* AsUndoable(ICADCommand* Command) {
  return Command ? dynamic_cast<IUndoableCADCommand*>(&Command->AsObject()) : nullptr;
}

// ---- TCADCommand -------------------------------------------------------------------------

std::string TCADCommand::MakeCaption(const std::vector<std::string>& Parts, std::string& Shortcut) {
  auto spaced = [](std::string s) {
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
  };
  Shortcut.clear();
  if (Parts.empty()) return {};
  if (Parts.size() == 1 || (Parts.size() == 2 && Parts[1].empty())) return spaced(Parts[0]);
  if (Parts.size() == 2) {
    Shortcut = Parts[1];
    return FormatText("%s (%s)", {spaced(Parts[0]), Shortcut});
  }
  if (Parts[1].empty()) return Parts[2];
  Shortcut = Parts[1];
  return FormatText("%s (%s)", {Parts[2], Shortcut});
}

TCADCommand::TCADCommand(std::string_view CommandText, TCmdCADView* View, gui::TAction* anAction, bool anExecuteAnyTime)
    : Action(anAction),
      CmdCAD(View),
      EntityCollection(std::make_unique<TDCollectionView>(10, 10)),
      ExecuteAnyTime(anExecuteAnyTime),
      FBinding(std::make_shared<TCADCommand*>(this)) {
  std::vector<std::string> parts;
  Parse(gui::Translate(CommandText), "|", parts);
  if (!parts.empty()) FLongCommand = parts[0];
  const std::string caption = MakeCaption(parts, FShortCommand);
  if (!Action) return;
  Action->SetHint(caption);
  std::weak_ptr<TCADCommand*> binding = FBinding;
  Action->OnExecute = [binding](gui::TAction&) {
    if (auto b = binding.lock())
      if (*b) (*b)->ExecuteFromAction();
  };
}

TCADCommand::~TCADCommand() {
  *FBinding = nullptr;
  EntityCollection->DeleteAll();
}

void TCADCommand::Release() {
  if (--FRefCount == 0) delete this;
}

void TCADCommand::ExecuteFromAction() {
  if (CmdCAD && Action && CmdCAD->ToolActionsExecute(*Action)) return;
  ICADCommandRef keep(this);  // the command may lose its last other reference meanwhile
  ActionExecute(nullptr);
}

std::string TCADCommand::CommandText() const { return FormatText(gui::Translate("Command: %s"), {FLongCommand}); }

void TCADCommand::ActionExecute(TObject*) {
  if (!CmdCAD) return;
  ICADCommandRef keep(this);
  CmdCAD->Cancel(false);
  CmdCAD->SetActiveCommand(this);
  CmdCAD->CommandLine().SetHistoryTop(CommandText());
  CmdCAD->LastCADCommand = this;
}

bool TCADCommand::Matches(std::string_view ACommand) {
  if (Action && !Action->Visible()) return false;
  // An empty text names no command, not one that has no short name.
  if (ACommand.empty()) return false;
  return ACommand == FLongCommand || ACommand == FShortCommand;
}

void TCADCommand::Paint() {
  for (TObject* o : *EntityCollection) static_cast<TObject2D*>(o)->Draw();
}

// ---- parameters ---------------------------------------------------------------------------

int TCADCommand::AddParameter(std::string_view Name, std::string_view Options) {
  RCommandParameter p;
  p.Name = Name;
  std::vector<std::string> parts;
  Parse(gui::Translate(Name), "|", parts);
  p.TranslatedName = parts.empty() ? std::string() : parts[0];
  p.Caption = MakeCaption(parts, p.Shortcut);
  if (!Options.empty()) {
    std::vector<std::string> options;
    Parse(Options, ";", options);
    for (const std::string& option : options) {
      std::vector<std::string> optionParts;
      Parse(gui::Translate(option), "|", optionParts);
      std::string shortcut;
      p.OptionCaptions.push_back(MakeCaption(optionParts, shortcut));
      p.OptionShortcuts.push_back(shortcut);
      p.Options.push_back(optionParts.empty() ? std::string() : optionParts[0]);
    }
    if (!p.Options.empty()) p.ParamData = p.Options[0];
  }
  Parameters.push_back(std::move(p));
  return int(Parameters.size()) - 1;
}

RCommandParameter* TCADCommand::CurrentParameter() {
  if (FCurrentParameter < 0 || FCurrentParameter >= int(Parameters.size())) return nullptr;
  return &Parameters[std::size_t(FCurrentParameter)];
}

void TCADCommand::StartInserting() {
  CmdCAD->Inserting = true;
  CmdCAD->SetSnap();
  if (CmdCAD->DrawArea) CmdCAD->DrawArea->Invalidate();
}

void TCADCommand::OpenTypedParameters(const std::vector<std::string>& Values) {
  NeedClick = false;
  NeedChars = true;
  NeedCursorPos = false;
  for (std::size_t i = 0; i < Values.size() && i < Parameters.size(); ++i) Parameters[i].ParamData = Values[i];
  ShowParameters();
}

void TCADCommand::ShowParameters() {
  if (CmdCAD) CmdCAD->CommandLine().SetFixedText(ParametersString());
}

void TCADCommand::EndCommand() {
  if (CmdCAD) CmdCAD->SetActiveCommand(nullptr);
  if (Action) Action->SetChecked(false);
}

bool TCADCommand::ChooseParameter(std::string_view Chars) {
  if (!SetCurrentParam(TrimText(Chars))) {
    CmdCAD->CommandLine().DisplayInputError(std::string(Chars));
    return false;
  }
  CmdCAD->CommandLine().SetFixedText(ParameterOptionsString());
  return true;
}

bool TCADCommand::SetCurrentParam(std::string_view AShortCut) {
  for (std::size_t i = 0; i < Parameters.size(); ++i)
    if (SameTextNoCase(Parameters[i].Shortcut, AShortCut)) {
      FCurrentParameter = int(i);
      return true;
    }
  return false;
}

int TCADCommand::CheckOptions(std::string_view AShortCut) {
  RCommandParameter* p = CurrentParameter();
  if (!p) return -1;
  int result = -1;
  if (p->NeedString) {
    p->ParamData = AShortCut;
    result = -2;
  } else if (p->NeedInt) {
    int v = 0;
    if (TextToInt(AShortCut, v)) {
      p->ParamData = std::to_string(v);
      result = -3;
    }
  } else if (p->NeedFloat) {
    double v = 0;
    if (TextToFloat(AShortCut, v)) {
      p->ParamData = FloatToStr(v);
      result = -4;
    }
  }
  // An option shortcut wins over a value of the same text.
  for (std::size_t i = 0; i < p->OptionShortcuts.size(); ++i)
    if (SameTextNoCase(p->OptionShortcuts[i], AShortCut)) {
      p->ParamData = p->Options[i];
      return int(i);
    }
  return result;
}

std::string TCADCommand::ParametersString() {
  std::string list;
  for (std::size_t i = 0; i < Parameters.size(); ++i) {
    if (i > 0) list += " / ";
    list += Parameters[i].Caption + " = " + Parameters[i].ParamData;
  }
  if (!Parameters.empty()) list += ":";
  return FormatText("%s %s <%s>:", {gui::Translate("Parameters:"), list, gui::Translate("Accept")});
}

std::string TCADCommand::ParameterOptionsString() {
  const RCommandParameter* p = CurrentParameter();
  if (!p) return {};
  std::string text = p->TranslatedName + " = " + p->ParamData;
  if (p->NeedString || p->NeedInt || p->NeedFloat) {
    text += ":";
  } else {
    text += " - ";
    for (std::size_t i = 0; i < p->OptionCaptions.size(); ++i) {
      if (i > 0) text += " / ";
      text += p->OptionCaptions[i];
    }
    text += ":";
  }
  return FormatText("%s <%s>:", {text, gui::Translate("Accept")});
}
