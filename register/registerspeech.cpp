/*
 * Puts register entries into spoken words and answers a screen reader's questions about a line's
 * name, state, place and focus. Entry positions count from 1 and spoken lines from 0, so the
 * methods of RegisterLines convert between them. The window's size and painted top are asked for
 * anew through the view callback at each question, never kept here.
 */
#include "register/registerspeech.h"

#include <algorithm>

#include "model/sortlib.h"
#include "register/registerlogic.h"

namespace {

// The type in full words, as a person reads the register's short ones.
std::string SpokenType(const Entry& entry) {
  if (entry.type == kCheck) return entry.checkNumber[0] != '\0' ? std::string("Check ") + entry.checkNumber : "Check";
  // Trailing blanks are cut off; a type whose last-entry word is blank falls back on its register
  // word.
  std::string words = WordsOfType(entry.type).lastEntryWord;
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words.empty() ? WordsOfType(entry.type).registerWord : words;
}

// The entry dialog writes "none" for a comment left empty.
bool SaysNothing(const char* comment) {
  std::string text(comment);
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text.find_first_not_of(' ') == std::string::npos || text == "none";
}

}  // namespace

std::string SpokenRegisterLine(const DLL<Entry>& entries, int32_t position, int sortMode, int displayMode,
                               int32_t startingBalance, const PaintedTop& top) {
  std::string cells[kColumnCount];
  if (top.position >= 1 && top.position <= position)
    LineCells(sortMode, top.carry, top.position, entries, position, cells);
  else
    LineCells(sortMode, WalkStart(startingBalance), 1, entries, position, cells);
  Entry entry = entries.Get(position);
  auto shown = [&](RegisterColumn column) { return ColumnShown(column, sortMode, displayMode); };
  std::string line = SpokenType(entry);
  if (!cells[kColumnDebit].empty()) line += ", debit " + cells[kColumnDebit];
  if (!cells[kColumnCredit].empty()) line += ", credit " + cells[kColumnCredit];
  // Neither a debit nor a credit: the register shows no amount, but it has one.
  if (!IsDebit(entry.type) && !IsCredit(entry.type)) line += ", amount " + FormatAmount(entry.amount);
  line += ", " + cells[kColumnDate];
  if (shown(kColumnComments)) line += entry.cleared ? ", cleared" : ", uncleared";
  if (shown(kColumnTotals)) line += ", total " + cells[kColumnTotals];
  if (shown(kColumnBalance)) line += ", balance " + cells[kColumnBalance];
  if (shown(kColumnClearedBalance)) line += ", cleared balance " + cells[kColumnClearedBalance];
  if (shown(kColumnComments) && !SaysNothing(entry.comment)) line += std::string(", ") + entry.comment;
  return line;
}

int32_t FocusAfterKey(int code, int32_t focus, int32_t count, int visibleLines) {
  if (count < 1) return 0;
  // Clamped before the step too, so that a focus left beyond the end moves from the last entry: 12
  // of 10, one line up, gives 9.
  focus = std::clamp(focus, int32_t{1}, count);
  int32_t page = visibleLines > 1 ? visibleLines : 1;
  switch (code) {
    case kScrollLineUp: focus -= 1; break;
    case kScrollLineDown: focus += 1; break;
    case kScrollPageUp: focus -= page; break;
    case kScrollPageDown: focus += page; break;
    case kScrollTop: focus = 1; break;
    case kScrollBottom: focus = count; break;
    default: break;
  }
  return std::clamp(focus, int32_t{1}, count);
}

std::string RegisterLines::Name(int32_t line) {
  return SpokenRegisterLine(account_.entries, line + 1, account_.sortMode, settings_.displayMode,
                            account_.startingBalance, view_().top);
}

unsigned RegisterLines::State(int32_t line) {
  unsigned state = 0;
  if (account_.entries.Get(line + 1).selected == 1) state |= kSpokenSelected;
  if (line == Focus()) state |= kSpokenFocused;
  RegisterView view = view_();
  LineBox box = Box(line);
  if (box.top < view.lineHeight || box.top >= view.height) state |= kSpokenOffscreen;
  return state;
}

// Line 0 of the window is the heading; the entries follow, scrolled.
LineBox RegisterLines::Box(int32_t line) {
  RegisterView view = view_();
  int top = (line + 1 - account_.scrollLine) * view.lineHeight;
  return {0, top, view.width, top + view.lineHeight};
}

int32_t RegisterLines::LineAt(int, int y) {
  RegisterView view = view_();
  int position = EntryPositionAt(y, view.lineHeight, account_.scrollLine);
  // The heading and the blank space below the last entry belong to no line.
  if (RowAt(y, view.lineHeight) < 1 || position < 1 || position > Count()) return -1;
  return position - 1;
}

int32_t RegisterLines::Focus() {
  if (Count() == 0) return -1;
  // The stored focus may be 0 or past the end, so it is clamped for the answer without being
  // changed.
  return std::clamp(account_.focusPosition, int32_t{1}, Count()) - 1;
}
