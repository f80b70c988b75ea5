// The keys this run of the program derived from a password, by salt, work
// factor and password: a file read or written once opens again (Restore from
// Backup, a backup compared before a save) without the slow derivation. The
// keys stay in memory only, and are wiped when they leave it.
#pragma once

#include <cstdint>
#include <string>

#include "model/cryptoprims.h"

// DeriveKey, answered from the keys already derived when it can be.
bool DeriveKeyOnce(const std::string& password, const std::string& salt, uint32_t iterations,
                   unsigned char key[kKeyBytes]);
// Wipes them all, as a new run of the program starts without them.
void ForgetDerivedKeys();
