// The main dialog's two modeless children, the truss properties (dialog 246) and the member
// properties (dialog 341), with the contracts the dialog relies on: each is given the dialog's
// truss record, the properties are given a truss to show, the members dialog a member of a group.
// Until their pages come they say on the command line what they were asked to show; the dialog's
// message 89 reaches them as direct calls.
#pragma once

#include <string>

#include "truss/model/truss_globals.h"

class truss_props {
 public:
  void attach(truss_globals& t) { record_ = &t; }
  // The truss of list item `index` shown (the caret truss after a double click).
  void show_truss(int index);
  // Message 89, 0: the three pages read again from the record for the truss; 1: the record
  // updated from the pages.
  void reload_pages(int index);
  void update_record();
  int shown = -1;

 private:
  truss_globals* record_ = nullptr;
};

class truss_members {
 public:
  void attach(truss_globals& t) { record_ = &t; }
  // A member of a group ("Bottom Chord", ...) by its index in the group's table; an index of -1
  // shows the dialog without a member.
  void show_member(const std::string& group, int index);
  std::string shown_group;
  int shown_index = -1;

 private:
  truss_globals* record_ = nullptr;
};
