// Writes the starter data into the folder given: the build runs it on the program's folder.
#include <exception>
#include <iostream>

#include "config/StarterData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_starter_data <program folder>\n";
    return 2;
  }
  try {
    WriteStarterData(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "make_starter_data: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
