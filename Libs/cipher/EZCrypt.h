// The keyed stream scrambler of machine configuration files and script files.
//
// Each byte is XORed with the high byte of a running 16-bit key K, and K moves on from the plain
// byte: K := ((plain + low byte of K) mod 256) * M + A. Scrambling and unscrambling with the same
// key record give the bytes back.
//
// The two key records in use (configuration files, script files) are settings: their defaults are
// fixed when the program is built (MV_CONFIGURATION_KEY, MV_SCRIPT_KEY) and a program may set
// others at start-up; files written with one key read back only with the same key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TEZKey {
  std::uint16_t M;   // multiplier
  std::uint16_t A;   // addend
  std::uint16_t K0;  // starting value of the running key
};

// Transform Source into Dest; false (and nothing done) when the two lengths differ.
bool MemoryEncrypt(const void* Source, std::size_t SourceLength, void* Dest, const TEZKey& Key, std::size_t DestLength);
bool MemoryDecrypt(const void* Source, std::size_t SourceLength, void* Dest, const TEZKey& Key, std::size_t DestLength);

// Reads the whole input file, transforms it and writes the output file whole (replacing it in one
// step). A file that cannot be read raises EFOpenError, one that cannot be written EFCreateError.
bool FileCrypt(const std::string& InName, const std::string& OutName, bool Encrypt, const TEZKey& Key);
bool FileEncrypt(const std::string& InName, const std::string& OutName, const TEZKey& Key);

// Reads and unscrambles the whole file in memory and returns its text lines; the plain text never
// touches the disk. A byte-order mark selects UTF-8 or UTF-16; text without one is Windows-1252.
// Null when the transform fails; EFOpenError when the file cannot be read.
std::unique_ptr<std::vector<std::string>> FileDecrypt(const std::string& FileName, const TEZKey& Key);
// The same file's whole text, decoded as FileDecrypt decodes it but not split into lines (so a
// reader can tell whether it ends with a line end); nullopt when the transform fails.
std::optional<std::string> FileDecryptText(const std::string& FileName, const TEZKey& Key);
// The text lines of plain file bytes, decoded as FileDecrypt decodes the unscrambled ones.
std::vector<std::string> TextLines(const std::vector<std::uint8_t>& Bytes);

// The key records in use. Both start at the build's defaults; the Set functions replace them for
// the process, ResetEZKeys returns to the defaults.
TEZKey DefaultConfigurationKey();
TEZKey DefaultScriptKey();
TEZKey ConfigurationKey();
TEZKey ScriptKey();
void SetConfigurationKey(const TEZKey& Key);
void SetScriptKey(const TEZKey& Key);
void ResetEZKeys();

// Key records as settings text: three numbers "M,A,K0", each decimal or hexadecimal with "0x".
bool TextToEZKey(std::string_view Text, TEZKey& Key);
std::string EZKeyToText(const TEZKey& Key);
