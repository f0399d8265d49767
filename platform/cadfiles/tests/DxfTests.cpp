#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfReader.h"
#include "cadfiles/DxfText.h"
#include "cadfiles/DxfWriter.h"

using namespace cadfiles;

namespace {

std::string dxf(std::initializer_list<std::pair<int, const char*>> pairs) {
  std::string s;
  for (auto& [c, v] : pairs) s += std::to_string(c) + "\n" + v + "\n";
  return s;
}

std::uint64_t error_line(const std::string& text, const DxfReadLimits& limits = {}) {
  try {
    parse_dxf(text, limits);
  } catch (const DxfError& e) {
    return e.line();
  }
  return ~0ull;
}

}  // namespace

TEST(DxfReader, SectionsRecordsAndHeaderVariables) {
  std::string text =
      dxf({{0, "SECTION"},  {2, "HEADER"},     {9, "$ACADVER"},    {1, "AC1015"},  {9, "$INSBASE"}, {10, "1.5"},
           {20, "2"},       {30, "0"},         {0, "ENDSEC"},      {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},
           {8, "0"},        {10, "0"},         {0, "CUSTOMTHING"}, {1, "kept"},    {0, "ENDSEC"},   {0, "SECTION"},
           {2, "ACDSDATA"}, {0, "ACDSRECORD"}, {90, "7"},          {0, "ENDSEC"},  {0, "EOF"}});
  DxfFile f = parse_dxf(text);
  ASSERT_EQ(f.sections.size(), 3u);
  EXPECT_EQ(f.header_value("$ACADVER")->value, "AC1015");
  EXPECT_EQ(f.sections[0].vars[1].pairs.size(), 3u);
  ASSERT_EQ(f.sections[1].records.size(), 2u);
  EXPECT_EQ(f.sections[1].records[1].type(), "CUSTOMTHING");
  EXPECT_EQ(f.sections[1].records[0].line, 23u);
  // Unknown sections and records come back byte for byte.
  std::string again = format_dxf(f);
  DxfFile g = parse_dxf(again);
  EXPECT_EQ(format_dxf(g), again);
  EXPECT_NE(again.find("ACDSRECORD\r\n 90\r\n7\r\n"), std::string::npos);
}

// A receiver that takes ENTITIES record by record sees the same records as a whole read, each
// with only its own pairs although the reader reuses one buffer, and the rest of the file whole.
TEST(DxfReader, RecordsOneAtATime) {
  std::string text = dxf({{0, "SECTION"},    {2, "HEADER"},  {9, "$ACADVER"},
                          {1, "AC1015"},     {0, "ENDSEC"},  {0, "SECTION"},
                          {2, "ENTITIES"},   {0, "TEXT"},    {1, std::string(40, 'x').c_str()},
                          {8, "walls"},      {10, "1"},      {20, "2"},
                          {0, "POINT"},      {10, "3"},      {0, "SEQEND"},
                          {0, "ENDSEC"},     {0, "SECTION"}, {2, "OBJECTS"},
                          {0, "DICTIONARY"}, {5, "C"},       {0, "ENDSEC"},
                          {0, "EOF"}});
  struct Receiver : DxfReceiver {
    bool by_record(std::string_view s) override { return s == "ENTITIES"; }
    void record(DxfRecord& r, std::uint64_t left) override {
      records.push_back(r);
      EXPECT_LT(left, last_left);
      last_left = left;
    }
    void section(DxfSection&& s) override { sections.push_back(std::move(s)); }
    std::vector<DxfRecord> records;
    std::vector<DxfSection> sections;
    std::uint64_t last_left = ~0ull;
  } to;
  parse_dxf(text, to);
  const DxfFile whole = parse_dxf(text);
  ASSERT_EQ(to.sections.size(), 3u);
  EXPECT_EQ(to.sections[0].vars.size(), 1u);
  EXPECT_TRUE(to.sections[1].records.empty());
  EXPECT_EQ(to.sections[2].records.size(), 1u);
  const std::vector<DxfRecord>& want = whole.sections[1].records;
  ASSERT_EQ(to.records.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(to.records[i].line, want[i].line);
    ASSERT_EQ(to.records[i].pairs.size(), want[i].pairs.size()) << i;
    for (std::size_t k = 0; k < want[i].pairs.size(); ++k)
      EXPECT_EQ(to.records[i].pairs[k].value, want[i].pairs[k].value);
  }
  EXPECT_EQ(to.records[0].pairs[1].value, std::string(40, 'x'));
}

// A file of some megabytes, read from disk in pieces, gives the same records as its text in
// memory: lines that run across the pieces, a line longer than a piece, and a line past the limit
// named by the same line number.
TEST(DxfReader, LargeFileFromDiskReadsAsItsText) {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; text.size() < (std::size_t(20) << 20); ++i) {
    text += "0\nTEXT\n8\nlayer-" + std::to_string(i % 7) + "\n10\n" + std::to_string(i) + ".5\n1\n" +
            std::string(static_cast<std::size_t>(i % 300), 'a' + static_cast<char>(i % 26)) + "\r\n";
    if (i == 20000) text += "0\nTEXT\n1\n" + std::string((std::size_t(3) << 19) - 1, 'l') + "\n";
  }
  text += "0\nENDSEC\n0\nEOF\n";
  const std::string path = ::testing::TempDir() + "/large.dxf";
  auto read_both = [&](const DxfReadLimits& limits) {
    std::ofstream(path, std::ios::binary) << text;
    return std::make_pair(read_dxf(path, limits), parse_dxf(text, limits));
  };
  DxfReadLimits limits;
  limits.max_line_bytes = std::size_t(2) << 20;
  const auto [from_disk, from_text] = read_both(limits);
  const auto& a = from_disk.sections[0].records;
  const auto& b = from_text.sections[0].records;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].line, b[i].line);
    ASSERT_EQ(a[i].pairs.size(), b[i].pairs.size());
    for (std::size_t k = 0; k < a[i].pairs.size(); ++k) ASSERT_EQ(a[i].pairs[k].value, b[i].pairs[k].value) << i;
  }
  limits.max_line_bytes = std::size_t(1) << 20;
  std::uint64_t disk_line = 0;
  try {
    read_both(limits);
  } catch (const DxfError& e) {
    disk_line = e.line();
  }
  EXPECT_GT(disk_line, 20000u);
  EXPECT_EQ(disk_line, error_line(text, limits));
  std::remove(path.c_str());
}

TEST(DxfReader, MalformedInputNamesTheLine) {
  struct Case {
    std::string text;
    std::uint64_t line;
  };
  const Case cases[] = {
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\nabc\n1\n", 7},             // code is no number
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx1\n0\nENDSEC\n", 8},  // real expected
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n70\n1.5\n", 8},            // integer expected
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n", 7},                  // value missing
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n1500\nx\n", 7},            // no such code
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n", 6},                     // ENDSEC missing
      {"0\nLINE\n", 1},                                              // outside a section
      {"0\nSECTION\n2\nHEADER\n1\nAC1015\n", 5},                     // value before a name
  };
  for (const Case& c : cases) EXPECT_EQ(error_line(c.text), c.line) << c.text;
}

// Code lines and value lines of every shape writers use, each read as the rules say: blanks and
// zeros before a code, a blank or tab about it, line ends of both kinds, texts that decode to
// something else. Each pair stands among others, as in a real file.
TEST(DxfReader, CodeAndValueLinesOfEveryShape) {
  struct Case {
    std::string code_line, value_line;
    int code;
    std::string value;  // as read ("" with error_line set: refused)
    std::uint64_t error_line = 0;
  };
  const std::string x40(40, 'x');
  const Case cases[] = {
      {"  1", "plain", 1, "plain"},
      {" 10", "12.5", 10, "12.5"},
      {"100", "AcDbLine", 100, "AcDbLine"},
      {"1000", x40, 1000, x40},
      {"0001", "one", 1, "one"},
      {"  1\r", "crlf\r", 1, "crlf"},
      {"1 ", "blank after", 1, "blank after"},
      {"\t1", "tab before", 1, "tab before"},
      {"+1", "plus", 1, "plus"},
      {"01071", "5", 1071, "5"},
      {"1", "a^Jb", 1, "a\nb"},
      {"1", "caf\xE9", 1, "caf\xC3\xA9"},
      {"1", "\\U+00E9t\xE9", 1, "\xC3\xA9t\xC3\xA9"},
      {"1", "x\ry", 1, "x\ry"},
      {"1", "", 1, ""},
      {" !1", "bad", 0, "", 7},
      {"1 0", "bad", 0, "", 7},
      {"1072", "bad", 0, "", 7},
      {"-1", "bad", 0, "", 7},
      {"", "bad", 0, "", 7},
  };
  for (const Case& c : cases) {
    const std::string text = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n" + c.code_line + "\n" + c.value_line +
                             "\n8\nlayer\n10\n1.0\n20\n2.0\n0\nENDSEC\n0\nEOF\n";
    if (c.error_line) {
      EXPECT_EQ(error_line(text), c.error_line) << c.code_line;
      continue;
    }
    const DxfFile f = parse_dxf(text);
    ASSERT_EQ(f.sections.size(), 1u) << c.code_line;
    const DxfRecord& r = f.sections[0].records.at(0);
    ASSERT_EQ(r.pairs.size(), 5u) << c.code_line;
    EXPECT_EQ(r.pairs[1].code, c.code) << c.code_line;
    EXPECT_EQ(r.pairs[1].value, c.value) << c.code_line;
    EXPECT_EQ(r.pairs[2].value, "layer") << c.code_line;
  }
}

// A receiver that takes numbers from beside the pairs gets each as the text reads, without the
// text; texts and handles keep theirs.
TEST(DxfReader, NumbersBesideThePairs) {
  const std::string text = dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {5, "2F"}, {8, "walls"},
                                {10, "1200.5"}, {20, " -0.25 "}, {30, "1e3"}, {40, "+2"}, {62, "256.0"},
                                {90, "70000"}, {0, "ENDSEC"}, {0, "EOF"}});
  struct Receiver : DxfReceiver {
    bool texts = true;
    bool by_record(std::string_view s) override { return s == "ENTITIES"; }
    bool number_texts() const override { return texts; }
    void record(DxfRecord& r, std::uint64_t) override { records.push_back(r); }
    void section(DxfSection&&) override {}
    std::vector<DxfRecord> records;
  };
  for (bool texts : {true, false}) {
    Receiver to;
    to.texts = texts;
    parse_dxf(text, to);
    ASSERT_EQ(to.records.size(), 1u);
    const DxfRecord& r = to.records[0];
    ASSERT_EQ(r.numbers.size(), r.pairs.size());
    auto real = [&](std::size_t i) { return std::bit_cast<double>(r.numbers[i]); };
    EXPECT_EQ(r.pairs[1].value, "2F");
    EXPECT_EQ(r.pairs[2].value, "walls");
    EXPECT_EQ(real(3), 1200.5);
    EXPECT_EQ(real(4), -0.25);
    EXPECT_EQ(real(5), 1000.0);
    EXPECT_EQ(real(6), 2.0);
    EXPECT_EQ(r.numbers[7], 256u);
    EXPECT_EQ(r.numbers[8], 70000u);
    EXPECT_EQ(r.pairs[3].value, texts ? "1200.5" : "");
    EXPECT_EQ(r.pairs[8].value, texts ? "70000" : "");
  }
}

// A value in the middle of a large file is read in one go with the line it stands on; one near
// the end of what is in memory is read line by line. Both ways must take the same values, give
// the same numbers and refuse the same texts with the same message, whatever ends the lines.
TEST(DxfReader, NumbersReadInOneGoAsLineByLine) {
  struct Case {
    int code;
    const char* value;
  };
  const Case cases[] = {
      {10, "192000.0"}, {20, "-0.25"}, {30, "5."}, {40, ".5"}, {41, "-0"}, {10, "123456789012345"},
      {10, "1234567890123456"}, {10, "0.1234567890123456"}, {10, "12345678"}, {10, "123456789.5"},
      {10, "-12345678.1234567"}, {10, "1234567.12345678"}, {10, "12345678.12345678"}, {10, "0.123456789012345"},
      {10, "1.12345678901234"}, {10, "00000000000000.5"}, {10, "7.-"}, {10, "1.2.3"}, {10, "-"}, {10, "."}, {10, "1e3"}, {10, " 7"},
      {10, "7 "}, {10, "1,5"}, {62, "256"}, {70, "65535"}, {70, "65536"}, {70, "-1"}, {70, "000000007"},
      {90, "123456789"}, {90, "4294967295"}, {90, "4294967296"}, {160, "99999999999"}, {290, "1"},
      {5, "2F"}, {330, "ffffffffffffffff"}, {330, "1FFFFFFFFFFFFFFFF"}, {330, "G1"}, {330, ""},
      {340, "Standard"}, {1071, "70000"}, {1040, "2400.5"}, {1, "12"}, {100, "AcDbLine"}};
  struct Receiver : DxfReceiver {
    bool by_record(std::string_view s) override { return s == "ENTITIES"; }
    bool number_texts() const override { return false; }
    void record(DxfRecord& r, std::uint64_t) override { records.push_back(r); }
    void section(DxfSection&&) override {}
    std::vector<DxfRecord> records;
  };
  // The outcome of reading: the pair's value and number, or the message refusing it.
  auto outcome = [](const std::string& text) {
    Receiver to;
    try {
      parse_dxf(text, to);
    } catch (const DxfError& e) {
      return std::string("error: ") + e.what();
    }
    if (to.records.size() != 1 || to.records[0].pairs.size() != 3) return std::string("no record");
    const DxfRecord& r = to.records[0];
    return r.pairs[1].value + " = " + std::to_string(r.numbers[1]) + "; " + r.pairs[2].value;
  };
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    for (const Case& c : cases) {
      std::string text;
      for (const auto& [code, value] : std::initializer_list<std::pair<int, std::string>>{
               {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {c.code, c.value}, {8, "0"}, {0, "ENDSEC"}, {0, "EOF"}})
        text += std::to_string(code) + eol + value + eol;
      const std::string line_by_line = outcome(text);
      const std::string in_one_go = outcome(text + std::string(200, 'x'));  // what follows EOF is not read
      EXPECT_EQ(in_one_go, line_by_line) << c.code << " \"" << c.value << "\"";
    }
  }
  // What the values read as.
  auto read = [&](int code, const char* value) {
    const std::string text = dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {code, value}, {8, "0"},
                                  {0, "ENDSEC"}, {0, "EOF"}}) +
                             std::string(200, 'x');
    return outcome(text);
  };
  EXPECT_EQ(read(10, "-0.25"), " = " + std::to_string(std::bit_cast<std::uint64_t>(-0.25)) + "; 0");
  EXPECT_EQ(read(70, "65535"), " = 65535; 0");
  EXPECT_EQ(read(330, "ffffffffffffffff"), "ffffffffffffffff = 18446744073709551615; 0");
  EXPECT_EQ(read(340, "Standard"), "Standard = 0; 0");
  EXPECT_EQ(read(70, "65536").rfind("error: ", 0), 0u);
  EXPECT_EQ(read(330, "1FFFFFFFFFFFFFFFF").rfind("error: ", 0), 0u);
}

TEST(DxfReader, LimitsAndBinaryFiles) {
  std::string big = dxf(
      {{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {1, std::string(100, 'x').c_str()}, {0, "ENDSEC"}, {0, "EOF"}});
  DxfReadLimits small;
  small.max_line_bytes = 50;
  EXPECT_EQ(error_line(big, small), 8u);
  small = {};
  small.max_file_bytes = 10;
  EXPECT_THROW(parse_dxf(big, small), DxfError);
  EXPECT_THROW(read_dxf("/nonexistent/x.dxf"), DxfError);
}

namespace {

// A binary DXF file: the sentinel, then each pair as its code (one byte, or two from R13 on) and
// its value in the code's binary form.
class Binary {
 public:
  explicit Binary(bool one_byte_codes) : one_(one_byte_codes) { s_.assign("AutoCAD Binary DXF\r\n\x1a\0", 22); }
  Binary& code(int c) {
    if (one_ && c < 255) {
      s_ += static_cast<char>(c);
    } else {
      if (one_) s_ += '\xFF';
      s_ += static_cast<char>(c & 0xFF);
      s_ += static_cast<char>(c >> 8);
    }
    return *this;
  }
  Binary& text(int c, const std::string& v) { return code(c).raw(v + std::string(1, '\0')); }
  Binary& real(int c, double v) { return code(c).raw(std::string(reinterpret_cast<const char*>(&v), 8)); }
  Binary& int16(int c, std::int16_t v) { return code(c).raw(std::string(reinterpret_cast<const char*>(&v), 2)); }
  Binary& int32(int c, std::int32_t v) { return code(c).raw(std::string(reinterpret_cast<const char*>(&v), 4)); }
  Binary& chunk(int c, const std::string& bytes) {
    return code(c).raw(std::string(1, static_cast<char>(bytes.size())) + bytes);
  }
  Binary& raw(const std::string& bytes) {
    s_ += bytes;
    return *this;
  }
  const std::string& str() const { return s_; }

 private:
  bool one_;
  std::string s_;
};

}  // namespace

// Binary files are read into the very records of their text form, by either width of group
// codes; a binary file cut short or holding what no text line can carry is refused.
TEST(DxfReader, BinaryFilesReadAsTheirText) {
  const std::string text = dxf({{0, "SECTION"},
                                {2, "HEADER"},
                                {9, "$ACADVER"},
                                {1, "AC1009"},
                                {0, "ENDSEC"},
                                {0, "SECTION"},
                                {2, "ENTITIES"},
                                {0, "LINE"},
                                {8, "WALLS"},
                                {10, "1.5"},
                                {20, "-2.0"},
                                {62, "-3"},
                                {90, "70000"},
                                {290, "1"},
                                {310, "00FF0A"},
                                {1001, "APP"},
                                {1070, "7"},
                                {0, "ENDSEC"},
                                {0, "EOF"}});
  auto body = [](Binary& b) {
    b.text(0, "SECTION").text(2, "HEADER").text(9, "$ACADVER").text(1, "AC1009").text(0, "ENDSEC");
    b.text(0, "SECTION").text(2, "ENTITIES").text(0, "LINE").text(8, "WALLS").real(10, 1.5).real(20, -2.0);
    b.int16(62, -3).int32(90, 70000).code(290).raw(std::string(1, '\1')).chunk(310, std::string("\0\xFF\n", 3));
    b.text(1001, "APP").int16(1070, 7).text(0, "ENDSEC").text(0, "EOF");
    return b.str();
  };
  auto same = [](const DxfFile& a, const DxfFile& b) {
    ASSERT_EQ(a.sections.size(), b.sections.size());
    for (std::size_t i = 0; i < a.sections.size(); ++i) {
      ASSERT_EQ(a.sections[i].records.size(), b.sections[i].records.size());
      for (std::size_t r = 0; r < a.sections[i].records.size(); ++r) {
        const auto& x = a.sections[i].records[r].pairs;
        const auto& y = b.sections[i].records[r].pairs;
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t k = 0; k < x.size(); ++k) {
          EXPECT_EQ(x[k].code, y[k].code);
          EXPECT_EQ(x[k].value, y[k].value) << x[k].code;
        }
      }
    }
  };
  const DxfFile want = parse_dxf(text);
  for (bool one : {true, false}) {
    Binary b(one);
    const std::string data = body(b);
    same(parse_dxf(data), want);
    // From a file too, whose reader takes the text in pieces otherwise.
    const std::string path = ::testing::TempDir() + "/binary.dxf";
    std::ofstream(path, std::ios::binary) << data;
    same(read_dxf(path), want);
    std::remove(path.c_str());
    // Cut anywhere before its end, the file is refused.
    for (std::size_t n : {std::size_t(23), data.size() / 2, data.size() - 5})
      EXPECT_THROW(parse_dxf(data.substr(0, n)), DxfError) << n;
  }
  auto error = [](const std::string& data) -> std::string {
    try {
      parse_dxf(data);
    } catch (const DxfError& e) {
      return e.what();
    }
    return "";
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NE(error(Binary(false).text(0, "SECTION").text(2, "ENTITIES").text(0, "TEXT").text(1, "a\nb").str())
                .find("the text of group code 1 at byte 50 holds a line break"),
            std::string::npos);
  EXPECT_NE(error(Binary(false).text(0, "SECTION").text(2, "ENTITIES").text(0, "LINE").real(10, nan).str())
                .find("holds no finite number"),
            std::string::npos);
  EXPECT_NE(error(Binary(false).text(0, "SECTION").int16(2000, 1).str()).find("group code 2000 at byte"),
            std::string::npos);
  // The values are checked as those of a text file are, naming the line of the text form.
  EXPECT_EQ(error(Binary(false).text(0, "SECTION").text(2, "ENTITIES").text(0, "LINE").text(330, "XY").str()),
            "line 8: group code 330 expects a handle of at most 16 hexadecimal digits, found \"XY\"");
  // The sentinel without its last byte is no binary file, and no text file either.
  EXPECT_THROW(parse_dxf(std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(10, '\0')), DxfError);
}

// Header variables that programs write between sections are read into the HEADER section (in
// place of one of the same name), with a warning naming their line; other stray groups between
// sections are still refused.
TEST(DxfReader, HeaderVariablesBetweenSections) {
  const std::string text = dxf({{9, "$INSUNITS"},
                                {70, "4"},
                                {0, "SECTION"},
                                {2, "HEADER"},
                                {9, "$ACADVER"},
                                {1, "AC1015"},
                                {9, "$LUNITS"},
                                {70, "2"},
                                {0, "ENDSEC"},
                                {9, "$LUNITS"},
                                {70, "4"},
                                {9, "$EXTMIN"},
                                {10, "1"},
                                {20, "2"},
                                {0, "SECTION"},
                                {2, "ENTITIES"},
                                {0, "ENDSEC"},
                                {0, "EOF"}});
  DxfFile f = parse_dxf(text);
  const DxfSection* h = f.section("HEADER");
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->vars.size(), 4u);
  EXPECT_EQ(f.header_value("$INSUNITS")->value, "4");
  EXPECT_EQ(f.header_value("$LUNITS")->value, "4");  // the later one
  EXPECT_EQ(h->vars[3].pairs.size(), 2u);            // the point's X and Y
  ASSERT_EQ(f.warnings.size(), 3u);
  EXPECT_EQ(f.warnings[0], "line 1: header variable $INSUNITS outside the HEADER section, read into it");
  EXPECT_EQ(f.warnings[2], "line 23: header variable $EXTMIN outside the HEADER section, read into it");
  EXPECT_EQ(error_line("9\n$INSUNITS\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"), 3u);  // no value
  EXPECT_EQ(error_line("9\n$INSBASE\n40\n1\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"), 3u);
  EXPECT_EQ(error_line("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n8\nLOOSE\n0\nEOF\n"), 7u);
  EXPECT_EQ(error_line("9\n$INSUNITS\n70\n4\n20\n2\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"), 5u);
}

TEST(DxfText, EncodingsEscapesAndCarets) {
  const std::string utf8 =
      "Gr\xC3\xB6\xC3\x9F"
      "e \xE2\x82\xAC 5\xC2\xB0 \xCE\xA9 a^b\tc ^A ^^ ^";
  std::string ansi = encode_value(utf8, DxfEncoding::Ansi1252);
  // A caret is escaped ("^ ") only where it and the next character would read as a control one.
  EXPECT_EQ(ansi,
            "Gr\xF6\xDF"
            "e \x80 5\xB0 \\U+03A9 a^b^Ic ^ A ^ ^  ^");
  EXPECT_EQ(decode_value(ansi, DxfEncoding::Ansi1252), utf8);
  EXPECT_EQ(encoded_size(utf8, DxfEncoding::Ansi1252), ansi.size());
  EXPECT_EQ(decode_value(encode_value(utf8, DxfEncoding::Utf8), DxfEncoding::Utf8), utf8);
  // Stray 1252 bytes in a UTF-8 file are kept, not dropped.
  EXPECT_EQ(decode_value("a\xB0", DxfEncoding::Utf8), "a\xC2\xB0");
}

// Each code page reads its own bytes and writes them back; escapes are read only in ANSI files.
TEST(DxfText, CodePagesAndEscapes) {
  struct Case {
    int codepage;
    std::string bytes, utf8;
  };
  const Case cases[] = {
      {1251, "\xD1\xF2\xE5\xED\xFB", "Стены"},
      {1253, "\xD3\xF4\xE1", "Στα"},
      {932, "\x95\x5C\x83\x5C\\U+00FC", "表ソü"},  // 0x5C trail bytes are no backslashes
      {936, "\xD6\xD0\xCE\xC4", "中文"},
      {949, "\xC7\xD1\xB1\xDB", "한글"},
      {950, "\xA4\xA4\xA4\xE5", "中文"},
      {874, "\xA1\xA2", "กข"},
      {1258, "\xC3\xE2", "Ăâ"},
  };
  for (const Case& c : cases) {
    DxfEncoding enc = DxfEncoding::ansi(c.codepage);
    ASSERT_EQ(enc.codepage(), c.codepage);
    EXPECT_EQ(decode_value(c.bytes, enc), c.utf8) << c.codepage;
    EXPECT_EQ(decode_value(encode_value(c.utf8, enc), enc), c.utf8) << c.codepage;
  }
  EXPECT_EQ(encode_value("Стены", DxfEncoding::ansi(1251)), "\xD1\xF2\xE5\xED\xFB");
  EXPECT_EQ(codepage_of("ansi_932"), 932);
  EXPECT_FALSE(codepage_of("ANSI_1200"));
  EXPECT_FALSE(codepage_of("DOS850"));
  // Beyond U+FFFF: a pair of surrogate escapes in ANSI, read back as one character.
  const std::string emoji = "a\xF0\x9F\x98\x80";
  EXPECT_EQ(encode_value(emoji, DxfEncoding::Ansi1252), "a\\U+D83D\\U+DE00");
  EXPECT_EQ(decode_value("a\\U+D83D\\U+DE00", DxfEncoding::Ansi1252), emoji);
  EXPECT_TRUE(has_supplementary(emoji));
  // A literal "\U+00FC" in a text: kept in UTF-8 files, its backslash escaped in ANSI files.
  EXPECT_EQ(decode_value("x\\U+00FC", DxfEncoding::Utf8), "x\\U+00FC");
  EXPECT_EQ(encode_value("x\\U+00FC", DxfEncoding::Utf8), "x\\U+00FC");
  EXPECT_EQ(encode_value("x\\U+00FC", DxfEncoding::Ansi1252), "x\\U+005CU+00FC");
  EXPECT_EQ(decode_value("x\\U+005CU+00FC", DxfEncoding::Ansi1252), "x\\U+00FC");
  EXPECT_EQ(decode_value("\\M+1955C", DxfEncoding::Ansi1252), "表");
}

TEST(DxfCodes, NumbersAndKinds) {
  EXPECT_EQ(format_real(1), "1.0");
  EXPECT_EQ(format_real(0.1), "0.1");
  EXPECT_EQ(format_real(-0.0), "0.0");
  EXPECT_EQ(format_real(1e20), "1e+20");
  EXPECT_EQ(*parse_real(" 2.5 "), 2.5);
  EXPECT_FALSE(parse_real("2,5"));
  EXPECT_EQ(*parse_handle("2F"), 0x2Fu);
  EXPECT_EQ(format_handle(0x2F), "2F");
  EXPECT_EQ(kind_of_code(1071), DxfKind::Int32);
  EXPECT_EQ(kind_of_code(1005), DxfKind::Handle);
  EXPECT_EQ(kind_of_code(330), DxfKind::Handle);
  EXPECT_EQ(point_base_code(31), 11);
  EXPECT_EQ(point_base_code(1021), 1011);
  EXPECT_EQ(point_base_code(38), -1);
}

TEST(DxfWriter, WritesAtomically) {
  DxfFile f;
  f.sections.push_back({"ENTITIES", {}, {}});
  std::string path = ::testing::TempDir() + "/w.dxf";
  write_dxf(f, path);
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  EXPECT_THROW(write_dxf(f, "/nonexistent-dir/w.dxf"), DxfError);
  std::remove(path.c_str());
}
