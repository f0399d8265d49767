// Status codes of compound-file operations.
//
// Codes keep the values of the structured-storage interface that project files were first written
// with (0 success, 0x8003xxxx storage failures), so a status kept by a caller means the same thing
// it always did. StatusText gives the text for the low 16 bits, the part a message shows.
#pragma once

#include <cstdint>
#include <string>

namespace stg {

using Status = std::uint32_t;

constexpr Status S_Ok = 0;
constexpr Status S_False = 1;

constexpr Status E_InvalidFunction = 0x80030001;
constexpr Status E_FileNotFound = 0x80030002;
constexpr Status E_PathNotFound = 0x80030003;
constexpr Status E_AccessDenied = 0x80030005;
constexpr Status E_InvalidHandle = 0x80030006;
constexpr Status E_InsufficientMemory = 0x80030008;
constexpr Status E_NoMoreFiles = 0x80030012;
constexpr Status E_WriteProtect = 0x80030013;  // a read-only file system
constexpr Status E_WriteFault = 0x8003001D;
constexpr Status E_ReadFault = 0x8003001E;
constexpr Status E_ShareViolation = 0x80030020;
constexpr Status E_LockViolation = 0x80030021;
constexpr Status E_FileAlreadyExists = 0x80030050;
constexpr Status E_InvalidParameter = 0x80030057;
constexpr Status E_MediumFull = 0x80030070;
constexpr Status E_InvalidHeader = 0x800300FB;
constexpr Status E_InvalidName = 0x800300FC;
constexpr Status E_Unknown = 0x800300FD;
constexpr Status E_UnimplementedFunction = 0x800300FE;
constexpr Status E_InvalidFlag = 0x800300FF;
constexpr Status E_Reverted = 0x80030102;
constexpr Status E_DocfileCorrupt = 0x80030109;

inline bool Failed(Status s) { return (s & 0x80000000u) != 0; }

// The text for the low 16 bits of a status, as messages append it after ": ".
std::string StatusText(Status s);

}  // namespace stg
