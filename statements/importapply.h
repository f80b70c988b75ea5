// A statement import applied to an account, and its undoing.
#pragma once

#include <vector>

#include "model/account.h"
#include "statements/matcher.h"

// New lines become entries, lines paired with an uncleared entry clear it;
// only the lines `taken` names (all when it is empty). The new entries end up
// the selection, in the account's sort order; what changed is kept for
// UndoImport. Answers how many entries were added or cleared.
int32_t ApplyImport(AccountWindow& account, const std::vector<StatementLine>& lines,
                    const std::vector<LineMatch>& matches, const std::vector<bool>& taken, void* window);

bool CanUndoImport(const AccountWindow& account);
// Takes the added entries out and clears the cleared flags again, in one
// walk; nothing is selected afterwards.
void UndoImport(AccountWindow& account);
// Forgets the import's undo record.
void ForgetImport(AccountWindow& account);
