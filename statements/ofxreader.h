// OFX bank statements: 1.x (SGML: header lines before <OFX>, elements without
// closing tags), 2.x (XML) and QFX, which is OFX with the bank's id added.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "statements/statement.h"

bool LooksLikeOfx(std::string_view bytes);

struct OfxAccount {
  std::string type;  // ACCTTYPE (CHECKING, SAVINGS...), CREDITCARD for a card's statement
  std::string id;    // ACCTID
};

// Answers "" after filling `statement`, or the message for the user. A file
// with statements of several accounts is never merged: the one whose ACCTID
// is `accountId` is read; with no `accountId` the accounts are listed in
// `accounts` and `statement` stays empty.
std::string ReadOfx(std::string_view bytes, const std::string& accountId, Statement& statement,
                    std::vector<OfxAccount>& accounts);
// "Checking ending in 6789", as the user knows the account.
std::string AccountLabel(const OfxAccount& account);
