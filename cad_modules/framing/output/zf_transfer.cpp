// The serial transfer of a machine file and its dialog.
#include "zf_transfer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "gui/Dialogs.h"
#include "host/HostPaths.h"
#include "host/sds.h"

namespace {

const char* const kSection = "Zeltwall";
const char* const kPortValue = "KMsh Transfer";

std::string with_crc(std::string frame) {
  double high = 0, low = 0;
  split_crc16(frame.size(), reinterpret_cast<const std::uint8_t*>(frame.data()), high, low);
  frame += static_cast<char>(static_cast<int>(high));
  frame += static_cast<char>(static_cast<int>(low));
  return frame;
}

void prompt(const std::string& text) { sds_prompt(text.c_str()); }

}  // namespace

std::string machine_transfer::transfer_text(const std::string& file_bytes) {
  std::string text, line;
  for (char c : file_bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      text += line.substr(0, kModuleLineLength) + "\n";
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) text += line.substr(0, kModuleLineLength) + "\n";
  // A file that ends with a line end reads one more, empty line at its end.
  if (!file_bytes.empty() && file_bytes.back() == '\n') text += "\n";
  return text;
}

std::string machine_transfer::erase_frame() { return with_crc("ERASE"); }

std::string machine_transfer::ack_frame() { return with_crc("ACK"); }

std::string machine_transfer::write_frame(std::uint16_t counter, const std::string& piece) {
  std::string frame = "WRITE";
  frame += static_cast<char>(counter >> 8);
  frame += static_cast<char>(counter & 0xFF);
  std::string data = piece.substr(0, 16);
  data.resize(16, '\0');
  return with_crc(frame + data);
}

void machine_transfer::send(const std::string& frame) {
  for (char c : frame) port_.write_byte(static_cast<std::uint8_t>(c));
}

bool machine_transfer::wait_for(std::uint8_t wanted, int reads, bool& any) {
  for (int i = 0; i < reads; ++i) {
    std::uint8_t b = 0;
    if (port_.read_byte(b) != 1) continue;
    any = true;
    if (b == wanted) return true;
  }
  return false;
}

bool machine_transfer::erase_module(std::size_t text_length) {
  if (progress_range) progress_range(1, static_cast<int>(text_length / 17) + 7);
  for (int pass = 1; pass <= 5; ++pass) {
    prompt("\nErasing Module Pass " + std::to_string(pass) + "...\n");
    send(erase_frame());
    bool any = false;
    if (!wait_for(kAck, 10, any)) prompt("\nPossible Error in Erase...\n");
  }
  prompt("\nErasing of Data Complete...\n");
  bool any = false;
  // Only DE confirms the erase: another byte is no confirmation.
  const bool confirmed = wait_for(kErased, 20, any);
  prompt(confirmed ? "\nErase of Data Confirmed...\n" : "\nErase of Data NOT Confirmed...\n");
  send(ack_frame());
  if (!confirmed)
    failure = any ? "Sorry...The Module Did Not Confirm The Erase..." : "Sorry...No Responce Recieved From The Port...";
  return confirmed;
}

bool machine_transfer::send_lines(const std::string& text) {
  prompt("\nErasing Module Complete...\n");
  std::uint16_t counter = 0;
  int n = 1;
  for (std::size_t at = 0; at < text.size(); at += 16, ++n) {
    prompt("\nTransfer Line " + std::to_string(n) + " to Module...\n");
    const std::string frame = write_frame(counter, text.substr(at, 16));
    if (progress) progress(n + 7);
    bool acknowledged = false;
    for (int attempt = 0; attempt < kWriteAttempts && !acknowledged; ++attempt) {
      send(frame);
      bool any = false;
      acknowledged = wait_for(kAck, 6, any);
    }
    if (!acknowledged) {
      failure = "Sorry...Line " + std::to_string(n) + " Was Not Acknowledged By The Module...";
      return false;
    }
    ++counter;  // the low byte carries into the high byte past 255
  }
  return true;
}

zf_transfer::zf_transfer() : module_dialog("zf_transfer") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(282, 250);
  gui::TControl& group = add_control(gui::TControlKind::GroupBox, -1, "Transfer Utility");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  group.SetBounds(10, 8, 262, 196);
  add_control(gui::TControlKind::ListBox, kFiles, {}, &group).SetBounds(12, 22, 238, 100);
  add_control(gui::TControlKind::Label, -1, "Communication Port", &group).SetBounds(12, 135, 140, 18);
  add_control(gui::TControlKind::Edit, kPort, {}, &group).SetBounds(160, 132, 90, 22);
  add_control(gui::TControlKind::ProgressBar, kProgress, {}, &group).SetBounds(12, 166, 238, 18);
  add_control(gui::TControlKind::Button, kOk, "Transfer").SetBounds(110, 214, 78, 26);
  add_control(gui::TControlKind::Button, kCancel, "Close").SetBounds(194, 214, 78, 26);
  bind_text(kPort, port_text);
  bind_selected_string(kFiles, file_name);
  on(kFiles, notification::selection_changed, [this] { control(kOk).SetEnabled(true); });
  on(kFiles, notification::double_clicked, [this] { start_transfer(); });
}

void zf_transfer::run_qft() {
  auto dialog = gui::CreateForm<zf_transfer>();
  dialog->DoModal();
}

std::vector<std::string> zf_transfer::transferable_files() {
  std::vector<std::string> names;
  for (const char* ext : {"txt", "cnc", "job", "out"}) {
    std::vector<std::string> found = list_module_files(get_cnc_path(), std::string("*.") + ext);
    names.insert(names.end(), found.begin(), found.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool zf_transfer::OnInitDialog() {
  std::string stored;
  read_setting(kSection, kPortValue, stored);
  // No port stored yet: the first.
  port_text =
      stored.empty() ? std::string() : kept_record_of(stored, kPortValue, "the transfer settings").field(0, "port");
  if (port_text.empty() || port_text == " ") port_text = "1";
  gui::TControl& list = control(kFiles);
  list.ClearItems();
  for (const std::string& name : transferable_files()) list.AddItem(name);
  module_dialog::OnInitDialog();
  control(kOk).SetEnabled(false);
  return true;
}

void zf_transfer::show_port_failure(const std::string& text) {
  gui::MessageBox(text, get_dialog_title(), gui::MB_OK | gui::MB_ICONERROR);
  control(kProgress).SetValue(0);
  control(kCancel).SetEnabled(true);
}

void zf_transfer::finish(std::size_t text_length) {
  gui::TControl& bar = control(kProgress);
  const double position = static_cast<double>(text_length / 17 + 8);
  if (bar.Max() < position) bar.SetRange(bar.Min(), position);
  bar.SetValue(position);
  control(kCancel).SetEnabled(true);
}

void zf_transfer::start_transfer() {
  UpdateData(true);
  control(kOk).SetEnabled(false);
  control(kCancel).SetEnabled(false);
  CSerialCom port;
  if (port.open_port("com" + port_text) != 1) {
    show_port_failure("Sorry...Sorry...Port Failed to Open...");
    finish(0);
    return;
  }
  prompt("\nCommunications Port Opened...\n");
  if (port.configure() != 1 || port.set_timeouts() != 1) {
    port.close_port();
    finish(0);
    return;
  }
  write_setting(kSection, kPortValue, port_text);
  std::string bytes;
  if (!file_name.empty() && file_name_refusal(file_name).empty()) {
    std::ifstream in(host::map_path(get_cnc_path() + file_name), std::ios::binary);
    std::ostringstream all;
    if (in) all << in.rdbuf();
    bytes = all.str();
  }
  const std::string text = machine_transfer::transfer_text(bytes);
  machine_transfer transfer(port);
  gui::TControl& bar = control(kProgress);
  transfer.progress_range = [&bar](int low, int high) { bar.SetRange(low, high); };
  transfer.progress = [&bar](int at) { bar.SetValue(at); };
  bool done = transfer.erase_module(text.size());
  if (done && text.size() > 10) done = transfer.send_lines(text);
  port.close_port();
  if (!done) show_port_failure(transfer.failure);
  prompt(done ? "\nTransfer Now Complete...\n" : "\nTransfer NOT Complete...\n");
  finish(text.size());
}
