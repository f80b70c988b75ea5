// The account's entries written for other programs: CSV with a header row,
// and QIF bank files.
#pragma once

#include <string>

#include "model/account.h"

enum class ExportFormat { kCsv, kQif };

// Every entry in list order, or with `selection` only the entries it names,
// in list order too. Lines end with CR LF.
std::string ExportEntries(ExportFormat format, const DLL<Entry>& entries, const DLL<int>* selection);
