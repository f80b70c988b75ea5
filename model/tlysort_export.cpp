/*
 * Exposes SortEntries under a C name, ignoring a null list.
 */
#include "model/sortlib.h"

extern "C" void SortTheEntries(void* /*window*/, DLL<Entry>* entries, int mode) {
  if (entries != nullptr) SortEntries(*entries, mode);
}
