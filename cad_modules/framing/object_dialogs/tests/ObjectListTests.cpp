// The object list command: which dialog the first picked entity chooses, the whole pick handed to
// it, a 3D panel followed to its plan entity, and "Sortents" kept whatever the outcome.
#include <gtest/gtest.h>

#include "ObjectDialogTestSupport.h"
#include "common/host_sysvars.h"
#include "framing/object_dialogs/zf_list.h"
#include "framing/object_dialogs/zf_list_bath.h"

using gui::TFormDriver;
using kind = zf_list::object_kind;

namespace {

class ObjectList : public ObjectDialogSession {
 protected:
  void SetUp() override {
    ObjectDialogSession::SetUp();
    set_sysvar_integer("SORTENTS", 96);
  }
  object with(const records& recs, double y = 0) { return trace(0, y, 1000, y, 50, recs); }
  static std::string picks(const std::vector<object>& objects) {
    std::string s;
    for (const object& o : objects) s += "<handle " + o.handle() + ">\n";
    return s + "\n";
  }
  static int sortents() {
    int v = -1;
    get_sysvar_integer("SORTENTS", v);
    return v;
  }
};

TEST_F(ObjectList, FirstTestThatHoldsDecides) {
  struct row {
    records recs;
    kind expected;
  };
  const row rows[] = {
      {{{"vd_ref_b", "2"}}, kind::reference},
      {{{"panel trace", "S"}, {"vd_ref_a", "1"}}, kind::reference},
      {{{"panel trace", "S"}}, kind::code_frame},
      {{{"panel trace", "S"}, {"panel code", "C"}}, kind::wall_panel},
      {{{"panel snx", "N"}, {"panel code", "C"}}, kind::special_noggin},
      {{{"panel array", "A"}}, kind::stud},
      {{{"panel stud", "S"}, {"panel beam", "B"}}, kind::stud},
      {{{"panel beam", "B"}, {"panel brace", "B"}}, kind::beam},
      {{{"panel brace", "B"}, {"panel post", "P"}}, kind::brace},
      {{{"panel post", "P"}, {"panel opening", "O"}}, kind::post},
      {{{"panel opening", "O"}, {"panel bath", "900"}}, kind::opening},
      {{{"panel bath", "900"}, {"detail material", "M"}}, kind::bath},
      {{{"detail material", "M"}, {"panel ceiling", "C"}}, kind::member},
      {{{"panel ceiling", "C"}, {"panel 3d", "1F"}}, kind::ceiling},
      {{{"panel 3d", "1F"}}, kind::panel_3d},
      {{{"zf_frame", "1"}}, kind::none},
  };
  for (const row& r : rows) {
    object o = with(r.recs);
    EXPECT_EQ(static_cast<int>(zf_list::kind_of(o.n())), static_cast<int>(r.expected)) << r.recs.front().first;
  }
}

// A mixed pick: the first entity (a bath rail) chooses the dialog, which gets the whole pick.
TEST_F(ObjectList, FirstEntityChoosesAndTheDialogGetsTheWholePick) {
  std::vector<object> objects = {with({{"panel bath", "900"}}), with({{"panel opening", "O"}}, 100)};
  script(picks(objects));
  driver_.OnModal("zf_list_bath", [](TFormDriver& u) {
    EXPECT_EQ(static_cast<zf_list_bath&>(u.Form()).entity_count(), 2);
    EXPECT_EQ(sortents(), 0);
    u.Click("2");
  });
  zf_list::run_cf();
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_NE(said().find("\nReturn for Options or Select a Framing Entity to List...\n"), std::string::npos);
  EXPECT_EQ(sortents(), 96);
}

TEST_F(ObjectList, TraceWithoutCodeOpensTheCodeFrameDialog) {
  script(picks({with({{"panel trace", "Frame 90 90 X X X X LSN1 X X X X X X X EOL"}})}));
  driver_.OnModal("zf_code_frame", [](TFormDriver& u) { u.Click("2"); });
  zf_list::run_cf();
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(sortents(), 96);
}

// A 3D panel opens the dialog of the plan entity it was made from; one whose plan entity is gone
// opens nothing.
TEST_F(ObjectList, ThreeDPanelFollowsItsPlanEntity) {
  object plan = with({{"panel bath", "900"}});
  object panel = with({{"panel 3d", plan.handle()}}, 500);
  script(picks({panel}));
  driver_.OnModal("zf_list_bath", [&plan](TFormDriver& u) {
    auto& d = static_cast<zf_list_bath&>(u.Form());
    sds_name first;
    ASSERT_TRUE(d.entity(0, first));
    EXPECT_EQ(first[0], plan.name[0]);
    EXPECT_EQ(first[1], plan.name[1]);
    u.Click("2");
  });
  zf_list::run_cf();
  EXPECT_EQ(driver_.Report(), "");
  sds_entdel(plan.n());
  script(picks({panel}));
  zf_list::run_cf();
  EXPECT_EQ(sortents(), 96);
}

// A cancelled pick, and Return in a drawing without detailed members: nothing opens, and
// "Sortents" is back at its value.
TEST_F(ObjectList, NothingOpensAndSortentsIsKept) {
  with({{"panel bath", "900"}});
  for (const char* answer : {"<esc>\n", "\n"}) {
    script(answer);
    zf_list::run_cf();
    EXPECT_EQ(sortents(), 96) << answer;
  }
  EXPECT_EQ(driver_.Report(), "");
}

}  // namespace
