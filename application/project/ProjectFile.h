// The pieces of a project file (".mvp") that the project, its plans and its frames share: the
// version record at the head of the project information stream, the test that refuses files of
// a later release, and the object streams inside the file's storages.
#pragma once

#include "compound/CompDoc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDStream;
class TVersionEx;

constexpr std::uint32_t VersionMarker = 0xFAFAF123u;        // a version record (4 x 16 bits) follows
constexpr std::uint32_t PackedVersionMarker = 0xFFFFAA55u;  // major and minor in 32 bits follow

// The version at the head of a project information stream. A stream without a marker is put back
// to its start and answers 9.9.9.9, which no program accepts.
TVersionEx ReadInfoVersion(TDStream& S);
// The marker and the version record.
void WriteInfoVersion(TDStream& S, const TVersionEx& Version);
// Raises EDoNotReportException when the file was written by a later release (minor or major
// version) than Program; a later build of the same release is accepted.
void CheckFileVersion(const TVersionEx& File, const TVersionEx& Program);

// The stream Name of Parent for reading, under the object stream. Raises ECDStreamError naming
// the stream when it cannot be opened.
std::unique_ptr<TDStream> OpenObjectStream(TStorage& Parent, const std::string& Name);
// Runs Read over the objects of a stream. A stream cut short or holding what no object is (a read
// past its end, a type or a count it cannot hold) is refused naming it, as the same kind of error:
// "Plan 3, stream \"12\": Stream read error". An error that already names its stream passes as it is.
void ReadNamedStream(const std::string& Where, const std::function<void()>& Read);
// What Write puts into an object stream (with reference ids when Referencing).
std::vector<std::uint8_t> ObjectStreamBytes(const std::function<void(TDStream&)>& Write, bool Referencing);
// The whole content of the stream; false when there is no such stream.
bool ReadStreamBytes(TStorage& Parent, const std::string& Name, std::vector<std::uint8_t>& Bytes);
// Replaces the stream Name of Parent with Bytes, unless it already holds exactly them (so that
// saving an unchanged project leaves its storages as they were). Raises ECDStreamError on failure.
void WriteStreamIfChanged(TStorage& Parent, const std::string& Name, const std::vector<std::uint8_t>& Bytes);
void DeleteStreamIfPresent(TStorage& Parent, const std::string& Name);
