// Times of a statement import: read, match and preview.
#pragma once

#include <cstdint>

// Prints one line: a made-up statement of `lines` lines into a made-up
// account of `entries` entries.
void MeasureImport(int32_t lines, int32_t entries);
