#include "register/drawsurface.h"

int TextWidth(DrawSurface& surface, const std::string& text) {
  int width = 0;
  for (char c : text) width += surface.CharWidth(static_cast<unsigned char>(c));
  return width;
}
