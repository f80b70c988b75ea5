// The graph on paper: the one-page print job and HandleGraph, which the
// program file exports under that name.
#pragma once

#include <windows.h>

extern "C" __declspec(dllexport) void HandleGraph(void* deviceContext, int width, int height);

// Prints the graph dialog's current graph; answers as RunPrintJob does.
int PrintGraphJob(HWND graphDialog);
