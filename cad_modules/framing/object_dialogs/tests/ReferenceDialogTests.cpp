// The reference mark editor: the type and index shown, and each picked mark replaced by a new one
// at its own point; marks nobody picked stay.
#include <gtest/gtest.h>

#include <set>

#include "ObjectDialogTestSupport.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "framing/object_dialogs/zf_edit_ref.h"

using gui::TFormDriver;

namespace {

class ReferenceDialog : public ObjectDialogSession {
 protected:
  void SetUp() override {
    ObjectDialogSession::SetUp();
    set_sysvar_real("dimtxt", 100);
  }
  // A mark drawn at the point; answers its leader.
  object mark(double x, double y, const char* type, const char* index) {
    sds_point p = {x, y, 0};
    zf_edit_ref::draw_reference_mark(p, type, index, 100);
    return with_app(index[0] && type[0] == 'S' ? "vd_ref_b" : "vd_ref_a").back();
  }
  static std::vector<object> with_app(const char* app) {
    std::vector<object> out;
    sds_name ss;
    sds_resbuf* f = sds_buildlist(-3, 1001, app, 0);
    if (sds_ssget("X", nullptr, nullptr, f, ss) == RTNORM) {
      long n = 0;
      sds_sslength(ss, &n);
      for (long i = 0; i < n; ++i) {
        object o;
        sds_ssname(ss, i, o.name.data());
        out.push_back(o);
      }
      sds_ssfree(ss);
    }
    sds_relrb(f);
    return out;
  }
  static std::vector<object> of_type(const char* type) {
    struct named {
      sds_name name;
    };
    std::vector<object> out;
    for (const named& n : entities_of_type<named>(type)) out.push_back(object{{n.name[0], n.name[1]}});
    return out;
  }
  // The groups an entity belongs to (its reactors).
  static std::set<std::string> groups_of(const object& o) {
    std::set<std::string> out;
    sds_resbuf* list = sds_entget(o.n());
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
      if (rb->restype == 330) {
        std::string h;
        get_entity_string(rb->resval.rlname, h, 5);
        out.insert(h);
      }
    sds_relrb(list);
    return out;
  }
  static std::string point(const object& o, int code) {
    sds_point p = {0, 0, 0};
    get_entity_point(o.n(), p, code);
    return "(" + format_real(p[0], 2, 1) + "," + format_real(p[1], 2, 1) + ")";
  }
  void run(const std::vector<object>& marks, std::function<void(TFormDriver&)> act) {
    driver_.OnModal("zf_edit_ref", std::move(act));
    zf_edit_ref::run(pick(marks));
    EXPECT_EQ(driver_.Report(), "");
  }
};

// Primary to secondary: the mark at the same point in colour 75, its leader carrying "vd_ref_b"
// and the index's own application, text, leader and ring in one group; a mark 1 m away that
// nobody picked stays as it was.
TEST_F(ReferenceDialog, TypeChangeRedrawsThePickedMarkOnly) {
  object picked = mark(5000, 2000, "Primary", "2");
  object neighbour = mark(6000, 2000, "Primary", "4");
  run({picked}, [](TFormDriver& u) {
    EXPECT_EQ(u["1050"].Text(), "Primary");
    EXPECT_EQ(u["1000"].Text(), "2");
    EXPECT_FALSE(u["1"].Enabled());
    u.Choose("1050", "Secondary");
    EXPECT_TRUE(u["1"].Enabled());
    u.Click("1");
  });
  EXPECT_TRUE(picked.erased());
  EXPECT_FALSE(neighbour.erased());
  ASSERT_EQ(with_app("vd_ref_b").size(), 1u);
  const object leader = with_app("vd_ref_b")[0];
  EXPECT_EQ(leader.record("vd_ref_b"), "2");
  EXPECT_EQ(leader.record("vd_ref_2"), "2");
  EXPECT_EQ(leader.colour(), 75);
  EXPECT_EQ(point(leader, 10), "(5000.0,2000.0)");
  // Two texts and two rings: the neighbour's and the new mark's; the old ones went with their leader.
  std::vector<object> texts = of_type("TEXT"), rings = of_type("CIRCLE");
  ASSERT_EQ(texts.size(), 2u);
  ASSERT_EQ(rings.size(), 2u);
  const object& text = texts[1];
  const object& ring = rings[1];
  EXPECT_EQ(text.colour(), 75);
  EXPECT_EQ(ring.colour(), 75);
  EXPECT_EQ(point(text, 11), "(4090.0,2000.0)");  // 9.1 text heights to the left
  EXPECT_EQ(point(ring, 10), "(4090.0,2000.0)");
  double radius = 0;
  get_entity_real(ring.n(), radius, 40);
  EXPECT_DOUBLE_EQ(radius, 170);
  EXPECT_EQ(text.record("zf_frame"), "1");
  EXPECT_FALSE(groups_of(leader).empty());
  EXPECT_EQ(groups_of(leader), groups_of(text));
  EXPECT_EQ(groups_of(leader), groups_of(ring));
  EXPECT_EQ(texts[0].colour(), 70);
}

// An index typed 3.0 is written 3, in the text and both records.
TEST_F(ReferenceDialog, IndexIsWrittenAsAWholeNumber) {
  object picked = mark(0, 0, "Secondary", "1");
  run({picked}, [](TFormDriver& u) {
    EXPECT_EQ(u["1050"].Text(), "Secondary");
    u.Type("1000", "3.0").Click("1");
  });
  ASSERT_EQ(with_app("vd_ref_3").size(), 1u);
  const object leader = with_app("vd_ref_3")[0];
  EXPECT_EQ(leader.record("vd_ref_b"), "3");
  EXPECT_EQ(leader.record("vd_ref_3"), "3");
  std::string contents;
  get_entity_string(of_type("TEXT").at(0).n(), contents, 1);
  EXPECT_EQ(contents, "3");
}

// Two picked marks close together: each is replaced at its own point, neither twice.
TEST_F(ReferenceDialog, EveryPickedMarkAtItsOwnPoint) {
  std::vector<object> marks = {mark(0, 0, "Primary", "1"), mark(500, 300, "Primary", "1")};
  run(marks, [](TFormDriver& u) { u.Type("1000", "7").Click("1"); });
  std::vector<object> leaders = with_app("vd_ref_7");
  ASSERT_EQ(leaders.size(), 2u);
  EXPECT_EQ(point(leaders[0], 10), "(0.0,0.0)");
  EXPECT_EQ(point(leaders[1], 10), "(500.0,300.0)");
  EXPECT_EQ(of_type("TEXT").size(), 2u);
  EXPECT_EQ(of_type("CIRCLE").size(), 2u);
}

TEST_F(ReferenceDialog, CancelChangesNothing) {
  object picked = mark(0, 0, "Primary", "1");
  run({picked}, [](TFormDriver& u) { u.Type("1000", "5").Click("2"); });
  EXPECT_FALSE(picked.erased());
  EXPECT_TRUE(with_app("vd_ref_5").empty());
}

}  // namespace
