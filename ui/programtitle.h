// The program's title, which every message box of the program carries as its
// caption, and the messages that name an account.
#pragma once

#include <string>

extern const char kProgramTitle[];

// "%s" in a message replaced by a title, "untitled" when it is empty.
std::string WithTitle(const char* format, const char* title);
