// Constructors and value readers of the import objects.
#include "ImportObjects.h"

#include <set>
#include <stdexcept>

#include "Import.h"
#include "forms/InternationalForm.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "interface/PluginHelpers.h"
#include "parser/MorvantaTypes.h"
#include "system/CodePage.h"

namespace {

// Narrows a name to what the system's ANSI code page holds.
std::string Narrowed(const std::string& s) { return AnsiToUtf8(EnforceAscii(s, false)); }

// The writers wrap the job number and the client in double quotes with a blank on each side
// (" "Smith" "): the project takes the text inside them.
std::string Unwrapped(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t"), last = s.find_last_not_of(" \t");
  if (first == std::string::npos) return {};
  std::string text = s.substr(first, last - first + 1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> items;
  std::string cur;
  bool any = false;
  for (char c : text) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (any) items.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) items.push_back(cur);
  return items;
}

double NumberOrThrow(const std::string& text) {
  const auto v = ReadNumber(text);
  if (!v) throw std::runtime_error("'" + text + "' is not a valid floating point value");
  return *v;
}

// Runs a value reader; on failure shows the box (when given) and raises the second text.
template <class F>
void Guarded(F read, const char* box, const std::string& boxArg, const char* raised,
             const std::string& raisedArg = {}) {
  try {
    read();
  } catch (const std::runtime_error&) {
    if (box) gui::MessageDlg(FormatText(gui::Translate(box), boxArg), gui::TMsgDlgType::mtError, gui::mbOK);
    throw std::runtime_error(FormatText(gui::Translate(raised), raisedArg));
  }
}

void RequireAttributes(const TDomNode& node, int count) {
  if (node.AttributeCount() < count)
    throw std::runtime_error(
        FormatText(gui::Translate("The element %s lacks attributes that it must have"), node.NodeName()));
}

}  // namespace

// ---- base

TImportObject::TImportObject(TReadContext& R, const TDomNode& Node) : FR(R) {
  RequireAttributes(Node, 1);
  AttList0 = Node.AttributeValue(0);
}

TVector TImportObject::ReadImportPoint(const std::string& Text) const {
  const auto items = SplitItems(Text);
  if (items.size() < 3) throw std::runtime_error("A point needs three numbers");
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = NumberOrThrow(items[i]);
  if (FR.Units() == unDecimalInches)
    for (double& c : v) c *= 25.4;
  return {v[0], v[1], v[2]};
}

void TImportObject::ReadSectionPair(const std::string& Text, double& A, double& B) {
  const auto items = SplitItems(Text);
  if (items.size() < 2) throw std::runtime_error("A section needs two numbers");
  A = NumberOrThrow(items[0]);
  B = NumberOrThrow(items[1]);
}

void TImportObject::ReadVertexElements(std::vector<TVector>& Points) {
  Points.clear();
  while (FR.NextChild({"VERTEX"})) Points.push_back(ReadImportPoint(FR.NextValue()));
}

// ---- drawing information

TDrawingInfo::TDrawingInfo(TReadContext& R, const TDomNode& Node) : TImportObject(R, Node) {
  const int n = Node.AttributeCount();
  for (int i = 0; i < n; ++i) {
    const std::string key = Keyword(Node.AttributeName(i));
    if (key == "units") {
      Units = StrToUnits(Node.AttributeValue(i));
    } else if (key == "envelope_ref") {
      EnvelopeReference = StrToEnvelopeReference(Node.AttributeValue(i));
    } else if (key == "stick_ref") {
      RequireAttributes(Node, 3);  // the reference is always taken from the third attribute
      StickReference = StrToStickReference(Node.AttributeValue(2));
    }
  }
  while (FR.NextChild({"GENERAL"})) Text = FR.NextValue();
}

namespace ImportObjects {

// ---- project

TProject::TProject(TReadContext& R, const TDomNode& Node) : TImportObject(R, Node) {
  Name = Narrowed(AttList0);
  while (const TDomNode* n = FR.NextChild({"JOBNUM", "CLIENT"})) {
    if (n->NodeName() == "JOBNUM") {
      JobNumber = Unwrapped(FR.NextValue());
    } else {
      Client = Unwrapped(FR.NextValue());
      break;
    }
  }
}

// ---- plan

TPlan::TPlan(TReadContext& R, const TDomNode& Node) : TImportObject(R, Node) {
  const int n = Node.AttributeCount();
  for (int i = 0; i < n; ++i) {
    const std::string key = Keyword(Node.AttributeName(i));
    if (key == "name")
      Name = Narrowed(Node.AttributeValue(i));
    else if (key == "type")
      PlanType = Keyword(Node.AttributeValue(i));
  }
  // A plan the application cannot make would receive its frames into the previous plan.
  if (PlanType != "floor" && PlanType != "roof" && PlanType != "subfloor" && PlanType != "misc")
    throw std::runtime_error(
        FormatText(gui::Translate("The PLAN %s has the type \"%s\", which is not floor, roof, subfloor or misc"),
                   {Name, PlanType}));
  while (const TDomNode* c = FR.NextChild({"ELEVATION", "FRAME", "LINE", "LABEL", "POLYGON"})) {
    const std::string name = c->NodeName();
    if (name == "ELEVATION") {
      Guarded([&] { Elevation = NumberOrThrow(FR.NextValue()); }, "Invalid number for PLAN ELEVATION %s", Name,
              "Invalid number for plan elevation");
      FR.PlanElevation = Elevation;
    } else if (name == "FRAME") {
      Entities.push_back(std::make_unique<TFrame>(FR, *c));
    } else if (name == "LINE") {
      Entities.push_back(std::make_unique<TLine>(FR, *c, nullptr));
    } else if (name == "LABEL") {
      Entities.push_back(std::make_unique<TLabel>(FR, *c, nullptr));
    } else {
      Entities.push_back(std::make_unique<TPolygon>(FR, *c, nullptr));
    }
  }
}

// ---- frame

TFrame::TFrame(TReadContext& R, const TDomNode& Node) : TImportObject(R, Node) {
  const int n = Node.AttributeCount();
  for (int i = 0; i < n; ++i) {
    const std::string key = Keyword(Node.AttributeName(i));
    if (key == "name")
      Name = Narrowed(Node.AttributeValue(i));
    else if (key == "type")
      FrameKind = StrToFrameKind(Node.AttributeValue(i));
  }
  EnvelopeReference = FR.CurrentEnvelopeReference();
  StickReference = FR.CurrentStickReference();
  while (const TDomNode* c = FR.NextChild({"SECTION", "ENVELOPE", "STICK", "TOOL_ACTION", "POLYGON", "LINE", "LABEL"}))
    if (!ReadChild(*c, Node.Depth)) {
      FR.Iterator.PreviousNode();
      break;
    }
  // Without an envelope the frame has no place: its base line and sticks would land at the origin.
  if (Envelope.empty()) throw std::runtime_error(FormatText(gui::Translate("The FRAME %s has no ENVELOPE"), Name));
  CheckSticks();
}

namespace {

// Why the stick cannot be made as the file means it; empty when it can. A stick without an end
// would run to the frame's origin, one whose ends are one point has no length, and one of a type
// the import does not make would be left out without a word.
std::string StickFault(const TStick& S) {
  if (!S.HasStart) return gui::Translate("has no START");
  if (!S.HasFinish) return gui::Translate("has no END");
  if (S.Start.x == S.Finish.x && S.Start.y == S.Finish.y && S.Start.z == S.Finish.z)
    return gui::Translate("has no length: its START and END are one point");
  if (S.StickKind == skUnknown)
    return FormatText(gui::Translate("has the type \"%s\", which is neither Plate nor Stud"), S.TypeText);
  return {};
}

}  // namespace

void TFrame::CheckSticks() const {
  std::set<std::string> names;
  for (const auto& e : FrameEntities) {
    const auto* s = dynamic_cast<const TStick*>(e.get());
    if (!s) continue;
    std::string fault = StickFault(*s);
    // Two sticks of one name cannot be told apart in the frame, its tools or the machine's files.
    if (fault.empty() && !names.insert(s->Name).second) fault = gui::Translate("has the name of another stick");
    if (!fault.empty())
      throw std::runtime_error(FormatText(gui::Translate("The FRAME %s"), Name) + ": " +
                               FormatText(gui::Translate("its STICK %s"), s->Name) + " " + fault);
  }
}

bool TFrame::ReadChild(const TDomNode& c, int depth) {
  const std::string name = c.NodeName();
  if (name == "SECTION") {
    Guarded([&] { ReadSectionPair(FR.NextValue(), SectionWeb, SectionFlange); },
            "Invalid section data for FRAME SECTION %s", Name, "Invalid section data for frame section");
  } else if (name == "ENVELOPE") {
    Guarded([&] { ReadEnvelope(); }, "Invalid section data for FRAME ENVELOPE %s", Name,
            "Invalid section data for frame envelope");
  } else if (name == "STICK") {
    FrameEntities.push_back(std::make_unique<TStick>(FR, c, this));
  } else if (name == "TOOL_ACTION") {
    FrameEntities.push_back(std::make_unique<TExplicit>(FR, c, this));
  } else if (name == "POLYGON") {
    FrameEntities.push_back(std::make_unique<TPolygon>(FR, c, this));
  } else if (c.Depth != depth + 1) {
    return false;  // a LINE or LABEL deeper down belongs to the plan
  } else if (name == "LINE") {
    FrameEntities.push_back(std::make_unique<TLine>(FR, c, this));
  } else {
    FrameEntities.push_back(std::make_unique<TLabel>(FR, c, this));
  }
  return true;
}

void TFrame::ReadEnvelope() {
  ReadVertexElements(Envelope);
  Normalise();
  Elevation = double(Envelope[0].y) - FR.PlanElevation;
}

// ---- stick

TStick::TStick(TReadContext& R, const TDomNode& Node, TFrame* P) : TImportObject(R, Node), Parent(P) {
  RequireAttributes(Node, 2);
  Name = Narrowed(AttList0);
  TypeText = Node.AttributeValue(1);
  StickKind = StrToStickKind(TypeText);
  while (const TDomNode* c = FR.NextChild({"START", "END", "FLIPPED", "BOXED", "REINFORCED"})) {
    const std::string name = c->NodeName();
    if (name == "START") {
      Guarded([&] { Start = ReadImportPoint(FR.NextValue()); }, "Invalid stick data for STICK START %s", Name,
              "Invalid stick data for STICK START");
      HasStart = true;
    } else if (name == "END") {
      Guarded([&] { Finish = ReadImportPoint(FR.NextValue()); }, "Invalid stick data for STICK END %s", Name,
              "Invalid stick data for STICK END");
      HasFinish = true;
    } else if (name == "FLIPPED") {
      Flipped = Keyword(FR.NextValue()) == "true";
    } else if (name == "BOXED") {
      Boxed = Keyword(FR.NextValue()) == "true";
    } else {
      Reinforced = true;
      Guarded([&] { ReadReinforced(); }, "Invalid stick data for REINFORCED %s", Name,
              "Invalid stick data for REINFORCED");
    }
  }
}

// Three children in order, whatever their names: offset, length, tight flag.
void TStick::ReadReinforced() {
  std::string texts[3];
  for (auto& t : texts) {
    const TDomNode* element = FR.Iterator.NextNode();
    if (!element || element->Type != TNodeType::Element) throw std::runtime_error("REINFORCED needs three values");
    t = FR.NextValue();
  }
  ForceOffset = NumberOrThrow(texts[0]);
  ForceLength = NumberOrThrow(texts[1]);
  ForceTight = Keyword(texts[2]) == "true";
}

// ---- line, label, polygon

TLine::TLine(TReadContext& R, const TDomNode& Node, TFrame* P) : TImportObject(R, Node), Parent(P) {
  Layer = AttList0;
  while (const TDomNode* c = FR.NextChild({"START", "END"})) {
    if (c->NodeName() == "START")
      Guarded([&] { StartP = ReadImportPoint(FR.NextValue()); }, nullptr, {}, "Invalid data for LINE START %s", Name);
    else
      Guarded([&] { EndP = ReadImportPoint(FR.NextValue()); }, nullptr, {}, "Invalid data for LINE END %s", Name);
  }
}

TLabel::TLabel(TReadContext& R, const TDomNode& Node, TFrame* P) : TImportObject(R, Node), Parent(P) {
  const int n = Node.AttributeCount();
  for (int i = 0; i < n; ++i) {
    const std::string key = Keyword(Node.AttributeName(i));
    if (key == "text")
      Text = Node.AttributeValue(i);
    else if (key == "size")
      Size = ReadNumber(Node.AttributeValue(1)).value_or(50);
    else if (key == "angle")
      Angle = ReadNumber(Node.AttributeValue(2)).value_or(0);
    else if (key == "layer")
      Layer = Node.AttributeValue(i);
  }
  while (FR.NextChild({"LOCATION"}))
    Guarded([&] { Location = ReadImportPoint(FR.NextValue()); }, nullptr, {}, "Invalid data for LABEL LOCATION %s",
            Name);
}

TPolygon::TPolygon(TReadContext& R, const TDomNode& Node, TFrame* P) : TImportObject(R, Node), Parent(P) {
  const int n = Node.AttributeCount();
  for (int i = 0; i < n; ++i) {
    const std::string key = Keyword(Node.AttributeName(i));
    if (key == "name")
      Name = Node.AttributeValue(i);
    else if (key == "layer")
      Layer = Node.AttributeValue(i);
  }
  while (FR.NextChild({"VERTICES"}))
    Guarded([&] { ReadVertexElements(Vertices); }, "Invalid data for FACE VERTICES %s", Name,
            "Invalid data for FACE VERTICES");
}

}  // namespace ImportObjects

TExplicit::TExplicit(TReadContext& R, const TDomNode& Node, ImportObjects::TFrame* P)
    : TImportObject(R, Node), Parent(P) {
  Name = AttList0;
  while (const TDomNode* c = FR.NextChild({"START", "END"})) {
    if (c->NodeName() == "START")
      Guarded([&] { Start = ReadImportPoint(FR.NextValue()); }, nullptr, {}, "Invalid data for TOOL_ACTION START %s",
              Name);
    else
      Guarded([&] { Finish = ReadImportPoint(FR.NextValue()); }, nullptr, {}, "Invalid data for TOOL_ACTION END %s",
              Name);
  }
}
