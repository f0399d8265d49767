// Exporting one plan's or one frame's drawing as a minimal DXF file (see DXFOut.h): lines, texts
// and the outlines and labels of sticks.
#pragma once

#include <string>

class TEntities;
class TProject_Object;

// The file name a plan or frame exports to, without folder or extension: "<project> - <plan>"
// for a plan, "<project> - <plan> - <frame full name>" for a frame, with the characters a file
// name may not hold replaced by "_"; "" for any other object.
std::string DXFExportName(TProject_Object& Selected);

// Appends the drawing's entities in their order to the open DXF file: a line as a LINE, a text
// as a TEXT, a stick as the four LINEs of its outline followed by its label's TEXT; other
// entities are skipped.
void DrawingToDXF(const TEntities& Drawing);

// Writes "<Folder>/<DXFExportName>.DXF" for a plan (its entities) or a frame (its own drawing,
// also when it is a clone), replacing an earlier file whole; other objects write nothing. Always
// true, so that an export walk goes on to the next selected object; a file that cannot be
// written raises EFCreateError.
bool ExportDXF(const std::string& Folder, TProject_Object& Selected);
