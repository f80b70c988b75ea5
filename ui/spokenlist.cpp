/*
 * Turns a line's state and tabbed text into spoken words.
 */
#include "ui/spokenlist.h"

std::string TickWords(unsigned state) { return state & kSpokenTicked ? "ticked" : "not ticked"; }

std::string SpokenTabs(const std::string& drawn) {
  std::string words;
  // A run of tabs gives a single comma: "a\t\tb" becomes "a, b".
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] != '\t') {
      words += drawn[i];
      continue;
    }
    while (i + 1 < drawn.size() && drawn[i + 1] == '\t') ++i;
    words += ", ";
  }
  return words;
}
