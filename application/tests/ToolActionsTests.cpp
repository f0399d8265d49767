#include "collections/Collections.h"
#include "config/ToolActions.h"
#include "parser/MorvantaTypes.h"
#include "system/ByteStream.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <gtest/gtest.h>

namespace {

using IT = TIntersectionType;

TToolList Tools() {
  TToolList t;
  for (const char* name : {"Dimple1", "Service", "WebNotch", "LipNotch"}) t.Add(name);
  return t;
}

struct RAct {
  std::string tool;
  IT ref1, ref2;
};
struct RRec {
  IT condition, andCondition;
  std::vector<RAct> actions;
};

void ExpectRecords(const std::vector<RActionRecs>& got, const std::vector<RRec>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].Condition, want[i].condition) << i;
    EXPECT_EQ(got[i].AndCondition, want[i].andCondition) << i;
    ASSERT_EQ(got[i].Actions.size(), want[i].actions.size()) << i;
    for (std::size_t j = 0; j < want[i].actions.size(); ++j) {
      EXPECT_EQ(got[i].Actions[j].Action, want[i].actions[j].tool);
      EXPECT_EQ(got[i].Actions[j].Ref1, want[i].actions[j].ref1);
      EXPECT_EQ(got[i].Actions[j].Ref2, want[i].actions[j].ref2);
    }
  }
}

}  // namespace

TEST(ToolActions, DefinitionGrammar) {
  const struct {
    const char* text;
    std::vector<RRec> records;
  } cases[] = {
      {"d1d1&d2d2:Dimple1@d1d1-d1d1,Service@sh-sh|WebNotch@ww-wl",
       {{IT::d1d1, IT::d2d2, {{"Dimple1", IT::d1d1, IT::d1d1}, {"Service", IT::sh, IT::sh}}},
        {IT::at, IT::at, {{"WebNotch", IT::ww, IT::wl}}}}},
      {"", {}},
      {"LIP@WW-Wl,notch@wend-lend,Swage@ww-ww",
       {{IT::at, IT::at, {{"LipNotch", IT::ww, IT::wl}, {"WebNotch", IT::wend, IT::lend}, {"Bad", IT::ww, IT::ww}}}}},
      {"cc:Dimple1@ww-", {{IT::cc, IT::at, {{"Dimple1", IT::ww, IT::itInvalid}}}}},
      {"cc&ee&sh:Dimple1@EXPLICIT-ee", {{IT::cc, IT::ee, {{"Dimple1", IT::explicit_, IT::ee}}}}},
      {"nothing:Dimple1@ww-w-l", {{IT::itInvalid, IT::at, {{"Dimple1", IT::ww, IT::itInvalid}}}}},
      {" Dimple1@ww-wl", {{IT::at, IT::at, {{"Bad", IT::ww, IT::wl}}}}},  // blanks are kept
  };
  const TToolList tools = Tools();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectRecords(TToolActions::ParseDefinition(c.text, 0, tools), c.records);
  }
}

TEST(ToolActions, BadDefinitionsNameTheColumnAndTheText) {
  const TToolList tools = Tools();
  for (const char* text : {"Dimple1ww-wl", "at:Dimple1@wwwl", "Dimple1@ww-wl|", "Dimple1@ww-wl,,Service@sh-sh"}) {
    try {
      TToolActions::ParseDefinition(text, 3, tools);
      ADD_FAILURE() << text;
    } catch (const EMorvantaException& e) {
      // Compared without the line breaks and blanks of the wrapped message.
      const auto squeeze = [](std::string t) {
        std::erase_if(t, [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
        return t;
      };
      EXPECT_NE(squeeze(e.what()).find(squeeze(std::string("file 3-") + text)), std::string::npos) << e.what();
    }
  }
}

TEST(ToolActions, ColumnsOfARowSection) {
  const TUtf8Ini ini(TUtf8Ini::TFromText{"[Row]\n0=Dimple1@ww-wl\n3=Service@sh-sh\n"});
  const TToolList tools = Tools();
  EXPECT_EQ(TToolActions(ini, "Row", 3, tools).ActionArray.at(0).Actions.at(0).Action, "Service");
  EXPECT_TRUE(TToolActions(ini, "Row", 7, tools).ActionArray.empty());
  EXPECT_TRUE(TToolActions(ini, "Missing", 0, tools).ActionArray.empty());
}

TEST(ToolActions, ToolData) {
  const TUtf8Ini ini(
      TUtf8Ini::TFromText{"[TOOLS]\nDimple1=1\n[TOOLS_OPTIONAL_OFF]\nTab=-1\nSwage=7\nStrap=256\n"
                          "[TOOL_LENGTHS]\nSwage=55.5\n[TOOL_DRAW_STYLE]\nSwage=DSSWAGE\nTab=dsWhatever\n"});
  const TToolData swage(ini, "Swage");
  EXPECT_EQ(swage.ID, 7);
  EXPECT_EQ(swage.Length, 55.5);
  EXPECT_EQ(swage.DrawStyle, TToolDrawStyle::dsSwage);
  const TToolData tab(ini, "tab");
  EXPECT_EQ(tab.ID, 255);  // no tool number
  try {
    TToolData(ini, "Strap");
    ADD_FAILURE() << "a tool number the machine cannot have was read";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "the value \"256\" of \"Strap\" in [TOOLS_OPTIONAL_OFF] is no tool number a machine has (1 to 200; "
                 "-1 or 255 for a tool without one)");
  }
  EXPECT_EQ(tab.DrawStyle, TToolDrawStyle::dsInvalid);
  EXPECT_TRUE(tab.IsTab());
  const TToolData none(ini, "None");
  EXPECT_EQ(none.ID, 255);
  EXPECT_EQ(none.Length, 0);
  EXPECT_EQ(none.DrawStyle, TToolDrawStyle::dsUnknown);

  EXPECT_TRUE(TToolData("leftflange", 1, 0, TToolDrawStyle::dsNull).IsTrussOp());
  EXPECT_TRUE(TToolData("LIPNOTCH", 1, 0, TToolDrawStyle::dsNull).IsWebLipCut());
  for (const char* hidden : {"Dummy", "Bad", "Chamfer"}) EXPECT_FALSE(TToolData(hidden, 1, 0, {}).ShouldDisplay());
  EXPECT_TRUE(TToolData("bad", 1, 0, {}).ShouldDisplay());  // letter case counts here

  TToolList list;
  list.Add("Swage");
  EXPECT_THROW(list.Add("SWAGE"), EDuplicateToolError);
}

TEST(ToolActions, StreamForms) {
  // A tool body byte for byte: style in the low byte of 16 bits, ID, length, Unicode name.
  TDStream out(std::make_unique<TMemoryStream>(), false);
  TToolData("Ab", 9, 1.5, TToolDrawStyle::dsSwage).Store(out);
  const std::vector<std::uint8_t> tool = {8, 0, 9, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 2, 0, 0, 0, 'A', 0, 'b', 0};
  EXPECT_EQ(static_cast<TMemoryStream&>(out.Stream()).Bytes(), tool);

  TToolList tools = Tools();
  const TToolActions set(TUtf8Ini(TUtf8Ini::TFromText{"[R]\n0=sh:Service@sh-sh|Dimple1@ww-wl\n"}), "R", 0, tools);
  TDStream setOut(std::make_unique<TMemoryStream>(), false);
  set.Store(setOut);
  TDStream setIn(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(setOut.Stream()).Bytes()), false);
  const TToolActions back(setIn, TVersionEx(4, 8, 5, 0));
  ASSERT_EQ(back.ActionArray.size(), 2u);
  EXPECT_EQ(back.ActionArray[0].Condition, IT::sh);
  EXPECT_EQ(back.ActionArray[1].Actions[0].Action, "Dimple1");
  EXPECT_EQ(back.ActionArray[1].Actions[0].Ref2, IT::wl);

  // Before 4.8.2.2 an action is a tool index; stored kinds outside the list become invalid.
  const std::vector<std::uint8_t> old = {1, 0, 99, 0, 22, 0, 1, 0, 4, 0, 0, 1, 0};
  TDStream oldIn(std::make_unique<TMemoryStream>(old), false);
  const TToolActions oldSet(oldIn, TVersionEx(4, 8, 2, 1));
  EXPECT_EQ(oldSet.ActionArray[0].Condition, IT::itInvalid);
  EXPECT_EQ(oldSet.ActionArray[0].AndCondition, IT::at);
  EXPECT_EQ(oldSet.ActionArray[0].Actions[0].ActionIndex, 4);
  EXPECT_EQ(oldSet.ActionArray[0].Actions[0].Ref2, IT::wl);

  // A count beyond what is left is refused before anything is sized.
  const std::vector<std::uint8_t> huge = {0xFF, 0x7F, 0, 0};
  TDStream hugeIn(std::make_unique<TMemoryStream>(huge), false);
  EXPECT_THROW(TToolActions(hugeIn, TVersionEx(4, 8, 5, 0)), EGetPutError);
  const std::vector<std::uint8_t> negative = {0xFF, 0xFF};
  TDStream negativeIn(std::make_unique<TMemoryStream>(negative), false);
  EXPECT_TRUE(TToolActions(negativeIn, TVersionEx(4, 8, 5, 0)).ActionArray.empty());
}

TEST(ToolActions, Fasteners) {
  TToolData bolt("Bolt", 3, 0, TToolDrawStyle::dsBoltLine);
  EXPECT_EQ(TFastener("BT", &bolt).Condition, IT::bt);
  try {
    TFastener("b t", &bolt);
    ADD_FAILURE();
  } catch (const EMorvantaException& e) {
    EXPECT_STREQ(e.what(), "Invalid intersection in fastener actions.");
  }
  // A fastener read from a stream keeps the tool it read until it is given the machine's.
  TDStream out(std::make_unique<TMemoryStream>(), false);
  TFastener(IT::bt, &bolt).Store(out);
  TDStream in(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(out.Stream()).Bytes()), false);
  TFastener read(in);
  ASSERT_NE(read.Action, nullptr);
  EXPECT_EQ(read.Action->Name(), "Bolt");
  EXPECT_EQ(read.Condition, IT::bt);
  auto copy = TFastener::Clone(read);
  EXPECT_NE(copy->Action, read.Action);  // its own copy, not the other fastener's tool
  read.UseTool(&bolt);
  EXPECT_EQ(read.Action, &bolt);
}
