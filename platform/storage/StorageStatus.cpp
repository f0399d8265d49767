#include "StorageStatus.h"

namespace stg {

std::string StatusText(Status s) {
  switch (s & 0xFFFFu) {
    case 0x0000: return "The operation completed successfully.";
    case 0x0001: return "Incorrect function.";
    case 0x0002: return "The system cannot find the file specified.";
    case 0x0003: return "The system cannot find the path specified.";
    case 0x0005: return "Access is denied.";
    case 0x0006: return "The handle is invalid.";
    case 0x0008: return "Not enough memory resources are available to process this command.";
    case 0x0012: return "There are no more files.";
    case 0x0013: return "The media is write protected (a read-only file system).";
    case 0x001D: return "The system cannot write to the specified device.";
    case 0x001E: return "The system cannot read from the specified device.";
    case 0x0020: return "The process cannot access the file because it is being used by another process.";
    case 0x0021: return "The process cannot access the file because another process has locked a portion of the file.";
    case 0x0050: return "The file exists.";
    case 0x0057: return "The parameter is incorrect.";
    case 0x0070: return "There is not enough space on the disk.";
    case 0x00FB: return "The compound file header is not valid.";
    case 0x00FC: return "The name is not valid.";
    case 0x00FD: return "An unexpected error occurred.";
    case 0x00FE: return "That function is not implemented.";
    case 0x00FF: return "The mode flags are not valid.";
    case 0x0102: return "The element was reverted and can no longer be used.";
    case 0x0109: return "The compound file is corrupt.";
    default: break;
  }
  return "Unknown error " + std::to_string(s & 0xFFFFu) + ".";
}

}  // namespace stg
