// What a screen reader learns of a drawn list: how many lines it has, each
// line's words, state and place, and which line has the keyboard focus.
// Lines are counted from 0.
#pragma once

#include <cstdint>
#include <string>

enum SpokenState : unsigned {
  kSpokenSelected = 1,
  kSpokenFocused = 2,
  kSpokenOffscreen = 4,
  kSpokenTicked = 8,  // a ticked line of a list of ticks
};

// In the list's own client coordinates.
struct LineBox {
  int left, top, right, bottom;
};

class SpokenList {
 public:
  virtual ~SpokenList() = default;
  virtual int32_t Count() = 0;
  virtual std::string Name(int32_t line) = 0;
  virtual unsigned State(int32_t line) = 0;
  virtual LineBox Box(int32_t line) = 0;
  virtual int32_t LineAt(int x, int y) = 0;  // -1 for none
  virtual int32_t Focus() = 0;               // -1 for none
  // What a double click on the line does, in a word or two; empty for nothing.
  virtual std::string DefaultAction(int32_t line) = 0;
  virtual void DoDefaultAction(int32_t line) = 0;
  // The whole: its name and description, when not the window's and its
  // label's, and whether it is a picture (without lines) instead of a list.
  virtual std::string OwnName() { return ""; }
  virtual std::string OwnDescription() { return ""; }
  virtual bool Picture() { return false; }
  // A list of ticks: each line's value says whether it is ticked, both ways.
  virtual bool Ticks() { return false; }
};

// "ticked" or "not ticked", from a line's state.
std::string TickWords(unsigned state);

// A drawn line's text as words: the tabs between its cells become commas.
std::string SpokenTabs(const std::string& drawn);
