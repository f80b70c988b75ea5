// The register's print job on a real printer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "model/dll.h"
#include "model/entry.h"
#include "model/settings.h"

// Prints the register; answers as RunPrintJob does.
int PrintJob(HWND owner, const DLL<Entry>& entries, int sortMode, int32_t startingBalance, const std::string& headingText,
             const Settings& settings);
