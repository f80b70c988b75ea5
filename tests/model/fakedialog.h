// A dialog made of a table of control states, answering message boxes from a
// script, for testing dialog logic without windows.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/dialogcontrols.h"

// Stores what dialog logic does to its controls in public maps keyed by control id, so that a test
// can fill in the controls, run the logic and then look at the maps. No call waits for a user:
// questions take their answers from a queue filled beforehand, and a child dialog is a function
// the test supplies. Lists, selected lines and texts are linked, since choosing a list line also
// sets that control's text.
class FakeDialog : public DialogControls {
 public:
  std::map<int, std::string> texts;
  std::map<int, bool> checks;
  std::vector<std::string> messages;  // "caption: text"
  std::deque<int> answers;            // to questions; kAnswerOk when none is left
  int focus = 0;
  int dropped = 0;
  int helpContext = 0;
  std::map<int, std::string> names;  // given to screen readers
  bool ended = false;
  intptr_t answer = 0;

  std::string Text(int id) override { return texts[id]; }
  void SetText(int id, const std::string& text) override { texts[id] = text; }
  void Focus(int id) override { focus = id; }
  void DropFocus(int id) override { dropped = id; }
  bool Checked(int id) override { return checks[id]; }
  void SetChecked(int id, bool checked) override { checks[id] = checked; }
  void Help(int context) override { helpContext = context; }
  void NameControl(int id, const std::string& name) override { names[id] = name; }
  void End(intptr_t value) override {
    ended = true;
    answer = value;
  }
  // The message is recorded before the queue is looked at, so a question without a scripted answer
  // still shows up. With answers {7}, the first call returns 7 and the second kAnswerOk.
  int Ask(const std::string& text, const std::string& caption, unsigned) override {
    messages.push_back(caption + ": " + text);
    if (answers.empty()) return kAnswerOk;
    int next = answers.front();
    answers.pop_front();
    return next;
  }
  std::string caption;
  std::map<int, std::vector<std::string>> lists;
  std::map<int, int> selectedLines;
  int selectedText = 0;
  std::function<intptr_t(const char*, DialogLogic&)> child;

  void SetCaption(const std::string& text) override { caption = text; }
  // Kept inverted, so that an id the logic never touched reads as false, meaning shown.
  void ShowControl(int id, bool shown) override { hidden[id] = !shown; }
  void EnableControl(int id, bool enabled) override { greyed[id] = !enabled; }
  std::map<int, bool> greyed;
  void Redraw(int id) override { redrawn.push_back(id); }
  std::vector<int> redrawn;
  std::map<int, bool> hidden;
  void SelectText(int id) override { selectedText = id; }
  void SelectFrom(int id, int start) override { selectedFrom[id] = start; }
  std::map<int, int> selectedFrom;
  void LimitText(int id, int characters) override { limits[id] = characters; }
  std::map<int, int> limits;
  void ClearList(int id) override { lists[id].clear(); }
  void AddToList(int id, const std::string& text) override { lists[id].push_back(text); }
  int SelectedLine(int id) override { return selectedLines.count(id) ? selectedLines[id] : -1; }
  // The line is stored even when it is outside the list; -1 clears the choice and leaves the text
  // as it was.
  void SelectLine(int id, int line) override {
    selectedLines[id] = line;
    if (line >= 0 && static_cast<size_t>(line) < lists[id].size()) texts[id] = lists[id][static_cast<size_t>(line)];
  }
  // Asks for every line at once, and forgets the old selection because it referred to the old
  // lines; SelectedLine then answers -1.
  void ShowListLines(int id, int32_t count, std::function<std::string(int32_t)> line) override {
    lists[id].clear();
    for (int32_t i = 0; i < count; ++i) lists[id].push_back(line(i));
    selectedLines.erase(id);
  }
  intptr_t RunChild(const char* templateName, DialogLogic& logic) override {
    return child ? child(templateName, logic) : 0;
  }

  std::string LastMessage() const { return messages.empty() ? "" : messages.back(); }
};
