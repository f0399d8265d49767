// Drawings shaped like those of other programs are read by the host and written back, and the
// result is read by ezdxf; damaged files are refused with their line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfFile.h"
#include "host/DrawingIo.h"
#include "host/Host.h"
#include "host/sds.h"
#include "testing/RunCommand.h"

namespace {

using testing_support::CommandOutput;

std::string ezdxf_list(const std::string& file) {
  return CommandOutput("/usr/bin/python3 " MV_SOURCE_DIR "/platform/host/tests/data/ezdxf_check.py list '" + file +
                       "' 2>&1");
}

// Each test runs in its own process beside the others: the process number keeps their files apart.
std::string temp(const std::string& name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "-" + name;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string dxf(std::initializer_list<std::pair<int, std::string>> pairs) {
  std::string s;
  for (auto& [c, v] : pairs) s += std::to_string(c) + "\n" + v + "\n";
  return s;
}

// The output of a Python script run on the files (quoted as one argument: "a' 'b" for two).
std::string python(const std::string& script, const std::string& files) {
  static int n = 0;
  const std::string path = temp("script-" + std::to_string(++n) + ".py");
  std::ofstream(path) << script;
  return CommandOutput("/usr/bin/python3 '" + path + "' '" + files + "' 2>&1");
}

// Reads the text as a drawing; "" when it loads, else the error's message.
std::string load_error(const std::string& text) {
  std::string path = temp("damaged.dxf");
  std::ofstream(path, std::ios::binary) << text;
  try {
    host::load_drawing(path, 1);
  } catch (const cadfiles::DxfError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(DxfCorpus, OtherProgramsFilesComeBackWhole) {
  struct Case {
    const char* file;
    std::vector<std::string> listed;  // lines ezdxf lists for the file written back
    std::vector<std::string> bytes;   // texts the file written back holds (R2000 only)
  };
  const Case cases[] = {
      {"thumbnail_acdsdata.dxf",
       {"line 2F (0.0,0.0,0.0) (10.0,0.0,0.0)"},
       {"THUMBNAILIMAGE\r\n 90\r\n8\r\n310\r\n424D0A0000000000\r\n", "ACDSRECORD\r\n 90\r\n0\r\n  2\r\nASM_Data\r\n"}},
      {"cp1251.dxf", {" ANSI_1251", "layer \"Стены\" owned", "text 30 \"Привет, мир\""}, {}},
      {"cp932.dxf", {" ANSI_932", "layer \"壁\" owned", "text 30 \"日本語のテキスト 表ソ\""}, {}},
      {"xfirst_r12.dxf", {"line 30 (1.0,2.0,3.0) (4.0,5.0,6.0)"}, {"$EXTMIN\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n"}},
      {"other_app_1071.dxf",
       {"xdata 30 OTHER_APP: 1002 \"{\" 1071 5 1000 \"ab\" 1000 \"cde\" 1002 \"}\" 1000 \"tail\""},
       {}},
      {"r12_objects.dxf", {"layer \"WALLS\" owned", "entity 2E CIRCLE WALLS"}, {}},
      {"emoji_r2018.dxf", {"layer \"Grün\" owned", "text 30 \"Rohr 😀 ü \\\\U+00FC\""}, {}},
      {"binary_r12.dxf", {"line 2E (0.0,0.0,0.0) (10.0,5.0,0.0)", "entity 2E LINE WALLS", "text 2F \"Binär\""}, {}},
      {"binary_r2000.dxf", {"line 30 (0.0,0.0,0.0) (10.0,5.0,0.0)", "entity 30 LINE WALLS", "text 31 \"Binär\""}, {}},
      // The name the DIMSTYLE holds becomes the handle of the text style; one no record has stays.
      {"names_340.dxf", {"line 32 (0.0,0.0,0.0) (5.0,0.0,0.0)"}, {"340\r\n2F\r\n", "340\r\nGone\r\n"}},
      {"shape_style.dxf", {"text 30 \"Shapes\""}, {"STYLE\r\n  5\r\n"}},
      // The first of two objects with one handle keeps it.
      {"repeated_handles.dxf",
       {"line 2F (0.0,0.0,0.0) (1.0,0.0,0.0)", "line 35 (0.0,1.0,0.0) (1.0,1.0,0.0)", "entity 36 CIRCLE 0"},
       {}},
      {"out_of_place.dxf", {"layer \"LATE\" owned", "entity 30 LINE LATE"}, {"$INSUNITS\r\n 70\r\n4\r\n"}},
      {"viewport.dxf", {"entity 2F LINE 0"}, {"VIEWPORT\r\n"}},
      // The block record whose handle was used twice gets a new one, and its layout follows it.
      {"layout_shared.dxf", {"layer \"0\" owned"}, {"AcDbLayout\r\n"}},
      // Round-trip records of other programs: the data after the subclass marker, in order.
      {"xrecord_data.dxf",
       {"line 2F (0.0,0.0,0.0) (1.0,0.0,0.0)"},
       {"AcDbXrecord\r\n280\r\n1\r\n102\r\nRTVSPropertyOp0\r\n 70\r\n1\r\n102\r\nRTVSPropertyOp1\r\n"}},
      // The variables between the two ends of the HEADER are read into it.
      {"dxflib_header.dxf",
       {"line 2F (0.0,0.0,0.0) (2.0,1.0,0.0)"},
       {"$INSUNITS\r\n 70\r\n4\r\n", "$PLIMMAX\r\n 10\r\n210.0\r\n 20\r\n297.0\r\n 30\r\n0.0\r\n"}},
      {"r12_groups.dxf", {"layer \"HEAVY\" owned"}, {}},
      {"layout_faults.dxf", {"layer \"0\" owned"}, {}},
  };
  for (const Case& c : cases) {
    for (auto version : {cadfiles::DxfVersion::R2000, cadfiles::DxfVersion::R12}) {
      const bool r12 = version == cadfiles::DxfVersion::R12;
      SCOPED_TRACE(std::string(c.file) + (r12 ? " as R12" : " as R2000"));
      std::string out = temp(std::string(r12 ? "r12-" : "r2000-") + c.file);
      host::save_drawing(*host::load_drawing(MV_TEST_DATA_DIR "/" + std::string(c.file), 1), out, version);
      std::string listing = ezdxf_list(out);
      EXPECT_NE(listing.find("errors 0\n"), std::string::npos) << listing;
      for (const std::string& l : c.listed) {
        // R12 has no room for a character beyond U+FFFF: it is written as two escapes.
        if (r12 && std::string(c.file) == "emoji_r2018.dxf" && l.rfind("text", 0) == 0) continue;
        EXPECT_NE(listing.find(l + "\n"), std::string::npos) << l << "\n" << listing;
      }
      if (!r12) {
        for (const std::string& b : c.bytes) EXPECT_NE(slurp(out).find(b), std::string::npos) << b;
      }
    }
  }
  EXPECT_EQ(CommandOutput("/usr/bin/python3 -c \"import ezdxf, sys; d = ezdxf.readfile(sys.argv[1]); "
                          "print([(l.name, len(l)) for l in d.layouts])\" '" +
                          temp("r2000-layout_shared.dxf") + "' 2>&1"),
            "[('Model', 0), ('Layout1', 1)]\n");
  // ezdxf reads the same XRECORD data from the file written as from the one read.
  const std::string both = python(
      "import ezdxf, sys\n"
      "for f in sys.argv[1:]:\n"
      "    d = ezdxf.readfile(f)\n"
      "    print([[(t.code, t.value) for t in x.tags] for x in d.objects if x.dxftype() == 'XRECORD'])\n",
      MV_TEST_DATA_DIR "/xrecord_data.dxf' '" + temp("r2000-xrecord_data.dxf"));
  const std::size_t half = both.find('\n');
  ASSERT_NE(half, std::string::npos) << both;
  EXPECT_NE(both.find("(102, 'RTVSPropertyOp2'), (70, 1), (40, 2.0), (11, (3.0, 4.0, 5.0)), (10, (6.0, 7.0))"),
            std::string::npos)
      << both;
  EXPECT_EQ(both.substr(0, half + 1), both.substr(half + 1)) << both;
  // A layout that lost its link to its block record is linked again; one that cannot be, and a
  // layout-dictionary entry that names no layout, are left out.
  EXPECT_EQ(host::load_drawing(MV_TEST_DATA_DIR "/layout_faults.dxf", 1)->load_warnings,
            (std::vector<std::string>{
                "the layout dictionary's entry \"Stray\" names a DICTIONARY, no layout; left out",
                "layout \"Relinked\" (LAYOUT 33) named no block record; linked to the block record that names it",
                "the layout dictionary's entry \"Lost\" names a layout without a block record; left out"}));
  EXPECT_EQ(python("import ezdxf, sys\nd = ezdxf.readfile(sys.argv[1])\nprint([(l.name, len(l)) for l in d.layouts])\n",
                   temp("r2000-layout_faults.dxf")),
            "[('Model', 0), ('Layout1', 1), ('Relinked', 1)]\n");
  EXPECT_EQ(host::load_drawing(MV_TEST_DATA_DIR "/dxflib_header.dxf", 1)->load_warnings,
            std::vector<std::string>{
                "line 33: the HEADER section is closed twice; the 3 variables between the two ends are read into it"});
  // An R12 save holds R12's groups only, and with $HANDLING 1 every entity has a handle, below
  // the seed: the VERTEX and SEQEND entities made of light polylines too. Printed: the codes
  // R12 lacks, the table groups of later versions, whether the handles are unique and below the
  // seed, the number of VERTEX entities.
  EXPECT_EQ(python("import sys\n"
                   "lines = open(sys.argv[1], encoding='cp1252').read().split('\\n')\n"
                   "pairs = [(int(lines[i]), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]\n"
                   "def r12(c):\n"
                   "    return 0 <= c <= 78 or 140 <= c <= 147 or 170 <= c <= 178 or c in (105, 210, 220, 230, 999) "
                   "or c >= 1000\n"
                   "dim = (2, 3, 4, 5, 6, 7, 70, 105) + tuple(range(40, 49)) + tuple(range(71, 79)) + "
                   "tuple(range(140, 148)) + tuple(range(170, 179))\n"
                   "table = {'LAYER': (2, 5, 6, 62, 70), 'VPORT': (2, 5) + tuple(range(10, 79)), 'DIMSTYLE': dim}\n"
                   "bad = sorted({c for c, v in pairs if not r12(c)})\n"
                   "handles, seed, kind, section, faults = [], 0, None, None, set()\n"
                   "for k, (c, v) in enumerate(pairs):\n"
                   "    if c == 0:\n"
                   "        kind = v\n"
                   "    if c == 2 and pairs[k - 1] == (0, 'SECTION'):\n"
                   "        section = v\n"
                   "    if c == 0 and section in ('ENTITIES', 'BLOCKS') and v not in ('SECTION', 'ENDSEC', 'EOF'):\n"
                   "        if pairs[k + 1][0] != 5:\n"
                   "            faults.add('no handle: ' + v)\n"
                   "    if c in (5, 105) and section in ('TABLES', 'BLOCKS', 'ENTITIES'):\n"
                   "        handles.append(int(v, 16))\n"
                   "    if c == 5 and pairs[k - 1][1] == '$HANDSEED':\n"
                   "        seed = int(v, 16)\n"
                   "    if section == 'TABLES' and kind in table and c not in table[kind] and 0 < c < 1000:\n"
                   "        faults.add('%s %d' % (kind, c))\n"
                   "print(bad, sorted(faults), len(handles) == len(set(handles)), max(handles) < seed,\n"
                   "      sum(1 for p in pairs if p == (0, 'VERTEX')))\n",
                   temp("r12-r12_groups.dxf")),
            "[] [] True True 6\n");
  // A viewport read from R2000 lacks the view list R12 readers need: it is left out, and said so.
  EXPECT_EQ(host::left_out_of_r12(*host::load_drawing(MV_TEST_DATA_DIR "/viewport.dxf", 1)), "1 VIEWPORT");
  EXPECT_EQ(slurp(temp("r12-viewport.dxf")).find("VIEWPORT\r\n"), std::string::npos);
  // The emoji is kept: the drawing is written as UTF-8 under R2007's version tag, or escaped for R12.
  auto d = host::load_drawing(temp("r12-emoji_r2018.dxf"), 1);
  EXPECT_TRUE(host::save_drawing(*d, temp("again.dxf")));  // the save tells, as saved_as_r2007() does
  EXPECT_TRUE(host::saved_as_r2007(*d));
  EXPECT_FALSE(host::save_drawing(*d, temp("again-r12.dxf"), cadfiles::DxfVersion::R12));
  EXPECT_FALSE(host::save_drawing(*host::load_drawing(MV_TEST_DATA_DIR "/viewport.dxf", 1), temp("again-plain.dxf")));
  EXPECT_NE(ezdxf_list(temp("again.dxf")).find("version AC1021"), std::string::npos);
  EXPECT_NE(ezdxf_list(temp("again.dxf")).find("text 30 \"Rohr 😀 ü \\\\U+00FC\""), std::string::npos);
}

// Long texts that earlier versions of the host wrote without the marker have the very shape of
// another program's 1071 list: they stay as their pieces, in order, and are written back as read;
// only the marked form is joined.
TEST(DxfCorpus, OnlyMarkedLongTextsAreJoined) {
  const std::string a(250, 'a'), b(50, 'b');
  auto list = [&](const char* app, bool marked) {
    return dxf({{1001, app}, {1002, "{"}}) + (marked ? dxf({{1000, "MORVANTA_LONG_TEXT"}}) : "") +
           dxf({{1071, "300"}, {1000, a}, {1000, b}, {1002, "}"}});
  };
  const std::string text =
      dxf({{0, "SECTION"}, {2, "TABLES"},   {0, "TABLE"},    {2, "APPID"}, {0, "APPID"},  {2, "OLD_FORM"},
           {70, "0"},      {0, "APPID"},    {2, "NEW_FORM"}, {70, "0"},    {0, "ENDTAB"}, {0, "ENDSEC"},
           {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},     {5, "2A"},    {8, "0"},      {10, "0"},
           {20, "0"},      {11, "1"},       {21, "1"}}) +
      list("OLD_FORM", false) + list("NEW_FORM", true) + dxf({{0, "ENDSEC"}, {0, "EOF"}});
  const std::string in = temp("long-texts.dxf"), out = temp("long-texts-saved.dxf");
  std::ofstream(in, std::ios::binary) << text;
  auto d = host::load_drawing(in, 1);
  const host::DbObject& line = d->obj(d->by_handle(0x2A));
  const host::GroupList& old_form = line.xapp("OLD_FORM")->groups;
  ASSERT_EQ(old_form.size(), 5u);
  EXPECT_EQ(old_form[1].i, 300);
  EXPECT_EQ(old_form[2].s + old_form[3].s, a + b);
  ASSERT_EQ(line.xapp("NEW_FORM")->groups.size(), 1u);
  EXPECT_EQ(line.xapp("NEW_FORM")->groups[0].s, a + b);
  host::save_drawing(*d, out);
  const std::string listing = ezdxf_list(out);
  EXPECT_NE(listing.find("xdata 2A OLD_FORM: 1002 \"{\" 1071 300 1000 \"" + a + "\" 1000 \"" + b + "\" 1002 \"}\"\n"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("xdata 2A NEW_FORM: 1000 \"" + a + b + "\"\n"), std::string::npos) << listing;
}

TEST(DxfCorpus, DamagedFilesAreRefusedWithTheirLine) {
  const std::string open = "0\nSECTION\n2\nENTITIES\n";
  const std::string close = "0\nENDSEC\n0\nEOF\n";
  const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
  struct Case {
    std::string name, text, message;
  };
  const Case cases[] = {
      {"empty", "", "line 1: the file is empty"},
      {"only a comment", "999\nmade by hand\n", "line 2: the file holds no section"},
      {"cut after a section", open + line + "0\nENDSEC\n",
       "line 18: the file ends without \"0 EOF\" after section ENTITIES"},
      {"cut inside a section", open + line, "section ENTITIES is not closed by ENDSEC"},
      {"two ENTITIES", open + "0\nENDSEC\n" + open + close, "line 9: a second ENTITIES section"},
      // What ezdxf cannot read back once written: lists of extended data out of balance,
      // application groups that are no braces, header variables without a value, with extended
      // data or under another group of the same kind.
      {"list closing nothing", open + "0\nLINE\n1001\nAPP\n1002\n}\n" + close,
       "line 10: extended data of LINE: 1002 \"}\" closes no list"},
      {"list not closed", open + "0\nLINE\n1001\nAPP\n1002\n{\n1000\nx\n" + close,
       "line 5: extended data of LINE: a list (1002 \"{\") is not closed"},
      {"list not closed before the next application",
       open + "0\nLINE\n1001\nAPP\n1002\n{\n1001\nAPP2\n1002\n}\n" + close,
       "line 11: extended data of LINE: a list (1002 \"{\") is not closed"},
      {"1002 of another text", open + "0\nLINE\n1001\nAPP\n1002\n[\n" + close,
       "line 10: extended data of LINE: 1002 \"[\" is neither"},
      {"102 without a brace", open + "0\nLINE\n102\nACAD_REACTORS\n" + close,
       "line 8: group 102 of LINE holds \"ACAD_REACTORS\" where \"{NAME\" or \"}\" belongs"},
      {"header variable without a value",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {9, "$LUNITS"}, {70, "2"}, {0, "ENDSEC"}}) + close,
       "line 7: header variable $INSUNITS without a value"},
      {"last header variable without a value",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {0, "ENDSEC"}}) + close,
       "line 7: header variable $INSUNITS without a value"},
      {"header variable with extended data",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, "4"}, {1001, "APP"}, {0, "ENDSEC"}}) + close,
       "line 9: header variable $INSUNITS holds extended data (group 1001)"},
      {"header variable under another group of its kind",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$PDSIZE"}, {41, "1.0"}, {0, "ENDSEC"}}) + close,
       "line 7: header variable $PDSIZE holds group 41 where group 40 belongs"},
      {"stray group between sections", open + "0\nENDSEC\n0\nLINE\n0\nEOF\n", "line 7: \"0 SECTION\" expected"},
      // A header variable holds one value or one point; written back, anything more or less
      // would make the header unreadable.
      {"header variable with a point after its value",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$CEPSNTYPE"}, {380, "0"}, {10, "1"}, {20, "2"}, {0, "ENDSEC"}}) + close,
       "line 9: header variable $CEPSNTYPE holds group 10 after its value"},
      {"header point with a group after its Y",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$PLIMMAX"}, {10, "420"}, {20, "0.0"}, {102, "y"}, {0, "ENDSEC"}}) +
           close,
       "line 11: header variable $PLIMMAX holds group 102 after its value"},
      {"header point without its Y",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$PLIMMAX"}, {10, "420"}, {9, "$INSUNITS"}, {70, "4"}, {0, "ENDSEC"}}) +
           close,
       "line 9: header variable $PLIMMAX holds a point without its Y (group 20)"},
      {"header point between sections without its Y", open + "0\nENDSEC\n9\n$PLIMMAX\n10\n420\n0\nEOF\n",
       "line 11: header variable $PLIMMAX holds a point without its Y (group 20)"},
      {"XRECORD point without its Y",
       "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n0\nXRECORD\n5\n2A\n100\nAcDbXrecord\n102\nOp\n10\n1.5\n40\n2\n" +
           close,
       "line 17: group 10 of XRECORD holds a point without its Y (group 20)"},
      {"unknown record outside a TABLE", "0\nSECTION\n2\nTABLES\n0\nWIDGET\n2\nA\n" + close,
       "line 5: table record WIDGET outside a TABLE"},
      {"name in an owner's place", open + "0\nLINE\n330\nStandard\n" + close,
       "line 8: group code 330 expects a handle"},
      {"name with control bytes in 340", open + "0\nMTEXT\n340\nSt\x01d\n" + close,
       "line 8: group code 340 expects a handle"},
      {"handle past 2^64", open + "0\nLINE\n5\n1FFFFFFFFFFFFFFFF\n" + close,
       "line 5: LINE has the handle \"1FFFFFFFFFFFFFFFF\", which is no handle"},
      {"no handle left", open + "0\nLINE\n5\nFFFFFFFFFFFFFFFF\n" + close, "handle FFFFFFFFFFFFFFFF leaves no handles"},
      {"seed at the top",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$HANDSEED"}, {5, "FFFFFFFFFFFFFFFF"}, {0, "ENDSEC"}}) + open + close,
       "leaves no handles for new objects"},
      {"own handle no hex", open + "0\nLINE\n5\nXYZ\n" + close,
       "line 5: LINE has the handle \"XYZ\", which is no handle"},
      {"binary no hex", open + "0\nLWPOLYLINE\n310\n0G\n" + close, "line 8: group code 310 expects hexadecimal bytes"},
      {"binary odd", open + "0\nLWPOLYLINE\n310\nABC\n" + close, "line 8: group code 310 expects hexadecimal bytes"},
      {"reference no hex", open + "0\nLINE\n330\nZZ\n" + close, "line 8: group code 330 expects a handle"},
      {"header of another type",
       dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSBASE"}, {40, "1.0"}, {0, "ENDSEC"}}) + close,
       "line 7: header variable $INSBASE holds group 40 where group 10 belongs"},
      {"version as a number", dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {70, "12"}, {0, "ENDSEC"}}) + close,
       "line 7: header variable $ACADVER holds group 70 where group 1 belongs"},
      {"NaN", open + "0\nLINE\n10\nnan\n" + close, "line 8: group code 10 expects a finite number, found \"nan\""},
      {"infinite", open + "0\nCIRCLE\n40\n-inf\n" + close, "line 8: group code 40 expects a finite number"},
      {"huge", open + "0\nCIRCLE\n40\n1e999\n" + close, "line 8: group code 40 expects a number"},
      {"16-bit with 64 bits", open + "0\nLINE\n62\n9223372036854775807\n" + close,
       "line 8: group code 62 expects a 16-bit integer"},
      {"32-bit with 64 bits", open + "0\nLWPOLYLINE\n90\n4294967296\n" + close,
       "line 8: group code 90 expects a 32-bit integer"},
      // The structure of tables and blocks among the entities (or a block inside a block), and
      // a block's record given twice: read, they would stand in the drawing as entities no reader
      // draws, or leave other readers a model space without its entities.
      {"TABLE among the entities", open + "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nX\n70\n0\n0\nENDTAB\n" + line + close,
       "line 5: TABLE in the ENTITIES section, where it has no place"},
      {"BLOCK among the entities", open + "0\nBLOCK\n2\nZ\n" + line + "0\nENDBLK\n" + close,
       "line 5: BLOCK in the ENTITIES section, where it has no place"},
      {"ENDBLK among the entities", open + line + "0\nENDBLK\n" + close,
       "line 17: ENDBLK in the ENTITIES section, where it has no place"},
      {"BLOCK inside a block",
       dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {0, "BLOCK"}, {2, "B"}, {0, "ENDBLK"}}) + close,
       "line 9: BLOCK inside the definition of block \"A\", where it has no place"},
      {"the model space's block record twice",
       dxf({{0, "SECTION"},
            {2, "TABLES"},
            {0, "TABLE"},
            {2, "BLOCK_RECORD"},
            {0, "BLOCK_RECORD"},
            {5, "1F"},
            {2, "*Model_Space"},
            {0, "BLOCK_RECORD"},
            {5, "20"},
            {2, "*MODEL_SPACE"},
            {0, "ENDTAB"}}) +
           close,
       "line 15: table record BLOCK_RECORD \"*MODEL_SPACE\" is given twice (lines 9 and 15)"},
      {"a table record's own marker given twice",
       dxf({{0, "SECTION"},
            {2, "TABLES"},
            {0, "TABLE"},
            {2, "APPID"},
            {0, "APPID"},
            {100, "AcDbSymbolTableRecord"},
            {100, "AcDbRegAppTableRecord"},
            {100, "AcDbRegAppTableRecord"},
            {2, "ACAD"},
            {70, "0"},
            {0, "ENDTAB"}}) +
           close,
       "line 9: table record APPID holds the subclass markers \"AcDbSymbolTableRecord\", \"AcDbRegAppTableRecord\", "
       "\"AcDbRegAppTableRecord\" where \"AcDbSymbolTableRecord\", \"AcDbRegAppTableRecord\" belong"},
      {"a layout's marker given again",
       dxf({{0, "SECTION"},
            {2, "OBJECTS"},
            {0, "DICTIONARY"},
            {5, "C"},
            {0, "LAYOUT"},
            {5, "1A"},
            {100, "AcDbPlotSettings"},
            {100, "AcDbLayout"},
            {1, "Model"},
            {100, "AcDbLayout"},
            {330, "17"}}) +
           close,
       "line 9: LAYOUT holds the subclass markers \"AcDbPlotSettings\", \"AcDbLayout\", \"AcDbLayout\" where "
       "\"AcDbPlotSettings\", \"AcDbLayout\" belong"},
      {"an MLINESTYLE's flags taken for its element count",
       dxf({{0, "SECTION"},
            {2, "OBJECTS"},
            {0, "DICTIONARY"},
            {5, "C"},
            {0, "MLINESTYLE"},
            {5, "22"},
            {100, "AcDbMlineStyle"},
            {2, "Standard"},
            {71, "0"},
            {3, ""},
            {62, "256"},
            {51, "90"},
            {52, "90"},
            {71, "1"},
            {49, "0.5"},
            {62, "256"},
            {6, "BYLAYER"}}) +
           close,
       "line 21: MLINESTYLE holds group 62 after its element count (group 71), before any element's offset"},
      {"an MLINESTYLE's tail copied as an object of its own",
       dxf({{0, "SECTION"},
            {2, "OBJECTS"},
            {0, "DICTIONARY"},
            {5, "C"},
            {0, "MLINESTYLE"},
            {5, "22"},
            {100, "AcDbMlineStyle"},
            {2, "Standard"},
            {71, "0"},
            {0, "MLINESTYLE"},
            {74, "0"},
            {75, "0"},
            {94, "0"}}) +
           close,
       "line 19: MLINESTYLE holds no \"AcDbMlineStyle\" subclass marker (group 100)"},
      {"OBJECTS opening without the root dictionary",
       dxf({{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTttIONARY"}, {5, "A"}, {0, "DICTIONARY"}, {5, "B"}}) + close,
       "line 5: the OBJECTS section opens with DICTttIONARY where its root DICTIONARY belongs"},
      {"block in itself",
       dxf({{0, "SECTION"},
            {2, "BLOCKS"},
            {0, "BLOCK"},
            {2, "A"},
            {0, "INSERT"},
            {2, "B"},
            {0, "ENDBLK"},
            {0, "BLOCK"},
            {2, "B"},
            {0, "INSERT"},
            {2, "C"},
            {0, "ENDBLK"},
            {0, "BLOCK"},
            {2, "C"},
            {0, "INSERT"},
            {2, "a"},
            {0, "ENDBLK"}}) +
           close,
       "line 29: block \"A\" inserts itself: \"A\" -> \"B\" -> \"C\" -> \"A\""},
      {"block inserts itself directly",
       dxf({{0, "SECTION"},
            {2, "BLOCKS"},
            {0, "BLOCK"},
            {2, "S"},
            {0, "INSERT"},
            {2, "S"},
            {0, "INSERT"},
            {2, "S"},
            {0, "ENDBLK"}}) +
           close,
       "line 9: block \"S\" inserts itself: \"S\" -> \"S\""},
  };
  for (const Case& c : cases) {
    std::string error = load_error(c.text);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  // What the table refuses is near what must still load.
  EXPECT_EQ(load_error(open + "0\nLINE\n5\n2A\n330\n\n62\n-32768\n0\nLINE\n5\n2B\n62\n65535\n" + close), "");
}

// Entities come into the drawing as they are read: those without a handle still get new ones
// above every handle of the file, also above those read after them, and a repeated handle is
// found across sections.
TEST(DxfCorpus, NewHandlesLieAboveTheWholeFile) {
  const std::string entities =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nPOLYLINE\n5\n2B\n66\n1\n"
      "0\nVERTEX\n10\n0\n20\n0\n0\nENDSEC\n";
  const std::string path = temp("late-handles.dxf");
  std::ofstream(path, std::ios::binary) << entities +
                                               "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\n1F0\n0\nENDSEC\n0\nEOF\n";
  auto d = host::load_drawing(path, 1);
  ASSERT_EQ(d->entities.size(), 4u);  // the SEQEND the polyline lacked is made
  std::set<std::uint64_t> handles;
  for (std::uint32_t id : d->entities) {
    const host::DbObject& o = d->obj(id);
    EXPECT_EQ(d->by_handle(o.handle), id) << o.type;
    if (o.handle != 0x2B) {
      EXPECT_GT(o.handle, 0x1F0u) << o.type;
    }
    handles.insert(o.handle);
  }
  EXPECT_EQ(handles.size(), 4u);
  EXPECT_GT(d->next_handle(), *handles.rbegin());
  // A handle used again in a later section: the later object gets a new one.
  std::ofstream(path, std::ios::binary) << entities +
                                               "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\n2b\n0\nENDSEC\n0\nEOF\n";
  d = host::load_drawing(path, 1);
  ASSERT_EQ(d->load_warnings.size(), 1u);
  ASSERT_FALSE(d->nongraphic.empty());
  const host::DbObject& dict = d->obj(d->nongraphic[0]);  // the one read
  EXPECT_EQ(d->load_warnings[0],
            "line 35: handle 2B is used twice (lines 17 and 35); the DICTIONARY of line 35 gets "
            "handle " +
                cadfiles::format_handle(dict.handle));
  EXPECT_GT(dict.handle, 0x2Bu);
  EXPECT_EQ(d->by_handle(dict.handle), d->nongraphic[0]);
  EXPECT_EQ(d->obj(d->by_handle(0x2B)).type, "POLYLINE");
}

// What other programs write out of place is read where other readers' recovery puts it, with a
// warning naming the line: header variables between sections, table records outside their table,
// repeated and empty handles, names where handles belong.
TEST(DxfCorpus, OutOfPlaceIsReadWithAWarning) {
  const std::string close = "0\nENDSEC\n0\nEOF\n";
  const std::string tables = "0\nSECTION\n2\nTABLES\n";
  const std::string style = "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n5\n11\n2\nNotes\n70\n0\n0\nENDTAB\n";
  const std::string line = "0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n";
  // A LINE with the two markers given ("" for one left out).
  const auto marked = [](const std::string& common, const std::string& own) {
    return "0\nLINE\n" + (common.empty() ? "" : "100\n" + common + "\n") + "8\n0\n100\n" + own +
           "\n10\n1\n20\n2\n11\n3\n21\n4\n";
  };
  struct Case {
    std::string name, text;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"handle twice",
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n2A\n0\nLINE\n5\n2a\n" + close,
       {"line 9: handle 2A is used twice (lines 5 and 9); the LINE of line 9 gets handle 30"}},
      {"empty handle",
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n\n" + close,
       {"line 5: LINE has an empty handle; it gets a new one"}},
      {"layer after its ENDTAB",
       tables + "0\nTABLE\n2\nLAYER\n0\nENDTAB\n0\nLAYER\n2\nLATE\n70\n0\n" + close,
       {"line 11: table record LAYER outside a TABLE, read into the LAYER table"}},
      {"layer in the linetype table",
       tables + "0\nTABLE\n2\nLTYPE\n0\nLAYER\n2\nLATE\n70\n0\n0\nENDTAB\n" + close,
       {"line 9: table record LAYER in the LTYPE TABLE, read into the LAYER table"}},
      {"a table named in small letters",
       tables + "0\nTABLE\n2\nLayer\n0\nLAYER\n2\nWALLS\n70\n0\n0\nENDTAB\n" + close,
       {}},
      {"nameless shape-file style",
       tables + "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\n\n70\n1\n3\nshapes.shx\n0\nENDTAB\n" + close,
       {}},
      {"text style by name",
       tables + style + "0\nTABLE\n2\nDIMSTYLE\n0\nDIMSTYLE\n105\n12\n2\nD\n340\nnotes\n0\nENDTAB\n" + close,
       {}},
      {"text style no record has",
       tables + style + "0\nTABLE\n2\nDIMSTYLE\n0\nDIMSTYLE\n105\n12\n2\nD\n340\nGone\n0\nENDTAB\n" + close,
       {"line 23: DIMSTYLE names \"Gone\" in group 340, which no record has; kept as read"}},
      {"variable after the HEADER",
       "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n9\n$INSUNITS\n70\n4\n" + tables + close,
       {"line 11: header variable $INSUNITS outside the HEADER section, read into it"}},
      // A SEQEND that ends no sequence holds nothing; a known entity's subclass markers that are
      // not its own are read by the group codes (and written right), with a word.
      {"SEQEND ending nothing",
       "0\nSECTION\n2\nENTITIES\n" + line + "0\nSEQEND\n8\n0\n" + close,
       {"line 17: SEQEND that ends no POLYLINE or INSERT, left out"}},
      {"LINE's own marker damaged",
       "0\nSECTION\n2\nENTITIES\n" + marked("AcDbEntity", "AcDbLinx") + close,
       {"line 5: LINE holds the subclass markers \"AcDbEntity\", \"AcDbLinx\" where \"AcDbEntity\", \"AcDbLine\" "
        "belong; read by its group codes"}},
      {"LINE with a CIRCLE's marker",
       "0\nSECTION\n2\nENTITIES\n" + marked("AcDbEntity", "AcDbCircle") + close,
       {"line 5: LINE holds the subclass markers \"AcDbEntity\", \"AcDbCircle\" where \"AcDbEntity\", \"AcDbLine\" "
        "belong; read by its group codes"}},
      {"LINE without AcDbEntity",
       "0\nSECTION\n2\nENTITIES\n" + marked("", "AcDbLine") + close,
       {"line 5: LINE holds the subclass markers \"AcDbLine\" where \"AcDbEntity\", \"AcDbLine\" belong; read by "
        "its group codes"}},
      {"MINSERT and a TEXT of one AcDbText, as writers give them",
       "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
       "0\nINSERT\n100\nAcDbEntity\n8\n0\n100\nAcDbMInsertBlock\n2\nB\n10\n0\n20\n0\n70\n2\n71\n2\n44\n5\n45\n5\n"
       "0\nTEXT\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n0\n20\n0\n40\n2.5\n1\nT\n" +
           close,
       {}},
      {"ENDSEC twice after ENTITIES, a variable between",
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n0\nENDSEC\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nEOF\n",
       {"line 9: header variable $INSUNITS outside the HEADER section, read into it",
        "line 13: ENDSEC outside a section, skipped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp("out-of-place.dxf");
    std::ofstream(path, std::ios::binary) << c.text;
    std::unique_ptr<host::Drawing> d;
    ASSERT_NO_THROW(d = host::load_drawing(path, 1));
    EXPECT_EQ(d->load_warnings, c.warnings);
    for (auto version : {cadfiles::DxfVersion::R2000, cadfiles::DxfVersion::R12}) {
      host::save_drawing(*d, temp("out-of-place-saved.dxf"), version);
      const std::string listing = ezdxf_list(temp("out-of-place-saved.dxf"));
      EXPECT_NE(listing.find("errors 0\n"), std::string::npos) << listing;
    }
    if (c.name.find("SEQEND") != std::string::npos || c.name.find("LINE") != std::string::npos) {
      // The line as it was written, and nothing else in model space.
      const std::string listing = ezdxf_list(temp("out-of-place-saved.dxf"));
      EXPECT_NE(listing.find(" LINE 0\nline "), std::string::npos) << listing;
      EXPECT_NE(listing.find(" (1.0,2.0,0.0) (3.0,4.0,0.0)\n"), std::string::npos) << listing;
      EXPECT_EQ(listing.find("SEQEND"), std::string::npos) << listing;
    }
    if (c.name == "text style by name") {
      const host::DbObject& dim = d->obj(d->find_record("DIMSTYLE", "D"));
      ASSERT_NE(host::find_group(dim.groups, 340), nullptr);
      EXPECT_EQ(host::find_group(dim.groups, 340)->hnd(), 0x11u);
    }
    if (c.name == "layer after its ENDTAB" || c.name == "layer in the linetype table") {
      EXPECT_NE(d->find_record("LAYER", "LATE"), host::kNoObject);
    }
    if (c.name == "a table named in small letters") {
      EXPECT_NE(ezdxf_list(temp("out-of-place-saved.dxf")).find("layer \"WALLS\" owned\n"), std::string::npos);
    }
    if (c.name == "variable after the HEADER") {
      ASSERT_EQ(std::count_if(d->header.begin(), d->header.end(),
                              [](const host::HeaderVar& v) { return v.name == "$INSUNITS"; }),
                1);
      for (const host::HeaderVar& v : d->header)
        if (v.name == "$INSUNITS") {
          EXPECT_EQ(v.values.at(0).i, 4);
        }
    }
  }
}

// An erased (or exploded) entity leaves the draw-order table with its sort handle: no entry
// names a handle the saved file lacks.
TEST(DxfCorpus, DrawOrderForgetsErasedEntities) {
  auto d = host::load_drawing(MV_TEST_DATA_DIR "/draw_order.dxf", 1);
  const std::uint32_t middle = d->by_handle(0x30);
  ASSERT_NE(middle, host::kNoObject);
  d->obj(middle).erased = true;
  const std::string out = temp("draw-order.dxf");
  host::save_drawing(*d, out);
  const std::string check = CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf, sys; doc = ezdxf.readfile(sys.argv[1]); "
      "print(len(doc.audit().errors), [h + ':' + s for h, s in doc.modelspace().get_redraw_order()])\" '" +
      out + "' 2>&1");
  EXPECT_EQ(check, "0 ['2F:100', '31:FE']\n");
}

// Every DXF file kept in the repository that ezdxf's reader takes is read by the host too.
TEST(DxfCorpus, EveryFixtureEzdxfReadsOpens) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  const fs::path root(MV_SOURCE_DIR);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with(".") || (it.depth() == 0 && name.starts_with("build")))) {
      it.disable_recursion_pending();
      continue;
    }
    std::string ext = it->path().extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (it->is_regular_file() && ext == ".dxf") files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 15u);
  const std::string list = temp("fixtures.txt");
  {
    std::ofstream out(list);
    for (const std::string& f : files) out << f << "\n";
  }
  // One line a file: 1 when ezdxf reads it, else 0.
  const std::string verdicts = CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf, sys\n"
      "for f in open(sys.argv[1]).read().splitlines():\n"
      "    try:\n"
      "        ezdxf.readfile(f); print(1)\n"
      "    except Exception:\n"
      "        print(0)\" '" +
      list + "' 2>/dev/null");
  ASSERT_EQ(static_cast<std::size_t>(std::count(verdicts.begin(), verdicts.end(), '\n')), files.size()) << verdicts;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (verdicts[2 * i] != '1') continue;
    try {
      host::load_drawing(files[i], 1);
    } catch (const cadfiles::DxfError& e) {
      // Blocks that insert themselves would be drawn without end: refused on purpose.
      const std::string why = e.what();
      EXPECT_NE(why.find("inserts itself"), std::string::npos) << files[i] << ": " << why;
    }
  }
}

// Blocks nested many times over (each inserting the next three times) cost a bounded amount of
// work when their shapes are needed, not three to the power of the depth.
TEST(DxfCorpus, DeepNestingIsBoundedByWork) {
  std::string text = "0\nSECTION\n2\nBLOCKS\n";
  const int depth = 20;
  for (int b = 0; b < depth; ++b) {
    text += "0\nBLOCK\n2\nN" + std::to_string(b) + "\n10\n0\n20\n0\n";
    if (b + 1 < depth)
      for (int k = 0; k < 3; ++k)
        text += "0\nINSERT\n2\nN" + std::to_string(b + 1) + "\n10\n" + std::to_string(k) + "\n20\n0\n";
    else
      text += "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";
    text += "0\nENDBLK\n";
  }
  text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nN0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  std::string path = temp("nested.dxf");
  std::ofstream(path, std::ios::binary) << text;
  host::Host::reset();
  host::Host::instance().open_drawing(path);
  sds_point a = {-10, -10, 0}, b = {100, 100, 0};
  sds_name ss;
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(sds_ssget("C", a, b, nullptr, ss), RTNORM);
  // Unbounded, this takes 3^20 steps and never ends; bounded, seconds even under sanitizers.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(150));
  sds_ssfree(ss);
  host::Host::reset();
}
