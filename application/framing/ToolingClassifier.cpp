/*
 * Turns the facts of one connector and connectee pair into operations added to Dest. Run keeps a
 * fixed order: the configured fasteners, the explicit tool, the first matching record of the
 * action table, then the truss holes. The order matters to tabs, since CheckTab measures a new tab
 * against those already in Dest. A pair without a connector leaves Dest untouched.
 */
#include "ToolingClassifier.h"

#include "FrameObject.h"
#include "Plotwell/Object2D.h"
#include "Segment2D.h"
#include "ToolOperations.h"
#include "config/Configuration.h"
#include "config/EnvironmentOptions.h"
#include "gui/Translation.h"

#include <cmath>
#include <stdexcept>

namespace {

using IT = TIntersectionType;

void Insert(TDCollection& Dest, std::unique_ptr<TOperation> Op) {
  if (!Op) return;
  Dest.Insert(std::move(Op));
}

bool IsDimpleKind(IT K) { return K == IT::d1d1 || K == IT::d1d2 || K == IT::d2d2 || K == IT::d2d1; }

// Raised when an action names a tool that the active tools lack.
class EBadToolAction : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

// The four crossings add up to the second index of the action table: valid ww and ll give 1 + 8 =
// 9, none gives 0.
int TToolingClassifier::ClassifyIntersectionType(const RClassification& Data) {
  return (Data.Valid(IT::ww) ? 1 : 0) | (Data.Valid(IT::wl) ? 2 : 0) | (Data.Valid(IT::lw) ? 4 : 0) |
         (Data.Valid(IT::ll) ? 8 : 0);
}

bool TToolingClassifier::SubjectReinforced(const TFrameObject& A, const TFrameObject& B, const TConfiguration& Config) {
  if (!A.Boxed() && !A.Reinforced() && !A.StartBox() && !A.EndBox()) return false;
  const RSeg aSides[] = {RSeg::Of(*A.LipSideWith(&Config)), RSeg::Of(*A.WebSideWith(&Config))};
  const RSeg bSides[] = {RSeg::Of(*B.LipSideWith(&Config)), RSeg::Of(*B.WebSideWith(&Config))};
  for (const RSeg& a : aSides)
    for (const RSeg& b : bSides) {
      RPoint2D x;
      // Side a counts as an endless line, so a crossing beyond A's own ends is found too. Without
      // a crossing d is -1, which is still put to ReinforcedAt.
      const double d = b.Intersect(a.Infinite(), x) ? A.PointFromStart(x) : -1;
      if (A.ReinforcedAt(d)) return true;
    }
  return false;
}

int TToolingClassifier::ActionRow(const RClassification& Data, const TConfiguration& Config) {
  int row = 0;
  if (Data.ConnecteeType == TSectionType::stStud) row |= 1;
  if (Data.ConnectorType == TSectionType::stStud) row |= 2;
  // A connectee that is no framing stick leaves bits 4 and 8 unset, so its row stays below 4. A
  // reinforced stud connector on a plain connectee that is not a stud gives 2 + 8 = 10.
  const auto* connectee = Data.ConnecteeStick ? Data.ConnecteeStick : AsFrameObject(Data.Connectee);
  if (Data.Connector && connectee) {
    if (SubjectReinforced(*connectee, *Data.Connector, Config)) row |= 4;
    if (SubjectReinforced(*Data.Connector, *connectee, Config)) row |= 8;
  }
  return row;
}

void TToolingClassifier::MakeOperations(TConfiguration& Config, const RClassification& Data, TDCollection& Dest) {
  TToolingClassifier(Config).Run(Data, Dest);
}

void TToolingClassifier::Run(const RClassification& Data, TDCollection& Dest) {
  if (!Data.Connector) return;
  Fasteners(Data, Dest);
  ExplicitTool(Data, Dest);
  const int cls = ClassifyIntersectionType(Data);
  const int row = ActionRow(Data, Config);
  // A row that the tool action file lacks holds no records.
  TToolActions* set = std::size_t(row) < Config.ActionDefs.size()
                          ? Config.ActionDefs[std::size_t(row)][std::size_t(cls)].get()
                          : nullptr;
  // Process runs with a null set too, because the truss holes at its end do not depend on the
  // action table.
  Process(set, Data, Dest);
}

void TToolingClassifier::Fasteners(const RClassification& Data, TDCollection& Dest) {
  const bool suppress = EnvironmentOptions().SuppressDimples;
  for (const auto& f : Config.Fasteners) {
    if (!f->Action || (suppress && IsDimpleKind(f->Condition)) || !Data.Valid(f->Condition)) continue;
    const RIntersection& I = Data[f->Condition];
    Insert(Dest, TOperation::TryCreate(*f->Action, I, I, *Data.Connector, Config, nullptr));
  }
}

void TToolingClassifier::ExplicitTool(const RClassification& Data, TDCollection& Dest) {
  if (!Data.Valid(IT::explicit_) || !Data.ExplicitTool) return;
  RIntersection s = Data[IT::explicit_], e = s;
  // The tool is centred on the intersection along side 1: a Length of 101 gives h = 50, so the two
  // points lie 100 apart. With a Length of 0 both stay at the intersection.
  const double L = Data.ExplicitTool->Length;
  if (L > 0) {
    const double a = Data.Connector->Side1()->Angle(), h = (L - 1) / 2;
    s.Coord = {s.Coord.X - h * std::cos(a), s.Coord.Y - h * std::sin(a)};
    e.Coord = {e.Coord.X + h * std::cos(a), e.Coord.Y + h * std::sin(a)};
  }
  Insert(Dest, TOperation::TryCreate(*Data.ExplicitTool, s, e, *Data.Connector, Config, nullptr));
}

// An unknown tool passes here, so that Process reaches its own lookup and raises the error. A
// tab's place is its distance from the start of the web side, compared with the StartOffset of the
// tabs in Dest.
bool TToolingClassifier::CheckTab(const RAction& Action, const RClassification& Data, const TDCollection& Dest) const {
  const TToolData* tool = Config.ToolList_Active.Find(Action.Action);
  if (!tool || !tool->IsTab()) return true;
  const RSeg web = RSeg::Of(*Data.Connector->WebSideWith(&Config));
  const RPoint2D P = web.Projected(Data[Action.Ref1].Coord);
  const TEnvironmentOptions& o = EnvironmentOptions();
  if (P.DistanceTo(web.S) < o.EndToTabDist || P.DistanceTo(web.E) < o.EndToTabDist) return false;
  const double d = P.DistanceTo(web.S);
  for (TObject* item : Dest) {
    const auto* op = static_cast<const TOperation*>(item);
    if (op->IsTab() && std::fabs(op->StartOffset - d) < o.TabToTabDist) return false;
  }
  return true;
}

void TToolingClassifier::Process(TToolActions* Actions, const RClassification& Data, TDCollection& Dest) {
  try {
    // The first record whose two conditions both hold is used, so the order of the records decides
    // between several matches.
    RActionRecs* rec = nullptr;
    if (Actions)
      for (RActionRecs& r : Actions->ActionArray)
        if (Data.Valid(r.Condition) && Data.Valid(r.AndCondition)) {
          rec = &r;
          break;
        }
    if (rec) {
      const RPoint2D origin = Data.Connector->Point(0)->CoordToPoint();
      for (RAction& a : rec->Actions) {
        // A missing reference, like a refused tab below, leaves the whole method: later actions
        // and the truss holes are skipped, while operations already inserted stay.
        if (!Data.Valid(a.Ref1) || !Data.Valid(a.Ref2)) return;
        // The reference nearer to the stick's start comes first (kept in the table).
        if (Data[a.Ref2].Coord.DistanceTo(origin) < Data[a.Ref1].Coord.DistanceTo(origin)) std::swap(a.Ref1, a.Ref2);
        if (!CheckTab(a, Data, Dest)) return;
        const TToolData* tool = Config.ToolList_Active.Find(a.Action);
        if (!tool) throw EBadToolAction("Unknown tool " + a.Action);
        Insert(Dest, TOperation::TryCreate(*tool, Data[a.Ref1], Data[a.Ref2], *Data.Connector, Config, Data.Connectee));
      }
    }
    // CreateMatingTrussHoles comes first because it fulfils a request the connectee left on this
    // stick. Only when there is none does CreateTrussHoles work out a point; running both would
    // make the hole twice.
    auto* connectee = Data.ConnecteeStick ? Data.ConnecteeStick : AsFrameObject(Data.Connectee);
    if (connectee && (Config.OnEdge() || Config.BackToBack()) && !Config.CentreToCentreOnly())
      if (!Data.Connector->CreateMatingTrussHoles(*connectee)) Data.Connector->CreateTrussHoles(*connectee);
  } catch (...) {
    ShowUserMessage(gui::Translate("Bad tool action. Check configuration files."), TMessageKind::Error);
    throw;
  }
}
