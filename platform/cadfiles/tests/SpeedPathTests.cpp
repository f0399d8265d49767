// The paths that only large files take: text written in several buffers by a thread of its own
// (directly to the disk where the file system allows it), and their failures.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfReader.h"
#include "cadfiles/DxfText.h"
#include "cadfiles/DxfWriter.h"
#include "testing/OneProcessor.h"

using namespace cadfiles;

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs the check with every processor the test may use, then pinned to one of them.
void on_all_processors_and_on_one(void (*check)()) {
  for (bool one : {false, true}) {
    SCOPED_TRACE(one ? "one processor" : "all processors");
    testing_support::OneProcessor pin(one);
    EXPECT_EQ(pin.pinned(), one);
    check();
  }
}

// Some megabytes of records of uneven sizes, so that buffers end inside a line and a block, and
// one value longer than a whole buffer.
DxfFile large_file(std::size_t bytes) {
  DxfFile f;
  f.sections.push_back({"ENTITIES", {}, {}});
  auto& recs = f.sections[0].records;
  std::size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    DxfRecord r;
    r.pairs = {{0, "TEXT"},
               {8, "layer-" + std::to_string(i % 13)},
               {10, std::to_string(i) + ".25"},
               {1, std::string(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26))}};
    if (i == 3000) r.pairs.push_back({1000, std::string((std::size_t(9) << 19) + 5, 'L')});
    for (const DxfPair& p : r.pairs) size += p.value.size() + 7;
    recs.push_back(std::move(r));
  }
  return f;
}

// What a receiver was given, record by record: line, then the pairs.
std::string listing(const DxfRecord& r) {
  std::string s = std::to_string(r.line);
  for (const DxfPair& p : r.pairs) s += "|" + std::to_string(p.code) + "=" + p.value;
  return s + "\n";
}

// Takes the ENTITIES one record at a time on the reading thread, or (batched) in runs read on
// other threads; either way it lists them in the order taken.
class Listing : public DxfReceiver {
 public:
  explicit Listing(bool batched) : batched_(batched) {}
  bool by_record(std::string_view section) override { return section == "ENTITIES"; }
  void record(DxfRecord& r, std::uint64_t) override { text += listing(r); }
  void section(DxfSection&& s) override { text += "section " + s.name + "\n"; }
  std::unique_ptr<DxfBatch> batch() override {
    if (!batched_) return nullptr;
    ++batches;
    return std::make_unique<Batch>();
  }
  void take(DxfBatch& b, std::uint64_t) override {
    auto& batch = static_cast<Batch&>(b);
    text += batch.text;
    batch.text.clear();
    ++taken;
  }
  std::string text;
  int batches = 0, taken = 0;

 private:
  struct Batch : DxfBatch {
    void record(DxfRecord& r) override { text += listing(r); }
    std::string text;
  };
  bool batched_;
};

// Some megabytes of ENTITIES whose lines mislead a reader that cuts the text anywhere: value
// lines "0" (layer 0, flags) and "ENDSEC" (a text), group codes padded or written "000", comments
// inside records, a text that is a number. eol is the line end.
std::string misleading_entities(std::size_t bytes, const std::string& eol) {
  std::string text = "0" + eol + "SECTION" + eol + "2" + eol + "ENTITIES" + eol;
  auto pair = [&](const std::string& code, const std::string& value) { text += code + eol + value + eol; };
  for (int i = 0; text.size() < bytes; ++i) {
    pair(i % 7 == 0 ? "  0" : i % 11 == 0 ? "000" : "0", i % 5 == 0 ? "TEXT" : "LINE");
    pair("8", "0");
    if (i % 13 == 0) pair("999", "0");
    pair(" 10", std::to_string(i) + ".5");
    pair("20", "0");
    if (i % 5 == 0) pair("1", i % 10 == 0 ? "ENDSEC" : "  0");
    if (i % 17 == 0) pair("1", std::to_string(i));
    pair("70", "0");
  }
  pair("0", "ENDSEC");
  pair("0", "EOF");
  return text;
}

}  // namespace

// Records read in runs on other threads reach the receiver exactly as those read one by one: the
// same records, lines and values in the same order, from memory and from a file, whatever the
// line ends. A fault deep in the file is reported with the same line and words either way.
TEST(DxfLargeRead, RunsReadOnOtherThreadsGiveTheSameRecords) {
  const std::string path = ::testing::TempDir() + "/speed-runs.dxf";
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    const std::string text = misleading_entities(std::size_t(3) << 20, eol);
    std::ofstream(path, std::ios::binary) << text;
    for (bool from_file : {false, true}) {
      SCOPED_TRACE(std::string(from_file ? "file" : "memory") + ", line end " + std::to_string(eol.size()));
      Listing one(false), runs(true);
      auto read = [&](Listing& to) { from_file ? read_dxf(path, to) : parse_dxf(text, to); };
      read(one);
      read(runs);
      EXPECT_GT(runs.taken, 10);
      EXPECT_LE(runs.batches, 16);  // batches are used again
      ASSERT_EQ(runs.text.size(), one.text.size());
      EXPECT_TRUE(runs.text == one.text) << "first difference at "
                                         << std::mismatch(one.text.begin(), one.text.end(), runs.text.begin()).first -
                                                one.text.begin();
    }
  }
  // A value no group takes, two thirds into the file.
  std::string text = misleading_entities(std::size_t(3) << 20, "\n");
  text.insert(text.find("\n 10\n", text.size() * 2 / 3) + 5, "x");
  std::string messages[2];
  for (bool batched : {false, true}) {
    Listing to(batched);
    try {
      parse_dxf(text, to);
    } catch (const DxfError& e) {
      messages[batched] = std::to_string(e.line()) + " " + e.what();
    }
  }
  EXPECT_NE(messages[0].find("group code 10 expects a number"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1], messages[0]);
  std::remove(path.c_str());
}

// The file on disk holds exactly the text made in memory, whatever the sizes of the pieces it
// went out in: the carried bytes of an unfinished block, the long value across buffers, the last
// part written the ordinary way, the length given ahead of kernel requests (one processor) and
// given back. Written over the same path, each write replaces the one before whole.
TEST(DxfLargeWrite, FileHoldsExactlyTheTextMadeInMemory) {
  const std::string path = ::testing::TempDir() + "/speed-large.dxf";
  for (bool one : {false, true})
    for (std::size_t bytes : {std::size_t(4) << 20, std::size_t(40) << 20, std::size_t(23) << 20}) {
      const DxfFile f = large_file(bytes);
      const std::string want = format_dxf(f);
      {
        testing_support::OneProcessor pin(one);
        write_dxf(f, path);
      }
      const std::string got = slurp(path);
      ASSERT_EQ(got.size(), want.size()) << bytes << (one ? " on one processor" : "");
      EXPECT_TRUE(got == want) << "first difference at byte "
                               << std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
    }
  // And it reads back as the records written.
  DxfReadLimits limits;
  limits.max_line_bytes = std::size_t(8) << 20;
  const DxfFile back = read_dxf(path, limits);
  EXPECT_EQ(back.sections.at(0).records.size(), large_file(std::size_t(23) << 20).sections[0].records.size());
  std::remove(path.c_str());
}

// A write that fails while later buffers are being filled (here: a file size limit, as a full
// disk would) is reported, and the old file stays as it was with no temporary file left beside it.
static void failed_write_leaves_the_old_file() {
  const std::string folder = ::testing::TempDir() + "/speed-fail";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/old.dxf";
  DxfFile small;
  small.sections.push_back({"ENTITIES", {}, {}});
  write_dxf(small, path);
  const std::string old = slurp(path);

  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG
  rlimit limit = before;
  limit.rlim_cur = rlim_t(6) << 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string message;
  try {
    write_dxf(large_file(std::size_t(20) << 20), path);
  } catch (const DxfError& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_NE(message.find("cannot write " + path), std::string::npos) << message;
  EXPECT_EQ(slurp(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(folder);
}

TEST(DxfLargeWrite, FailedWriteLeavesTheOldFile) { on_all_processors_and_on_one(failed_write_leaves_the_old_file); }

// Numbers formatted where they go (in the file's buffers, or in a part's text made on another
// thread) give the bytes their texts give as pairs, across the ends of buffers; the work handed to
// commit() runs before the file is in place, and when it fails the old file stays, with no
// temporary file beside it.
static void numbers_in_place_and_work_while_syncing() {
  const std::string folder = ::testing::TempDir() + "/speed-numbers";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/numbers.dxf";
  std::mt19937_64 rng(11);
  DxfFile want;
  want.sections.push_back({"ENTITIES", {}, {}});
  DxfRecord& r = want.sections[0].records.emplace_back();
  {
    DxfStreamWriter w(path, DxfEncoding::Utf8);
    DxfPairText part(DxfEncoding::Utf8);
    w.pair(0, "SECTION");
    w.pair(2, "ENTITIES");
    for (int i = 0; i < 150000; ++i) {  // some 9 MB: several buffers
      const int code = static_cast<int>(rng() % 1100) - 10;
      const std::uint64_t b = rng();
      double x;
      std::memcpy(&x, &b, sizeof x);
      if (!std::isfinite(x) || i % 3 == 0)
        x = static_cast<double>(static_cast<std::int64_t>(b % 2000001) - 1000000) / 8;
      const auto n = static_cast<std::int64_t>(b) >> (b % 64);
      const std::uint64_t h = b >> (b % 64);
      w.real(code, x);
      w.integer(code, n);
      part.handle(code, h);
      w.text(part.text());
      part.clear();
      r.pairs.push_back({code, format_real(x)});
      r.pairs.push_back({code, std::to_string(n)});
      r.pairs.push_back({code, format_handle(h)});
    }
    w.pair(0, "ENDSEC");
    bool ran = false;
    w.commit([&] {
      ran = true;
      EXPECT_FALSE(std::filesystem::exists(path));  // not in place before the work is done
    });
    EXPECT_TRUE(ran);
  }
  const std::string expected = format_dxf(want), got = slurp(path);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected) << "first difference at byte "
                               << std::mismatch(got.begin(), got.end(), expected.begin()).first - got.begin();

  // The work fails: the file written before stays as it was.
  try {
    DxfStreamWriter w(path, DxfEncoding::Utf8);
    for (int i = 0; i < 400000; ++i) w.real(10, i / 4.0);  // some buffers: the kernel syncs them
    w.commit([] { throw std::runtime_error("no fingerprint"); });
    ADD_FAILURE() << "the failure was not passed on";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no fingerprint");
  }
  EXPECT_TRUE(slurp(path) == got);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(folder);
}

TEST(DxfLargeWrite, NumbersInPlaceAndWorkWhileSyncing) {
  on_all_processors_and_on_one(numbers_in_place_and_work_while_syncing);
}

// Numbers are read and written by quick paths for plain decimals. Both must give exactly what the
// standard library's general conversions give: on writing the shortest text that reads back
// (fixed form unless the exponent form is shorter), on reading the correctly rounded value, and
// the same refusals.
TEST(DxfNumbers, QuickPathsAgreeWithTheStandardConversions) {
  auto reference_text = [](double v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v);
    std::string s(buf, p);
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
  };
  auto bits = [](double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  std::mt19937_64 rng(58);
  std::vector<double> values = {0.1,
                                0.2,
                                0.1 + 0.2,
                                1e-5,
                                5e-4,
                                0.0005,
                                0.00123,
                                1234.5e10,
                                1e15,
                                1e16,
                                123456789012345.0,
                                0x1p50,
                                0x1p50 - 1,
                                0x1p50 + 2,
                                0x1p53,
                                0x1p53 + 2,
                                1e100,
                                1e-100,
                                2.5e-300,
                                4.9e-324,
                                1.7976931348623157e308,
                                100000000.0};
  for (int k = 0; k <= 22; ++k)
    for (double v : {std::pow(10.0, k), std::pow(10.0, k) + 1, std::pow(10.0, k) - 1, std::pow(10.0, -k)})
      values.push_back(v);
  for (int i = 0; i < 200000; ++i) {
    // Decimals of up to nine places and of 1 to 17 digits, and any finite bit pattern.
    const int digits = 1 + static_cast<int>(rng() % 17);
    const auto m = static_cast<double>(rng() % static_cast<std::uint64_t>(std::pow(10.0, digits)));
    values.push_back(m / std::pow(10.0, static_cast<int>(rng() % 10)));
    values.push_back(m * std::pow(10.0, static_cast<int>(rng() % 6)));
    double any;
    const std::uint64_t b = rng();
    std::memcpy(&any, &b, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
  }
  int wrong = 0;
  for (double v : values)
    for (double x : {v, -v}) {
      const std::string text = format_real(x), want = reference_text(x);
      char buf[kNumberChars];
      const std::string in_place(buf, write_real(x, buf));  // the writers' own path
      const auto back = parse_real(text);
      if (text != want || in_place != want || !back || bits(*back) != bits(x == 0 ? 0.0 : x)) {
        if (++wrong <= 10) ADD_FAILURE() << "value " << want << " written as " << text << " and " << in_place;
      }
    }
  EXPECT_EQ(wrong, 0);
  for (double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    char buf[kNumberChars];
    EXPECT_EQ(std::string(buf, write_real(x, buf)), format_real(x));
  }

  // Reading: texts of every shape the quick path takes or leaves to the general one.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "-0.0",
                                    ".5",
                                    "5.",
                                    "-.5",
                                    ".",
                                    "-",
                                    "",
                                    "1.2.3",
                                    "1e5",
                                    "1E-5",
                                    "0x10",
                                    "--1",
                                    "1-",
                                    "inf",
                                    "nan",
                                    "00012.5000",
                                    "999999999999999",
                                    "9999999999999999",
                                    "0.000000000000001",
                                    "123456789.123456",
                                    "1 2",
                                    "1,5"};
  const std::string alphabet = "0123456789.-e+";
  for (int i = 0; i < 200000; ++i) {
    std::string t;
    const std::size_t n = 1 + rng() % 20;
    for (std::size_t k = 0; k < n; ++k) t += alphabet[rng() % (k == 0 || rng() % 8 ? 10 : alphabet.size())];
    if (rng() % 3 == 0) t.insert(rng() % (t.size() + 1), ".");
    if (rng() % 4 == 0) t.insert(0, "-");
    texts.push_back(t);
  }
  wrong = 0;
  for (const std::string& t : texts) {
    double want = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), want);
    const bool ok = ec == std::errc() && p == t.data() + t.size() && !t.empty();
    const auto got = parse_real(t);
    if (ok != got.has_value() || (ok && bits(*got) != bits(want))) {
      if (++wrong <= 10) ADD_FAILURE() << "\"" << t << "\" read as " << (got ? reference_text(*got) : "nothing");
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Texts are looked at and moved a word of eight bytes at a time, in words that overlap where the
// length is not a multiple of eight: a byte that must be encoded, a backslash that could read as
// an escape or a character no code page holds is found at every place of texts of every length,
// and plain texts of every length go out as they are.
TEST(DxfTexts, QuickPathsFindEveryByteToEncode) {
  struct Insert {
    std::string text;
    bool needs_utf8;
  };
  const std::vector<Insert> inserts = {
      {"", false},        {"\t", false},   {"\x1f", false},           {"^", false},
      {"^J", false},      {"\\", false},   {"\x7f", false},           {"\xC3\xBC", false},
      {"\\U+00FC", true}, {"\\M+1", true}, {"\xF0\x9F\x98\x80", true}};
  const std::string filler = "abcdefghijklmnopqrstuvwx";
  int wrong = 0;
  for (std::size_t length = 0; length <= 20; ++length)
    for (std::size_t at = 0; at <= length; ++at)
      for (const Insert& in : inserts) {
        const std::string s = filler.substr(0, at) + in.text + filler.substr(at, length - at);
        for (const DxfEncoding& enc : {DxfEncoding::Ansi1252, DxfEncoding::Utf8}) {
          DxfPairText part(enc);
          part.pair(1, s);
          const std::string encoded = encode_value(s, enc);
          if (part.text() != "  1\r\n" + encoded + "\r\n" || encoded_size(s, enc) != encoded.size()) {
            if (++wrong <= 10) ADD_FAILURE() << "\"" << s << "\" written as \"" << part.text() << "\"";
          }
        }
        if (needs_utf8(s) != in.needs_utf8 && ++wrong <= 10) ADD_FAILURE() << "\"" << s << "\" told wrongly";
      }
  EXPECT_EQ(wrong, 0);
  // A plain text is written as it is, in both encodings.
  DxfPairText part(DxfEncoding::Ansi1252);
  part.pair(1, "AcDbEntity");
  EXPECT_EQ(part.text(), "  1\r\nAcDbEntity\r\n");
}
