// The OEM (DOS) character set of a drawing's texts. Drawings written by DOS programs hold their
// texts in the DOS code page while the header names the Windows one (or names the DOS page
// itself); the viewer can read the texts' bytes in the DOS page instead.
#pragma once

#include <string>
#include <string_view>

namespace cadfiles {
class DxfFile;
}

struct TDrawingCharset {
  int Ansi = 1252;      // the page the texts were read in; 0 when the file is UTF-8
  int Oem = 437;        // the DOS page that goes with it
  bool OemOwn = false;  // the header names a DOS page ("DOS866"): the drawing's texts are OEM
};
TDrawingCharset DrawingCharset(const cadfiles::DxfFile& File);
// The DOS page of a Windows code page (1251 -> 866, 1252 -> 437, ...); the page itself where DOS
// used the same one (the double-byte pages, Thai, Vietnamese).
int OemCodepageOf(int Ansi);
// A text read in the Ansi page as if its bytes were of the Oem page. Characters that were no
// byte of the Ansi page (escaped ones) stay as they are.
std::string OemText(std::string_view Utf8, const TDrawingCharset& Charset);
