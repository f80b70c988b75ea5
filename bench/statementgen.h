// A made-up OFX statement for an account: about half its lines are entries
// the account already holds, the rest new.
#pragma once

#include <cstdint>
#include <string>

#include "model/dll.h"
#include "model/entry.h"

std::string GeneratedStatement(const DLL<Entry>& entries, int32_t lineCount, uint32_t seed);
