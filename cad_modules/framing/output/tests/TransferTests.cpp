// The serial transfer against a machine module simulated in Python (python3-serial) at the far
// end of a socat pty pair: the frames on the wire byte for byte with their CRCs checked by
// Python, the line settings as stty shows them, frame counters, resends and the erase
// confirmation; the dialog through the headless driver and rendered offscreen.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "OutputTestSupport.h"
#include "common/registry_key.h"
#include "framing/output/zf_transfer.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "system/Registry.h"
#include "system/SerialPort.h"

// Runs two child processes for a test: one joins two pseudo-terminals and the other plays the
// machine on the far one, while the code under test opens the near one through a registry entry.
// Bytes sent by the transfer end up in the module's log, which is read back only after that
// process has stopped. A test therefore starts the module, transfers, then reads the log, and must
// start the module again before a further transfer. The frame-building functions are also checked
// alone, without processes or a line.
extern char** environ;

namespace {

// Returns the child's pid, or -1 when it could not be started. The argument pointers borrow the
// strings in args, so they hold only while args lives, and the list must end with a null pointer.
pid_t spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

void stop(pid_t& pid) {
  // Zero and negative pids address process groups or every reachable process in kill, so they must
  // not get through. Resetting pid to -1 below makes a second call harmless, as when TearDown
  // follows module_log.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: a byte such as 0xc3 held in a signed char would be negative and
  // index before the digits, while here it gives "c3".
  for (unsigned char c : bytes) out += std::string(1, digits[c >> 4]) + digits[c & 15];
  return out;
}

class SerialTransfer : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    line_ = folder_ + "line/";
    std::filesystem::create_directories(line_);
    socat_ = spawn({"socat", "pty,raw,echo=0,link=" + line_ + "host", "pty,raw,echo=0,link=" + line_ + "module"});
    // The links appear some time after the spawn, so this polls for up to about five seconds (100
    // waits of 50 ms).
    for (int i = 0; i < 100 && !(std::filesystem::exists(line_ + "host") && std::filesystem::exists(line_ + "module"));
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(line_ + "host"));
    sys::Registry& r = sys::Registry::Instance();
    r.CreateKey(sys::RegRoot::CurrentUser, sys::kSerialPortsKey);
    // Maps the name com7 to the device behind the link, since canonical resolves the symbolic
    // link; this needs the link to exist already.
    r.SetValue(sys::RegRoot::CurrentUser, sys::kSerialPortsKey, "com7",
               sys::RegValue::Text(std::filesystem::canonical(line_ + "host").string()));
  }
  void TearDown() override {
    stop(module_);
    stop(socat_);
    OutputSession::TearDown();
  }
  void start_module(const std::string& mode) {
    // The log's appearance is the ready signal awaited below, so a log left by an earlier start in
    // the same test would end the wait at once.
    std::filesystem::remove(line_ + "log");  // the module opens its port before it makes the log
    module_ = spawn({"/usr/bin/python3", MV_TEST_DATA_DIR "/module_simulator.py", line_ + "module",
                     std::filesystem::canonical(line_ + "host").string(), line_ + "log", mode});
    ASSERT_GT(module_, 0);
    for (int i = 0; i < 100 && !std::filesystem::exists(line_ + "log"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The module's log once it has stopped.
  std::vector<std::string> module_log() {
    // Gives the module time to log the last frames; it is then stopped and reaped before the file
    // is read, so nothing is still being added.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop(module_);
    std::vector<std::string> lines;
    std::ifstream in(line_ + "log");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // Keeps the lines whose first word is exactly kind and strips that word and its space: "WRITE
  // 0000 ..." gives "0000 ...".
  static std::vector<std::string> starting(const std::vector<std::string>& log, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.rfind(kind + " ", 0) == 0) out.push_back(l.substr(kind.size() + 1));
    return out;
  }
  bool open(CSerialCom& port) {
    return port.open_port("com7") == 1 && port.configure() == 1 && port.set_timeouts() == 1;
  }
  std::string line_;
  // -1 means no process is running.
  pid_t socat_ = -1, module_ = -1;
};

TEST(TransferFrames, ErasesAcknowledgementsAndTheTransferText) {
  EXPECT_EQ(hex(machine_transfer::erase_frame()), "4552415345c37c");
  EXPECT_EQ(hex(machine_transfer::ack_frame()), "41434b8bad");
  // Line ends become line feeds; a "?" of the file stays a "?"; a file ending with a line end
  // reads one more, empty line.
  EXPECT_EQ(machine_transfer::transfer_text("ABC\r\nDEF\r\n"), "ABC\nDEF\n\n");
  EXPECT_EQ(machine_transfer::transfer_text("A?B\nC"), "A?B\nC\n");
  const std::string frame = machine_transfer::write_frame(0x0102, "abcd");
  // Five bytes of "WRITE", two of counter with the high byte first, sixteen of data and two of
  // CRC. The comparison below stops at 23 to leave the CRC out; "abcd" is padded with twelve zero
  // bytes, 24 hex digits.
  EXPECT_EQ(frame.size(), 25u);
  EXPECT_EQ(hex(frame.substr(0, 23)),
            "5752495445"
            "0102"
            "61626364" +
                std::string(24, '0'));
}

TEST_F(SerialTransfer, TheDialogSendsAFileCompletely) {
  std::ofstream(cnc("Job7.cnc"), std::ios::binary) << "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32, then its end
  std::ofstream(cnc("a.out"), std::ios::binary) << "x";
  std::ofstream(cnc("skip.csv"), std::ios::binary) << "x";
  write_setting("Zeltwall", "KMsh Transfer", "3 x");
  start_module("ok");
  gui::THeadlessDriver driver;
  std::vector<std::string> files;
  std::string shown_port;
  // The handler runs inside run_qft and fills files and shown_port by reference, so they are
  // checked only after that call returns.
  driver.OnModal("zf_transfer", [&](gui::TFormDriver& u) {
    for (const gui::TItem& i : u["1033"].Items()) files.push_back(i.Caption);
    shown_port = u["1000"].Text();
    u.Choose("1033", "Job7.cnc").Type("1000", "7").Click(zf_transfer::kOk).Click(zf_transfer::kCancel);
  });
  zf_transfer::run_qft();
  EXPECT_EQ(driver.Report(), "");
  EXPECT_EQ(files, (std::vector<std::string>{"Job7.cnc", "a.out"}));
  // Only the first word of the stored "3 x" is shown as the port.
  EXPECT_EQ(shown_port, "3");
  const std::vector<std::string> log = module_log();
  EXPECT_EQ(starting(log, "ERASE"), std::vector<std::string>(5, "4552415345c37c True"));
  EXPECT_EQ(starting(log, "ACK"), std::vector<std::string>{"41434b8bad True"});
  // 33 characters: two full frames and the line feed alone, zero-padded.
  EXPECT_EQ(starting(log, "WRITE"), (std::vector<std::string>{"0000 " + hex("ABCDEFGHIJKLMNOP") + " True",
                                                              "0001 " + hex("QRSTUVWXYZ012345") + " True",
                                                              "0002 0a000000000000000000000000000000 True"}));
  const std::vector<std::string> stty = starting(log, "STTY");
  ASSERT_EQ(stty.size(), 1u);
  // In stty's notation a leading minus means off: eight data bits, no parity, one stop bit and
  // neither hardware nor software flow control.
  for (const char* s : {"speed 9600 baud", " cs8", " -parenb", " -crtscts", " -ixon", " -cstopb"})
    EXPECT_NE(stty[0].find(s), std::string::npos) << s << "\n" << stty[0];
  EXPECT_NE(said().find("\nErase of Data Confirmed...\n"), std::string::npos);
  EXPECT_NE(said().find("\nTransfer Now Complete...\n"), std::string::npos);
  std::string stored;
  read_setting("Zeltwall", "KMsh Transfer", stored);
  EXPECT_EQ(stored, "7");
}

TEST_F(SerialTransfer, CountersCarryIntoTheHighByte) {
  start_module("ok");
  CSerialCom port;
  ASSERT_TRUE(open(port));
  machine_transfer transfer(port);
  ASSERT_TRUE(transfer.erase_module(0)) << transfer.failure << said();
  // 258 full frames of 16 characters, just enough to pass counter 255 and see the low byte wrap
  // twice into the next range.
  ASSERT_TRUE(transfer.send_lines(std::string(258 * 16, 'x'))) << transfer.failure;
  const std::vector<std::string> writes = starting(module_log(), "WRITE");
  ASSERT_EQ(writes.size(), 258u);
  EXPECT_EQ(writes[2].substr(0, 4), "0002");  // the third acknowledged frame
  EXPECT_EQ(writes[255].substr(0, 4), "00ff");
  EXPECT_EQ(writes[256].substr(0, 4), "0100");  // after 256
  EXPECT_EQ(writes[257].substr(0, 4), "0101");
}

TEST_F(SerialTransfer, AnUnacknowledgedFrameIsSentAgainThenTheTransferStops) {
  start_module("drop-third");
  {
    // The block destroys the first port and transfer before the second module is started on the
    // same line.
    CSerialCom port;
    ASSERT_TRUE(open(port));
    machine_transfer transfer(port);
    ASSERT_TRUE(transfer.erase_module(0));
    EXPECT_TRUE(transfer.send_lines(std::string(4 * 16, 'y')));
  }
  std::vector<std::string> counters;
  for (const std::string& w : starting(module_log(), "WRITE")) counters.push_back(w.substr(0, 4));
  // The resent frame keeps its counter, 0002, and the next one goes on with 0003, so a resend uses
  // up no number.
  EXPECT_EQ(counters, (std::vector<std::string>{"0000", "0001", "0002", "0002", "0003"}));

  start_module("deaf-third");
  CSerialCom port;
  ASSERT_TRUE(open(port));
  machine_transfer transfer(port);
  ASSERT_TRUE(transfer.erase_module(0));
  EXPECT_FALSE(transfer.send_lines(std::string(4 * 16, 'y')));
  EXPECT_EQ(transfer.failure, "Sorry...Line 3 Was Not Acknowledged By The Module...");
  counters.clear();
  for (const std::string& w : starting(module_log(), "WRITE")) counters.push_back(w.substr(0, 4));
  EXPECT_EQ(counters, (std::vector<std::string>{"0000", "0001", "0002", "0002", "0002"}));
}

TEST_F(SerialTransfer, OnlyDeConfirmsTheErase) {
  std::ofstream(cnc("Job7.cnc"), std::ios::binary) << "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  start_module("no-confirm");
  gui::THeadlessDriver driver;
  driver.OnModal("zf_transfer", [&](gui::TFormDriver& u) {
    u.Choose("1033", "Job7.cnc").Type("1000", "7").Click(zf_transfer::kOk).Click(zf_transfer::kCancel);
  });
  // The answer to the message box has to be registered before run_qft, which shows the box while
  // it runs.
  driver.AnswerMessage("The Module Did Not Confirm The Erase", gui::mrOk);
  zf_transfer::run_qft();
  EXPECT_EQ(driver.Report(), "");
  const std::vector<std::string> log = module_log();
  // The acknowledgement still goes out once without a confirmation; what must not follow is a data
  // frame.
  EXPECT_EQ(starting(log, "ACK").size(), 1u);
  EXPECT_TRUE(starting(log, "WRITE").empty());
  EXPECT_NE(said().find("\nErase of Data NOT Confirmed...\n"), std::string::npos);
  EXPECT_NE(said().find("\nTransfer NOT Complete...\n"), std::string::npos);
  EXPECT_EQ(said().find("Transfer Now Complete"), std::string::npos);
}

}  // namespace
