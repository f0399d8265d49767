// Small XML import files for the tests, written to a scratch folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "xml_import/Import.h"

namespace testfiles {

// The test's scratch folder, removed when the tests end.
struct TScratch {
  std::string Dir;
  TScratch() {
    Dir = (std::filesystem::temp_directory_path() / ("xml_import_tests_" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(Dir);
  }
  ~TScratch() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
};

inline std::string ScratchDir() {
  static const TScratch scratch;
  return scratch.Dir;
}

inline std::string Write(const std::string& name, const std::string& text) {
  const std::string path = ScratchDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

inline const char* Prolog =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE MORVANTA_IMPORT SYSTEM \"Morvanta%20Import.dtd\">\n";

// A file with the writers' header, the given DRAWING_INFO line(s) and plan body.
inline std::string Doc(const std::string& drawingInfo, const std::string& plans,
                       const std::string& job = "<JOBNUM> \"1234\" </JOBNUM>") {
  return std::string(Prolog) + "<MORVANTA_IMPORT Name=\"House\">\n" + job + "\n<CLIENT>Smith</CLIENT>\n" + drawingInfo +
         (drawingInfo.empty() ? "" : "\n") + plans + "\n</MORVANTA_IMPORT>\n";
}

inline const char* Envelope =
    "<ENVELOPE>\n<VERTEX>0,0,0</VERTEX>\n<VERTEX>3000,0,0</VERTEX>\n<VERTEX>3000,2400,0</VERTEX>\n"
    "<VERTEX>0,2400,0</VERTEX>\n</ENVELOPE>\n";

// A floor plan holding one wall frame with the given content after its envelope.
inline std::string Wall(const std::string& frameBody, const std::string& frameType = "ExternalWall",
                        const std::string& planBody = "") {
  return "<PLAN Name=\"Floor Layout\" Type=\"Floor\">\n<ELEVATION> 0.0 </ELEVATION>\n<FRAME Name=\"W1\" Type=\"" +
         frameType + "\">\n" + Envelope + frameBody + "</FRAME>\n" + planBody + "</PLAN>";
}

inline std::string DataFile(const std::string& name) { return std::string(MV_TEST_DATA_DIR) + "/" + name; }
inline std::string BinDir() { return std::string(MV_BINARY_DIR) + "/bin/"; }

}  // namespace testfiles
