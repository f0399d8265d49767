#include "member_vocabulary.h"

#include "common/data_records.h"

#include <strings.h>

namespace {

struct term {
  const char* keyword;
  const char* name;
};

const term kWallMembers[] = {
    {"T_PLATE", "Top Plate"},
    {"B_PLATE", "Bottom Plate"},
    {"HEAD", "Head"},
    {"SILL", "Sill"},
    {"BATH", "Bath Rail"},
    {"N_NOGGIN", "Std Noggin"},
    {"S_NOGGIN", "Solid Noggin"},
    {"VERTICAL", "Stud"},
    {"STUD", "Stud"},
    {"IJUNCTION", "Junction Stud"},
    {"NJUNCTION", "Junction Stud"},
    {"ISTUD", "Junction Stud"},
    {"NSTUD", "Junction Stud"},
    {"CSTUD", "Common Stud"},
    {"USTUD", "Upper Stud"},
    {"LSTUD", "Lower Stud"},
    {"JSTUD", "Jamb Stud"},
    {"ESTUD", "End Stud"},
    {"PSTUD", "Plaster Stud"},
    {"BSTUD", "Brace Stud"},
    {"TSTUD", "Truss Stud"},
    {"FSTUD", "Joist Stud"},
    {"YSTUD", "Boxed Stud"},
    {"XSTUD", "Beam Stud"},
    {"SSTUD", "SHS Stud"},
    {"GSTUD", "Girder Stud"},
    {"WEB", "Web"},
    {"KBRACE", "K Brace"},
    {"SBRACE", "Strap Brace"},
    {"BLOCK", "Blocking"},
    {"LINTEL", "Lintel"},
    {"PHEAD", "Head Beam"},
    {"SHEAD", "Head Beam"},
};

const term kTrussMembers[] = {
    {"TRIMMER", "Ceiling Trimmer"},
    {"CEILING", "Ceiling Joist"},
    {"DUTCH", "Dutch Truss"},
    {"GABLE", "Gable Truss"},
    {"GIRDER", "Girder Truss"},
    {"GABLE_FRAME", "Gable Frame"},
    {"HALF", "Half Truss"},
    {"HALFDUTCH", "Half Dutch Truss"},
    {"HALFGABLE", "Half Gable Truss"},
    {"HALFGIRDER", "Half Girder Truss"},
    {"HALFSADDLE", "Half Saddle Truss"},
    {"HALFTRUNC", "Half Truncated Truss"},
    {"HALFTRUNCDUTCH", "Half Truncated Dutch"},
    {"HALFTRUNCGIRDER", "Half Truncated Girder"},
    {"HALFTRUNCGABLE", "Half Truncated Gable"},
    {"HALFTRUNCSADDLE", "Half Truncated Saddle"},
    {"RHHALF", "RH Half Truss"},
    {"RHHALFDUTCH", "RH Half Dutch Truss"},
    {"RHHALFGABLE", "RH Half Gable Truss"},
    {"RHHALFGIRDER", "RH Half Girder Truss"},
    {"RHHALFSADDLE", "RH Half Saddle Truss"},
    {"RHHALFTRUNC", "RH Half Truncated Truss"},
    {"RHHALFTRUNCDUTCH", "RH Half Truncated Dutch"},
    {"RHHALFTRUNCGIRDER", "RH Half Truncated Girder"},
    {"RHHALFTRUNCGABLE", "RH Half Truncated Gable"},
    {"RHHALFTRUNCSADDLE", "RH Half Truncated Saddle"},
    {"HIP", "Hip Rafter"},
    {"HIP-LH", "LH Hip Rafter"},
    {"HIP-RH", "RH Hip Rafter"},
    {"JACK", "Jack Rafter"},
    {"JACK-LH", "LH Jack Rafter"},
    {"JACK-RH", "RH Jack Rafter"},
    {"LH-HIP", "Hip Rafter"},
    {"LH-JACK", "LH Jack Rafter"},
    {"OUTRIGGER", "Outrigger"},
    {"PARRALEL", "Parralel Chord Truss"},
    {"RADIAL", "Radial Truss"},
    {"RH-HIP", "Hip Rafter"},
    {"RH-JACK", "RH Jack Rafter"},
    {"SADDLE", "Saddle Truss"},
    {"STD", "Standard Truss"},
    {"TRUNCDUTCH", "Truncated Dutch"},
    {"TRUNC", "Truncated Truss"},
    {"TRUNCGABLE", "Truncated Gable Truss"},
    {"TRUNCGIRDER", "Truncated Girder"},
    {"TRUNCRADIAL", "Truncated Radial"},
    {"TRUNCSADDLE", "Truncated Saddle"},
    {"VER", "Verandah Rafter"},
    {"VSUPPORT", "Valley Support"},
};

}  // namespace

std::string member_type_description(const std::string& record) {
  const std::vector<std::string> fields = record_fields(record);
  const std::string keyword = fields.empty() ? std::string() : fields.front();  // no record: "Unknown"
  for (const term& t : kWallMembers)
    if (keyword == t.keyword) return t.name;
  return "Unknown";
}

void fill_member_type_names(std::vector<std::string>& names) {
  names.clear();
  for (const term& t : kTrussMembers) {
    names.emplace_back(t.keyword);
    names.emplace_back(t.name);
  }
}

std::string truss_type_name(const std::string& keyword) {
  for (const term& t : kTrussMembers)
    if (strcasecmp(t.keyword, keyword.c_str()) == 0) return t.name;
  return keyword;
}
