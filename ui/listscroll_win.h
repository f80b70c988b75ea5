// List boxes of more lines than a scroll message can count.
#pragma once

#include <windows.h>

// The list follows its scroll box past line 65,535: a scroll message carries
// the box's position in 16 bits, so the list reads it whole from the bar.
void FollowWholeScrollBox(HWND list);
