// The product version from the program's version resource.
#pragma once

#include <string>

// "" when the program carries no version resource.
std::string ProgramVersion();
