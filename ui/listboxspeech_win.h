// A list box that holds no strings, given the words of its drawn lines for
// screen readers (the system's own object for a list box knows no lines).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// `name` gives a line's words; `ticked`, for a list of ticks, whether a line
// is ticked. Called again, it replaces them. The list box keeps them until it
// is destroyed.
void SpeakListBox(HWND list, std::function<std::string(int32_t line)> name,
                  std::function<bool(int32_t line)> ticked = nullptr);
