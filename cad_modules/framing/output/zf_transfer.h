// The command c:qft: sends one machine file of the cnc folder to a roll-former's machine module
// over a serial port. The module's memory is erased with ERASE frames and must confirm it; the
// file's text then goes out in WRITE frames of 16 bytes, each with a frame counter and a
// CRC-16/XMODEM, and each acknowledged by the module.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "framing/controls/serial_com.h"

// The frames and their exchange with the module over an open, configured port.
class machine_transfer {
 public:
  static constexpr std::uint8_t kAck = 0xAD, kErased = 0xDE;
  static constexpr int kWriteAttempts = 3;  // sends of one WRITE frame before the transfer stops

  explicit machine_transfer(CSerialCom& port) : port_(port) {}

  // The file's lines, each followed by a line feed; a file ending with a line end gives one more.
  static std::string transfer_text(const std::string& file_bytes);
  static std::string erase_frame();
  static std::string ack_frame();
  // "WRITE", the counter (high byte first), 16 data bytes (zero-padded), the CRC.
  static std::string write_frame(std::uint16_t counter, const std::string& piece);

  // Five ERASE passes, then the module must confirm with DE; the ACK frame goes out either way.
  // True when the module confirmed; else `failure` says why.
  bool erase_module(std::size_t text_length);
  // Every 16-byte piece of the text, the last one too however short. A frame not acknowledged is
  // sent again up to kWriteAttempts times; then the transfer stops and `failure` says which line.
  bool send_lines(const std::string& text);

  std::function<void(int)> progress;  // the progress bar's position
  std::function<void(int, int)> progress_range;
  std::string failure;

 private:
  void send(const std::string& frame);
  bool wait_for(std::uint8_t wanted, int reads, bool& any);
  CSerialCom& port_;
};

class zf_transfer : public module_dialog {
 public:
  static constexpr int kFiles = 1033, kPort = 1000, kProgress = 1078;
  zf_transfer();
  static void run_qft();

  bool OnInitDialog() override;
  // The Transfer button (the dialog's default button, which leaves it open) and a double click in
  // the list.
  void OnOK() override { start_transfer(); }
  void start_transfer();
  // The names of the transferable files of the cnc folder ("*.txt", "*.cnc", "*.job", "*.out").
  static std::vector<std::string> transferable_files();

  std::string port_text, file_name;

 private:
  void show_port_failure(const std::string& text);
  void finish(std::size_t text_length);
};
