#include "JobInfo.h"

#include "Plotwell/Object2D.h"
#include "framing/Frame.h"
#include "gui/Controls.h"

#include <algorithm>
#include <cstdint>

void TJobInfo::Store(TDStream& S) const { S.WriteStr(JobName); }

void SplitNameRefNum(std::string_view Text, std::string& Name, long long& RefNum) {
  std::size_t i = Text.size();
  while (i > 0 && Text[i - 1] >= '0' && Text[i - 1] <= '9') --i;
  Name = std::string(Text.substr(0, i));
  if (i == Text.size()) {
    RefNum = -1;
    return;
  }
  // A run of digits too long for a number keeps the largest value rather than wrapping.
  long long n = 0;
  for (std::size_t k = i; k < Text.size(); ++k) {
    const int d = Text[k] - '0';
    if (n > (INT64_MAX - d) / 10) {
      n = INT64_MAX;
      break;
    }
    n = n * 10 + d;
  }
  RefNum = n;
}

namespace {
int Sign(int c) { return c > 0 ? 1 : (c < 0 ? -1 : 0); }
}  // namespace

int TFrameSorter::CompareFrames(const RFrameSortKey& lhs, const RFrameSortKey& rhs) {
  std::string n1, n2;
  long long r1 = 0, r2 = 0;
  if (lhs.SuppressID) {
    SplitNameRefNum(lhs.Text, n1, r1);
    SplitNameRefNum(rhs.Text, n2, r2);
  } else {
    n1 = lhs.Text;
    n2 = rhs.Text;
    r1 = lhs.RefNum;
    r2 = rhs.RefNum;
  }
  if (n1 != n2) return Sign(n1.compare(n2));
  return r1 > r2 ? 1 : (r1 < r2 ? -1 : 0);
}

int TFrameSorter::ComparePlanNodes(int Image1, std::string_view Text1, int Image2, std::string_view Text2) {
  if (Image1 != Image2) return Image1 < Image2 ? -1 : 1;
  return Sign(Text1.compare(Text2));
}

RFrameSortKey TFrameSorter::KeyOf(TFrame& aFrame, bool SuppressID) {
  // With suppressed reference numbers the user writes the number into the name, so the shown text
  // is split; otherwise the entity's name and its reference number are taken as they are.
  RFrameSortKey k;
  k.SuppressID = SuppressID;
  TObject2D* e = aFrame.Entity();
  k.Text = SuppressID ? aFrame.FullName() : (e ? e->Name() : aFrame.Text);
  k.RefNum = e ? e->RefNum() : 0;
  return k;
}

int TFrameSorter::CompareFrames(TFrame& lhs, TFrame& rhs) {
  const bool suppress = lhs.GetSuppressID();  // the left frame's drawing decides for both
  return CompareFrames(KeyOf(lhs, suppress), KeyOf(rhs, suppress));
}

bool TFrameSorter::IsFrameNode(const gui::TTreeNode& Node) {
  return dynamic_cast<TFrame*>(static_cast<TProject_Object*>(Node.Data)) != nullptr;
}

int TFrameSorter::TreeSort(const gui::TTreeNode& Node1, const gui::TTreeNode& Node2) {
  if (Node1.Level() == 1 && Node2.Level() == 1 && !IsFrameNode(Node1) && !IsFrameNode(Node2))
    return ComparePlanNodes(Node1.ImageIndex, Node1.Text, Node2.ImageIndex, Node2.Text);
  auto* f1 = dynamic_cast<TFrame*>(static_cast<TProject_Object*>(Node1.Data));
  auto* f2 = dynamic_cast<TFrame*>(static_cast<TProject_Object*>(Node2.Data));
  if (f1 && f2) return CompareFrames(*f1, *f2);
  return 0;
}

void TFrameSorter::ComboBoxSort(gui::TControl& Combo) {
  std::vector<gui::TItem> items = Combo.Items();
  const int selected = Combo.ItemIndex();
  const void* selectedData =
      selected >= 0 && selected < int(items.size()) ? items[std::size_t(selected)].Data : nullptr;
  std::stable_sort(items.begin(), items.end(), [](const gui::TItem& a, const gui::TItem& b) {
    auto* fa = static_cast<TFrame*>(a.Data);
    auto* fb = static_cast<TFrame*>(b.Data);
    if (!fa || !fb) return fa && !fb;  // items without a frame go last
    return CompareFrames(*fa, *fb) < 0;
  });
  Combo.ClearItems();
  for (std::size_t i = 0; i < items.size(); ++i) Combo.InsertItem(int(i), items[i]);
  if (selected >= 0) Combo.SetItemIndex(Combo.IndexOfData(selectedData));
}
