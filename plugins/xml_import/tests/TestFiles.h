// Small XML import files for the tests, written to a scratch folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "Import.h"

namespace testfiles {

inline std::string ScratchDir() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("xml_import_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string() + "/";
  }();
  return dir;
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
  return std::string(Prolog) + "<MORVANTA_IMPORT Name=\"House\">\n" + job + "\n<CLIENT>Smith</CLIENT>\n" +
         drawingInfo + (drawingInfo.empty() ? "" : "\n") + plans + "\n</MORVANTA_IMPORT>\n";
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
