// Kinds, units and references of the XML import file, and the keyword and number readers that
// map its texts onto them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum TUnits { unMetric, unDecimalInches };
enum TEnvelopeReference { erCentre, erFront, erBack };
enum TStickReference { srCentre, srFrontLeft, srBackLeft, srFrontRight, srBackRight };
enum TFrameKind { fkExternalWall, fkInternalWall, fkTruss, fkSubfloor, fkMisc, fkUnknown };
enum TStickKind { skPlate, skStud, skUnknown };

// A keyword as compared: lower case (ASCII letters), without leading and trailing blanks.
std::string Keyword(std::string_view text);

TFrameKind StrToFrameKind(std::string_view text);
TStickKind StrToStickKind(std::string_view text);
TUnits StrToUnits(std::string_view text);
TEnvelopeReference StrToEnvelopeReference(std::string_view text);
TStickReference StrToStickReference(std::string_view text);

// A finite number with "." as the decimal separator, blanks around it allowed; nothing when the
// text holds anything else.
std::optional<double> ReadNumber(std::string_view text);

// The clip reference the application takes for each reference.
int ClipRefOf(TEnvelopeReference r);
int ClipRefOf(TStickReference r);
