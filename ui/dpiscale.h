// Sizes for the screen's dots per inch: every fixed size on screen is given
// for 96 DPI (100%) and scaled to the DPI of the monitor the window is on.
#pragma once

constexpr int kBaseDpi = 96;

// A size at `fromDpi` scaled to `dpi`, rounded to the nearest pixel (halves
// away from zero); a non-zero size never scales to nothing.
int ScaleForDpi(int pixels, int dpi, int fromDpi = kBaseDpi);

// Toolbar pictures exist at 16, 24 and 32 pixels: the largest that is not
// larger than 16 pixels scaled to `dpi`, so that no picture is stretched.
int ToolbarPictureSize(int dpi);
