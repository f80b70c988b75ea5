// Writes a made-up but plausible account file of a given size.
#pragma once

#include <cstdint>
#include <string>

// Answers the number of bytes written, 0 on failure.
uint64_t WriteGeneratedAccount(const std::string& path, int32_t entryCount, uint32_t seed);
