/*
 * Draws one row of a list from left to right: the box with its tick, then the text cut to the room
 * that is left, with the note after or below it.
 */
#include "statements/ticklistpaint.h"

namespace {

// As much of the text as fits the width.
std::string Fitted(const CharWidthTable& widths, const std::string& text, int width) {
  int used = 0;
  size_t fits = 0;
  // The cast keeps bytes of 0x80 and above from being passed as negative values.
  while (fits < text.size() && used + widths.Of(static_cast<unsigned char>(text[fits])) <= width)
    used += widths.Of(static_cast<unsigned char>(text[fits++]));
  return text.substr(0, fits);
}

}  // namespace

std::string SpokenTickLine(const TickLine& line) {
  return line.note.empty() ? line.text : line.text + ", " + line.note;
}

void PaintTickLine(DrawSurface& surface, int left, int top, int right, int bottom, const TickLine& line) {
  int lineHeight = surface.Metrics().height;
  int size = lineHeight - 2;
  if (size < 4) size = 4;
  int boxLeft = left + 2, boxTop = top + 2;
  surface.Box(boxLeft, boxTop, boxLeft + size, boxTop + size, surface.Paper());
  if (line.ticked) {
    // With a line height of 16 the size is 14, so the tick turns at boxLeft + 5, three pixels
    // above the box's lower edge.
    int middleX = boxLeft + size * 2 / 5, lowY = boxTop + size - 3;
    surface.Line(boxLeft + 2, boxTop + size / 2, middleX, lowY, 2, surface.Ink());
    surface.Line(middleX, lowY, boxLeft + size - 2, boxTop + 2, 2, surface.Ink());
  }
  CharWidthTable widths(surface);
  int textLeft = boxLeft + size + 6;
  bool twoLines = bottom - top >= 2 * lineHeight;
  std::string first = twoLines || line.note.empty() ? line.text : line.text + "    " + line.note;
  surface.Text(textLeft, top + 1, Fitted(widths, first, right - textLeft - 2), surface.Ink());
  if (twoLines) {
    int noteLeft = textLeft + widths.Of(' ') * 4;
    surface.Text(noteLeft, top + 1 + lineHeight, Fitted(widths, line.note, right - noteLeft - 2), surface.Ink());
  }
  // Comes last, since it inverts what is already drawn.
  if (line.selected) surface.Invert(left, top, right, bottom);
}
