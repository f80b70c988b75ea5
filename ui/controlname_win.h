// A name for a control that has no label before it in the Tab order, which a
// screen reader then reads; everything else about it stays the system's.
#pragma once

#include <windows.h>

#include <string>

void NameControl(HWND control, const std::string& name);
// The name given, or nothing.
std::string ControlName(HWND control);
