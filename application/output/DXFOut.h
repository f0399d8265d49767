// A minimal ASCII DXF writer for exporting drawings: lines and texts on layer "0", an empty
// header section, group codes right-aligned in four columns and numbers with four decimals.
// One file is open at a time (program-wide state between CreateDXF and CloseDXF); the file is
// written whole at CloseDXF, through a temporary file renamed into place, so an earlier export
// of the same name is replaced only by a complete file.
#pragma once

#include <string>
#include <string_view>

class TCoord2D;

enum class TDXFCoordKind { FIRST, SECOND, ANGLES };

// Starts the file FileName + ".DXF" (FileName holds the folder); any file not yet closed is
// dropped. Layer number and elevation start at 0.
void CreateDXF(std::string_view FileName);
// Appends one line. Throws std::logic_error when no file is open (also for the routines below).
void WriteDXFData(std::string_view Data);
// The layer number as decimal text.
std::string Layer2Str();
// A number with four decimals and a point as decimal separator ("12.5000", "-3.0000").
std::string DXFNumber(double Value);
// FIRST: 10/20/30 with the elevation as Z; SECOND: 11/21; ANGLES: 50/51.
void WriteDXFCoord(const TCoord2D& P, TDXFCoordKind Kind);
void Line2DXF(const TCoord2D& P1, const TCoord2D& P2);
// The angle in radians, written in degrees.
void Text2DXF(const TCoord2D& P, std::string_view Text, double Angle, double Height);
// Ends the entities, adds EOF and writes the file in 7-bit ASCII: each character outside it,
// and each control character (a line break inside a text would split its value), becomes "?".
// The open file is forgotten whether or not writing succeeds; throws EFCreateError when the
// file cannot be written, leaving any old file as it was.
void CloseDXF();
