// The failure of a record read beyond its fields or a table read beyond its rows: the operation
// stops where it is. The module frame's dispatcher catches it, tells the user and puts the host
// settings a command may have changed back, so the module goes on with the next command.
#pragma once

#include <stdexcept>
#include <string>

class record_error : public std::invalid_argument {
 public:
  explicit record_error(const std::string& what) : std::invalid_argument(what) {}
};
