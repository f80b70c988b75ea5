#include "register/drawsurface.h"

int TextWidth(DrawSurface& surface, const std::string& text) {
  int width = 0;
  for (char c : text) width += surface.CharWidth(static_cast<unsigned char>(c));
  return width;
}

int CharWidthTable::Of(const char* text) const {
  int width = 0;
  for (; *text != '\0'; ++text) width += width_[static_cast<unsigned char>(*text)];
  return width;
}

int CharWidthTable::Of(const std::string& text) const {
  int width = 0;
  for (char c : text) width += width_[static_cast<unsigned char>(c)];
  return width;
}
