// Putting the entries of an account in one of the seven Sort By orders.
#pragma once

#include "model/dll.h"
#include "model/entry.h"

enum SortMode : int {
  kSortByCheckNumber = 69,
  kSortHighToLow = 70,
  kSortLowToHigh = 71,
  kSortByDate = 72,
  kSortByDateReversed = 73,
  kSortByType = 74,
  kSortByComment = 75,
};

// Every mode orders the whole entry, not only its key: entries equal in the
// key follow date, type, check number, amount, comment and cleared flag, so
// that any starting order of the same entries sorts to the same result and an
// account reads back in the order it was saved. An unknown mode changes
// nothing.
void SortEntries(DLL<Entry>& entries, int mode);

#if defined(_WIN32) && defined(TLYSORT_BUILDING)
#define TLYSORT_API __declspec(dllexport)
#elif defined(_WIN32)
#define TLYSORT_API __declspec(dllimport)
#else
#define TLYSORT_API
#endif

// The sort library's export; `window` is not used.
extern "C" TLYSORT_API void SortTheEntries(void* window, DLL<Entry>* entries, int mode);
