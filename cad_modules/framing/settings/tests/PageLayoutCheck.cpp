#include "PageLayoutCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "framing/settings/zf_qset.h"
#include "gui/qt/QtBackend.h"

namespace {

gui::TRect on_screen(const gui::TControl& c) {
  const gui::TPoint p = c.ClientToScreen({0, 0});
  const gui::TRect r = c.ClientRect();
  return gui::TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
}

bool inside(const gui::TRect& inner, const gui::TRect& outer) {
  return !inner.IsEmpty() && inner.Intersect(outer) == inner;
}

// The room a caption needs: check boxes add their box.
int caption_room(const gui::TControl& c) {
  int room = gui::InstalledFontMeasurer().Extent(c.Font(), c.Caption()).cx;
  return c.Kind() == gui::TControlKind::CheckBox ? room + 20 : room;
}

// A field showing a folder holds the user's path, of whatever length it has (here the test's own
// temporary folder): only the fixed captions must fit.
bool shows_folder(const gui::TControl& c) {
  const std::string& text = c.Caption();
  return c.Kind() == gui::TControlKind::Label && !text.empty() && (text.back() == '\\' || text.back() == '/');
}

void expect_children(const gui::TControl& parent, const std::string& page) {
  const gui::TRect outer = on_screen(parent);
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const gui::TControl& c = parent.Child(i);
    const gui::TRect r = on_screen(c);
    const std::string what = page + " control " + (c.Name().empty() ? c.Caption() : c.Name());
    EXPECT_TRUE(inside(r, outer)) << what;
    for (std::size_t j = i + 1; j < parent.ChildCount(); ++j)
      EXPECT_TRUE(r.Intersect(on_screen(parent.Child(j))).IsEmpty())
          << what << " overlaps " << parent.Child(j).Name() << parent.Child(j).Caption();
    if ((c.Kind() == gui::TControlKind::Label || c.Kind() == gui::TControlKind::CheckBox) && !shows_folder(c)) {
      EXPECT_LE(caption_room(c), r.Width()) << what << " cuts its caption";
    }
    if (c.Kind() == gui::TControlKind::GroupBox) expect_children(c, page);
  }
}

}  // namespace

void expect_page_layout(int page, const std::function<void(zf_qset&)>& prepare, const std::string& suffix) {
  gui::qt::Initialise();
  // Showing the sheet shows its initial page: the sheet opens at the page.
  auto sheet = gui::CreateForm<zf_qset>(page);
  sheet->OnInitDialog();
  if (prepare) prepare(*sheet);
  const std::string name = "zeltseries_qset" + std::to_string(page) + suffix;
  ASSERT_TRUE(gui::qt::SaveFormImage(*sheet, std::string(MV_BINARY_DIR) + "/" + name + ".png"));
  gui::qt::GrabForm(*sheet);
  EXPECT_EQ(sheet->control(zf_qset::kTabs).ActivePageIndex(), page) << name;
  const gui::TControl& area = *sheet->page(page).container();
  EXPECT_TRUE(area.Showing()) << name;
  const gui::TRect a = on_screen(area), t = on_screen(sheet->control(zf_qset::kTabs));
  EXPECT_TRUE(inside(a, t)) << name << " " << a.Left << "," << a.Top << "," << a.Right << "," << a.Bottom << " in "
                            << t.Left << "," << t.Top << "," << t.Right << "," << t.Bottom;
  EXPECT_TRUE(inside(on_screen(area), on_screen(*sheet))) << name;
  expect_children(area, name);
}
