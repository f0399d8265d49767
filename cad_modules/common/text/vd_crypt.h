// A small text scrambler: turns a text into an unreadable text of the same length and back.
// It is no protection for secrets; it only keeps a text from being read at a glance.
#pragma once

#include <string>

class VdCrypt {
 public:
  virtual ~VdCrypt() = default;
  virtual void scramble(std::string& text);
  virtual void unscramble(std::string& text);
};
