// One line of the drawn lists of the import preview and Reconcile: a box,
// ticked or not, the line's text, and its note. A row two font lines high
// shows the note whole under the text; a row of one line shows the note after
// the text. The box is as high as the font's line, whatever the row.
#pragma once

#include <string>

#include "draw/drawsurface.h"

struct TickLine {
  bool ticked = false;
  bool selected = false;  // drawn inverted
  std::string text;
  std::string note;
};

// The line as a screen reader says it: the text, then the note.
std::string SpokenTickLine(const TickLine& line);

void PaintTickLine(DrawSurface& surface, int left, int top, int right, int bottom, const TickLine& line);
