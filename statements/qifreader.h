// QIF bank files: "!Type:Bank", then records of D, T (or U), N, P, M, C lines,
// each ended by "^".
#pragma once

#include <string>
#include <string_view>

#include "statements/statement.h"

bool LooksLikeQif(std::string_view bytes);
// Answers "" after filling `statement`, or the message for the user. When no
// record has a C line, as in a bank's download, every line is cleared;
// otherwise a record is cleared when its C line says "*" or "X".
std::string ReadQif(std::string_view bytes, Statement& statement);
