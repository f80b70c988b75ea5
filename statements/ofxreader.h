// OFX bank statements: 1.x (SGML: header lines before <OFX>, elements without
// closing tags), 2.x (XML) and QFX, which is OFX with the bank's id added.
#pragma once

#include <string>
#include <string_view>

#include "statements/statement.h"

bool LooksLikeOfx(std::string_view bytes);
// Answers "" after filling `statement`, or the message for the user.
std::string ReadOfx(std::string_view bytes, Statement& statement);
