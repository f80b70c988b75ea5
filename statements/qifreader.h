// QIF bank files: "!Type:Bank", then records of D, T (or U), N, P, M, C lines,
// each ended by "^".
#pragma once

#include <string>
#include <string_view>

#include "statements/statement.h"

bool LooksLikeQif(std::string_view bytes);
// Answers "" after filling `statement`, or the message for the user. When no
// record has a C line, as in a bank's download, every line is cleared;
// otherwise a record is cleared when its C line says "*" or "X". Dates are
// read in the `chosen` order, or as the file's own dates show it; when they
// do not, `needsDateOrder` is set and `statement` stays empty.
std::string ReadQif(std::string_view bytes, DateOrder chosen, Statement& statement, bool& needsDateOrder);
