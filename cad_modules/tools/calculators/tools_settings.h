// The tools module's registry values: section "Zelttools" of the user's settings (the registry
// treats "zelttools" as the same key). Texts are stored as they stand, numbers as text with 12
// decimals (write_setting_real). Each default is used when the value is absent or empty.
#pragma once

#include <string>

namespace tools_settings {

constexpr const char* kSection = "Zelttools";

struct value {
  const char* name;
  const char* fallback;
};

constexpr value kWindAlign{"Wind align", "L"};
constexpr value kWindConvert{"wind convert",
                             "\"AS1170.0 2002\" 50.2 41.0 32.4 1.361 0.908 0.567 138.736 92.559 57.798 0.9"};
constexpr value kAngleConvert{"angle convert", "23.000 67.000 424.5 1000.0 1086.4 x"};
// The connection calculators' start records: each capacity and distance is the one the record's
// own inputs give.
constexpr value kLastBolt{"Last Bolt", "\"AS/NZS 4600:1996\" 12 500 35 1.2 520 1.2 500 12600 18"};
// The yield stresses open empty: a sheet typed by its fu alone is taken with the yield that fu
// allows, as the section calculator takes it.
constexpr value kLastScrew{"Last screw", "\"AS/NZS 4600:1996\" 4.8 1.00 1.00 550 7.20 14.40 2530 550 1122 4455 1"};
constexpr value kReplaceOld{"Replace Old", "Old String Here"};
constexpr value kReplaceNew{"Replace New", "New String Here"};
constexpr value kMultipleOffset{"multiple offset", "2 110 255 40 255 75 255"};
constexpr value kLayerMethod{"layer Method", "Select"};
constexpr value kArchSize{"arch size", "900"};
constexpr value kDoorSize{"door size", "820"};
constexpr value kPrinting{"zprinting", "None None None 1 0 1 1 1 \"Zeltseries\" EOL"};
constexpr value kLengthen{"Lengthen", "600"};

constexpr value kAll[] = {kWindAlign,      kWindConvert, kAngleConvert, kLastBolt, kLastScrew, kReplaceOld, kReplaceNew,
                          kMultipleOffset, kLayerMethod, kArchSize,     kDoorSize, kPrinting,  kLengthen};

// The stored text of a value, or its default when it is absent or empty.
std::string read_text(const value& v);
// The stored number of a numeric value ("arch size", "door size", "Lengthen"), or its default.
double read_number(const value& v);

}  // namespace tools_settings
