// Wind classification of a house site to AS 4055: the four site parameters as the dialog offers
// them, and the table of the 300 combinations with their class and design gust wind speeds.
#pragma once

#include <string>
#include <vector>

namespace wind_classification {

const std::vector<std::string>& regions();       // "Region A" .. "Region D"
const std::vector<std::string>& terrains();      // "Terrain 1", "Terrain 2", "Terrain 2.5", ...
const std::vector<std::string>& shieldings();    // "Shield NS", "Shield FS", "Shield PS"
const std::vector<std::string>& topographies();  // "T1 Topograph" .. "T5 Topograph"

// The combination's key: the four choice texts joined by single blanks, region first.
std::string key_of(const std::string& region, const std::string& terrain, const std::string& shielding,
                   const std::string& topography);

// The table: keys and result records, parallel, one entry for every combination. A record is the
// class and the ultimate, permissible and serviceability speeds in m/s ("N3 50.2 41.0 32.4");
// a combination the standard does not cover reads "NA NA NA NA".
struct table {
  std::vector<std::string> keys, records;
};
table build_table();

// The record of a class ("N1".."N6", "C1".."C4"); "NA NA NA NA" for any other text.
std::string class_record(const std::string& wind_class);

}  // namespace wind_classification
