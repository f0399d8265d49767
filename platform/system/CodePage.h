// Code page conversions. The program's texts are UTF-8; the system "ANSI" code
// page of stored files is Windows-1252, and the Unicode forms of stored files
// are UTF-16LE.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, as Windows converts them.
std::string AnsiToUtf8(std::string_view Ansi);

// UTF-8 to Windows-1252 bytes. A character the code page cannot hold, and a
// malformed UTF-8 sequence, become "?".
std::string Utf8ToAnsi(std::string_view Utf8);

// UTF-8 to UTF-16 code units and back. Malformed input (bad UTF-8 sequences,
// lone surrogates) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view Utf8);
std::string Utf16ToUtf8(std::u16string_view Utf16);

// Bytes of a numbered code page (437, 866, 1251, 932, ...) as UTF-8. Nothing when the system knows
// no such page, or when the bytes are no whole characters of it (a byte the page leaves undefined,
// the first byte of a double-byte character at the end).
std::optional<std::string> CodePageToUtf8(int CodePage, std::string_view Bytes);
