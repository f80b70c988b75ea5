/*
 * Integer arithmetic for scaling pixel sizes and choosing toolbar pictures.
 */
#include "ui/dpiscale.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

int ScaleForDpi(int pixels, int dpi, int fromDpi) {
  if (dpi <= 0) dpi = kBaseDpi;
  if (fromDpi <= 0) fromDpi = kBaseDpi;
  // Adding half the divisor rounds: 2 pixels at 120 DPI give (480 + 96) / 192 = 3.
  int64_t scaled = (std::abs(static_cast<int64_t>(pixels)) * dpi * 2 + fromDpi) / (2 * static_cast<int64_t>(fromDpi));
  if (scaled == 0 && pixels != 0) scaled = 1;
  return static_cast<int>(pixels < 0 ? -scaled : scaled);
}

int ToolbarPictureSize(int dpi) {
  // At 144 DPI the limit is 2304: 32 * 96 = 3072 fails, 24 * 96 = 2304 fits.
  for (int size : {32, 24})
    if (size * kBaseDpi <= 16 * dpi) return size;
  return 16;
}
