// The open array values dialog of the process.
#include "ArrayValueList.h"

IArrayValueList*& OpenArrayDialog() {
  static IArrayValueList* Open = nullptr;
  return Open;
}
