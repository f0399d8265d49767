// Shifts each byte by a fixed amount, modulo 256, so every byte value comes back unchanged.
#include "vd_crypt.h"

namespace {

constexpr unsigned char kShift = 7;

void shift_bytes(std::string& text, unsigned char by) {
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(static_cast<unsigned char>(c) + by));
}

}  // namespace

void VdCrypt::scramble(std::string& text) { shift_bytes(text, kShift); }

void VdCrypt::unscramble(std::string& text) { shift_bytes(text, static_cast<unsigned char>(256 - kShift)); }
