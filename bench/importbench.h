// Times of a statement import: read, match and preview.
#pragma once

#include <cstdint>

// Prints one line: a made-up statement of `lines` lines into a made-up
// account of `entries` entries.
void MeasureImport(int32_t lines, int32_t entries);
// Prints one line: `count` statement lines of one amount, each an entry's
// own, posted 0 to 3 days later, matched with those entries; run it alone
// for its peak memory.
void MeasureIdenticalFares(int32_t count);
// Prints one line: `count` checks of one amount on the statement whose
// entries carry other numbers or none.
void MeasureMisnumberedChecks(int32_t count);
