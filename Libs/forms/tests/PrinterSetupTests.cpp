// The printer choice file: its exact bytes, and files that lie about their size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "forms/PrinterSetup.h"
#include "gui/Headless.h"

using namespace gui;

namespace {
std::string TempFile(const char* name) {
  auto p = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
  std::filesystem::remove(p);
  return p.string();
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A record naming the device, with the stated block size and the block bytes that follow.
std::vector<std::uint8_t> Record(const std::u16string& device, std::int32_t statedSize, std::size_t blockBytes) {
  std::vector<std::uint8_t> out(202, 0);
  for (std::size_t i = 0; i < device.size() && i < 33; ++i) {
    out[2 * i] = static_cast<std::uint8_t>(device[i] & 0xFF);
    out[2 * i + 1] = static_cast<std::uint8_t>(device[i] >> 8);
  }
  const auto u = static_cast<std::uint32_t>(statedSize);
  for (int i = 0; i < 4; ++i) out[198 + i] = static_cast<std::uint8_t>(u >> (8 * i));
  out.resize(202 + blockBytes, 0xAB);
  return out;
}
}  // namespace

TEST(PrinterSetup, SavesTheRecordAndTheSettingsBlock) {
  THeadlessDriver d;
  d.AddPrinter({"Plotter", "HPGL", "usb"}, {1, 2, 3});
  const std::string file = TempFile("printer_save_");
  TPrinterSetup setup;
  setup.SaveSetup(file);
  const auto bytes = ReadAll(file);
  ASSERT_EQ(bytes.size(), 205u);
  EXPECT_EQ(bytes[0], 'P');
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[14], 0);  // zero padding after "Plotter"
  EXPECT_EQ(bytes[66], 'H');
  EXPECT_EQ(bytes[132], 'u');
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 198, bytes.end()),
            (std::vector<std::uint8_t>{3, 0, 0, 0, 1, 2, 3}));
  std::filesystem::remove(file);
}

TEST(PrinterSetup, LoadsTheNamedPrinterWithoutRegardToCase) {
  THeadlessDriver d;
  d.AddPrinter({"Office", "", ""}, {9});
  const std::string longName(40, 'x');  // list entries are cut to 33 characters before comparing
  d.AddPrinter({"Plotter " + longName, "", ""}, {9});
  const std::string file = TempFile("printer_load_");
  WriteAll(file, Record(u"PLOTTER " + std::u16string(25, u'X'), 2, 2));
  TPrinterSetup setup;
  setup.LoadSetup(file);
  EXPECT_EQ(Backend().Printers().Current(), 1);
  EXPECT_EQ(Backend().Printers().Settings(), (std::vector<std::uint8_t>{0xAB, 0xAB}));
  WriteAll(file, Record(u"Nobody", 2, 2));
  setup.LoadSetup(file);  // not installed: nothing changes
  EXPECT_EQ(Backend().Printers().Current(), 1);
  EXPECT_EQ(d.PrinterSelections(), 1);
  std::filesystem::remove(file);
}

TEST(PrinterSetup, StoredSizeIsCheckedAgainstWhatIsLeft) {
  THeadlessDriver d;
  d.AddPrinter({"Office", "", ""}, {9});
  const std::string file = TempFile("printer_bad_");
  struct Case {
    std::int32_t stated;
    std::size_t present;
  };
  for (const Case c : {Case{100, 10}, Case{-5, 10}, Case{0, 0}, Case{0x7FFFFFFF, 3}}) {
    WriteAll(file, Record(u"Office", c.stated, c.present));
    TPrinterSetup setup;
    EXPECT_THROW(setup.LoadSetup(file), EPrinterSetupError) << c.stated;
  }
  WriteAll(file, std::vector<std::uint8_t>(150, 0));  // shorter than the record
  TPrinterSetup setup;
  EXPECT_THROW(setup.LoadSetup(file), EPrinterSetupError);
  EXPECT_EQ(d.PrinterSelections(), 0);
  WriteAll(file, Record(u"Office", 4, 10));  // trailing bytes beyond the block are ignored
  setup.LoadSetup(file);
  EXPECT_EQ(Backend().Printers().Settings().size(), 4u);
  std::filesystem::remove(file);
}

TEST(PrinterSetup, NothingWithoutPrintersOrFile) {
  THeadlessDriver d;
  const std::string file = TempFile("printer_none_");
  TPrinterSetup setup;
  setup.SaveSetup(file);
  EXPECT_FALSE(std::filesystem::exists(file));
  setup.LoadSetup(file);
  d.AddPrinter({"Office", "", ""}, {});  // no settings to fetch
  setup.SaveSetup(file);
  EXPECT_FALSE(std::filesystem::exists(file));
  setup.LoadSetup(file);  // no file: nothing
  EXPECT_EQ(d.PrinterSelections(), 0);
}
