// Reading and writing whole compound files (the published MS-CFB format): read by our own reader
// of the format (ReadCompoundTree), written through libgsf.
#pragma once

#include "CfbTree.h"
#include "StorageStatus.h"

#include <string>
#include <vector>

namespace stg {

// S_Ok when the file begins with the compound-file signature, S_False when it does not,
// a failure status when it cannot be read.
Status CheckSignature(const std::string& path);

// Reads the whole file into a tree whose root is a storage named "Root Entry".
// Fails with E_InvalidHeader for a file that is not a compound file and with E_DocfileCorrupt for
// one whose structure is damaged.
Status LoadCompoundFile(const std::string& path, NodePtr& root);
Status ParseCompoundFile(const std::vector<std::uint8_t>& bytes, NodePtr& root);

// Writes the tree as a compound file into memory.
Status SerializeCompoundFile(const Node& root, std::vector<std::uint8_t>& bytes);
// Writes the same bytes straight into a new file beside path, then replaces path with it in one
// step; on failure path keeps its old content.
Status SaveCompoundFile(const std::string& path, const Node& root);

// Maps an errno value of a file operation onto a storage status.
Status StatusFromErrno(int err, Status otherwise);

}  // namespace stg
