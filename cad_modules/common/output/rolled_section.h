// The section a frame of an XML import file is rolled from, gathered from its members' material
// records: the machine rolls a frame from one section, so the frame's members must all be of it.
#pragma once

#include <string>
#include <vector>

// A section's web or flange as the import files write it: whole millimetres without decimals,
// else two places.
std::string section_number(double mm);

class rolled_section {
 public:
  // `frame` names the frame in a refusal ("Frame W1", "Truss N1").
  explicit rolled_section(std::string frame) : frame_(std::move(frame)) {}

  // One member of the frame, of the web and flange its material record gives (`member` names it
  // in a refusal: its kind word and mark, or its material). False once the frame is refused: the
  // member has no web and flange (0, or no number), or a section other than the first member's.
  // Members added after a refusal of two sections add the further sections they are of, so that
  // the refusal names every section, each with its first member.
  bool add(double web, double flange, const std::string& member, const std::string& mark = {});

  // "89,41", the web and flange; empty for a frame refused or with no member added.
  std::string text() const;
  // Why the frame cannot be rolled, or empty.
  const std::string& refusal() const { return refusal_; }

 private:
  struct section {
    double web = 0, flange = 0;
    std::string member;
  };
  std::string frame_, refusal_;
  std::vector<section> sections_;
};
