// Shapes of files that other programs write and that other readers take: each is read to the
// same records as the plain form, and what is still refused names its line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "cadfiles/DxfReader.h"
#include "host/DrawingIo.h"

using namespace cadfiles;

namespace {

// A file whose lines are joined by `eol`.
std::string lines(const std::vector<std::string>& ls, const std::string& eol = "\n") {
  std::string s;
  for (const std::string& l : ls) s += l + eol;
  return s;
}

// The records of ENTITIES as "TYPE code=value ..." with the record's line.
std::vector<std::string> entities(const std::string& text) {
  std::vector<std::string> out;
  const DxfFile f = parse_dxf(text);
  for (const DxfRecord& r : f.section("ENTITIES")->records) {
    std::string s = std::to_string(r.line) + ":" + r.type();
    for (std::size_t i = 1; i < r.pairs.size(); ++i)
      s += " " + std::to_string(r.pairs[i].code) + "=" + r.pairs[i].value;
    out.push_back(s);
  }
  return out;
}

std::string error_of(const std::string& text) {
  try {
    parse_dxf(text);
  } catch (const DxfError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(DxfRealWorld, LineEndsPaddingCommentsAndIntegersWrittenAsReals) {
  const std::vector<std::string> plain = {
      "0", "SECTION", "2", "HEADER", "9",  "$ACADVER", "1",  "AC1009", "0",  "ENDSEC", "0", "SECTION", "2", "ENTITIES",
      "0", "LINE",    "8", "0",      "62", "3",        "10", "1",      "20", "2",      "0", "ENDSEC",  "0", "EOF"};
  const std::vector<std::string> want = {"15:LINE 8=0 62=3 10=1 20=2"};
  ASSERT_EQ(entities(lines(plain)), want);
  struct Case {
    const char* name;
    std::string text;
  };
  auto with = [&](std::size_t at, const std::string& line) {
    std::vector<std::string> ls = plain;
    ls[at] = line;
    return lines(ls);
  };
  const Case cases[] = {
      {"CR LF", lines(plain, "\r\n")},
      // Old Macintosh programs end lines with a lone CR; the line numbers still count them.
      {"lone CR", lines(plain, "\r")},
      {"record name padded", with(15, "LINE   ")},
      {"record name led by blanks", with(15, "  LINE")},
      // Some CAD programs write every integer as a real.
      {"16-bit integer as a real", with(19, "3.000")},
      {"16-bit integer in exponent form", with(19, "0.3e1")},
  };
  for (const Case& c : cases) EXPECT_EQ(entities(c.text), want) << c.name;

  // Comments between header variables and inside a variable's pairs are skipped.
  std::vector<std::string> commented = plain;
  commented.insert(commented.begin() + 4, {"999", "made by a survey instrument"});
  commented.insert(commented.begin() + 8, {"999", "R12"});
  const DxfFile f = parse_dxf(lines(commented));
  ASSERT_EQ(f.sections[0].vars.size(), 1u);
  ASSERT_EQ(f.sections[0].vars[0].pairs.size(), 1u);
  EXPECT_EQ(f.sections[0].vars[0].pairs[0].value, "AC1009");
}

TEST(DxfRealWorld, WhatIsStillRefusedNamesItsLine) {
  const std::string open = "0\nSECTION\n2\nENTITIES\n0\nLINE\n";
  const std::string close = "0\nENDSEC\n0\nEOF\n";
  struct Case {
    const char* name;
    std::string text, message;
  };
  const Case cases[] = {
      // A fraction is no integer: cutting it would change the drawing without a word.
      {"fraction in a 16-bit group", open + "62\n2.5\n" + close,
       "line 8: group code 62 expects a 16-bit integer, found \"2.5\""},
      {"whole real beyond 16 bits", open + "62\n70000.0\n" + close,
       "line 8: group code 62 expects a 16-bit integer, found \"70000.0\""},
      {"real beyond 64 bits", open + "90\n1e30\n" + close, "line 8: group code 90 expects a 32-bit integer"},
      {"infinite as an integer", open + "70\ninf\n" + close, "line 8: group code 70 expects a 16-bit integer"},
      // The bytes of a damaged file are not sent to the terminal that shows the message.
      {"control bytes in a section name", "0\nSECTION\n2\nBAD\x1b]0;x\x07\n",
       "line 3: section BAD?]0;x? is no section a DXF file has"},
      {"control bytes instead of a group code", "0\nSECTION\n2\nENTITIES\n\x1b[2J\nx\n" + close,
       "line 5: group code expected, found \"?[2J\""},
  };
  for (const Case& c : cases) {
    const std::string error = error_of(c.text);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

// Records that no reader takes back, or that would be drawn without end, are refused when the
// drawing is read rather than written out broken.
TEST(DxfRealWorld, DrawingsNoReaderTakesBackAreRefused) {
  auto blocks = [](const std::string& defs) {
    return "0\nSECTION\n2\nBLOCKS\n" + defs + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  };
  auto block = [](const std::string& name, const std::string& body) {
    return "0\nBLOCK\n2\n" + name + "\n10\n0\n20\n0\n" + body + "0\nENDBLK\n";
  };
  const std::string line = "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";
  struct Case {
    const char* name;
    std::string text, message;  // message "" when the drawing loads
  };
  const Case cases[] = {
      {"block without a name", blocks("0\nBLOCK\n10\n0\n20\n0\n0\nENDBLK\n"), "line 5: BLOCK without a name (group 2)"},
      {"layer without a name",
       "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
       "line 9: table record LAYER without a name (group 2)"},
      // Only a text style for a shape file goes without a name.
      {"text style without a name, no shape file",
       "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n0\nSTYLE\n70\n4\n3\ntxt\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
       "line 9: table record STYLE without a name (group 2)"},
      // Names holding a NUL or a DEL: no program writes them, and written back other readers refuse
      // the file or file the entities under another record.
      {"a NUL in a layer's name",
       std::string(
           "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWa\0lls\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
           81),
       "line 9: table record LAYER \"Wa?lls\" has a control character in its name"},
      {"a NUL in the model space's block record",
       std::string("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n0\nBLOCK_RECORD\n2\n*Mod\0\0el_Space\n0\nENDTAB\n"
                   "0\nENDSEC\n0\nEOF\n",
                   98),
       "line 9: table record BLOCK_RECORD \"*Mod??el_Space\" has a control character in its name"},
      {"a DEL in a table's name",
       "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAY\x7F"
       "ER\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
       "line 5: TABLE \"LAY?ER\" has a control character in its name"},
      {"a DEL in a block's name",
       blocks(block("B\x7F"
                    "1",
                    line)),
       "BLOCK \"B?1\" has a control character in its name"},
      {"a NUL in a header variable's name",
       std::string("0\nSECTION\n2\nHEADER\n9\n$ACAD\0VER\n1\nAC1015\n0\nENDSEC\n0\nEOF\n", 55),
       "line 5: header variable $ACAD?VER has a control character in its name"},
      {"dimension showing its own block", blocks(block("*D1", "0\nDIMENSION\n2\n*D1\n")),
       "line 13: block \"*D1\" inserts itself: \"*D1\" -> \"*D1\""},
      // Readers keep either definition of a repeated name: both are followed.
      {"second of two definitions inserts itself", blocks(block("B", line) + block("b", "0\nINSERT\n2\nB\n")),
       "line 33: block \"B\" inserts itself: \"B\" -> \"B\""},
      {"two definitions, neither inserting itself", blocks(block("B", line) + block("b", line)), ""},
      {"dimension showing another block", blocks(block("*D1", line) + block("*D2", "0\nDIMENSION\n2\n*D1\n")), ""},
  };
  for (const Case& c : cases) {
    const std::string path = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "-refused.dxf";
    std::ofstream(path, std::ios::binary) << c.text;
    std::string error;
    try {
      host::load_drawing(path, 1);
    } catch (const DxfError& e) {
      error = e.what();
    }
    if (c.message.empty())
      EXPECT_EQ(error, "") << c.name;
    else
      EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}
