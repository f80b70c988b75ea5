// Times of the audit searches and of building each graph series.
#pragma once

#include "model/dll.h"
#include "model/entry.h"

// Prints one line for the searches and one for the series; leaves the
// entries in check-number order (the Missing Checks search runs last).
void MeasureAnalysis(DLL<Entry>& entries, int32_t startingBalance);
